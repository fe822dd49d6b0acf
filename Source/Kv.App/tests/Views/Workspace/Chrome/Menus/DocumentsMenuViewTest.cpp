/*
 * Tests the documents menu's view in two ways: through its width, column, click and flyout
 * methods, and through its Qt Quick item placed in a test window. The fixture makes one window
 * with a portrait and a landscape document, a menu over it and the view on top. Setting a width
 * begins a resize, and OnResizeCompleted ends it and fits the items, so the order of those calls
 * matters throughout. Tests on real rows poll with WaitUntil, because rows are created and laid
 * out over time and host changes arrive through the fake UI thread.
 */
#include "Views/Workspace/Chrome/Menus/MenuFakes.h"

#include "Kv.App/Views/Workspace/Chrome/Menus/DocumentsMenuView.h"

#include "KvTesting/QuickWindow.h"

#include <QMap>
#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace Kestrova::Views::Workspace::Chrome::Menus {
namespace documents_menu_view_test {

namespace {

using namespace Testing;
using Kestrova::Testing::QuickWindow;

// Searches depth first through visual children, since the rows a view creates hang in the item
// tree. It matches on the name alone, so callers test visibility themselves. A null start gives
// null, which lets calls be nested.
QQuickItem* FindShown(QQuickItem* under, const QString& name)
{
    if (!under)
        return nullptr;
    if (under->objectName() == name)
        return under;
    for (auto* child : under->childItems()) {
        if (auto* found = FindShown(child, name))
            return found;
    }
    return nullptr;
}

class DocumentsMenuViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        portraitHost = Window.AddHost(QStringLiteral("Portrait.pdf"));
        landscapeHost = Window.AddHost(QStringLiteral("Landscape.pdf"));
        // Both hosts exist before the menu is made, so their rows are there at once and can be
        // reached without running the UI thread's queue.
        menu = Window.MakeMenu();
        // Opposite proportions, 100 by 130 and 130 by 100, make the two items differ in height at
        // the same width.
        Portrait()->SetThumbnailWidth(100);
        Portrait()->SetThumbnailHeight(130);
        Landscape()->SetThumbnailWidth(130);
        Landscape()->SetThumbnailHeight(100);
        view = std::make_unique<DocumentsMenuView>(Window.Settings, menu);
    }

    // What the host does when it first shows the menu.
    void ShowAt(double width)
    {
        // A new width alone counts as a resize in progress; the items get their final size only
        // when it is completed.
        view->SetCurrentMenuWidth(width);
        view->OnResizeCompleted();
    }
    // Found by position, so these two hold only while the first two rows keep their order. The
    // test that drags rows does not use them.
    std::shared_ptr<DocumentsMenuViewItem> Portrait() const { return menu->ViewItems()[0]; }
    std::shared_ptr<DocumentsMenuViewItem> Landscape() const { return menu->ViewItems()[1]; }

    MenuWindow Window;
    std::shared_ptr<ChromeHost> portraitHost;
    std::shared_ptr<ChromeHost> landscapeHost;
    std::shared_ptr<DocumentsMenuViewModel> menu;
    // Declared last and so destroyed first, while the menu and the window it was built on still
    // exist.
    std::unique_ptr<DocumentsMenuView> view;
};

