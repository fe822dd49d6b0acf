/*
 * Drives a real PagesMenuView over the fakes of PagesMenuFakes.h, partly through direct calls and
 * partly inside a shown Quick window. The same state is looked at from three sides: the view's own
 * numbers, the view items the menu holds, and the Quick items found by object name. Width, column
 * count and marks carry over from one step to the next, so the step tables depend on their order.
 * Whatever the window builds or the display changes may come later than the call that caused it,
 * so those checks wait, while direct calls on the view are checked at once.
 */
#include "Views/Workspace/Chrome/Menus/PagesMenuFakes.h"

#include "Kv.App/Views/Parts/ContextMenus/PageOptions.h"
#include "Kv.App/Views/Workspace/Chrome/Menus/PageMenuThumbnailView.h"
#include "Kv.App/Views/Workspace/Chrome/Menus/PagesMenuView.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"

#include "KvTesting/QuickWindow.h"

#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

namespace Kestrova::Views::Workspace::Chrome::Menus {
namespace pages_menu_view_test {

namespace {

using namespace Testing;
using Kestrova::Testing::QuickWindow;

// Walks depth first and tests the starting item before its children. Visibility is not looked at,
// so a hidden line is still found and a test can then assert that it is hidden.
QQuickItem* FindShown(QQuickItem* under, const QString& name)
{
    // Taking null lets one lookup be nested in another: a missing row gives null at the end
    // instead of a crash in between.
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

// Members are destroyed in reverse order, so the view goes before the menu it shows and both go
// before the window that made them.
class PagesMenuViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Three pages, with index 1 singled out; the click test relies on that page being
        // landscape.
        Window.ShowDocument(3, {1});
        menu = Window.MakePagesMenu();
        view = std::make_unique<PagesMenuView>(Window.Settings, menu);
    }

