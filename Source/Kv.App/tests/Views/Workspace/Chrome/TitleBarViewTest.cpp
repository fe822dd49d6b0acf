// The title bar on screen over its real view model and fake window services:
// the tabs, selection both ways, closing, the documents manager, full screen,
// the caption area and the upload button. Pictures go to build/test-artifacts.
#include "Views/Workspace/Chrome/TitleBarViewFixture.h"

#include <QAccessible>
#include <QPointingDevice>

namespace Kestrova::Views::Workspace::Chrome {
namespace title_bar_view_test {

namespace {

using namespace Testing;

// Gives these tests a suite name of their own; the window, the view, the view model and the
// helpers come from TitleBarViewFixture. Effects arrive in two steps: RunPosted runs the view
// model's queued work, then ProcessEvents or WaitUntil lets Qt Quick act on it, so checks on items
// come after both.
class TitleBarViewTest : public TitleBarViewFixture
{
};

TEST_F(TitleBarViewTest, TabsShowInTheModelsOrderWithTheirMarksAndAClickDisplaysTheHost)
{
    // A fatal assertion inside a helper leaves just the helper. This wrapper ends the test as
    // well, so nothing below runs without a view.
    ASSERT_NO_FATAL_FAILURE(Open({"Alpha.pdf", "Beta.pdf", "Gamma.pdf"}, 0));
    // One state on each tab, so every mark can be checked on a tab that has it and on one that
    // does not.
    Hosts[1]->SetUnsaved(true);
    Hosts[2]->SetBusy(true);
    Hosts[0]->SetUploadError(true);
    W->UIThread->RunPosted();
    QuickWindow::ProcessEvents();

    EXPECT_EQ(TabText(0), QStringLiteral("Alpha.pdf"));
    EXPECT_EQ(TabText(1), QStringLiteral("Beta.pdf"));
    EXPECT_TRUE(Find(QStringLiteral("TabUnsavedMark"), Tab(1))->isVisible()) << "the unsaved mark";
    EXPECT_FALSE(Find(QStringLiteral("TabUnsavedMark"), Tab(0))->isVisible());
    // The detail panel names it with the mark.
    auto* detail = Tab(1)->findChild<QObject*>(QStringLiteral("TabDetailTitle"));
    // Fatal, because the property is read from it next.
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->property("text").toString(), QStringLiteral("Beta.pdf*"));
    EXPECT_EQ(TabText(2), QStringLiteral("Gamma.pdf"));
    ASSERT_NE(Tab(0), nullptr);
    // Compares places on screen, as delegates could be numbered rightly and still be laid out in
    // another order.
    EXPECT_LT(Tab(0)->x(), Tab(1)->x());
    EXPECT_LT(Tab(1)->x(), Tab(2)->x());
    EXPECT_TRUE(Find(QStringLiteral("TabBusy"), Tab(2))->isVisible());
    EXPECT_FALSE(Find(QStringLiteral("TabIcon"), Tab(2))->isVisible()) << "the busy ring hides the icon";
    EXPECT_FALSE(Find(QStringLiteral("TabBusy"), Tab(0))->isVisible());
    EXPECT_TRUE(Find(QStringLiteral("TabErrorIcon"), Tab(0))->isVisible());
    EXPECT_FALSE(Find(QStringLiteral("TabIcon"), Tab(0))->isVisible()) << "the error icon hides the icon";
    EXPECT_TRUE(Find(QStringLiteral("TabIcon"), Tab(1))->isVisible());
    EXPECT_FALSE(Find(QStringLiteral("TabErrorIcon"), Tab(1))->isVisible());
    EXPECT_EQ(StripIndex(), 0);

    // A click goes from the strip to the view model and on to the display, and the three checks
    // below follow it to each of them.
    Click(Tab(2));
    W->UIThread->RunPosted();
    EXPECT_EQ(W->Display->DocumentHost(), Hosts[2]);
    EXPECT_EQ(titleBar->SelectedViewItemIndex(), 2);
    EXPECT_EQ(StripIndex(), 2);

