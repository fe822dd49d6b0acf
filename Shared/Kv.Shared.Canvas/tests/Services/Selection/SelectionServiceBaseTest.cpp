/*
 * Checks the static helpers of SelectionServiceBase, which need no viewer: they turn annotations
 * into frame settings and judge vertex drags. In-memory annotations go into CreateBoundingBox or
 * CreateMultiSelectionSettings, and the tests read the resulting options. They also call the
 * functions stored in the settings, IsValidVertexDrag and CreateShape, the way a drag would. The
 * geometry helpers behind those checks are tested directly with small vertex lists as well.
 */
#include "Kv.Shared.Canvas/Services/Selection/SelectionServiceBase.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/Controls/SelectionPreviewShape.h"

#include "Kv.Shared.Document/Annotations/Enums.h"
#include "Kv.Shared.Document/Data/DataMeasure.h"

#include "KvTesting/Document/MemoryKinds.h"
#include "KvTesting/Document/MemoryMarkupKinds.h"

#include <gtest/gtest.h>

#include <QPainterPath>

#include <memory>

namespace Kestrova::Shared::Canvas::Services::Selection {
namespace selection_service_base_test {

namespace {

using Document::Annotations::AnnotationType;
using Kestrova::Testing::Document::CreateMemoryAnnotation;
using Types::Geometry::Point2D;
using Types::Geometry::Polygon2D;
using Types::Geometry::Rectangle2D;
using VertexList = SelectionServiceBase::VertexList;

// Creates a new annotation for each entry, so a type listed twice gives two separate elements.
SelectionServiceBase::ElementList Of(std::initializer_list<AnnotationType> types)
{
    SelectionServiceBase::ElementList list;
    for (const auto type : types)
        list.append(CreateMemoryAnnotation(type));
    return list;
}

// One mix of annotation types and the four options that the selection as a whole should offer.
struct MultiCase
{
    // Printed when an expectation fails, since the loop runs the cases inside a single test.
    const char* name;
    std::initializer_list<AnnotationType> kinds;
    bool translation;
    bool rotation;
    bool scaling;
    bool deletion;
};

// An option survives only if no element refuses it. Rectangle and ellipse can be moved, turned and
// scaled together, but put a text highlight beside the rectangle and nothing is left. A note
// beside ink leaves translation alone, because a note neither scales nor turns.
TEST(SelectionServiceBaseTest, EveryElementMustPassAnOptionForAMultiSelectionToHaveIt)
{
    const MultiCase cases[] = {
        {"highlight and rectangle", {AnnotationType::TextHighlight, AnnotationType::Rectangle}, false, false, false, false},
        {"rectangle and ellipse", {AnnotationType::Rectangle, AnnotationType::Ellipse}, true, true, true, false},
        {"two redaction previews", {AnnotationType::RedactionPreview, AnnotationType::RedactionPreview}, true, false,
         true, true},
        {"note and ink", {AnnotationType::Note, AnnotationType::Path}, true, false, false, false},
        {"callout and line", {AnnotationType::FreeTextCallout, AnnotationType::Line}, true, false, true, false},
    };
    for (const auto& c : cases) {
        const auto s = SelectionServiceBase::CreateMultiSelectionSettings(Of(c.kinds));
        EXPECT_EQ(s.EnableTranslation, c.translation) << c.name;
        EXPECT_EQ(s.EnableRotation, c.rotation) << c.name;
        EXPECT_EQ(s.EnableScaling, c.scaling) << c.name;
        EXPECT_EQ(s.EnableDeletion, c.deletion) << c.name;
        // These two settings don't depend on the mix, so they are checked for each case with fixed
        // values.
        EXPECT_FALSE(s.IsSingleAnnotation);
        EXPECT_TRUE(s.UseUniformScalingAsDefault);
    }
}

// Two similar settings differ here: uniform scaling is not forced on a free text, yet it is what a
// resize starts from.
TEST(SelectionServiceBaseTest, AFreeTextResizesFreelyWithItsFontSize)
{
    auto text = std::make_shared<Kestrova::Testing::Document::MemoryFreeText>();
    text->SetContents(QStringLiteral("Hello"));
    text->SetFontSize(Types::Numerics::UFloat(14.0f));
    text->SetBounds(Rectangle2D(10, 10, 110, 40));
    const auto frame = SelectionServiceBase::CreateBoundingBox(text, true);
    ASSERT_TRUE(frame.has_value());
    EXPECT_FALSE(frame->Settings.UseUniformScaling);
    EXPECT_TRUE(frame->Settings.UseUniformScalingAsDefault);
    EXPECT_EQ(frame->Settings.Text, QStringLiteral("Hello"));
    // 14 is exact both as a float and as a double, so plain equality holds after the conversion.
    EXPECT_EQ(frame->Settings.TextFontSize, 14.0);
    EXPECT_EQ(frame->Bounds, Rectangle2D(10, 10, 110, 40));
}

TEST(SelectionServiceBaseTest, ANoteMovesOnlyAndKeepsItsScreenSize)
{
    const auto frame = SelectionServiceBase::CreateBoundingBox(CreateMemoryAnnotation(AnnotationType::Note), false);
    ASSERT_TRUE(frame.has_value());
    EXPECT_TRUE(frame->Settings.EnableTranslation);
    EXPECT_FALSE(frame->Settings.EnableScaling);
    EXPECT_FALSE(frame->Settings.EnableRotation);
    // The note keeps its size on screen, which fits with scaling being off.
    EXPECT_TRUE(frame->Settings.UseFixedSize);
}

// The preview differs from the note: it can be deleted from its frame, has no padding around it
// and no selection visual available.
TEST(SelectionServiceBaseTest, ARedactionPreviewIsFramedWithoutPaddingAndCanBeDeleted)
{
    const auto frame =
        SelectionServiceBase::CreateBoundingBox(CreateMemoryAnnotation(AnnotationType::RedactionPreview), false);
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->Settings.SelectionPadding, 0);
    EXPECT_FALSE(frame->Settings.IsAvailableSelectionVisual);
    EXPECT_TRUE(frame->Settings.EnableDeletion);
    EXPECT_FALSE(frame->Settings.EnableRotation);
}

// Crossing edges are refused just for a polygon that carries a measure. The same drag is accepted
// on an unmeasured one, while a drag that keeps the outline simple is accepted on both.
TEST(SelectionServiceBaseTest, AMeasuredPolygonRefusesCrossingEdges)
{
    // A square; moving vertex 0 beyond the right side makes a bow tie.
    const VertexList square{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    VertexList crossing = square;
    // With vertex 0 at (150, 50) the edge from (0, 100) back to it passes x = 100 at about y = 67,
    // which is inside the right side running from (100, 0) to (100, 100).
    crossing[0] = Point2D(150, 50);
    VertexList fine = square;
    // Pulls the corner outwards to (-20, -10), so the shape stays convex enough that no two edges
    // cross.
    fine[0] = Point2D(-20, -10);

    for (const bool measured : {true, false}) {
        auto polygon = std::make_shared<Kestrova::Testing::Document::MemoryPolygon>();
        polygon->SetShape(Polygon2D(std::vector<Point2D>(square.begin(), square.end())));
        // The measure is the one difference between the two rounds and has to be set before the
        // frame is built from the polygon.
        if (measured)
            polygon->SetMeasure(Document::Data::DataMeasure());
        const auto frame = SelectionServiceBase::CreateBoundingBox(polygon, false);
        ASSERT_TRUE(frame.has_value());
        // Must be an ASSERT: the lines after it dereference the optional.
        ASSERT_TRUE(frame->Settings.Vertices.has_value());
        EXPECT_EQ(frame->Settings.Vertices->size(), 4);
        EXPECT_EQ(frame->Settings.IsValidVertexDrag(crossing, 0), !measured);
        EXPECT_TRUE(frame->Settings.IsValidVertexDrag(fine, 0));
    }
    EXPECT_TRUE(SelectionServiceBase::HasIntersection(crossing, 0));
    EXPECT_FALSE(SelectionServiceBase::HasIntersection(fine, 0));
    // In a triangle each edge shares a corner with the other two, and a shared corner must not
    // count as a crossing.
    EXPECT_FALSE(SelectionServiceBase::HasIntersection(VertexList{{0, 0}, {1, 0}, {0, 1}}, 1));
}

// The outline a vertex drag previews, as the points it passes through.
std::vector<QPointF> PreviewOf(const SelectionServiceBase::Frame& frame)
{
    // The caller must have checked that Vertices has a value. The vertices are passed unmoved, so
    // the preview equals the present outline, and the unique_ptr frees the item that CreateShape
    // returns.
    std::unique_ptr<QQuickItem> item(frame.Settings.CreateShape(*frame.Settings.Vertices, 0));
    std::vector<QPointF> points;
    // A null item or one of another class leaves the list empty, which then fails against the
    // expected outline and does not crash.
    if (auto* shape = qobject_cast<KestrovaCanvas::Controls::SelectionPreviewShape*>(item.get()))
        for (int i = 0; i < shape->Path().elementCount(); ++i)
            points.emplace_back(shape->Path().elementAt(i));
    return points;
}

TEST(SelectionServiceBaseTest, ShapesWithVerticesPreviewTheirOutlineWhileDragged)
{
    auto polyline = std::make_shared<Kestrova::Testing::Document::MemoryPolyLine>();
    polyline->SetVertices({{0, 0}, {50, 10}, {100, 0}});
    auto polygon = std::make_shared<Kestrova::Testing::Document::MemoryPolygon>();
    polygon->SetShape(Polygon2D(std::vector<Point2D>{{0, 0}, {100, 0}, {50, 80}}));
    auto line = std::make_shared<Kestrova::Testing::Document::MemoryLine>();
    line->SetLine(Types::Geometry::Line2D(Point2D(10, 20), Point2D(90, 60)));
    auto callout = std::make_shared<Kestrova::Testing::Document::MemoryFreeTextCallout>();
    // Start, knee and end of the leader. The end (100, 80) lies on the left side of the box set
    // next, which runs from x = 100 to 200 and y = 60 to 110.
    callout->SetLeader(Point2D(0, 100), Point2D(40, 80), Point2D(100, 80),
                       Types::Geometry::Enumerations::LineEndStyle::None);
    callout->SetTextContainer(Rectangle2D(100, 60, 200, 110));

    // Pairs an annotation with the exact path elements its preview must hold, in drawing order.
    struct Case
    {
        const char* name;
        SelectionServiceBase::AnnotationPtr annotation;
        std::vector<QPointF> outline;
    };
    // Element counts matter here. The polygon is expected with its three corners and no repeated
    // start, whereas the callout's box repeats (100, 60) to close: five elements for the box and
    // three for the leader make eight.
    const Case cases[] = {
        {"polyline", polyline, {{0, 0}, {50, 10}, {100, 0}}},
        {"polygon", polygon, {{0, 0}, {100, 0}, {50, 80}}},
        {"line", line, {{10, 20}, {90, 60}}},
        // The box, then the leader to the box side nearest the knee.
        {"callout",
         callout,
         {{100, 60}, {200, 60}, {200, 110}, {100, 110}, {100, 60}, {0, 100}, {40, 80}, {100, 80}}},
    };
    for (const auto& c : cases) {
        const auto frame = SelectionServiceBase::CreateBoundingBox(c.annotation, false);
        ASSERT_TRUE(frame.has_value()) << c.name;
        ASSERT_TRUE(frame->Settings.Vertices.has_value()) << c.name;
        EXPECT_EQ(PreviewOf(*frame), c.outline) << c.name;
    }
    // A rectangle has no vertices to drag and keeps the empty default.
    const auto rectangle = SelectionServiceBase::CreateBoundingBox(CreateMemoryAnnotation(AnnotationType::Rectangle), false);
    ASSERT_TRUE(rectangle.has_value());
    EXPECT_FALSE(rectangle->Settings.Vertices.has_value());
    // The default function returns no item, so code that calls CreateShape must cope with null.
    EXPECT_EQ(rectangle->Settings.CreateShape({}, 0), nullptr);
}

// For index 2 the first line has to leave (1, 1) and the last of the four has to come back to it.
// The dragged vertex's own two edges therefore sit at the ends of the list.
TEST(SelectionServiceBaseTest, TheRingsEdgesStartAtTheDraggedVertex)
{
    const VertexList v{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const auto lines = SelectionServiceBase::ComputeLines(v, 2);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0].Point1(), v[2]);
    EXPECT_EQ(lines[3].Point2(), v[2]);
}

// The leader's start was refused wherever it went while the knee lay
// outside the box: only a leader that meets the box is refused.
TEST(SelectionServiceBaseTest, ACalloutLeaderIsRefusedOnlyWhereItMeetsItsBox)
{
    // The index says which point is being dragged: 0 is the leader's start, 1 its knee, and from 2
    // on the corners of the box.
    struct Case
    {
        const char* name;
        Point2D start;
        Point2D knee;
        int index;
        bool valid;
    };
    // The box corners run from (100,100) to (200,150).
    const Case cases[] = {
        {"knee in the box: any start", {150, 300}, {150, 120}, 0, true},
        {"knee outside, leader clear of the box", {0, 0}, {50, 50}, 0, true},
        {"knee outside, start in the box", {150, 125}, {50, 50}, 0, false},
        {"start in the box: any knee", {150, 120}, {300, 300}, 1, true},
        {"start outside, leader through the box", {0, 0}, {250, 200}, 1, false},
        {"start outside, leader clear of the box", {0, 0}, {50, 90}, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The order is fixed: start, knee, then the box's four corners around the ring.
        const VertexList v{c.start, c.knee, {100, 100}, {200, 100}, {200, 150}, {100, 150}};
        EXPECT_EQ(SelectionServiceBase::IsValidCalloutDrag(v, c.index), c.valid);
    }
    // A corner dragged so that the box meets the leader is refused.
    VertexList corner{{0, 0}, {50, 50}, {100, 100}, {200, 100}, {200, 150}, {100, 150}};
    // (20, 20) lies on the leader from (0, 0) to (50, 50), so the enlarged box touches it.
    corner[2] = Point2D(20, 20);
    EXPECT_FALSE(SelectionServiceBase::IsValidCalloutDrag(corner, 2));
    // (90, 90) enlarges the box too, but stays beyond the knee at (50, 50), so the leader is
    // clear.
    corner[2] = Point2D(90, 90);
    EXPECT_TRUE(SelectionServiceBase::IsValidCalloutDrag(corner, 2));
}

// The five text kinds are told apart by their number, hence the casts; the rectangle shows that an
// ordinary shape is not taken for one.
TEST(SelectionServiceBaseTest, TextReviewKindsGetNoFrameOptions)
{
    for (const auto type : {AnnotationType::TextHighlight, AnnotationType::TextUnderline, AnnotationType::TextStrikeout,
                            AnnotationType::TextSquiggly, AnnotationType::TextRedactionPreview})
        EXPECT_TRUE(SelectionServiceBase::IsTextReviewKind(static_cast<int>(type)));
    EXPECT_FALSE(SelectionServiceBase::IsTextReviewKind(static_cast<int>(AnnotationType::Rectangle)));
}

} // namespace

} // namespace selection_service_base_test
} // namespace Kestrova::Shared::Canvas::Services::Selection
