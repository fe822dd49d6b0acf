#pragma once

#include "Kv.Shared.Services/DependencyInjection/Container.h"

#include <memory>

namespace Kestrova::Views::Workspace {

class WorkspaceViewModel;

// IMain answers, per window, with that window's WorkspaceViewModel (the same
// instance). Call after the workspace view model is registered.
void RegisterWorkspaceMain(::Kestrova::Shared::Services::DependencyInjection::Container& container);

// Gives the workspace its window: the window's facade, keyboard shortcut
// manager, cloud state, system information, instance registration,
// suspending tasks, release notes and viewer clipboard, all from the
// window's scope, and the factory of its page manager. Call from the workspace's registration, after
// SetCommandServices.
void SetWorkspaceWindowServices(WorkspaceViewModel& workspace,
                                const ::Kestrova::Shared::Services::DependencyInjection::Resolver& resolver);

} // namespace Kestrova::Views::Workspace
