// One move of a text drag over a page of 5,000 characters: the selection
// from the drag's start to the pointer by characters, the highlight's
// regions and drawing, and the page overlay repainted from them (goal: one
// 120 Hz frame, 8.3 ms). Beside it, building that page's text tree, which
// the tools do off the UI thread when it takes longer than a move.
#include "KvTesting/Document/MemoryDocument.h"
#include "KvTesting/Tools/ToolBench.h"

#include "Kv.App/Controls/DocumentViewer/Tools/TextSelectTool.h"

#include "Kv.Shared.Document/Geometry/Graphics/TextGraphicBase.h"
#include "Kv.Shared.Document/Text/TextElement.h"
#include "Kv.Shared.Document/Text/TextExtractBuilder.h"
#include "Kv.Shared.Document/Text/TextSelectionAccumulator.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>

namespace text_drag_benchmark {

namespace {

using namespace Kestrova;
using Shared::Document::TextElementType;
using Shared::Types::Geometry::Line2D;
using Shared::Types::Geometry::Rectangle2D;

constexpr int Lines = 50;
constexpr int WordsPerLine = 11;
constexpr int CharsPerWord = 8;

// 50 lines of 11 words of 8 characters: 4,400 letters and 500 spaces.
std::shared_ptr<Shared::Document::Elements::ITextElement> BuildPage(const std::shared_ptr<Shared::Document::IPage>& page)
{
    Shared::Document::Text::TextExtractBuilder builder(page);
    for (int line = 0; line < Lines; ++line) {
        const double bottom = 740 - line * 14;
        double x = 40;
        builder.BeginLine(1, 1);
        for (int word = 0; word < WordsPerLine; ++word) {
            builder.BeginWord();
            for (int c = 0; c < CharsPerWord; ++c) {
                builder.CommitCharacter(Rectangle2D(x, bottom, x + 5, bottom + 10).ToQuadrilateral(),
                                        QChar(u'a' + (c + word) % 26));
                x += 5;
            }
            builder.CommitWord();
            x += 5;
        }
        builder.CommitLine();
    }
    return builder.ExtractRoot();
}

void TextDragMove(benchmark::State& state)
{
    auto document = Testing::Document::MemoryDocument::Create({Rectangle2D(0, 0, 612, 792)});
    auto page = document->GetPage(1);
    const auto root = BuildPage(page);
    Shared::Document::Geometry::Graphics::TextHighlight graphic;
    graphic.SetColor(Shared::Types::Color::ColorComponents(0x80FFE000u));
    graphic.SetBlendMode(Shared::Types::Geometry::Enumerations::BlendMode2D::Multiply);
    // The page's overlay at scale 1.5.
    QImage overlay(918, 1188, QImage::Format_ARGB32_Premultiplied);
    const QTransform pageToOverlay(1.5, 0, 0, -1.5, 0, 792 * 1.5);
    int step = 0;
    for (auto _ : state) {
        // The pointer wanders over the lower lines, as a drag does.
        const double y = 300 - (step % 40) * 3.5;
        const double x = 60 + (step * 37) % 400;
        ++step;
        auto selection = root->CreateSelection(Line2D(42, 705, x, y), TextElementType::Line, TextElementType::Character);
        Controls::TextSelectTool::UpdateTextSelection(graphic, *selection);
        const auto elements = graphic.Draw();
        overlay.fill(Qt::transparent);
        QPainter painter(&overlay);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setCompositionMode(QPainter::CompositionMode_Darken);
        painter.setTransform(pageToOverlay);
        Testing::Tools::PaintElements(painter, elements, true);
        painter.end();
        benchmark::DoNotOptimize(overlay.constBits());
    }
    state.counters["lines"] = static_cast<double>(graphic.Regions() ? graphic.Regions()->size() : 0);
}
BENCHMARK(TextDragMove)->Unit(benchmark::kMillisecond);

void TextExtraction5000Characters(benchmark::State& state)
{
    auto document = Testing::Document::MemoryDocument::Create({Rectangle2D(0, 0, 612, 792)});
    auto page = document->GetPage(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(BuildPage(page));
}
BENCHMARK(TextExtraction5000Characters)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace text_drag_benchmark
