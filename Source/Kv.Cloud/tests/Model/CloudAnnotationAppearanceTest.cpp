/*
 * Builds cloud annotation records and checks what their annotations draw and how far they reach. A
 * test fills a record with the fixture's helpers, Make turns it into a live annotation on page 1,
 * and the checks then read the annotation's own bounds and the bounds, paths, images or matrix of
 * its CloudAppearance. Where the record carries a matrix, the expected numbers are page
 * coordinates worked out by hand, so a transform applied twice or left out shows up as a shifted
 * result.
 */
#include "Kv.Cloud/Data/AnnotationDtoExtensions.h"
#include "Kv.Cloud/Model/Annotations/OnlineImage.h"
#include "Kv.Cloud/Model/Annotations/OnlineLine.h"
#include "Kv.Cloud/Model/Annotations/OnlineNote.h"
#include "Kv.Cloud/Model/Annotations/OnlinePath.h"
#include "Kv.Cloud/Model/Annotations/OnlinePolygon.h"
#include "Kv.Cloud/Model/Annotations/OnlineRectangle.h"
#include "Kv.Cloud/Model/Annotations/OnlineTextHighlight.h"
#include "Kv.Cloud/Model/OnlineAppearance.h"

#include "Model/CloudAnnotationFixture.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Document/Cloud/IOnlineDocumentImage.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Document/Objects/IDocumentImage.h"

#include <limits>
#include <numbers>

namespace Kestrova::Cloud {
namespace cloud_annotation_appearance_test {

namespace {

namespace Geo = Shared::Types::Geometry;
using Data::AnnotationDtoExtensions;
using Enumerations::CloudAnnotationType;
using namespace Model::Annotations;

class CloudAnnotationAppearanceTest : public Testing::CloudAnnotationFixture
{
protected:
    // Runs the real record conversion and then casts to the wanted kind, so an annotation of
    // another kind also comes back null. A null is recorded as a failure without ending the test,
    // because ASSERT macros can't be used in a function that returns a value. A caller that goes
    // on to dereference the result needs its own ASSERT_NE.
    template <typename T>
    std::shared_ptr<T> Make(const Dto& record)
    {
        auto object = std::dynamic_pointer_cast<T>(AnnotationDtoExtensions::ToAnnotation(record, Page(), QStringLiteral("doc")));
        EXPECT_NE(object, nullptr) << static_cast<int>(record.Type);
        return object;
    }

