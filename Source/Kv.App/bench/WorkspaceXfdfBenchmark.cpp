// XFDF import and export, flatten and clear of a whole 1,000-page document
// with 10,000 annotations from the workspace, beside the bare editor or
// document call in the same run, with the longest the UI thread went
// without serving its event queue while the workspace's command ran.
#include "Views/Workspace/WorkspaceCommandFakes.h"

#include "Kv.Shared.Canvas/Services/Geometry/Win2dGeometryService.h"
#include "Kv.Shared.Canvas.Model/Data/Scratch/DocumentScratch.h"
#include "Kv.Shared.Canvas.Model/Data/Storage/UserPdfFile.h"
#include "Kv.Shared.Document.PdfTron/Services/PdfFileService.h"
#include "Kv.Shared.Document/Data/DataRectangle.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Services.UI/Storage/DirectoryWrapper.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"

#include "KvTesting/Pdf/PdfTestFiles.h"
#include "KvTesting/SharedTaskWait.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <vector>

namespace workspace_xfdf_benchmark {

namespace {

using namespace Kestrova;
using Kestrova::Testing::WaitFor;
using Shared::Services::Storage::DirectoryWrapper;
using Shared::Services::Storage::FileWrapper;
using Shared::Services::Storage::StorageType;
using ContextDoc = Shared::Canvas::Model::Data::ContextDoc::ContextDoc;

constexpr int Pages = 1000;
constexpr int AnnotationsPerPage = 10;

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double Ms(const QElapsedTimer& timer) { return static_cast<double>(timer.nsecsElapsed()) / 1e6; }

// The longest gap between two turns of the UI thread's event queue while
// work runs, the start and end of the work included, and the most processor
// time the UI thread spent within one gap: on a loaded machine a gap may be
// the thread waiting for a processor, not working.
class StallMonitor
{
public:
    struct Stall
    {
        double WallMs = 0;
        double BusyMs = 0;
    };