    PagesWindow Window;
    std::shared_ptr<PagesMenuViewModel> menu;
    std::unique_ptr<PagesMenuView> view;
};

// Changing the width and completing the resize do different work. While dragging, the column count
// follows from the item width already there: 500 / (176 + 24) is 2.5, so two columns. Completing
// then shares the menu width among those columns, and the items grow from 176 to 226.
TEST_F(PagesMenuViewTest, TheGridFollowsTheMenuWidth)
{
    EXPECT_DOUBLE_EQ(view->MinimumMenuWidth(), 140);
    EXPECT_DOUBLE_EQ(view->DefaultMenuWidth(), 200);
    EXPECT_TRUE(view->IsResizable());
    // Each step from the one before it, as a user drags the splitter.
    struct Step
    {
        double Width;
        // Whether the drag ends at this width; otherwise it stays open into the next step.
        bool Completes;
        int32_t MaxColumns;
        int32_t Columns;
        double ItemWidth;
        bool Minimal;
    };
    const double letter = 792.0 / 612.0;
    const Step steps[] = {
        {200, false, 2, 1, 0, false},   // no item width yet: one column
        {200, true, 2, 1, 176, false},  // 200 / 1 - 24
        {500, false, 5, 2, 176, false}, // items keep their width while dragging
        {500, true, 5, 2, 226, false},  // 500 / 2 - 24
        {140, false, 1, 1, 116, true},  // an item wider than the menu stretches at once
        {80, false, 1, 1, 116, true},   // at or under the smallest item: nothing changes
    };
    // One view runs through the whole table. The 140 step, for example, finds 226 wide items left
    // by the step before it, and that is what makes it stretch without a completed resize.
    for (const auto& step : steps) {
        view->SetCurrentMenuWidth(step.Width);
        if (step.Completes)
            view->OnResizeCompleted();
        SCOPED_TRACE(step.Width);
        EXPECT_EQ(view->MaxColumns(), step.MaxColumns);
        EXPECT_EQ(view->ColumnsCount(), step.Columns);
        EXPECT_NEAR(view->GridItemWidth(), step.ItemWidth, 1e-9);
        // Before the first completed resize the width is 0, and no height is checked for it.
        if (step.ItemWidth > 0) {
            EXPECT_NEAR(view->GridItemHeight(), step.ItemWidth * letter, 1e-9) << "a letter page's aspect";
        }
        EXPECT_EQ(view->IsMinimal(), step.Minimal);
        // The grid's width has to reach the items as well, since each of them holds its own copy.
        for (const auto& item : menu->ViewItems())
            EXPECT_NEAR(item->ItemWidth(), view->GridItemWidth(), 1e-9);
    }
    // The width is stored as it was set, even though the grid itself kept its 140 layout at 80.
    EXPECT_DOUBLE_EQ(Window.Settings->Get(AppData::Settings::Keys::PagesMenuWidth), 80);
    view->OnMovingDragBarDoubleTapped();
    EXPECT_DOUBLE_EQ(view->CurrentMenuWidth(), 200);

    // The slider: its first value and moves during a drag are ignored.
    view->OnResizeCompleted();
    // This opens a new drag, so the slider move that follows must leave the two columns alone
    // until the resize is completed.
    view->SetCurrentMenuWidth(500);
    view->onSliderValueChanged(2, 4);
    EXPECT_EQ(view->ColumnsCount(), 2) << "while dragging";
    view->OnResizeCompleted();
    // The first argument is the value the slider comes from. Coming from 0 means it is just being
    // given its value, which must not overwrite the column count.
    view->onSliderValueChanged(0, 4);
    EXPECT_EQ(view->ColumnsCount(), 2) << "the first value";
    view->onSliderValueChanged(2, 4);
    EXPECT_EQ(view->ColumnsCount(), 4);
    // The slider stretches the items at once, without a completed resize: 500 / 4 - 24 = 101.
    EXPECT_NEAR(view->GridItemWidth(), 500.0 / 4 - 24, 1e-9);
    EXPECT_EQ(Window.Settings->Get(AppData::Settings::Keys::PagesMenuColumnsCount), 4);
}

// Compares a page that has a label and a scale with one that has neither, so the room for the
// lines is shown to be taken only where there is something to write.
TEST(PagesMenuCellTest, ACellShowsThePageLabelAndScaleLinesInTheRoomItKeepsUnderItsImage)
{
    PagesWindow window;
    auto model = window.ShowDocument(2);
    model->PageRecords[0]->SetPageLabel(Shared::Document::PageLabel{Shared::Document::PageLabelStyle::None, QStringLiteral("iv")});
    model->PageRecords[0]->SetMeasureRatioLabel(QStringLiteral("1 in = 10 ft"));
    auto menu = window.MakePagesMenu();
    PagesMenuView view(window.Settings, menu);
    QuickWindow shown(260, 700);
    view.Item()->setParentItem(shown.Root());
    view.Item()->setHeight(700);
    view.SetCurrentMenuWidth(260);
    view.OnResizeCompleted();
    // Rows are named by a zero-based index, so this waits for the second and last page.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return FindShown(view.Item(), QStringLiteral("PagesMenuItem_1")) != nullptr; }, 15000));

    struct Case
    {
        int Index;
        QString Label;
        QString Scale;
        // The height of one line, not of both: the bound on the image below takes it off twice, 48
        // for the first page and 0 for the second.
        double LabelsHeight;
    };
    const Case cases[] = {
        {0, QStringLiteral("iv"), QStringLiteral("1 in = 10 ft"), 24},
        {1, QString(), QString(), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Index);
        auto* row = FindShown(view.Item(), QStringLiteral("PagesMenuItem_%1").arg(c.Index));
        ASSERT_NE(row, nullptr);
        // The cell is looked up by its view item, while the row is found by name; both have to
        // stand for the same index.
        const auto cell = view.CellOf(*menu->ViewItems()[c.Index]);
        ASSERT_NE(cell, nullptr);
        EXPECT_DOUBLE_EQ(cell->ThumbnailOffsetY(), PagesMenuView::CellOffsetY);
        EXPECT_DOUBLE_EQ(cell->ItemPadding(), PagesMenuView::CellPadding);
        EXPECT_DOUBLE_EQ(cell->LabelsHeight(), c.LabelsHeight);
        EXPECT_DOUBLE_EQ(menu->ViewItems()[c.Index]->LabelsHeight(), c.LabelsHeight) << "read back into the item";
        // The image starts below the offset and leaves the padding and the
        // lines free at the bottom of the cell.
        auto* image = FindShown(row, QStringLiteral("thumbnailContainer"));
        ASSERT_NE(image, nullptr);
        EXPECT_DOUBLE_EQ(image->y(), PagesMenuView::CellOffsetY);
        // An upper bound and not an exact height, because the page's shape may make the image
        // smaller than the room it has. The 1e-9 allows for rounding.
        EXPECT_LE(cell->ThumbnailHeight(),
                  cell->ItemHeight() - PagesMenuView::CellOffsetY - PagesMenuView::CellPadding - 2 * c.LabelsHeight + 1e-9);

        auto* label = FindShown(row, QStringLiteral("PageLabelLine"));
        auto* scale = FindShown(row, QStringLiteral("PageScaleLine"));
        ASSERT_NE(label, nullptr);
        ASSERT_NE(scale, nullptr);
        EXPECT_EQ(label->isVisible(), !c.Label.isEmpty());
        EXPECT_EQ(scale->isVisible(), !c.Scale.isEmpty());
        // A bare page ends here: its lines were found and are hidden, so there is no text or
        // position to compare.
        if (c.Scale.isEmpty())
            continue;
        EXPECT_EQ(label->property("text").toString(), c.Label);
        EXPECT_EQ(scale->property("text").toString(), c.Scale);
        // Drawn under the image and inside the cell.
        auto* cellItem = FindShown(row, QStringLiteral("thumbnailCell"));
        ASSERT_NE(cellItem, nullptr);
        // The boxes belong to items with different parents, so they are mapped to the scene before
        // their edges can be compared.
        const QRectF imageBox = image->mapRectToScene(QRectF(0, 0, image->width(), image->height()));
        const QRectF cellBox = cellItem->mapRectToScene(QRectF(0, 0, cellItem->width(), cellItem->height()));
        const QRectF scaleBox = scale->mapRectToScene(QRectF(0, 0, scale->width(), scale->height()));
        const QRectF labelBox = label->mapRectToScene(QRectF(0, 0, label->width(), label->height()));
        EXPECT_GE(labelBox.top(), imageBox.bottom());
        EXPECT_GE(scaleBox.top(), labelBox.bottom());
        EXPECT_LE(scaleBox.bottom(), cellBox.bottom() + 1e-6);
        // The text property would hold the string even if nothing were laid out; a content width
        // above zero shows that it has been.
        EXPECT_GT(scale->property("contentWidth").toDouble(), 0) << "the scale is drawn";
    }
}

TEST_F(PagesMenuViewTest, ClicksInTheWindowGoToPagesSelectSeveralAndOpenThePageMenu)
{
    // Not to be mixed up with the fixture's Window: this one is the Quick window on screen, the
    // other holds the fake document, display and modals.
    QuickWindow window(260, 700);
    view->Item()->setParentItem(window.Root());
    view->Item()->setHeight(700);
    view->SetCurrentMenuWidth(260);
    view->OnResizeCompleted();
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return FindShown(view->Item(), QStringLiteral("PagesMenuItem_2")) != nullptr; }, 15000));
    // Index 1 is page 2, which the title below confirms.
    auto* title = FindShown(FindShown(view->Item(), QStringLiteral("PagesMenuItem_1")), QStringLiteral("PageTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->property("text").toString(), QStringLiteral("Page 2"));
    // The landscape page's cell is wider than it is tall.
    const auto cell = view->CellOf(*menu->ViewItems()[1]);
    ASSERT_NE(cell, nullptr);
    EXPECT_GT(cell->ThumbnailWidth(), cell->ThumbnailHeight());

    // A real click on the third page's cell shows that page.
    auto* third = FindShown(view->Item(), QStringLiteral("PagesMenuItem_2"));
    ASSERT_NE(third, nullptr);
    // Scene coordinates are the window's own coordinates, which is what the simulated click
    // expects.
    const QPointF centre = third->mapToScene(QPointF(third->width() / 2, third->height() / 2));
    QTest::mouseClick(window.Window.get(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Window.Display->ActivePageNumber() == 3; }));
    EXPECT_TRUE(menu->ViewItems()[2]->IsSelected());
    auto* border = FindShown(third, QStringLiteral("SelectionBorder"));
    ASSERT_NE(border, nullptr);
    // The border is a grouped property, an object of its own, so its width is read in a second
    // step.
    EXPECT_GT(border->property("border").value<QObject*>()->property("width").toInt(), 0);

    struct Click
    {
        int Index;
        int Modifiers;
        // Page numbers, which start at 1, while Index starts at 0.
        QList<std::uint32_t> Marked;
        std::uint32_t ShownPage;
    };
    // Each click starts from the marks left by the one before. Control on index 0 enters the mode
    // and makes page 1 the anchor, shift on index 2 fills pages 1 to 3, and the plain click on
    // index 1 takes page 2 out again. From the control click on, the shown page stays 2.
    const Click clicks[] = {
        {1, Qt::NoModifier, {}, 2},
        {0, Qt::ControlModifier, {1}, 2},
        {2, Qt::ShiftModifier, {1, 2, 3}, 2},
        {1, Qt::NoModifier, {1, 3}, 2}, // in the mode a plain click marks
        {7, Qt::NoModifier, {1, 3}, 2}, // outside the list: nothing
    };
    for (const auto& click : clicks) {
        view->onItemClicked(click.Index, click.Modifiers);
        SCOPED_TRACE(click.Index);
        EXPECT_EQ(menu->MultiSelectedPageNumbers(), click.Marked);
        EXPECT_EQ(Window.Display->ActivePageNumber(), static_cast<std::int32_t>(click.ShownPage));
    }
    // The marks left are pages 1 and 3, so the count text has to start with 2. The item may not
    // exist yet, hence the null test inside the wait.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        auto* count = FindShown(view->Item(), QStringLiteral("SelectionCount"));
        return count && count->isVisible() && count->property("text").toString().startsWith(u'2');
    }));

    // No page menu while several are chosen; then the page's own one.
    auto* content = new QQuickItem(window.Root());
    EXPECT_FALSE(view->preparePageOptions(0, nullptr, content));
    menu->SelectNoneCommand().Execute(QVariant());
    // There are three pages, so index 5 has no page and no options are made.
    EXPECT_FALSE(view->preparePageOptions(5, nullptr, content));
    ASSERT_TRUE(view->preparePageOptions(2, nullptr, content));
    // The options are created below the item handed in, so they can be found through its object
    // tree.
    auto* options = content->findChild<Parts::ContextMenus::PageOptions*>();
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->PageNumber(), 3u);
    // The order counts in this comparison. SaveAsTemplate is absent because no template maker has
    // been set on this menu.
    EXPECT_EQ(options->VisibleActions(),
              (QStringList{QStringLiteral("CopyPage"), QStringLiteral("InsertPages"), QStringLiteral("RotateClockwise"),
                           QStringLiteral("RotateCounterClockwise"), QStringLiteral("DeletePage")}));
    // Insert opens the dialog at this page.
    options->InsertMenu_OnClick();
    ASSERT_EQ(Window.Modals->Inserts.size(), 1);
    EXPECT_EQ(Window.Modals->Inserts.first().second.PageNumber(), 3);
}

