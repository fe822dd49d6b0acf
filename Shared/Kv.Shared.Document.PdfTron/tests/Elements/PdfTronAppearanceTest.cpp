// Appearances written from records and read back: the stream, its counts,
// the paths and text the document lists, the placement on the annotation.
#include "PdfTronAnnotationFixtures.h"

#include "Kv.Shared.Document.PdfTron/Annotations/PdfTronAnnotationBase.h"
#include "Kv.Shared.Document.PdfTron/Elements/PdfTronAppearance.h"
#include "Kv.Shared.Document.PdfTron/Extensions/TronExtensions.h"
#include "Kv.Shared.Document.PdfTron/Objects/PdfTronReferenceContent.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Data/DataImage.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Document/Geometry/Elements/Text2D.h"
#include "Kv.Shared.Document/Objects/IDocumentImage.h"
#include "Kv.Shared.Types/Geometry/ArcSegment2D.h"
#include "Kv.Shared.Types/Geometry/PathFigure2D.h"
#include "Kv.Shared.Types/Geometry/PathGeometry2D.h"

#include "kit_content_reader.h"
#include "pc_path_language.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

namespace pdf_tron_appearance_test {

namespace {

using namespace PdfTronTest;
using Kestrova::Shared::Diagnostics::ArgumentException;
using Kestrova::Shared::Document::Data::DataAppearance;
using Kestrova::Shared::Document::Data::DataImage;
using Kestrova::Shared::Document::Geometry::Elements::Path2D;
using Kestrova::Shared::Document::Geometry::Elements::Text2D;
using Kestrova::Shared::Document::PdfTron::PdfTronAnnotationBase;
using Kestrova::Shared::Document::PdfTron::PdfTronAppearance;
using Kestrova::Shared::Document::PdfTron::Extensions::TronExtensions;
using Kestrova::Shared::Types::Color::ColorComponents;
using Kestrova::Shared::Types::Geometry::Dimensions;
using Kestrova::Shared::Types::Geometry::Matrix2D;
using Kestrova::Shared::Types::Geometry::PathFigure2D;
using Kestrova::Shared::Types::Geometry::PathGeometry2D;
using Kestrova::Shared::Types::Geometry::Point2D;
using Kestrova::Shared::Types::Geometry::Rectangle2D;
using Kestrova::Shared::Types::Geometry::TransformationMode;
using Kestrova::Shared::Types::Numerics::Angle;
using Kestrova::Shared::Types::Numerics::Proportion;
using Kestrova::Shared::Types::Numerics::UDouble;
using Kestrova::Shared::Types::Numerics::UFloat;
namespace GeoEnum = Kestrova::Shared::Types::Geometry::Enumerations;

// The fourth component is alpha, so kRed is opaque and kBlue, at 128 of 255, is about half
// transparent. Its alpha therefore has to survive the round trip as well as its hue.
const ColorComponents kRed(255, 0, 0, 255);
const ColorComponents kBlue(0, 0, 255, 128);
// Built from a packed zero, so alpha is 0 too. The cases use it both as input, for a stroke or
// fill that paints nothing, and as the value expected back where nothing was painted.
const ColorComponents kNone(0u);

// Builds an open corner from (10, 10) to (60, 10) to (60, 40). Its bare bounds are 10 10 60 40,
// which the test of the geometry service relies on, so moving a point here changes the numbers
// expected there.
std::shared_ptr<Path2D> Line(ColorComponents stroke, ColorComponents fill, double thickness = 2)
{
    auto figure = std::make_shared<PathFigure2D>(Point2D(10, 10));
    figure->AppendLine(Point2D(60, 10));
    figure->AppendLine(Point2D(60, 40));
    auto path = std::make_shared<Path2D>();
    path->SetData(std::make_shared<PathGeometry2D>(figure));
    path->SetStroke(stroke);
    path->SetFill(fill);
    path->SetStrokeThickness(UFloat(static_cast<float>(thickness)));
    return path;
}

// Font size and line height are both 12 and the baseline starts at (5, 60). The positions expected
// for later lines are counted down from that 60 in steps of 12.
std::shared_ptr<Text2D> Text(const QString& text)
{
    auto t = std::make_shared<Text2D>();
    t->SetText(text);
    t->SetFontFamily(QStringLiteral("Liberation Sans"));
    t->SetFontSize(UFloat(12));
    t->SetLineHeight(UFloat(12));
    t->SetFill(kRed);
    t->SetTransform(Matrix2D(1, 0, 0, 1, 5, 60, TransformationMode::Translate));
    return t;
}

// PNG is lossless, so a pixel read back can be compared with the given colour exactly. The pixel
// format has no alpha channel, so the picture brings no transparency of its own into the cases
// that expect no soft mask.
QByteArray Png(int w, int h, QColor colour)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// An in-memory picture that serves as the soft mask of a DataImage. It reports no mask itself, so
// a chain of masks ends here.
class TestImage final : public Kestrova::Shared::Document::Objects::IDocumentImage
{
public:
    explicit TestImage(QByteArray png) : _png(std::move(png)) {}
    Kestrova::Shared::Document::Objects::DocumentObjectType ObjectType() const override
    {
        return Kestrova::Shared::Document::Objects::DocumentObjectType::Image;
    }
    Dimensions Size() const override { return {UDouble(4), UDouble(4)}; }
    Proportion Opacity() const override { return Proportion(1); }
    QByteArray Stream() const override { return _png; }
    std::shared_ptr<IDocumentImage> SoftMask() const override { return nullptr; }

private:
    QByteArray _png;
};

// Each test starts from a fresh document whose page holds one square annotation at 100 100 200
// 200. Those four numbers return in the tests that check whether the annotation kept its own
// rectangle.
struct AppearanceTest : ::testing::Test {
    void SetUp() override
    {
        UseFakeGeometry();
        document = DocumentOf(PageWithAnnotations({"<< /Type /Annot /Subtype /Square /Rect [100 100 200 200] /NM (sq) >>"}));
        page = FirstPage(*document);
        // The page is built with a single annotation, so index 0 is the square.
        annotation = std::dynamic_pointer_cast<PdfTronAnnotationBase>(page->GetAllAnnotations().at(0));
    }