TEST_F(DocumentsMenuViewTest, TheDefaultWidthShowsOneColumnOfMinimalItems)
{
    EXPECT_TRUE(view->IsMinimal()) << "a first run stores no width";
    EXPECT_TRUE(view->IsResizing()) << "the stored width differs from the default until the host shows the menu";
    EXPECT_DOUBLE_EQ(view->MinimumMenuWidth(), 160);
    EXPECT_DOUBLE_EQ(view->DefaultMenuWidth(), 160);
    ShowAt(160);
    EXPECT_EQ(view->MaxColumns(), 1);
    EXPECT_EQ(view->ColumnsCount(), 1);
    // The expected item widths in these tests fit the menu width divided by the columns, less 20.
    // Here that is 160 / 1 - 20 = 140, and the cell is 16 higher than the item is wide.
    EXPECT_DOUBLE_EQ(view->GridItemWidth(), 140);
    EXPECT_DOUBLE_EQ(view->GridItemHeight(), 156);
    EXPECT_DOUBLE_EQ(Portrait()->ItemWidth(), 140);
    EXPECT_DOUBLE_EQ(Portrait()->ItemHeight(), 140);
    EXPECT_DOUBLE_EQ(Landscape()->ItemHeight(), 156);
    EXPECT_TRUE(view->IsMinimal());
    EXPECT_FALSE(DocumentsMenuView::GetAddPageButtonVisibility(view->CurrentMenuWidth())) << "the second add button";
    // Showing the menu stores its width, although none was stored before.
    EXPECT_DOUBLE_EQ(Window.Settings->Get(AppData::Settings::Keys::DocumentsMenuWidth), 160);
}

TEST_F(DocumentsMenuViewTest, ADragAddsColumnsAndTheItemsStretchWhenItEnds)
{
    // Settles the items at 140 first, so that the drag has a known width to keep.
    ShowAt(160);
    view->SetCurrentMenuWidth(400);
    EXPECT_TRUE(view->IsResizing());
    EXPECT_EQ(view->MaxColumns(), 3);
    // The items still take 140 plus 20 each, and 400 holds two of those but not three.
    EXPECT_EQ(view->ColumnsCount(), 2);
    EXPECT_DOUBLE_EQ(Portrait()->ItemWidth(), 140) << "the items keep their width during the drag";
    EXPECT_FALSE(view->IsMinimal());
    view->OnResizeCompleted();
    // Completing the resize shares out the width: 400 / 2 - 20 = 180, and the cell height follows
    // as 180 + 16 = 196.
    EXPECT_DOUBLE_EQ(view->GridItemWidth(), 180);
    EXPECT_DOUBLE_EQ(view->GridItemHeight(), 196);
    EXPECT_DOUBLE_EQ(Portrait()->ItemHeight(), 172);
    EXPECT_DOUBLE_EQ(Landscape()->ItemHeight(), 196);
    EXPECT_EQ(Window.Settings->Get(AppData::Settings::Keys::DocumentsMenuColumnsCount), 2);
}

TEST_F(DocumentsMenuViewTest, TwoColumnsTitleLinesAndSizesByWidth)
{
    // For one menu width with two columns: the item width that results and the title lines, font
    // size and portrait height that go with it.
    struct Case
    {
        double Width;
        double ItemWidth;
        int Lines;
        double FontSize;
        double PortraitHeight;
    };
    // The item widths come from 340 / 2 - 20 = 150 and 500 / 2 - 20 = 230.
    const Case cases[] = {{340, 150, 2, 8, 150}, {500, 230, 3, 9, 219}};
    for (const auto& c : cases) {
        ShowAt(c.Width);
        // The arguments are the slider's old and new value. This brings the view to two columns
        // whatever count the width alone gave, so the cases differ only in width.
        view->onSliderValueChanged(view->ColumnsCount(), 2);
        EXPECT_EQ(view->ColumnsCount(), 2) << c.Width;
        EXPECT_DOUBLE_EQ(Portrait()->ItemWidth(), c.ItemWidth) << c.Width;
        EXPECT_EQ(DocumentsMenuViewItem::GetMaxLines(Portrait()->ItemWidth()), c.Lines) << c.Width;
        EXPECT_DOUBLE_EQ(DocumentsMenuViewItem::GetGridItemFontSize(Portrait()->ItemWidth()), c.FontSize) << c.Width;
        EXPECT_DOUBLE_EQ(Portrait()->ItemHeight(), c.PortraitHeight) << c.Width;
    }
}

