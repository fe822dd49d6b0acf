#pragma once

#include "Kv.Shared.Services/DependencyInjection/Container.h"

namespace Kestrova::Views::Toolbar {

// Registers the window's toolbar: one ToolbarViewModel and one
// ToolbarEditViewModel per window, item view models made over the window's
// canvas state and display, and the panel's editor factories (each editor
// adds its own; until then its group shows no editor).
void RegisterToolbar(::Kestrova::Shared::Services::DependencyInjection::Container& container);

} // namespace Kestrova::Views::Toolbar

namespace Kestrova::Views::Workspace {
class WorkspaceOperationsViewItem;
}

namespace Kestrova::Views::Toolbar {

class ToolbarHostView;

// The window's toolbar layer over its scope: the host's view model over the
// window's toolbar, the calibration bar (the window's own) and an empty
// utility bar until there is one.
std::unique_ptr<ToolbarHostView> CreateToolbarHost(
    const std::shared_ptr<::Kestrova::Shared::Services::DependencyInjection::Scope>& windowScope,
    std::shared_ptr<Workspace::WorkspaceOperationsViewItem> workspaceOperationsViewItem);
// The window's chrome state as its toolbar layer will settle it when it
// loads (ToolbarHostView::SettleStartState), for a window that makes the
// layer later.
void SettleToolbarStart(::Kestrova::Shared::Services::DependencyInjection::Scope& windowScope);

} // namespace Kestrova::Views::Toolbar