    // Applies the appearance and reads the stored stream back with the content reader, so a test
    // can compare the raw operators with what PdfTronAppearance reports. The false leaves the
    // annotation's rectangle alone; with true, as in the test that moves an image, the annotation
    // takes the bounds of the appearance.
    std::vector<kit::ContentElement> Written(const DataAppearance& appearance)
    {
        annotation->ApplyAppearance(&appearance, false);
        // EXPECT is used because the ASSERT macros return without a value and so do not compile in
        // a function that returns one.
        EXPECT_NE(annotation->TronAppearance(), nullptr);
        return kit::ContentReader::read(annotation->TronAppearance()->TronObject());
    }

    std::shared_ptr<PdfTronDocument> document;
    std::shared_ptr<Kestrova::Shared::Document::PdfTron::PdfTronPage> page;
    std::shared_ptr<PdfTronAnnotationBase> annotation;
};

TEST_F(AppearanceTest, AnEmptyAppearanceIsAnEmptyForm)
{
    DataAppearance empty;
    empty.SetBounds(Rectangle2D(0, 0, 50, 20));
    // No elements means no content, yet the stream must still be a complete form with its type,
    // box and matrix.
    EXPECT_TRUE(Written(empty).empty());
    const kit::Obj stream = annotation->TronAppearance()->TronObject();
    EXPECT_EQ(stream.get("FormType").to_int(), 1);
    // The box is stored as left, bottom, right, top, so index 2 is the right edge of the 50 by 20
    // bounds.
    EXPECT_EQ(stream.get("BBox").at(2).to_real(), 50);
    EXPECT_EQ(stream.get("Matrix").size(), 6);
    EXPECT_EQ(annotation->TronAppearance()->PathCount(), 0u);
}

TEST_F(AppearanceTest, PathsReadBackAsTheyWereWritten)
{
    // writtenDashes holds the lengths found in the content stream, which differ from the pattern
    // set on the path because that pattern is relative to the stroke thickness.
    struct Case {
        const char* what;
        std::shared_ptr<Path2D> path;
        bool stroked, filled;
        std::vector<double> writtenDashes;
    };
    auto dashed = Line(kRed, kNone, 2);
    // Dash lengths count in stroke thicknesses: 3 on a 2-point line is written as 3 * 2 = 6, and
    // reading divides by 2 again to give 3.
    dashed->SetDashedPattern(QList<double>{3, 3});
    auto highlight = Line(kNone, kBlue);
    highlight->SetBlendMode(GeoEnum::BlendMode2D::Multiply);
    // In PDF the fill rule is part of the painting operator, so it can only be recovered from a
    // path that is filled. The comparison below is limited to those.
    highlight->Data()->SetFillRule(GeoEnum::FillRule2D::Nonzero);
    auto styled = Line(kBlue, kRed, 3);
    styled->SetLineJoin(GeoEnum::LineJoin::Round);
    styled->SetStartCap(GeoEnum::CapStyle::Square);
    styled->SetMiterLimit(UDouble(4));
    // Transform and geometry are compared separately below, so the doubling and the shift by (1,
    // 1) must come back as a matrix and must not be multiplied into the coordinates.
    styled->SetTransform(Matrix2D(2, 0, 0, 2, 1, 1, TransformationMode::Scale));
    const std::vector<Case> cases = {
        {"transparent stroke and fill paint nothing", Line(kNone, kNone), false, false, {}},
        {"[3 3] on a 2-point line", dashed, true, false, {6, 6}},
        {"multiply fill", highlight, false, true, {}},
        {"joins, caps, miter, transform", styled, true, true, {}},
    };
    for (const Case& c : cases) {
        DataAppearance appearance(Rectangle2D(0, 0, 100, 100), c.path);
        const auto read = Written(appearance);
        // The path with neither stroke nor fill must also arrive as one element. If it were left
        // out, the appearance would lose the path on reading.
        ASSERT_EQ(read.size(), 1u) << c.what;
        EXPECT_EQ(read[0].stroked, c.stroked) << c.what;
        EXPECT_EQ(read[0].filled, c.filled) << c.what;
        EXPECT_EQ(read[0].state.dashes, c.writtenDashes) << c.what;
        const auto paths = annotation->TronAppearance()->GetPaths();
        ASSERT_EQ(paths.size(), 1) << c.what;
        const Path2D& back = *paths[0];
        const Path2D& given = *c.path;
        // A side that is not painted comes back as kNone. For a painted side the whole colour must
        // match, including the alpha of 128 in kBlue.
        EXPECT_EQ(back.Stroke(), c.stroked ? given.Stroke() : kNone) << c.what;
        EXPECT_EQ(back.Fill(), c.filled ? given.Fill() : kNone) << c.what;
        // Here the pattern is again in stroke thicknesses, so this checks that reading undoes the
        // scaling seen in writtenDashes.
        EXPECT_EQ(back.DashedPattern(), given.DashedPattern()) << c.what;
        EXPECT_EQ(back.BlendMode(), given.BlendMode()) << c.what;
        EXPECT_EQ(back.Transform(), given.Transform()) << c.what;
        if (c.filled) {
            EXPECT_EQ(back.Data()->FillRule(), given.Data()->FillRule()) << c.what;
        }
        // Thickness, join, cap and miter limit only act on a stroke, so a path without one is not
        // held to them.
        if (c.stroked) {
            EXPECT_EQ(back.StrokeThickness(), given.StrokeThickness()) << c.what;
            EXPECT_EQ(back.LineJoin(), given.LineJoin()) << c.what;
            EXPECT_EQ(back.StartCap(), given.StartCap()) << c.what;
            EXPECT_EQ(back.MiterLimit(), given.MiterLimit()) << c.what;
        }
        // The abbreviation is the geometry in text form, so one comparison covers the start point
        // and the segments of the figure.
        EXPECT_EQ(back.Data()->Abbreviation(), given.Data()->Abbreviation()) << c.what;
    }
}

TEST_F(AppearanceTest, EachSegmentKindIsWrittenAsCurvesOrLines)
{
    auto figure = std::make_shared<PathFigure2D>(Point2D(0, 0));
    figure->AppendLine(Point2D(10, 0));
    // The end point comes first in these calls, then the control points: this cubic ends at (20,
    // 0) and is steered by (12, 5) and (18, 5). The call after it has one control point, (25, 9),
    // and so is a quadratic.
    figure->AppendBezier(Point2D(20, 0), Point2D(12, 5), Point2D(18, 5));
    figure->AppendBezier(Point2D(30, 0), Point2D(25, 9));
    // The figure stands at (30, 0) and the arc ends at (40, 0). That distance of 10 is twice the
    // radius of 5, so the arc is exactly half a circle.
    figure->AppendArc(Point2D(40, 0), 5, 5, Angle(0), GeoEnum::RotationDirection::Clockwise, false);
    figure->SetIsClosed(true);
    auto path = std::make_shared<Path2D>();
    path->SetData(std::make_shared<PathGeometry2D>(figure));
    path->SetStroke(kRed);
    const auto read = Written(DataAppearance(Rectangle2D(0, 0, 50, 20), path));
    // The whole figure is one element. In its operator codes 1 is the opening move, 2 a line, 3 a
    // cubic and 6 the close; there is no code for a quadratic or an arc here, so both have to
    // appear as cubics.
    ASSERT_EQ(read.size(), 1u);
    // line, cubic, the quadratic as one cubic, the half circle as two, close
    EXPECT_EQ(read[0].ops, (std::vector<std::uint8_t>{1, 2, 3, 3, 3, 3, 6}));
    // The move takes two coordinates, the line two and the first cubic six, so index 10 starts the
    // first control point of the raised quadratic. It lies two thirds of the way from (20, 0) to
    // (25, 9), at about (23.333, 6).
    EXPECT_NEAR(read[0].coords[10], 20 + (25 - 20) * 2.0 / 3, 1e-4); // exact degree elevation
    EXPECT_NEAR(read[0].coords[11], 9 * 2.0 / 3, 1e-4);
}

TEST_F(AppearanceTest, TwoLinesAroundAnEmptyOneAreTwoRuns)
{
    DataAppearance appearance;
    appearance.SetBounds(Rectangle2D(0, 0, 100, 100));
    // The text holds a line feed and then a carriage return with its line feed, which counts as
    // one break. The empty line between them gives no run.
    appearance.Text().append(Text(QStringLiteral("one\n\r\ntwo")));
    const auto read = Written(appearance);
    ASSERT_EQ(read.size(), 2u);
    const auto text = annotation->TronAppearance()->GetText();
    ASSERT_EQ(text.size(), 2);
    EXPECT_EQ(text[0]->Text(), "one");
    EXPECT_EQ(text[1]->Text(), "two");
    EXPECT_EQ(text[0]->Fill(), kRed);
    EXPECT_EQ(text[0]->Stroke(), kNone);
    EXPECT_EQ(text[0]->FontSize(), UFloat(12));
    // The transform was set with mode Translate and is expected back with mode None, since a
    // content stream stores just the six numbers of a matrix.
    EXPECT_EQ(text[0]->Transform(), Matrix2D(1, 0, 0, 1, 5, 60, TransformationMode::None));
    // The empty line takes no height either: the second run sits at 60 - 12 = 48, where keeping
    // the gap would put it at 36.
    EXPECT_EQ(text[1]->Transform().M32(), 48); // one T* below
    // Only part of the name is compared, so a longer stored family name passes as well.
    EXPECT_TRUE(text[0]->FontFamily().contains(QStringLiteral("Liberation"))) << text[0]->FontFamily().toStdString();
}

TEST_F(AppearanceTest, AnImageWithASoftMask)
{
    auto image = std::make_shared<DataImage>(Png(4, 4, Qt::green), Proportion(0.5), QStringLiteral("img"));
    image->SetSoftMask(std::make_shared<TestImage>(Png(4, 4, Qt::gray)));
    DataAppearance appearance;
    appearance.SetBounds(Rectangle2D(0, 0, 4, 4));
    appearance.Images().append(image);
    const auto read = Written(appearance);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].kind, kit::ContentKind::Image);
    // The opacity of the image is not in its pixels; it shows up as the fill alpha of the graphics
    // state in force when the image is drawn.
    EXPECT_NEAR(read[0].state.fill_alpha, 0.5, 1e-6);
    EXPECT_EQ(annotation->TronAppearance()->ImageCount(), 1u);
    // The name used by the drawing operator must lead through the form's own resources to the
    // image, and the mask hangs on that image object.
    const kit::Obj xobject = annotation->TronAppearance()->TronObject().get("Resources").get("XObject").get(read[0].name);
    EXPECT_TRUE(xobject.get("SMask").is_stream());
}