TEST_F(DocumentsMenuViewTest, ANarrowWidthChangesOnlyTheSetting)
{
    ShowAt(400);
    // Taken at a width of 400; the narrow widths below must leave all of these as they are.
    const int columns = view->ColumnsCount();
    const int max = view->MaxColumns();
    const double item = Portrait()->ItemWidth();
    // Both are below the grid's minimum of 160. The resize is never completed here, which is why
    // the view still reports resizing in each round.
    for (double width : {100.0, 80.0}) {
        view->SetCurrentMenuWidth(width);
        EXPECT_DOUBLE_EQ(Window.Settings->Get(AppData::Settings::Keys::DocumentsMenuWidth), width);
        EXPECT_EQ(view->ColumnsCount(), columns);
        EXPECT_EQ(view->MaxColumns(), max);
        EXPECT_DOUBLE_EQ(Portrait()->ItemWidth(), item);
        EXPECT_FALSE(view->IsMinimal()) << "the flag stays as it was";
        EXPECT_TRUE(view->IsResizing());
    }
}

TEST_F(DocumentsMenuViewTest, TheSlidersFirstValueAndMovesDuringADragAreIgnored)
{
    ShowAt(500);
    view->onSliderValueChanged(1, 2);
    ASSERT_EQ(view->ColumnsCount(), 2);
    // An old value of 0 marks the slider's first report. Taking it over would replace the two
    // columns with four before anyone touched the slider.
    view->onSliderValueChanged(0, 4);
    EXPECT_EQ(view->ColumnsCount(), 2) << "the first value";
    // Not followed by a completed resize, so the view counts as being dragged when the next slider
    // value comes.
    view->SetCurrentMenuWidth(520);
    view->onSliderValueChanged(2, 1);
    EXPECT_EQ(view->ColumnsCount(), 2) << "during a drag";
    view->OnResizeCompleted();
    // 520 / 2 - 20 = 240 confirms that the ignored value left two columns behind.
    EXPECT_DOUBLE_EQ(view->GridItemWidth(), 240);
    // The same call as during the drag, now accepted: one column gives 520 / 1 - 20 = 500.
    view->onSliderValueChanged(2, 1);
    EXPECT_EQ(view->ColumnsCount(), 1);
    EXPECT_DOUBLE_EQ(view->GridItemWidth(), 500);
}

TEST_F(DocumentsMenuViewTest, ContextMenusWhileChoosingSeveral)
{
    // A plain object will do for the flyout, since the test only compares its address.
    QObject flyout;
    // The result says whether the context menu may stay open.
    EXPECT_TRUE(view->onContextMenuOpening(&flyout));
    EXPECT_TRUE(menu->IsContextMenuOpen());
    view->onContextMenuClosing();
    menu->SelectAllCommand().Execute(QVariant());
    EXPECT_FALSE(view->onContextMenuOpening(&flyout)) << "hidden at once";
    EXPECT_FALSE(menu->IsContextMenuOpen());
    // Even a flyout that was refused is remembered as the active one.
    EXPECT_EQ(menu->ActiveFlyoutBase, &flyout);
    view->onMoreButtonFlyoutOpening(&flyout);
    EXPECT_TRUE(menu->IsContextMenuOpen()) << "the selection's own menu opens in every mode";
}

TEST_F(DocumentsMenuViewTest, ClicksSelectOrMarkByTheKeysHeld)
{
    // Outside the multi-select mode a plain click switches the window's document and marks
    // nothing.
    view->onItemClicked(1, Qt::NoModifier);
    EXPECT_EQ(Window.Display->DocumentHost(), landscapeHost);
    view->onItemClicked(0, Qt::ControlModifier);
    EXPECT_TRUE(Portrait()->IsMultiSelected());
    EXPECT_TRUE(menu->IsMultiSelectingMode());
    view->onItemClicked(1, Qt::NoModifier);
    EXPECT_TRUE(Landscape()->IsMultiSelected()) << "in the mode a plain click marks";
    // Shift fills a range instead of toggling. Both rows are marked already, so the count stays 2,
    // where a Control click would leave 1.
    view->onItemClicked(0, Qt::ShiftModifier);
    EXPECT_EQ(menu->MultiSelectedCount(), 2);
    // There are only two rows, so index 7 names none; the call simply has to return.
    view->onItemClicked(7, Qt::NoModifier);
}

