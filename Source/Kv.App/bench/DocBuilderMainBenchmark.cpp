// The builder screen. FirstFrameOfARestoredThousandPages: the screen's model
// made over a saved build of ten 100-page PDFs, which it reads back from
// "builds.json", and its view put into a window, to the first frame drawn
// with the build's pages in the grid (goal: under 500 ms).
// IntakeBesideTheFilesController: ten 100-page PDFs added through the
// screen's intake (opened, turned into runs, the build saved) beside the same
// files opened and read through the files controller alone in the same
// iteration (goal: at most 1.2 times as long; the ratio is a counter), with
// the build's own part, the opened files' runs added to it, beside them.
#include "Views/Screens/NewDocumentBuilder/DocBuilderMainFakes.h"

#include "Kv.App/Services/ILegacyModalService.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/Data/DocBuilderIds.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/DocBuilderMain.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/PagesGridView.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/Window/AppModelWindowRegistrar.h"
#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Services.UI/Storage/DirectoryWrapper.h"
#include "Kv.Shared.Types/Async/EditsInFlight.h"

#include "KvTesting/Pdf/PdfTestFiles.h"
#include "KvTesting/QuickWindow.h"
#include "KvTesting/SharedTaskWait.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace doc_builder_main_benchmark {

namespace {

using namespace Kestrova::Services::FileRoad::DocBuilderTesting;
namespace DocumentBuilder = Kestrova::DocumentBuilder;
using Kestrova::Shared::Types::Async::EditsInFlight;
using Kestrova::Testing::QuickWindow;
using Kestrova::Testing::WaitFor;
using Kestrova::Views::Screens::NewDocumentBuilder::DocBuilderMain;

constexpr int kFiles = 10;
constexpr int kPagesEach = 100;

class AppFolders final : public Kestrova::Services::ICommonFolders
{
public:
    explicit AppFolders(const QString& path)
        : _folder(std::make_shared<Kestrova::Shared::Services::Storage::DirectoryWrapper>(path, StorageType::LocalState))
    {
    }
    uint32_t CurrentVersionVFolder() const override { return 2; }
    std::shared_ptr<Kestrova::Shared::Services::Storage::IDirectory> LocalState() const override { return _folder; }
    std::shared_ptr<Kestrova::Shared::Services::Storage::IDirectory> RoamingState() const override { return _folder; }
    std::shared_ptr<Kestrova::Shared::Services::Storage::IDirectory> TempState() const override { return _folder; }
    std::shared_ptr<Kestrova::Shared::Services::Storage::IDirectory> LocalVFolder() const override { return _folder; }
    std::shared_ptr<Kestrova::Shared::Services::Storage::IDirectory> RoamingVFolder() const override { return _folder; }
    std::shared_ptr<Kestrova::Shared::Services::Storage::IDirectory> ScratchFolder() const override { return _folder; }

private:
    std::shared_ptr<Kestrova::Shared::Services::Storage::DirectoryWrapper> _folder;
};

// No file here is protected: the prompt is never asked for.
class NoPrompts final : public Kestrova::Services::ILegacyModalService
{
public:
    CurrentObservable& Current() override { return _current; }
    void Enqueue(std::shared_ptr<Kestrova::Services::IDialogOperation>) override {}

private:
    std::shared_ptr<Kestrova::Shared::Foundation::Observable<ILegacyModalService*,
                                                             std::shared_ptr<Kestrova::Services::IDialogOperation>>>
        _source;
    CurrentObservable _current{this, _source, nullptr};
};

// Ten text PDFs of the user's and the screen's services over an application
// folder of their own.
struct Rig
{
    Rig()
    {
        Kestrova::Shared::Diagnostics::UIThreadRegistry::Register();
        QDir().mkpath(root.filePath(QStringLiteral("app")));
        for (int i = 0; i < kFiles; ++i) {
            const QString path = root.filePath(QStringLiteral("source-%1.pdf").arg(i));
            kit_test::write_file(path.toStdString(), kit_test::text_pdf(kPagesEach));
            sources.push_back(std::make_shared<FileWrapper>(path, StorageType::External));
        }
        files->Application = std::make_shared<AppFolders>(root.filePath(QStringLiteral("app")));
        registrar->RegisterDocBuilderPrerequisiteActions([] {});
    }
    ~Rig() { Kestrova::Shared::Diagnostics::UIThreadRegistry::Unregister(); }

