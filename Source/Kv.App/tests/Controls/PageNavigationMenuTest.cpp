/*
 * Checks a menu whose selected item, selected index and state have to agree. Selecting an item
 * moves the menu to its submenu state; clearing the selection, by index -1, the back command or
 * unloading, returns it to the default state. The fixture builds a menu with three items inside a
 * test window, and a further test covers how a button inside the menu gets the back command when
 * it loads.
 */
#include "Kv.App/Controls/PageNavigationMenu.h"
#include "Kv.App/Controls/SidebarButton.h"

#include "KvTesting/QuickWindow.h"

#include <gtest/gtest.h>

#include <memory>

namespace page_navigation_menu_test {

namespace {

using Kestrova::Controls::PageNavigationMenu;
using Kestrova::Controls::PageNavigationMenuItem;
using Kestrova::Controls::SidebarButton;
using Kestrova::Testing::QuickWindow;

class PageNavigationMenuTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        menu = std::make_unique<PageNavigationMenu>(window.Root());
        for (int i = 0; i < 3; ++i) {
            auto* item = new PageNavigationMenuItem(menu.get());
            item->SetTitle(QString::number(i));
            menu->MenuItems()->Add(item);
        }
    }
    PageNavigationMenuItem* Item(int index) const { return menu->MenuItems()->At(index); }

    QuickWindow window;
    // Declared after the window, so the menu goes before the root item it sits in.
    std::unique_ptr<PageNavigationMenu> menu;
};

TEST_F(PageNavigationMenuTest, TheSelectedIndexFollowsTheSelectedItem)
{
    EXPECT_EQ(menu->GlobalState(), PageNavigationMenu::DefaultState);
    struct Row
    {
        int set;
        int expected;
        const QString& state;
    };
    // The rows build on one another: 3 is past the last item and leaves the 2 set just before.
    const Row rows[] = {
        {1, 1, PageNavigationMenu::SubMenuState},  {2, 2, PageNavigationMenu::SubMenuState},
        {3, 2, PageNavigationMenu::SubMenuState},  {-1, -1, PageNavigationMenu::DefaultState},
        {0, 0, PageNavigationMenu::SubMenuState},
    };
    for (const auto& row : rows) {
        menu->SetSelectedIndex(row.set);
        EXPECT_EQ(menu->SelectedIndex(), row.expected) << row.set;
        EXPECT_EQ(menu->GlobalState(), row.state) << row.set;
        EXPECT_EQ(menu->state(), row.state) << row.set;
    }
    EXPECT_EQ(menu->SelectedItem(), Item(0));
    menu->CommandBack()->Execute();
    EXPECT_EQ(menu->SelectedItem(), nullptr);
    EXPECT_EQ(menu->GlobalState(), PageNavigationMenu::DefaultState);

    menu->SetMenuItems(nullptr);
    menu->SetSelectedIndex(1);
    EXPECT_EQ(menu->SelectedIndex(), -1);
}

TEST_F(PageNavigationMenuTest, ARemovedSelectedItemLeavesIndexMinusOne)
{
    menu->SetSelectedItem(Item(1));
    auto* removed = Item(1);
    menu->MenuItems()->Remove(removed);
    EXPECT_EQ(menu->SelectedItem(), removed);
    // The item stays selected but is no longer in the list, so it has no index.
    EXPECT_EQ(menu->SelectedIndex(), -1);
}

TEST_F(PageNavigationMenuTest, ABackButtonIsWiredOnItsFirstLoadWhateverItsValue)
{
    auto* inner = new QQuickItem();
    // Ownership only: without a visual parent the button counts as not loaded, and its command
    // stays null until `inner` is put into the menu.
    inner->setParent(menu.get());
    auto* button = new SidebarButton(inner);
    PageNavigationMenu::SetIsBackButton(button, false);
    EXPECT_EQ(button->Command(), nullptr) << "not loaded yet";
    inner->setParentItem(menu.get());
    QuickWindow::ProcessEvents();
    EXPECT_EQ(button->Command(), menu->CommandBack());
    // The wiring does not depend on the value, nor does it change it.
    EXPECT_FALSE(PageNavigationMenu::GetIsBackButton(button));

    auto* outside = new SidebarButton(window.Root());
    PageNavigationMenu::SetIsBackButton(outside, true);
    EXPECT_EQ(outside->Command(), nullptr) << "no menu around it";
    delete outside;
}

TEST_F(PageNavigationMenuTest, UnloadingGoesBackToTheRoot)
{
    menu->SetSelectedIndex(2);
    menu->setParentItem(nullptr);
    EXPECT_EQ(menu->SelectedItem(), nullptr);
    EXPECT_EQ(menu->GlobalState(), PageNavigationMenu::DefaultState);
    menu->setParentItem(window.Root());
    // Coming back does not restore the earlier selection.
    EXPECT_EQ(menu->GlobalState(), PageNavigationMenu::DefaultState);
    EXPECT_EQ(menu->SelectedIndex(), -1);
}

} // namespace

} // namespace page_navigation_menu_test
