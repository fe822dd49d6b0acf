// The workspace's command surface: paging flags, the typed page number,
// overlapping page synchronisations, clones, full screen and touch.
#include "Services/DocumentHosts/DocumentHostFakes.h"

#include "Kv.App/Services/Contracts/IOperatingSystemInfo.h"
#include "Kv.App/Services/WindowManagement/IApplicationWindowFacade.h"
#include "Kv.App/Views/Workspace/WorkspaceOperationsViewItem.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"

#include "Kv.Shared.Canvas.Model/Data/Scratch/DocumentScratch.h"
#include "Kv.Shared.Canvas.Model/Data/Storage/UserPdfFile.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Services.UI/Storage/DirectoryWrapper.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"

#include "KvTesting/Document/MemoryDocument.h"
#include "KvTesting/Document/UnusedPdfFileService.h"
#include "KvTesting/SharedTaskWait.h"
#include "KvTesting/StorageTestFolder.h"

#include <QDir>

#include <stdexcept>

#include <gtest/gtest.h>

namespace Kestrova::Views::Workspace {
namespace workspace_operations_view_item_test {

namespace {

using Shared::Types::Async::SharedTask;
using Shared::Types::Async::TaskCompletionSource;
using Kestrova::Testing::WaitFor;
using ContextDoc = Shared::Canvas::Model::Data::ContextDoc::ContextDoc;

// Whatever file is asked for, the result is a new document in memory with three pages of equal
// size, so page numbers 1 to 3 exist in every document of these tests.
class Pages final : public Kestrova::Testing::Document::UnusedPdfFileService
{
public:
    Task<std::shared_ptr<Shared::Document::IDocument>> Open(std::shared_ptr<Shared::Services::Storage::IFile>, bool) override
    {
        co_return Kestrova::Testing::Document::MemoryDocument::Create(
            {Shared::Types::Geometry::Rectangle2D(0, 0, 612, 792), Shared::Types::Geometry::Rectangle2D(0, 0, 612, 792),
             Shared::Types::Geometry::Rectangle2D(0, 0, 612, 792)});
    }
};

// A tab whose readiness the test decides.
class Tab final : public Services::IDocumentHost, public Shared::Foundation::NotifyBase2
{
public:
    // The page count belongs to the tab's model and is independent of the three pages in the
    // document, so a test can show a tab with 0 or 1 page over the same document. The model counts
    // as available from the start, even while Ready is still open.
    Tab(std::shared_ptr<ContextDoc> doc, int32_t pages) : _doc(std::move(doc))
    {
        _model->SetPageCount(pages);
        _model->SetIsAvailable(true);
    }
    // Both ids are the same random value, made anew for each tab. Two tabs over one document
    // therefore still differ in their ids.
    QUuid DocId() const override { return _id; }
    QUuid UniqueDocId() const override { return _id; }
    QString CloudId() const override { return {}; }
    QString SourceFileAccessToken() const override { return {}; }
    QString DisplayName() const override { return QStringLiteral("Tab"); }
    bool IsCloud() const override { return false; }
    std::shared_ptr<ContextDoc> Doc() const override { return _doc; }
    std::optional<ContextDocStub> PendingStub() const override { return std::nullopt; }
    std::shared_ptr<AppData::UI::IDisplayedDocumentModel> DocumentModel() const override { return _model; }
    // Initialise and WaitForInitialization hand out the same task, so whichever one a caller waits
    // for, it goes on when the test completes Ready.
    SharedTask<void> Initialise() override { return Ready.Task(); }
    SharedTask<void> WaitForInitialization() override { return Ready.Task(); }
    void Dispose() override {}

