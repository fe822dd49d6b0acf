/*
 * Draws records to PNG bytes with the render service, decodes them and checks single pixels at
 * known page positions. The helpers at the top build records with a simple appearance, wait for
 * the renderer and bring each picture into one pixel format. Page coordinates run upwards and
 * picture rows downwards, so most checks read their pixels through a helper that converts between
 * the two.
 */
#include "Services/MarkupLibrary/MarkupLibraryFixture.h"

#include "Kv.Shared.Document/Data/DataRectangle.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Document/Geometry/Elements/Text2D.h"
#include "Kv.Shared.Types/Geometry/PathFigure2D.h"

#include <QImage>

namespace Kestrova::Services::MarkupLibraryTests {
namespace markup_render_service_test {

namespace {

using Shared::Document::Data::DataAppearance;
using Shared::Document::Data::DataMarkupBase;
using Shared::Document::Data::DataRectangle;
using Shared::Document::Data::DataSnapshot;
using Shared::Document::Geometry::Elements::Path2D;
using Shared::Document::Geometry::Elements::Text2D;
using Shared::Types::Color::ColorComponents;
using Shared::Types::Geometry::Matrix2D;
using Shared::Types::Geometry::PathFigure2D;
using Shared::Types::Geometry::PathGeometry2D;
using Shared::Types::Geometry::Rectangle2D;
using Shared::Types::Numerics::UFloat;

// Components run red, green, blue, alpha. All three colours are opaque, so a covered pixel shows
// them unmixed and can be compared exactly.
constexpr ColorComponents Red{255, 0, 0, 255};
constexpr ColorComponents Blue{0, 0, 255, 255};
constexpr ColorComponents Black{0, 0, 0, 255};

// Wraps an appearance in a rectangle record, which serves as a carrier. The appearance must not be
// null, as its bounds are read at once.
std::shared_ptr<DataMarkupBase> WithAppearance(std::shared_ptr<DataAppearance> appearance)
{
    auto record = std::make_shared<DataRectangle>();
    // Has to come before the next statement, which moves the pointer away.
    record->SetBounds(appearance->Bounds());
    record->SetAppearance(std::move(appearance));
    return record;
}

std::shared_ptr<Path2D> Square(const Rectangle2D& box, float thickness, ColorComponents stroke, ColorComponents fill)
{
    auto path = std::make_shared<Path2D>();
    path->SetData(std::make_shared<PathGeometry2D>(PathFigure2D::CreateRectangle(box, true)));
    path->SetStrokeThickness(UFloat(thickness));
    path->SetStroke(stroke);
    path->SetFill(fill);
    return path;
}

// Takes the fill before the stroke, the reverse of Square. Both have the same type, so swapped
// arguments would compile.
std::shared_ptr<Text2D> Letter(const QString& text, ColorComponents fill, ColorComponents stroke, float thickness)
{
    auto element = std::make_shared<Text2D>();
    element->SetText(text);
    element->SetFontFamily(QStringLiteral("Liberation Sans"));
    element->SetFontSize(UFloat(60));
    element->SetLineHeight(UFloat(70));
    element->SetFill(fill);
    element->SetStroke(stroke);
    element->SetStrokeThickness(UFloat(thickness));
    // Moves the text 10 units in from the page corner, so that its edges are not cut off by the
    // picture.
    element->SetTransform(Matrix2D::CreateTranslation(10, 10));
    return element;
}

// Converts to 32-bit ARGB that is not premultiplied, so that colour and alpha can be checked
// separately and two pictures compare in the same format.
QImage Decode(const QByteArray& png)
{
    QImage image = MarkupRenderService::DecodeImage(png);
    return image.convertToFormat(QImage::Format_ARGB32);
}

// The picture's pixel under a page point (y up), bounds starting at 0.
QColor At(const QImage& image, double x, double y, double scale = 1)
{
    // In a picture 40 pixels high at scale 1, y = 38 gives row 2 and y = 2 gives row 38. y must be
    // above 0, since 0 would give row 40, one past the last.
    return image.pixelColor(static_cast<int>(x * scale), static_cast<int>(image.height() - y * scale));
}

// Builds a new renderer for each call, so two calls share nothing but the records they are given.
// Without a file service, snapshots are drawn from their appearance.
QByteArray Render(const QList<std::shared_ptr<DataMarkupBase>>& records, const Rectangle2D& bounds, double scale,
                  std::shared_ptr<IPdfFileService> pdf = nullptr)
{
    const MarkupRenderService renderer;
    return Kestrova::Testing::WaitFor(renderer.RenderElementsAsImage(records, bounds, scale, std::move(pdf)));
}

class MarkupRenderServiceTest : public MarkupLibraryFixture
{
};

TEST_F(MarkupRenderServiceTest, AnEmptyListIsATransparentPictureOfTheBoundsTimesTheScale)
{
    // The bounds are 50 by 20 units, which at scale 2 makes 100 by 40 pixels. Their offset of 5
    // must not add to the size.
    const QImage image = Decode(Render({}, Rectangle2D(5, 5, 55, 25), 2.0));
    ASSERT_EQ(image.size(), QSize(100, 40));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(qAlpha(image.pixel(x, y)), 0) << x << "," << y;
}

TEST_F(MarkupRenderServiceTest, StrokeAndFillFollowTheirRules)
{
    struct Case
    {
        const char* name;
        ColorComponents stroke;
        QColor outside;  // 2 units outside the square's edge
        QColor inside;   // 2 units inside it
    };
    const Case cases[] = {
        {"a transparent stroke draws fill only", ColorComponents(0, 0, 255, 0), QColor(0, 0, 0, 0), QColor(Qt::red)},
        {"the fill lies over the stroke's inner half", Blue, QColor(Qt::blue), QColor(Qt::red)},
    };
    for (const auto& c : cases) {
        // The stroke is centred on the square's edge at x = 10, so a thickness of 8 covers x from
        // 6 to 14. The sample at 8 lies in its outer half and the one at 12 in its inner half,
        // where the fill has to win.
        const auto record = WithAppearance(
            std::make_shared<DataAppearance>(Rectangle2D(0, 0, 50, 50), Square(Rectangle2D(10, 10, 40, 40), 8, c.stroke, Red)));
        const QImage image = Decode(Render({record}, Rectangle2D(0, 0, 50, 50), 1.0));
        EXPECT_EQ(At(image, 8, 25), c.outside) << c.name;
        EXPECT_EQ(At(image, 12, 25), c.inside) << c.name;
        EXPECT_EQ(At(image, 25, 25), QColor(Qt::red)) << c.name;
    }
}

TEST_F(MarkupRenderServiceTest, TheAppearanceMatrixAppliesBeforeThePageTransform)
{
    auto appearance = std::make_shared<DataAppearance>(Rectangle2D(0, 0, 10, 10), Square(Rectangle2D(0, 0, 10, 10), 0, Black, Red));
    // Moves the square from 0..10 to 30..40 in page units, so (35, 35) is covered and (5, 5) is
    // empty. Applied after the y axis is flipped, the same matrix would push the square's rows
    // from 40..50 to 70..80, off the picture.
    appearance->SetMatrix(Matrix2D::CreateTranslation(30, 30));
    const QImage image = Decode(Render({WithAppearance(appearance)}, Rectangle2D(0, 0, 50, 50), 1.0));
    EXPECT_EQ(At(image, 35, 35), QColor(Qt::red));
    EXPECT_EQ(qAlpha(At(image, 5, 5).rgba()), 0);
}

// Rows of ink from the top of the picture down.
std::vector<int> InkPerRow(const QImage& image)
{
    std::vector<int> rows;
    for (int y = 0; y < image.height(); ++y) {
        int ink = 0;
        // Counts pixels that are more than half opaque, so faint smoothed edges do not count as
        // ink.
        for (int x = 0; x < image.width(); ++x)
            ink += qAlpha(image.pixel(x, y)) > 128 ? 1 : 0;
        // Blank rows are left out, so the first and last entries belong to the top and foot of the
        // letter. A blank picture gives an empty list.
        if (ink > 0)
            rows.push_back(ink);
    }
    return rows;
}

TEST_F(MarkupRenderServiceTest, TextStandsUprightInBothForms)
{
    // A "T" is wide at its top and narrow at its foot.
    for (const bool stroked : {false, true}) {
        // The two rounds cover text with a transparent stroke of no thickness and text with a
        // visible outline. Both forms must come out the same way up.
        const auto text = Letter(QStringLiteral("T"), Black, stroked ? Blue : ColorComponents(0U), stroked ? 1.0F : 0.0F);
        const auto record = WithAppearance(std::make_shared<DataAppearance>(Rectangle2D(0, 0, 100, 100), text));
        const QImage image = Decode(Render({record}, Rectangle2D(0, 0, 100, 100), 1.0));
        const auto rows = InkPerRow(image);
        // Also protects front() and back() below, which must not be called on an empty list.
        ASSERT_GE(rows.size(), 10u) << stroked;
        // The top row is the bar of the T and the last row its stem. Drawn upside down, the two
        // would change places and the comparison would fail.
        EXPECT_GT(rows.front(), 3 * rows.back()) << (stroked ? "stroked" : "fill only");
        // Leaves the pictures in the temporary folder for a look by eye. The outcome of the test
        // does not depend on whether they could be saved.
        image.save(QString::fromStdString(::testing::TempDir()) + (stroked ? "markup-text-stroked.png" : "markup-text.png"));
    }
}

TEST_F(MarkupRenderServiceTest, FillOnlyTextLooksTheSameTheSecondTimeAndKeepsItsValues)
{
    // Two lines, so the line height shows.
    const auto text = Letter(QStringLiteral("A\nb"), Black, ColorComponents(0U), 0);
    const auto record = WithAppearance(std::make_shared<DataAppearance>(Rectangle2D(0, 0, 120, 200), text));
    // Both renders use the same text object, so any value the first one changed and did not put
    // back would show in the second picture or in the checks at the end.
    const QByteArray first = Render({record}, Rectangle2D(0, 0, 120, 200), 1.0);
    const QByteArray second = Render({record}, Rectangle2D(0, 0, 120, 200), 1.0);
    EXPECT_EQ(Decode(first), Decode(second));
    EXPECT_EQ(static_cast<float>(text->LineHeight()), 70.0F);
    EXPECT_EQ(text->FontFamily(), QStringLiteral("Liberation Sans"));
}

TEST_F(MarkupRenderServiceTest, AnImageWithoutBytesIsGreyAtAlpha51)
{
    auto appearance = std::make_shared<DataAppearance>(Rectangle2D(10, 10, 30, 30), QByteArray(),
                                                       Shared::Types::Numerics::Proportion(1.0));
    const QImage image = Decode(Render({WithAppearance(appearance)}, Rectangle2D(0, 0, 40, 40), 1.0));
    const QColor grey = At(image, 20, 20);
    EXPECT_EQ(grey.alpha(), 51);
    // The tolerance allows for rounding. At alpha 51 a premultiplied picture stores 51 as 51 * 51
    // / 255, about 10, which converts back to 50.
    EXPECT_NEAR(grey.red(), 51, 3);
    EXPECT_NEAR(grey.blue(), 51, 3);
    EXPECT_EQ(At(image, 5, 5).alpha(), 0);
}

TEST_F(MarkupRenderServiceTest, AnImageIsDrawnUprightIntoItsBounds)
{
    // Two rows are enough to tell top from bottom. Stretched over 40 units, each pixel covers 20,
    // and the samples lie close to the outer edges, away from the middle where scaling may blend
    // the colours.
    QImage picture(2, 2, QImage::Format_ARGB32);
    picture.setPixelColor(0, 0, Qt::red);   // top left
    picture.setPixelColor(1, 0, Qt::red);
    picture.setPixelColor(0, 1, Qt::blue);  // bottom
    picture.setPixelColor(1, 1, Qt::blue);
    auto appearance = std::make_shared<DataAppearance>(Rectangle2D(0, 0, 40, 40), MarkupRenderService::EncodePng(picture),
                                                       Shared::Types::Numerics::Proportion(1.0));
    const QImage image = Decode(Render({WithAppearance(appearance)}, Rectangle2D(0, 0, 40, 40), 1.0));
    EXPECT_EQ(At(image, 20, 38).red(), 255);   // near the page top
    EXPECT_EQ(At(image, 20, 2).blue(), 255);   // near the page bottom
}

TEST_F(MarkupRenderServiceTest, ASnapshotIsDrawnFromItsAppearanceWithoutAFileServiceAndFromItsContentWithOne)
{
    for (const bool withService : {false, true}) {
        // Made anew in each round, because drawing with the service replaces the image inside the
        // snapshot's appearance.
        auto snapshot = DataSnapshot::CreateNew(nullptr, Rectangle2D(0, 0, 40, 30), QStringLiteral("Ada"),
                                                std::make_shared<SnapshotContent>(QStringLiteral("page")));
        // An image without bytes is drawn as the grey placeholder of alpha 51, so the middle pixel
        // shows whether the picture came from the appearance or from the content.
        snapshot->Appearance()->Images().append(std::make_shared<Shared::Document::Data::DataImage>(
            QByteArray(), Shared::Types::Numerics::Proportion(1.0), QStringLiteral("none")));
        const QImage image = Decode(Render({snapshot}, Rectangle2D(0, 0, 40, 30), 1.0, withService ? Pdf : nullptr));
        const QColor middle = At(image, 20, 15);
        if (withService) {
            EXPECT_EQ(middle, QColor(Qt::green));
            // The newly drawn picture takes the place of the empty image instead of being added
            // beside it, and the snapshot keeps its document content.
            ASSERT_EQ(snapshot->Appearance()->Images().size(), 1);
            EXPECT_FALSE(MarkupRenderService::DecodeImage(snapshot->Appearance()->Images().first()->Stream()).isNull());
            EXPECT_NE(std::dynamic_pointer_cast<SnapshotContent>(snapshot->Appearance()->PdfReferenceContent()), nullptr);
        } else {
            EXPECT_EQ(middle.alpha(), 51);
        }
    }
    // One render for two rounds: the round without a service must not have reached it.
    EXPECT_EQ(Pdf->Renders, 1);
}

TEST_F(MarkupRenderServiceTest, PixelsThatDoNotFillTheirSizeAreRefused)
{
    // Even at one byte per pixel, 4 by 3 pixels need 12 bytes, so 10 cannot fill the picture.
    // Encoding must refuse this instead of reading past the end of the data.
    const Shared::Document::ImageContent shortRows(QByteArray(10, '\0'), 4, 3, 4, 16);
    EXPECT_THROW(MarkupRenderService::EncodePng(shortRows), Shared::Diagnostics::ArgumentException);
}

} // namespace

} // namespace markup_render_service_test
} // namespace Kestrova::Services::MarkupLibraryTests
