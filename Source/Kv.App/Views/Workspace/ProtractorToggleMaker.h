#pragma once

#include <QObject>
#include <QQuickItem>

#include <memory>

namespace Kestrova::Components {
class ToggleProtractorComponent;
}

namespace Kestrova::Views::Workspace {

class WorkspaceViewModel;

// The protractor's toggle button of a window, placed in holder: it shows
// and hides the workspace's protractor, records its clicks and counts its
// use. Null when there is no holder, protractor or engine. The returned
// component must outlive the button; the button's bridge belongs to owner.
std::shared_ptr<Components::ToggleProtractorComponent> MakeProtractorToggle(QQuickItem* holder,
                                                                            const std::shared_ptr<WorkspaceViewModel>& viewModel,
                                                                            QObject* owner);

} // namespace Kestrova::Views::Workspace