TEST_F(AppearanceTest, ABadImageFailsTheAppearanceAndLeavesTheOldOne)
{
    const DataAppearance good(Rectangle2D(0, 0, 100, 100), Line(kRed, kNone));
    // A valid appearance has to be in place first, so that there is something for the failed call
    // to disturb.
    annotation->ApplyAppearance(&good, false);
    const auto before = annotation->TronAppearance();
    DataAppearance bad;
    bad.SetBounds(Rectangle2D(0, 0, 4, 4));
    bad.Images().append(std::make_shared<DataImage>(QByteArray("not an image"), Proportion(1), QStringLiteral("x")));
    // With true a successful call would also move the annotation to 0 0 4 4. The unchanged bounds
    // below show that the image is rejected before the rectangle is touched.
    EXPECT_THROW(annotation->ApplyAppearance(&bad, true), kit::Error);
    // Both views are checked: the wrapper must be the same object, and the annotation's dictionary
    // must still refer to the same stream object in the document.
    EXPECT_EQ(annotation->TronAppearance(), before);
    EXPECT_EQ(annotation->TronObject().get("AP").get("N").object_number(), before->TronObject().object_number());
    EXPECT_EQ(annotation->Bounds(), Rectangle2D(100, 100, 200, 200));
}

TEST_F(AppearanceTest, HighlightModeFollowsTheLastPath)
{
    auto multiply = [] {
        auto p = Line(kNone, kBlue);
        p->SetBlendMode(GeoEnum::BlendMode2D::Multiply);
        return p;
    };
    struct Case {
        std::vector<std::shared_ptr<Path2D>> paths;
        bool highlight;
    };
    // Both cases hold the same kinds of paths and differ only in where the multiplying one stands.
    // Having such a path first is not enough; the mode is reported when it comes last.
    const std::vector<Case> cases = {
        {{multiply(), Line(kRed, kNone), Line(kRed, kNone)}, false},
        {{Line(kRed, kNone), Line(kRed, kNone), multiply()}, true},
    };
    for (const Case& c : cases) {
        DataAppearance appearance;
        appearance.SetBounds(Rectangle2D(0, 0, 100, 100));
        for (const auto& p : c.paths)
            appearance.Paths().append(p);
        annotation->ApplyAppearance(&appearance, false);
        EXPECT_EQ(annotation->TronAppearance()->PathCount(), 3u);
        EXPECT_EQ(annotation->TronAppearance()->UseHighlightMode(), c.highlight);
    }
}

