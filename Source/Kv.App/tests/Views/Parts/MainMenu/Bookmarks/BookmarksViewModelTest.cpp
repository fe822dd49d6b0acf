/*
 * Drives the bookmarks view model through its commands and forms, with fakes for the menu, the
 * dialogs and the document. The fixture's factory makes a FakeBookmarksAdapter with a fixed
 * outline whenever the view model asks for one, and the fake logs the edits it gets in Calls and
 * counts how often it is read in Reads. A create or an edit opens a form and stays pending until
 * the form is answered, so a test starts the task, answers, and then waits. Much of the checking
 * is about reports: the echo of the view model's own edit is skipped, while another report
 * rebuilds the list.
 */
#include "Views/Parts/MainMenu/Bookmarks/BookmarkFakes.h"
#include "Views/Parts/MainMenu/MainMenuFakes.h"

#include "Kv.App/Services/UIThreadService.h"
#include "Kv.App/Framework/Dialogs/BookmarkFormViewModel.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/Bookmarks/BookmarksViewModel.h"

#include "KvTesting/QuickWindow.h"
#include "KvTesting/SharedTaskWait.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

namespace bookmarks_view_model_test {

using namespace Kestrova;
using namespace Kestrova::Views::Parts::MainMenu::Bookmarks;
using namespace Kestrova::Views::Parts::MainMenu::Bookmarks::Testing;
using Kestrova::Testing::QuickWindow;
using Kestrova::Testing::WaitFor;
using Kestrova::Views::Parts::MainMenu::Testing::CountingSettings;
using Kestrova::Views::Parts::MainMenu::Testing::FakeSearchDisplay;
using Form = ViewModels::Dialogs::BookmarkFormViewModel;
using Shared::Types::Async::SharedTask;

class BookmarksViewModelTest : public ::testing::Test
{
protected:
    // Some tests call TearDown and SetUp again for each case. The owner, modals, dialogs, UI
    // service and view model are made anew here, but display, flyouts, dismiss, settings and
    // outline carry over.
    void SetUp() override
    {
        owner = std::make_shared<FakeBookmarksOwner>();
        modals = std::make_shared<FakeBookmarkModals>();
        dialogs = std::make_shared<FakeBookmarkDialogs>();
        ui = std::make_shared<Services::UIThreadService>(&context);
        display->Page = 3;
        BookmarksViewModel::Services services;
        services.Delegate = owner;
        services.ModalService = modals;
        services.DialogService = dialogs;
        services.UIThreadService = ui;
        services.DocumentHostDisplay = display;
        services.FlyoutManager = flyouts;
        services.ChromeLightDismissService = dismiss;
        services.Settings = settings;
        // The view model calls this itself and passes the client to report to. It can do so more
        // than once, and adapter then points at the newest one. The fake document has 10 pages.
        services.CreateAdapter = [this](IBookmarksModelAdapterClient* client) {
            adapter = std::make_shared<FakeBookmarksAdapter>(client, ui, 10);
            // Chapter One (p1; Section A p2), Chapter Two (p5).
            const auto one = adapter->Mark("Chapter One", 1);
            adapter->Mark("Section A", 2, one);
            adapter->Mark("Chapter Two", 5);
            // Runs after the standard outline is in place, so a test can clear that and build its
            // own. It has to be set before the adapter is created.
            if (outline)
                outline(*adapter);
            return adapter;
        };
        vm = std::make_shared<BookmarksViewModel>(std::move(services));
    }
    void TearDown() override { vm->Dispose(); }