    // The model's order is the strip's.
    W->HostService->Move(2, 0);
    W->UIThread->RunPosted();
    QuickWindow::ProcessEvents();
    // Gamma was selected at 2 and now stands at 0, so the strip's index has to change precisely
    // because the selected tab does not.
    EXPECT_EQ(TabText(0), QStringLiteral("Gamma.pdf"));
    EXPECT_EQ(StripIndex(), 0) << "the selection stays with its tab";
}

TEST_F(TitleBarViewTest, ClosingATabChecksTheRecordingFirst)
{
    struct Case
    {
        const char* name;
        // Whether any recording status is raised for the document. Without it, recording has no
        // effect.
        bool recorderStarted;
        bool recording;
        // What the warning hook replies. It matters just in the rows where asks is true.
        bool answer;
        bool asks;
        // A recorder that was started is closed along with the tab, unless the user refuses.
        bool closesRecorder;
        bool closes;
    };
    // Only a recording in progress asks. A no leaves both recorder and tab alone, a yes closes
    // both, and an idle recorder is closed without a question.
    const Case cases[] = {
        {"no recorder", false, false, true, false, false, true},
        {"recording, answer no", true, true, false, true, false, false},
        {"recording, answer yes", true, true, true, true, false, true},
        {"recorder open, not recording", true, false, true, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts over with a fresh window for each row, as the recorder's close count would
        // otherwise carry over.
        Renew();
        ASSERT_NO_FATAL_FAILURE(Open({"One.pdf", "Two.pdf"}, 0));
        if (c.recorderStarted)
            W->Sound->DocumentRecordingStatusChanged.Raise(Hosts[1]->DocId(), c.recording);
        QStringList asked;
        // The answer is copied into the hook, while asked is shared by reference so the test can
        // read it after the click.
        titleBar->DoWarnCancelRecordingInProgress = [&asked, answer = c.answer] {
            asked.append(QStringLiteral("asked"));
            return ChromeWindow::Answer(answer);
        };
        QList<HostPtr> closed;
        // The hook records the host and closes nothing, so the tab at 1 is still there for the
        // last check.
        titleBar->DoCloseDocumentHostWithSavePrompt = [&closed](HostPtr host) { closed.append(host); };
        // Tab 1 is closed while tab 0 is selected, which shows that the clicked tab's host is
        // passed and not the displayed one.
        Click(Find(QStringLiteral("TabClose"), Tab(1)));
        W->UIThread->RunPosted();
        EXPECT_EQ(!asked.isEmpty(), c.asks);
        EXPECT_EQ(W->Sound->recorderCloses > 0, c.closesRecorder);
        EXPECT_EQ(closed, c.closes ? QList<HostPtr>{Hosts[1]} : QList<HostPtr>{});
        // The clicked tab is remembered in all four rows, even where the answer stops the close.
        EXPECT_EQ(titleBar->LastViewItemClosedByTabViewTabUI(), titleBar->ViewItems()[1]);
    }
}

TEST_F(TitleBarViewTest, RemovingATabLeftOfTheSelectionKeepsTheSameTab)
{
    ASSERT_NO_FATAL_FAILURE(Open({"A.pdf", "B.pdf", "C.pdf", "D.pdf"}, 2));
    EXPECT_EQ(StripIndex(), 2);
    W->HostService->Remove(Hosts[0]);
    W->UIThread->RunPosted();
    QuickWindow::ProcessEvents();
    // C was at 2; with A gone in front of it, the same tab is at 1.
    EXPECT_EQ(titleBar->SelectedViewItemIndex(), 1);
    // Checks the host behind the index, since an index of 1 alone could also belong to a wrong
    // tab.
    EXPECT_EQ(titleBar->ViewItems()[1]->DocumentHost(), Hosts[2]);
    EXPECT_EQ(StripIndex(), 1);
    EXPECT_EQ(TabText(StripIndex()), QStringLiteral("C.pdf"));
    // One to its right keeps the index.
    W->HostService->Remove(Hosts[3]);
    // Hosts keeps its creation order, so Hosts[3] is still D, which stood to the right of C.
    W->UIThread->RunPosted();
    EXPECT_EQ(titleBar->SelectedViewItemIndex(), 1);
    EXPECT_EQ(TabText(StripIndex()), QStringLiteral("C.pdf"));
}

TEST_F(TitleBarViewTest, AnUnrealisedTabIsSelectedASecondLaterUnlessAnotherWasChosen)
{
    QStringList names;
    for (int i = 0; i < 30; ++i)
        names.append(QStringLiteral("Document number %1.pdf").arg(i));
    // Thirty tabs in a strip 600 wide leave the far ones without an item, which is the state this
    // test needs.
    ASSERT_NO_FATAL_FAILURE(Open(names, 0, 600));
    ASSERT_EQ(Tab(25), nullptr) << "far right of a narrow strip, the tab is not laid out";

    titleBar->SetSelectedViewItemIndex(25);
    W->UIThread->RunPosted();
    EXPECT_EQ(StripIndex(), 0) << "nothing yet";
    // The fixture keeps delayed calls in Delayed instead of running them, so the test decides when
    // the second is over.
    ASSERT_EQ(Delayed.size(), 1u);
    // Another unrealised one chosen before the second is up.
    titleBar->SetSelectedViewItemIndex(27);
    W->UIThread->RunPosted();
    ASSERT_EQ(Delayed.size(), 2u);
    // The calls are moved out before Delayed is cleared, so running one may queue another without
    // disturbing the one in progress.
    auto first = std::move(Delayed[0].second);
    auto second = std::move(Delayed[1].second);
    // Read here because the interval is gone once the list is cleared.
    EXPECT_EQ(Delayed[0].first, TitleBarView::BringIntoViewDelayIntervalInMilliseconds);
    Delayed.clear();
    // This call was queued for 25, but the view model now wants 27, so it has to do nothing.
    first();
    QuickWindow::ProcessEvents();
    EXPECT_EQ(StripIndex(), 0) << "the first choice was changed meanwhile";
    second();
    QuickWindow::ProcessEvents();
    // The second call still matches the view model's index, so it selects the tab and scrolls to
    // it, which creates its item.
    EXPECT_EQ(StripIndex(), 27);
    EXPECT_NE(Tab(27), nullptr) << "brought into view";
    EXPECT_EQ(titleBar->SelectedViewItemIndex(), 27);
}

TEST_F(TitleBarViewTest, TheDocumentsManagerShowsOneLayoutAndMovesTheDraggedHost)
{
    ASSERT_NO_FATAL_FAILURE(Open({"North.pdf", "East.pdf", "South.pdf"}, 1));
    Click(Find(QStringLiteral("btnDocumentsManager")));
    // Opening needs both queues, so the condition itself runs the posted work while WaitUntil
    // keeps Qt's events going.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        W->UIThread->RunPosted();
        return titleBar->IsDocumentsManagerOpen();
    }));
    auto* list = Find(QStringLiteral("documentListView"));
    auto* grid = Find(QStringLiteral("documentThickListView"));
    ASSERT_NE(list, nullptr);
    ASSERT_NE(grid, nullptr);
    // Unequal means that exactly one of the two layouts is visible, whichever the setting chose.
    EXPECT_NE(list->isVisible(), grid->isVisible());
    EXPECT_EQ(list->property("currentIndex").toInt(), 1);
    EXPECT_EQ(grid->property("currentIndex").toInt(), 1) << "one index for both";
    Click(Find(QStringLiteral("DocumentsManagerGridButton")));
    EXPECT_TRUE(grid->isVisible());
    EXPECT_FALSE(list->isVisible());
    // Switching the layout must not disturb the chosen row, as both lists show one index.
    EXPECT_EQ(grid->property("currentIndex").toInt(), 1);
    // A thumbnail shows; without one the placeholder does.
    QImage picture(16, 12, QImage::Format_ARGB32);
    picture.fill(Qt::darkCyan);
    // Set on the item directly, so the cell's binding is tested without any thumbnail reader.
    titleBar->DocumentsManagerItems()[0]->SetThumbnailImageDocumentsManager(picture);
    // The cell is looked up anew in each pass, because it may not exist yet when the grid has just
    // become visible.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        auto* cell = Find(QStringLiteral("DocumentsManagerCell_0"));
        return cell && Find(QStringLiteral("Thumbnail"), cell)->isVisible();
    }));
    EXPECT_FALSE(Find(QStringLiteral("ThumbnailPlaceholder"), Find(QStringLiteral("DocumentsManagerCell_0")))->isVisible());
    // The second document was given no picture, so its cell shows the other of the two states.
    EXPECT_TRUE(Find(QStringLiteral("ThumbnailPlaceholder"), Find(QStringLiteral("DocumentsManagerCell_1")))->isVisible());
    Click(Find(QStringLiteral("DocumentsManagerListButton")));
    EXPECT_TRUE(list->isVisible());
    EXPECT_FALSE(grid->isVisible());
    // The list's rows show the same picture, or the placeholder and why.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        auto* row = Find(QStringLiteral("DocumentsManagerRow_0"));
        auto* shown = row ? Find(QStringLiteral("Thumbnail"), row) : nullptr;
        return shown && shown->isVisible();
    }));
    auto* second = Find(QStringLiteral("DocumentsManagerRow_1"));
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(Find(QStringLiteral("ThumbnailPlaceholder"), second)->isVisible());
    // Compared with the item's own flag, so the icon is right whether or not that document counts
    // as unavailable.
    EXPECT_EQ(Find(QStringLiteral("PreviewUnavailableIcon"), second)->isVisible(),
              titleBar->DocumentsManagerItems()[1]->IsThumbnailUnavailable());
    EXPECT_FALSE(Find(QStringLiteral("PasswordLockedIcon"), second)->isVisible());

    // A cancelled drag moves nothing; a completed one moves the host.
    view->documentsManagerDragStarting(0);
    // The first argument tells whether the drop was completed and the second is the target row;
    // the dragged row comes from the start call.
    view->documentsManagerDragCompleted(false, 2);
    W->UIThread->RunPosted();
    EXPECT_TRUE(W->HostService->Moves.isEmpty());
    // Every completion is paired with a start of its own, since the completion does not name the
    // row being dragged.
    view->documentsManagerDragStarting(0);
    view->documentsManagerDragCompleted(true, 2);
    W->UIThread->RunPosted();
    EXPECT_EQ(W->HostService->Moves, (QList<std::pair<int, int>>{{0, 2}}));
    // North went from 0 to 2, behind South, which leaves East, South, North.
    EXPECT_EQ(W->Hosts->ToList(), (QList<HostPtr>{Hosts[1], Hosts[2], Hosts[0]}));
    // A row gone from the list meanwhile is refused.
    view->documentsManagerDragStarting(0);
    // Takes the dragged row away between start and drop, so the position noted at the start no
    // longer stands for the same document.
    titleBar->DocumentsManagerItems().RemoveAt(0);
    view->documentsManagerDragCompleted(true, 1);
    W->UIThread->RunPosted();
    // Still the one move from the completed drag above.
    EXPECT_EQ(W->HostService->Moves.size(), 1);

    // Choosing a row switches the tab, but not while the list is filled.
    view->documentsManagerSelected(1);
    W->UIThread->RunPosted();
    EXPECT_EQ(titleBar->SelectedViewItemIndex(), 1);
}