TEST_F(AppearanceTest, PlacedOnTheAnnotationRectangle)
{
    // The 50 by 50 box goes onto the 100 by 100 rectangle, so the transform scales by 2 and shifts
    // by 100: (50, 50) becomes 50 * 2 + 100 = 200 on both axes.
    const DataAppearance appearance(Rectangle2D(0, 0, 50, 50), Line(kRed, kNone));
    annotation->ApplyAppearance(&appearance, false);
    const auto placed = annotation->TronAppearance();
    const Matrix2D toAnnotation = placed->ComputeAppearanceSpaceToAnnotSpaceTransform();
    EXPECT_EQ(Point2D(0, 0).Transform(toAnnotation), Point2D(100, 100));
    EXPECT_EQ(Point2D(50, 50).Transform(toAnnotation), Point2D(200, 200));

    // With a width of zero there is no scale that could fit the box to the rectangle. The
    // transform falls back to identity and logs a message, while the box itself is still stored as
    // given.
    placed->UpdateBounds(Rectangle2D(0, 0, 0, 10)); // no area
    // The log must be captured before AnnotationTransform runs, as that call writes the message.
    ScopedLog log;
    EXPECT_TRUE(placed->AnnotationTransform().IsIdentity());
    EXPECT_TRUE(log->Has(QStringLiteral("Invalid Transform Appearance Box")));
    EXPECT_EQ(placed->TronObject().get("BBox").at(3).to_real(), 10);
}

