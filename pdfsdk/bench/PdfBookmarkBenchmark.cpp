// Building an outline nested three deep (each top item with 10 children of
// 10 children each) and reading it back whole: titles, children and
// destinations. Growth should stay close to linear in the number of items.
#include "PdfDocTestSupport.h"

#include <benchmark/benchmark.h>

#include <string>

namespace pdf_bookmark_benchmark {

namespace {

using namespace kv_test;

// Builds an outline in a three-page document and walks it again, timing the two halves separately.
// add_items writes the tree; read_items recurses through it and folds what it reads into one
// number, so that the reading cannot be optimised away. Both benchmarks hand their item count to
// the library as the variable of the fitted growth curve.
constexpr int kBreadth = 10;

PdfDoc* outline_doc()
{
    return open_bytes(n_page_pdf(3));
}

void add_items(PdfDoc* doc, int items)
{
    PdfBookmark* root = PdfDocCreateBookmarkRoot(doc);
    const PdfRect rect{0, 100, 100, 0};
    PdfAction* action = PdfDocGetActionFromViewDest(doc, PdfDocCreateViewDestination(doc, 1, kDestFitXYZ, &rect, 0));
    // One top item brings 1 + 10 + 100 = 111 items, so 1110 gives 10 top items and 9990 gives 90.
    // A count that is no multiple of 111 is rounded down, and one below 111 adds none.
    const int top_items = items / (1 + kBreadth + kBreadth * kBreadth);
    for (int i = 0; i < top_items; ++i) {
        PdfBookmark* top = PdfBookmarkAddNewChild(root, -1, u"Chapter");
        PdfBookmarkSetAction(top, action);
        for (int j = 0; j < kBreadth; ++j) {
            PdfBookmark* section = PdfBookmarkAddNewChild(top, -1, u"Section");
            for (int k = 0; k < kBreadth; ++k)
                PdfBookmarkAddNewChild(section, -1, u"Paragraph");
        }
    }
}

long long read_items(PdfDoc* doc, PdfBookmark* item)
{
    long long n = 0;
    char16_t title[32];
    // The first child is asked for just when there are children; a leaf leaves child null and
    // returns 0, which ends the recursion.
    for (PdfBookmark* child = PdfBookmarkGetNumChildren(item) > 0 ? PdfBookmarkGetChild(item, 0) : nullptr; child;
         child = PdfBookmarkGetNext(child)) {
        n += 1 + PdfBookmarkGetTitle(child, title, 32);
        if (PdfAction* action = PdfBookmarkGetAction(child))
            n += PdfViewDestinationGetPageNum(PdfActionGetViewDestination(action), doc);
        n += read_items(doc, child);
    }
    return n;
}

void OutlineBuild(benchmark::State& state)
{
    const int items = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // Opening the document is timed along with the building, closing it is not. A new document
        // per iteration keeps the items from piling up.
        PdfDoc* doc = outline_doc();
        add_items(doc, items);
        state.PauseTiming();
        PdfDocClose(doc);
        state.ResumeTiming();
    }
    state.SetComplexityN(items);
}
BENCHMARK(OutlineBuild)->Arg(1110)->Arg(3330)->Arg(9990)->Unit(benchmark::kMillisecond)->Complexity();

void OutlineReadBack(benchmark::State& state)
{
    const int items = static_cast<int>(state.range(0));
    PdfDoc* doc = outline_doc();
    add_items(doc, items);
    for (auto _ : state)
        benchmark::DoNotOptimize(read_items(doc, PdfDocGetBookmarkRoot(doc)));
    PdfDocClose(doc);
    state.SetComplexityN(items);
}
BENCHMARK(OutlineReadBack)->Arg(1110)->Arg(3330)->Arg(9990)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace

} // namespace pdf_bookmark_benchmark
