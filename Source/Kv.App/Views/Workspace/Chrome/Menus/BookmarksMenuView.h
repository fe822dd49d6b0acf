#pragma once

#include "Kv.App/Views/Workspace/Chrome/Menus/SideMenuPanel.h"

#include <memory>

namespace Kestrova::Views::Parts::MainMenu::Bookmarks {
class BookmarksView;
}

namespace Kestrova::Views::Workspace::Chrome::Menus {

// The bookmarks side menu: the outline of the document the window shows.
class BookmarksMenuView final : public SideMenuPanel
{
public:
    static constexpr double MinimumWidth = 200.0;
    static constexpr double DefaultWidth = 280.0;

    // Throws ArgumentNullException ("view", "owner").
    BookmarksMenuView(std::shared_ptr<Parts::MainMenu::Bookmarks::BookmarksView> view,
                      std::shared_ptr<Parts::MainMenu::WindowNavigationOwner> owner);

    const std::shared_ptr<Parts::MainMenu::Bookmarks::BookmarksView>& View() const { return _view; }

private:
    std::shared_ptr<Parts::MainMenu::Bookmarks::BookmarksView> _view;
};

} // namespace Kestrova::Views::Workspace::Chrome::Menus
