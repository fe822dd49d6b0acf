/*
 * Carries out the add and change commands of one toolbar item and publishes its state to QML.
 * Adding stores a duplicate among the favourites at once, then waits before making that same
 * object current, so the second half may run after the item was disposed or the user moved on.
 * Changing works immediately on the canvas's current tool. ConfigureCallbacks supplies the edit
 * and close actions; until then, both commands skip them.
 */
#include "Kv.App/Controls/Toolbar/ToolViewModel.h"

#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Controls/Toolbar/KvPdfToolBindings.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/AppModel.h"
#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHost.h"
#include "Kv.DataModel/Services/Tools/KestrovaExtensions.h"

#include "Kv.Shared.Canvas.Model/UI/State/ICanvasModelUI.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Types/Async/TimeSource.h"

#include <chrono>

namespace Kestrova::Views::Toolbar {

using Shared::Canvas::Tools::Model::KvPdfToolType;
using Shared::Canvas::Tools::Model::PenType;

namespace {
constexpr std::chrono::milliseconds kAddToolCurrentDelay{100};
}

ToolViewModel::ToolViewModel(std::shared_ptr<KvPdfTool> tool, std::shared_ptr<ICanvasModelUI> canvasModelUI,
                             std::shared_ptr<AppData::UI::DocumentHostDisplay> display,
                             std::shared_ptr<AppData::IToolsState> toolsState,
                             std::shared_ptr<AppData::Settings::AppSettings> appSettings,
                             std::shared_ptr<Services::IUIThreadService> uiThreadService)
    : AddToolCommand([this] { DoAddTool(); })
    , ChangeToolCommand([this] { DoChangeTool(); })
    , _tool(std::move(tool))
    , _canvasModelUI(std::move(canvasModelUI))
    , _display(std::move(display))
    , _toolsState(std::move(toolsState))
    , _appSettings(std::move(appSettings))
    , _uiThreadService(std::move(uiThreadService))
{
    // Checks the member, not the parameter, which the initialiser list has already moved from and
    // left null.
    Shared::Diagnostics::Guard::IsNotNull(_canvasModelUI, "canvasModelUI");
}

ToolViewModel::~ToolViewModel() = default;

// The two visibility flags are derived here and stay opposites: true gives visible change and
// hidden drag. The names passed to SetValue match those in Bindings(), so rename them together.
void ToolViewModel::SetIsChangeTool(bool value)
{
    SetValue(_isChangeTool, value, "IsChangeTool");
    SetValue(_isChangeToolVisible, _isChangeTool, "IsChangeToolVisible");
    SetValue(_isDragToolVisible, !_isChangeTool, "IsDragToolVisible");
}

void ToolViewModel::ConfigureCallbacks(std::function<void()> editTool, std::function<void()> close)
{
    _editTool = std::move(editTool);
    _close = std::move(close);
}

// With the tool lock on, the flag given to Duplicate depends on the type; with it off, the flag is
// true for every type.
std::shared_ptr<ToolViewModel::KvPdfTool> ToolViewModel::DuplicateUnderLockRule(const KvPdfTool& tool,
                                                                                  bool isToolLockOn)
{
    return tool.Duplicate(isToolLockOn ? Services::Tools::KestrovaExtensions::IsDefaultLockedTool(tool.Type()) : true);
}

bool ToolViewModel::IsCloudShown() const
{
    if (!_display)
        return false;
    auto host = std::dynamic_pointer_cast<Services::IDocumentHost>(_display->DocumentHost());
    return host && host->IsCloud();
}

void ToolViewModel::DoAddTool()
{
    if (!_tool || !_toolsState)
        return;
    // Without settings the tool lock counts as on, whereas pressure-sensitive ink below counts as
    // off.
    const bool lockOn = !_appSettings || _appSettings->Get(AppData::Settings::Keys::IsToolLockOn);
    auto copy = DuplicateUnderLockRule(*_tool, lockOn);
    const KvPdfToolType type = copy->Type();
    if (type == KvPdfToolType::Pen1 || type == KvPdfToolType::Pen2) {
        const bool pressure = _appSettings && _appSettings->Get(AppData::Settings::Keys::EnablePressureSensitiveInk);
        copy->SetPenType(pressure ? PenType::Pressure : PenType::Standard);
    }
    _toolsState->AddFavouriteTool(copy);
    // The favourite has already been added at this point; a local-only tool is just not made
    // current while a cloud document is shown.
    if (Services::Tools::KestrovaExtensions::IsToolLocalOnly(type) && IsCloudShown()) {
        if (_close)
            _close();
        return;
    }
    // A tool the user chose during the wait wins over the new favourite.
    const auto currentAtStart = _canvasModelUI->CurrentTool();
    // The callback holds a raw this, so it must test this token before touching any member. The
    // token expires on Dispose or destruction.
    std::weak_ptr<int> alive = _alive;
    auto finish = [this, alive, copy, currentAtStart, type] {
        if (alive.expired())
            return;
        // Compares tool objects, not types. If another tool is picked 40 ms into the 100 ms wait,
        // the objects differ, so the favourite stays in the list but does not become current.
        if (_canvasModelUI->CurrentTool() != currentAtStart) {
            // No pick, so nothing else closes the catalogue; the close leaves
            // the options of the tool chosen meanwhile as they are.
            if (_close)
                _close();
            return;
        }
        _canvasModelUI->SetCurrentTool(copy);
        if (type != KvPdfToolType::Snapshot && _editTool)
            _editTool();
    };
    // Copied to a local because the scheduled callback may run after this item is gone and so must
    // not read the member.
    auto ui = _uiThreadService;
    Shared::Types::Async::TimeSource::Current()->Schedule(kAddToolCurrentDelay, [ui, finish] {
        if (ui)
            ui->Invoke(finish, false);
        else
            finish();
    });
}

// Only the type is copied, onto the existing current tool object. The edit callback runs even when
// there is no current tool to change.
void ToolViewModel::DoChangeTool()
{
    if (auto current = _canvasModelUI->CurrentTool(); current && _tool)
        current->SetToolType(_tool->Type());
    if (_editTool)
        _editTool();
}

// Resetting the token turns a pending add into a no-op. Clearing the callbacks and the selected
// item releases whatever they own, including a cycle of items that select each other.
void ToolViewModel::Dispose()
{
    _alive.reset();
    _editTool = nullptr;
    _close = nullptr;
    _selectedTool.reset();
}

// One table serves all items, so its entries refer to members and take the item as an argument
// instead of capturing one.
const Shared::Foundation::Qml::BindingTable<ToolViewModel>& ToolViewModel::Bindings()
{
    static const auto table = Shared::Foundation::Qml::BindingTable<ToolViewModel>()
                                  .ViewModel("Tool", [](const ToolViewModel& item) { return KvPdfToolBindings::Bind(item.Tool()); })
                                  .Property("Index", &ToolViewModel::Index)
                                  .Property("IsChangeTool", &ToolViewModel::IsChangeTool)
                                  .Property("IsChangeToolVisible", &ToolViewModel::IsChangeToolVisible)
                                  .Property("IsDragToolVisible", &ToolViewModel::IsDragToolVisible)
                                  .ViewModel("SelectedTool", &ToolViewModel::SelectedTool)
                                  .Command("AddToolCommand", &ToolViewModel::AddToolCommand)
                                  .Command("ChangeToolCommand", &ToolViewModel::ChangeToolCommand);
    return table;
}

} // namespace Kestrova::Views::Toolbar
