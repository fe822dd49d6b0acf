// Opening, tiles and saving of engine documents. Goals: a tile at most 1.2
// times mutool's time for the same page; a save after one rotation in a
// 1,000-page file under 50 ms.
#include "Kv.Document.Sdk/SdkDocumentPageCache.h"
#include "Kv.Document.Sdk/SdkServices/SdkRasterizerService.h"

#include "Kv.Shared.Document/PagesRotateArgs.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"

#include "KvTesting/Document/SharedTaskWait.h"
#include "KvTesting/Pdf/PdfTestFiles.h"

#include <QCoreApplication>
#include <QProcess>

#include <benchmark/benchmark.h>

namespace sdk_document_benchmark {

namespace {

using Kestrova::Sdk::SdkDocument;

// The application object Qt needs, made on the first call and kept until the process ends.
// QCoreApplication keeps references to argc and argv, so those are static too and are made before
// it.
QCoreApplication& App()
{
    static int argc = 1;
    static char name[] = "Kv.Document.Sdk_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

// Generated once and shared by the opening and the saving benchmark, so neither times the making
// of the file.
const std::string& ThousandPages()
{
    static const std::string bytes = kit_test::simple_pdf(1000);
    return bytes;
}

// Times opening from memory together with fetching page 1. The check that follows runs with the
// clock paused, as does the disposal.
void BM_OpenThousandPagesAndGetPageOne(benchmark::State& state)
{
    const QByteArray bytes = QByteArray::fromStdString(ThousandPages());
    std::int64_t others = 0;
    for (auto _ : state) {
        auto document = SdkDocument::OpenBytes(bytes);
        benchmark::DoNotOptimize(document->GetPage(1));
        state.PauseTiming();
        // Starts at 2 because page 1 was just asked for. PeekPage is used to look for a page
        // object; each one found adds 1 to the count, summed over all iterations.
        for (std::uint32_t number = 2; number <= document->PageCount(); ++number)
            others += document->Pages()->PeekPage(number) != nullptr;
        document->Dispose();
        state.ResumeTiming();
    }
    // Must stay 0: no other page object is made.
    state.counters["other_pages_made"] = static_cast<double>(others);
}
BENCHMARK(BM_OpenThousandPagesAndGetPageOne)->Unit(benchmark::kMillisecond);

// Writes the test page to the temporary directory once and returns its path. Both tile benchmarks
// go through this file, so the engine and mutool draw the same page.
const std::string& TilePdf()
{
    static const std::string path = [] {
        const auto file = std::filesystem::temp_directory_path() / "kv-sdk-bench-tile.pdf";
        kit_test::write_file(file, kit_test::marked_pdf());
        return file.string();
    }();
    return path;
}

// Draws the full bounds of page 1 into one tile. The file is read and opened before the loop, so
// only rasterizing is timed. A PDF unit is 1/72 inch, so the scale is 150 / 72, about 2.08 pixels
// per unit: a page 612 units wide gives 1275 pixels.
void BM_TileAt150Dpi(benchmark::State& state)
{
    const QByteArray bytes = QByteArray::fromStdString(kit_test::read_file(TilePdf()));
    auto document = SdkDocument::OpenBytes(bytes);
    const auto bounds = document->GetPage(1)->Bounds();
    for (auto _ : state)
        benchmark::DoNotOptimize(Kestrova::Services::Sdk::SdkRasterizerService::SdkRasterize(
            *document, 1, bounds, 150.0 / 72.0, true, false, {}));
}
BENCHMARK(BM_TileAt150Dpi)->Unit(benchmark::kMillisecond);

// The comparison figure for the tile benchmark. Each iteration starts a new process, so the time
// also holds process start, reading the file and writing the PNG. It needs mutool on the search
// path.
void BM_MutoolDrawAt150Dpi(benchmark::State& state)
{
    const QString out = QString::fromStdString((std::filesystem::temp_directory_path() / "kv-sdk-bench-tile.png").string());
    for (auto _ : state) {
        QProcess draw;
        draw.start(QStringLiteral("mutool"), {QStringLiteral("draw"), QStringLiteral("-q"), QStringLiteral("-r"),
                                              QStringLiteral("150"), QStringLiteral("-o"), out,
                                              QString::fromStdString(TilePdf()), QStringLiteral("1")});
        // waitForFinished also returns false when the program could not be started, so a machine
        // without mutool ends here with an error and not with a meaningless time. SkipWithError
        // does not leave the loop by itself, hence the break.
        if (!draw.waitForFinished(60000) || draw.exitCode() != 0) {
            state.SkipWithError("mutool draw failed");
            break;
        }
    }
}
BENCHMARK(BM_MutoolDrawAt150Dpi)->Unit(benchmark::kMillisecond);

void BM_SaveAfterOneRotation(benchmark::State& state)
{
    // The application object is made before the file is opened and the tasks are waited on.
    App();
    const auto path = std::filesystem::temp_directory_path() / "kv-sdk-bench-save.pdf";
    // Written again on each entry, so saves from an earlier run do not carry over into this one.
    kit_test::write_file(path, ThousandPages());
    auto file = std::make_shared<Kestrova::Shared::Services::Storage::FileWrapper>(
        QString::fromStdString(path.string()), Kestrova::Shared::Services::Storage::StorageType::LocalState);
    auto document = Kestrova::Testing::Document::WaitForShared(SdkDocument::Open(file, false, false));
    const Kestrova::Shared::Document::PagesRotateArgs turn({1}, Kestrova::Shared::Document::PageRotation::Clockwise90,
                                                           Kestrova::Shared::Types::Geometry::Enumerations::RotationDirection::Clockwise);
    // The same document stays open throughout, so each iteration rotates page 1 and saves on top
    // of the earlier saves. Rotation and save are timed together.
    for (auto _ : state) {
        document->RotatePages(turn);
        Kestrova::Testing::Document::WaitForShared(
            document->Save(Kestrova::Shared::Document::SaveOptions::None, false, {}));
    }
    document->Dispose();
}
BENCHMARK(BM_SaveAfterOneRotation)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace sdk_document_benchmark