    // A result means the tab has opened, an exception means it failed to open, and while neither
    // is set the tab is still loading.
    TaskCompletionSource<void> Ready;

private:
    QUuid _id = QUuid::createUuid();
    std::shared_ptr<ContextDoc> _doc;
    std::shared_ptr<Services::FakeDisplayedPages> _model = std::make_shared<Services::FakeDisplayedPages>();
};

class WorkspaceOperationsViewItemTest : public Shared::Services::Storage::Testing::StorageTestFolder
{
protected:
    void SetUp() override
    {
        // Runs first, since the lines below already use WorkPath from the base class.
        StorageTestFolder::SetUp();
        QDir().mkpath(WorkPath("scratch"));
        settings = std::make_shared<AppData::Settings::AppSettings>(WorkPath("local.json"), WorkPath("roaming.json"));
    }

    // Builds a real ContextDoc over a small file in the test folder and waits until it is usable,
    // so callers can ask for its pages right away. The name makes the file and the token distinct,
    // so a test that needs two documents must pass two names.
    std::shared_ptr<ContextDoc> OpenDoc(const QString& name)
    {
        const QString path = WorkPath(name + ".pdf");
        // The file holds no more than a header. That is enough because the pages come from
        // pdfService and not from these bytes.
        Put(path, "%PDF-1.7");
        auto source = Shared::Canvas::Model::Data::Storage::UserPdfFile::Create(
            std::make_shared<Shared::Services::Storage::FileWrapper>(path, Shared::Services::Storage::StorageType::External),
            QStringLiteral("token-") + name);
        // A local copy lets the scratch factory share ownership of the service. The editor factory
        // below captures this instead, so no document may create an editor after the fixture is
        // gone.
        auto service = pdfService;
        auto doc = std::make_shared<ContextDoc>(
            Services::ContextDocs::Stub(name), source, std::make_shared<Services::NoOnlineDocuments>(),
            [service](std::shared_ptr<Shared::Services::Storage::IDirectory> directory) {
                return std::make_shared<Shared::Canvas::Model::Data::Scratch::DocumentScratch>(directory, service);
            },
            [this](Shared::Canvas::Model::Data::ContextDoc::IDataEditorDelegate& editorDelegate, bool unsaved) {
                return std::make_unique<Shared::Canvas::Model::Data::ContextDoc::DataEditor>(editorDelegate, unsaved, author);
            });
        // The scratch directory is set up before the PDF is asked for, and both waits finish
        // before the document is returned.
        WaitFor(doc->InitializeScratchDirectoryAsync(std::make_shared<Shared::Services::Storage::DirectoryWrapper>(
            WorkPath("scratch"), Shared::Services::Storage::StorageType::LocalState)));
        WaitFor(doc->EnsurePdfDocIsReady());
        return doc;
    }

    // Gives a recorded operation something to return, chosen from the return type of its function
    // type F. A bool operation gets true, and an asynchronous one gets a task whose source never
    // receives a result. Everything else returns void, so an operation with a new return type
    // needs its own branch here or the assignment in Operations will not compile.
    template <typename F>
    static auto Result()
    {
        using R = typename F::result_type;
        if constexpr (std::is_same_v<R, bool>)
            return true;
        else if constexpr (std::is_same_v<R, SharedTask<bool>>)
            return TaskCompletionSource<bool>().Task();
        else
            return;
    }