    StallMonitor()
    {
        _timer.setInterval(1);
        _timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&_timer, &QTimer::timeout, [this] { Tick(); });
    }
    Stall Measure(const std::function<void()>& work)
    {
        _longest = {};
        _clock.start();
        _last = 0;
        _lastCpu = ThreadCpuMs();
        _timer.start();
        work();
        Tick();
        _timer.stop();
        return _longest;
    }

private:
    static double ThreadCpuMs()
    {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
    }
    void Tick()
    {
        const double now = Ms(_clock);
        const double cpu = ThreadCpuMs();
        _longest.WallMs = std::max(_longest.WallMs, now - _last);
        _longest.BusyMs = std::max(_longest.BusyMs, cpu - _lastCpu);
        _last = now;
        _lastCpu = cpu;
    }
    QTimer _timer;
    QElapsedTimer _clock;
    double _last = 0;
    double _lastCpu = 0;
    Stall _longest;
};

// A 1,000-page document with ten rectangles on each page, open in a tab of
// a workspace over the tests' fakes.
class XfdfFixture
{
public:
    XfdfFixture()
    {
        const QString path = _dir.filePath(QStringLiteral("User.pdf"));
        const std::string bytes = kit_test::simple_pdf(Pages);
        {
            QFile file(path);
            file.open(QIODevice::WriteOnly);
            file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        }
        auto kit = std::make_shared<Services::PdfTron::PdfFileService>();
        auto source = Shared::Canvas::Model::Data::Storage::UserPdfFile::Create(
            std::make_shared<FileWrapper>(path, StorageType::External), QStringLiteral("token-user"));
        Doc = std::make_shared<ContextDoc>(
            Services::ContextDocs::Stub(QStringLiteral("User")), std::move(source),
            std::make_shared<Services::NoOnlineDocuments>(),
            [kit](std::shared_ptr<Shared::Services::Storage::IDirectory> directory) {
                return std::make_shared<Shared::Canvas::Model::Data::Scratch::DocumentScratch>(directory, kit);
            },
            [this](Shared::Canvas::Model::Data::ContextDoc::IDataEditorDelegate& editorDelegate, bool unsaved) {
                return std::make_unique<Shared::Canvas::Model::Data::ContextDoc::DataEditor>(editorDelegate, unsaved,
                                                                                             _author);
            });
        const QString scratch = _dir.filePath(QStringLiteral("scratch"));
        QDir().mkpath(scratch);
        WaitFor(Doc->InitializeScratchDirectoryAsync(std::make_shared<DirectoryWrapper>(scratch, StorageType::LocalState)));
        WaitFor(Doc->EnsurePdfDocIsReady());
        Doc->SetDisplayName(QStringLiteral("User"));

        QList<std::shared_ptr<Shared::Document::Data::DataPageElementBase>> records;
        for (int number = 1; number <= Pages; ++number) {
            const auto page = Doc->Document()->GetPage(static_cast<std::uint32_t>(number));
            for (int i = 0; i < AnnotationsPerPage; ++i) {
                const double x = 20.0 + i * 40.0;
                records << Shared::Document::Data::DataRectangle::CreateNew(
                    page, Shared::Types::Geometry::Rectangle2D(x, 20, x + 30, 50), Shared::Types::Numerics::UFloat(1.0f),
                    Shared::Types::Color::ColorComponents(0xFF0000FFu), Shared::Types::Color::ColorComponents(0u), {},
                    Shared::Types::Geometry::Enumerations::BorderStyle::None);
            }
        }
        Doc->DataEditor().AddElements(records);
        Settle();
        Xfdf = Doc->ExportXfdf();
        XfdfFile = std::make_shared<FileWrapper>(_dir.filePath(QStringLiteral("All.xfdf")), StorageType::External);
        WaitFor(XfdfFile->WriteText(Xfdf));
        ExportTarget = std::make_shared<FileWrapper>(_dir.filePath(QStringLiteral("Out.xfdf")), StorageType::External);

        ViewModel = Window.MakeViewModel();
        ViewModel->SetCommandServices(Commands.Services());
        WaitFor(ViewModel->Activate());
        Host = Window.hosts->CreateWithDocument(Doc);
    }
    ~XfdfFixture()
    {
        Settle();
        Host.reset();
        ViewModel.reset();
        QCoreApplication::processEvents();
    }

