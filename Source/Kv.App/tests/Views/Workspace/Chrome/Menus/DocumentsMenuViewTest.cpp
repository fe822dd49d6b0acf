#include "Views/Workspace/Chrome/Menus/MenuFakes.h"

#include "Kv.App/Views/Workspace/Chrome/Menus/DocumentsMenuView.h"

#include "KvTesting/QuickWindow.h"

#include <QQuickItem>

#include <gtest/gtest.h>

namespace Kestrova::Views::Workspace::Chrome::Menus {
namespace documents_menu_view_test {

namespace {

using namespace Testing;
using Kestrova::Testing::QuickWindow;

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
        menu = Window.MakeMenu();
        Portrait()->SetThumbnailWidth(100);
        Portrait()->SetThumbnailHeight(130);
        Landscape()->SetThumbnailWidth(130);
        Landscape()->SetThumbnailHeight(100);
        view = std::make_unique<DocumentsMenuView>(Window.Settings, menu);
    }

    // What the host does when it first shows the menu.
    void ShowAt(double width)
    {
        view->SetCurrentMenuWidth(width);
        view->OnResizeCompleted();
    }
    std::shared_ptr<DocumentsMenuViewItem> Portrait() const { return menu->ViewItems()[0]; }
    std::shared_ptr<DocumentsMenuViewItem> Landscape() const { return menu->ViewItems()[1]; }

