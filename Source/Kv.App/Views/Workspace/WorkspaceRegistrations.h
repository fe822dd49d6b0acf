#pragma once

#include "Kv.Shared.Services/DependencyInjection/Container.h"

#include <memory>

namespace Kestrova::Views::Workspace {

// Registers what the workspace holds beside its view model: one
// ProtractorViewModel per window (over the window's dial service and input
// transformer), and TabMoveDetails, a new one per request carrying the
// resolving window's workspace service, document host service and window
// facade with the document host the caller gives
// (ResolveFactory<TabMoveDetails, std::shared_ptr<IDocumentHost>>).
void RegisterWorkspaceItems(::Kestrova::Shared::Services::DependencyInjection::Container& container);

} // namespace Kestrova::Views::Workspace
