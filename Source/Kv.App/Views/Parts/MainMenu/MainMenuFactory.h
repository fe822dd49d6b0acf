#pragma once

#include <functional>
#include <memory>

namespace Kestrova::Shared::Services::DependencyInjection {
class Scope;
}

namespace Kestrova::Views::Parts::MainMenu {

class IMainMenuDelegate;
class MainMenuViewModel;

using MainMenuFactory = std::function<std::shared_ptr<MainMenuViewModel>(std::shared_ptr<IMainMenuDelegate>)>;

// The window's main menu, its options menu and its navigation menu, each
// made from the window's scope; none once the scope is gone.
MainMenuFactory MakeWindowMainMenuFactory(std::weak_ptr<Shared::Services::DependencyInjection::Scope> windowScope);

} // namespace Kestrova::Views::Parts::MainMenu
