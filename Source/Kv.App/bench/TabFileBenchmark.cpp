// Writes of the tab file: one write of 100 tabs, and how many writes a
// scripted session of 10 tabs asks for (every change of the tabs and every
// property change of a loaded tab rewrites the file).
#include "Kv.App/tests/Services/DocumentHosts/DocumentHostFakes.h"

#include "Kv.App/Services/DocumentHostQueryService.h"
#include "Kv.App/Services/DocumentHostService.h"
#include "Kv.App/Services/DocumentOperationManager.h"

#include "Kv.DataModel.Win10/Services/FileSystemService/NullFileSystemService.h"
#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"
#include "Kv.DataModel/Services/Tabs/TabPersistenceService.h"

#include "Kv.Shared.Services.UI/Storage/DirectoryWrapper.h"
#include "Kv.Shared.Types/Async/BlockingWait.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <atomic>

namespace tab_file_benchmark {

namespace {

using namespace Kestrova;
using Shared::Services::Storage::IDirectory;

// Gives the tab service a single real directory, handed out both as the local state and as the
// local versioned folder. The roaming, temporary and scratch folders are null, so code run on top
// of this must not use them.
class BenchFolders final : public Services::ICommonFolders
{
public:
    explicit BenchFolders(std::shared_ptr<IDirectory> local) : _local(std::move(local)) {}
    uint32_t CurrentVersionVFolder() const override { return 2; }
    std::shared_ptr<IDirectory> LocalState() const override { return _local; }
    std::shared_ptr<IDirectory> RoamingState() const override { return nullptr; }
    std::shared_ptr<IDirectory> TempState() const override { return nullptr; }
    std::shared_ptr<IDirectory> LocalVFolder() const override { return _local; }
    std::shared_ptr<IDirectory> RoamingVFolder() const override { return nullptr; }
    std::shared_ptr<IDirectory> ScratchFolder() const override { return nullptr; }

private:
    std::shared_ptr<IDirectory> _local;
};

// Replaces only the application data folders, rooted at the given path; everything else keeps the
// behaviour of the null file system it derives from.
class BenchFileSystem final : public Services::NullFileSystemService
{
public:
    explicit BenchFileSystem(const QString& path)
        : _folders(std::make_shared<BenchFolders>(
              std::make_shared<Shared::Services::Storage::DirectoryWrapper>(path, Shared::Services::Storage::StorageType::LocalState)))
    {
    }
    std::shared_ptr<Services::ICommonFolders> AppData() const override { return _folders; }

private:
    std::shared_ptr<Services::ICommonFolders> _folders;
};

// Counts the writes asked for and lets the real service do them.
class CountingWrites final : public Services::ITabPersistenceService
{
public:
    explicit CountingWrites(std::shared_ptr<Services::ITabPersistenceService> inner) : _inner(std::move(inner)) {}
    Shared::Types::Async::SharedTask<void> SaveLoadedDocuments() override
    {
        // Counted before the call is passed on, so the number is of saves asked for, whatever the
        // inner service then does with each request.
        ++Writes;
        return _inner->SaveLoadedDocuments();
    }
    // Passed on without counting: Writes covers SaveLoadedDocuments alone.
    Shared::Types::Async::SharedTask<void> SaveStubs(QList<ContextDocStub> stubs) override { return _inner->SaveStubs(stubs); }
    Shared::Types::Async::SharedTask<QList<ContextDocStub>> LoadStubs() override { return _inner->LoadStubs(); }
    Shared::Types::Async::SharedTask<void> NotifyInitialiseComplete() override { return _inner->NotifyInitialiseComplete(); }
    // The history of closed tabs is cut off here: reads come back empty and changes are dropped,
    // and neither reaches the inner service.
    QList<Services::ClosedDocumentHostData> RecentlyClosedDocumentHosts() const override { return {}; }
    std::optional<Services::ClosedDocumentHostData> LatestClosedDocumentHost() const override { return std::nullopt; }
    void AddClosedDocumentHost(const Services::ClosedDocumentHostData&) override {}
    void AddClosedDocumentHosts(const QList<Services::ClosedDocumentHostData>&) override {}
    void RemoveLastClosedDocumentHost() override {}
    void RemoveClosedDocumentHost(const Services::ClosedDocumentHostData&) override {}
    void RemoveClosedDocumentHost(const QString&) override {}

