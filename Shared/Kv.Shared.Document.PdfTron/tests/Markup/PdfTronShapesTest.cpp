// Kit shapes: their edits with undo, their re-layout after a transform and
// their hit tests against the real geometry.
#include "../PdfTronAnnotationFixtures.h"

#include "Kv.Shared.Document.PdfTron/Annotations/PdfTronAnnotationBase.h"
#include "Kv.Shared.Document.PdfTron/Elements/PdfTronAppearance.h"
#include "Kv.Shared.Document.PdfTron/Markup/PdfTronLine.h"
#include "Kv.Shared.Document.PdfTron/Markup/PdfTronPath.h"
#include "Kv.Shared.Document.PdfTron/Markup/PdfTronShapes.h"
#include "Kv.Shared.Document.PdfTron/PdfTronPageAnnotationCache.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/InvalidCastException.h"
#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Data/DataPath.h"
#include "Kv.Shared.Document/EditArgs/AnnotationEditArgsExtensions.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Types/Geometry/PathGeometry2D.h"

#include <gtest/gtest.h>

#include <numbers>

namespace pdf_tron_shapes_test {

namespace {

using namespace PdfTronTest;
using namespace Kestrova::Shared::Document;
using namespace Kestrova::Shared::Document::PdfTron;
using Kestrova::Shared::Types::Color::ColorComponents;
using Kestrova::Shared::Types::Geometry::Line2D;
using Kestrova::Shared::Types::Geometry::Matrix2D;
using Kestrova::Shared::Types::Geometry::PathGeometry2D;
using Kestrova::Shared::Types::Geometry::Point2D;
using Kestrova::Shared::Types::Geometry::Polygon2D;
using Kestrova::Shared::Types::Geometry::Rectangle2D;
using Kestrova::Shared::Types::Numerics::Angle;

// Holds the document behind the shape under test. Each call to Open replaces that document, so a
// test should finish with one shape before it opens the next.
class PdfTronShapes : public ::testing::Test
{
protected:
    void SetUp() override { UseFakeGeometry(); }

    // The annotations of one page holding the given dictionaries.
    template <class T = PdfTronAnnotationBase>
    std::shared_ptr<T> Open(const std::string& dict)
    {
        _document = DocumentOf(PageWithAnnotations({dict}));
        // Annotations come back as wrappers of their own kind, and the cast narrows them to the
        // type the test asked for. It gives null if the dictionary led to another kind.
        const auto annotation = std::dynamic_pointer_cast<T>(FirstPage(*_document)->GetAllAnnotations().at(0));
        // ASSERT macros return without a value and cannot be used in a function that returns one.
        // A failed cast is therefore recorded here, and the null pointer still goes back to the
        // caller.
        EXPECT_NE(annotation, nullptr) << dict;
        return annotation;
    }