// The rows and cells are dragged with the mouse, as a user drags them:
// what the pointer does decides the move, not a call from the test.
TEST_F(TitleBarViewTest, DraggingARowOrACellOfTheDocumentsManagerWithTheMouseMovesItsHost)
{
    ASSERT_NO_FATAL_FAILURE(Open({"North.pdf", "East.pdf", "South.pdf", "West.pdf"}, 1));
    Click(Find(QStringLiteral("btnDocumentsManager")));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        W->UIThread->RunPosted();
        return titleBar->IsDocumentsManagerOpen();
    }));
    // Presses at the middle of one item and releases at the middle of the other. The assertions
    // inside end this lambda and not the test, so the callers check the resulting moves
    // themselves. Passing faded adds the checks that are possible only while the button is down.
    const auto drag = [this](QQuickItem* from, QQuickItem* to, QQuickItem* faded = nullptr) {
        ASSERT_NE(from, nullptr);
        ASSERT_NE(to, nullptr);
        // The layout has to be at rest before positions are taken, or the press could land beside
        // the item.
        ASSERT_TRUE(window->Settle());
        // Mouse events are given in window coordinates, so the item's centre is mapped to the
        // scene first.
        const QPointF start = from->mapToScene(QPointF(from->width() / 2, from->height() / 2));
        const QPointF end = to->mapToScene(QPointF(to->width() / 2, to->height() / 2));
        QTest::mousePress(window->Window.get(), Qt::LeftButton, Qt::NoModifier, start.toPoint());
        // Twelve small steps with events processed after each let the drag begin and follow the
        // pointer; one jump would not resemble a user's drag.
        for (int step = 1; step <= 12; ++step) {
            QTest::mouseMove(window->Window.get(), (start + (end - start) * (step / 12.0)).toPoint(), 10);
            QuickWindow::ProcessEvents();
        }
        // Checked before the release, since fading and drop mark end with the drag.
        if (faded) {
            // Held over another row, the dragged one fades and the target is marked.
            EXPECT_LT(faded->opacity(), 1.0) << "the dragged row fades";
            EXPECT_TRUE(Find(QStringLiteral("DropIndicator"), to)->isVisible()) << "the row it would land on is marked";
            Shoot(QStringLiteral("documents-manager-drag.png"));
        }
        QTest::mouseRelease(window->Window.get(), Qt::LeftButton, Qt::NoModifier, end.toPoint(), 10);
        QuickWindow::ProcessEvents();
        // The release ends the drag in the view; the move itself is checked once the posted work
        // has run.
        W->UIThread->RunPosted();
    };
    Click(Find(QStringLiteral("DocumentsManagerListButton")));
    ASSERT_TRUE(Find(QStringLiteral("documentListView"))->isVisible());
    // The row is pressed on its thumbnail, but the whole row is expected to fade, so that is
    // passed separately.
    drag(Find(QStringLiteral("DocumentsManagerRowThumbnail"), Find(QStringLiteral("DocumentsManagerRow_0"))),
         Find(QStringLiteral("DocumentsManagerRow_2")), Find(QStringLiteral("DocumentsManagerRow_0")));
    EXPECT_DOUBLE_EQ(Find(QStringLiteral("DocumentsManagerRow_2"))->opacity(), 1.0) << "let go, nothing stays faded";
    EXPECT_EQ(W->HostService->Moves, (QList<std::pair<int, int>>{{0, 2}})) << "the list's row";
    // Row 0 dropped on row 2 puts North third, and West stays last.
    EXPECT_EQ(W->Hosts->ToList(), (QList<HostPtr>{Hosts[1], Hosts[2], Hosts[0], Hosts[3]}));

    Click(Find(QStringLiteral("DocumentsManagerGridButton")));
    ASSERT_TRUE(Find(QStringLiteral("documentThickListView"))->isVisible());
    // From the second row of cells up to the first: across the grid's own scrolling.
    auto* fourth = Find(QStringLiteral("DocumentsManagerCell_3"));
    ASSERT_NE(fourth, nullptr);
    // The drag below is meant to go upwards between two rows of cells, so the grid must really
    // have wrapped.
    ASSERT_GT(fourth->y(), Find(QStringLiteral("DocumentsManagerCell_0"))->y()) << "a second row";
    drag(Find(QStringLiteral("DocumentsManagerCellTitle"), fourth), Find(QStringLiteral("DocumentsManagerCell_0")));
    EXPECT_EQ(W->HostService->Moves, (QList<std::pair<int, int>>{{0, 2}, {3, 0}})) << "the grid's cell";
    // The order was East, South, North, West. Taking West from 3 to 0 puts it first and shifts the
    // others by one.
    EXPECT_EQ(W->Hosts->ToList(), (QList<HostPtr>{Hosts[3], Hosts[1], Hosts[2], Hosts[0]}));

    // A press that barely moves is a click: it chooses, it moves nothing.
    auto* cell = Find(QStringLiteral("DocumentsManagerCell_1"));
    // With the same item at both ends all twelve steps stay on one point, so no drag begins and
    // the release counts as a click.
    drag(cell, cell);
    // Still the two moves of the drags above.
    EXPECT_EQ(W->HostService->Moves.size(), 2);
    EXPECT_EQ(titleBar->SelectedViewItemIndex(), 1);

    // A finger's swipe along the list is left to the list: it reorders nothing.
    Click(Find(QStringLiteral("DocumentsManagerListButton")));
    // Static, so repeating the test in one process uses the same touch device again.
    static QPointingDevice* finger = QTest::createTouchDevice();
    auto* first = Find(QStringLiteral("DocumentsManagerRowThumbnail"), Find(QStringLiteral("DocumentsManagerRow_0")));
    auto* third = Find(QStringLiteral("DocumentsManagerRow_2"));
    // These checks stand in the test itself, as the swipe does not go through the drag helper and
    // both pointers are used at once.
    ASSERT_NE(first, nullptr);
    ASSERT_NE(third, nullptr);
    const QPointF start = first->mapToScene(QPointF(first->width() / 2, first->height() / 2));
    const QPointF end = third->mapToScene(QPointF(third->width() / 2, third->height() / 2));
    // The touch event is sent when the temporary sequence ends with the statement, so press, moves
    // and release arrive one by one. They share the point id 0, which makes them one finger.
    QTest::touchEvent(window->Window.get(), finger).press(0, start.toPoint());
    for (int step = 1; step <= 12; ++step) {
        QTest::touchEvent(window->Window.get(), finger).move(0, (start + (end - start) * (step / 12.0)).toPoint());
        QuickWindow::ProcessEvents();
    }
    QTest::touchEvent(window->Window.get(), finger).release(0, end.toPoint());
    QuickWindow::ProcessEvents();
    W->UIThread->RunPosted();
    EXPECT_EQ(W->HostService->Moves.size(), 2) << "a swipe is no drag";
}

