/*
 * Times the creation of a text selection for a drag across a full page. DensePage feeds synthetic
 * glyph boxes through the extract builder to get a text tree, and the benchmark then asks the root
 * of that tree for the same selection over and over.
 */
#include "Kv.Shared.Document/Text/TextElement.h"
#include "Kv.Shared.Document/Text/TextExtractBuilder.h"
#include "Kv.Shared.Document/Text/TextSelectionAccumulator.h"

#include "KvTesting/Document/MemoryDocument.h"

#include <benchmark/benchmark.h>

namespace text_selection_benchmark {

namespace {

using Kestrova::Shared::Document::TextElementType;
using Kestrova::Shared::Document::Text::TextElement;
using Kestrova::Shared::Document::Text::TextExtractBuilder;
using Kestrova::Shared::Types::Geometry::Line2D;
using Kestrova::Shared::Types::Geometry::Rectangle2D;

// A dense page of about 20,000 characters: 200 lines of 16 six-letter
// words, 4 points a glyph, in paragraphs of 10 lines.
std::shared_ptr<TextElement> DensePage(const std::shared_ptr<Kestrova::Shared::Document::IPage>& page)
{
    TextExtractBuilder builder(page);
    for (int line = 0; line < 200; ++line) {
        // Lines go down the page from 780 to 23.8, each 3.5 high with a gap of 0.3 to the next.
        const double bottom = 780 - line * 3.8;
        builder.BeginLine(1, line / 10);
        double x = 10;
        for (int word = 0; word < 16; ++word) {
            builder.BeginWord();
            for (int c = 0; c < 6; ++c) {
                builder.CommitCharacter(Rectangle2D(x, bottom, x + 4, bottom + 3.5).ToQuadrilateral(),
                                        QChar(u'a' + (c + word) % 26));
                x += 4;
            }
            builder.CommitWord();
            // The gap between words is one glyph wide. A word takes 28 with its gap, so 16 words
            // run from x = 10 to 454.
            x += 4;
        }
        builder.CommitLine();
    }
    return std::dynamic_pointer_cast<TextElement>(builder.ExtractRoot());
}

// One pointer move of a drag from the top left to the bottom right.
void SelectionAcrossDensePage(benchmark::State& state)
{
    const auto document = Kestrova::Testing::Document::MemoryDocument::Create({Rectangle2D(0, 0, 612, 792)});
    const auto root = DensePage(document->GetPage(1));
    // Starts inside the first glyph of the first line (780 to 783.5) and ends inside the last word
    // of the last line (x 430 to 454, y 23.8 to 27.3), so the drag spans all the text.
    const Line2D drag(12, 782, 440, 25);
    for (auto _ : state)
        benchmark::DoNotOptimize(root->CreateSelection(drag, TextElementType::Line, TextElementType::Word));
    // Made once more outside the timed loop, so that the counters can report how much was selected
    // without adding to the time.
    const auto selection = root->CreateSelection(drag, TextElementType::Line, TextElementType::Word);
    state.counters["lines"] = static_cast<double>(selection->Elements().size());
    state.counters["characters"] = static_cast<double>(selection->ToString().size());
}
BENCHMARK(SelectionAcrossDensePage)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace text_selection_benchmark