    // Kept as a member so that the document outlives Open and stays there while the returned
    // annotation is in use.
    std::shared_ptr<PdfTronDocument> _document;
};

// Copies a PDF number array into plain doubles, so that tests can check its length and compare its
// entries.
std::vector<double> Numbers(const kit::Obj& array)
{
    std::vector<double> values;
    for (int i = 0; i < array.size(); ++i)
        values.push_back(array.at(i).to_real());
    return values;
}

TEST_F(PdfTronShapes, ThicknessEditsCountAboveTheirThreshold)
{
    struct Case {
        std::string dict;
        double from, to;
        bool changes;
    };
    const std::string rect = " /Rect [100 100 200 200] ";
    // The threshold depends on the shape. A circle ignores a change of 0.0005, while a circle and
    // a square both take 0.005. A line still ignores 0.005 and takes 0.5.
    const std::vector<Case> cases = {
        {"<< /Subtype /Circle /BS << /W 2 >>" + rect + ">>", 2, 2.0005, false},
        {"<< /Subtype /Circle /BS << /W 1 >>" + rect + ">>", 1, 1.005, true},
        {"<< /Subtype /Square /BS << /W 1 >>" + rect + ">>", 1, 1.005, true},
        {"<< /Subtype /Line /L [100 100 200 200] /BS << /W 1 >>" + rect + ">>", 1, 1.005, false},
        {"<< /Subtype /Line /L [100 100 200 200] /BS << /W 1 >>" + rect + ">>", 1, 1.5, true},
    };
    for (const Case& c : cases) {
        const auto shape = Open<PdfTronShapeBase>(c.dict);
        std::shared_ptr<IAnnotationEditArgs> undo;
        // The edit arguments are created per interface, so the shape is sorted into line, ellipse
        // or rectangle first. Whatever is neither of the first two is taken to be a rectangle and
        // dereferenced without a check.
        if (const auto line = std::dynamic_pointer_cast<Markup::IDocumentLine>(shape)) {
            auto args = EditArgs::AnnotationEditArgsExtensions::CreateEditArgs(*line);
            args->Thickness = c.to;
            undo = shape->Edit(*args);
            // For lines and rectangles the thickness field of the undo is examined itself, while
            // the ellipse branch asks HasChanges for the undo as a whole.
            EXPECT_EQ(std::static_pointer_cast<EditArgs::PdfLineEditArgs>(undo)->Thickness.has_value(), c.changes) << c.dict;
        } else if (const auto ellipse = std::dynamic_pointer_cast<Markup::IDocumentEllipse>(shape)) {
            auto args = EditArgs::AnnotationEditArgsExtensions::CreateEditArgs(*ellipse);
            args->Thickness = c.to;
            undo = shape->Edit(*args);
            EXPECT_EQ(undo->HasChanges(), c.changes) << c.dict;
        } else {
            auto args = EditArgs::AnnotationEditArgsExtensions::CreateEditArgs(
                *std::dynamic_pointer_cast<Markup::IDocumentRectangle>(shape));
            args->Thickness = c.to;
            undo = shape->Edit(*args);
            EXPECT_EQ(std::static_pointer_cast<EditArgs::PdfRectangleEditArgs>(undo)->Thickness.has_value(), c.changes);
        }
        // The wrapper and the /W entry in the dictionary must agree. After an ignored edit both
        // keep the old value: 2 stays 2 and does not become 2.0005, which the tolerance of 1e-6
        // would reveal.
        EXPECT_NEAR(shape->StrokeThickness(), c.changes ? c.to : c.from, 1e-6) << c.dict;
        EXPECT_NEAR(shape->TronObject().get("BS").get("W").to_real(), c.changes ? c.to : c.from, 1e-6) << c.dict;
    }
}

TEST_F(PdfTronShapes, EditsFailForOtherArgumentsAndNegativeThickness)
{
    const auto ellipse = Open<PdfTronEllipse>("<< /Subtype /Circle /Rect [0 0 10 10] >>");
    EditArgs::PdfLineEditArgs wrong(1, 0, {});
    // The thickness is a valid one, so the failure comes from the type of the arguments and not
    // from the value.
    wrong.Thickness = 3;
    EXPECT_THROW(ellipse->Edit(wrong), Kestrova::Shared::Diagnostics::InvalidCastException);
    auto negative = EditArgs::AnnotationEditArgsExtensions::CreateEditArgs(*ellipse);
    negative->Thickness = -1;
    // A try block is used instead of EXPECT_THROW because the name of the rejected parameter is
    // checked as well. ADD_FAILURE covers the case where nothing is thrown.
    try {
        ellipse->Edit(*negative);
        ADD_FAILURE() << "a negative thickness was taken";
    } catch (const Kestrova::Shared::Diagnostics::ArgumentException& error) {
        EXPECT_EQ(error.ParamName(), "value");
    }
}

TEST_F(PdfTronShapes, ADashEditedAwayLeavesASolidBorder)
{
    const auto ellipse =
        Open<PdfTronEllipse>("<< /Subtype /Circle /Rect [100 100 200 200] /BS << /W 2 /S /D /D [4 2] >> >>");
    ASSERT_EQ(ellipse->DashedPattern(), (QList<double>{4, 2}));
    auto args = EditArgs::AnnotationEditArgsExtensions::CreateEditArgs(*ellipse);
    // An empty list is a value, unlike a field left unset: it asks for the dash to be removed.
    args->DashedPattern = QList<double>{};
    const auto undo = std::static_pointer_cast<EditArgs::PdfEllipseEditArgs>(ellipse->Edit(*args));
    EXPECT_EQ(undo->DashedPattern, (QList<double>{4, 2}));
    EXPECT_TRUE(ellipse->DashedPattern().isEmpty());
    // The style name has to change along with the pattern. A border still marked D but without its
    // own /D array would be drawn with the default dash of PDF.
    EXPECT_NE(ellipse->TronObject().get("BS").get("S").to_name(), "D");
    // Applying the undo as an ordinary edit must bring back the pattern of 4 and 2.
    ellipse->Edit(*undo);
    EXPECT_EQ(ellipse->DashedPattern(), (QList<double>{4, 2}));
}

TEST_F(PdfTronShapes, HollowRectanglesAreHitOnTheirBorderBand)
{
    struct Case {
        std::string entries;
        Point2D point;
        bool hit;
    };
    // The band is measured inwards from the rectangle's edge. At width 4 a point 1 inside hits,
    // while points 3 inside and 1 outside both miss. An interior colour (/IC) makes the middle
    // count as well, and so does a border wider than the box of 100.
    const std::vector<Case> points = {
        {"/BS << /W 4 >>", Point2D(101, 150), true},   // 1 inside the edge: on the band
        {"/BS << /W 4 >>", Point2D(103, 150), false},  // 3 inside: the hollow
        {"/BS << /W 4 >>", Point2D(99, 150), false},   // outside
        {"/BS << /W 4 >> /IC [1 0 0]", Point2D(150, 150), true},
        {"/BS << /W 0 >>", Point2D(100, 150), false},  // no border, no fill
        {"/BS << /W 400 >>", Point2D(150, 150), true}, // the border covers it all
    };
    for (const Case& c : points) {
        // Opened through the base type, so the hit test is reached the way a caller would who does
        // not know the shape.
        const auto square = Open("<< /Subtype /Square /Rect [100 100 200 200] " + c.entries + " >>");
        EXPECT_EQ(square->HitTest(c.point), c.hit) << c.entries << " " << c.point.X();
    }
    struct LineCase {
        std::string entries;
        Line2D line;
        bool hit;
    };
    // A line has to touch something painted. From 120 to 130 it stays in the hollow and misses,
    // but hits once the square is filled. From x 90 to 110 it crosses the left border.
    const std::vector<LineCase> lines = {
        {"/BS << /W 4 >>", Line2D(120, 120, 130, 130), false}, // short, inside
        {"/BS << /W 4 >>", Line2D(90, 150, 110, 150), true},   // across the left edge
        {"/BS << /W 4 >>", Line2D(0, 0, 50, 50), false},
        {"/BS << /W 4 >> /IC [1 0 0]", Line2D(120, 120, 130, 130), true},
    };
    for (const LineCase& c : lines) {
        const auto square = Open("<< /Subtype /Square /Rect [100 100 200 200] " + c.entries + " >>");
        EXPECT_EQ(square->HitTest(c.line), c.hit) << c.entries << " " << c.line.Point1().X();
    }
    // Zero-size bounds are never hit.
    const auto flat = Open("<< /Subtype /Square /Rect [100 100 100 100] /IC [1 0 0] >>");
    // The square has a fill and the point lies exactly on it, yet without any area there is
    // nothing to hit. The line below runs through the same spot and misses too.
    EXPECT_FALSE(flat->HitTest(Point2D(100, 100)));
    EXPECT_FALSE(flat->HitTest(Line2D(90, 100, 110, 100)));
}

TEST_F(PdfTronShapes, BoxTransformsSetTheirBounds)
{
    const auto rectangle = Open<PdfTronRectangle>("<< /Subtype /Square /Rect [100 100 200 200] /BS << /W 2 >> >>");
    rectangle->Transform(Matrix2D::CreateTranslation(10, 0));
    EXPECT_EQ(rectangle->Bounds(), Rectangle2D(110, 100, 210, 200));
    // The move has to reach the /Rect entry in the dictionary, not just the bounds that the
    // wrapper reports.
    EXPECT_EQ(rectangle->TronObject().get("Rect").at(0).to_real(), 110);
    // A quarter turn about its centre keeps the box and rotates the appearance.
    rectangle->Transform(Matrix2D::CreateRotation(std::numbers::pi / 2, Point2D(160, 150)));
    // After the move the square spans 110 to 210 by 100 to 200 and is turned about its centre
    // (160, 150). A quarter turn maps it onto itself, so the bounds must not change.
    EXPECT_NEAR(rectangle->Bounds().MinX(), 110, 1e-6);
    EXPECT_NEAR(rectangle->Bounds().MaxY(), 200, 1e-6);
    // The absolute value is compared, so the test does not depend on the sign given to the
    // direction of the turn.
    EXPECT_NEAR(std::abs(rectangle->Rotation().Radians()), std::numbers::pi / 2, 1e-6);

    const auto ellipse = Open<PdfTronEllipse>("<< /Subtype /Circle /Rect [100 100 200 200] /BS << /W 2 >> >>");
    ellipse->Transform(Matrix2D::CreateTranslation(0, 20));
    const auto appearance = ellipse->TronAppearance();
    ASSERT_NE(appearance, nullptr);
    // The appearance has its own coordinates. Its bounds are mapped through its matrix and boxed
    // again to get the area actually drawn, which the annotation's bounds have to match.
    const Rectangle2D drawn = appearance->Bounds().Transform(appearance->Matrix()).Bounds();
    EXPECT_NEAR(ellipse->Bounds().MinY(), drawn.MinY(), 1e-6);
    EXPECT_NEAR(ellipse->Bounds().MaxY(), drawn.MaxY(), 1e-6);
    // The centre started at y 150 and was moved up by 20.
    EXPECT_NEAR(drawn.Center().Y(), 170, 1e-6);
}

TEST_F(PdfTronShapes, ARotatedLineKeepsItsPointsAndTurnsItsAppearance)
{
    const auto line =
        Open<PdfTronLine>("<< /Subtype /Line /L [100 100 300 100] /Rect [95 95 305 105] /BS << /W 2 >> >>");
    // The turn is a quarter about (200, 100), the middle of the line. The /L entry keeps the
    // unturned end points and the appearance matrix carries the rotation, so reading /L alone does
    // not tell how the line lies on the page.
    line->Transform(Matrix2D::CreateRotation(std::numbers::pi / 2, Point2D(200, 100)));
    const std::vector<double> l = Numbers(line->TronObject().get("L"));
    // The length is asserted before the entries are read by index.
    ASSERT_EQ(l.size(), 4u);
    const std::vector<double> expected{100, 100, 300, 100};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(l[i], expected[i], 1e-6);
    ASSERT_NE(line->TronAppearance(), nullptr);
    EXPECT_NEAR(std::abs(line->TronAppearance()->Matrix().Rotation().Radians()), std::numbers::pi / 2, 1e-6);
    // The bounds now stand upright.
    EXPECT_GT(line->Bounds().Height(), 150);
    // The line is 200 long and now runs upwards, so the box that was 210 wide and 10 high has
    // swapped its proportions.
    EXPECT_LT(line->Bounds().Width(), 50);
}

TEST_F(PdfTronShapes, LineEditsMoveTheBoundsOnlyForGeometry)
{
    const auto line = Open<PdfTronLine>("<< /Subtype /Line /L [100 100 300 100] /Rect [95 95 305 105] /BS << /W 2 >> >>");
    line->ModifyLine(Line2D(100, 100, 300, 100));
    // These bounds are much larger than the line needs. If they survive an edit, the bounds were
    // not computed anew; if they change, they were.
    const Rectangle2D odd(50, 50, 350, 150);
    line->UpdateBounds(odd);
    auto pattern = EditArgs::AnnotationEditArgsExtensions::CreateEditArgs(*line);
    pattern->LinePattern = Enumerations::LinePattern::LinePerpendicular;
    // A new pattern counts as a change but leaves the bounds alone.
    EXPECT_TRUE(line->Edit(*pattern)->HasChanges());
    EXPECT_EQ(line->Bounds(), odd);
    EXPECT_EQ(line->LinePattern(), Enumerations::LinePattern::LinePerpendicular);
    // The arguments are created again from the line as it stands after the pattern edit.
    auto thicker = EditArgs::AnnotationEditArgsExtensions::CreateEditArgs(*line);
    thicker->Thickness = 6;
    line->Edit(*thicker);
    // Thickness belongs to the geometry, so this edit lays the line out again and the odd bounds
    // are gone.
    EXPECT_NE(line->Bounds(), odd);
}

TEST_F(PdfTronShapes, LinesAreHitInsideTheirStroke)
{
    const auto line = Open<PdfTronLine>("<< /Subtype /Line /L [100 100 300 100] /Rect [95 95 305 105] /BS << /W 4 >> >>");
    // A stroke of 4 reaches 2 to either side of y 100, so 101 lies in it and 104 does not,
    // although 104 is still within /Rect.
    EXPECT_TRUE(line->HitTest(Point2D(200, 101)));
    EXPECT_FALSE(line->HitTest(Point2D(200, 104)));
    const auto thin = Open<PdfTronLine>("<< /Subtype /Line /L [100 100 300 100] /Rect [95 95 305 105] /BS << /W 0 >> >>");
    // The point lies exactly on the line, but a stroke of width 0 covers nothing.
    EXPECT_FALSE(thin->HitTest(Point2D(200, 100)));
    const auto dot = Open<PdfTronLine>("<< /Subtype /Line /L [100 100 100 100] /Rect [95 95 105 105] /BS << /W 4 >> >>");
    // Start and end coincide, so the line has no length and is not hit, even at its own point and
    // with a width of 4.
    EXPECT_FALSE(dot->HitTest(Point2D(100, 100)));
}

TEST_F(PdfTronShapes, PolygonsAreHitByWhatLiesInsideThem)
{
    const auto polygon = Open<PdfTronPolygon>(
        "<< /Subtype /Polygon /Vertices [100 100 200 100 150 200] /Rect [100 100 200 200] >>");
    // The line's box meets the bounds, yet both ends lie outside the triangle.
    EXPECT_FALSE(polygon->HitTest(Line2D(100, 190, 120, 195)));
    // One end inside the triangle is enough: (150, 120) is inside and (300, 300) far outside.
    EXPECT_TRUE(polygon->HitTest(Line2D(150, 120, 300, 300)));
    EXPECT_TRUE(polygon->HitTest(Point2D(150, 150)));
    // The point is within the bounds, but at y 190 the left side of the triangle is at x 145, so
    // 105 lies outside.
    EXPECT_FALSE(polygon->HitTest(Point2D(105, 190)));
    const auto flat = Open<PdfTronPolygon>("<< /Subtype /Polygon /Vertices [100 100 200 100] /Rect [100 100 200 200] >>");
    // Two vertices enclose no area, so even a point on the segment between them is not hit.
    EXPECT_FALSE(flat->HitTest(Point2D(150, 100)));
}

TEST_F(PdfTronShapes, AMovedPolylineKeepsItsVertexCount)
{
    const auto polyline = Open<PdfTronPolyLine>(
        "<< /Subtype /PolyLine /Vertices [100 100 200 150 300 100 400 150] /Rect [100 100 400 150] >>");
    // The polyline turns by 30 degrees about (250, 125), the centre of its /Rect, and is also
    // shifted by 5 both ways. The shift does not affect the rotation checked below.
    polyline->Transform(Matrix2D::CreateRotation(Angle::FromDegrees(30).Radians(), Point2D(250, 125)) *
                        Matrix2D::CreateTranslation(5, 5));
    EXPECT_EQ(polyline->Vertices().size(), 4);
    // Four vertices are stored as eight numbers, x and y in turn.
    EXPECT_EQ(polyline->TronObject().get("Vertices").size(), 8);
    EXPECT_NEAR(std::abs(polyline->Rotation().Radians()), Angle::FromDegrees(30).Radians(), 1e-6);
}

// Builds an ink record with its appearance, red and 4 thick, ready to be handed to AddElements.
// The fill flag is set on the figure before the appearance is made from it, and an unfilled ink
// gets a default colour as its fill.
std::shared_ptr<Data::DataPath> InkRecord(const std::shared_ptr<IPage>& page, bool filled)
{
    auto ink = std::make_shared<Data::DataPath>();
    ink->SetPage(page);
    ink->SetId(QStringLiteral("ink"));
    // The path has three points and no closing command, so the figure stays open.
    auto paths = std::make_shared<PathGeometry2D>(QStringLiteral("M 100 100 L 300 250 L 100 250"));
    paths->Figures().front()->SetIsFilled(filled);
    ink->SetInkPaths(paths);
    ink->SetStrokeThickness(Kestrova::Shared::Types::Numerics::UFloat(4.0f));
    ink->SetStrokeColor(ColorComponents(255, 0, 0, 255));
    const auto element = Data::DataAppearance::CreateInk(paths, ink->StrokeThickness(), ink->StrokeColor(),
                                                         filled ? ink->StrokeColor() : ColorComponents());
    ink->SetAppearance(std::make_shared<Data::DataAppearance>(element->ComputeBounds(), element));
    // Bounds and appearance come from the same element, so the annotation's box fits what is drawn
    // in it.
    ink->SetBounds(element->ComputeBounds());
    return ink;
}

TEST_F(PdfTronShapes, RecolouredInkKeepsOpenFiguresUnfilled)
{
    // Both kinds run through the same steps, because recolouring has to treat them differently:
    // the filled ink keeps a visible fill and the open one must not gain one.
    for (const bool filled : {false, true}) {
        auto document = DocumentOf(PageWithAnnotations({}));
        const auto page = document->GetPage(1);
        const auto placed = document->AddElements({InkRecord(page, filled)});
        // AddElements returns the placed annotations, so the ink is taken from its result and not
        // searched for on the page.
        const auto ink = std::dynamic_pointer_cast<PdfTronPath>(placed.at(0));
        ASSERT_NE(ink, nullptr);
        auto args = EditArgs::AnnotationEditArgsExtensions::CreateEditArgs(*ink);
        const ColorComponents blue(0, 0, 255, 255);
        args->Color = blue;
        const auto undo = std::static_pointer_cast<EditArgs::PdfPathEditArgs>(ink->Edit(*args));
        // The undo holds the colour from before the edit, the red set in the record.
        EXPECT_EQ(undo->Color, ColorComponents(255, 0, 0, 255));
        EXPECT_EQ(ink->StrokeColor(), blue);
        const auto paths = ink->TronAppearance()->GetPaths();
        ASSERT_FALSE(paths.isEmpty());
        // The colour is checked in the drawn path as well, since the property alone could change
        // while the appearance stayed red.
        EXPECT_EQ(paths.front()->Stroke(), blue);
        EXPECT_EQ(paths.front()->Fill().Alpha() != 0, filled);
    }
}

TEST_F(PdfTronShapes, MovedInkRewritesItsPointsRectAndRotation)
{
    auto document = DocumentOf(PageWithAnnotations({}));
    const auto page = document->GetPage(1);
    const auto placed = document->AddElements({InkRecord(page, false)});
    const auto ink = std::dynamic_pointer_cast<PdfTronPath>(placed.at(0));
    // The bounds are read before the move, as the expected /Rect is worked out from them
    // afterwards.
    const Rectangle2D before = ink->Bounds();
    // The move goes through the document, which takes a list of elements, and not through the
    // annotation's own Transform.
    document->TransformElements({ink}, Matrix2D::CreateTranslation(10, 0));
    const std::vector<double> first = Numbers(ink->TronObject().get("InkList").at(0));
    ASSERT_EQ(first.size(), 6u);
    // The stroke is stored as x and y in turn, so entries 0 and 4 are the x values of the first
    // and third points. Both were 100 and become 110.
    EXPECT_EQ(first[0], 110);
    EXPECT_EQ(first[4], 110);
    EXPECT_NEAR(ink->TronObject().get("Rect").at(0).to_real(), before.MinX() + 10, 1e-3);
    // The /Rotation entry is written even though this transform just moves the ink and does not
    // turn it.
    EXPECT_FALSE(ink->TronObject().get("Rotation").is_null());
    // The path read back through the wrapper has to show the same shift as the dictionary: its
    // start goes from (100, 100) to (110, 100).
    EXPECT_EQ(ink->InkPaths()->Figures().front()->StartPoint(), Point2D(110, 100));
}

} // namespace

} // namespace pdf_tron_shapes_test