TEST_F(TitleBarViewTest, FullScreenAsksTheWindowOnceAndRepeatsTheWindowsOwnChangeToIt)
{
    ASSERT_NO_FATAL_FAILURE(Open({"A.pdf", "B.pdf"}, 0));
    // Reads the recorded number of uses. The checks compare with the value before the first click,
    // so earlier uses do not matter.
    const auto uses = [this] { return W->Settings->GetUseCountByName(QStringLiteral("FullScreenMode")); };
    const int before = uses();
    auto* toggle = Find(QStringLiteral("EnterFullScreenButton"));
    // The window now refuses to enter full screen.
    facade->Allow = false;
    Click(toggle);
    W->UIThread->RunPosted();
    EXPECT_EQ(facade->Enters, 1);
    // One request holds five attempts, so a refusal is retried without counting as further
    // entries.
    EXPECT_EQ(facade->Attempts, 5);
    EXPECT_FALSE(titleBar->IsFullScreenMode()) << "refused: the toggle is off again";
    EXPECT_EQ(uses(), before + 1) << "a refused toggle counts once";
    EXPECT_EQ(facade->Exits, 1) << "the toggle gone back off is applied as an exit";

    facade->Allow = true;
    // The second click comes with the window willing, and adds one entry and one use to those of
    // the refused click.
    Click(Find(QStringLiteral("EnterFullScreenButton")));
    W->UIThread->RunPosted();
    EXPECT_EQ(facade->Enters, 2);
    EXPECT_TRUE(titleBar->IsFullScreenMode());
    EXPECT_EQ(uses(), before + 2);
    // In full screen the caption zone gives way to the spacer.
    EXPECT_FALSE(Find(QStringLiteral("_titleBarNoGoZone"))->isVisible());
    EXPECT_TRUE(Find(QStringLiteral("_FullScreenToggleSpacer"))->isVisible());

    // The window left full screen by itself: mirrored, and the exit asked
    // again of a window already out of it; no entry counted.
    facade->FullScreen.SetValue(false);
    W->UIThread->RunPosted();
    QuickWindow::ProcessEvents();
    EXPECT_FALSE(titleBar->IsFullScreenMode());
    EXPECT_EQ(facade->Exits, 2);
    EXPECT_FALSE(facade->FullScreen.Value());
    EXPECT_EQ(facade->Enters, 2);
    // Leaving is not a use, so the count stays where the second entry put it.
    EXPECT_EQ(uses(), before + 2);
    EXPECT_TRUE(Find(QStringLiteral("_titleBarNoGoZone"))->isVisible());
}