    void Load() { WaitFor(vm->Load()); }
    QStringList Rows() const
    {
        // The visible rows, indented by one space per level below the first: " Section A" is at
        // level 2.
        QStringList rows;
        for (const auto& node : vm->Bookmarks().FlattenedCollection())
            rows << QString(node->Level() - 1, u' ') + node->Name();
        return rows;
    }
    QStringList All() const
    {
        // The same format as Rows, but with the children of collapsed bookmarks included.
        QStringList rows;
        for (const auto& node : vm->Bookmarks().GetExpandedFlattenedCollection())
            rows << QString(node->Level() - 1, u' ') + node->Name();
        return rows;
    }
    TreeNodeBase::NodePtr Find(const QString& name) const
    {
        // Collapsed branches are searched too. The first match in outline order wins, and null
        // means there is none.
        for (const auto& node : vm->Bookmarks().GetExpandedFlattenedCollection())
            if (node->Name() == name)
                return node;
        return nullptr;
    }
    // Answers the open form: a title and page, or a cancel.
    void Answer(const QString& title, std::uint32_t page)
    {
        // The form is queued asynchronously, so it may not be there yet when the command returns.
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return !modals->Queued.empty(); }));
        auto form = std::dynamic_pointer_cast<Form>(modals->Queued.back());
        // Emptied so that the next wait sees a new form and not this one.
        modals->Queued.clear();
        ASSERT_TRUE(form);
        // A null title means cancel; an empty string would still be submitted.
        if (title.isNull()) {
            form->Cancel();
            return;
        }
        form->SetBookmarkTitle(title);
        form->SetBookmarkPageNumber(page);
        form->Submit();
    }
    void Run(SharedTask<void> task, const QString& title, std::uint32_t page)
    {
        // The task has already started when it is passed in, and it can't finish before its form
        // is answered. Waiting first would block.
        Answer(title, page);
        WaitFor(std::move(task));
    }
    void Settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    QObject context;
    std::shared_ptr<Services::UIThreadService> ui;
    std::shared_ptr<FakeBookmarksOwner> owner = std::make_shared<FakeBookmarksOwner>();
    std::shared_ptr<FakeBookmarkModals> modals = std::make_shared<FakeBookmarkModals>();
    std::shared_ptr<FakeBookmarkDialogs> dialogs = std::make_shared<FakeBookmarkDialogs>();
    std::shared_ptr<FakeSearchDisplay> display = std::make_shared<FakeSearchDisplay>();
    std::shared_ptr<FakeFlyouts> flyouts = std::make_shared<FakeFlyouts>();
    std::shared_ptr<FakeLightDismiss> dismiss = std::make_shared<FakeLightDismiss>();
    std::shared_ptr<CountingSettings> settings = std::make_shared<CountingSettings>();
    std::function<void(FakeBookmarksAdapter&)> outline;
    std::shared_ptr<FakeBookmarksAdapter> adapter;
    std::shared_ptr<BookmarksViewModel> vm;
};

// Loading fills the whole tree but opens nothing, so Section A is in All and not in Rows until
// everything is expanded.
TEST_F(BookmarksViewModelTest, LoadShowsTheTopLevelCollapsed)
{
    Load();
    EXPECT_EQ(Rows(), (QStringList{"Chapter One", "Chapter Two"}));
    EXPECT_EQ(All(), (QStringList{"Chapter One", " Section A", "Chapter Two"}));
    EXPECT_EQ(vm->GetLoadingState(), BookmarksViewModel::LoadingState::LoadSuccessful);
    EXPECT_EQ(adapter->ListenedTo, owner->Selected);
    vm->OnExpandAll();
    EXPECT_EQ(Rows(), All());
    vm->OnCollapseAll();
    EXPECT_EQ(Rows(), (QStringList{"Chapter One", "Chapter Two"}));
}

