#pragma once

#include "Kv.App/Services/Keyboard/ShortcutKeyEnums.h"

#include "Kv.Shared.Services/Keyboard/ShortcutCommandActionSet.h"

#include <memory>

namespace Kestrova::Views::Workspace {

class WorkspaceViewModel;

using WorkspaceShortcutActionSet =
    Shared::Services::Keyboard::ShortcutCommandActionSet<Services::Keyboard::ShortcutKeyContext,
                                                         Services::Keyboard::ShortcutKeyCommand>;

// The workspace context's keys: each runs its command only while the
// command can run; a key whose work is not built yet is not bound.
WorkspaceShortcutActionSet MakeWorkspaceShortcutActions(const std::shared_ptr<WorkspaceViewModel>& workspace);

} // namespace Kestrova::Views::Workspace
