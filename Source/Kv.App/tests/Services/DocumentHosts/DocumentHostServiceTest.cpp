// A window's tabs, across windows: creation rules, announcements, disposal,
// duplicates and the cloud-availability rule.
#include "Services/DocumentHosts/DocumentHostFakes.h"

#include "Kv.App/Services/DocumentHostQueryService.h"
#include "Kv.App/Services/DocumentHostService.h"
#include "Kv.App/Services/DocumentOperationManager.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include "KvTesting/RecordingLoggingService.h"
#include "KvTesting/SharedTaskWait.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace Kestrova::Services {
namespace document_host_service_test {

namespace {

using Shared::Diagnostics::Logging::Logger;
using Shared::Diagnostics::Logging::Testing::RecordingLoggingService;
using Shared::Types::Async::SharedTask;
using Shared::Types::Async::TaskCompletionSource;
using Shared::Types::Collections::NotifyCollectionChangedAction;
using HostPtr = std::shared_ptr<IDocumentHost>;

// A copy of one LoadedDocumentsChanged event, taken so that tests can inspect it after the handler
// has returned.
struct Announcement
{
    NotifyCollectionChangedAction Action;
    // The hosts added or removed by this event; empty when the event carries no list.
    QList<HostPtr> Items;
    // The full list of loaded hosts as passed with the event, which is the state after the change.
    QList<HostPtr> Loaded;
};

// One window under test: its model, the service working on that model and the events the service
// raised. It must keep its address, because the event handler holds a reference to it.
struct Window
{
    std::shared_ptr<AppData::Window::AppModelWindow> Model;
    std::shared_ptr<DocumentHostService> Service;
    std::vector<Announcement> Announcements;
    // Declared last and so destroyed first, before the list that the handler writes to.
    Shared::Types::Framework::EventConnection Connection;
};

class DocumentHostServiceTest : public ::testing::Test
{
protected:
    // The recorder is attached for the length of one test and detached afterwards, so each test
    // sees its own entries.
    void SetUp() override { Logger::Attach(log); }
    void TearDown() override { Logger::Detach(log); }

    // Builds a window and starts recording its announcements. Windows of one test share all the
    // other collaborators, which is what lets a change in one window affect the decisions of
    // another.
    Window& NewWindow()
    {
        // The vector holds pointers, so adding a second window may move the pointers but not the
        // windows. Tests rely on this when they keep a reference to the first.
        auto& window = *windowList.emplace_back(std::make_unique<Window>());
        // Creating the model with the shared collection makes the window visible to the query
        // service, which is built over the same collection.
        window.Model = AppData::Window::AppModelWindow::Create(windows);
        window.Service = std::make_shared<DocumentHostService>(window.Model->DocumentHosts(), persistence, queries, uiThread,
                                                               banners, diskStores, canvas, appModel, userState);
        window.Connection = window.Service->LoadedDocumentsChanged.Subscribe(
            [&window](const QList<HostPtr>& loaded, const NotifyCollectionChangedEventArgs<HostPtr>& e) {
                // Any action other than Add is read from the old items, so a removal lists the
                // hosts that left.
                const auto& items = e.Action() == NotifyCollectionChangedAction::Add ? e.NewItems() : e.OldItems();
                window.Announcements.push_back({e.Action(), items ? *items : QList<HostPtr>(), loaded});
            });
        return window;
    }

    // Makes a host without a document that belongs to no window yet. The test adds it where it is
    // needed.
    std::shared_ptr<DocumentHost> Placeholder(const QString& cloudId = {})
    {
        return ::Kestrova::Services::MakeHost(nullptr, QStringLiteral("Opening"), cloudId,
                                              nullptr);
    }

    bool Logged(const QString& message) const
    {
        // The text may be stored in either field, depending on how the entry was logged, so both
        // are compared.
        return std::any_of(log->Entries.begin(), log->Entries.end(),
                           [&](const auto& entry) { return entry.Message == message || entry.OtherInfo == message; });
    }

