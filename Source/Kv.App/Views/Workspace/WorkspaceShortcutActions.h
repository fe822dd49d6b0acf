#pragma once

#include "Kv.App/Services/Keyboard/ShortcutKeyEnums.h"

#include "Kv.Shared.Services/Keyboard/IKeyboardShortcutManager.h"
#include "Kv.Shared.Services/Keyboard/ShortcutCommandActionSet.h"

#include <functional>
#include <memory>
#include <optional>

namespace Kestrova::Views::Workspace {

class WorkspaceViewModel;
}
namespace Kestrova::Shared::Canvas::Model::UI::State {
class ICanvasModelUI;
}
namespace Kestrova::Services {
class IDiagnosticService;
} // namespace Kestrova::Services
namespace Kestrova::Views::Workspace::Chrome {
class ILeftSideBarCommands;
}
namespace Kestrova::Views::Workspace {

using WorkspaceShortcutActionSet =
    Shared::Services::Keyboard::ShortcutCommandActionSet<Services::Keyboard::ShortcutKeyContext,
                                                         Services::Keyboard::ShortcutKeyCommand>;
using WorkspaceShortcutManager =
    Shared::Services::Keyboard::IKeyboardShortcutManager<Services::Keyboard::ShortcutKeyContext,
                                                         Services::Keyboard::ShortcutKeyCommand>;

// What the window's keys reach beside the workspace view model; a key whose
// target is missing does nothing.
struct WorkspaceShortcutTargets
{
    // The window's chrome rules: cycles title bar and side bar.
    std::function<void()> CycleChromeItemState;
    std::shared_ptr<::Kestrova::Services::IDiagnosticService> Diagnostics;
    // The side bar's side-menu commands: bookmarks, markup history, search.
    std::shared_ptr<Chrome::ILeftSideBarCommands> LeftSideBar;
};

// The workspace context's keys: each runs its command only while the
// command can run; a key whose work is not built yet is not bound. Without
// targets given, the workspace's own (SetShortcutTargets).
WorkspaceShortcutActionSet MakeWorkspaceShortcutActions(const std::shared_ptr<WorkspaceViewModel>& workspace,
                                                        std::optional<WorkspaceShortcutTargets> targets = std::nullopt);

// While pages or areas are being selected: only the show-workspace key acts,
// and it ends the selection (the canvas back to no edit mode).
WorkspaceShortcutActionSet CreateKeyboardShortcutContextHyperLinkMode(
    const std::shared_ptr<::Kestrova::Shared::Canvas::Model::UI::State::ICanvasModelUI>& canvasModel);

} // namespace Kestrova::Views::Workspace
