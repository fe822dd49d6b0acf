// The annotation cache of a page with 2,000 annotations, a type-filtered
// annotation search beside a full scan over the same page, and text search
// over 1,000 generated pages.
#include "Kv.Document.Sdk/SdkDocument.h"
#include "Kv.Document.Sdk/SdkPage.h"
#include "Kv.Document.Sdk/SdkPageAnnotationCache.h"

#include "Kv.Shared.Document/AnnotationQuery.h"
#include "Kv.Shared.Document/Annotations/IDocumentAnnotation.h"

#include "KvTesting/Pdf/PdfTestFiles.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace sdk_annotation_benchmark {

namespace {

using Kestrova::Sdk::SdkDocument;
using Kestrova::Sdk::SdkPage;
using Kestrova::Shared::Document::AnnotationQuery;
using Kestrova::Shared::Document::Annotations::AnnotationType;

// One page of 2,000 annotations: every twentieth a square, the rest ink.
const std::string& CrowdedPage()
{
    // Built on the first call and kept for the run, so both benchmarks that use it read the same
    // bytes and neither pays for the build twice.
    static const std::string bytes = [] {
        // Objects are numbered by position from 1, so slot 2 is object 3, the page. It stays empty
        // until the loop has collected the annotation numbers that /Annots needs.
        std::vector<std::string> objects = {"<< /Type /Catalog /Pages 2 0 R >>",
                                            "<< /Type /Pages /Kids [3 0 R] /Count 1 >>", ""};
        std::string annots;
        for (int i = 0; i < 2000; ++i) {
            // A grid of 40 columns and 50 rows, 15 units apart. Annotation 41 lands at x 15, y 15,
            // and the last at x 585, y 735, so every 10-unit box stays on the 612 x 792 page and
            // none overlap.
            const int x = (i % 40) * 15;
            const int y = (i / 40) * 15;
            objects.push_back(std::string("<< /Type /Annot /Subtype /") + (i % 20 == 0 ? "Square" : "Ink") + " /NM (a" +
                              std::to_string(i) + ") /Rect [" + std::to_string(x) + " " + std::to_string(y) + " " +
                              std::to_string(x + 10) + " " + std::to_string(y + 10) + "] /C [1 0 0] /CA 0.5 /T (Ann) >>");
            // After the push the vector's size is the number of the object just added: the first
            // annotation is object 4.
            annots += std::to_string(objects.size()) + " 0 R ";
        }
        objects[2] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [" + annots + "] >>";
        return kit_test::pdf_of_objects(objects);
    }();
    return bytes;
}

// Times the first GetAllAnnotations of a page. The document is opened anew in every iteration,
// because a second call on the same page would find the list already built; opening and disposal
// stay outside the clock.
void BM_CacheOfTwoThousandAnnotations(benchmark::State& state)
{
    const QByteArray bytes = QByteArray::fromStdString(CrowdedPage());
    for (auto _ : state) {
        state.PauseTiming();
        auto document = SdkDocument::OpenBytes(bytes);
        auto page = std::dynamic_pointer_cast<SdkPage>(document->GetPage(1));
        state.ResumeTiming();
        benchmark::DoNotOptimize(page->GetAllAnnotations());
        state.PauseTiming();
        // The page is let go before its document is disposed, so no page of a disposed document is
        // held here.
        page.reset();
        document->Dispose();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CacheOfTwoThousandAnnotations)->Unit(benchmark::kMillisecond);

// The same hundred squares: by the by-type map, and by testing every
// annotation's type.
void BM_SearchAnnotations(benchmark::State& state)
{
    const bool byType = state.range(0) == 1;
    auto document = SdkDocument::OpenBytes(QByteArray::fromStdString(CrowdedPage()));
    auto page = document->GetPage(1);
    // Builds the annotation list before the loop, so both variants time the search alone.
    page->GetAllAnnotations();
    // The full scan passes a predicate that is run on the annotations; the by-type query starts
    // empty and gets its type filter below.
    AnnotationQuery query = byType ? AnnotationQuery()
                                   : AnnotationQuery([](const AnnotationQuery::AnnotationPtr& annotation) {
                                         return annotation->Type() == AnnotationType::Rectangle;
                                     });
    if (byType)
        query.DoFilterForAnnotationTypes({AnnotationType::Rectangle});
    // Kept outside the loop so the last result can be reported. Both variants should show 100,
    // which is 2000 / 20; differing counts would mean they did not do the same work.
    std::size_t found = 0;
    for (auto _ : state) {
        const auto results = page->SearchAnnotations(query, std::source_location::current());
        found = static_cast<std::size_t>(results.size());
        benchmark::DoNotOptimize(results);
    }
    state.counters["found"] = static_cast<double>(found);
    state.SetLabel(byType ? "by type" : "full scan");
    page.reset();
    document->Dispose();
}
// Argument 1 is the type filter, argument 0 the full scan.
BENCHMARK(BM_SearchAnnotations)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

const std::string& ThousandTextPages()
{
    // Object layout: 1 catalog, 2 page tree, 3 to 1002 pages, 1003 font, 1004 to 2003 content
    // streams. The references are computed before their targets exist, so the pushes below must
    // keep this order.
    static const std::string bytes = [] {
        const int pages = 1000;
        std::vector<std::string> objects{"<< /Type /Catalog /Pages 2 0 R >>"};
        std::string kids;
        for (int i = 0; i < pages; ++i)
            kids += std::to_string(3 + i) + " 0 R ";
        objects.push_back("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages) + " >>");
        // The font follows the last page: 3 + 1000 = 1003.
        const int font = 3 + pages;
        for (int i = 0; i < pages; ++i)
            objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 " +
                              std::to_string(font) + " 0 R >> >> /Contents " + std::to_string(font + 1 + i) + " 0 R >>");
        objects.push_back("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
        // Page i refers to object font + 1 + i, so page 1 reads object 1004. The streams must be
        // added in page order, directly after the font.
        for (int i = 0; i < pages; ++i)
            objects.push_back(kit_test::stream_object(
                "", "BT /F1 12 Tf 72 700 Td (The quick brown fox jumps over the lazy dog on page " + std::to_string(i + 1) +
                        ") Tj 0 -14 Td (and a second line of words to look through) Tj ET"));
        return kit_test::pdf_of_objects(objects);
    }();
    return bytes;
}

// Searches the whole document in each iteration, and ToVector collects the results inside the
// timed part. The phrase stands once on each page, so the counter should show 1000.
void BM_SearchTextOverThousandPages(benchmark::State& state)
{
    auto document = SdkDocument::OpenBytes(QByteArray::fromStdString(ThousandTextPages()));
    std::size_t hits = 0;
    for (auto _ : state) {
        const auto results = document->SearchText(QStringLiteral("lazy dog"), false, false).ToVector();
        hits = results.size();
        benchmark::DoNotOptimize(results);
    }
    state.counters["hits"] = static_cast<double>(hits);
    document->Dispose();
}
BENCHMARK(BM_SearchTextOverThousandPages)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace sdk_annotation_benchmark