TEST_F(TitleBarViewTest, TheCaptionAreaIsNeverUnder188AndGoesUnderTheSystemFrame)
{
    ASSERT_NO_FATAL_FAILURE(Open({"A.pdf"}, 0));
    auto* zone = Find(QStringLiteral("_titleBarNoGoZone"));
    ASSERT_NE(zone, nullptr);
    struct Case
    {
        // The width the frame reports for its caption buttons, which counts only when system is
        // false.
        double inset;
        bool system;
        double width;
    };
    // Without the system frame the width is the larger of the inset and 188: 138 and 0 give 188,
    // while 240 stays 240. With it the width is 0, whatever the inset.
    for (const auto& c : {Case{138, false, 188}, Case{240, false, 240}, Case{0, false, 188}, Case{240, true, 0}}) {
        caption->Change(c.inset, c.system);
        QuickWindow::ProcessEvents();
        EXPECT_EQ(zone->width(), c.width) << c.inset << " " << c.system;
    }
}

TEST_F(TitleBarViewTest, TheDocumentCountFollowsTheTabs)
{
    ASSERT_NO_FATAL_FAILURE(Open({"A.pdf", "B.pdf"}, 0));
    Click(Find(QStringLiteral("btnDocumentsManager")));
    // Found once and kept, so the later checks show the same item changing its text and not a new
    // one being made.
    QQuickItem* title = nullptr;
    // The condition also assigns title, so the pointer is set by the pass that succeeds.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return (title = Find(QStringLiteral("DocumentsManagerTitle"))) && title->isVisible(); }));
    ASSERT_NE(title, nullptr);
    // Checks the number with its space and leaves out the localized words.
    EXPECT_TRUE(title->property("text").toString().startsWith(QStringLiteral("2 ")));
    W->AddHost(QStringLiteral("C.pdf"));
    W->UIThread->RunPosted();
    QuickWindow::ProcessEvents();
    EXPECT_TRUE(title->property("text").toString().startsWith(QStringLiteral("3 ")));
    // The tab's item may be created later than the title's text changes, so it is waited for.
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return TabText(2) == QStringLiteral("C.pdf"); }));
    W->HostService->Remove(Hosts[0]);
    W->UIThread->RunPosted();
    // Three documents less one gives two again, on the title item that is already open.
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return title->property("text").toString().startsWith(QStringLiteral("2 ")); }));
}