TEST_F(AppearanceTest, AnElementAloneTakesItsBoundsFromTheGeometryService)
{
    // With a thickness of 0 the box is that of the bare geometry, so no half stroke width has to
    // be added to the expected numbers.
    const auto path = Line(kRed, kNone, 0); // bounds 10 10 60 40 without a stroke
    annotation->ApplyAppearance(path);
    EXPECT_EQ(annotation->TronAppearance()->Bounds(), Rectangle2D(10, 10, 60, 40));
    EXPECT_EQ(annotation->Bounds(), Rectangle2D(100, 100, 200, 200)) << "bounds kept";

    // The angle changes the annotation only. The appearance keeps its upright box, and the
    // annotation gets the box around the turned shape together with the rotation.
    annotation->ApplyAppearance(path, Angle::FromDegrees(90));
    EXPECT_EQ(annotation->TronAppearance()->Bounds(), Rectangle2D(10, 10, 60, 40));
    // Turned a quarter about the centre (35, 25): 30 wide, 50 high.
    const Rectangle2D turned = annotation->Bounds();
    // The centre plus and minus half of each turned side gives 35 - 15 = 20 to 35 + 15 = 50
    // across, and 25 - 25 = 0 to 25 + 25 = 50 upwards.
    EXPECT_NEAR(turned.MinX(), 20, 1e-9);
    EXPECT_NEAR(turned.MaxX(), 50, 1e-9);
    EXPECT_NEAR(turned.MinY(), 0, 1e-9);
    EXPECT_NEAR(turned.MaxY(), 50, 1e-9);
    EXPECT_NEAR(annotation->Rotation().Degrees(), 90, 1e-9);
}

