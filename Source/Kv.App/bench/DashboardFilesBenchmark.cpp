// The dashboard's files: 200 recent small PDFs read into entries until the
// first load completes (goal: under 1 s, the recent order kept); a local
// file's grid thumbnail from a read to its arrival, rendered (goal: under
// 50 ms) and from the thumbnail cache (goal: under 5 ms); and 200 entries
// whose thumbnails a binding reads on each of 100 frames (goal: one load per
// entry and size, however often they are read).
#include "Views/Dashboard/v2/DashboardFakes.h"

#include "Kv.App/Services/ThumbnailDumpService.h"
#include "Kv.App/Services/UIThreadService.h"
#include "Kv.App/Views/Dashboard/v2/DashboardDataService.h"
#include "Kv.App/Views/Dashboard/v2/Files/DashboardLocalFileModel.h"
#include "Kv.App/Views/Dashboard/v2/Files/DashboardOnlineFileModel.h"

#include "Kv.Shared.Canvas.Model/Data/Storage/UserPdfFile.h"
#include "Kv.Shared.Document.PdfTron/Services/PdfFileService.h"
#include "Kv.Shared.Services.UI/Storage/DirectoryWrapper.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"

#include "KvTesting/Pdf/PdfTestFiles.h"
#include "KvTesting/QuickWindow.h"
#include "KvTesting/SharedTaskWait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace dashboard_files_benchmark {

namespace {

using namespace Kestrova;
using Shared::Canvas::Model::Data::Storage::UserPdfFile;
using Views::Dashboard::v2::DashboardDataService;
using Views::Dashboard::v2::Files::DashboardLocalFileModel;
using Views::Dashboard::v2::Files::DashboardOnlineFileModel;

constexpr int RecentFiles = 200;

// The setting both kinds of benchmark share: real PDFs in a temporary folder, fakes around them,
// and a process-wide service locator that lasts as long as the rig. Two rigs must not live at
// once, as the second would take over the first one's locator and either destructor would reset
// it.
struct FilesRig
{
    FilesRig()
    {
        // The PDF service is in place before the locator is published.
        locator->Pdf = std::make_shared<Services::PdfTron::PdfFileService>();
        Services::ServiceLocator::Initialise(locator);
        for (int i = 0; i < RecentFiles; ++i) {
            // The number is padded to three digits, so file 7 gets the token "{recent-007}".
            const QString token = QStringLiteral("{recent-%1}").arg(i, 3, 10, QLatin1Char('0'));
            const QString path = folder.filePath(QStringLiteral("File %1.pdf").arg(i));
            kit_test::write_file(path.toStdString(),
                                 kit_test::simple_pdf(1, "/Author (Ada Lovelace)"));
            // The same token keys the file and takes its place in the recent list. Ids and order
            // are later checked against that list.
            files->Files.insert(token, std::make_shared<Shared::Services::Storage::FileWrapper>(
                                           path, Shared::Services::Storage::StorageType::External));
            recent->Tokens.append(token);
        }
    }
    // Resetting keeps the next benchmark from finding a locator that belonged to this rig.
    ~FilesRig() { Services::ServiceLocator::ResetForTesting(); }

    std::shared_ptr<DashboardLocalFileModel> Local(std::shared_ptr<UserPdfFile> file)
    {
        return std::make_shared<DashboardLocalFileModel>(files, hosts, ui, app, std::move(file));
    }