// Gives an empty name for an item without an accessible interface, so one check for emptiness
// catches both a missing interface and a missing name.
QString AccessibleName(QQuickItem* item)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(item);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

// The upload button ran the upload-and-share at once: it opens the panel
// that offers the plain upload and the shared one, by mouse and by keyboard.
TEST_F(TitleBarViewTest, TheUploadButtonOpensTheUploadAndSharePanelWhoseChoicesCloseItAndUpload)
{
    // Signed in before the view opens, because the upload is offered to a signed-in user with a
    // local document.
    W->User->KestrovaAccount().SetLoginStatus(Enumerations::UserLoginStatus::IsLoggedIn);
    ASSERT_NO_FATAL_FAILURE(Open({"Local.pdf"}, 0));
    W->UIThread->RunPosted();
    QuickWindow::ProcessEvents();
    auto* upload = Find(QStringLiteral("UploadButton"));
    ASSERT_NE(upload, nullptr);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return upload->isVisible() && upload->isEnabled(); }))
        << "the signed-in user's local document offers the upload";
    EXPECT_FALSE(AccessibleName(upload).isEmpty());
    // Drops the calls made while opening, so those found later come from the button.
    W->Calls.clear();

    // Waits for the visible choice and for the view model's flag, as the panel could appear
    // without the view model being told.
    const auto openByMouse = [&] {
        Click(upload);
        W->UIThread->RunPosted();
        return QuickWindow::WaitUntil([&] {
            auto* choice = Find(QStringLiteral("UploadAndShareButton"));
            return choice && choice->isVisible() && titleBar->IsUploadAndShareOpen();
        });
    };
    ASSERT_TRUE(openByMouse()) << "the button opens the panel and the view model hears of it";
    EXPECT_NE(titleBar->ActiveFlyoutBase(), nullptr);
    EXPECT_FALSE(W->Calls.contains(QStringLiteral("DoUploadAndShareDocumentHost"))) << "nothing uploads before a choice";
    EXPECT_FALSE(W->Calls.contains(QStringLiteral("DoUploadDocumentHost")));

    // Pairs a button in the panel with the call it must lead to.
    struct Case
    {
        const char* button;
        const char* action;
        bool byKeyboard;
    };
    for (const Case& c : {Case{"UploadAndShareButton", "DoUploadAndShareDocumentHost", false},
                          Case{"UploadOnlyButton", "DoUploadDocumentHost", false},
                          Case{"UploadAndShareButton", "DoUploadAndShareDocumentHost", true},
                          Case{"UploadOnlyButton", "DoUploadDocumentHost", true}}) {
        SCOPED_TRACE(c.button);
        SCOPED_TRACE(c.byKeyboard);
        // The first round finds the panel already open from the check above. The later rounds find
        // it closed by the choice before them.
        if (!titleBar->IsUploadAndShareOpen()) {
            if (c.byKeyboard) {
                // Focus is placed on the button and Space opens the panel; the choice is then
                // pressed with Return, so both keys are covered.
                upload->forceActiveFocus(Qt::TabFocusReason);
                QTest::keyClick(window->Window.get(), Qt::Key_Space);
                W->UIThread->RunPosted();
                ASSERT_TRUE(QuickWindow::WaitUntil([&] { return titleBar->IsUploadAndShareOpen(); }));
            } else {
                ASSERT_TRUE(openByMouse());
            }
        }
        // Cleared after the opening, so the call found below can come only from the choice.
        W->Calls.clear();
        auto* choice = Find(QString::fromLatin1(c.button));
        ASSERT_NE(choice, nullptr);
        EXPECT_TRUE(choice->isEnabled());
        EXPECT_FALSE(AccessibleName(choice).isEmpty());
        if (c.byKeyboard) {
            choice->forceActiveFocus(Qt::TabFocusReason);
            QTest::keyClick(window->Window.get(), Qt::Key_Return);
        } else {
            Click(choice);
        }
        // The upload runs from posted work, so the recorded calls are read after the queue has
        // run.
        W->UIThread->RunPosted();
        EXPECT_TRUE(W->Calls.contains(QString::fromLatin1(c.action))) << W->Calls.join(u' ').toStdString();
        EXPECT_TRUE(QuickWindow::WaitUntil([&] { return !titleBar->IsUploadAndShareOpen(); }))
            << "the choice closes the panel before the upload";
    }

    ASSERT_TRUE(openByMouse());
    QTest::keyClick(window->Window.get(), Qt::Key_Escape);
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return !titleBar->IsUploadAndShareOpen(); })) << "Escape closes it";
    W->Calls.clear();
    ASSERT_TRUE(openByMouse());
    // With the panel open, the same button has to close it and not open it anew.
    Click(upload);
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return !titleBar->IsUploadAndShareOpen(); })) << "its button closes it again";
    // Opening and closing by the button must leave no recorded call, so neither upload has begun.
    EXPECT_TRUE(W->Calls.isEmpty()) << W->Calls.join(u' ').toStdString();
}

