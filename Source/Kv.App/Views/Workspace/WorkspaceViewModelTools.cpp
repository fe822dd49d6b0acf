// The workspace's tool keys: the pan tool toggled or held, snapping, the page
// indicator's edit mode and the toolbar shown or hidden.
#include "Kv.App/Views/Workspace/WorkspaceViewModel.h"

#include "Kv.App/Services/Settings/AppCanvasSettings.h"
#include "Kv.DataModel/AppData/AppModel.h"
#include "Kv.DataModel/AppData/UI/AppModelUI.h"
#include "Kv.Shared.Canvas.Tools.Model/KvPdfTool.h"

namespace Kestrova::Views::Workspace {

// The keys' tool and canvas behaviours

std::shared_ptr<Shared::Canvas::Tools::Model::KvPdfTool> WorkspaceViewModel::PanTool() const
{
    if (!_commandServices.ToolsState)
        return nullptr;
    // Null entries are skipped and the first tool of type Pan is taken. With no such tool the
    // result is null, and the callers then leave the current tool alone.
    for (const auto& tool : _commandServices.ToolsState->StaticTools()) {
        if (tool && tool->Type() == Shared::Canvas::Tools::Model::KvPdfToolType::Pan)
            return tool;
    }
    return nullptr;
}

void WorkspaceViewModel::SetSpacePanMode(bool value)
{
    if (_commandServices.AppModelUI)
        _commandServices.AppModelUI->SetIsToolbarSpacePanModeActive(value);
}

namespace {

bool IsPan(const std::shared_ptr<Shared::Canvas::Tools::Model::KvPdfTool>& tool)
{
    return tool && tool->Type() == Shared::Canvas::Tools::Model::KvPdfToolType::Pan;
}

} // namespace

void WorkspaceViewModel::DoTogglePanTool()
{
    const auto& canvas = _commandServices.CanvasModel;
    if (!canvas)
        return;
    // The flag brackets the tool change: it is on when the canvas gets its new tool and off again
    // before the method returns.
    SetSpacePanMode(true);
    // With pan selected, the toggle goes back to the tool the canvas holds as previous. From any
    // other tool it goes to pan.
    if (IsPan(canvas->CurrentTool())) {
        canvas->SetCurrentTool(canvas->PreviousTool());
    } else if (auto pan = PanTool()) {
        canvas->SetCurrentTool(std::move(pan));
    }
    SetSpacePanMode(false);
}

void WorkspaceViewModel::DoHoldingPanTool()
{
    const auto& canvas = _commandServices.CanvasModel;
    if (!canvas)
        return;
    const auto current = canvas->CurrentTool();
    // Set before the key repeat check, so each repeat sets the flag again while the tool is
    // switched only on the first press.
    SetSpacePanMode(true);
    // Key repeat while held.
    if (_isHoldingDown)
        return;
    // Remembers whether pan was already the user's tool, because the release must then leave it
    // selected instead of going back to an older one.
    if (IsPan(current)) {
        _isPanToolSelectedOnHold = true;
    } else {
        _isPanToolSelectedOnHold = false;
        if (auto pan = PanTool())
            canvas->SetCurrentTool(std::move(pan));
    }
    _isHoldingDown = true;
}

void WorkspaceViewModel::DoReleasePanTool()
{
    const auto& canvas = _commandServices.CanvasModel;
    // A release whose hold never came (the key went down elsewhere) must not
    // change the user's tool.
    if (!canvas || !_isHoldingDown)
        return;
    // Held from a pen, pan is temporary and the release restores the canvas's previous tool. Held
    // with pan already selected, the tool stays and only the flags below are cleared.
    if (!_isPanToolSelectedOnHold)
        canvas->SetCurrentTool(canvas->PreviousTool());
    _isHoldingDown = false;
    SetSpacePanMode(false);
}

void WorkspaceViewModel::DoToggleSnapping()
{
    if (const auto& canvas = _commandServices.CanvasModel)
        canvas->SetIsSnappingEnabled(!canvas->IsSnappingEnabled());
}

void WorkspaceViewModel::DoSetEditModeOnPageIndicator()
{
    if (const auto& canvas = _commandServices.CanvasModel)
        canvas->SetActiveEditMode(Shared::Canvas::Model::UI::State::EditMode::PageIndicator);
}

void WorkspaceViewModel::DoToggleToolbar()
{
    DoLightDismiss();
    const auto& ui = _commandServices.AppModelUI;
    if (!ui)
        return;
    using Enumerations::ToolSelectorType;
    ToolSelectorType next = ToolSelectorType::Toolbar;
    // Only the toolbar half of the selector flips, and the radial menu stays as it was: RadialMenu
    // and RadialMenuAndToolbar swap with each other, as do None and Toolbar.
    switch (ui->ActiveToolSelector()) {
    case ToolSelectorType::RadialMenu:
        next = ToolSelectorType::RadialMenuAndToolbar;
        break;
    case ToolSelectorType::RadialMenuAndToolbar:
        next = ToolSelectorType::RadialMenu;
        break;
    case ToolSelectorType::Toolbar:
        next = ToolSelectorType::None;
        break;
    case ToolSelectorType::None:
        next = ToolSelectorType::Toolbar;
        break;
    }
    // The use is counted only when there are settings, but the toggle goes ahead without them.
    if (const auto& settings = _commandServices.Settings)
        Services::Settings::AppCanvasSettings(settings).IncrementUseCountByType(
            Shared::Canvas::Model::Services::Settings::CampaignUseCountType::ToolbarToggle);
    ui->SetActiveToolSelector(next);
}

void WorkspaceViewModel::DoCommandShowToolsDrawer()
{
    // Sets the toolbar whatever was active, so RadialMenuAndToolbar becomes Toolbar alone. A
    // second call changes nothing, unlike the toggle above.
    if (const auto& ui = _commandServices.AppModelUI)
        ui->SetActiveToolSelector(Enumerations::ToolSelectorType::Toolbar);
}

} // namespace Kestrova::Views::Workspace