TEST_F(BookmarksViewModelTest, TheFourCreates)
{
    struct Case
    {
        const char* what;
        const char* selected;
        SharedTask<void> (BookmarksViewModel::*create)();
        QString call;
        QStringList all;
        QStringList rows;
    };
    // The call column gives the parent and index sent to the adapter, with - for the top level.
    // After Section A, index 0 under Chapter One, the new one goes to index 1. Creating inside
    // uses index 0 and also expands the parent, while a new row after the closed Chapter One
    // leaves that closed.
    const std::vector<Case> cases{
        {"top", nullptr, &BookmarksViewModel::OnCreateTop, "add New under - at 0",
         {"New", "Chapter One", " Section A", "Chapter Two"}, {"New", "Chapter One", "Chapter Two"}},
        {"bottom", nullptr, &BookmarksViewModel::OnCreateBottom, "add New under - at -1",
         {"Chapter One", " Section A", "Chapter Two", "New"}, {"Chapter One", "Chapter Two", "New"}},
        {"after a top-level one", "Chapter One", &BookmarksViewModel::OnCreateAfter, "add New under - at 1",
         {"Chapter One", " Section A", "New", "Chapter Two"}, {"Chapter One", "New", "Chapter Two"}},
        {"after a nested one", "Section A", &BookmarksViewModel::OnCreateAfter, "add New under Chapter One at 1",
         {"Chapter One", " Section A", " New", "Chapter Two"}, {"Chapter One", " Section A", " New", "Chapter Two"}},
        {"inside, placed first and expanded", "Chapter One", &BookmarksViewModel::OnCreateInside,
         "add New under Chapter One at 0", {"Chapter One", " New", " Section A", "Chapter Two"},
         {"Chapter One", " New", " Section A", "Chapter Two"}},
    };
    for (const auto& c : cases) {
        // Rebuilt so that the calls and the outline of one case don't reach the next. The test
        // framework's own TearDown then disposes the last view model.
        TearDown();
        SetUp();
        Load();
        if (c.selected) {
            // Section A has to be visible before it is selected, and this is also why the expected
            // rows of that case show Chapter One open.
            if (QString(c.selected) == "Section A")
                Find("Chapter One")->SetIsExpanded(true);
            vm->SetSelectedBookmark(Find(c.selected));
        }
        // Selecting a bookmark navigates to it. The visits so far are dropped, so the check below
        // sees the one caused by the new bookmark.
        owner->Visited.clear();
        Run((vm.get()->*c.create)(), "New", 4);
        EXPECT_EQ(adapter->Calls, QStringList{c.call}) << c.what;
        EXPECT_EQ(All(), c.all) << c.what;
        EXPECT_EQ(Rows(), c.rows) << c.what;
        ASSERT_TRUE(vm->SelectedBookmark()) << c.what;
        EXPECT_EQ(vm->SelectedBookmark()->Name(), "New") << c.what;
        EXPECT_EQ(owner->Visited, QStringList{"New"}) << c.what;
        EXPECT_EQ(std::dynamic_pointer_cast<BookmarksItemViewModel>(vm->SelectedBookmark())->TargetPageNumber(), 4u);
    }
}

TEST_F(BookmarksViewModelTest, OwnEchoIsSkippedAndTheNextReportRebuilds)
{
    Load();
    Run(vm->OnCreateBottom(), "New", 4);
    const int reads = adapter->Reads;
    // Plays the echo of the add just made. The list already holds the new row, so nothing is read
    // again and the selection survives.
    vm->BookmarkAdded(nullptr);
    Settle();
    EXPECT_EQ(adapter->Reads, reads);
    EXPECT_TRUE(vm->SelectedBookmark());
    // The one skip is used up, so this report counts as a change from elsewhere. It reloads the
    // outline, which also clears the selection.
    vm->BookmarkModified(nullptr);
    Settle();
    EXPECT_GT(adapter->Reads, reads);
    EXPECT_FALSE(vm->SelectedBookmark());
    EXPECT_EQ(All(), (QStringList{"Chapter One", " Section A", "Chapter Two", "New"}));
}

TEST_F(BookmarksViewModelTest, AnOpenBranchStaysOpenWhenAnUndoOrAnEditFromElsewhereReloadsTheOutline)
{
    Load();
    // The argument is a row index: 0 is Chapter One, which opens here and closes at the second
    // call.
    vm->CommandToggle().Execute(0);
    ASSERT_EQ(Rows(), (QStringList{"Chapter One", " Section A", "Chapter Two"}));
    const int reads = adapter->Reads;
    vm->BookmarkModified(nullptr);
    Settle();
    ASSERT_GT(adapter->Reads, reads) << "reloaded";
    EXPECT_EQ(Rows(), (QStringList{"Chapter One", " Section A", "Chapter Two"})) << "Chapter One still open";
    vm->CommandToggle().Execute(0);
    // The second reload shows that the closed state is carried over as well, and that the earlier
    // open state isn't kept.
    vm->BookmarkModified(nullptr);
    Settle();
    EXPECT_EQ(Rows(), (QStringList{"Chapter One", "Chapter Two"})) << "and closed again once closed";
}

// The view model skips one report after an own edit. If it expected an echo after a cancelled or
// refused edit too, the next genuine report would be lost and the list would go stale.
TEST_F(BookmarksViewModelTest, AnOwnEditThatChangesNothingDoesNotSwallowTheNextReport)
{
    struct Case
    {
        const char* what;
        QString title;
        std::uint32_t page;
        bool refused;
    };
    // Valid pages are 1 to 10, so 11 and 0 are both refused with a message that names the 10. A
    // cancel shows no message.
    for (const Case& c : {Case{"cancelled", QString(), 1, false}, Case{"page past the end", "New", 11, true},
                         Case{"page 0", "New", 0, true}}) {
        TearDown();
        SetUp();
        Load();
        Run(vm->OnCreateTop(), c.title, c.page);
        EXPECT_TRUE(adapter->Calls.isEmpty()) << c.what;
        EXPECT_EQ(dialogs->Asked.size(), c.refused ? 1 : 0) << c.what;
        if (c.refused) {
            EXPECT_TRUE(dialogs->Asked.first().contains("10")) << dialogs->Asked.first().toStdString();
        }
        const int reads = adapter->Reads;
        vm->BookmarkAdded(nullptr);
        Settle();
        // No echo was due, so this first report has to cause a read.
        EXPECT_GT(adapter->Reads, reads) << c.what;
    }
}