TEST_F(AppearanceTest, AnAppearanceWithImagesMovesByItsMatrix)
{
    DataAppearance appearance;
    appearance.SetBounds(Rectangle2D(0, 0, 4, 4));
    appearance.Images().append(std::make_shared<DataImage>(Png(4, 4, Qt::red), Proportion(1), QStringLiteral("i")));
    // True makes the annotation take the image's box, so the move below starts from 0 0 4 4 and
    // not from the fixture's rectangle.
    annotation->ApplyAppearance(&appearance, true);
    EXPECT_EQ(annotation->Bounds(), Rectangle2D(0, 0, 4, 4));
    annotation->Transform(Matrix2D::CreateTranslation(10, 20));
    EXPECT_EQ(annotation->Bounds(), Rectangle2D(10, 20, 14, 24));
    // The shift is stored in the form's matrix and in the annotation's rectangle alike: 10 across
    // appears in M31 and 20 upwards as the rectangle's lower edge.
    EXPECT_EQ(annotation->TronAppearance()->Matrix().M31(), 10);
    EXPECT_EQ(annotation->TronObject().get("Rect").at(1).to_real(), 20);
    EXPECT_TRUE(annotation->DateModified());
}

// The images of an appearance, in content order, each with its own pixels,
// opacity and soft mask; paths and text are no images.
TEST_F(AppearanceTest, ImagesAreReadBackFromTheAppearance)
{
    struct Case {
        const char* name;
        QList<QColor> images; // each 3 x 2, after one path
        bool masked;
    };
    for (const Case& c : {Case{"paths only", {}, false}, Case{"one", {Qt::red}, false},
                          Case{"two, masked", {Qt::blue, Qt::green}, true}}) {
        // The path before the images and the text after them must be passed over when images are
        // collected, or the counts below would be too high.
        DataAppearance appearance(Rectangle2D(0, 0, 10, 10), Line(kRed, kNone));
        for (const QColor& colour : c.images) {
            auto image = std::make_shared<DataImage>(Png(3, 2, colour), Proportion(0.25), QStringLiteral("i"));
            if (c.masked)
                image->SetSoftMask(std::make_shared<TestImage>(Png(3, 2, Qt::gray)));
            appearance.Images().append(image);
        }
        appearance.Text().append(Text(QStringLiteral("T")));
        annotation->ApplyAppearance(&appearance, false);
        // The same images are asked for through the document and through the appearance, and both
        // must give the same number.
        const auto read = document->GetImages(annotation->TronAppearance());
        ASSERT_EQ(read.size(), c.images.size()) << c.name;
        EXPECT_EQ(annotation->TronAppearance()->GetImages().size(), c.images.size()) << c.name;
        for (qsizetype i = 0; i < read.size(); ++i) {
            EXPECT_EQ(read[i]->Size().Width(), 3) << c.name;
            EXPECT_EQ(read[i]->Size().Height(), 2) << c.name;
            EXPECT_NEAR(read[i]->Opacity().Value(), 0.25, 1e-6) << c.name;
            const QImage pixels = QImage::fromData(read[i]->Stream());
            // The colours differ within a case, so blue before green also proves the order. Pixel
            // (1, 1) lies inside the 3 by 2 picture.
            EXPECT_EQ(pixels.pixelColor(1, 1).rgb(), c.images[i].rgb()) << c.name << " image " << i;
            EXPECT_EQ(read[i]->SoftMask() != nullptr, c.masked) << c.name;
        }
    }
}

