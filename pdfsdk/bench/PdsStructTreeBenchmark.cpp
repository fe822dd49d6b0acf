// Tagging every text object of one page into a structure element of its
// own, and reading every element's text back. Growth should stay close to
// linear in the number of objects: the next MCID and the objects of an
// MCID come from a map kept per content, not from a scan per call.
#include "PdfContentTestFiles.h"
#include "PdfDocTestSupport.h"

#include "structure/pds_struct_element.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace pds_struct_tree_benchmark {

namespace {

using namespace kv_test;

// One page drawing objects text objects.
std::string text_objects_pdf(int objects)
{
    std::string content;
    for (int i = 0; i < objects; ++i)
        content += "BT /F1 8 Tf " + number_text(10 + (i % 50) * 11) + " " + number_text(10 + (i / 50) % 70 * 11) +
                   " Td (w" + number_text(i) + ") Tj ET\n";
    return content_pdf(content, "/Font << /F1 5 0 R >>", {"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"});
}

struct TaggedPage {
    PdfDoc* doc = nullptr;
    PdfPage* page = nullptr;
    std::vector<PdsStructElement*> elements;
};

TaggedPage open_page(int objects)
{
    TaggedPage tagged;
    tagged.doc = open_bytes(text_objects_pdf(objects));
    tagged.page = PdfDocAcquirePage(tagged.doc, 0);
    PdfPageGetContent(tagged.page);
    return tagged;
}

void tag_all(TaggedPage& tagged)
{
    PdsStructTree* tree = PdfDocCreateStructTree(tagged.doc);
    PdsStructElement* document = PdsStructTreeAddNewChild(tree, u"Document", -1);
    PdsContent* content = PdfPageGetContent(tagged.page);
    const int n = PdsContentGetNumObjects(content);
    for (int i = 0; i < n; ++i) {
        PdsStructElement* p = PdsStructElementAddNewChild(document, u"P", -1);
        PdsStructElementAddPageObject(p, PdsContentGetObject(content, i), -1);
        tagged.elements.push_back(p);
    }
}

void close(TaggedPage& tagged)
{
    PdfPageRelease(tagged.page);
    PdfDocClose(tagged.doc);
}

void StructTagPageObjects(benchmark::State& state)
{
    const int objects = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        TaggedPage tagged = open_page(objects);
        state.ResumeTiming();
        tag_all(tagged);
        state.PauseTiming();
        close(tagged);
        state.ResumeTiming();
    }
    state.SetComplexityN(objects);
}
BENCHMARK(StructTagPageObjects)->Arg(1250)->Arg(2500)->Arg(5000)->Unit(benchmark::kMillisecond)->Complexity();

void StructReadElementTexts(benchmark::State& state)
{
    const int objects = static_cast<int>(state.range(0));
    TaggedPage tagged = open_page(objects);
    tag_all(tagged);
    for (auto _ : state) {
        long long characters = 0;
        for (PdsStructElement* element : tagged.elements) {
            CPdsStructElement* wrapper = struct_element_from_handle(element);
            characters += static_cast<long long>(wrapper->get_content().size());
        }
        benchmark::DoNotOptimize(characters);
    }
    close(tagged);
    state.SetComplexityN(objects);
}
BENCHMARK(StructReadElementTexts)->Arg(1250)->Arg(2500)->Arg(5000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace

} // namespace pds_struct_tree_benchmark