    std::shared_ptr<DocBuilderMainViewModel> MakeModel()
    {
        DocBuilderMainViewModel::Services services;
        services.FileController = controller;
        services.FileSystem = files;
        services.AppSettings = settings;
        services.PdfFiles = kit;
        services.UIThread = uiThread;
        services.LegacyModals = prompts;
        services.Modals = modals;
        services.Dialogs = dialogs;
        services.Workspace = workspace;
        services.DocBuilder = builds;
        services.WindowRegistrar = registrar;
        services.Serialization = storage;
        services.Shortcuts = shortcuts;
        services.UseCounts = useCounts;
        auto filesService = files;
        auto pdf = kit;
        auto appSettings = settings;
        auto dialog = modals;
        return DocBuilderMainViewModel::Create(services, [=](std::shared_ptr<DocBuilderBuildModel> build) {
            return std::make_shared<PagesViewBuild>(filesService, pdf, dialog, appSettings, std::move(build));
        });
    }

    QTemporaryDir root;
    QList<std::shared_ptr<IFile>> sources;
    std::shared_ptr<Kestrova::Services::PdfTron::PdfFileService> kit =
        std::make_shared<Kestrova::Services::PdfTron::PdfFileService>();
    std::shared_ptr<BuilderFiles> files = std::make_shared<BuilderFiles>();
    std::shared_ptr<KitFiles> controller = std::make_shared<KitFiles>(kit);
    std::shared_ptr<Kestrova::AppData::Settings::AppSettings> settings =
        std::make_shared<Kestrova::AppData::Settings::AppSettings>(root.filePath(QStringLiteral("local.json")),
                                                                   root.filePath(QStringLiteral("roaming.json")));
    std::shared_ptr<BuilderUIThread> uiThread = std::make_shared<BuilderUIThread>();
    std::shared_ptr<NoPrompts> prompts = std::make_shared<NoPrompts>();
    std::shared_ptr<ExtractModals> modals = std::make_shared<ExtractModals>();
    std::shared_ptr<MessageDialogs> dialogs = std::make_shared<MessageDialogs>();
    std::shared_ptr<BuilderWorkspace> workspace = std::make_shared<BuilderWorkspace>();
    std::shared_ptr<HeldBuilds> builds = std::make_shared<HeldBuilds>();
    std::shared_ptr<Kestrova::AppData::Window::AppModelWindowRegistrar> registrar =
        std::make_shared<Kestrova::AppData::Window::AppModelWindowRegistrar>();
    std::shared_ptr<DocBuilderSerializationService> storage = std::make_shared<DocBuilderSerializationService>(files, kit);
    std::shared_ptr<BuilderShortcuts> shortcuts = std::make_shared<BuilderShortcuts>();
    std::shared_ptr<UseCounts> useCounts = std::make_shared<UseCounts>();
    std::shared_ptr<FixedWindow> facade = std::make_shared<FixedWindow>();
};

std::size_t PageCount(const DocBuilderMainViewModel& model)
{
    return model.Build() ? static_cast<std::size_t>(model.Build()->AllPages().size()) : 0;
}

void BM_DocBuilderFirstFrameOfARestoredThousandPages(benchmark::State& state)
{
    Rig rig;
    constexpr std::size_t pages = kFiles * kPagesEach;
    {
        // The build the user left: added once, saved, the screen gone.
        auto first = rig.MakeModel();
        QuickWindow::WaitUntil([&] { return !first->IsLoading(); });
        WaitFor(first->AddIFileList(rig.sources));
        if (PageCount(*first) != pages) {
            state.SkipWithError("the build was not made");
            return;
        }
        WaitFor(rig.storage->Serialize(*first->Build()));
        first->Dispose();
    }
    QuickWindow window(1200, 800);
    window.Window->grabWindow();
    for (auto _ : state) {
        auto model = rig.MakeModel();
        auto view = std::make_shared<DocBuilderMain>(rig.files, rig.workspace, rig.facade, model);
        if (!view->Item()) {
            state.SkipWithError("the screen could not be made");
            return;
        }
        view->Item()->setParentItem(window.Root());
        view->Item()->setSize(QSizeF(1200, 800));
        const bool shown = QuickWindow::WaitUntil([&] {
            auto* grid = view->Grid() ? view->Grid()->findChild<QQuickItem*>(QStringLiteral("RHSDocuments")) : nullptr;
            return PageCount(*model) == pages && grid && grid->property("count").toInt() > 0;
        });
        if (!shown) {
            state.SkipWithError("the restored build did not reach the grid");
            return;
        }
        benchmark::DoNotOptimize(window.Window->grabWindow());
        state.PauseTiming();
        view.reset();
        model->Dispose();
        model.reset();
        QuickWindow::ProcessEvents();
        state.ResumeTiming();
    }
    state.counters["pages"] = benchmark::Counter(static_cast<double>(pages));
}
BENCHMARK(BM_DocBuilderFirstFrameOfARestoredThousandPages)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// Each iteration adds the ten files to an empty build through the intake
// (its time) and opens and reads the same ten through the files controller
// (the counter beside it), so both meet the same load on the machine. The
// saves of the builds are waited for between the timed parts.
void BM_DocBuilderIntakeBesideTheFilesController(benchmark::State& state)
{
    Rig rig;
    auto model = rig.MakeModel();
    QuickWindow::WaitUntil([&] { return !model->IsLoading(); });
    // The same files already open, for the screen's part alone: the runs
    // put into the build, with the grid, the cards and the save it starts.
    QList<std::shared_ptr<Kestrova::Shared::Document::IDocument>> opened;
    for (const auto& source : rig.sources) {
        auto document = WaitFor(rig.controller->OpenPdf(source, true));
        document->Initialize();
        opened.push_back(document);
    }
    double intakeSeconds = 0;
    double controllerSeconds = 0;
    double addSeconds = 0;
    int batch = 0;
    for (auto _ : state) {
        model->SetDocBuilderModel(std::make_shared<DocBuilderBuildModel>());
        QElapsedTimer clock;
        clock.start();
        WaitFor(model->AddIFileList(rig.sources));
        const double intake = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        if (PageCount(*model) != static_cast<std::size_t>(kFiles * kPagesEach)) {
            state.SkipWithError("the intake did not add every page");
            return;
        }
        // The save the intake started copies the ten files in the
        // background; it ends before the controller's turn, so neither
        // side is timed beside the other's disk work.
        WaitFor(EditsInFlight::Instance().WhenDone());
        clock.restart();
        std::size_t read = 0;
        for (const auto& source : rig.sources) {
            auto document = WaitFor(rig.controller->OpenPdf(source, true));
            document->Initialize();
            read += document->PageCount();
        }
        const double alone = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        benchmark::DoNotOptimize(read);

        model->SetDocBuilderModel(std::make_shared<DocBuilderBuildModel>());
        QList<std::shared_ptr<DocumentBuilder::Data::DocBuilderDocumentModel>> runs;
        for (int i = 0; i < opened.size(); ++i) {
            const QString id = DocumentBuilder::Data::DocBuilderIds::NewId();
            const QString cache = rig.root.filePath(QStringLiteral("app/cards/%1").arg(++batch));
            QDir().mkpath(cache);
            runs.push_back(std::make_shared<DocumentBuilder::Data::DocBuilderDocumentModel>(
                rig.sources.at(i), 0, opened.at(i), id,
                std::make_shared<Kestrova::Shared::Services::Storage::DirectoryWrapper>(cache, StorageType::LocalState),
                model->Build()->GetColorTheme(id, i)));
        }
        clock.restart();
        model->Build()->AddDocuments(runs);
        addSeconds += static_cast<double>(clock.nsecsElapsed()) / 1e9;
        QuickWindow::ProcessEvents();
        WaitFor(EditsInFlight::Instance().WhenDone());

        state.SetIterationTime(intake);
        intakeSeconds += intake;
        controllerSeconds += alone;
    }
    state.counters["controller_ms"] =
        benchmark::Counter(controllerSeconds * 1000.0 / static_cast<double>(state.iterations()));
    state.counters["add_to_build_ms"] =
        benchmark::Counter(addSeconds * 1000.0 / static_cast<double>(state.iterations()));
    state.counters["ratio"] = benchmark::Counter(controllerSeconds > 0 ? intakeSeconds / controllerSeconds : 0);
}
BENCHMARK(BM_DocBuilderIntakeBesideTheFilesController)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(10)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

} // namespace
} // namespace doc_builder_main_benchmark