    // Fills in every operation of the list with a recorder that adds the operation's own name to
    // calls. The recorders hold calls by reference, so the vector must live longer than any item
    // or clone built from the result.
    WorkspaceOperations Operations(std::vector<QString>& calls)
    {
        WorkspaceOperations ops;
// Expanded once for each entry of KV_WORKSPACE_OPERATIONS. For DoLogin it sets ops.DoLogin to a
// lambda that takes any arguments, pushes "DoLogin" and returns what Result gives for the type.
// The parameter name is not needed here.
#define KV_RECORD_WORKSPACE_OPERATION(type, property, parameter)                                                   \
    ops.property = [&calls](auto&&...) {                                                                             \
        calls.push_back(QStringLiteral(#property));                                                                  \
        return Result<type>();                                                                                       \
    };
        KV_WORKSPACE_OPERATIONS(KV_RECORD_WORKSPACE_OPERATION)
#undef KV_RECORD_WORKSPACE_OPERATION
        return ops;
    }

    // Each call makes a new item over the same display, facade and settings. The item picks up
    // what the display shows at that moment, so several tests set the host before calling this. An
    // operation that is not set makes the constructor throw.
    std::shared_ptr<WorkspaceOperationsViewItem> Make(WorkspaceOperations ops)
    {
        return std::make_shared<WorkspaceOperationsViewItem>(std::make_shared<Services::TouchScreen>(), display, facade, uiThread, canvas,
                                                             settings, std::move(ops));
    }

    std::shared_ptr<Pages> pdfService = std::make_shared<Pages>();
    Services::AuthorSettings author;
    std::shared_ptr<AppData::UI::DocumentHostDisplay> display = std::make_shared<AppData::UI::DocumentHostDisplay>();
    std::shared_ptr<Services::FakeWindowFacade> facade = std::make_shared<Services::FakeWindowFacade>();
    std::shared_ptr<Services::InlineUIThreadService> uiThread = std::make_shared<Services::InlineUIThreadService>();
    std::shared_ptr<Shared::Canvas::Model::UI::State::FakeCanvasModelUI> canvas =
        std::make_shared<Shared::Canvas::Model::UI::State::FakeCanvasModelUI>();
    std::shared_ptr<AppData::Settings::AppSettings> settings;
    std::vector<QString> calls;
};

TEST_F(WorkspaceOperationsViewItemTest, PagingFlagsFollowTheActivePage)
{
    const auto doc = OpenDoc(QStringLiteral("A"));
    struct Case
    {
        int32_t pages;
        int32_t active;
        bool previous;
        bool next;
    };
    // Previous needs a page above 1 and next a page below the count. The document has three pages
    // in each case, so the case of page 1 of 1 shows that the limit comes from the tab's page
    // count and not from the document.
    const Case cases[] = {{1, 1, false, false}, {3, 1, false, true}, {3, 2, true, true}, {3, 3, true, false}};
    const auto item = Make(Operations(calls));
    int refreshes = 0;
    const auto connection = item->RefreshPageNavigation.Subscribe([&](WorkspaceOperationsViewItem*) { ++refreshes; });
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << c.active << " of " << c.pages);
        auto tab = std::make_shared<Tab>(doc, c.pages);
        // Completed before the tab goes on display, so the page can be checked below without
        // running the event loop.
        tab->Ready.TrySetResult();
        display->SetDocumentHost(tab);
        display->SetActivePageNumber(c.active);
        EXPECT_EQ(item->ActivePageNumber(), c.active);
        EXPECT_EQ(item->PageCount(), c.pages);
        EXPECT_EQ(item->IsPagePreviousAllowed(), c.previous);
        EXPECT_EQ(item->IsPageNextAllowed(), c.next);
        EXPECT_EQ(item->CanPageNext(), c.next);
        EXPECT_TRUE(item->IsWorkspaceDocumentPageReady());
        EXPECT_EQ(item->CurrentPage(), doc->GetPage(static_cast<uint32_t>(c.active)));
    }
    // Asks for at least one refresh. How many a change of host or page causes is left open.
    EXPECT_GT(refreshes, 0);