    // Atomic, so requests coming from different threads would each be counted.
    std::atomic<int> Writes = 0;

private:
    std::shared_ptr<Services::ITabPersistenceService> _inner;
};

void SaveStubsOf100Tabs(benchmark::State& state)
{
    QTemporaryDir dir;
    // No window is added, because the tabs to write are passed in as stubs and not collected from
    // open windows.
    auto windows = std::make_shared<AppData::Window::AppModelWindows>();
    Services::TabPersistenceService service(std::make_shared<BenchFileSystem>(dir.path()),
                                            std::make_shared<Services::DocumentHostQueryService>(windows));
    QList<Shared::Canvas::Model::Data::ContextDoc::ContextDocStub> stubs;
    for (int i = 0; i < 100; ++i)
        stubs.push_back(Services::ContextDocs::Stub(QStringLiteral("Document %1.pdf").arg(i)));
    // Waiting inside the loop makes one iteration one finished write, and keeps two writes from
    // overlapping.
    for (auto _ : state)
        Shared::Types::Async::BlockingWait(service.SaveStubs(stubs));
    // Each iteration counts as 100 items, so the reported rate is tabs per second and not files
    // per second.
    state.SetItemsProcessed(state.iterations() * stubs.size());
}
BENCHMARK(SaveStubsOf100Tabs)->Unit(benchmark::kMillisecond);

// Open 10 tabs, switch through them, change each once, move one; the
// counter is the number of tab-file writes the session asks for.
void ScriptedTabSession(benchmark::State& state)
{
    // One folder serves all iterations, so a later session writes where the earlier ones did.
    QTemporaryDir dir;
    Services::ContextDocs docs;
    int writes = 0;
    for (auto _ : state) {
        // Windows, services and the counting wrapper are built anew for each session, so its count
        // starts at zero. This set-up is inside the timed loop and is part of the reported time.
        auto windows = std::make_shared<AppData::Window::AppModelWindows>();
        auto window = AppData::Window::AppModelWindow::Create(windows);
        auto queries = std::make_shared<Services::DocumentHostQueryService>(windows);
        auto persistence = std::make_shared<CountingWrites>(
            std::make_shared<Services::TabPersistenceService>(std::make_shared<BenchFileSystem>(dir.path()), queries));
        // The host service gets the counting wrapper as its persistence, which is how the saves it
        // asks for are seen. The wrapper still forwards to the real service, so the session
        // includes real saves.
        Services::DocumentHostService hosts(
            window->DocumentHosts(), persistence, queries, std::make_shared<Services::InlineUIThreadService>(),
            std::make_shared<Services::FakeBannerStack>(), std::make_shared<FileManagement::UnusedDiskStores>(),
            std::make_shared<Shared::Canvas::Model::UI::State::FakeCanvasModelUI>(),
            std::make_shared<AppData::FakeAppModelApp>(), std::make_shared<AppData::User::AppUserState>());
        AppData::UI::DocumentHostDisplay display;
        QList<std::shared_ptr<Services::IDocumentHost>> tabs;
        for (int i = 0; i < 10; ++i)
            tabs << hosts.CreateWithDocument(docs.Make(QStringLiteral("Tab %1").arg(i)));
        // Showing each tab in turn on the one display plays the part of the user switching tabs.
        for (const auto& tab : tabs)
            display.SetDocumentHost(tab);
        // The operation manager is set on the concrete host and not through the interface, so the
        // tabs made by the service have to be DocumentHost objects. Each tab gets its own manager,
        // which makes one change per tab.
        for (const auto& tab : tabs)
            std::dynamic_pointer_cast<Services::DocumentHost>(tab)->SetOperationManager(
                std::make_shared<Services::DocumentOperationManager>(std::make_shared<Services::InlineUIThreadService>(), ::Kestrova::Services::DocumentOperationType::Exporting, QStringLiteral("Export")));
        // Takes the first of the ten tabs to the last place, index 0 to index 9.
        hosts.Move(0, 9);
        // A last explicit save ends the session, and it is waited for before the counter is read.
        Shared::Types::Async::BlockingWait(hosts.PersistLoadedDocumentDetails());
        // Read before the window is disposed, so saves that closing it might ask for stay out of
        // the count. The assignment replaces the value of the iteration before: the counter
        // reports one session, not the sum of them all.
        writes = persistence->Writes.load();
        window->Dispose();
    }
    state.counters["writes"] = writes;
}
BENCHMARK(ScriptedTabSession)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace tab_file_benchmark