TEST_F(DocumentsMenuViewTest, ListModeHasItsOwnLimitsAndCallsTheHostOnce)
{
    QuickWindow window(320, 600);
    // The rows are created only once the view's item has a place in a window and a height.
    view->Item()->setParentItem(window.Root());
    view->Item()->setHeight(600);
    QuickWindow::ProcessEvents();
    int calls = 0;
    // The host's hook for adjusting the menu's width. It is called on the switch to the list,
    // whose minimum of 200 is above the grid's 160, and not on the way back.
    view->RegisterUpdateMenuWidthUIAction([&] { ++calls; });
    menu->ToggleGridListViewCommand().Execute(QVariant());
    EXPECT_EQ(calls, 1);
    EXPECT_DOUBLE_EQ(view->MinimumMenuWidth(), 200);
    EXPECT_DOUBLE_EQ(view->DefaultMenuWidth(), 200);
    EXPECT_DOUBLE_EQ(view->MinimalMenuWidth(), 160);
    menu->ToggleGridListViewCommand().Execute(QVariant());
    EXPECT_EQ(calls, 1) << "back to the grid calls nothing";
    // A double tap on the drag bar returns to the default width of the current mode, which is the
    // grid's 160 here.
    view->OnMovingDragBarDoubleTapped();
    EXPECT_DOUBLE_EQ(view->CurrentMenuWidth(), 160);

    // The rows show in the window: the list's row titles and the grid's.
    menu->ToggleGridListViewCommand().Execute(QVariant());
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return FindShown(view->Item(), QStringLiteral("DocumentsMenuListItem_1")) != nullptr; }, 10000));
    // If the row were missing, the inner search would give null and the outer one would pass it on
    // to the assertion below.
    auto* title = FindShown(FindShown(view->Item(), QStringLiteral("DocumentsMenuListItem_0")), QStringLiteral("ListItemTitle"));
    ASSERT_NE(title, nullptr);
    // The row's title leaves out the .pdf ending that the host's name has.
    EXPECT_EQ(title->property("text").toString(), QStringLiteral("Portrait"));
}

