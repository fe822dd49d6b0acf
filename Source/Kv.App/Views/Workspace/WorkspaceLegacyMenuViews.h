#pragma once

#include "Kv.DataModel/Enumerations/Enums.h"

#include <QQuickItem>

#include <memory>

class QQmlEngine;

namespace Kestrova::Views::Parts::MainMenu::Navigation {
class NavigationView;
}
namespace Kestrova::Views::Parts::MainMenu::Options {
class OptionsView;
}

namespace Kestrova::Views::Workspace {

class WorkspaceViewModel;

// The workspace's own menus of the left side menu, each made once over the
// main menu's view model: the navigation menu and the document options.
class WorkspaceLegacyMenuViews final
{
public:
    // Throws ArgumentNullException ("workspace").
    WorkspaceLegacyMenuViews(QQmlEngine& engine, std::shared_ptr<WorkspaceViewModel> workspace);
    ~WorkspaceLegacyMenuViews();
    WorkspaceLegacyMenuViews(const WorkspaceLegacyMenuViews&) = delete;
    WorkspaceLegacyMenuViews& operator=(const WorkspaceLegacyMenuViews&) = delete;

    // The view of that menu type; null for every other type, and without a
    // main menu.
    QQuickItem* For(Enumerations::LeftSideMenuType type);

    Parts::MainMenu::Navigation::NavigationView* Navigation() const { return _navigationView.get(); }
    Parts::MainMenu::Options::OptionsView* Options() const { return _otherOptionsView.get(); }

private:
    QQmlEngine& _engine;
    std::weak_ptr<WorkspaceViewModel> _workspace;
    std::unique_ptr<Parts::MainMenu::Navigation::NavigationView> _navigationView;
    std::unique_ptr<Parts::MainMenu::Options::OptionsView> _otherOptionsView;
};

} // namespace Kestrova::Views::Workspace
