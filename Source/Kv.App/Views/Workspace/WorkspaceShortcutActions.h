#pragma once

#include "Kv.App/Services/Keyboard/ShortcutKeyEnums.h"

#include "Kv.Shared.Services/Keyboard/ShortcutCommandActionSet.h"

#include <memory>

namespace Kestrova::Views::Workspace {

class WorkspaceViewModel;
}
namespace Kestrova::Shared::Canvas::Model::UI::State {
class ICanvasModelUI;
}
namespace Kestrova::Views::Workspace {

using WorkspaceShortcutActionSet =
    Shared::Services::Keyboard::ShortcutCommandActionSet<Services::Keyboard::ShortcutKeyContext,
                                                         Services::Keyboard::ShortcutKeyCommand>;

// The workspace context's keys: each runs its command only while the
// command can run; a key whose work is not built yet is not bound.
WorkspaceShortcutActionSet MakeWorkspaceShortcutActions(const std::shared_ptr<WorkspaceViewModel>& workspace);

// While pages or areas are being selected: only the show-workspace key acts,
// and it ends the selection (the canvas back to no edit mode).
WorkspaceShortcutActionSet CreateKeyboardShortcutContextHyperLinkMode(
    const std::shared_ptr<::Kestrova::Shared::Canvas::Model::UI::State::ICanvasModelUI>& canvasModel);

} // namespace Kestrova::Views::Workspace