    QTemporaryDir folder;
    // The UI thread service takes this object's address, so it is declared first and outlives the
    // rig's own reference to the service.
    QObject context;
    std::shared_ptr<Services::UIThreadService> ui = std::make_shared<Services::UIThreadService>(&context);
    std::shared_ptr<Services::DashboardLocator> locator = std::make_shared<Services::DashboardLocator>();
    std::shared_ptr<Services::DashboardRecentFiles> recent = std::make_shared<Services::DashboardRecentFiles>();
    std::shared_ptr<Services::DashboardFileSystem> files = std::make_shared<Services::DashboardFileSystem>();
    std::shared_ptr<Services::DashboardHosts> hosts = std::make_shared<Services::DashboardHosts>();
    std::shared_ptr<AppData::FakeAppModelApp> app = std::make_shared<AppData::FakeAppModelApp>();
    std::shared_ptr<Cloud::DashboardRepository> repository = std::make_shared<Cloud::DashboardRepository>();
    std::shared_ptr<Cloud::Services::DashboardDownloads> downloads = std::make_shared<Cloud::Services::DashboardDownloads>();
};

// Times a new service from its creation to the end of its first load. The files are written once,
// in the rig, outside the timing.
void RecentFilesToFirstLoad(benchmark::State& state)
{
    FilesRig rig;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        // Local entries are built by the rig, and the factory for online documents returns null,
        // so the 200 recent files alone make up the expected count.
        auto service = DashboardDataService::Create(
            rig.recent, rig.files, rig.repository, rig.downloads, rig.ui,
            [&](std::shared_ptr<UserPdfFile> file) { return rig.Local(std::move(file)); },
            [](Cloud::Data::DocumentMetaDataDto) { return std::shared_ptr<DashboardOnlineFileModel>(); });
        const bool loaded = Kestrova::Testing::WaitFor(service->WaitForInitialization());
        // The time is taken before the checks, which therefore cost the sample nothing.
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
        if (!loaded || service->AllFiles().Count() != RecentFiles) {
            state.SkipWithError("the first load did not list every file");
            break;
        }
        // The entry at each index must carry the token at that index, so a full list in the wrong
        // order fails too. The break leaves only this inner loop, and the service is still
        // disposed.
        for (int i = 0; i < RecentFiles; ++i) {
            if (service->AllFiles()[i]->Id() != rig.recent->Tokens[i]) {
                state.SkipWithError("the recent order was not kept");
                break;
            }
        }
        service->Dispose();
    }
    state.counters["files"] = RecentFiles;
}

// Reads two sizes of 200 thumbnails on 100 frames, 40,000 reads in all, and checks that they led
// to just 400 renders.
void ThumbnailReadsPerFrame(benchmark::State& state)
{
    FilesRig rig;
    rig.locator->Pdf.reset();
    QList<std::shared_ptr<DashboardLocalFileModel>> entries;
    for (const QString& token : rig.recent->Tokens) {
        auto file = Kestrova::Testing::WaitFor(rig.files->GetFile(token));
        auto entry = rig.Local(UserPdfFile::Create(file, token));
        // Entries are initialised before the clock starts, which leaves only the reads and the
        // event handling in the sample.
        Kestrova::Testing::WaitFor(entry->Initialize());
        entries.append(entry);
    }
    // The renders wait until the frames are over: every read meets a load in flight.
    rig.locator->Thumbnails->Release = std::make_shared<Shared::Types::Async::TaskCompletionSource<bool>>();
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        for (int frame = 0; frame < 100; ++frame) {
            for (const auto& entry : entries) {
                benchmark::DoNotOptimize(entry->GridThumbnail());
                benchmark::DoNotOptimize(entry->ListThumbnail());
            }
            // Events run between frames as they would in the application, so whatever the reads
            // have posted is handled before the next round of reads.
            QCoreApplication::processEvents();
        }
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
    }
    // Waits up to 20 seconds for the 400 renders to have started. The count is taken while they
    // are still held back, before finished pictures can change what a read does.
    Kestrova::Testing::QuickWindow::WaitUntil([&] { return rig.locator->Thumbnails->Renders == 2 * RecentFiles; }, 20000);
    const int loads = rig.locator->Thumbnails->Renders;
    rig.locator->Thumbnails->Release->TrySetResult(true);
    // Once released, the grid pictures are given time to arrive before the entries and the rig are
    // torn down.
    Kestrova::Testing::QuickWindow::WaitUntil([&] {
        return std::all_of(entries.cbegin(), entries.cend(), [](const auto& e) { return !e->GridThumbnail().isNull(); });
    }, 20000);
    // 400 renders over 2 * 200 give 1, the goal. Fewer renders than that fail the check below just
    // as more do.
    state.counters["loads_per_entry_and_size"] = static_cast<double>(loads) / (2.0 * RecentFiles);
    if (loads != 2 * RecentFiles)
        state.SkipWithError("a thumbnail was loaded more than once");
}

