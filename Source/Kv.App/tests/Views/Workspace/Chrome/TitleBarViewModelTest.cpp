/*
 * Checks the title bar view model against fake window services, with no view on screen. Open fills
 * the fixture's window with hosts, displays one of them, builds the view model and runs the posted
 * work, so a test starts from a settled state. A test then changes one side, such as the host
 * service, the display, the workspace or the tab collection, runs the UI thread's queue and
 * compares the other side with it. Hosts holds the test's own references in creation order, while
 * Window.Hosts is the live order that moves and removals change. Loops over cases and tests with
 * two windows make further ChromeWindow objects of their own.
 */
#include "Views/Workspace/Chrome/ChromeItemFakes.h"

#include "Kv.App/Services/AppLaunch/RestoredTabShowing.h"
#include "Kv.App/Views/Workspace/Chrome/TabMoveDetails.h"

#include "Kv.Shared.Services/Localization/Localizer.h"

#include "KvTesting/RecordingLoggingService.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include <atomic>

namespace Kestrova::Views::Workspace::Chrome {
namespace title_bar_view_model_test {

namespace {

using namespace Testing;
using Shared::Types::Collections::CollectionChangedEventArgs;

// Reads the hosts through the tabs, so one comparison with the window's list checks count, order
// and identity together. A disposed tab would show up as a null entry.
QList<HostPtr> TabHosts(const TitleBarViewModel& titleBar)
{
    QList<HostPtr> hosts;
    for (const auto& tab : titleBar.ViewItems())
        hosts.append(tab->DocumentHost());
    return hosts;
}

// Encodes a plain picture of exactly the size asked for, so the width of the finished thumbnail
// tells which bounds reached the reader.
QByteArray Png(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    // The buffer writes into bytes without owning it, so bytes has to be declared first and
    // outlive it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Google Test makes a new fixture object for each test, so Window, its queue and its recorded
// moves start fresh. A loop inside one test gets no such reset.
class TitleBarViewModelTest : public ::testing::Test
{
protected:
    // Hosts named A, B, ... with the one at index shown.
    std::shared_ptr<TitleBarViewModel> Open(int count, int shown)
    {
        for (int i = 0; i < count; ++i)
            Hosts.append(Window.AddHost(QString(QChar(u'A' + i))));
        // A negative value leaves the display empty. Any other value must be below count, because
        // Hosts is indexed with it directly.
        if (shown >= 0)
            Window.Display->SetDocumentHost(Hosts[shown]);
        // The host is displayed before the title bar exists, so the first selection has to come
        // from the state found and not from a change heard.
        auto titleBar = Window.MakeTitleBar();
        Window.UIThread->RunPosted();
        return titleBar;
    }

    ChromeWindow Window;
    // Kept as ChromeHost, which gives tests Disposals and the setters. The index is the creation
    // index: Hosts[0] is still A after A's tab has moved to the end.
    QList<std::shared_ptr<ChromeHost>> Hosts;
};

TEST_F(TitleBarViewModelTest, TheTabsFollowTheHostsAndTheShownOneIsSelected)
{
    auto titleBar = Open(3, 1);
    EXPECT_EQ(TabHosts(*titleBar), Window.Hosts->ToList());
    EXPECT_EQ(titleBar->SelectedViewItemIndex(), 1);
    EXPECT_EQ(titleBar->SelectedViewItem()->DocumentHost(), Hosts[1]);
    // Fatal, because the next line dereferences the pointer.
    ASSERT_NE(titleBar->ActiveDocumentActionViewItem(), nullptr);
    EXPECT_EQ(titleBar->ActiveDocumentActionViewItem()->DocumentHost(), Hosts[1]);
    EXPECT_TRUE(titleBar->IsDocumentSelected());
    EXPECT_TRUE(titleBar->IsDocumentsManagerAvailable());
}

TEST_F(TitleBarViewModelTest, AReorderInTheDocumentsManagerMovesTheHostAndSelectsWhereTheSelectionWent)
{
    // Expected is the manager's index after the move, or -7 where nothing may be written.
    struct Case
    {
        int From;
        int To;
        int Expected;
    };
    // Each row starts from A B C D with B selected at 1. Moving 0 to 2 gives B C A D, so B is at
    // 0; 2 to 0 gives C A B D, so 2; 1 to 3 moves B itself to 3; 3 to 2 gives A B D C and leaves B
    // at 1.
    for (const Case c : {Case{0, 2, 0}, Case{2, 0, 2}, Case{1, 3, 3}, Case{3, 2, 1}, Case{2, 2, -7}}) {
        SCOPED_TRACE(testing::Message() << c.From << " to " << c.To);
        // A window per case, since both the order and the recorded Moves would carry over into the
        // next one.
        ChromeWindow window;
        for (int i = 0; i < 4; ++i)
            window.AddHost(QString(QChar(u'A' + i)));
        window.Display->SetDocumentHost(window.Hosts->At(1));
        auto titleBar = window.MakeTitleBar();
        ASSERT_EQ(titleBar->SelectedViewItemIndex(), 1);
        // No row has index -7, so an index that was written can be told from one that was left
        // alone.
        titleBar->SetDocumentsManagerSelectedItemIndex(-7);
        titleBar->DoReorderDocumentsManagerItems(c.From, c.To);
        window.UIThread->RunPosted();
        EXPECT_EQ(titleBar->DocumentsManagerSelectedItemIndex(), c.Expected);
        // A drop on the starting place must not reach the host service at all.
        if (c.From == c.To)
            EXPECT_TRUE(window.HostService->Moves.isEmpty());
        else
            EXPECT_EQ(window.HostService->Moves, (QList<std::pair<int, int>>{{c.From, c.To}}));
        EXPECT_EQ(TabHosts(*titleBar), window.Hosts->ToList());
    }
}

TEST_F(TitleBarViewModelTest, ATabDraggedInTheStripMovesItsHostOnceAndKeepsTheSelection)
{
    auto titleBar = Open(3, 0);
    // Held by the test so that the very same tab object can be put back and compared afterwards.
    const auto dragged = titleBar->ViewItems()[0];
    // The strip takes the tab out and puts it back at the drop place.
    titleBar->ViewItems().RemoveAt(0);
    // The index counts after the removal: the strip holds B and C, so inserting at 2 puts A at the
    // end.
    titleBar->ViewItems().Insert(2, dragged);
    // The queue is not run between the two halves, so the view model gets to see the removal and
    // insertion as one drag, recorded as a single move from 0 to 2.
    Window.UIThread->RunPosted();

    EXPECT_EQ(Window.HostService->Moves, (QList<std::pair<int, int>>{{0, 2}}));
    EXPECT_EQ(Window.Hosts->ToList(), (QList<HostPtr>{Hosts[1], Hosts[2], Hosts[0]}));
    // The move in the host service is announced back to the title bar. Equal orders show that this
    // echo did not shift the tab a second time.
    EXPECT_EQ(TabHosts(*titleBar), Window.Hosts->ToList());
    EXPECT_EQ(titleBar->SelectedViewItem(), dragged);
    EXPECT_EQ(titleBar->SelectedViewItemIndex(), 2);
    EXPECT_EQ(Window.Display->DocumentHost(), Hosts[0]);
}

TEST_F(TitleBarViewModelTest, AHostMovedElsewhereMovesItsTabAndKeepsTheSelectedTab)
{
    auto titleBar = Open(3, 1);
    // Keeps the tab object, as the index alone could not tell a kept selection from a new tab at
    // the same place.
    const auto selected = titleBar->SelectedViewItem();
    Window.HostService->Move(0, 2);
    Window.UIThread->RunPosted();

    EXPECT_EQ(TabHosts(*titleBar), (QList<HostPtr>{Hosts[1], Hosts[2], Hosts[0]}));
    EXPECT_EQ(titleBar->SelectedViewItem(), selected);
    // B is still the selected tab; it slid from 1 to 0 when A left the front.
    EXPECT_EQ(titleBar->SelectedViewItemIndex(), 0);
    // The one entry is the test's own call. Following a move must not send another move to the
    // service.
    EXPECT_EQ(Window.HostService->Moves.size(), 1);
}

TEST_F(TitleBarViewModelTest, ANotificationWithAShownOrUnknownHostStillAppliesTheOthersAndAResetRebuilds)
{
    auto titleBar = Open(2, 0);
    const auto firstTab = titleBar->ViewItems()[0];
    const auto secondTab = titleBar->ViewItems()[1];
    auto added = std::make_shared<ChromeHost>(QStringLiteral("C"));
    // Raw changes the list without telling anyone, and Announce then sends arguments of the test's
    // choosing, so the two can be made to disagree.
    Window.Hosts->Raw().append(added);
    // A already has a tab and must not get a second one, yet C, listed after it, still has to be
    // added.
    Window.Hosts->Announce(CollectionChangedEventArgs<HostPtr>::CreateAdd({Hosts[0], added}, 2));
    EXPECT_EQ(TabHosts(*titleBar), (QList<HostPtr>{Hosts[0], Hosts[1], added}));

    auto stranger = std::make_shared<ChromeHost>(QStringLiteral("Elsewhere"));
    Window.Hosts->Raw().removeAll(Hosts[1]);
    // The first host listed has no tab here. Skipping it must not stop the removal of B that
    // follows.
    Window.Hosts->Announce(CollectionChangedEventArgs<HostPtr>::CreateRemove({stranger, Hosts[1]}, 1));
    EXPECT_EQ(TabHosts(*titleBar), (QList<HostPtr>{Hosts[0], added}));
    EXPECT_EQ(secondTab->DocumentHost(), nullptr) << "the removed tab is disposed";
    // A tab refers to its host without owning it, so disposing of the tab leaves the host alive.
    EXPECT_EQ(Hosts[1]->Disposals, 0);

    auto late = std::make_shared<ChromeHost>(QStringLiteral("D"));
    // Replaces the whole list: A moves from first to last and D is new, which a reset reports
    // without saying what changed.
    Window.Hosts->Raw() = {added, late, Hosts[0]};
    Window.Hosts->Announce(CollectionChangedEventArgs<HostPtr>::CreateReset());
    Window.UIThread->RunPosted();
    EXPECT_EQ(TabHosts(*titleBar), Window.Hosts->ToList());
    EXPECT_EQ(titleBar->ViewItems()[2], firstTab) << "a tab whose host stays is kept";
    // Compares just the count and the space, as the words after them are localized.
    EXPECT_EQ(titleBar->DocumentsManagerTitle().left(2), QStringLiteral("3 "));
}

TEST_F(TitleBarViewModelTest, ClosingTheLastTabLeavesNothingSelectedAndTheActionItemWithoutHost)
{
    auto titleBar = Open(1, 0);
    ASSERT_NE(titleBar->ActiveDocumentActionViewItem(), nullptr);
    // The workspace moves the display away first, then the tab goes.
    Window.Workspace->SelectDocumentHostBeforeRemoveOf(Hosts[0]);
    // This is the service's removal, so the host leaves the window but is not disposed of.
    Window.HostService->Remove(Hosts[0]);
    Window.UIThread->RunPosted();

    EXPECT_EQ(titleBar->SelectedViewItemIndex(), -1);
    EXPECT_EQ(titleBar->SelectedViewItem(), nullptr);
    EXPECT_FALSE(titleBar->IsAnyDocument());
    EXPECT_FALSE(titleBar->IsDocumentSelected());
    EXPECT_FALSE(titleBar->IsDocumentsManagerAvailable());
    // The action item itself stays and loses its host, so whoever holds it keeps a valid object
    // whose commands are off.
    EXPECT_EQ(titleBar->ActiveDocumentActionViewItem()->DocumentHost(), nullptr);
    EXPECT_FALSE(titleBar->ActiveDocumentActionViewItem()->CloseDocumentHostCommand().CanExecute({}));
    EXPECT_FALSE(titleBar->UploadActiveDocumentCommand().CanExecute({}));
    EXPECT_EQ(Hosts[0]->Disposals, 0);
}

TEST_F(TitleBarViewModelTest, TakingOverAnotherWindowsOnlyTabShowsItHereAndClosesThatWindow)
{
    auto titleBar = Open(1, 0);
    ChromeWindow source;
    auto moved = source.AddHost(QStringLiteral("Moved"));
    source.Display->SetDocumentHost(moved);

    // The details carry the other window's services along with the host, because the move has to
    // take the host out there as well as show it here.
    titleBar->MoveDocumentHost(std::make_shared<TabMoveDetails>(source.Workspace, source.HostService, source.Facade, moved));
    Window.UIThread->RunPosted();

    EXPECT_EQ(TabHosts(*titleBar), (QList<HostPtr>{Hosts[0], moved}));
    EXPECT_EQ(titleBar->SelectedViewItem()->DocumentHost(), moved);
    EXPECT_EQ(Window.Display->DocumentHost(), moved);
    EXPECT_TRUE(source.Hosts->IsEmpty());
    EXPECT_EQ(source.Display->DocumentHost(), nullptr);
    // Moved was that window's only host, so the window is left empty and is closed, once.
    EXPECT_EQ(source.Facade->Closes, 1);
    EXPECT_EQ(moved->Disposals, 0);
}

TEST_F(TitleBarViewModelTest, AFailedTakeOverIsLoggedAsAWarning)
{
    auto log = std::make_shared<Shared::Diagnostics::Logging::Testing::RecordingLoggingService>();
    // The logger is attached for the whole process, so it has to be detached again or later tests
    // would log into this recorder.
    Shared::Diagnostics::Logging::Logger::Attach(log);
    auto titleBar = Open(1, 0);
    ChromeWindow source;
    auto moved = source.AddHost(QStringLiteral("Held"));
    source.AddHost(QStringLiteral("Stays"));
    // Makes the removal from the source fail, which is the step that must end in a log entry.
    source.HostService->FailRemove = true;

    titleBar->MoveDocumentHost(std::make_shared<TabMoveDetails>(source.Workspace, source.HostService, source.Facade, moved));
    Window.UIThread->RunPosted();
    // Detached after the queue has run, so an entry logged from posted work is still recorded.
    Shared::Diagnostics::Logging::Logger::Detach(log);

    const bool warned = std::any_of(log->Entries.begin(), log->Entries.end(), [](const auto& entry) {
        return entry.Line().contains(QStringLiteral("Unable to move document host")) &&
               (entry.Level == Shared::Diagnostics::Logging::SeverityLevel::Warning || entry.IsError);
    });
    EXPECT_TRUE(warned);
    EXPECT_EQ(source.Facade->Closes, 0);
    // A failed removal does not roll back the adding: the host stays in this window.
    EXPECT_TRUE(Window.Hosts->Contains(moved)) << "what was done stays done";
}

TEST_F(TitleBarViewModelTest, TheDocumentsManagerIsAsHighAsTheWindowLeaves)
{
    // The expected heights keep 134 back from the window: 734 leaves 600, 134 leaves 0, and 100
    // would leave -34, which is held at 0.
    for (const auto& [height, expected] : {std::pair{100.0, 0.0}, std::pair{134.0, 0.0}, std::pair{734.0, 600.0}}) {
        ChromeWindow window;
        auto titleBar = window.MakeTitleBar();
        // Set before the event is raised, because the event passes the facade and not the new
        // height.
        window.Facade->Height = height;
        window.Facade->VisibleBoundsChanged.Raise(window.Facade.get());
        EXPECT_DOUBLE_EQ(titleBar->DocumentsManagerMaxHeight(), expected) << height;
    }
}

TEST_F(TitleBarViewModelTest, TheDocumentsManagerTitleCountsTheTabs)
{
    auto titleBar = Open(3, 0);
    // The expected text goes through the same localizer, so the test holds in whatever language is
    // loaded.
    EXPECT_EQ(titleBar->DocumentsManagerTitle(),
              QStringLiteral("3 ") + Shared::Services::Localization::Localizer::LocalizeByKeyOrDefault(QStringLiteral("_FilesOpen")));
}

TEST_F(TitleBarViewModelTest, TheDashboardKeepsTheLastTabWhileTheBuilderClearsTheSelection)
{
    auto titleBar = Open(2, 1);
    const auto last = titleBar->SelectedViewItem();
    Window.Workspace->ShowDashboard();
    Window.UIThread->RunPosted();
    // Over the dashboard the index and the item part ways: no tab is marked, but the last one is
    // remembered.
    EXPECT_EQ(titleBar->SelectedViewItemIndex(), -1);
    EXPECT_EQ(titleBar->SelectedViewItem(), last);
    EXPECT_GE(Window.Campaign->Dashboard, 1);
    titleBar->SetSelectedViewItemIndex(0);
    EXPECT_EQ(titleBar->SelectedViewItem(), last) << "the index alone selects nothing over the dashboard";
    titleBar->ViewItems().RemoveAt(0);
    // A removal with no insertion after it looks like the first half of a drag, and the flag says
    // so.
    EXPECT_TRUE(titleBar->IsRemovingAndCouldBeTabDragReorder());

    // A second window, because the first one is still on its dashboard and lacks a tab.
    ChromeWindow builder;
    auto shown = builder.AddHost(QStringLiteral("Shown"));
    builder.Display->SetDocumentHost(shown);
    auto other = builder.MakeTitleBar();
    builder.Workspace->SetBuilder(true);
    builder.UIThread->RunPosted();
    EXPECT_EQ(other->SelectedViewItemIndex(), -1);
    EXPECT_EQ(other->SelectedViewItem(), nullptr);
    // Fatal, since last() needs a list that is not empty.
    ASSERT_FALSE(builder.Workspace->ById.isEmpty());
    // The last request to select by id named no document, which is how the builder clears the
    // selection.
    EXPECT_EQ(builder.Workspace->ById.last(), std::nullopt);
    EXPECT_TRUE(other->IsAddButtonVisible()) << "the builder shows the add button while documents are open";
}

// The fault: a restored tab that finished loading while the builder was up
// was shown, and the title bar's echo of it took the builder away.
TEST(TitleBarRestoredTabTest, ARestoredTabThatLoadsBehindTheBuilderLeavesTheBuilderUp)
{
    // The second round is the counterpart: with nothing shown, the same call must display the
    // host, so the first cannot pass merely because the call does nothing.
    for (const bool builder : {true, false}) {
        SCOPED_TRACE(builder ? "builder up" : "nothing shown");
        ChromeWindow window;
        auto restored = window.AddHost(QStringLiteral("Restored"));
        // Not read below, but it has to stay alive, as its reaction to the display is part of what
        // is tested.
        auto titleBar = window.MakeTitleBar();
        if (builder)
            window.Workspace->SetBuilder(true);
        window.UIThread->RunPosted();
        ::Kestrova::Services::ShowLoadedRestoredTab(restored, *window.Display, *window.Workspace);
        window.UIThread->RunPosted();
        EXPECT_EQ(window.Workspace->IsDocBuilderActive(), builder);
        EXPECT_EQ(window.Display->DocumentHost() == restored, !builder);
    }
}

TEST_F(TitleBarViewModelTest, OpeningTheDocumentsManagerInGridLayoutScrollsBothListsAndKeepsTheSetting)
{
    auto titleBar = Open(3, 2);
    int list = 0;
    int grid = 0;
    // Both hooks are set because the opening has to scroll the hidden list as well as the visible
    // one.
    titleBar->DoScrollIntoViewDocumentsManagerList = [&] { ++list; };
    titleBar->DoScrollIntoViewDocumentsManagerThickList = [&] { ++grid; };
    Window.Settings->Set(AppData::Settings::Keys::IsDocumentsManagerViewListView, false);

    titleBar->DocumentsManagerOpenedCommand().Execute({});
    Window.UIThread->RunPosted();

    EXPECT_GE(list, 1);
    EXPECT_GE(grid, 1);
    EXPECT_FALSE(titleBar->IsSelectedDocumentsManagerList());
    // The grid setting must survive the opening, which also fills and selects in the list layout.
    EXPECT_FALSE(Window.Settings->Get(AppData::Settings::Keys::IsDocumentsManagerViewListView));
    EXPECT_EQ(titleBar->DocumentsManagerItems().ToList(), titleBar->ViewItems().ToList());
    EXPECT_EQ(titleBar->DocumentsManagerSelectedItemIndex(), 2);
    EXPECT_TRUE(Window.Calls.contains(QStringLiteral("DoActionPrerequisites")));

    // Down to one item, the manager closes.
    int dismissed = 0;
    titleBar->DoDismissDocumentManagerMenu = [&] { ++dismissed; };
    // A and B go while C, the displayed host, stays, so the selection need not move.
    Window.HostService->Remove(Hosts[0]);
    Window.HostService->Remove(Hosts[1]);
    Window.UIThread->RunPosted();
    // Both removals are queued before the menu is checked, and it may be dismissed once, not once
    // for each removed tab.
    EXPECT_EQ(dismissed, 1);
}

TEST_F(TitleBarViewModelTest, CreatingAnAccountFollowsTheConnection)
{
    auto titleBar = Open(1, 0);
    int refreshed = 0;
    auto connection = titleBar->CreateAccountCommand().CanExecuteChanged.Subscribe([&] { ++refreshed; });
    EXPECT_TRUE(titleBar->CreateAccountCommand().CanExecute({}));
    Window.Connection->SetHasInternetConnection(false);
    Window.UIThread->RunPosted();
    EXPECT_FALSE(titleBar->CreateAccountCommand().CanExecute({}));
    // The command has to announce the change, or a bound button would keep its old state.
    EXPECT_GE(refreshed, 1);
    Window.Connection->SetHasInternetConnection(true);
    Window.UIThread->RunPosted();
    EXPECT_TRUE(titleBar->CreateAccountCommand().CanExecute({}));
}

TEST_F(TitleBarViewModelTest, ThumbnailsSkipUnloadedDocumentsAndKeepTheLastImageWhenTheCacheHasNone)
{
    ::Kestrova::Services::ContextDocs docs;
    auto titleBar = Open(3, 0);
    auto ready = std::make_shared<::Kestrova::Services::FakeDisplayedPages>();
    ready->SetIsAvailable(true);
    auto notReady = std::make_shared<::Kestrova::Services::FakeDisplayedPages>();
    // The three hosts differ: A has a document and available pages, B has neither, and C has a
    // document whose pages are not available.
    Hosts[0]->SetDoc(docs.Make(QStringLiteral("A")));
    Hosts[0]->SetModel(ready);
    Hosts[2]->SetDoc(docs.Make(QStringLiteral("C")));
    Hosts[2]->SetModel(notReady);
    Window.UIThread->RunPosted();

    // Atomic, so the reader may run on another thread than the test.
    std::atomic<int> reads = 0;
    std::atomic<bool> empty = false;
    titleBar->SetThumbnailReader([&](std::shared_ptr<::Kestrova::Services::IDocumentHost::ContextDoc>, uint32_t width,
                                     uint32_t height) -> SharedTask<QByteArray> {
        ++reads;
        TaskCompletionSource<QByteArray> answer;
        // The task is already finished when it is returned, so the reader adds no wait of its own.
        answer.TrySetResult(empty ? QByteArray() : Png(static_cast<int>(width), static_cast<int>(height)));
        return answer.Task();
    });

    // No size from the view yet: nothing is asked.
    titleBar->DocumentsManagerOpenedCommand().Execute({});
    Window.UIThread->RunPosted();
    EXPECT_EQ(reads, 0);

    // The reader takes whole pixels, so 40.7 must not lead to a picture wider than 40.
    titleBar->SetDocumentsManagerThumbnailMaxWidth(40.7);
    titleBar->SetDocumentsManagerThumbnailMaxHeight(50);
    titleBar->DocumentsManagerOpenedCommand().Execute({});
    const auto tab = titleBar->ViewItems()[0];
    ASSERT_TRUE(Window.UIThread->RunUntil([&] { return !tab->ThumbnailImageDocumentsManager().isNull(); }));
    EXPECT_EQ(reads, 1) << "only the loaded, available document is asked";
    EXPECT_TRUE(titleBar->ViewItems()[1]->ThumbnailImageDocumentsManager().isNull());
    EXPECT_TRUE(titleBar->ViewItems()[2]->ThumbnailImageDocumentsManager().isNull());
    const QImage first = tab->ThumbnailImageDocumentsManager();
    EXPECT_LE(first.width(), 40);

    // From here the reader answers with no bytes, as a cache without the picture would.
    empty = true;
    titleBar->DocumentsManagerOpenedCommand().Execute({});
    ASSERT_TRUE(Window.UIThread->RunUntil([&] { return reads == 2; }));
    // The second read has begun by now. Running the queue gives its empty answer the chance to be
    // applied before the pictures are compared.
    Window.UIThread->RunPosted();
    EXPECT_EQ(tab->ThumbnailImageDocumentsManager(), first);
}

TEST_F(TitleBarViewModelTest, DisposingEndsTheTabsButNeverTheHosts)
{
    auto titleBar = Open(2, 0);
    // Copied before disposal, so the tabs can still be examined whatever happens to the
    // collection.
    const auto tabs = titleBar->ViewItems().ToList();
    titleBar->Dispose();
    for (const auto& tab : tabs)
        EXPECT_EQ(tab->DocumentHost(), nullptr);
    EXPECT_EQ(titleBar->ActiveDocumentActionViewItem()->DocumentHost(), nullptr);
    Window.AddHost(QStringLiteral("After"));
    // The collection keeps its two disposed tabs, so a third one would mean that the new host was
    // still heard.
    EXPECT_EQ(titleBar->ViewItems().Count(), 2) << "a disposed title bar follows nothing";
    for (const auto& host : Hosts)
        EXPECT_EQ(host->Disposals, 0);
}

} // namespace

} // namespace title_bar_view_model_test
} // namespace Kestrova::Views::Workspace::Chrome