// The signed-in account button took only a mouse click.
TEST_F(TitleBarViewTest, TheSignedInAccountButtonIsReachedAndPressedByKeyboard)
{
    // Signed in before the view opens, so the account button is there to be found.
    W->User->KestrovaAccount().SetLoginStatus(Enumerations::UserLoginStatus::IsLoggedIn);
    ASSERT_NO_FATAL_FAILURE(Open({"Local.pdf"}, 0));
    W->UIThread->RunPosted();
    QuickWindow::ProcessEvents();
    QQuickItem* account = nullptr;
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return (account = Find(QStringLiteral("SignedInAccountButton"))) && account->isVisible(); }));
    // Shows that Tab can stop at the button. The next line sets the focus directly and would not
    // prove that.
    EXPECT_TRUE(account->activeFocusOnTab());
    account->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_TRUE(account->hasActiveFocus());
    for (const int key : {int(Qt::Key_Return), int(Qt::Key_Space)}) {
        SCOPED_TRACE(key);
        // Cleared for each key, or the call made by Return would also satisfy the check for Space.
        W->Calls.clear();
        QTest::keyClick(window->Window.get(), Qt::Key(key));
        W->UIThread->RunPosted();
        EXPECT_TRUE(W->Calls.contains(QStringLiteral("DoManageUserProfile"))) << W->Calls.join(u' ').toStdString();
    }
}

TEST_F(TitleBarViewTest, TheReadOnlyNoticeOpensWhenAskedAndReportsItsOpenState)
{
    ASSERT_NO_FATAL_FAILURE(Open({"Locked.pdf"}, 0));
    EXPECT_FALSE(titleBar->IsReadOnlyFlyoutOpen());
    // The result is held and not waited for, since the loop below has to run the queue before the
    // notice can open.
    auto shown = titleBar->ShowIsReadOnlyPopup();
    QQuickItem* notice = nullptr;
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        W->UIThread->RunPosted();
        notice = Find(QStringLiteral("ReadOnlyNotice"));
        // Both the visible notice and the reported flag are needed, as the view model learns of
        // the opening from the view.
        return notice && notice->isVisible() && titleBar->IsReadOnlyFlyoutOpen();
    })) << "the hook the view model calls opens the notice";
    EXPECT_FALSE(notice->property("text").toString().isEmpty());
    EXPECT_NE(titleBar->ActiveFlyoutBase(), nullptr);

    Click(Find(QStringLiteral("ReadOnlyNoticeClose")));
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return !titleBar->IsReadOnlyFlyoutOpen(); })) << "closing it is reported too";
}