    int Annotations() const
    {
        int count = 0;
        for (std::uint32_t page = 1; page <= Doc->Document()->PageCount(); ++page)
            count += static_cast<int>(Doc->Document()->GetPage(page)->GetAllAnnotations().size());
        return count;
    }
    // The scratch copy written and the queued events served.
    void Settle()
    {
        WaitFor(Doc->WaitForScratchWrites());
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    void ClearAll() { Doc->DataEditor().ClearAnnotations(Shared::Types::Numerics::Range<std::uint32_t>(1, Pages)); }

    QTemporaryDir _dir;
    Services::AuthorSettings _author;
    std::shared_ptr<ContextDoc> Doc;
    QString Xfdf;
    std::shared_ptr<FileWrapper> XfdfFile;
    std::shared_ptr<FileWrapper> ExportTarget;
    Views::Workspace::Testing::WorkspaceWindow Window;
    Views::Workspace::Testing::CommandServiceFakes Commands;
    std::shared_ptr<Views::Workspace::WorkspaceViewModel> ViewModel;
    std::shared_ptr<Services::IDocumentHost> Host;
};

// One command: before() sets the document up (not timed), bare() is the
// editor or document call alone on the UI thread, then the events it queued
// there; command() the workspace's command.
struct Case
{
    std::function<void(XfdfFixture&)> before;
    std::function<void(XfdfFixture&)> bare;
    std::function<Shared::Types::Async::SharedTask<void>(XfdfFixture&)> command;
    // The annotations the document must hold afterwards.
    int expected;
};

void Run(benchmark::State& state, const Case& row)
{
    XfdfFixture f;
    StallMonitor monitor;
    std::vector<double> bare, workspace, stalls;
    StallMonitor::Stall longest;
    int index = 0;
    for (auto _ : state) {
        // Each goes first every other round.
        for (int turn = 0; turn < 2; ++turn) {
            const bool isBare = (turn == 0) == (index % 2 == 0);
            row.before(f);
            f.Settle();
            QElapsedTimer timer;
            timer.start();
            if (isBare) {
                row.bare(f);
                // What the change queued for the UI thread counts too, as it
                // does while the workspace's command is awaited.
                for (int i = 0; i < 5; ++i)
                    QCoreApplication::processEvents();
                bare.push_back(Ms(timer));
            } else {
                const auto stall = monitor.Measure([&] { WaitFor(row.command(f)); });
                workspace.push_back(Ms(timer));
                stalls.push_back(stall.WallMs);
                longest.WallMs = std::max(longest.WallMs, stall.WallMs);
                longest.BusyMs = std::max(longest.BusyMs, stall.BusyMs);
                state.SetIterationTime(workspace.back() / 1e3);
            }
            if (f.Annotations() != row.expected) {
                state.SkipWithError("the command did not do its work");
                return;
            }
        }
        ++index;
    }
    const double bareMs = Median(bare);
    const double workspaceMs = Median(workspace);
    state.counters["bare_ms"] = bareMs;
    state.counters["workspace_ms"] = workspaceMs;
    state.counters["ratio"] = bareMs > 0 ? workspaceMs / bareMs : 0;
    // The longest stall of all rounds, its median over the rounds, and the
    // longest the UI thread worked without serving its queue.
    state.counters["ui_stall_ms"] = longest.WallMs;
    state.counters["ui_stall_median_ms"] = Median(stalls);
    state.counters["ui_busy_ms"] = longest.BusyMs;
}

constexpr int All = Pages * AnnotationsPerPage;

void ImportXfdf(benchmark::State& state)
{
    Run(state, {[](XfdfFixture& f) {
                    f.ClearAll();
                    f.Window.fileSystem->PickedFile = f.XfdfFile;
                },
                [](XfdfFixture& f) { f.Doc->DataEditor().ImportXfdf(f.Xfdf); },
                [](XfdfFixture& f) { return f.ViewModel->ImportXfdf(f.Host->DocId()); }, All});
}

void ExportXfdf(benchmark::State& state)
{
    Run(state, {[](XfdfFixture& f) { f.Window.fileSystem->SaveTarget = f.ExportTarget; },
                [](XfdfFixture& f) { benchmark::DoNotOptimize(f.Doc->ExportXfdf()); },
                [](XfdfFixture& f) { return f.ViewModel->ExportXfdf(f.Host->DocId()); }, All});
}

// Flattened pages keep their drawing, so each round starts from the XFDF.
void FlattenAnnots(benchmark::State& state)
{
    Run(state, {[](XfdfFixture& f) {
                    if (f.Annotations() == 0)
                        f.Doc->DataEditor().ImportXfdf(f.Xfdf);
                },
                [](XfdfFixture& f) { f.Doc->DataEditor().FlattenAnnotations(false); },
                [](XfdfFixture& f) { return f.ViewModel->FlattenAnnots(f.Host->DocId()); }, 0});
}

void ClearAnnots(benchmark::State& state)
{
    Run(state, {[](XfdfFixture& f) {
                    if (f.Annotations() == 0)
                        f.Doc->DataEditor().ImportXfdf(f.Xfdf);
                },
                [](XfdfFixture& f) { f.ClearAll(); },
                [](XfdfFixture& f) { return f.ViewModel->ClearAnnots(f.Host->DocId()); }, 0});
}

BENCHMARK(ImportXfdf)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ExportXfdf)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(FlattenAnnots)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ClearAnnots)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

// The commands' work waits on Qt's thread pools and events.
} // namespace workspace_xfdf_benchmark

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Kestrova::Shared::Canvas::Services::Geometry::Win2dGeometryService::Install();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
