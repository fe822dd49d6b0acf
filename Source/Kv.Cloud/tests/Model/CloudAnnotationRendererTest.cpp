/*
 * Draws cloud annotations onto a small white page and checks the pixels that come back. A typical
 * test fills in a record, turns it into an annotation object, hands it to the renderer with the
 * page's raw pixels, and looks at chosen pixels or the whole picture. The raster helpers convert
 * between QImage and the renderer's pixel content, and the point lookup turns y-up page points
 * into y-down pixel rows. They share one geometry, 100 by 100 points at scale 2, so region, scale
 * and raster size have to change together. Bitmaps come from a test resource service that a test
 * can fill and whose fetches it can count.
 */
#include "Kv.Cloud/Data/AnnotationDtoExtensions.h"
#include "Kv.Cloud/Model/Annotations/OnlineAnnotation.h"
#include "Kv.Cloud/Model/OnlineAnnotationRenderer.h"
#include "Kv.Cloud/Model/OnlineAppearance.h"

#include "Model/CloudAnnotationFixture.h"

#include "KvTesting/ImageArtifacts.h"
#include "KvTesting/SharedTaskWait.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Document/Geometry/Elements/Text2D.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

#include <cstdlib>

namespace Kestrova::Cloud {
namespace cloud_annotation_renderer_test {

namespace {

namespace Geo = Shared::Types::Geometry;
using Data::AnnotationDtoExtensions;
using Enumerations::CloudAnnotationType;
using Model::OnlineAnnotationRenderer;
using Shared::Types::Color::ColorComponents;
using AnnotationList = QList<std::shared_ptr<Shared::Document::Annotations::IDocumentAnnotation>>;

// The page region (0, 0)-(100, 100) at scale 2: 200 by 200 pixels.
constexpr int kRenderSide = 200;

// With no draw function the result is the plain white page, which serves both as input and as the
// background of an expected picture.
QImage PageRaster(const std::function<void(QPainter&)>& draw = {})
{
    QImage page(kRenderSide, kRenderSide, QImage::Format_ARGB32_Premultiplied);
    page.fill(Qt::white);
    if (draw) {
        // The painter lives only inside this block, so painting has ended before the page is
        // returned.
        QPainter painter(&page);
        draw(painter);
    }
    return page;
}

Shared::Document::ImageContent ContentOf(const QImage& image)
{
    // This constructor copies the bytes, so the content does not depend on the image staying
    // alive. The stride is the image's own row length: 200 pixels of 4 bytes give 800.
    QByteArray bytes(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
    return {bytes, static_cast<std::uint32_t>(image.width()), static_cast<std::uint32_t>(image.height()), 4,
            static_cast<std::uint32_t>(image.bytesPerLine())};
}

QImage ImageOf(const Shared::Document::ImageContent& content)
{
    // This QImage constructor only borrows the content's bytes, and copy() makes an image that
    // owns its pixels. Without the copy, the picture returned by Render would point into a result
    // that is released when its statement ends.
    return QImage(reinterpret_cast<const uchar*>(content.Data().constData()), static_cast<int>(content.Width()),
                  static_cast<int>(content.Height()), static_cast<int>(content.Stride()), QImage::Format_ARGB32_Premultiplied)
        .copy();
}

// Pixels further apart than tolerance in any channel.
int CountDifferences(const QImage& a, const QImage& b, int tolerance)
{
    // b is read at a's coordinates, so it must be at least as large as a. Alpha is not compared,
    // and a pixel counts once however many of its channels differ.
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > tolerance || std::abs(qGreen(p) - qGreen(q)) > tolerance
                || std::abs(qBlue(p) - qBlue(q)) > tolerance)
                ++count;
        }
    return count;
}

// The tolerance is inclusive and applies to each colour channel separately, so 0 asks for the
// exact colour. Alpha is ignored.
bool Near(QRgb pixel, QColor expected, int tolerance)
{
    return std::abs(qRed(pixel) - expected.red()) <= tolerance && std::abs(qGreen(pixel) - expected.green()) <= tolerance
           && std::abs(qBlue(pixel) - expected.blue()) <= tolerance;
}

// The pixel at page point (x, y): y up, two pixels per point.
QRgb At(const QImage& image, double x, double y)
{
    // Point (11.5, 50) becomes column 23, row 100. Rows count down from the top, so y = 100 is row
    // 0, while y = 0 would give row 200, one past the last row; y has to stay above 0 and x below
    // 100.
    return image.pixel(static_cast<int>(x * 2), static_cast<int>((100 - y) * 2));
}

// GoogleTest builds a new fixture for each test, so the list of fetches and the stored bitmaps
// never carry over from one test to the next.
class CloudAnnotationRendererTest : public Testing::CloudAnnotationFixture
{
protected:
    std::shared_ptr<Model::Annotations::OnlineAnnotation> Make(const Dto& record)
    {
        auto object = AnnotationDtoExtensions::ToAnnotation(record, Page(), QStringLiteral("doc"));
        // A fatal ASSERT cannot be used in a function that returns a value, so a failed conversion
        // is reported here and null still goes back to the caller. The streamed number tells which
        // annotation type failed.
        EXPECT_NE(object, nullptr) << static_cast<int>(record.Type);
        return object;
    }