TEST_F(DocumentsMenuViewTest, ARowHeldAndDraggedOntoAnotherMovesItsDocumentThere)
{
    Window.AddHost(QStringLiteral("Third.pdf"));
    QuickWindow window(320, 700);
    view->Item()->setParentItem(window.Root());
    view->Item()->setHeight(700);
    ShowAt(320);
    // Reads the order from the window's hosts, so it shows whether the drag reached the documents
    // and not just the rows.
    auto names = [&] {
        QStringList shown;
        for (const auto& host : Window.Hosts->ToList())
            shown << host->DisplayName();
        return shown;
    };
    // One drag: the mode, the row picked up, the row it is dropped on and the document order
    // expected afterwards.
    struct Drag
    {
        bool IsList;
        int From;
        int Onto; // -1: below every row
        QStringList Order;
    };
    const QStringList start{QStringLiteral("Portrait.pdf"), QStringLiteral("Landscape.pdf"), QStringLiteral("Third.pdf")};
    // The cases run on the same list, so each starts from the order the one before it left. The
    // first turns Portrait, Landscape, Third into Landscape, Third, Portrait, and the second takes
    // row 2 back to the top. The last two undo each other in the list.
    const Drag drags[] = {
        {false, 0, 2, {QStringLiteral("Landscape.pdf"), QStringLiteral("Third.pdf"), QStringLiteral("Portrait.pdf")}},
        {false, 2, 0, {QStringLiteral("Portrait.pdf"), QStringLiteral("Landscape.pdf"), QStringLiteral("Third.pdf")}},
        {false, 1, 1, start},
        {false, 1, -1, start},
        {true, 2, 1, {QStringLiteral("Portrait.pdf"), QStringLiteral("Third.pdf"), QStringLiteral("Landscape.pdf")}},
        {true, 2, 1, start},
    };
    for (const auto& drag : drags) {
        SCOPED_TRACE(QStringLiteral("%1 %2 onto %3").arg(drag.IsList ? u"list" : u"grid").arg(drag.From).arg(drag.Onto).toStdString());
        // The command flips the mode, so it may run only when the mode differs from the one
        // wanted.
        if (menu->IsListViewShown() != drag.IsList)
            menu->ToggleGridListViewCommand().Execute(QVariant());
        const QString prefix = drag.IsList ? QStringLiteral("DocumentsMenuListItem_") : QStringLiteral("DocumentsMenuGridItem_");
        QQuickItem* from = nullptr;
        QQuickItem* onto = nullptr;
        auto* rowsView = FindShown(view->Item(), drag.IsList ? QStringLiteral("lvViewItems") : QStringLiteral("gridViewItems"));
        ASSERT_NE(rowsView, nullptr);
        // Laid out: the list puts each row where the row is.
        auto isLaidOut = [rowsView](QQuickItem* row, int index) {
            // A row can be found by name before the view has put it in place, and a press would
            // then hit the wrong spot.
            if (!row || !row->isVisible())
                return false;
            // indexAt expects coordinates of the view's content, which move with scrolling, so the
            // row's centre is mapped there first.
            auto* content = rowsView->property("contentItem").value<QQuickItem*>();
            const QPointF centre = row->mapToItem(content, QPointF(row->width() / 2, row->height() / 2));
            // Differs from the -1 that indexAt gives where there is no row, and equals no row
            // index, so a call that fails never counts as laid out.
            int at = -2;
            QMetaObject::invokeMethod(rowsView, "indexAt", Q_RETURN_ARG(int, at), Q_ARG(qreal, centre.x()), Q_ARG(qreal, centre.y()));
            return at == index;
        };
        auto layOut = [&] {
            return QuickWindow::WaitUntil([&] {
                // Looked up again on every poll, because a view may replace its row items while it
                // settles.
                from = FindShown(view->Item(), prefix + QString::number(drag.From));
                onto = drag.Onto >= 0 ? FindShown(view->Item(), prefix + QString::number(drag.Onto)) : nullptr;
                return isLaidOut(from, drag.From) && (drag.Onto < 0 || isLaidOut(onto, drag.Onto));
            });
        };
        // Mouse events are sent to the window, so the centre is needed in scene coordinates.
        auto centreOf = [](QQuickItem* row) { return row->mapToScene(QPointF(row->width() / 2, row->height() / 2)).toPoint(); };
        ASSERT_TRUE(layOut());
        const QPoint start = centreOf(from);
        QTest::mousePress(window.Window.get(), Qt::LeftButton, Qt::NoModifier, start);
        // The button is held still until the view reports the row as picked up; moving earlier
        // would not be a drag of that row.
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return view->Item()->property("dragFromIndex").toInt() == drag.From; }))
            << "held, the row is picked up";
        // Where the rows are now: the grid may have settled meanwhile.
        ASSERT_TRUE(layOut());
        // With no target row the pointer goes straight down to 10 above the window's bottom edge,
        // below the last row.
        const QPoint end = onto ? centreOf(onto) : QPoint(start.x(), window.Root()->height() - 10);
        // Moves in two steps, so the view sees the pointer travel and not only arrive.
        QTest::mouseMove(window.Window.get(), (start + end) / 2);
        QTest::mouseMove(window.Window.get(), end);
        // Waits for the view to settle on its drop target before the button is let go, since the
        // release acts on that target. A value of -1 means no row.
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return view->Item()->property("dropIndex").toInt() == drag.Onto; }))
            << "over row " << view->Item()->property("dropIndex").toInt();
        QTest::mouseRelease(window.Window.get(), Qt::LeftButton, Qt::NoModifier, end);
        // The index returns to -1 when the drag is over. The next case must not press before that.
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return view->Item()->property("dragFromIndex").toInt() == -1; }));
        EXPECT_EQ(names(), drag.Order);
        QStringList rows;
        for (const auto& item : menu->ViewItems())
            rows << item->DisplayName().value_or(QString());
        EXPECT_EQ(rows, drag.Order) << "the rows follow the documents";
    }
    EXPECT_EQ(menu->SelectedViewItem(), nullptr) << "a held row is not a click";
}

