// Embedding the fonts of a 100-page document set in four standard fonts,
// beside HarfBuzz's own hb-subset cutting the same faces to the same
// characters (goal: embedding at most twice as long).
#include "PdfFontTestFiles.h"

#include "kestrovapdfsdk.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace pdf_font_embed_benchmark {

namespace {

using namespace kv_test;

// Times the engine embedding the fonts of one generated document against a run of the hb-subset
// command for every face in four_font_lines. The folder name ends in a slash because
// HbSubsetSameFaces appends the face's file name directly.
const char* const kUrwFolder = "/usr/share/fonts/opentype/urw-base35/";

struct Fixture {
    TempDir dir;
    std::string source = dir.file("fonts.pdf");
    Fixture() { write_file(source, four_fonts_pdf(100)); }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void EngineEmbedFonts(benchmark::State& state)
{
    const std::u16string path = wide(fixture().source);
    for (auto _ : state) {
        // The document is opened anew, on the clock, because embedding changes it and a second
        // pass would find the work already done.
        PdfDoc* doc = PdfSDKOpenDoc(GetPdfSDK(), path.c_str(), nullptr);
        if (!doc || !PdfDocEmbedFonts(doc, true, nullptr, nullptr)) {
            state.SkipWithError("EmbedFonts failed (fonts-urw-base35 missing?)");
            break;
        }
        PdfDocClose(doc);
    }
}
BENCHMARK(EngineEmbedFonts)->Unit(benchmark::kMillisecond);

void HbSubsetSameFaces(benchmark::State& state)
{
    // Probed once before the loop, so that a missing tool is reported as such and not as a failed
    // subset.
    if (std::system("command -v hb-subset >/dev/null 2>&1") != 0) {
        state.SkipWithError("hb-subset (libharfbuzz-bin) missing");
        return;
    }
    const std::string out = fixture().dir.file("subset.otf");
    for (auto _ : state) {
        for (const StandardFontLine& line : four_font_lines()) {
            // Text and paths stand in single quotes for the shell, so none of them may contain
            // one. Every face overwrites the same output file, and the time includes starting the
            // processes.
            const std::string command = std::string("hb-subset --retain-gids --text='") + line.text +
                                        "' --output-file='" + out + "' '" + kUrwFolder + line.file +
                                        ".otf' >/dev/null 2>&1";
            if (std::system(command.c_str()) != 0) {
                state.SkipWithError("hb-subset failed");
                return;
            }
        }
    }
}
BENCHMARK(HbSubsetSameFaces)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace pdf_font_embed_benchmark