    MenuWindow Window;
    std::shared_ptr<ChromeHost> portraitHost;
    std::shared_ptr<ChromeHost> landscapeHost;
    std::shared_ptr<DocumentsMenuViewModel> menu;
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
    EXPECT_DOUBLE_EQ(view->GridItemWidth(), 140);
    EXPECT_DOUBLE_EQ(view->GridItemHeight(), 156);
    EXPECT_DOUBLE_EQ(Portrait()->ItemWidth(), 140);
    EXPECT_DOUBLE_EQ(Portrait()->ItemHeight(), 140);
    EXPECT_DOUBLE_EQ(Landscape()->ItemHeight(), 156);
    EXPECT_TRUE(view->IsMinimal());
    EXPECT_FALSE(DocumentsMenuView::GetAddPageButtonVisibility(view->CurrentMenuWidth())) << "the second add button";
    EXPECT_DOUBLE_EQ(Window.Settings->Get(AppData::Settings::Keys::DocumentsMenuWidth), 160);
}

TEST_F(DocumentsMenuViewTest, ADragAddsColumnsAndTheItemsStretchWhenItEnds)
{
    ShowAt(160);
    view->SetCurrentMenuWidth(400);
    EXPECT_TRUE(view->IsResizing());
    EXPECT_EQ(view->MaxColumns(), 3);
    EXPECT_EQ(view->ColumnsCount(), 2);
    EXPECT_DOUBLE_EQ(Portrait()->ItemWidth(), 140) << "the items keep their width during the drag";
    EXPECT_FALSE(view->IsMinimal());
    view->OnResizeCompleted();
    EXPECT_DOUBLE_EQ(view->GridItemWidth(), 180);
    EXPECT_DOUBLE_EQ(view->GridItemHeight(), 196);
    EXPECT_DOUBLE_EQ(Portrait()->ItemHeight(), 172);
    EXPECT_DOUBLE_EQ(Landscape()->ItemHeight(), 196);
    EXPECT_EQ(Window.Settings->Get(AppData::Settings::Keys::DocumentsMenuColumnsCount), 2);
}

TEST_F(DocumentsMenuViewTest, TwoColumnsTitleLinesAndSizesByWidth)
{
    struct Case
    {
        double Width;
        double ItemWidth;
        int Lines;
        double FontSize;
        double PortraitHeight;
    };
    const Case cases[] = {{340, 150, 2, 8, 150}, {500, 230, 3, 9, 219}};
    for (const auto& c : cases) {
        ShowAt(c.Width);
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
    const int columns = view->ColumnsCount();
    const int max = view->MaxColumns();
    const double item = Portrait()->ItemWidth();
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
    view->onSliderValueChanged(0, 4);
    EXPECT_EQ(view->ColumnsCount(), 2) << "the first value";
    view->SetCurrentMenuWidth(520);
    view->onSliderValueChanged(2, 1);
    EXPECT_EQ(view->ColumnsCount(), 2) << "during a drag";
    view->OnResizeCompleted();
    EXPECT_DOUBLE_EQ(view->GridItemWidth(), 240);
    view->onSliderValueChanged(2, 1);
    EXPECT_EQ(view->ColumnsCount(), 1);
    EXPECT_DOUBLE_EQ(view->GridItemWidth(), 500);
}

TEST_F(DocumentsMenuViewTest, ContextMenusWhileChoosingSeveral)
{
    QObject flyout;
    EXPECT_TRUE(view->onContextMenuOpening(&flyout));
    EXPECT_TRUE(menu->IsContextMenuOpen());
    view->onContextMenuClosing();
    menu->SelectAllCommand().Execute(QVariant());
    EXPECT_FALSE(view->onContextMenuOpening(&flyout)) << "hidden at once";
    EXPECT_FALSE(menu->IsContextMenuOpen());
    EXPECT_EQ(menu->ActiveFlyoutBase, &flyout);
    view->onMoreButtonFlyoutOpening(&flyout);
    EXPECT_TRUE(menu->IsContextMenuOpen()) << "the selection's own menu opens in every mode";
}

TEST_F(DocumentsMenuViewTest, ClicksSelectOrMarkByTheKeysHeld)
{
    view->onItemClicked(1, Qt::NoModifier);
    EXPECT_EQ(Window.Display->DocumentHost(), landscapeHost);
    view->onItemClicked(0, Qt::ControlModifier);
    EXPECT_TRUE(Portrait()->IsMultiSelected());
    EXPECT_TRUE(menu->IsMultiSelectingMode());
    view->onItemClicked(1, Qt::NoModifier);
    EXPECT_TRUE(Landscape()->IsMultiSelected()) << "in the mode a plain click marks";
    view->onItemClicked(0, Qt::ShiftModifier);
    EXPECT_EQ(menu->MultiSelectedCount(), 2);
    view->onItemClicked(7, Qt::NoModifier);
}

TEST_F(DocumentsMenuViewTest, ListModeHasItsOwnLimitsAndCallsTheHostOnce)
{
    QuickWindow window(320, 600);
    view->Item()->setParentItem(window.Root());
    view->Item()->setHeight(600);
    QuickWindow::ProcessEvents();
    int calls = 0;
    view->RegisterUpdateMenuWidthUIAction([&] { ++calls; });
    menu->ToggleGridListViewCommand().Execute(QVariant());
    EXPECT_EQ(calls, 1);
    EXPECT_DOUBLE_EQ(view->MinimumMenuWidth(), 200);
    EXPECT_DOUBLE_EQ(view->DefaultMenuWidth(), 200);
    EXPECT_DOUBLE_EQ(view->MinimalMenuWidth(), 160);
    menu->ToggleGridListViewCommand().Execute(QVariant());
    EXPECT_EQ(calls, 1) << "back to the grid calls nothing";
    view->OnMovingDragBarDoubleTapped();
    EXPECT_DOUBLE_EQ(view->CurrentMenuWidth(), 160);

    // The rows show in the window: the list's row titles and the grid's.
    menu->ToggleGridListViewCommand().Execute(QVariant());
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return FindShown(view->Item(), QStringLiteral("DocumentsMenuListItem_1")) != nullptr; }, 10000));
    auto* title = FindShown(FindShown(view->Item(), QStringLiteral("DocumentsMenuListItem_0")), QStringLiteral("ListItemTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->property("text").toString(), QStringLiteral("Portrait"));
}

} // namespace
} // namespace documents_menu_view_test
} // namespace Kestrova::Views::Workspace::Chrome::Menus