TEST_F(AppearanceTest, OnlyStreamsMakeAppearances)
{
    try {
        // The annotation's own object is a plain dictionary, which the constructor must refuse.
        PdfTronAppearance wrong(annotation->TronObject(), annotation);
        FAIL() << "no error";
    } catch (const ArgumentException& error) {
        EXPECT_EQ(error.Message(), "Objects must be of type e_stream");
        EXPECT_EQ(error.ParamName(), "tronObject");
    }
}

TEST(PdfTronAppearanceReference, APageOfAnotherDocumentIsPlacedAsTheForm)
{
    kit::Document target = kit::Document::open_bytes(kit_test::to_bytes(kit_test::simple_pdf(1)));
    struct Case {
        int page;
        bool placed;
    };
    // The page number counts from 0. Page 5 does not exist in the source, so that reference is
    // invalid.
    for (const Case c : {Case{0, true}, Case{5, false}}) {
        auto reference = std::make_shared<Kestrova::Shared::Document::PdfTron::PdfTronReferenceContent>(
            kit::Document::open_bytes(kit_test::to_bytes(kit_test::marked_pdf())), c.page);
        EXPECT_EQ(reference->IsValid(), c.placed);
        const DataAppearance appearance(Rectangle2D(0, 0, 200, 100), reference);
        ScopedLog log;
        // The content comes from another document than the target. An invalid reference still
        // gives a form with its box and type, only without content, and the log entry is written
        // in both cases.
        const auto stream = TronExtensions::CreateAppearance(target, &appearance);
        ASSERT_TRUE(stream);
        EXPECT_TRUE(log->Has(QStringLiteral("Extracting reference content")));
        EXPECT_EQ(stream->get("BBox").at(2).to_real(), 200);
        EXPECT_EQ(stream->get("FormType").to_int(), 1);
        // The red rectangle and the black square of the page, or nothing.
        EXPECT_EQ(kit::ContentReader::read(*stream).size() >= 2, c.placed) << c.page;
    }
}