// The grid's rows made so far, by index.
QMap<int, QQuickItem*> GridRows(QQuickItem* grid)
{
    // Keyed by the number at the end of the object name, so DocumentsMenuGridItem_12 goes under
    // 12. The prefix test leaves out other children of the content item.
    QMap<int, QQuickItem*> rows;
    const QString prefix = QStringLiteral("DocumentsMenuGridItem_");
    for (auto* row : grid->property("contentItem").value<QQuickItem*>()->childItems()) {
        if (row->objectName().startsWith(prefix))
            rows.insert(row->objectName().mid(prefix.size()).toInt(), row);
    }
    return rows;
}

TEST_F(DocumentsMenuViewTest, AWideningGridHasTheNextColumnsRowsReadyBeforeItGetsThere)
{
    // Makes 30 documents with the two of the fixture, far more than one column can show in the
    // window's height, so rows below the visible part exist to be made ahead.
    for (int i = 0; i < 28; ++i)
        Window.AddHost(QStringLiteral("More %1.pdf").arg(i));
    QuickWindow window(800, 700);
    view->Item()->setParentItem(window.Root());
    view->Item()->setHeight(700);
    ShowAt(160);
    auto* grid = FindShown(view->Item(), QStringLiteral("gridViewItems"));
    ASSERT_NE(grid, nullptr);
    auto layOut = [grid] {
        // Lays out at once instead of with the next frame. Rows the grid has let go are then
        // really deleted, so they are not counted as still there.
        QMetaObject::invokeMethod(grid, "forceLayout");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    // From the first row: the shown document's row may be further down.
    auto top = [grid] { return grid->property("contentY").toDouble(); };
    // The added hosts get their rows only when the posted work runs, and the grid is ready once
    // row 0 stands exactly at the top of the visible part.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        Window.UIThread->RunPosted();
        QMetaObject::invokeMethod(grid, "positionViewAtBeginning");
        layOut();
        return GridRows(grid).contains(0) && GridRows(grid)[0]->y() == top();
    }));
    // The number of rows made while the grid stands still; any index from here on must have been
    // made ahead.
    const int atRest = GridRows(grid).size();

    // Dragged wider in small steps up to the width of a second column.
    const double cellWidth = grid->property("cellWidth").toDouble();
    const double secondColumn = 2 * cellWidth + 8;
    double width = 160;
    int mostMadeInAStep = 0;
    QMap<int, QQuickItem*> before = GridRows(grid);
    // Stops while the next step would still fall short of the second column, so the change to two
    // columns is left for the part after the loop.
    for (; width + 4 < secondColumn; width += 4) {
        view->SetCurrentMenuWidth(width);
        layOut();
        const auto now = GridRows(grid);
        int made = 0;
        // A row counts as made if its index is new or its item is a different object than before,
        // so rebuilding an existing row is caught as well. A missing index yields null, which
        // equals no item.
        for (auto it = now.cbegin(); it != now.cend(); ++it)
            made += before.value(it.key()) == it.value() ? 0 : 1;
        mostMadeInAStep = std::max(mostMadeInAStep, made);
        before = now;
    }
    EXPECT_GT(before.size(), atRest) << "rows made ahead";
    EXPECT_LE(mostMadeInAStep, 1) << "a row of one column at a time";
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        // Rows made ahead must begin at or below the lower edge of the visible part.
        if (it.key() >= atRest) {
            EXPECT_GE(it.value()->y() - top(), grid->height()) << "row " << it.key() << " is out of sight";
        }
    }

    view->SetCurrentMenuWidth(secondColumn);
    layOut();
    const auto after = GridRows(grid);
    int shown = 0;
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        // The same object must have been there before the last step, so reaching the second column
        // creates no row at that moment.
        EXPECT_EQ(before.value(it.key()), it.value()) << "row " << it.key() << " was ready";
        if (it.value()->y() - top() < grid->height())
            ++shown;
    }
    ASSERT_TRUE(after.contains(1));
    EXPECT_DOUBLE_EQ(after[1]->y(), after[0]->y()) << "two columns";
    EXPECT_GT(after[1]->x(), after[0]->x());
    // Rounded up because a row cut off at the bottom is still in sight. With a height of 700 and
    // cells of 156 the quotient is about 4.5, which means 5 rows and 10 items.
    const int rowsInSight = static_cast<int>(std::ceil(grid->height() / grid->property("cellHeight").toDouble()));
    EXPECT_EQ(shown, 2 * rowsInSight);
}

