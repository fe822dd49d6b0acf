/*
 * Tests when an annotation counts as hit by a given area. Each case builds a stub appearance
 * holding one or no squares, wraps it in an in-memory annotation of a chosen type, and passes it
 * to the geometry service with a small filled square as the probe. One test uses a probe far from
 * every shape, so a hit there must come from the annotation's type or the state of its appearance.
 * The other keeps the type fixed and moves the probe between the inside and the edge of the shape.
 */
#include "Kv.Shared.Canvas/Services/Geometry/Win2dGeometryService.h"

#include "Kv.Shared.Document/Elements/IDocumentAppearance.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Document/Objects/IDocumentImage.h"
#include "Kv.Shared.Types/Geometry/PathFigure2D.h"

#include "KvTesting/Document/MemoryKinds.h"

#include <gtest/gtest.h>

namespace Kestrova::Shared::Canvas::Services::Geometry {
namespace does_intersect_test {

namespace {

namespace Doc = Shared::Document;
using Doc::Annotations::AnnotationType;
using Doc::Geometry::Elements::Path2D;
using Types::Geometry::Matrix2D;
using Types::Geometry::PathFigure2D;
using Types::Geometry::PathGeometry2D;
using Types::Geometry::Rectangle2D;

// Stub whose answers are fixed except for the paths and the image count, which tests set directly.
// PathCount follows the list, so the two can't disagree. GetImages stays empty whatever ImageCount
// reports, so a test can claim an image without having to build one.
class Appearance final : public Doc::Elements::IDocumentAppearance
{
public:
    Doc::Objects::DocumentObjectType ObjectType() const override { return Doc::Objects::DocumentObjectType::Appearance; }
    std::shared_ptr<Doc::IPage> Page() const override { return nullptr; }
    Rectangle2D Bounds() const override { return {}; }
    std::int32_t Index() const override { return 0; }
    float ZIndex() const override { return 0; }
    std::shared_ptr<Doc::Annotations::IDocumentAnnotation> Annotation() const override { return nullptr; }
    Matrix2D Matrix() const override { return {}; }
    std::uint32_t PathCount() const override { return static_cast<std::uint32_t>(paths.size()); }
    std::uint32_t ImageCount() const override { return images; }
    bool UseHighlightMode() const override { return false; }
    QList<std::shared_ptr<Path2D>> GetPaths() const override { return paths; }
    QList<std::shared_ptr<Doc::Objects::IDocumentImage>> GetImages() const override { return {}; }
    QList<std::shared_ptr<Doc::Geometry::Elements::Text2D>> GetText() const override { return {}; }
    std::shared_ptr<Doc::Objects::IDocumentObject> GetReferenceContent() const override { return nullptr; }
    Matrix2D ComputeAppearanceSpaceToAnnotSpaceTransform() const override { return {}; }

    QList<std::shared_ptr<Path2D>> paths;
    std::uint32_t images = 0;
};

// A 10 x 10 square at the origin, filled or only stroked 1 wide.
std::shared_ptr<Path2D> Square(bool filled)
{
    auto path = std::make_shared<Path2D>();
    // Whether the square is filled is stated twice, in the figure's flag here and in the fill
    // colour below. Both depend on the same argument, so they stay in step.
    path->SetData(std::make_shared<PathGeometry2D>(PathFigure2D::CreateRectangle(Rectangle2D(0, 0, 10, 10), filled)));
    path->SetStroke(Types::Color::ColorComponents(0xFF000000u));
    path->SetFill(filled ? Types::Color::ColorComponents(0xFF00FF00u) : Types::Color::ColorComponents(0u));
    path->SetStrokeThickness(Types::Numerics::UFloat(1.0f));
    return path;
}

// Builds a filled 1 x 1 probe centred on the point: (10, 5) gives 9.5 to 10.5 across and 4.5 to
// 5.5 down.
PathGeometry2D HitAt(double x, double y)
{
    return PathGeometry2D(PathFigure2D::CreateRectangle(Rectangle2D(x - 0.5, y - 0.5, x + 0.5, y + 0.5), true));
}

std::shared_ptr<Kestrova::Testing::Document::MemoryAnnotation> Annotation(AnnotationType type, std::shared_ptr<Appearance> appearance)
{
    auto annotation = Kestrova::Testing::Document::CreateMemoryAnnotation(type);
    annotation->SetAppearance(std::move(appearance));
    return annotation;
}

TEST(DoesIntersectTest, ImagesLinksSnapshotsAndEmptyAppearancesAreAlwaysHit)
{
    const Win2dGeometryService service;
    // The squares end at 10, or 10.5 with their stroke, so this probe can't touch them.
    const auto far = HitAt(500, 500);
    auto withImage = std::make_shared<Appearance>();
    withImage->paths = {Square(true)};
    withImage->images = 1;
    auto plain = std::make_shared<Appearance>();
    plain->paths = {Square(true)};
    // No appearance at all counts as a hit, as does one without paths or images further down.
    EXPECT_TRUE(service.DoesIntersect(*Annotation(AnnotationType::Rectangle, nullptr), far));
    EXPECT_TRUE(service.DoesIntersect(*Annotation(AnnotationType::Rectangle, withImage), far));
    EXPECT_TRUE(service.DoesIntersect(*Annotation(AnnotationType::Link, plain), far));
    EXPECT_TRUE(service.DoesIntersect(*Annotation(AnnotationType::Snapshot, plain), far));
    EXPECT_TRUE(service.DoesIntersect(*Annotation(AnnotationType::Rectangle, std::make_shared<Appearance>()), far));
    // The control case: the same appearance was hit as a link and as a snapshot, so those hits
    // came from the type and not from the shape.
    EXPECT_FALSE(service.DoesIntersect(*Annotation(AnnotationType::Rectangle, plain), far));
}

TEST(DoesIntersectTest, AnUnfilledShapeIsHitOnlyOnItsStroke)
{
    const Win2dGeometryService service;
    auto filled = std::make_shared<Appearance>();
    filled->paths = {Square(true)};
    auto hollow = std::make_shared<Appearance>();
    hollow->paths = {Square(false)};
    // The 1 wide stroke lies half on each side of the outline, covering 0 to 0.5 and 9.5 to 10
    // within the square. A probe from 4.5 to 5.5 touches none of it, so only a fill can make it a
    // hit.
    const auto inside = HitAt(5, 5);
    // This probe spans 9.5 to 10.5, just the band that the right edge's stroke covers.
    const auto onEdge = HitAt(10, 5);
    EXPECT_TRUE(service.DoesIntersect(*Annotation(AnnotationType::Rectangle, filled), inside));
    EXPECT_FALSE(service.DoesIntersect(*Annotation(AnnotationType::Rectangle, hollow), inside));
    EXPECT_TRUE(service.DoesIntersect(*Annotation(AnnotationType::Rectangle, hollow), onEdge));
}

} // namespace

} // namespace does_intersect_test
} // namespace Kestrova::Shared::Canvas::Services::Geometry