TEST(PdfTronAppearancePathData, FiguresAsRead)
{
    using Op = pc_path_op;
    auto ops = [](std::initializer_list<Op> list) {
        std::vector<std::uint8_t> out;
        for (const Op op : list)
            out.push_back(static_cast<std::uint8_t>(op));
        return out;
    };
    // The closed list has one entry for each expected figure, so its length is also the expected
    // number of figures.
    struct Case {
        const char* what;
        std::vector<std::uint8_t> operators;
        std::vector<double> coordinates;
        const char* abbreviation;
        std::vector<bool> closed;
    };
    const std::vector<Case> cases = {
        {"move, line, close, line: the last line is dropped", ops({Op::MoveTo, Op::LineTo, Op::ClosePath, Op::LineTo}),
         {0, 0, 10, 0, 20, 20}, "", {true}},
        {"a rectangle with no current figure starts a closed one", ops({Op::Rect}), {10, 20, -5, -10}, "", {true}},
        {"a rectangle after a move joins that figure", ops({Op::MoveTo, Op::Rect}), {0, 0, 1, 1, 2, 2}, "", {false}},
        {"segments before any move are dropped", ops({Op::LineTo, Op::MoveTo, Op::LineTo}), {5, 5, 1, 1, 2, 2}, "", {false}},
    };
    // Filled is expected for open and closed figures alike; only the closed flag depends on the
    // operators.
    for (const Case& c : cases) {
        const auto geometry = TronExtensions::ToPathGeometry(c.operators, c.coordinates);
        ASSERT_EQ(geometry->Figures().size(), c.closed.size()) << c.what;
        for (std::size_t i = 0; i < c.closed.size(); ++i) {
            EXPECT_EQ(geometry->Figures()[i]->IsClosed(), c.closed[i]) << c.what;
            EXPECT_TRUE(geometry->Figures()[i]->IsFilled()) << c.what;
        }
    }
    const auto first = TronExtensions::ToPathGeometry(cases[0].operators, cases[0].coordinates);
    // Closing is a flag and adds no segment, and the line after the close has no figure to join.
    // One segment is left of the two lines given.
    EXPECT_EQ(first->Figures()[0]->Segments().size(), 1u);
    const auto rect = TronExtensions::ToPathGeometry(cases[1].operators, cases[1].coordinates);
    // The rectangle is given as x 10, y 20, width -5 and height -10, so its lowest corner is (10 -
    // 5, 20 - 10).
    EXPECT_EQ(rect->Figures()[0]->StartPoint(), Point2D(5, 10)); // normalised
    const auto late = TronExtensions::ToPathGeometry(cases[3].operators, cases[3].coordinates);
    // The dropped line must still use up its pair (5, 5). Otherwise the move would read those
    // numbers and the figure would start in the wrong place.
    EXPECT_EQ(late->Figures()[0]->StartPoint(), Point2D(1, 1));
    EXPECT_EQ(late->Figures()[0]->Segments().size(), 1u);
}

TEST(PdfTronAppearancePathData, AZeroLineWidthKeepsTheDashesAsStored)
{
    kit::ContentElement element;
    element.stroked = true;
    // Reading normally divides the dashes by the line width. At width 0 that is impossible, so the
    // stored lengths are passed on unchanged.
    element.state.line_width = 0;
    element.state.dashes = {3, 1};
    element.ops = {1, 2};
    element.coords = {0, 0, 1, 1};
    const auto path = TronExtensions::AsPath(element);
    ASSERT_TRUE(path->DashedPattern());
    EXPECT_EQ(*path->DashedPattern(), (QList<double>{3, 1}));
    // With a real width the division is back: 3 / 2 = 1.5 and 1 / 2 = 0.5.
    element.state.line_width = 2;
    EXPECT_EQ(*TronExtensions::AsPath(element)->DashedPattern(), (QList<double>{1.5, 0.5}));
}

} // namespace

} // namespace pdf_tron_appearance_test