TEST_F(DocumentsMenuViewTest, AGridRowsCloudMarkAndBusyWheelFollowItsDocument)
{
    QuickWindow window(320, 600);
    view->Item()->setParentItem(window.Root());
    view->Item()->setHeight(600);
    ShowAt(160);
    QQuickItem* row = nullptr;
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return (row = FindShown(view->Item(), QStringLiteral("DocumentsMenuGridItem_0"))) != nullptr; }));
    // Each mark is loaded on demand: its item is null until it is made. Not made and made but
    // hidden both count as absent.
    auto made = [row](const char* name) {
        auto* part = FindShown(row, QString::fromLatin1(name));
        auto* shown = part ? part->property("item").value<QQuickItem*>() : nullptr;
        return shown && shown->isVisible();
    };
    struct Case
    {
        QString CloudId;
        bool UploadError;
        bool Busy;
        bool Cloud;
        bool Wheel;
    };
    // An upload error takes the cloud mark away even with a cloud id, while the busy wheel depends
    // on the busy flag alone and can stand beside the cloud.
    const Case cases[] = {
        {QStringLiteral("cloud-1"), false, false, true, false},
        {QStringLiteral("cloud-1"), true, false, false, false},
        {QString(), false, true, false, true},
        {QStringLiteral("cloud-1"), false, true, true, true},
        {QString(), false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("cloud '%1' error %2 busy %3").arg(c.CloudId).arg(c.UploadError).arg(c.Busy).toStdString());
        portraitHost->SetCloudId(c.CloudId);
        portraitHost->SetUploadError(c.UploadError);
        portraitHost->SetBusy(c.Busy);
        // The host's changes reach the row through posted work, so the queue is run on each poll
        // until both marks match.
        EXPECT_TRUE(QuickWindow::WaitUntil([&] {
            Window.UIThread->RunPosted();
            return made("CloudIcon") == c.Cloud && made("BusyPanel") == c.Wheel;
        })) << "cloud " << made("CloudIcon") << ", wheel " << made("BusyPanel");
    }
    auto* busy = FindShown(row, QStringLiteral("BusyPanel"));
    // The last case left the host idle, so it is made busy again to look at the wheel itself.
    portraitHost->SetBusy(true);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        Window.UIThread->RunPosted();
        return made("BusyPanel");
    }));
    // Being visible is not enough: the wheel also has to turn.
    EXPECT_TRUE(busy->property("item").value<QObject*>()->property("running").toBool());
}

