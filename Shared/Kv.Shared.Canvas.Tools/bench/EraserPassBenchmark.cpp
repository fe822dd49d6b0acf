// One eraser pass (the search by bounds, then the exact tests) across a
// page of 10, 100 and 1,000 ink paths, beside a bare Clipper difference
// of the same polygons against the same sweep.

#include "KvTesting/Document/MemoryDocument.h"

#include "Kv.Shared.Canvas.Tools/EraserTool.h"
#include "Kv.Shared.Document/Elements/IDocumentAppearance.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"

#include <benchmark/benchmark.h>

#include <random>

namespace eraser_pass_benchmark {

namespace {

namespace Tools = Kestrova::Shared::Canvas::Tools;
namespace Doc = Kestrova::Shared::Document;
using Kestrova::Shared::Types::Geometry::Point2D;
using Kestrova::Shared::Types::Geometry::Rectangle2D;
using Kestrova::Testing::Document::MemoryAnnotation;
using Kestrova::Testing::Document::MemoryDocument;

// Presents a single path as an annotation's whole appearance. PathCount and GetPaths agree on one
// path, ImageCount and GetImages on none. The other answers are empty or null, Bounds included, so
// a stroke's extent is the one MakePage sets on the annotation itself.
class Appearance final : public Doc::Elements::IDocumentAppearance
{
public:
    explicit Appearance(std::shared_ptr<Doc::Geometry::Elements::Path2D> path) : _path(std::move(path)) {}
    Doc::Objects::DocumentObjectType ObjectType() const override { return {}; }
    std::shared_ptr<Doc::IPage> Page() const override { return nullptr; }
    Rectangle2D Bounds() const override { return {}; }
    std::int32_t Index() const override { return 0; }
    float ZIndex() const override { return 0; }
    std::shared_ptr<Doc::Annotations::IDocumentAnnotation> Annotation() const override { return nullptr; }
    Kestrova::Shared::Types::Geometry::Matrix2D Matrix() const override { return {}; }
    std::uint32_t PathCount() const override { return 1; }
    std::uint32_t ImageCount() const override { return 0; }
    bool UseHighlightMode() const override { return false; }
    QList<std::shared_ptr<Doc::Geometry::Elements::Path2D>> GetPaths() const override { return {_path}; }
    QList<std::shared_ptr<Doc::Objects::IDocumentImage>> GetImages() const override { return {}; }
    QList<std::shared_ptr<Doc::Geometry::Elements::Text2D>> GetText() const override { return {}; }
    std::shared_ptr<Doc::Objects::IDocumentObject> GetReferenceContent() const override { return nullptr; }
    Kestrova::Shared::Types::Geometry::Matrix2D ComputeAppearanceSpaceToAnnotSpaceTransform() const override
    {
        return {};
    }

private:
    std::shared_ptr<Doc::Geometry::Elements::Path2D> _path;
};

// A page of count handwriting-like strokes of 40 points each, stored as
// the pens store them: filled outlines.
struct Page
{
    std::shared_ptr<MemoryDocument> document;
    std::vector<std::shared_ptr<MemoryAnnotation>> annotations;
};

Page MakePage(int count)
{
    Page page{MemoryDocument::Create({Rectangle2D(0, 0, 600, 800)}), {}};
    // The fixed seed gives the same strokes on every run of a build, so its timings can be
    // compared. Strokes are drawn from it one after another, so the page of 10 holds the first 10
    // strokes of the page of 1,000.
    std::mt19937 random(42);
    // Steps average 1.5, so the 39 steps of a stroke drift about 58 units to the right and, halved
    // in y, about 29 down. The negative steps make it double back at times.
    std::uniform_real_distribution<double> x(20, 560), y(20, 760), step(-3, 6);
    for (int i = 0; i < count; ++i) {
        std::vector<Point2D> points{Point2D(x(random), y(random))};
        for (int k = 1; k < 40; ++k)
            points.push_back(points.back() + Point2D(step(random), step(random) / 2));
        auto outline = std::make_shared<Kestrova::Shared::Types::Geometry::PathGeometry2D>();
        for (const auto& ring : Tools::EraserTool::Sweep(points, 1)) {
            std::vector<Point2D> corners;
            // Sweep's points are integers, 1,024 to a page unit. The cast before the division
            // keeps the fraction: 1536 becomes 1.5, not 1.
            for (const auto& p : ring)
                corners.emplace_back(double(p.X) / 1024, double(p.Y) / 1024);
            outline->Figures().push_back(Kestrova::Shared::Types::Geometry::PathFigure2D::CreatePolygon(
                Kestrova::Shared::Types::Geometry::Polygon2D(corners), true));
        }
        auto path = std::make_shared<Doc::Geometry::Elements::Path2D>();
        path->SetData(outline);
        path->SetFill(Kestrova::Shared::Types::Color::ColorComponents(0xFF000000u));
        path->SetStroke(Kestrova::Shared::Types::Color::ColorComponents(0xFF000000u));
        Rectangle2D bounds(points.front(), points.front());
        for (const auto& p : points)
            bounds = bounds.Union(p);
        auto annotation = std::make_shared<MemoryAnnotation>(Doc::Annotations::AnnotationType::Path);
        // Up to here the box holds only the centre points; inflating it takes in the outline
        // around them. The pass searches by bounds, so a box that is too tight would lose hits.
        annotation->SetBounds(bounds.Inflate(2));
        annotation->SetAppearance(std::make_shared<Appearance>(path));
        page.document->Seed(1, annotation);
        page.annotations.push_back(annotation);
    }
    return page;
}

// A fast diagonal swipe: one batch across the whole page.
std::vector<Point2D> Swipe()
{
    // Nine points from (40, 60) to (560, 740), each 65 across and 85 down from the one before.
    std::vector<Point2D> points;
    for (int i = 0; i <= 8; ++i)
        points.emplace_back(40 + i * 65, 60 + i * 85);
    return points;
}

void BM_EraserPass(benchmark::State& state)
{
    const Page page = MakePage(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // The input is moved into RunPass, so each iteration builds it again, and that small cost
        // is part of the measured time. The page is built once, before timing starts.
        Tools::EraserTool::PassInput input;
        input.page = page.document->GetPage(1);
        input.points = Swipe();
        input.radius = 10;
        input.partial = true;
        auto result = Tools::EraserTool::RunPass(std::move(input), 1);
        benchmark::DoNotOptimize(result.hits.size());
    }
}
BENCHMARK(BM_EraserPass)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The stroke polygons and the sweep are made before the loop, so only Clipper's own work is timed.
// There is no search by bounds here: strokes far from the swipe are clipped too, so the time
// covers the whole page.
void BM_BareClipperDifference(benchmark::State& state)
{
    const Page page = MakePage(static_cast<int>(state.range(0)));
    std::vector<Tools::EraserTool::Polygons> polygons;
    for (const auto& a : page.annotations)
        polygons.push_back(Tools::EraserTool::AnnotationGeometry(*a));
    const auto sweep = Tools::EraserTool::Sweep(Swipe(), 10);
    for (auto _ : state) {
        size_t left = 0;
        for (const auto& p : polygons) {
            // A Clipper object keeps the paths added to it, so each annotation gets a fresh one;
            // otherwise earlier strokes would be clipped again.
            ClipperLib::Clipper c;
            c.AddPaths(p, ClipperLib::ptSubject, true);
            c.AddPaths(sweep, ClipperLib::ptClip, true);
            ClipperLib::Paths out;
            // Under the non-zero rule, overlapping rings of the same winding stay filled, where
            // even-odd would turn the overlap into a hole. A stroke the sweep misses still adds
            // its contours to the count; one it covers wholly adds none.
            c.Execute(ClipperLib::ctDifference, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
            left += out.size();
        }
        benchmark::DoNotOptimize(left);
    }
}
BENCHMARK(BM_BareClipperDifference)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace eraser_pass_benchmark