    // The first point starts the figure and each later one adds a straight segment, so the list
    // must hold at least one point. The shape goes into InkVertices and the record's Vertices stay
    // empty.
    static Dto Ink(std::initializer_list<Point> points, float thickness)
    {
        auto record = Record(CloudAnnotationType::Ink);
        auto figure = std::make_shared<Geo::PathFigure2D>(*points.begin());
        for (auto it = points.begin() + 1; it != points.end(); ++it)
            figure->AppendLine(*it);
        record.InkVertices = std::make_shared<Geo::PathGeometry2D>(figure);
        record.StrokeThickness = thickness;
        return record;
    }
};

TEST_F(CloudAnnotationAppearanceTest, InkBoundsGrowWhenFlatAndEmptyWhenNotANumber)
{
    // With a thickness of 0 the growth can't come from the stroke. A flat line gains 0.05 on all
    // four sides, not just across its flat axis: y 10 becomes 9.95 to 10.05 and x 0 to 100 becomes
    // -0.05 to 100.05. A single repeated point is flat both ways and isn't grown, and one NaN
    // coordinate makes the whole result the default rectangle.
    const struct
    {
        const char* name;
        Dto record;
        Geo::Rectangle2D expected;
    } cases[] = {
        {"horizontal line", Ink({{0, 10}, {100, 10}}, 0), {-0.05, 9.95, 100.05, 10.05}},
        {"vertical line", Ink({{5, 0}, {5, 50}}, 0), {4.95, -0.05, 5.05, 50.05}},
        {"one point", Ink({{5, 5}, {5, 5}}, 0), {5, 5, 5, 5}},
        {"not a number", Ink({{0, 0}, {std::numeric_limits<double>::quiet_NaN(), 4}}, 1), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto ink = Make<OnlinePath>(c.record);
        ASSERT_NE(ink, nullptr);
        const auto bounds = ink->CloudAppearance()->Bounds();
        EXPECT_TRUE(bounds.Equals(c.expected, 1e-9)) << bounds.MinX() << " " << bounds.MinY() << " " << bounds.MaxX() << " "
                                                     << bounds.MaxY();
        EXPECT_TRUE(ink->Bounds().Equals(c.expected, 1e-9));
        // Even the point and the NaN case must yield one path. The check ends the test on a
        // mismatch because front() on an empty list is undefined.
        ASSERT_EQ(ink->CloudAppearance()->PathCount(), 1u);
        const auto path = ink->CloudAppearance()->GetPaths().front();
        EXPECT_EQ(path->StartCap(), Geo::Enumerations::CapStyle::Round);
        EXPECT_EQ(path->LineJoin(), Geo::Enumerations::LineJoin::Miter);
    }
}

// Resource ids decide how a rectangle record is drawn: with them it yields one image per id, in
// list order, and no paths.
TEST_F(CloudAnnotationAppearanceTest, ARectangleWithResourcesIsAnImage)
{
    auto record = Record(CloudAnnotationType::Rectangle, {{10, 10}, {110, 60}});
    record.ResourceReferences = {QStringLiteral("r1"), QStringLiteral("r2")};
    record.Opacity = 0.5f;
    const auto image = Make<OnlineRectangle>(record);
    const auto& appearance = *image->CloudAppearance();
    EXPECT_EQ(appearance.PathCount(), 0u);
    EXPECT_EQ(appearance.ImageCount(), 2u);
    EXPECT_EQ(appearance.Bounds(), Geo::Rectangle2D(10, 10, 110, 60));
    const auto images = appearance.GetImages();
    // Stops here on a wrong count, as the lines below index elements 0 and 1.
    ASSERT_EQ(images.size(), 2);
    // A cast to a reference throws std::bad_cast when the image isn't a cloud image, so this line
    // checks the kind as well as the order.
    EXPECT_EQ(dynamic_cast<const Shared::Document::Cloud::IOnlineDocumentImage&>(*images[1]).Id(), QStringLiteral("r2"));
    // The size comes from the vertices: 110 - 10 = 100 wide and 60 - 10 = 50 high. The opacity can
    // be compared exactly because 0.5 has an exact binary value.
    EXPECT_EQ(static_cast<double>(images[0]->Size().Width()), 100.0);
    EXPECT_EQ(static_cast<double>(images[0]->Size().Height()), 50.0);
    EXPECT_EQ(static_cast<double>(images[0]->Opacity()), 0.5);

    // The same record without its resource ids falls back to being drawn with paths.
    record.ResourceReferences.clear();
    EXPECT_GT(Make<OnlineRectangle>(record)->CloudAppearance()->PathCount(), 0u);
}

TEST_F(CloudAnnotationAppearanceTest, AnOpacityOutOfRangeFailsOnlyWhenTheImagesAreRead)
{
    auto record = Record(CloudAnnotationType::Image, {{10, 10}, {110, 60}});
    record.ResourceReferences = {QStringLiteral("r1")};
    record.Opacity = 1.5f;
    const auto image = Make<OnlineImage>(record);
    ASSERT_NE(image, nullptr);
    // Conversion has already succeeded with opacity 1.5, so the range check belongs to GetImages.
    // A try block is used instead of EXPECT_THROW because the message and the parameter name are
    // checked too.
    try {
        image->CloudAppearance()->GetImages();
        ADD_FAILURE() << "opacity 1.5 accepted";
    } catch (const Shared::Diagnostics::ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Value must be between 0 and 1."));
        EXPECT_EQ(e.ParamName(), QStringLiteral("value"));
    }
}

TEST_F(CloudAnnotationAppearanceTest, ARotatedLineIsDrawnUnrotatedUnderItsMatrix)
{
    const auto turn = Geo::Matrix2D::CreateRotation(Shared::Types::Numerics::Angle::FromDegrees(30));
    auto record = Record(CloudAnnotationType::Line, {{0, 0}, {100, 0}});
    // The order is the two rows of the linear part followed by the translation, which is zero for
    // a turn about the page origin.
    record.Matrix = {turn.M11(), turn.M12(), turn.M21(), turn.M22(), turn.M31(), turn.M32()};
    const auto line = Make<OnlineLine>(record);
    // The line's middle (50, 0) turned by 30 degrees (pi / 6) lands at about (43.3, 25). The
    // annotation keeps its line level through that point at its full length of 100, so both ends
    // have y 25 and x runs from about -6.7 to 93.3.
    const Point middle(50 * std::cos(std::numbers::pi / 6), 50 * std::sin(std::numbers::pi / 6));
    EXPECT_NEAR(line->Line().Point1().Y(), middle.Y(), 1e-9);
    EXPECT_NEAR(line->Line().Point2().Y(), middle.Y(), 1e-9);
    EXPECT_NEAR(line->Line().Point2().X() - line->Line().Point1().X(), 100, 1e-9);
    const auto matrix = line->CloudAppearance()->Matrix();
    EXPECT_NEAR(matrix.Rotation().Degrees(), 30, 1e-9);
    // Only a turn about the line's own middle leaves that point where it is. The record's matrix
    // turns about the origin and would move it, so this tells the two apart.
    const auto fixed = middle.Transform(matrix);
    EXPECT_NEAR(fixed.X(), middle.X(), 1e-9);
    EXPECT_NEAR(fixed.Y(), middle.Y(), 1e-9);
    EXPECT_NEAR(line->Rotation().Degrees(), 30, 1e-9);
    // The owner's bounds are the drawing's, turned forward.
    EXPECT_TRUE(line->Bounds().Contains(Geo::Rectangle2D(0, 0, 86.6, 50), 0.01));
}

// Kinds drawn from page-space geometry were mapped through the record's matrix a second time.
TEST_F(CloudAnnotationAppearanceTest, HitTestBoundsLieWhereTheAnnotationIs)
{
    // Shifts a copy by 100 and 50. The box 10..60 by 10..40 used in all rows then lies at 110..160
    // by 60..90 with its centre at (135, 75), while shifting it twice would put the centre at
    // (235, 125).
    const auto moved = [](Dto record) {
        record.Matrix = {1, 0, 0, 1, 100, 50};
        return record;
    };
    const struct
    {
        const char* name;
        Dto record;
    } rows[] = {
        {"rectangle", moved(Record(CloudAnnotationType::Rectangle, {{10, 10}, {60, 40}}))},
        {"ellipse", moved(Record(CloudAnnotationType::Ellipse, {{10, 10}, {60, 40}}))},
        {"text box", moved(Record(CloudAnnotationType::TextInsert, {{10, 10}, {60, 40}}))},
        {"line", moved(Record(CloudAnnotationType::Line, {{10, 10}, {60, 40}}))},
        {"polygon", moved(Record(CloudAnnotationType::Polygon, {{10, 10}, {60, 10}, {60, 40}}))},
        {"ink", moved(Ink({{10, 10}, {60, 40}}, 2))},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto object = Make<OnlineAnnotation>(row.record);
        ASSERT_NE(object, nullptr);
        const auto hit = object->HitTestBounds();
        const auto bounds = object->Bounds();
        // The tolerance of 1 allows for small differences in padding, yet is far below the error a
        // second shift would cause.
        EXPECT_NEAR(hit.Center().X(), bounds.Center().X(), 1) << hit.MinX() << " " << hit.MaxX();
        EXPECT_NEAR(hit.Center().Y(), bounds.Center().Y(), 1) << hit.MinY() << " " << hit.MaxY();
        // Compares with a fixed place on the page, since the centre checks above would still pass
        // if both bounds were wrong in the same way.
        EXPECT_TRUE(hit.IntersectsWith(Geo::Rectangle2D(130, 75, 140, 80)));
    }
}

TEST_F(CloudAnnotationAppearanceTest, PolygonsDrawTheirBorderApart)
{
    auto record = Record(CloudAnnotationType::Polygon, {{0, 0}, {50, 0}, {25, 40}});
    record.FillColor = Shared::Types::Color::ColorComponents(0, 0, 255, 128);
    const auto polygon = Make<OnlinePolygon>(record);
    const auto paths = polygon->CloudAppearance()->GetPaths();
    // Without this check the loop below would pass on an empty list.
    ASSERT_FALSE(paths.isEmpty());
    for (const auto& path : paths)
        EXPECT_TRUE(path->SeparateBorder());
    EXPECT_EQ(polygon->Shape().Count(), 3u);
}

TEST_F(CloudAnnotationAppearanceTest, HighlightModeIsTheMultiplyBlend)
{
    // Multiply alone turns highlight mode on. None is listed beside Normal to show that an unset
    // blend counts as off.
    for (const auto& [blend, expected] : {std::pair{Enumerations::CloudBlendMode::Multiply, true},
                                          std::pair{Enumerations::CloudBlendMode::Normal, false},
                                          std::pair{Enumerations::CloudBlendMode::None, false}}) {
        auto record = Record(CloudAnnotationType::TextHighlight, {{0, 0}, {40, 0}, {40, 10}, {0, 10}});
        record.FillColor = Shared::Types::Color::ColorComponents(255, 255, 0, 128);
        record.BlendMode = blend;
        EXPECT_EQ(Make<OnlineTextHighlight>(record)->CloudAppearance()->UseHighlightMode(), expected);
    }
}

TEST_F(CloudAnnotationAppearanceTest, NotesTakeTheIconsBoundsAndTheAppearanceMapsOntoTheOwner)
{
    // A note has a single vertex and so no extent of its own, which means the width and height
    // checked below must come from its icon.
    auto record = Record(CloudAnnotationType::Note, {{100, 100}});
    record.Content = QStringLiteral("Look here");
    auto note = Make<OnlineNote>(record);
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->Bounds().HasDimensions());
    EXPECT_TRUE(note->Bounds().Contains(Point(100, 100), 0.001));
    EXPECT_EQ(note->CloudAppearance()->Annotation().get(),
              static_cast<Shared::Document::Annotations::IDocumentAnnotation*>(note.get()));

    // An appearance kept after its annotation is gone names none.
    auto kept = note->CloudAppearance();
    // Drops the test's strong reference while the appearance stays held. The next check passes
    // only if the appearance doesn't itself keep its annotation alive.
    note.reset();
    EXPECT_EQ(kept->Annotation(), nullptr);

    const auto rectangle = Make<OnlineRectangle>(Record(CloudAnnotationType::Rectangle, {{10, 10}, {60, 40}}));
    const auto& appearance = *rectangle->CloudAppearance();
    // A transformed rectangle is a general four-sided shape, so its bounds are taken again before
    // comparing with the annotation's.
    const auto mapped = appearance.Bounds().Transform(appearance.ComputeAppearanceSpaceToAnnotSpaceTransform()).Bounds();
    EXPECT_TRUE(mapped.Equals(rectangle->Bounds(), 1e-9));
}

} // namespace
} // namespace cloud_annotation_appearance_test
} // namespace Kestrova::Cloud