    std::shared_ptr<RecordingLoggingService> log = std::make_shared<RecordingLoggingService>();
    std::shared_ptr<AppData::Window::AppModelWindows> windows = std::make_shared<AppData::Window::AppModelWindows>();
    // Members are initialised in the order they are declared, so this must stay below windows,
    // which it takes as its argument.
    std::shared_ptr<DocumentHostQueryService> queries = std::make_shared<DocumentHostQueryService>(windows);
    std::shared_ptr<CountingTabPersistence> persistence = std::make_shared<CountingTabPersistence>();
    std::shared_ptr<InlineUIThreadService> uiThread = std::make_shared<InlineUIThreadService>();
    std::shared_ptr<FakeBannerStack> banners = std::make_shared<FakeBannerStack>();
    std::shared_ptr<::Kestrova::FileManagement::UnusedDiskStores> diskStores = std::make_shared<::Kestrova::FileManagement::UnusedDiskStores>();
    std::shared_ptr<Shared::Canvas::Model::UI::State::FakeCanvasModelUI> canvas =
        std::make_shared<Shared::Canvas::Model::UI::State::FakeCanvasModelUI>();
    std::shared_ptr<AppData::FakeAppModelApp> appModel = std::make_shared<AppData::FakeAppModelApp>();
    std::shared_ptr<AppData::User::AppUserState> userState = std::make_shared<AppData::User::AppUserState>();
    std::vector<std::unique_ptr<Window>> windowList;
    ContextDocs docs;
};

TEST_F(DocumentHostServiceTest, APlaceholderWithACloudIdOfAnOpenTabIsThatTab)
{
    auto& window = NewWindow();
    const auto cloud = window.Service->CreateWithoutDocument(QStringLiteral("Plan"), QStringLiteral("c-1"), nullptr);
    // Title and operation differ from the first call on purpose; the cloud id alone decides that
    // this is the same tab.
    const auto again = window.Service->CreateWithoutDocument(QStringLiteral("Plan again"), QStringLiteral("c-1"),
                                                             std::make_shared<DocumentOperationManager>(std::make_shared<::Kestrova::Services::InlineUIThreadService>(), ::Kestrova::Services::DocumentOperationType::Exporting, QStringLiteral("Export")));
    EXPECT_EQ(again, cloud);
    // The operation passed with the second call is dropped and not attached to the tab that was
    // already open.
    EXPECT_EQ(std::dynamic_pointer_cast<DocumentHost>(again)->OperationManager(), nullptr);

    const auto local1 = window.Service->CreateWithoutDocument(QStringLiteral("Local"), QString(), nullptr);
    // An empty cloud id is not compared, so two local placeholders stay separate even with equal
    // titles. Together with the one cloud tab that makes 3.
    const auto local2 = window.Service->CreateWithoutDocument(QStringLiteral("Local"), QString(), nullptr);
    EXPECT_NE(local1, local2);
    EXPECT_EQ(window.Model->DocumentHosts()->Count(), 3);
    EXPECT_TRUE(cloud->IsCloud());
    EXPECT_FALSE(local1->IsCloud());
}

TEST_F(DocumentHostServiceTest, ASecondContextWithTheSameUniqueIdGivesTheOpenTab)
{
    auto& window = NewWindow();
    // Two separate context objects share this id, so a match by pointer would not find the open
    // tab.
    const QUuid id = QUuid::createUuid();
    const auto first = docs.Make(QStringLiteral("A"), QString(), id);
    const auto second = docs.Make(QStringLiteral("A"), QString(), id);

    const auto host = window.Service->CreateWithDocument(first);
    EXPECT_EQ(window.Service->CreateWithDocument(second), host);
    // The open tab keeps the context it already had; the second one is not swapped in.
    EXPECT_EQ(host->Doc(), first);
    EXPECT_EQ(window.Model->DocumentHosts()->Count(), 1);
}

TEST_F(DocumentHostServiceTest, ArgumentErrorsNameTheArgument)
{
    auto& window = NewWindow();
    const auto nameless = docs.Make(QStringLiteral("A"));
    // The name is removed afterwards because the helper gives its documents one.
    nameless->SetDisplayName(QString());
    // Pairs a call with the argument name its exception must carry. A document without a display
    // name is reported under Value, not under contextDoc.
    const std::vector<std::pair<std::function<void()>, QString>> cases = {
        {[&] { window.Service->CreateWithoutDocument(QString(), QStringLiteral("c"), nullptr); }, "displayName"},
        {[&] { window.Service->CreateWithDocument(nullptr); }, "contextDoc"},
        {[&] { window.Service->CreateWithDocument(nameless); }, "Value"},
    };
    for (const auto& [call, name] : cases) {
        SCOPED_TRACE(name.toStdString());
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (const Shared::Diagnostics::ArgumentException& e) {
            EXPECT_EQ(e.ParamName(), name);
        }
    }
    // Checked after all the calls: a rejected creation must not leave a half-made tab behind.
    EXPECT_TRUE(window.Model->DocumentHosts()->IsEmpty());
}

TEST_F(DocumentHostServiceTest, HostsAreAnnouncedOnlyOnceTheirDocumentIsSet)
{
    auto& window = NewWindow();
    // The tab is in the window from here on, but listeners hear of it when it has a document to
    // show.
    const auto placeholder = window.Service->CreateWithoutDocument(QStringLiteral("Opening"), QString(), nullptr);
    EXPECT_TRUE(window.Announcements.empty());

    // The document is set on the host, not through the service. The service observes its hosts and
    // turns this change into an Add announcement.
    std::dynamic_pointer_cast<DocumentHost>(placeholder)->SetDocument(docs.Make(QStringLiteral("Opened")));
    ASSERT_EQ(window.Announcements.size(), 1u);
    EXPECT_EQ(window.Announcements[0].Action, NotifyCollectionChangedAction::Add);
    EXPECT_EQ(window.Announcements[0].Items, QList<HostPtr>{placeholder});
    EXPECT_EQ(window.Announcements[0].Loaded, QList<HostPtr>{placeholder});

    const auto opened = window.Service->CreateWithDocument(docs.Make(QStringLiteral("Second")));
    ASSERT_EQ(window.Announcements.size(), 2u);
    // A host created with its document is announced at once, and the loaded list follows the order
    // of the tabs.
    EXPECT_EQ(window.Announcements[1].Loaded, (QList<HostPtr>{placeholder, opened}));

    window.Service->Remove(opened);
    ASSERT_EQ(window.Announcements.size(), 3u);
    EXPECT_EQ(window.Announcements[2].Action, NotifyCollectionChangedAction::Remove);
    EXPECT_EQ(window.Announcements[2].Items, QList<HostPtr>{opened});
    // The removed host is named in Items but is already gone from Loaded.
    EXPECT_EQ(window.Announcements[2].Loaded, QList<HostPtr>{placeholder});
    EXPECT_EQ(window.Service->GetLoadedDocuments(), QList<HostPtr>{placeholder});
}

TEST_F(DocumentHostServiceTest, AHostIsDisposedOnlyWhenItLeavesTheLastWindow)
{
    auto& first = NewWindow();
    auto& second = NewWindow();
    const auto loaded = std::dynamic_pointer_cast<DocumentHost>(first.Service->CreateWithDocument(docs.Make(QStringLiteral("A"))));
    second.Service->AddDocumentHostIfUnique(loaded);
    // Adding the same host again is a no-op, hence the count of 1 below.
    second.Service->AddDocumentHostIfUnique(loaded);
    EXPECT_EQ(second.Model->DocumentHosts()->Count(), 1);

    first.Service->Remove(loaded);
    // The second window still shows this host, so disposing it now would take the document away
    // from a tab in use.
    EXPECT_FALSE(loaded->IsDisposed());
    second.Service->Remove(loaded);
    EXPECT_TRUE(loaded->IsDisposed());
}

TEST_F(DocumentHostServiceTest, AHostStillLoadingIsNotDisposedWhileAnotherWindowHoldsIt)
{
    auto& first = NewWindow();
    auto& second = NewWindow();
    // This host has no document, so the loaded-document queries do not list it. Deciding on
    // disposal from those queries alone would dispose it while the second window still holds it.
    const auto loading = Placeholder();
    first.Service->AddDocumentHostIfUnique(loading);
    second.Service->AddDocumentHostIfUnique(loading);

    first.Service->Remove(loading);
    EXPECT_FALSE(loading->IsDisposed());
    second.Service->Remove(loading);
    EXPECT_TRUE(loading->IsDisposed());
}

TEST_F(DocumentHostServiceTest, RemoveByDocumentIdRemovesTheFirstMatch)
{
    auto& window = NewWindow();
    const auto a = window.Service->CreateWithDocument(docs.Make(QStringLiteral("A")));
    const auto b = window.Service->CreateWithDocument(docs.Make(QStringLiteral("B")));
    // An unknown id is accepted and removes nothing.
    window.Service->RemoveByDocumentId(QUuid::createUuid());
    window.Service->RemoveByDocumentId(a->DocId());
    EXPECT_EQ(window.Model->DocumentHosts()->ToList(), QList<HostPtr>{b});
}

TEST_F(DocumentHostServiceTest, LosingCloudFeaturesClosesEveryCloudTabOfEveryWindow)
{
    // The tabs cover both ways of being a cloud tab, a placeholder with a cloud id and a document
    // with one, spread over two windows.
    auto& first = NewWindow();
    auto& second = NewWindow();
    const auto cloud1 = first.Service->CreateWithoutDocument(QStringLiteral("C1"), QStringLiteral("c-1"), nullptr);
    const auto local = first.Service->CreateWithDocument(docs.Make(QStringLiteral("L")));
    const auto cloud2 = first.Service->CreateWithDocument(docs.Make(QStringLiteral("C2"), QStringLiteral("c-2")));
    const auto cloud3 = second.Service->CreateWithoutDocument(QStringLiteral("C3"), QStringLiteral("c-3"), nullptr);

    // Both services were built with this same app model, so a single change reaches both windows.
    appModel->SetStoreAndShare(false);

    EXPECT_EQ(first.Model->DocumentHosts()->ToList(), QList<HostPtr>{local});
    EXPECT_TRUE(second.Model->DocumentHosts()->IsEmpty());
    for (const auto& host : {cloud1, cloud2, cloud3})
        EXPECT_TRUE(std::dynamic_pointer_cast<DocumentHost>(host)->IsDisposed());
    // The local tab neither leaves its window nor is disposed.
    EXPECT_FALSE(std::dynamic_pointer_cast<DocumentHost>(local)->IsDisposed());
}

TEST_F(DocumentHostServiceTest, OnlyChangesOfLoadedHostsRewriteTheTabFile)
{
    auto& window = NewWindow();
    const auto placeholder = std::dynamic_pointer_cast<DocumentHost>(
        window.Service->CreateWithoutDocument(QStringLiteral("Opening"), QString(), nullptr));
    const auto loaded = std::dynamic_pointer_cast<DocumentHost>(window.Service->CreateWithDocument(docs.Make(QStringLiteral("A"))));
    // Adding a tab saves the list whether or not it has a document, so two adds give 2 saves. The
    // later checks count from this value.
    const int afterAdds = persistence->Saves;
    EXPECT_EQ(afterAdds, 2);

    // Setting an operation serves here as a simple way to make a host report a change.
    placeholder->SetOperationManager(std::make_shared<DocumentOperationManager>(std::make_shared<::Kestrova::Services::InlineUIThreadService>(), ::Kestrova::Services::DocumentOperationType::Exporting, QStringLiteral("Export")));
    EXPECT_EQ(persistence->Saves, afterAdds);
    loaded->SetOperationManager(std::make_shared<DocumentOperationManager>(std::make_shared<::Kestrova::Services::InlineUIThreadService>(), ::Kestrova::Services::DocumentOperationType::Exporting, QStringLiteral("Export")));
    // The same change on a loaded host costs exactly one more save.
    EXPECT_EQ(persistence->Saves, afterAdds + 1);
}

TEST_F(DocumentHostServiceTest, DuplicatesOfANewlyLoadedHostAreRemovedSilently)
{
    auto& window = NewWindow();
    const auto doc = docs.Make(QStringLiteral("A"));
    const auto first = std::dynamic_pointer_cast<DocumentHost>(window.Service->CreateWithDocument(doc));
    const auto second = Placeholder();
    // Accepted as a tab of its own, because without a document there is nothing yet that marks it
    // as a duplicate.
    window.Service->AddDocumentHostIfUnique(second);
    // Drops the announcement of the first tab, so that the count below covers the duplicate
    // handling alone.
    window.Announcements.clear();

    // Now two tabs stand for one document. The tab that has just loaded stays and the older one is
    // removed.
    second->SetDocument(doc);

    EXPECT_EQ(window.Model->DocumentHosts()->ToList(), QList<HostPtr>{second});
    // Listeners get the Add of the new tab and no Remove for the old one, since the document
    // itself never left the window.
    ASSERT_EQ(window.Announcements.size(), 1u);
    EXPECT_EQ(window.Announcements[0].Action, NotifyCollectionChangedAction::Add);
    EXPECT_TRUE(Logged(QStringLiteral("Found duplicate document host")));
    // Both hosts hold the same document, and disposing a host closes its document. The removed tab
    // is therefore let go without being disposed.
    EXPECT_FALSE(first->IsDisposed());

    // The flag is cleared afterwards: a later removal is announced again.
    window.Service->Remove(second);
    EXPECT_EQ(window.Announcements.back().Action, NotifyCollectionChangedAction::Remove);
}

TEST_F(DocumentHostServiceTest, MoveReordersAndAFailedSaveIsLoggedNotThrown)
{
    auto& window = NewWindow();
    const auto a = window.Service->CreateWithDocument(docs.Make(QStringLiteral("A")));
    const auto b = window.Service->CreateWithDocument(docs.Make(QStringLiteral("B")));
    // Switched on after the tabs are made, because adding them saves as well.
    persistence->FailSaves = true;

    window.Service->Move(0, 1);

    // The new order stays in the window even though it could not be written.
    EXPECT_EQ(window.Model->DocumentHosts()->ToList(), (QList<HostPtr>{b, a}));
    EXPECT_TRUE(Logged(QStringLiteral("Unable to save new document order during move")));
}

// Regression: a reorder to or from a place past the tabs threw into the
// view that asked for it.
TEST_F(DocumentHostServiceTest, AMoveOutsideTheTabsIsLoggedNotThrown)
{
    auto& window = NewWindow();
    const auto a = window.Service->CreateWithDocument(docs.Make(QStringLiteral("A")));
    const auto b = window.Service->CreateWithDocument(docs.Make(QStringLiteral("B")));
    // With two tabs the valid places are 0 and 1. The pairs go one past the end and one before the
    // start, each as the source and as the target.
    const std::pair<int32_t, int32_t> moves[] = {{0, 2}, {2, 0}, {-1, 1}, {1, -1}};
    for (const auto& [from, to] : moves) {
        SCOPED_TRACE(testing::Message() << from << " to " << to);
        // Emptied for each move, so that a message from an earlier move cannot satisfy the check.
        log->Entries.clear();
        EXPECT_NO_THROW(window.Service->Move(from, to));
        // The list is compared in full, since a move that took the tab out before checking the
        // target would lose it.
        EXPECT_EQ(window.Model->DocumentHosts()->ToList(), (QList<HostPtr>{a, b}));
        EXPECT_TRUE(Logged(QStringLiteral("Unable to save new document order during move")));
    }
}

TEST_F(DocumentHostServiceTest, AHostThatBecomesACloudHostIsNoLongerObserved)
{
    auto& window = NewWindow();
    // Starts without a cloud id, so the service treats it as a local tab and observes it.
    const auto host = std::dynamic_pointer_cast<DocumentHost>(Placeholder());
    window.Service->AddDocumentHostIfUnique(host);
    // The document brings the cloud id, and with it the host turns into a cloud host while it is
    // already in the window.
    host->SetDocument(docs.Make(QStringLiteral("Uploaded"), QStringLiteral("c-4")));
    // Read after the document is set, so saves caused by the loading itself are not counted.
    const int saves = persistence->Saves;

    host->SetOperationManager(std::make_shared<DocumentOperationManager>(std::make_shared<::Kestrova::Services::InlineUIThreadService>(), ::Kestrova::Services::DocumentOperationType::Exporting, QStringLiteral("Export")));
    EXPECT_EQ(persistence->Saves, saves);
}

TEST_F(DocumentHostServiceTest, AReplacedTabIsHandledWithoutAnnouncement)
{
    auto& window = NewWindow();
    const auto old = window.Service->CreateWithDocument(docs.Make(QStringLiteral("Old")));
    window.Announcements.clear();
    // Made with its document, so the replacement is a loaded host from the start.
    const auto replacement = ::Kestrova::Services::MakeHost(nullptr, QStringLiteral("New"),
                                                            QString(), docs.Make(QStringLiteral("New")));
    const int saves = persistence->Saves;

    // Works on the window's collection directly, past the service, which has to react to the
    // collection's own change event.
    window.Model->DocumentHosts()->Set(0, replacement);
    EXPECT_TRUE(window.Announcements.empty());
    // The replacement causes one save but no announcement.
    EXPECT_EQ(persistence->Saves, saves + 1);

    // The replacement is observed, the old tab no longer.
    std::dynamic_pointer_cast<DocumentHost>(old)->SetOperationManager(std::make_shared<DocumentOperationManager>(std::make_shared<::Kestrova::Services::InlineUIThreadService>(), ::Kestrova::Services::DocumentOperationType::Exporting, QStringLiteral("Export")));
    EXPECT_EQ(persistence->Saves, saves + 1);
    replacement->SetOperationManager(std::make_shared<DocumentOperationManager>(std::make_shared<::Kestrova::Services::InlineUIThreadService>(), ::Kestrova::Services::DocumentOperationType::Exporting, QStringLiteral("Export")));
    // The count goes from saves + 1, unchanged by the old tab, to saves + 2 through the new one.
    // This proves that observation moved along with the tab.
    EXPECT_EQ(persistence->Saves, saves + 2);
}

TEST_F(DocumentHostServiceTest, ChangesOfTheTabsClearTheCanvasSelectionOnTheUIThread)
{
    auto& window = NewWindow();
    const int before = uiThread->Invocations;
    window.Service->CreateWithoutDocument(QStringLiteral("A"), QString(), nullptr);
    // Asks for more calls than before and not for a number, so the service is free to use the UI
    // thread for other work too.
    EXPECT_GT(uiThread->Invocations, before);
    EXPECT_EQ(canvas->Selected.Count(), 0);
}

// The document host itself.
class DocumentHostTest : public ::testing::Test
{
protected:
    ContextDocs docs;
};

TEST_F(DocumentHostTest, IdsAreTheHostsOwnUntilADocumentIsSet)
{
    const QUuid unique = QUuid::createUuid();
    // The loader is a formality of this form of construction: the test never calls Initialise, so
    // its empty task is not used.
    const auto host = ::Kestrova::Services::MakeHost(nullptr, QStringLiteral("Later"),
                                                     QStringLiteral("c-9"), QStringLiteral("token-x"), unique,
                                                     [] { return SharedTask<std::shared_ptr<IDocumentHost::ContextDoc>>(); });
    const QUuid ownId = host->DocId();
    EXPECT_FALSE(ownId.isNull());
    // Read a second time to show that the id is made once and kept, not created on each call.
    EXPECT_EQ(host->DocId(), ownId);
    EXPECT_EQ(host->UniqueDocId(), unique);
    EXPECT_EQ(host->SourceFileAccessToken(), QStringLiteral("token-x"));
    EXPECT_TRUE(host->IsCloud());
    EXPECT_EQ(host->Doc(), nullptr);
    EXPECT_EQ(host->DocumentModel(), nullptr);

    QStringList changes;
    const auto connection = host->PropertyChanged.Subscribe([&](const QString& name) { changes << name; });
    const auto doc = docs.Make(QStringLiteral("Loaded"), QStringLiteral("c-9"));
    // Setting a document by hand also completes the initialisation of a host that was made with a
    // loader.
    host->SetDocument(doc);

    // From here on the ids and the token come from the document, so an id read before loading no
    // longer identifies this host.
    EXPECT_EQ(host->DocId(), doc->DocId());
    EXPECT_EQ(host->UniqueDocId(), doc->UniqueDocId());
    EXPECT_EQ(host->SourceFileAccessToken(), doc->SourceFileAccessToken());
    // A cloud tab is named by its cloud model, after the document's title.
    EXPECT_EQ(host->DisplayName(), host->PageModel()->DisplayName());
    EXPECT_TRUE(host->DocumentModel()->IsAvailable());
    // Looks for the names in the list instead of comparing all of it, because other properties may
    // be announced along with them.
    EXPECT_TRUE(changes.contains(QStringLiteral("Doc")));
    EXPECT_TRUE(changes.contains(QStringLiteral("DocumentModel")));
    EXPECT_TRUE(host->WaitForInitialization().IsCompletedSuccessfully());
}

TEST_F(DocumentHostTest, InitialiseLoadsOnceAndASecondCallReturnsAtOnce)
{
    // Holds the load open until the test supplies a result, so the second call surely arrives
    // while the first is still running.
    TaskCompletionSource<std::shared_ptr<IDocumentHost::ContextDoc>> opening;
    std::atomic<int> calls = 0;
    const auto host = ::Kestrova::Services::MakeHost(nullptr, QStringLiteral("Later"), QString(),
                                                     QString(), QUuid::createUuid(), [&] {
                                                         ++calls;
                                                         return opening.Task();
                                                     });
    auto first = host->Initialise();
    auto second = host->Initialise();
    // A second caller is not made to wait for the running load. A completed Initialise therefore
    // does not mean that the document is there; WaitForInitialization tells that, and it is still
    // pending here.
    EXPECT_TRUE(second.IsCompletedSuccessfully());
    EXPECT_FALSE(host->WaitForInitialization().IsCompleted());

    const auto doc = docs.Make(QStringLiteral("Loaded"));
    // Lets the pending load finish; without it the wait on the first call would not return.
    opening.TrySetResult(doc);
    Kestrova::Testing::WaitFor(first);
    EXPECT_EQ(calls.load(), 1);
    EXPECT_EQ(host->Doc(), doc);
    EXPECT_TRUE(host->WaitForInitialization().IsCompletedSuccessfully());
    // Once a document is loaded, a further call has nothing to do and completes at once.
    EXPECT_TRUE(host->Initialise().IsCompletedSuccessfully());
}

TEST_F(DocumentHostTest, AFailedLoadFailsInitialiseAndTheWait)
{
    const auto host = ::Kestrova::Services::MakeHost(nullptr, QStringLiteral("Later"), QString(), QString(), QUuid::createUuid(),
        []() -> SharedTask<std::shared_ptr<IDocumentHost::ContextDoc>> { throw std::runtime_error("corrupt"); });
    EXPECT_THROW(Kestrova::Testing::WaitFor(host->Initialise()), std::runtime_error);
    // The error reaches those who wait for the host as well, not just the caller of Initialise.
    EXPECT_TRUE(host->WaitForInitialization().IsFaulted());
    EXPECT_EQ(host->Doc(), nullptr);
}

TEST_F(DocumentHostTest, DisposeClosesTheDocumentOnceAndLetsItGo)
{
    const auto doc = docs.Make(QStringLiteral("A"));
    const auto host = ::Kestrova::Services::MakeHost(nullptr, QStringLiteral("A"), QString(), doc);
    ASSERT_EQ(host->Doc(), doc);
    QStringList changes;
    // Subscribed after construction, so the document set by the constructor is not in the list.
    auto changed = host->PropertyChanged.Subscribe([&](const QString& name) { changes << name; });
    host->Dispose();
    // Repeating the call must have no effect. A second pass through the closing would show up as
    // another Doc change in the list below.
    host->Dispose();
    EXPECT_TRUE(host->IsDisposed());
    EXPECT_EQ(host->Doc(), nullptr) << "nothing reaches the closed document through its tab";
    EXPECT_EQ(changes, QStringList{QStringLiteral("Doc")});
}

// Each of the three services a host requires is named when it is missing,
// in both forms of construction.
TEST(DocumentHostConstructionTest, EachMissingServiceIsNamed)
{
    const std::shared_ptr<::Kestrova::FileManagement::IDiskStoreOperations> stores = std::make_shared<::Kestrova::FileManagement::UnusedDiskStores>();
    const std::shared_ptr<IUIBannerStackService> banners = std::make_shared<FakeBannerStack>();
    const auto user = std::make_shared<AppData::User::AppUserState>();
    struct Case
    {
        const char* missing;
        std::shared_ptr<::Kestrova::FileManagement::IDiskStoreOperations> stores;
        std::shared_ptr<IUIBannerStackService> banners;
        std::shared_ptr<AppData::User::AppUserState> user;
    };
    // Each row supplies the services checked before the missing one and leaves the later ones null
    // too. The second row lacks both banners and user, yet the banner service is the one named, so
    // the order of the checks is fixed by this table.
    const Case cases[] = {
        {"diskStores", nullptr, nullptr, nullptr},
        {"uiBannerStackService", stores, nullptr, nullptr},
        {"appUserState", stores, banners, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.missing);
        try {
            DocumentHost(c.stores, c.banners, c.user, nullptr, QStringLiteral("Tab"), QString(), nullptr);
            ADD_FAILURE() << "made";
        } catch (const Shared::Diagnostics::ArgumentNullException& error) {
            EXPECT_EQ(error.ParamName(), QString::fromLatin1(c.missing));
        }
        try {
            // The form with a loader must fail here too, in the constructor and not later when the
            // document is loaded.
            DocumentHost(c.stores, c.banners, c.user, nullptr, QStringLiteral("Later"), QString(), QString(),
                         QUuid::createUuid(), [] { return SharedTask<std::shared_ptr<IDocumentHost::ContextDoc>>(); });
            ADD_FAILURE() << "made later";
        } catch (const Shared::Diagnostics::ArgumentNullException& error) {
            EXPECT_EQ(error.ParamName(), QString::fromLatin1(c.missing));
        }
    }
    // The control: with the three services present, a null document is accepted.
    EXPECT_NO_THROW(DocumentHost(stores, banners, user, nullptr, QStringLiteral("Tab"), QString(), nullptr));
}

TEST_F(DocumentHostTest, TheOpenRoadsStateRaisesEachChangeOnce)
{
    using ::Kestrova::Controllers::ContextResponseType;
    using ::Kestrova::Enumerations::SourceDocumentFormatType;
    const auto host = ::Kestrova::Services::MakeHost(nullptr, QStringLiteral("Notes.docx"),
                                                     QString(), nullptr);
    // These are the values a host starts with, so the settings below are real changes.
    EXPECT_EQ(host->ContextResponseStatus(), ContextResponseType::None);
    EXPECT_EQ(host->SourceDocumentFormat(), SourceDocumentFormatType::PDF);
    QStringList changes;
    const auto connection = host->PropertyChanged.Subscribe([&](const QString& name) { changes << name; });
    // The second round sets the same values again and must add nothing to the list.
    for (int twice = 0; twice < 2; ++twice) {
        host->SetIsLoading(true);
        host->SetIsConverting(true);
        host->SetSourceDocumentFormat(SourceDocumentFormatType::DOCX);
        host->SetContextResponseStatus(ContextResponseType::Failed);
    }
    host->SetIsConverting(false);
    // Loading also raises IsBusy, as the host becomes busy with it. Converting raises its own name
    // alone, both when it starts and when it ends, which gives six names in total.
    EXPECT_EQ(changes, (QStringList{"IsLoading", "IsBusy", "IsConverting", "SourceDocumentFormat",
                                    "ContextResponseStatus", "IsConverting"}));
    // Loading was never switched off, so the host stays busy after the conversion has ended.
    EXPECT_TRUE(host->IsBusy());
    EXPECT_TRUE(host->IsLoading());
    EXPECT_FALSE(host->IsConverting());
    EXPECT_EQ(host->SourceDocumentFormat(), SourceDocumentFormatType::DOCX);
    EXPECT_EQ(host->ContextResponseStatus(), ContextResponseType::Failed);
}

// Queries across windows.
class DocumentHostQueryServiceTest : public DocumentHostServiceTest
{
};

TEST_F(DocumentHostQueryServiceTest, AHostInTwoWindowsIsListedOnceAndYieldsBothWindows)
{
    auto& first = NewWindow();
    auto& second = NewWindow();
    const auto shared = first.Service->CreateWithDocument(docs.Make(QStringLiteral("A")));
    const auto own = second.Service->CreateWithDocument(docs.Make(QStringLiteral("B")));
    // The second window now holds its own tab first and the shared one after it.
    second.Service->AddDocumentHostIfUnique(shared);

    // Windows are walked in the order they were made and a host already seen is skipped: shared
    // comes from the first window, own from the second.
    EXPECT_EQ(queries->GetLoadedDocuments().ToList(), (QList<HostPtr>{shared, own}));
    // Here the windows are the answer, so the shared host yields both of them.
    EXPECT_EQ(queries->GetWindowsWithDocumentId(shared->DocId()).ToList(), (QList{first.Model, second.Model}));
    EXPECT_EQ(queries->GetWindowsWithDocumentId(own->DocId()).ToList(), QList{second.Model});
    EXPECT_TRUE(queries->Contains(shared));
    EXPECT_EQ(queries->GetLoadedDocumentBySourceFileAccessToken(own->SourceFileAccessToken()), own);
}

TEST_F(DocumentHostQueryServiceTest, APlaceholderIsFoundByTheWindowQueryOnly)
{
    auto& window = NewWindow();
    const auto placeholder = window.Service->CreateWithoutDocument(QStringLiteral("P"), QStringLiteral("c-5"), nullptr);

    // The query for loaded documents passes over a host without a document, even though its cloud
    // id matches.
    EXPECT_EQ(queries->GetLoadedDocumentByCloudId(QStringLiteral("c-5")), nullptr);
    // The window query goes by the host's own cloud id, which a placeholder has from the start.
    // Callers can thus find the window of a tab that is still opening.
    EXPECT_EQ(queries->GetWindowsWithCloudId(QStringLiteral("c-5")).ToList(), QList{window.Model});
    EXPECT_FALSE(queries->Contains(placeholder));
}

TEST_F(DocumentHostQueryServiceTest, SequencesWalkTheWindowsAfreshOnEachEnumeration)
{
    auto& window = NewWindow();
    // Both sequences are obtained while the window is still empty and are not requested again
    // later.
    const auto loaded = queries->GetLoadedDocuments();
    const auto windowsWithCloud = queries->GetWindowsWithCloudId(QStringLiteral("c-1"));
    // Generic, because the two sequences have different element types. It enumerates the sequence
    // anew on each call.
    auto count = [](const auto& sequence) {
        int n = 0;
        for (const auto& item : sequence)
            n += item ? 1 : 0;
        return n;
    };
    EXPECT_EQ(count(loaded), 0);
    EXPECT_EQ(count(windowsWithCloud), 0);

    window.Service->CreateWithDocument(docs.Make(QStringLiteral("A"), QStringLiteral("c-1")));
    // The same sequence object now yields 1 instead of 0, so it reads the windows when it is
    // walked. Code that needs a fixed snapshot has to copy it with ToList.
    EXPECT_EQ(count(loaded), 1);
    EXPECT_EQ(count(windowsWithCloud), 1);
}

TEST_F(DocumentHostQueryServiceTest, WithNoWindowsEveryQueryAnswersNothing)
{
    // NewWindow is not called in this test, so the queries run over an empty collection: single
    // lookups give null and sequences are empty.
    EXPECT_TRUE(queries->GetLoadedDocuments().ToList().isEmpty());
    EXPECT_EQ(queries->GetLoadedDocumentByDocumentId(QUuid::createUuid()), nullptr);
    EXPECT_EQ(queries->GetLoadedDocumentBySourceFilePath(QStringLiteral("/a.pdf")), nullptr);
    // A host that exists but belongs to no window is not contained either.
    EXPECT_FALSE(queries->Contains(Placeholder()));
    EXPECT_TRUE(queries->GetWindowsWithSourceFileAccessToken(QStringLiteral("t")).ToList().isEmpty());
}

} // namespace

} // namespace document_host_service_test
} // namespace Kestrova::Services