TEST_F(BookmarksViewModelTest, EditRenamesAndRetargets)
{
    Load();
    vm->SetSelectedBookmark(Find("Chapter Two"));
    auto task = vm->OnEdit();
    // The form is looked at but left in the queue, because Run below has to find it there to
    // answer it.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return !modals->Queued.empty(); }));
    auto form = std::dynamic_pointer_cast<Form>(modals->Queued.back());
    // The form opens with the present title and page, so an unchanged field keeps its value.
    EXPECT_EQ(form->BookmarkTitle(), "Chapter Two");
    EXPECT_EQ(form->BookmarkPageNumber(), 5u);
    EXPECT_EQ(form->FormOptions().SubmitLabel, "Update Bookmark");
    Run(std::move(task), "Chapter 2", 7);
    EXPECT_EQ(adapter->Calls, QStringList{"update Chapter Two to Chapter 2 p7"});
    const auto item = std::dynamic_pointer_cast<BookmarksItemViewModel>(Find("Chapter 2"));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->TargetPageNumber(), 7u);
    EXPECT_EQ(dismiss->Dismissed, 1);
    // Out of range: refused, nothing changes.
    auto refused = vm->OnEdit();
    Run(std::move(refused), "Chapter 3", 99);
    // Still the one call from the first edit: page 99 is stopped before the adapter is reached.
    EXPECT_EQ(adapter->Calls.size(), 1);
    EXPECT_TRUE(Find("Chapter 2"));
}

// An open form outlives the view model's load. The answer has to reach the document through a new
// adapter, while the list stays empty until it is loaded again.
TEST_F(BookmarksViewModelTest, AFormAnsweredAfterTheMenuWentStillEditsTheDocument)
{
    struct Case
    {
        const char* what;
        const char* selected;
        SharedTask<void> (BookmarksViewModel::*edit)();
        QString call;
    };
    const std::vector<Case> cases{
        {"add at the bottom", nullptr, &BookmarksViewModel::OnCreateBottom, "add Appendix under - at -1"},
        {"rename and retarget", "Chapter Two", &BookmarksViewModel::OnEdit, "update Chapter Two to Appendix p4"},
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        Load();
        if (c.selected)
            vm->SetSelectedBookmark(Find(c.selected));
        auto editing = (vm.get()->*c.edit)();
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return !modals->Queued.empty(); })) << c.what;
        // The menu hides while its form is open: the view model unloads.
        WaitFor(vm->Unload());
        // Keeps the adapter from before the answer alive. A new one therefore can't get the same
        // address, and the comparison below is reliable.
        const auto shown = adapter;
        Answer(QStringLiteral("Appendix"), 4);
        WaitFor(std::move(editing));
        ASSERT_NE(adapter.get(), shown.get()) << c.what << ": an adapter made for the answer";
        EXPECT_EQ(adapter->Calls, QStringList{c.call}) << c.what;
        EXPECT_TRUE(Rows().isEmpty()) << c.what << ": the list waits for the next load";
    }
}

TEST_F(BookmarksViewModelTest, DeleteAsksFirst)
{
    // Refusing leaves the outline and the selection alone. Agreeing removes Chapter One together
    // with its child, so one of the three rows remains, and the selection is cleared.
    for (const bool yes : {false, true}) {
        TearDown();
        SetUp();
        Load();
        dialogs->Answer = yes;
        vm->SetSelectedBookmark(Find("Chapter One"));
        WaitFor(vm->OnDelete());
        ASSERT_EQ(dialogs->Asked.size(), 1);
        EXPECT_TRUE(dialogs->Asked.first().contains("Chapter One")) << dialogs->Asked.first().toStdString();
        if (yes) {
            EXPECT_EQ(adapter->Calls, QStringList{"delete Chapter One"});
            EXPECT_EQ(All(), QStringList{"Chapter Two"});
            EXPECT_FALSE(vm->SelectedBookmark());
        } else {
            EXPECT_TRUE(adapter->Calls.isEmpty());
            EXPECT_EQ(All().size(), 3);
            EXPECT_TRUE(vm->SelectedBookmark());
        }
    }
}