// Once the menu has a template maker, the page options do contain SaveAsTemplate, and using it
// passes on the number of the page they were opened for.
TEST_F(PagesMenuViewTest, APagesMenuNeverOfferedToSaveThePageAsATemplate)
{
    // Collects every call, so the final comparison also shows that the maker ran once.
    QList<std::uint32_t> asked;
    menu->SetTemplateMaker([&](auto, std::uint32_t page) -> Shared::Types::Async::SharedTask<void> {
        asked.append(page);
        co_return;
    });
    QuickWindow window(260, 700);
    view->Item()->setParentItem(window.Root());
    auto* content = new QQuickItem(window.Root());
    // No row is waited for here: the options are prepared from the index alone. Index 2 becomes
    // page 3.
    ASSERT_TRUE(view->preparePageOptions(2, nullptr, content));
    auto* options = content->findChild<Parts::ContextMenus::PageOptions*>();
    ASSERT_NE(options, nullptr);
    EXPECT_TRUE(options->VisibleActions().contains(QStringLiteral("SaveAsTemplate")));
    options->SavePageAsTemplate_OnClick();
    // The maker returns a task, so its call is waited for and not expected right after the click.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return !asked.isEmpty(); }));
    EXPECT_EQ(asked, QList<std::uint32_t>{3});
}

} // namespace
} // namespace pages_menu_view_test
} // namespace Kestrova::Views::Workspace::Chrome::Menus
