/*
 * Times one annotation query, by type and point, over the same crowded page with and without an
 * index by type. Both benchmarks go through Run, which differs only in the second argument it
 * hands to the query, so their figures can be compared directly.
 */
#include "Kv.Shared.Document/AnnotationQuery.h"

#include "KvTesting/Document/MemoryKinds.h"

#include <benchmark/benchmark.h>

#include <array>

namespace annotation_query_benchmark {

namespace {

using Kestrova::Shared::Document::AnnotationQuery;
using Kestrova::Shared::Document::Annotations::AnnotationType;
using Kestrova::Shared::Types::Geometry::Point2D;
using Kestrova::Shared::Types::Geometry::Rectangle2D;

// 2,000 annotations of eight kinds in a 40 × 50 grid; a rectangle sits
// under the point every eighth place.
struct CrowdedPage
{
    // Boxes are 12 wide on a pitch of 10, so neighbours overlap by 2. The eight kinds repeat along
    // the row, which gives 250 annotations of each kind.
    CrowdedPage()
    {
        constexpr std::array types{AnnotationType::Rectangle, AnnotationType::Ellipse,   AnnotationType::Line,
                                   AnnotationType::Path,      AnnotationType::FreeText,  AnnotationType::Note,
                                   AnnotationType::Link,      AnnotationType::TextHighlight};
        for (int i = 0; i < 2000; ++i) {
            auto annotation = Kestrova::Testing::Document::CreateMemoryAnnotation(types[i % types.size()]);
            const double x = (i % 40) * 10.0;
            const double y = (i / 40) * 10.0;
            annotation->SetBounds(Rectangle2D(x, y, x + 12, y + 12));
            all.append(annotation);
            byType[annotation->Type()].append(annotation);
        }
    }

    QList<AnnotationQuery::AnnotationPtr> all;
    AnnotationQuery::ByType byType;
};

const CrowdedPage& Page()
{
    // Built once, on the first call, and shared by both benchmarks; Run makes that call before its
    // timed loop.
    static const CrowdedPage page;
    return page;
}

AnnotationQuery RectanglesUnder(Point2D point)
{
    AnnotationQuery query;
    query.DoFilterForAnnotationTypes({AnnotationType::Rectangle});
    query.DoHitTest(point);
    return query;
}

void Run(benchmark::State& state, bool indexed)
{
    const auto& page = Page();
    // Only annotation 0, a rectangle with the box 0 to 12, covers (5, 5); the next column and row
    // start at 10.
    const auto query = RectanglesUnder(Point2D(5, 5));
    for (auto _ : state) {
        int found = 0;
        // The optional holds a copy of the index made in each timed pass, so that copy is part of
        // the indexed figure.
        for (const auto& annotation : query.Run(page.all, indexed ? std::optional(page.byType) : std::nullopt)) {
            benchmark::DoNotOptimize(annotation);
            ++found;
        }
        benchmark::DoNotOptimize(found);
    }
}

void TypeAndPointWithIndex(benchmark::State& state)
{
    Run(state, true);
}

void TypeAndPointByScan(benchmark::State& state)
{
    Run(state, false);
}

BENCHMARK(TypeAndPointWithIndex);
BENCHMARK(TypeAndPointByScan);

} // namespace

} // namespace annotation_query_benchmark