// The avatars were bound to a list whose changes the markup never heard.
TEST_F(TitleBarViewTest, TheCollaboratorAvatarsFollowTheDocumentsUsers)
{
    Cloud::Data::DocumentDto record;
    record.OwnerId = QStringLiteral("u1");
    // The pictures are set before the record is pushed, so they are ready when the document's
    // users are looked up.
    W->Resources->Pictures = ChromeResources::Make(3);
    W->Repository->Push(QStringLiteral("team"), record);
    // The host is added by hand to give it the id under which the record was pushed. Open then
    // gets no names and shows index 0, which is this host.
    Hosts.append(W->AddHost(QStringLiteral("Team.pdf"), QStringLiteral("team")));
    ASSERT_NO_FATAL_FAILURE(Open({}, 0));
    W->UIThread->RunPosted();
    auto* avatars = Find(QStringLiteral("CollaboratorAvatars"));
    ASSERT_NE(avatars, nullptr);
    // Walks the visual children and counts the items with the given name, because delegates made
    // by a repeater belong to the visual tree and need not be found as object children.
    const auto count = [&](const char* name) {
        int found = 0;
        // A std::function, so the lambda can call itself for the children.
        std::function<void(QQuickItem*)> walk = [&](QQuickItem* at) {
            found += at->objectName() == QLatin1String(name) ? 1 : 0;
            for (auto* child : at->childItems())
                walk(child);
        };
        walk(avatars);
        return found;
    };
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return avatars->property("itemsCount").toInt() == 3; }));
    // Of three users two get an avatar and the third is covered by the overflow item, so
    // itemsCount is 3 with two avatars.
    EXPECT_EQ(count("CollaboratorAvatar"), 2) << "two pictures shown";
    EXPECT_EQ(count("CollaboratorsOverflow"), 1) << "and how many in all";

    // A later change of the document's users reaches the bar.
    W->Resources->Pictures = ChromeResources::Make(1);
    // The same record is pushed again. The push alone has to make the bar ask for the users anew,
    // and now it gets one.
    W->Repository->Push(QStringLiteral("team"), record);
    W->UIThread->RunPosted();
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return avatars->property("itemsCount").toInt() == 1; }));
    EXPECT_EQ(count("CollaboratorAvatar"), 1);
    // A single user fits, so the overflow item must be gone and not merely show a smaller number.
    EXPECT_EQ(count("CollaboratorsOverflow"), 0);
}

// The new-document menu is made on its flyout's first opening, and is
// there at once for the button that opens it.
TEST_F(TitleBarViewTest, TheNewDocumentMenuIsMadeOnItsFirstOpening)
{
    ASSERT_NO_FATAL_FAILURE(Open({"Local.pdf"}, 0));
    auto* flyout = item->findChild<QObject*>(QStringLiteral("NewDocumentMenuFlyout"));
    ASSERT_NE(flyout, nullptr);
    // The flyout exists from the start but its menu does not; without this check the test could
    // not tell a late menu from an early one.
    EXPECT_EQ(flyout->findChild<QObject*>(QStringLiteral("NewTabButton")), nullptr);
    Click(Find(QStringLiteral("btnNewDocument")));
    QQuickItem* newTab = nullptr;
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        newTab = Find(QStringLiteral("NewTabButton"));
        return newTab && newTab->isVisible() && flyout->property("opened").toBool();
    }));
    EXPECT_NE(Find(QStringLiteral("NewWindowButton")), nullptr);
    // The flyout is taller than a single entry, so its size comes from the menu made just now and
    // not from its empty state.
    EXPECT_GT(flyout->property("height").toReal(), newTab->height()) << "the flyout takes the menu's size";
}

TEST_F(TitleBarViewTest, PicturesOfThreeTabsWithTheGridManagerInLightAndDark)
{
    struct Shot
    {
        const char* file;
        // Handed to Open as the theme: 1 for the light picture and 2 for the dark one.
        int theme;
    };
    for (const auto& shot : {Shot{"title-bar-light.png", 1}, Shot{"title-bar-dark.png", 2}}) {
        SCOPED_TRACE(shot.file);
        // Each picture gets a newly made view, so the open manager and theme of the first do not
        // show in the second.
        Renew();
        ASSERT_NO_FATAL_FAILURE(Open({"Quarterly report.pdf", "Site plan.pdf", "Minutes.pdf"}, 0, 1200, shot.theme));
        Hosts[1]->SetUnsaved(true);
        W->UIThread->RunPosted();
        titleBar->DocumentsManagerSelectGridViewCommand().Execute({});
        Click(Find(QStringLiteral("btnDocumentsManager")));
        W->UIThread->RunPosted();
        // Chosen again after the opening has run, so the grid shows even if the opening has set
        // the layout once more.
        titleBar->DocumentsManagerSelectGridViewCommand().Execute({});
        // Waits for the third cell too, or the picture could be taken of a half-filled grid.
        ASSERT_TRUE(QuickWindow::WaitUntil([&] {
            auto* grid = Find(QStringLiteral("documentThickListView"));
            return grid && grid->isVisible() && Find(QStringLiteral("DocumentsManagerCell_2"));
        }));
        EXPECT_TRUE(Find(QStringLiteral("TabUnsavedMark"), Tab(1))->isVisible());
        auto* strip = Find(QStringLiteral("tabviewFiles"));
        // The right edge of the last tab lies within the strip, so no tab is cut off in the
        // picture.
        EXPECT_LE(Tab(2)->x() + Tab(2)->width(), strip->width()) << "the three tabs show";
        ASSERT_NO_FATAL_FAILURE(Shoot(QString::fromLatin1(shot.file)));
    }
}

} // namespace

} // namespace title_bar_view_test
} // namespace Kestrova::Views::Workspace::Chrome