    // The region, the scale of 2 and the page are fixed here; the raster passed in has to be the
    // 200 by 200 one that matches them.
    QImage Render(const AnnotationList& annotations, const QImage& page)
    {
        return ImageOf(*Renderer.RenderAnnotations(annotations, ContentOf(page), Geo::Rectangle2D(0, 0, 100, 100), 2, Page()));
    }

    // Declared before the renderer because members are initialised in declaration order and the
    // renderer is built from this pointer. The test keeps its own reference, so it can add bitmaps
    // and read the fetches between renders.
    std::shared_ptr<Testing::CloudTestResourceService> Resources = std::make_shared<Testing::CloudTestResourceService>();
    OnlineAnnotationRenderer Renderer{Resources};
};

TEST_F(CloudAnnotationRendererTest, WhatDrawsNothingLeavesThePageAsItIs)
{
    // Starts at (150, 150), wholly beyond the region that ends at (100, 100), so even its opaque
    // fill must not show.
    auto outside = Record(CloudAnnotationType::Rectangle, {{150, 150}, {200, 200}});
    outside.FillColor = ColorComponents(0, 0, 255);
    auto invisible = Record(CloudAnnotationType::Rectangle, {{10, 10}, {90, 90}});
    // Both ways of being seen are switched off: no stroke width, and a fill whose alpha is 0.
    invisible.StrokeThickness = 0;
    invisible.FillColor = ColorComponents(0, 0, 255, 0);
    auto flattened = Record(CloudAnnotationType::Rectangle, {{10, 10}, {90, 90}});
    flattened.IsFlattened = true;
    // A NaN coordinate may be turned down at conversion or at drawing. Make would report a null
    // object as a failure, so this record is converted separately below and rendered only if an
    // object comes out.
    auto broken = Record(CloudAnnotationType::Rectangle, {{10, 10}, {std::numeric_limits<double>::quiet_NaN(), 90}});
    // The black square gives the page some content, so a page that came back blank would not
    // compare equal.
    const auto page = PageRaster([](QPainter& p) { p.fillRect(QRect(40, 40, 20, 20), Qt::black); });
    const AnnotationList annotations{Make(outside), Make(invisible), Make(flattened)};
    EXPECT_EQ(Render(annotations, page), page);
    if (const auto brokenObject = AnnotationDtoExtensions::ToAnnotation(broken, Page(), QStringLiteral("doc"))) {
        EXPECT_EQ(Render({brokenObject}, page), page);
    }
}

TEST_F(CloudAnnotationRendererTest, PixelsThatDoNotFitTheirSizeAreRefused)
{
    // The 100 bytes are judged against four sizes. 10 x 10 with stride 40 needs 400 bytes; 5 x 5
    // with stride 20 fits exactly but has 3 components; a row of 5 pixels with 4 components needs
    // 20 bytes, not 12; and a width of 0 leaves no pixels at all.
    const QByteArray bytes(100, '\0');
    const struct
    {
        std::uint32_t width, height, components, stride;
    } cases[] = {{10, 10, 4, 40}, {5, 5, 3, 20}, {5, 5, 4, 12}, {0, 5, 4, 0}};
    for (const auto& c : cases) {
        // Built outside the expectation: the content object itself must accept these values, and
        // the exception has to come from the renderer.
        const Shared::Document::ImageContent content(bytes, c.width, c.height, c.components, c.stride);
        EXPECT_THROW(Renderer.RenderAnnotations({}, content, Geo::Rectangle2D(0, 0, 10, 10), 1, Page()),
                     Shared::Diagnostics::ArgumentException)
            << c.width << "x" << c.height;
    }
}

TEST_F(CloudAnnotationRendererTest, ASeparateBorderIsPaintedOnce)
{
    auto record = Record(CloudAnnotationType::Polygon, {{10, 10}, {90, 10}, {90, 90}, {10, 90}});
    // Border and fill are both half transparent, so painting one over the other would show. Point
    // (11.5, 50) lies inside the polygon and under the 10-wide border. Red at alpha 128 over white
    // gives 255 - 128 = 127 in green and blue; with the blue fill beneath it the result would be
    // about (191, 63, 127).
    record.StrokeThickness = 10;
    record.StrokeColor = ColorComponents(255, 0, 0, 128);
    record.FillColor = ColorComponents(0, 0, 255, 128);
    const auto image = Render({Make(record)}, PageRaster());
    // Half red over white in the border, half blue over white inside;
    // no purple where the two would overlap.
    EXPECT_TRUE(Near(At(image, 11.5, 50), QColor(255, 127, 127), 6)) << std::hex << At(image, 11.5, 50);
    EXPECT_TRUE(Near(At(image, 50, 50), QColor(127, 127, 255), 6)) << std::hex << At(image, 50, 50);
}

TEST_F(CloudAnnotationRendererTest, AHighlightDarkensWithoutCoveringDarkText)
{
    auto record = Record(CloudAnnotationType::TextHighlight, {{10, 40}, {90, 40}, {90, 60}, {10, 60}});
    // Without a stroke only the fill touches the page, so the expected colours follow from the
    // blend alone.
    record.StrokeColor.reset();
    record.FillColor = ColorComponents(255, 255, 0, 255);
    record.BlendMode = Enumerations::CloudBlendMode::Multiply;
    // Dark "text" in the middle of the highlighted run.
    const auto page = PageRaster([](QPainter& p) { p.fillRect(QRect(90, 90, 20, 20), QColor(20, 20, 20)); });
    // Multiplying yellow (255, 255, 0) into the text's (20, 20, 20) gives 20, 20 and 0, and into
    // white gives plain yellow. Normal blending of this opaque fill would have replaced the text
    // with yellow. The text covers page points 45 to 55, so (50, 50) is on it and (20, 50) is
    // beside it.
    const auto image = Render({Make(record)}, page);
    // The darker of each channel: the text stays as dark as it was.
    EXPECT_TRUE(Near(At(image, 50, 50), QColor(20, 20, 0), 4)) << std::hex << At(image, 50, 50);
    EXPECT_TRUE(Near(At(image, 20, 50), QColor(255, 255, 0), 4)) << std::hex << At(image, 20, 50);
}

TEST_F(CloudAnnotationRendererTest, AMissingImageIsOutlinedAndAskedForOnEveryRender)
{
    auto record = Record(CloudAnnotationType::Image, {{20, 20}, {70, 60}});
    // With no stroke of its own, the outline seen below can only be the one drawn in place of the
    // missing bitmap.
    record.StrokeThickness = 0;
    record.ResourceReferences = {QStringLiteral("res-1")};
    const auto image = Make(record);
    const auto first = Render({image}, PageRaster());
    Render({image}, PageRaster());
    // One fetch per render: a missing bitmap is requested again each time, not just the first
    // time.
    ASSERT_EQ(Resources->Fetches.size(), 2);
    EXPECT_EQ(Resources->Fetches[0], qMakePair(QStringLiteral("res-1"), QStringLiteral("a1")));

    // Expected: a black outline of width 2 (4 pixels at scale 2) along the
    // image's rectangle, (20, 20)-(70, 60) on the y-up page.
    const auto expected = PageRaster([](QPainter& p) {
        QPen pen(Qt::black);
        pen.setWidthF(4);
        p.setPen(pen);
        p.setRenderHint(QPainter::Antialiasing);
        // The y-up rectangle becomes left 20 * 2 = 40, top (100 - 60) * 2 = 80, width 50 * 2 = 100
        // and height 40 * 2 = 80.
        p.drawRect(QRectF(40, 80, 100, 80));
    });
    // Antialiased edges and corners may differ a little, so up to 40 pixels may be off by more
    // than 60. The centre is then checked for exact white, because the placeholder must not be
    // filled.
    EXPECT_LE(CountDifferences(first, expected, 60), 40);
    EXPECT_TRUE(Near(At(first, 45, 40), Qt::white, 0));

    // Once there, the bitmap is drawn instead, upright.
    QImage bitmap(10, 10, QImage::Format_ARGB32_Premultiplied);
    bitmap.fill(QColor(0, 160, 0));
    for (int x = 0; x < 10; ++x)
        bitmap.setPixelColor(x, 0, QColor(0, 0, 200)); // the top row
    // The same annotation object is rendered again, so the bitmap has to be looked up at render
    // time. The fetch count stays at 2 because nothing is missing now.
    Resources->Images.insert(QStringLiteral("res-1"), bitmap);
    const auto drawn = Render({image}, PageRaster());
    EXPECT_EQ(Resources->Fetches.size(), 2);
    EXPECT_TRUE(Near(At(drawn, 45, 40), QColor(0, 160, 0), 8)) << std::hex << At(drawn, 45, 40);
    // The ten bitmap rows cover 40 points, 4 points each, so the blue top row lies between y = 56
    // and y = 60. Drawn upside down, it would be at the bottom and this point would be green. The
    // tolerance is wider because the point is close to the image's edge.
    EXPECT_TRUE(Near(At(drawn, 45, 59.5), QColor(0, 0, 200), 30)) << std::hex << At(drawn, 45, 59.5);
}

TEST_F(CloudAnnotationRendererTest, StrokedTextIsDrawnUprightAsFilledAndOutlinedGlyphs)
{
    const auto carrier = Make(Record(CloudAnnotationType::Rectangle, {{1, 1}, {99, 99}}));
    auto text = std::make_shared<Shared::Document::Geometry::Elements::Text2D>();
    text->SetText(QStringLiteral("T"));
    text->SetFontFamily(QStringLiteral("Liberation Sans"));
    text->SetFontSize(Shared::Types::Numerics::UFloat(60));
    text->SetFill(ColorComponents(0, 0, 0));
    text->SetStroke(ColorComponents(0, 0, 255));
    text->SetStrokeThickness(Shared::Types::Numerics::UFloat(1));
    text->SetTransform(Geo::Matrix2D::CreateTranslation(20, 20));
    // The text is added to the appearance the annotation already holds, so the rectangle serves
    // only to carry it into the renderer.
    carrier->CloudAppearance()->GetDataAppearance()->Text().append(text);
    const auto image = Render({carrier}, PageRaster());

    // Rows of the glyph from the top of the picture: a "T" is wide first.
    QList<int> widths;
    bool outlined = false;
    // The scan stays 10 pixels away from every side, which leaves out the carrier's own edges at
    // pixels 2 and 198.
    for (int y = 10; y < kRenderSide - 10; ++y) {
        int width = 0;
        for (int x = 10; x < kRenderSide - 10; ++x) {
            const QRgb p = image.pixel(x, y);
            // Black fill and blue outline both have low red and green, so both count towards the
            // width of the row. Blue above 150 with low red is then what tells the outline from
            // the fill.
            if (qRed(p) < 80 && qGreen(p) < 80)
                ++width;
            outlined = outlined || (qBlue(p) > 150 && qRed(p) < 80);
        }
        if (width > 0)
            widths.append(width);
    }
    ASSERT_GT(widths.size(), 20);
    // The first row with ink crosses the bar of the T and the last one crosses its stem. An
    // upside-down glyph would reverse the two and fail.
    EXPECT_GT(widths.front(), 3 * widths.back());
    EXPECT_TRUE(outlined);
}

TEST_F(CloudAnnotationRendererTest, TheThumbnailIsABitmapFileOfThePage)
{
    auto record = Record(CloudAnnotationType::Rectangle, {{10, 10}, {90, 90}});
    record.FillColor = ColorComponents(0, 0, 255);
    auto rendering = Renderer.RenderThumbnail({Make(record)}, ContentOf(PageRaster()), Geo::Rectangle2D(0, 0, 100, 100), 2, Page());
    // The thumbnail is delivered through a task, so the test waits for the bytes before looking at
    // them. A BMP file starts with the letters BM.
    const QByteArray bytes = Kestrova::Testing::WaitFor(std::move(rendering));
    ASSERT_TRUE(bytes.startsWith("BM"));
    const QImage decoded = QImage::fromData(bytes, "BMP");
    ASSERT_EQ(decoded.size(), QSize(kRenderSide, kRenderSide));
    EXPECT_TRUE(Near(decoded.pixel(100, 100), QColor(0, 0, 255), 2));
}

TEST_F(CloudAnnotationRendererTest, EveryKindOnOnePage)
{
    // Gives two opposite corners of a box 25 points wide and 18 high, starting from its lower
    // left.
    const auto square = [](double x, double y) { return QList<Point>{{x, y}, {x + 25, y + 18}}; };
    QList<Dto> records;
    auto add = [&](CloudAnnotationType type, QList<Point> vertices, const std::function<void(Dto&)>& change = {}) {
        auto record = Record(type, std::move(vertices));
        // The number of records so far makes each id different: a0, a1 and so on. The optional
        // change runs afterwards and may override anything set here.
        record.AnnotationId = QStringLiteral("a%1").arg(records.size());
        if (change)
            change(record);
        records.append(record);
    };
    add(CloudAnnotationType::Rectangle, square(4, 78), [](Dto& d) { d.FillColor = ColorComponents(0, 0, 255, 80); });
    add(CloudAnnotationType::Ellipse, square(36, 78));
    add(CloudAnnotationType::Cloud, square(70, 78));
    add(CloudAnnotationType::Line, {{4, 66}, {30, 72}}, [](Dto& d) { d.StrokeEndStyle = Enumerations::CloudLineCapStyle::ClosedArrow; });
    add(CloudAnnotationType::Length, {{36, 68}, {64, 68}});
    add(CloudAnnotationType::Polygon, {{70, 60}, {95, 60}, {82, 74}}, [](Dto& d) { d.FillColor = ColorComponents(0, 200, 0, 100); });
    add(CloudAnnotationType::PolyLine, {{4, 44}, {14, 56}, {24, 44}, {30, 56}});
    add(CloudAnnotationType::TextInsert, {{36, 44}, {66, 56}}, [](Dto& d) {
        d.Content = QStringLiteral("Text");
        d.StrokeThickness = 8;
        d.StrokeColor = ColorComponents(0, 0, 0);
    });
    add(CloudAnnotationType::Callout, {{70, 44}, {76, 52}, {80, 48}, {97, 58}}, [](Dto& d) {
        d.Content = QStringLiteral("Call");
        d.StrokeThickness = 5;
        d.FillColor = ColorComponents(255, 255, 200);
    });
    // Ink takes its shape from InkVertices, so its vertex list stays empty.
    add(CloudAnnotationType::Ink, {}, [](Dto& d) {
        auto figure = std::make_shared<Geo::PathFigure2D>(Geo::Point2D(4, 30));
        figure->AppendBezier(Geo::Point2D(28, 30), Geo::Point2D(10, 42), Geo::Point2D(22, 18));
        d.InkVertices = std::make_shared<Geo::PathGeometry2D>(figure);
        d.StrokeColor = ColorComponents(128, 0, 128);
    });
    add(CloudAnnotationType::TextHighlight, {{36, 30}, {64, 30}, {64, 38}, {36, 38}}, [](Dto& d) {
        d.FillColor = ColorComponents(255, 230, 0);
        d.BlendMode = Enumerations::CloudBlendMode::Multiply;
    });
    add(CloudAnnotationType::TextUnderline, {{70, 30}, {95, 30}, {95, 38}, {70, 38}});
    add(CloudAnnotationType::TextStrike, {{4, 8}, {30, 8}, {30, 16}, {4, 16}});
    add(CloudAnnotationType::TextSquiggly, {{36, 8}, {64, 8}, {64, 16}, {36, 16}});
    add(CloudAnnotationType::Note, {{82, 12}}, [](Dto& d) { d.Content = QStringLiteral("Note"); });
    add(CloudAnnotationType::Hyperlink, {{36, 20}, {64, 26}}, [](Dto& d) {
        d.Uri = QStringLiteral("#pageId-page-2");
        d.BorderStyle = Enumerations::CloudBorderStyle::Stroke;
        d.StrokeThickness = 1;
    });
    // No bitmap is stored under this name, so this record accounts for the single fetch expected
    // below.
    add(CloudAnnotationType::Image, {{4, 18}, {28, 27}}, [](Dto& d) { d.ResourceReferences = {QStringLiteral("missing")}; });

    AnnotationList annotations;
    for (const auto& record : records) {
        SCOPED_TRACE(static_cast<int>(record.Type));
        const auto object = Make(record);
        ASSERT_NE(object, nullptr);
        annotations.append(object);
    }
    const auto page = PageRaster([](QPainter& p) {
        p.setPen(QColor(60, 60, 60));
        // The text lies exactly under the highlight: points (36, 30)-(64, 38) are pixels 72 to 128
        // across and 124 to 140 down.
        p.drawText(QRectF(72, 124, 56, 16), Qt::AlignCenter, QStringLiteral("page text"));
    });
    const auto image = Render(annotations, page);
    // 2000 of 40,000 pixels is a floor for the page as a whole, not for each kind. The picture is
    // also written to the artifacts folder, where the kinds can be looked at one by one.
    EXPECT_GT(CountDifferences(image, page, 10), 2000);
    EXPECT_EQ(Resources->Fetches.size(), 1);
    EXPECT_TRUE(Kestrova::Testing::KeepImage(image, QStringLiteral(KV_TEST_ARTIFACTS),
                                             QStringLiteral("cloud-annotations-rendered.png")));
}

} // namespace
} // namespace cloud_annotation_renderer_test
} // namespace Kestrova::Cloud