    display->SetDocumentHost(nullptr);
    EXPECT_EQ(item->PageCount(), 0);
    EXPECT_FALSE(item->IsPageNextAllowed());
}

TEST_F(WorkspaceOperationsViewItemTest, ATypedPageNumberMovesTheDisplayWithoutHistory)
{
    const auto tab = std::make_shared<Tab>(OpenDoc(QStringLiteral("A")), 3);
    tab->Ready.TrySetResult();
    std::vector<int32_t> history;
    // Receives page changes that are meant to enter the history. It must stay empty, since a typed
    // number sets the display's page directly.
    display->RegisterSetActivePageNumberWithHistory([&](int32_t page) { history.push_back(page); });
    display->SetDocumentHost(tab);
    const auto item = Make(Operations(calls));

    item->SetActivePageNumber(3);

    EXPECT_EQ(display->ActivePageNumber(), 3);
    EXPECT_TRUE(history.empty());
}

TEST_F(WorkspaceOperationsViewItemTest, ATabStillLoadingSetsTheFlagsAtOnceAndThePageLater)
{
    const auto doc = OpenDoc(QStringLiteral("A"));
    const auto loading = std::make_shared<Tab>(doc, 3);
    display->SetDocumentHost(loading);
    const auto item = Make(Operations(calls));
    // The page count is known from the model, and page 1 of 3 allows going forward, so the flag
    // does not wait for Ready. The page object does.
    EXPECT_TRUE(item->IsPageNextAllowed());
    EXPECT_FALSE(item->IsWorkspaceDocumentPageReady());
    EXPECT_EQ(item->CurrentPage(), nullptr);

    loading->Ready.TrySetResult();
    WaitFor(loading->WaitForInitialization());
    // Waiting for the tab's task does not by itself promise that the item has reacted to it.
    // Running the pending events lets the rest of its synchronisation finish before the checks.
    QCoreApplication::processEvents();
    EXPECT_EQ(item->CurrentPage(), doc->GetPage(1));
    EXPECT_TRUE(item->IsWorkspaceDocumentPageReady());
}

TEST_F(WorkspaceOperationsViewItemTest, AStaleSynchronisationIsDropped)
{
    const auto slowDoc = OpenDoc(QStringLiteral("Slow"));
    const auto fastDoc = OpenDoc(QStringLiteral("Fast"));
    // The tabs use separate documents so that their pages are different objects. With a shared
    // document, a late result from the slow tab could not be told from the right one.
    const auto slow = std::make_shared<Tab>(slowDoc, 3);
    const auto fast = std::make_shared<Tab>(fastDoc, 3);
    fast->Ready.TrySetResult();
    display->SetDocumentHost(slow);
    // Made while the slow tab is on display, so the item is already waiting for that tab when the
    // fast one replaces it.
    const auto item = Make(Operations(calls));

    display->SetDocumentHost(fast);
    display->SetActivePageNumber(2);
    EXPECT_EQ(item->CurrentPage(), fastDoc->GetPage(2));

    // The wait begun for the slow tab ends only now, after page 2 of the fast tab became current.
    // Its result has to be thrown away, or the item would go back to the slow document.
    slow->Ready.TrySetResult();
    WaitFor(slow->WaitForInitialization());
    QCoreApplication::processEvents();
    EXPECT_EQ(item->CurrentPage(), fastDoc->GetPage(2));
    EXPECT_TRUE(item->IsWorkspaceDocumentPageReady());
}

// Regression: the page of the tab shown before stayed current (and ready)
// when the next display had no page, so a calibration went to that page.
TEST_F(WorkspaceOperationsViewItemTest, NoPageOfAnotherTabStaysCurrentWhenTheShownTabHasNone)
{
    const auto doc = OpenDoc(QStringLiteral("A"));
    enum class Next { Nothing, TabWithoutPagesYet, TabThatFailsToOpen };
    for (const auto next : {Next::Nothing, Next::TabWithoutPagesYet, Next::TabThatFailsToOpen}) {
        SCOPED_TRACE(static_cast<int>(next));
        const auto shown = std::make_shared<Tab>(doc, 3);
        shown->Ready.TrySetResult();
        display->SetDocumentHost(shown);
        display->SetActivePageNumber(2);
        const auto item = Make(Operations(calls));
        // Checks the starting point: without a current page before the switch, the null checks
        // below would prove nothing.
        ASSERT_EQ(item->CurrentPage(), doc->GetPage(2));

        // Stays null for Next::Nothing, which clears the display. The tab without pages is also
        // never completed, so it is still loading when the checks run.
        std::shared_ptr<Tab> other;
        if (next == Next::TabWithoutPagesYet) {
            other = std::make_shared<Tab>(doc, 0);
        } else if (next == Next::TabThatFailsToOpen) {
            other = std::make_shared<Tab>(doc, 3);
            // Set before the tab goes on display, so the item meets a task that has already
            // failed. The error must end in an empty page and not escape from the display change.
            other->Ready.TrySetException(std::make_exception_ptr(std::runtime_error("unreadable")));
        }
        display->SetDocumentHost(other);
        QCoreApplication::processEvents();

        EXPECT_EQ(item->CurrentPage(), nullptr);
        EXPECT_FALSE(item->PageDataMeasure().has_value());
        EXPECT_FALSE(item->IsWorkspaceDocumentPageReady());
    }
}

TEST_F(WorkspaceOperationsViewItemTest, ACloneOverridesOnlyTheGivenOperations)
{
    const auto item = Make(Operations(calls));
    std::vector<QString> saved;
    WorkspaceOperations overrides;
    // The other operations in overrides stay unset, and the clone takes those from the original
    // item.
    overrides.DoSaveDocumentHost = [&](WorkspaceHost) { saved.push_back(QStringLiteral("override")); };

    const auto clone = item->CloneWithOverrides(overrides);
    clone->DoSaveDocumentHost()(nullptr);
    clone->DoLogin()();
    // The original must keep its own operation. So calls holds DoLogin from the clone and then
    // DoSaveDocumentHost from the item, while the clone's save went to saved.
    item->DoSaveDocumentHost()(nullptr);

    EXPECT_EQ(saved, std::vector<QString>{QStringLiteral("override")});
    EXPECT_EQ(calls, (std::vector<QString>{QStringLiteral("DoLogin"), QStringLiteral("DoSaveDocumentHost")}));
    EXPECT_NE(clone, item);
}

TEST_F(WorkspaceOperationsViewItemTest, AMissingOperationIsNamedByItsParameter)
{
    auto ops = Operations(calls);
    ops.DoSaveDocumentHost = nullptr;
    try {
        Make(ops);
        FAIL() << "no error";
    } catch (const Shared::Diagnostics::ArgumentNullException& e) {
        // The error carries the parameter name with a small first letter, not the property name
        // DoSaveDocumentHost that the recorders use.
        EXPECT_EQ(e.ParamName(), QStringLiteral("doSaveDocumentHost"));
    }
}

TEST_F(WorkspaceOperationsViewItemTest, FullScreenTriesFiveTimesAndFallsBackWhenRefused)
{
    const auto item = Make(Operations(calls));
    facade->Accepts = false;
    item->DoToggleFullScreen();
    // The item passes the limit of five to the facade. The refused attempt still counts as one use
    // of the feature.
    EXPECT_EQ(facade->Attempts, 5);
    EXPECT_FALSE(item->IsFullScreenMode());
    EXPECT_EQ(settings->GetUseCountByName(QStringLiteral("FullScreenMode")), 1);

    facade->Accepts = true;
    item->ToggleFullScreenCommand().Execute(QVariant());
    EXPECT_TRUE(item->IsFullScreenMode());
    // Full screen ends from the window's side here, without the command. The item follows the
    // facade's value, and the use count stays at 2 because leaving is not counted.
    facade->FullScreen.SetValue(false);
    EXPECT_FALSE(item->IsFullScreenMode());
    EXPECT_EQ(settings->GetUseCountByName(QStringLiteral("FullScreenMode")), 2);
}

TEST_F(WorkspaceOperationsViewItemTest, TouchAnnotationFollowsTheSetting)
{
    const auto item = Make(Operations(calls));
    EXPECT_TRUE(item->IsTouchAvailable());
    EXPECT_FALSE(item->IsAnnotatingWithTouchActive());
    item->DoToggleAnnotatingWithTouch();
    EXPECT_TRUE(item->IsAnnotatingWithTouchActive());
    EXPECT_EQ(settings->GetUseCountByName(QStringLiteral("TouchToAnnotation")), 1);
    item->DoToggleAnnotatingWithTouch();
    EXPECT_FALSE(item->IsAnnotatingWithTouchActive());
    // Still 1 after two toggles: switching touch annotation on counts as a use, switching it off
    // does not.
    EXPECT_EQ(settings->GetUseCountByName(QStringLiteral("TouchToAnnotation")), 1);
}

} // namespace

} // namespace workspace_operations_view_item_test
} // namespace Kestrova::Views::Workspace