// One entry's grid thumbnail, read until it is there.
double GridThumbnailMilliseconds(FilesRig& rig, const QString& token)
{
    auto file = Kestrova::Testing::WaitFor(rig.files->GetFile(token));
    // A new entry on each call holds no picture yet, so a second call for the same token measures
    // the cache and not the entry's own memory.
    auto entry = rig.Local(UserPdfFile::Create(file, token));
    Kestrova::Testing::WaitFor(entry->Initialize());
    QElapsedTimer timer;
    timer.start();
    // The first read asks for the picture; the wait below reads again until one is there, for 20
    // seconds at most.
    entry->GridThumbnail();
    Kestrova::Testing::QuickWindow::WaitUntil([&] { return !entry->GridThumbnail().isNull(); }, 20000);
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// Runs the real thumbnail service instead of the rig's fake and reads each file twice, first
// without and then with a cached picture.
void LocalThumbnailMissAndHit(benchmark::State& state)
{
    FilesRig rig;
    QTemporaryDir local;
    // The local folder is a new, empty one, put in place before the thumbnail service is built on
    // these files.
    rig.files->Folders->Local =
        std::make_shared<Shared::Services::Storage::DirectoryWrapper>(local.path(), Shared::Services::Storage::StorageType::LocalState);
    auto kit = std::make_shared<Services::PdfTron::PdfFileService>();
    rig.locator->Thumbnails.reset();
    auto thumbnails = std::make_shared<Services::ThumbnailDumpService>(rig.files, kit);
    // Answers with the thumbnail service alone; every other service is null, so code reached from
    // here must cope without them.
    struct Locator final : Services::IServiceLocator
    {
        std::shared_ptr<Services::IPackageService> PackageService() const override { return nullptr; }
        std::shared_ptr<Services::IPdfFileService> PdfFileService() const override { return nullptr; }
        std::shared_ptr<Services::IThumbnailDumpService> ThumbnailDumpService() const override { return Thumbnails; }
        std::shared_ptr<Services::ICameraService> CameraService() const override { return nullptr; }
        std::shared_ptr<Services::IMarkupLibraryService> MarkupLibraryService() const override { return nullptr; }
        std::shared_ptr<Services::TestingOverrides> TestingOverrides() const override { return nullptr; }
        std::shared_ptr<Services::IOperatingSystemInfo> OperatingSystemInfo() const override { return nullptr; }
        std::shared_ptr<Services::IThumbnailDumpService> Thumbnails;
    };
    auto locator = std::make_shared<Locator>();
    locator->Thumbnails = thumbnails;
    // Takes the place of the locator the rig had published. The rig's destructor resets this one
    // in turn.
    Services::ServiceLocator::Initialise(locator);
    double worstMiss = 0;
    double worstHit = 0;
    int next = 0;
    for (auto _ : state) {
        // The 20 passes use 20 different tokens, so each first read is a miss. Past 200 passes the
        // tokens would come round again and find their pictures cached.
        const QString token = rig.recent->Tokens[next++ % RecentFiles];
        const double miss = GridThumbnailMilliseconds(rig, token);
        const double hit = GridThumbnailMilliseconds(rig, token);
        worstMiss = std::max(worstMiss, miss);
        worstHit = std::max(worstHit, hit);
        // The reported time is the pair together: a miss of 40 ms and a hit of 3 ms give 0.043
        // seconds. The counters below keep the two apart.
        state.SetIterationTime((miss + hit) / 1000);
    }
    state.counters["worst_miss_ms"] = worstMiss;
    state.counters["worst_hit_ms"] = worstHit;
}

} // namespace

BENCHMARK(LocalThumbnailMissAndHit)->Iterations(20)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(RecentFilesToFirstLoad)->Iterations(3)->Unit(benchmark::kMillisecond)->UseManualTime();
// One pass only, because the held-back release and the running render count are set up once,
// before the loop.
BENCHMARK(ThumbnailReadsPerFrame)->Iterations(1)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace dashboard_files_benchmark
