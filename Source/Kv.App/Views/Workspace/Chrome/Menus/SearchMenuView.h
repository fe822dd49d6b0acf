#pragma once

#include "Kv.App/Views/Workspace/Chrome/Menus/SideMenuPanel.h"

#include <memory>

namespace Kestrova::Views::Parts::MainMenu::Search {
class SearchView;
}

namespace Kestrova::AppData::Chrome {
class AppChromeState;
}

namespace Kestrova::Views::Workspace::Chrome::Menus {

// The search side menu: a text search through the document the window shows.
class SearchMenuView final : public SideMenuPanel
{
public:
    static constexpr double MinimumWidth = 200.0;
    static constexpr double DefaultWidth = 280.0;

    // Throws ArgumentNullException ("view", "owner"). Escape in the search
    // closes the side menu through chrome, when given.
    SearchMenuView(std::shared_ptr<Parts::MainMenu::Search::SearchView> view,
                   std::shared_ptr<Parts::MainMenu::WindowNavigationOwner> owner,
                   std::shared_ptr<AppData::Chrome::AppChromeState> chrome = nullptr);

    const std::shared_ptr<Parts::MainMenu::Search::SearchView>& View() const { return _view; }

private:
    std::shared_ptr<Parts::MainMenu::Search::SearchView> _view;
    std::shared_ptr<AppData::Chrome::AppChromeState> _chrome;
};

} // namespace Kestrova::Views::Workspace::Chrome::Menus
