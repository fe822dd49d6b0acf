#pragma once

#include "Kv.App/Services/Keyboard/ShortcutKeyEnums.h"

#include "Kv.Shared.Services/Keyboard/IKeyboardShortcutManager.h"
#include "Kv.Shared.Services/Keyboard/ShortcutCommandActionSet.h"
#include "Kv.Shared.Types/Framework/Event.h"

#include <functional>
#include <memory>

namespace Kestrova::Views::Workspace {

class WorkspaceViewModel;
}
namespace Kestrova::Shared::Canvas::Model::UI::State {
class ICanvasModelUI;
}
namespace Kestrova::Services {
class IDiagnosticService;
class IUIThreadService;
} // namespace Kestrova::Services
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
};

// The workspace context's keys: each runs its command only while the
// command can run; a key whose work is not built yet is not bound.
WorkspaceShortcutActionSet MakeWorkspaceShortcutActions(const std::shared_ptr<WorkspaceViewModel>& workspace,
                                                        WorkspaceShortcutTargets targets = {});

// While pages or areas are being selected: only the show-workspace key acts,
// and it ends the selection (the canvas back to no edit mode).
WorkspaceShortcutActionSet CreateKeyboardShortcutContextHyperLinkMode(
    const std::shared_ptr<::Kestrova::Shared::Canvas::Model::UI::State::ICanvasModelUI>& canvasModel);

// Keeps the window's shortcut manager on the workspace context, or on the
// selection-mode context while the canvas selects pages or areas: page or
// area selection enters selection mode, the canvas back to no edit mode
// leaves it and makes a new workspace context current. Edit-mode changes
// raised off the UI thread are handled on it.
class WorkspaceShortcutContexts final : public std::enable_shared_from_this<WorkspaceShortcutContexts>
{
public:
    // Throws ArgumentNullException ("workspace", "manager", "canvasModel", "uiThread").
    static std::shared_ptr<WorkspaceShortcutContexts>
    Install(const std::shared_ptr<WorkspaceViewModel>& workspace, std::shared_ptr<WorkspaceShortcutManager> manager,
            std::shared_ptr<::Kestrova::Shared::Canvas::Model::UI::State::ICanvasModelUI> canvasModel,
            std::shared_ptr<::Kestrova::Services::IUIThreadService> uiThread, WorkspaceShortcutTargets targets = {});
    ~WorkspaceShortcutContexts();

    bool IsInSelectionMode() const { return _isInSelectionMode; }
    void EnterSelectionMode();
    void ExitSelectionMode();
    // The canvas's edit mode changed.
    void OnEditModeChanged();
    // Takes the workspace context away (the workspace is deactivated).
    void Remove();

private:
    WorkspaceShortcutContexts() = default;
    void SetWorkspaceContext();

    std::weak_ptr<WorkspaceViewModel> _workspace;
    std::shared_ptr<WorkspaceShortcutManager> _manager;
    std::shared_ptr<::Kestrova::Shared::Canvas::Model::UI::State::ICanvasModelUI> _canvas;
    std::shared_ptr<::Kestrova::Services::IUIThreadService> _uiThread;
    WorkspaceShortcutTargets _targets;
    bool _isInSelectionMode = false;
    Shared::Types::Framework::EventConnection _editModeChanged;
};

} // namespace Kestrova::Views::Workspace
