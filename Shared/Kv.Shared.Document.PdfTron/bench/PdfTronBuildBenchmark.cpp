// BuildDocument merging three 300-page documents into a saved file, beside
// `mutool merge` of the same files in the same run (the goal: within 1.5
// times of it).
#include "Kv.Shared.Document.PdfTron/PdfTronDocument.h"

#include "Kv.Shared.Types/Async/BlockingWait.h"
#include "KvTesting/Pdf/PdfTestFiles.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pdf_tron_build_benchmark {

namespace {

using Kestrova::Shared::Document::BuildDocumentsData;
using Kestrova::Shared::Document::BuildPageData;
using Kestrova::Shared::Document::BuildRun;
using Kestrova::Shared::Document::PageRotation;
using Kestrova::Shared::Document::PdfTron::PdfTronDocument;

constexpr int kPages = 300;

// The files stay in the temporary directory and are shared by both benchmarks and by later runs.
// An existing file is taken as it is, so delete the files after changing kPages or the generator.
std::vector<std::filesystem::path> Sources()
{
    std::vector<std::filesystem::path> paths;
    for (int i = 0; i < 3; ++i) {
        const auto path = std::filesystem::temp_directory_path() / ("build-bench-" + std::to_string(i) + ".pdf");
        if (!std::filesystem::exists(path))
            kit_test::write_file(path, kit_test::text_pdf(kPages));
        paths.push_back(path);
    }
    return paths;
}

// Takes its arguments by value because a coroutine may outlive the caller's temporaries; the
// copies live in its frame across the co_await. An empty path skips the save, and disposing of the
// result is part of the measured time.
Kestrova::Shared::Types::Async::SharedTask<void> Build(BuildDocumentsData data, std::string out)
{
    auto task = PdfTronDocument::BuildDocument("Kestrova PDF", "a", "t", std::move(data), {}, {});
    std::shared_ptr<PdfTronDocument> built = co_await std::move(task);
    if (!out.empty())
        built->TronDocument()->save_full(out);
    built->Dispose();
}

// The merge and its saved file; with range 0 the merge alone.
void BM_BuildDocumentThree300PageFiles(benchmark::State& state)
{
    std::vector<std::shared_ptr<PdfTronDocument>> sources;
    BuildDocumentsData data;
    for (const auto& path : Sources()) {
        // Opening and initialising the sources stays outside the timed loop, whereas each mutool
        // run starts a process that reads its files again.
        auto document = std::make_shared<PdfTronDocument>(kit::Document::open(path.string()));
        document->Initialize();
        QList<BuildPageData> pages;
        // Page numbers count from 1, so each run takes pages 1 to 300 and the merged document has
        // 900.
        for (int p = 1; p <= kPages; ++p)
            pages.append(BuildPageData(p, PageRotation::None));
        data.Runs().append(BuildRun(document, pages));
        sources.push_back(document);
    }
    const auto out = state.range(0) ? (std::filesystem::temp_directory_path() / "build-bench-out.pdf").string() : std::string();
    // Build gives its data away to BuildDocument, so each iteration passes a fresh copy and the
    // original stays usable for the next.
    for (auto _ : state)
        Kestrova::Shared::Types::Async::BlockingWait(Build(data, out));
    for (const auto& document : sources)
        document->Dispose();
}
// Wall time is used because work done on other threads would not show in this thread's CPU time.
BENCHMARK(BM_BuildDocumentThree300PageFiles)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MutoolMergeThree300PageFiles(benchmark::State& state)
{
    // The shell's exit status is 0 only when it finds the command. Without mutool the benchmark is
    // marked as skipped and not timed on a failing command.
    if (std::system("command -v mutool >/dev/null 2>&1") != 0) {
        state.SkipWithError("mutool is not installed");
        return;
    }
    std::string command = "mutool merge -o " + (std::filesystem::temp_directory_path() / "build-bench-mutool.pdf").string();
    for (const auto& path : Sources())
        command += " " + path.string();
    for (auto _ : state)
        benchmark::DoNotOptimize(std::system(command.c_str()));
}
// The merging happens in a child process, whose CPU time is not counted as this one's, so only
// wall time reflects it.
BENCHMARK(BM_MutoolMergeThree300PageFiles)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

} // namespace pdf_tron_build_benchmark
