/*
 * Checks the factories that create annotation records together with their finished drawings:
 * rectangles, clouds, image stamps, ellipses, polygons, links, notes, sound icons and erase boxes.
 * Most calls pass a null page, which the factories accept; a document is made only where page
 * rotation or the online state affects the result. The expected boxes follow from stroke width,
 * image size and icon size. Area labels depend on the locale and the canvas service, both of which
 * the fixture prepares.
 */
#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Data/DataEllipse.h"
#include "Kv.Shared.Document/Data/DataEraseContent.h"
#include "Kv.Shared.Document/Data/DataLink.h"
#include "Kv.Shared.Document/Data/DataNote.h"
#include "Kv.Shared.Document/Data/DataPolygon.h"
#include "Kv.Shared.Document/Data/DataRectangle.h"
#include "Kv.Shared.Document/Data/DataRichMedia.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Document/Geometry/Elements/Text2D.h"
#include "Kv.Shared.Document/PagesRotateArgs.h"

#include "KvTesting/Document/FakeGeometryService.h"
#include "KvTesting/Document/MemoryDocument.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Types/Geometry/PathFigure2D.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace Kestrova::Shared::Document::Data {
namespace data_factories_test {

namespace {

using Shared::Services::Storage::PhotoOrientation;
using Types::Color::ColorComponents;
using Types::Geometry::Point2D;
using Types::Geometry::Rectangle2D;
using Types::Geometry::Enumerations::BorderStyle;
using Types::Numerics::UFloat;

// Keeps the default locale of the process for the length of one test, as the labels compared below
// contain a thousands separator.
class DataFactoriesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Testing::Document::FakeCanvasServiceLocator::Install();
        // Saved first and restored in TearDown; after setDefault the earlier value could no longer
        // be read.
        _locale = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override { QLocale::setDefault(_locale); }

private:
    QLocale _locale;
};

// One page unit counts as one unit of measure. Areas carry the unit "sq" and lengths "pt", so a
// label that used the distance format by mistake would show it in its text.
DataMeasure SquarePoints()
{
    DataNumberFormat scale;
    scale.SetMultiplier(1);
    scale.SetUnits(QStringLiteral("pt"));
    scale.SetPrecision(1);
    DataNumberFormat area = scale;
    area.SetUnits(QStringLiteral("sq"));
    DataMeasure measure;
    measure.SetScaleX(QList<DataNumberFormat>{scale});
    measure.SetDistance(QList<DataNumberFormat>{scale});
    measure.SetArea(QList<DataNumberFormat>{area});
    return measure;
}

// Box of the first figure alone, without its stroke and before the path's own transform. The path
// must have data and at least one figure; callers that need the placed shape apply Transform
// themselves.
Rectangle2D FigureBounds(const Geometry::Elements::Path2D& path)
{
    return path.Data()->Figures().front()->ComputeBounds(UFloat());
}

// The stroke's line runs half its width inside the box: 1 to 9 for a width of 2, so that its outer
// edge meets 0 and 10. The fill begins where the stroke ends, at 2 to 8. Stroke and fill are two
// paths, in that order, and the box itself does not grow.
TEST_F(DataFactoriesTest, ARectangleIsStrokedInsideItsBoundsAndFilledInsideTheStroke)
{
    const auto appearance = DataAppearance::CreateRectangle(Rectangle2D(0, 0, 10, 10), UFloat(2), ColorComponents(0xFF0000FFU),
                                                            ColorComponents(0xFF00FF00U), QList<double>{2, 1});
    ASSERT_EQ(appearance->Paths().size(), 2);
    const auto& stroke = *appearance->Paths()[0];
    const auto& fill = *appearance->Paths()[1];
    EXPECT_EQ(FigureBounds(stroke), Rectangle2D(1, 1, 9, 9));
    EXPECT_FALSE(stroke.Data()->Figures().front()->IsFilled());
    EXPECT_FLOAT_EQ(stroke.StrokeThickness(), 2);
    EXPECT_EQ(stroke.Stroke(), ColorComponents(0xFF0000FFU));
    EXPECT_EQ(stroke.DashedPattern(), (QList<double>{2, 1}));
    EXPECT_EQ(FigureBounds(fill), Rectangle2D(2, 2, 8, 8));
    EXPECT_TRUE(fill.Data()->Figures().front()->IsFilled());
    EXPECT_EQ(fill.Fill(), ColorComponents(0xFF00FF00U));
    EXPECT_EQ(appearance->Bounds(), Rectangle2D(0, 0, 10, 10));

    // Thicker than half the side: the corners swap, nothing fails.
    const auto inverted = DataAppearance::CreateRectangle(Rectangle2D(0, 0, 4, 4), UFloat(6), {}, {}, std::nullopt);
    EXPECT_EQ(FigureBounds(*inverted->Paths()[1]), Rectangle2D(-2, -2, 6, 6));
}

// The top byte of the colour is its opacity. At 0x00 the figure is left unfilled although red is
// set, and at 0x01, the lowest step above it, the figure counts as filled. Unlike the rectangle,
// the unfilled polygon has a single path.
TEST_F(DataFactoriesTest, APolygonIsFilledExactlyWhenItsFillIsVisible)
{
    const Types::Geometry::Polygon2D triangle{{0, 0}, {10, 0}, {5, 8}};
    const auto unfilled = DataAppearance::CreatePolygon(triangle, UFloat(2), ColorComponents(0xFF000000U),
                                                        ColorComponents(0x00FF0000U), std::nullopt);
    ASSERT_EQ(unfilled->Paths().size(), 1);
    EXPECT_FALSE(unfilled->Paths()[0]->Data()->Figures().front()->IsFilled());
    // The triangle spans 0 to 10 and 0 to 8. The box has to reach at least one unit, half the
    // stroke of 2, below its base.
    EXPECT_TRUE(unfilled->Bounds().Contains(Rectangle2D(-0.5, -1, 10.5, 8)));
    const auto filled = DataAppearance::CreatePolygon(triangle, UFloat(2), ColorComponents(0xFF000000U),
                                                      ColorComponents(0x01FF0000U), std::nullopt);
    EXPECT_TRUE(filled->Paths()[0]->Data()->Figures().front()->IsFilled());
}

// The drag runs from right to left, 100 to 50, and still gives a box with its corners in order.
// Because the bulges reach out by 33 / 2 = 16.5, the box ends at 33.5 to 116.5 across and 83.5 to
// 166.5 upwards.
TEST_F(DataFactoriesTest, ACloudDragSpansItsPointsAndCarriesTheCloudIntensity)
{
    const auto record = DataRectangle::CreateCloudFromLineDrag({100, 100, 50, 150}, UFloat(3), ColorComponents(0xFF000000U), {},
                                                               {}, BorderStyle::None);
    EXPECT_EQ(record->Page(), nullptr);
    EXPECT_TRUE(record->IsCloudy());
    // The intensity grows with the stroke: 3 · 17 / 15 = 3.4.
    EXPECT_DOUBLE_EQ(record->BorderEffectIntensity(), 3 * 17.0 / 15.0);
    // The bulges: squares of 2·15 + 3 on each corner.
    EXPECT_TRUE(record->Bounds().Equals(Rectangle2D(50 - 16.5, 100 - 16.5, 100 + 16.5, 150 + 16.5), 1e-9));
    ASSERT_TRUE(record->Appearance());
    EXPECT_FALSE(record->Appearance()->IsEmpty());
}

// The appearance keeps the picture's own pixel box, and its matrix carries the turn; the record's
// bounds are the place on the page, centred in the area allowed.
TEST_F(DataFactoriesTest, AnImageStampIsPlacedByItsOrientationSizeAndTheForceFlag)
{
    struct Case
    {
        const char* name;
        Rectangle2D maxBounds;
        bool forceMaxBounds;
        std::uint32_t width;
        std::uint32_t height;
        PhotoOrientation orientation;
        Rectangle2D appearanceBounds;
        Rectangle2D bounds;
        double angle;
    };
    const Case cases[] = {
        {"turned a quarter into a square", Rectangle2D(0, 0, 200, 200), false, 4000, 3000, PhotoOrientation::Rotate90,
         Rectangle2D(0, 0, 3000, 4000), Rectangle2D(0, 25, 200, 175), std::numbers::pi / 2},
        {"small, natural size", Rectangle2D(0, 0, 400, 400), false, 100, 50, PhotoOrientation::Normal,
         Rectangle2D(0, 0, 100, 50), Rectangle2D(150, 175, 250, 225), 0},
        {"small, forced", Rectangle2D(0, 0, 400, 400), true, 100, 50, PhotoOrientation::Normal, Rectangle2D(0, 0, 100, 50),
         Rectangle2D(0, 100, 400, 300), 0},
        {"upside down", Rectangle2D(0, 0, 400, 400), false, 100, 50, PhotoOrientation::Rotate180,
         Rectangle2D(0, 0, 100, 50), Rectangle2D(150, 175, 250, 225), std::numbers::pi},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto record = DataRectangle::CreateNewImage(nullptr, c.maxBounds, c.forceMaxBounds, false, QByteArray("img"),
                                                          c.width, c.height, c.orientation);
        ASSERT_TRUE(record->Appearance());
        EXPECT_EQ(record->Appearance()->Bounds(), c.appearanceBounds);
        EXPECT_TRUE(record->Bounds().Equals(c.bounds, 1e-9)) << record->Bounds().MinX() << " " << record->Bounds().MinY() << " "
                                                             << record->Bounds().MaxX() << " " << record->Bounds().MaxY();
        // The remainder by a full turn makes angles that mean the same direction compare equal, so
        // π and −π both pass for the picture that is upside down.
        EXPECT_NEAR(std::remainder(record->Appearance()->Matrix().Rotation().Radians() - c.angle, 2 * std::numbers::pi), 0, 1e-9);
        EXPECT_EQ(record->Appearance()->Images().size(), 1);
        EXPECT_FLOAT_EQ(record->StrokeThickness(), 0);
        EXPECT_TRUE(record->StrokeColor().IsTransparent());
        EXPECT_TRUE(record->FillColor().IsTransparent());
    }
    // A number that names no orientation is refused with an exception instead of being treated as
    // Normal.
    EXPECT_THROW(DataRectangle::CreateNewImage(nullptr, Rectangle2D(0, 0, 1, 1), false, false, {}, 1, 1,
                                               static_cast<PhotoOrientation>(9)),
                 Diagnostics::ArgumentOutOfRangeException);
}

// The fourth argument, true only here, asks for a picture that looks upright to the reader. On a
// page turned by a quarter its matrix has to turn by a quarter too, so the 100 × 50 picture takes
// up 50 × 100 on the page, centred at (200, 200).
TEST_F(DataFactoriesTest, AnUprightImageOnATurnedPageTurnsWithThePage)
{
    const auto document = Testing::Document::MemoryDocument::Create({Rectangle2D(0, 0, 612, 792)});
    // The rotation has to happen before the record is created, because the factory reads it from
    // the page it is given.
    document->RotatePages({{1}, PageRotation::Clockwise90, Types::Geometry::Enumerations::RotationDirection::Clockwise});
    const auto record = DataRectangle::CreateNewImage(document->GetPage(1), Rectangle2D(0, 0, 400, 400), false, true, {}, 100,
                                                      50, PhotoOrientation::Normal);
    // Taking the remainder by half a turn and then the absolute value accepts a quarter turn in
    // either direction; this check does not fix which one.
    EXPECT_NEAR(std::abs(std::remainder(record->Appearance()->Matrix().Rotation().Radians(), std::numbers::pi)),
                std::numbers::pi / 2, 1e-9);
    EXPECT_TRUE(record->Bounds().Equals(Rectangle2D(175, 150, 225, 250), 1e-9));
}

// The radii 20 and 10 describe the middle of the line, and a stroke of 4 adds 2 on every side: 50
// − 22 = 28 to 72 across, 50 − 12 = 38 to 62 upwards.
TEST_F(DataFactoriesTest, AnEllipseGrowsByHalfItsStroke)
{
    const auto record = DataEllipse::CreateFromEllipse(nullptr, Types::Geometry::Ellipse2D(Point2D(50, 50), Types::Numerics::UDouble(20),
                                                                                           Types::Numerics::UDouble(10)),
                                                       UFloat(4), ColorComponents(0xFF000000U), {}, {});
    EXPECT_EQ(record->Bounds(), Rectangle2D(28, 38, 72, 62));
    ASSERT_EQ(record->Appearance()->Paths().size(), 2);
    // The first path has a dash pattern set even though the call passes {} for everything after
    // the stroke colour.
    EXPECT_TRUE(record->Appearance()->Paths()[0]->DashedPattern().has_value());
}

// Stroke and fill are both full white, opacity included, so the box covers what lies beneath it.
// With a thickness of 0 the cover ends exactly at the given bounds.
TEST_F(DataFactoriesTest, AnEraseBoxIsOpaqueWhiteWithoutAStroke)
{
    const auto record = DataEraseContent::CreateNew(nullptr, Rectangle2D(0, 0, 20, 10), QStringLiteral("me"));
    EXPECT_EQ(record->StrokeColor(), ColorComponents(0xFFFFFFFFU));
    EXPECT_EQ(record->FillColor(), ColorComponents(0xFFFFFFFFU));
    EXPECT_FLOAT_EQ(record->StrokeThickness(), 0);
    EXPECT_EQ(record->Author(), QStringLiteral("me"));
    EXPECT_EQ(record->Bounds(), Rectangle2D(0, 0, 20, 10));
}

TEST_F(DataFactoriesTest, ALinkWithoutABorderKeepsItsColourInvisible)
{
    using Enumerations::LinkAnnotationBorderStyle;
    // With no border style the colour's opacity is set to 0 while its red, green and blue remain,
    // so a border turned on later can still find its colour. The thickness of 1 passed here does
    // not make it visible.
    const auto none = DataLink::CreateNew(nullptr, Rectangle2D(0, 0, 50, 20), Enumerations::LinkType::Page, {},
                                          ColorComponents(0xFF0000FFU), LinkAnnotationBorderStyle::None,
                                          Enumerations::LinkHighLight::Invert, 1, 2, QString());
    EXPECT_EQ(none->StrokeColor(), ColorComponents(0x000000FFU));
    EXPECT_EQ(none->TargetPage(), 2);
    ASSERT_TRUE(none->Appearance());
    EXPECT_EQ(none->Appearance()->Bounds(), Rectangle2D(0, 0, 50, 20));

    // A solid border of thickness 0 is treated like no border: the green stays, the opacity goes.
    const auto solidZero = DataLink::CreateNew(nullptr, Rectangle2D(0, 0, 50, 20), Enumerations::LinkType::Website, {},
                                               ColorComponents(0xFF00FF00U), LinkAnnotationBorderStyle::Solid,
                                               Enumerations::LinkHighLight::None, 0, 0, QStringLiteral("https://a.b"));
    EXPECT_EQ(solidZero->StrokeColor(), ColorComponents(0x0000FF00U));
    EXPECT_EQ(solidZero->WebAddress(), QStringLiteral("https://a.b"));

    const auto dashed = DataLink::CreateNew(nullptr, Rectangle2D(0, 0, 50, 20), Enumerations::LinkType::Page, {3, 3},
                                            ColorComponents(0xFF00FF00U), LinkAnnotationBorderStyle::Dashed,
                                            Enumerations::LinkHighLight::None, 1, 1, QString());
    ASSERT_EQ(dashed->Appearance()->Paths().size(), 1);
    EXPECT_EQ(dashed->Appearance()->Paths()[0]->DashedPattern(), (QList<double>{3, 3}));

    // A negative thickness ends up as 0 in the drawn path, and the underline path is still
    // created.
    const auto underline = DataLink::CreateNew(nullptr, Rectangle2D(0, 0, 50, 20), Enumerations::LinkType::Page, {},
                                               ColorComponents(0xFF00FF00U), LinkAnnotationBorderStyle::Underline,
                                               Enumerations::LinkHighLight::None, -2, 1, QString());
    ASSERT_EQ(underline->Appearance()->Paths().size(), 1);
    EXPECT_FLOAT_EQ(underline->Appearance()->Paths()[0]->StrokeThickness(), 0);
}

TEST_F(DataFactoriesTest, ANoteSitsBelowItsPointLocallyAndAroundItOnACloudDocument)
{
    struct Case
    {
        bool online;
        Rectangle2D bounds;
    };
    for (const auto& c : {Case{false, Rectangle2D(100, 169, 131, 200)}, Case{true, Rectangle2D(84.5, 184.5, 115.5, 215.5)}}) {
        SCOPED_TRACE(c.online);
        const auto document = Testing::Document::MemoryDocument::Create({Rectangle2D(0, 0, 612, 792)});
        // Has to be set before the note is created, since the factory takes its placement from the
        // page's document at that moment.
        document->SetIsOnline(c.online);
        const auto note = DataNote::CreateNew(QStringLiteral("hi"), {100, 200}, document->GetPage(1), true);
        EXPECT_EQ(note->Bounds(), c.bounds);
        EXPECT_EQ(note->Contents(), QStringLiteral("hi"));
        ASSERT_EQ(note->Appearance()->Paths().size(), 2);
        // The appearance's own frame starts at zero in both cases; the position on the page is
        // carried by the transforms of the paths.
        EXPECT_EQ(note->Appearance()->Bounds(), Rectangle2D(0, 0, 31, 31));
        EXPECT_EQ(note->Appearance()->Paths()[0]->Fill(), ColorComponents(0xFF0DBEB2U));
        EXPECT_EQ(note->Appearance()->Paths()[1]->Fill(), ColorComponents(0xFFFFF1B4U));
        // The placement maps the local frame onto the footprint.
        EXPECT_TRUE(Rectangle2D(0, 0, 31, 31).Transform(note->Appearance()->Paths()[0]->Transform()).Bounds().Equals(c.bounds, 1e-9));
    }
    // With no page there is no placement, and the first path keeps the identity.
    const auto unplaced = DataNote::CreateNew(QString(), {100, 200}, nullptr, false);
    EXPECT_EQ(unplaced->Appearance()->Paths()[0]->Transform(), Types::Geometry::Matrix2D::Identity());
    // The icon's own flip turns y = 0 of the design to the top of the frame.
    EXPECT_EQ(Point2D(0, 0).Transform(unplaced->Appearance()->Paths()[1]->Transform()), Point2D(0, 31));

    // With the size argument 20 the icon's figures are scaled by 40 / 31, so the design's right
    // edge at 23.30 moves to about 30.06.
    const auto large = DataNote::CreateNew(QString(), {0, 0}, nullptr, false, 20);
    const auto box = FigureBounds(*large->Appearance()->Paths()[1]);
    EXPECT_NEAR(box.MaxX(), 23.30 * 40 / 31, 1e-9);
}

// The point is the upper left corner: from (10, 100) the 38-unit box reaches right to 48 and down
// to 62.
TEST_F(DataFactoriesTest, ASoundIconIsFourPathsInA38UnitBox)
{
    const auto media = DataRichMedia::CreateNew(nullptr, {10, 100}, nullptr);
    EXPECT_EQ(media->Bounds(), Rectangle2D(10, 62, 48, 100));
    ASSERT_EQ(media->Appearance()->Paths().size(), 4);
    EXPECT_EQ(media->Appearance()->Paths()[0]->Fill(), ColorComponents(0xFF14234BU));
    EXPECT_EQ(media->Appearance()->Paths()[1]->Fill(), ColorComponents(0xFFFFFFFFU));
    EXPECT_EQ(media->Appearance()->Paths()[2]->Fill(), ColorComponents(0xFF5E7ED4U));
    EXPECT_EQ(media->Appearance()->Paths()[3]->Fill(), ColorComponents(0xFF5E7ED4U));
    // Each path is moved by its own transform before the check, because the raw figure is in
    // design coordinates. The tolerance allows for rounding at the edges of the box.
    for (const auto& path : media->Appearance()->Paths())
        EXPECT_TRUE(Rectangle2D(0, 0, 38, 38).Contains(FigureBounds(*path).Transform(path->Transform()).Bounds(), 1e-9));
    EXPECT_EQ(DataRichMedia::Fill(), ColorComponents(0xFF01AEEDU));
}

// A label is written in the stroke colour at a size that follows the stroke, 2 · 1.1 + 8 = 10.2,
// and is reduced only if it is wider than the space inside the rectangle. The same text goes into
// the record's contents.
TEST_F(DataFactoriesTest, AreaLabelsKeepTheirSizeWhenTheyFitAndShrinkWhenTheyDoNot)
{
    const auto fits = DataRectangle::CreateNewWithArea(nullptr, Rectangle2D(0, 0, 100, 100), UFloat(2),
                                                       ColorComponents(0xFF0000FFU), {}, SquarePoints(), {});
    ASSERT_EQ(fits->Appearance()->Text().size(), 1);
    const auto& label = *fits->Appearance()->Text().front();
    // 100 × 100 gives 10000, and the comma comes from the US locale set by the fixture.
    EXPECT_EQ(label.Text(), QStringLiteral("10,000sq"));
    EXPECT_EQ(fits->Contents(), QStringLiteral("10,000sq"));
    EXPECT_FLOAT_EQ(label.FontSize(), 2 * 1.1F + 8);
    EXPECT_EQ(label.Fill(), ColorComponents(0xFF0000FFU));
    EXPECT_EQ(fits->Appearance()->Paths().size(), 2);
    // Centred on the rectangle.
    const auto box = Testing::Document::FakeGeometryService().ComputeBounds(label);
    EXPECT_NEAR(box.Center().X(), 50, 1e-6);
    EXPECT_NEAR(box.Center().Y(), 50, 1e-6);

    const auto shrunk = DataRectangle::CreateNewWithArea(nullptr, Rectangle2D(0, 0, 30, 30), UFloat(2), {}, {},
                                                         SquarePoints(), {});
    const auto& small = *shrunk->Appearance()->Text().front();
    // The limit is 30 − 2·2 − 2·2.5 = 21 wide; "900sq" was 5 × 0.5 × 10.2 wide.
    EXPECT_NEAR(small.FontSize(), 10.2 * 21 / 25.5, 1e-4);

    // A cloudy rectangle gets no area label even when it has a measure. The measure is set after
    // creation, so the appearance is built anew with From instead of being read from the record.
    auto cloudy = DataRectangle::CreateNew(nullptr, Rectangle2D(0, 0, 100, 100), UFloat(2), {}, {}, {}, BorderStyle::Cloud);
    cloudy->SetMeasure(SquarePoints());
    EXPECT_TRUE(DataAppearance::From(*cloudy)->Text().isEmpty());
}

// The measure alone decides about the label: with it the 100 × 100 square reads "10,000sq", with
// std::nullopt the drawing has no text at all.
TEST_F(DataFactoriesTest, AMeasuredPolygonCarriesItsAreaAndAnUnmeasuredOneNone)
{
    const Types::Geometry::Polygon2D square{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    const auto measured = DataPolygon::CreateNew(nullptr, square, BorderStyle::None, UFloat(1), ColorComponents(0xFF000000U),
                                                 {}, SquarePoints(), {}, false);
    EXPECT_EQ(measured->Contents(), QStringLiteral("10,000sq"));
    EXPECT_TRUE(measured->Bounds().Contains(Rectangle2D(0, 0, 100, 100)));
    const auto plain = DataPolygon::CreateNew(nullptr, square, BorderStyle::None, UFloat(1), ColorComponents(0xFF000000U), {},
                                              std::nullopt, {}, false);
    EXPECT_EQ(plain->Contents(), QStringLiteral(""));
    EXPECT_TRUE(plain->Appearance()->Text().isEmpty());
    // The last argument asks for a cloud edge, whose bulges reach past the square and make the
    // bounds wider than its 100.
    const auto cloud = DataPolygon::CreateNew(nullptr, square, BorderStyle::None, UFloat(1), ColorComponents(0xFF000000U), {},
                                              std::nullopt, {}, true);
    EXPECT_GT(cloud->Bounds().Width(), 100);
}

} // namespace

} // namespace data_factories_test
} // namespace Kestrova::Shared::Document::Data