// Both templates carry the same marks: the list's had none of them.
TEST_F(DocumentsMenuViewTest, TheGridAndListRowsShowTheBusyCloudErrorAndPreviewMarks)
{
    QuickWindow window(320, 600);
    view->Item()->setParentItem(window.Root());
    view->Item()->setHeight(600);
    ShowAt(320);
    auto shows = [](QQuickItem* row, const char* name) {
        auto* part = FindShown(row, QString::fromLatin1(name));
        if (!part)
            return false;
        // A part with a sourceComponent property is a loader, and what counts is the item it made.
        // Other parts are judged by their own visibility.
        if (part->metaObject()->indexOfProperty("sourceComponent") >= 0) {
            auto* made = part->property("item").value<QQuickItem*>();
            return made && made->isVisible();
        }
        return part->isVisible();
    };
    struct Case
    {
        QString CloudId;
        bool UploadError;
        bool Busy;
        bool HasPicture;
        bool Cloud;
        bool Error;
        bool Unavailable;
    };
    // The error mark replaces the cloud mark, and the unavailable mark depends only on the missing
    // picture. The wheel has no column, as it must equal Busy.
    const Case cases[] = {
        {QString(), false, false, false, false, false, true},
        {QStringLiteral("cloud-1"), false, false, true, true, false, false},
        {QStringLiteral("cloud-1"), true, false, true, false, true, false},
        {QString(), false, true, true, false, false, false},
    };
    // The grid comes first because the menu starts there, so one toggle is enough for the list.
    for (const bool list : {false, true}) {
        if (list)
            menu->ToggleGridListViewCommand().Execute(QVariant());
        const QString rowName = list ? QStringLiteral("DocumentsMenuListItem_0") : QStringLiteral("DocumentsMenuGridItem_0");
        QQuickItem* row = nullptr;
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return (row = FindShown(view->Item(), rowName)) != nullptr && row->isVisible(); }));
        for (const auto& c : cases) {
            SCOPED_TRACE(QStringLiteral("%1: cloud '%2' error %3 busy %4 picture %5")
                             .arg(rowName, c.CloudId)
                             .arg(c.UploadError)
                             .arg(c.Busy)
                             .arg(c.HasPicture)
                             .toStdString());
            portraitHost->SetCloudId(c.CloudId);
            portraitHost->SetUploadError(c.UploadError);
            portraitHost->SetBusy(c.Busy);
            // Stays a null image when the case has no picture, which is how the row learns that
            // there is no preview.
            QImage picture;
            if (c.HasPicture) {
                picture = QImage(4, 4, QImage::Format_ARGB32);
                picture.fill(Qt::white);
            }
            // Grid and list each have a thumbnail of their own, so both are set and the same cases
            // serve both modes.
            Portrait()->SetThumbnail(picture);
            Portrait()->SetListThumbnail(picture);
            EXPECT_TRUE(QuickWindow::WaitUntil([&] {
                Window.UIThread->RunPosted();
                // All marks are checked in one poll, so they have to be right at the same time.
                // The password lock must stay hidden in every case.
                return shows(row, "CloudIcon") == c.Cloud && shows(row, "CloudErrorIcon") == c.Error &&
                       shows(row, "BusyPanel") == c.Busy && shows(row, "PreviewUnavailableIcon") == c.Unavailable &&
                       !shows(row, "PasswordLockedIcon");
            })) << "cloud " << shows(row, "CloudIcon") << ", error " << shows(row, "CloudErrorIcon") << ", wheel "
                << shows(row, "BusyPanel") << ", unavailable " << shows(row, "PreviewUnavailableIcon");
        }
        // The last case leaves the host busy; this lets the list's round begin with an idle one.
        portraitHost->SetBusy(false);
    }
}

} // namespace
} // namespace documents_menu_view_test
} // namespace Kestrova::Views::Workspace::Chrome::Menus