TEST_F(BookmarksViewModelTest, AFailingEditIsToldAndTheListRebuilt)
{
    Load();
    adapter->Fail = true;
    vm->SetSelectedBookmark(Find("Chapter One"));
    WaitFor(vm->OnDelete());
    // The first dialog is the question before the delete, the second the notice that it failed.
    EXPECT_EQ(dialogs->Asked.size(), 2);
    EXPECT_TRUE(dialogs->Asked.last().startsWith("Ok:"));
    // The fake kept all three bookmarks, and the rebuilt list shows them again. The rebuild clears
    // the selection.
    EXPECT_EQ(All().size(), 3);
    EXPECT_FALSE(vm->SelectedBookmark());
    // Not swallowed: the next report rebuilds.
    const int reads = adapter->Reads;
    vm->BookmarkRemoved(nullptr);
    Settle();
    EXPECT_GT(adapter->Reads, reads);
}

TEST_F(BookmarksViewModelTest, SelectClosestBookmark)
{
    outline = [](FakeBookmarksAdapter& a) {
        a.Top.clear();
        a.Mark("p2", 2);
        a.Mark("p5 first", 5);
        a.Mark("p5 second", 5);
        a.Mark("p9", 9);
    };
    struct Case
    {
        std::uint32_t page;
        QString selected;
    };
    Load();
    // The closest bookmark is the one with the highest page not after the given one, and the first
    // of several on that page: page 7 gives "p5 first". Page 1 comes before them all and selects
    // nothing, while 12 falls back to p9.
    for (const Case& c : {Case{7, "p5 first"}, Case{1, QString()}, Case{12, "p9"}, Case{5, "p5 first"}}) {
        // Cleared before each case, so a selection left by the previous one can't pass for a
        // result.
        vm->SetSelectedBookmark(nullptr);
        owner->Visited.clear();
        vm->SelectClosestBookmark(c.page);
        EXPECT_EQ(vm->SelectedBookmark() ? vm->SelectedBookmark()->Name() : QString(), c.selected) << c.page;
        // Selecting by page follows the document's position, so it must not navigate back to the
        // bookmark.
        EXPECT_TRUE(owner->Visited.isEmpty()) << c.page;
    }
    // A click on the selected row navigates again.
    vm->SetSelectedBookmark(vm->SelectedBookmark());
    // The last case was page 5, which left "p5 first" selected.
    EXPECT_EQ(owner->Visited, QStringList{"p5 first"});
}

TEST_F(BookmarksViewModelTest, NoDocumentLocksAllNineCommands)
{
    // Has to come before Load, which reads the selected document from the owner.
    owner->Selected.reset();
    Load();
    EXPECT_TRUE(vm->IsLocked());
    EXPECT_TRUE(vm->Bookmarks().FlattenedCollection().IsEmpty());
    // Having no document isn't a failed load: the state stays idle and the list empty.
    EXPECT_EQ(vm->GetLoadingState(), BookmarksViewModel::LoadingState::Idle);
    for (auto* command : {&vm->CommandDelete(), &vm->CommandEdit(), &vm->CommandCreateTop(), &vm->CommandCreateBottom(),
                          &vm->CommandCreateAfter(), &vm->CommandCreateInside(), &vm->CommandExpandAll(),
                          &vm->CommandCollapseAll(), &vm->CommandSyncCurrentPage()})
        EXPECT_FALSE(command->IsEnabled());
    WaitFor(vm->SetSelectedDoc(QUuid::createUuid()));
    EXPECT_FALSE(vm->IsLocked());
    EXPECT_TRUE(vm->CommandCreateTop().IsEnabled());
    // Delete needs a selected bookmark, and loading selects none, so it stays disabled although
    // the menu is unlocked.
    EXPECT_FALSE(vm->CommandDelete().IsEnabled());
    EXPECT_EQ(Rows().size(), 2);
}

TEST_F(BookmarksViewModelTest, FlyoutOpeningTellsTheManager)
{
    vm->SetIsFlyoutOpen(true);
    vm->SetIsFlyoutOpen(true);
    vm->SetIsFlyoutOpen(false);
    // Setting the same state again is not passed on, so three sets make two calls.
    EXPECT_EQ(flyouts->Calls, (QStringList{"1@1", "0@1"}));
}

} // namespace bookmarks_view_model_test
