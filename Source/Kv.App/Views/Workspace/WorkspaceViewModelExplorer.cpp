// The settings screen and the file explorer as the workspace shows them.
#include "Kv.App/Views/Workspace/WorkspaceViewModel.h"

#include "Kv.App/Services/Modal/IModalService.h"
#include "Kv.App/Views/Screens/Explorer/ExplorerViewModel.h"

#include "Kv.DataModel/AppData/UI/AppModelUI.h"
#include "Kv.DataModel/AppData/UI/Display/ActiveScreenState.h"
#include "Kv.DataModel/AppData/Window/IAppModelWindowRegistrar.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

namespace Kestrova::Views::Workspace {

using Screens::SectionType;
using Shared::Types::Async::FireAndForget;

// No section means About. This form leaves open light-dismiss UI alone; the form without arguments
// closes it first.
void WorkspaceViewModel::DoShowSettings(std::optional<SectionType> section)
{
    if (!_windowServices.Modals)
        return;
    FireAndForget(_windowServices.Modals->ShowSettingsModal(section.value_or(SectionType::About)),
                  QStringLiteral("Unable to show the settings"));
}

void WorkspaceViewModel::DoShowSettings()
{
    DoLightDismiss();
    DoShowSettings(SectionType::About);
}

// A factory set after the explorer has been made has no effect on it, since ExplorerVM keeps
// returning the first one.
void WorkspaceViewModel::SetExplorerFactory(std::function<ExplorerPtr()> factory)
{
    _explorerFactory = std::move(factory);
    if (_services.WindowRegistrar) {
        _services.WindowRegistrar->RegisterPinnedFolders([weak = weak_from_this()] {
            if (auto self = weak.lock())
                self->DoPinnedFolders();
        });
    }
}

// Makes the explorer on first use and keeps it. The result is null when there is no factory or the
// factory returns null; the latter is not remembered, so the next call tries again.
WorkspaceViewModel::ExplorerPtr WorkspaceViewModel::ExplorerVM()
{
    if (_explorerVM || !_explorerFactory)
        return _explorerVM;
    auto explorer = _explorerFactory();
    if (!explorer)
        return nullptr;
    explorer->FinalizeConstruction(this);
    // The workspace owns the explorer, and the explorer holds these callbacks; strong captures
    // would keep both alive in a cycle.
    const std::weak_ptr<WorkspaceViewModel> weak = weak_from_this();
    explorer->ConfigureCallbacks(
        [weak] {
            if (auto self = weak.lock())
                self->DoExitExplorer();
        },
        [weak] {
            if (auto self = weak.lock())
                self->OnOpenFilesBrowser();
        },
        [weak](std::optional<SectionType> section) {
            if (auto self = weak.lock())
                self->DoShowSettings(section);
        });
    // Stored before activation starts, so a call made during it gets the same explorer. Activation
    // is not awaited, and the returned explorer may still be activating.
    _explorerVM = explorer;
    FireAndForget(AddDependent(std::move(explorer)), QStringLiteral("Unable to activate the file explorer"));
    return _explorerVM;
}

void WorkspaceViewModel::DoPinnedFolders()
{
    // A modal open over the window would hide the explorer.
    if (const auto& ui = _commandServices.AppModelUI; ui && ui->Screen())
        ui->Screen()->CloseActiveModalView();
    if (auto explorer = ExplorerVM())
        SetOverlayVM(std::move(explorer));
}

void WorkspaceViewModel::DoExitExplorer()
{
    // Another overlay is left open. The explorer itself is kept for the next time it is shown.
    if (_explorerVM && _overlayVM == _explorerVM)
        SetOverlayVM(nullptr);
}

} // namespace Kestrova::Views::Workspace
