/*
 * Declares a side menu panel that wraps a markup history view and fixes the panel's minimum and
 * default widths.
 */
#pragma once

#include "Kv.App/Views/Workspace/Chrome/Menus/SideMenuPanel.h"

#include <memory>

namespace Kestrova::Views::Parts::MainMenu::MarkupHistory {
class MarkupHistoryView;
class MarkupHistoryViewModel;
}

namespace Kestrova::Views::Workspace::Chrome::Menus {

// The markup side menu: the markups of the document the window shows.
class MarkupMenuView final : public SideMenuPanel
{
public:
    // Both widths go to SideMenuPanel. Keep the default at or above the minimum, as 300 is to 200.
    static constexpr double MinimumWidth = 200.0;
    static constexpr double DefaultWidth = 300.0;

    // Throws ArgumentNullException ("view", "viewModel", "owner").
    MarkupMenuView(std::shared_ptr<Parts::MainMenu::MarkupHistory::MarkupHistoryView> view,
                   std::shared_ptr<Parts::MainMenu::MarkupHistory::MarkupHistoryViewModel> viewModel,
                   std::shared_ptr<Parts::MainMenu::WindowNavigationOwner> owner);

    const std::shared_ptr<Parts::MainMenu::MarkupHistory::MarkupHistoryView>& View() const { return _view; }

private:
    // Keeps the view alive as long as the panel, since the frame is given only the view's item.
    std::shared_ptr<Parts::MainMenu::MarkupHistory::MarkupHistoryView> _view;
};

} // namespace Kestrova::Views::Workspace::Chrome::Menus
