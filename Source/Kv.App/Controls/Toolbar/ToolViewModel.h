#pragma once

#include "Kv.Shared.Canvas.Tools.Model/KvPdfTool.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Foundation/ViewModelBase2.h"

#include <functional>
#include <memory>

namespace Kestrova::AppData {
class IToolsState;
}
namespace Kestrova::AppData::Settings {
class AppSettings;
}
namespace Kestrova::AppData::UI {
class DocumentHostDisplay;
}
namespace Kestrova::Services {
class IUIThreadService;
}
namespace Kestrova::Shared::Canvas::Model::UI::State {
class ICanvasModelUI;
}

namespace Kestrova::Views::Toolbar {

// One tool as the toolbar shows it: a favourite, a static tool or an entry
// of the add-tool catalogue, with the catalogue's add and change commands.
// UI thread only.
class ToolViewModel : public Shared::Foundation::ViewModelBase2
{
public:
    using KvPdfTool = Shared::Canvas::Tools::Model::KvPdfTool;
    using ICanvasModelUI = Shared::Canvas::Model::UI::State::ICanvasModelUI;

    // Throws ArgumentNullException naming "canvasModelUI".
    ToolViewModel(std::shared_ptr<KvPdfTool> tool, std::shared_ptr<ICanvasModelUI> canvasModelUI,
                  std::shared_ptr<AppData::UI::DocumentHostDisplay> display,
                  std::shared_ptr<AppData::IToolsState> toolsState,
                  std::shared_ptr<AppData::Settings::AppSettings> appSettings,
                  std::shared_ptr<Services::IUIThreadService> uiThreadService);
    ~ToolViewModel() override;

    const std::shared_ptr<KvPdfTool>& Tool() const { return _tool; }
    int Index() const { return _index; }
    void SetIndex(int value) { SetValue(_index, value, "Index"); }
    bool IsChangeTool() const { return _isChangeTool; }
    void SetIsChangeTool(bool value);
    bool IsChangeToolVisible() const { return _isChangeToolVisible; }
    bool IsDragToolVisible() const { return _isDragToolVisible; }
    const std::shared_ptr<ToolViewModel>& SelectedTool() const { return _selectedTool; }
    void SetSelectedTool(std::shared_ptr<ToolViewModel> value) { SetValue(_selectedTool, std::move(value), "SelectedTool"); }

    Shared::Foundation::RelayCommand<> AddToolCommand;
    Shared::Foundation::RelayCommand<> ChangeToolCommand;

    void ConfigureCallbacks(std::function<void()> editTool, std::function<void()> close);

    // Adds a copy of the tool as a favourite and, 100 ms later, makes it
    // current and opens its options; when another tool became current
    // meanwhile, it closes the catalogue instead.
    void DoAddTool();
    // Gives the canvas's current tool this entry's kind, in place.
    void DoChangeTool();
    void Dispose();

    // The lock of a favourite made from a catalogue tool.
    static std::shared_ptr<KvPdfTool> DuplicateUnderLockRule(const KvPdfTool& tool, bool isToolLockOn);

    static const Shared::Foundation::Qml::BindingTable<ToolViewModel>& Bindings();

private:
    bool IsCloudShown() const;

    std::shared_ptr<KvPdfTool> _tool;
    std::shared_ptr<ICanvasModelUI> _canvasModelUI;
    std::shared_ptr<AppData::UI::DocumentHostDisplay> _display;
    std::shared_ptr<AppData::IToolsState> _toolsState;
    std::shared_ptr<AppData::Settings::AppSettings> _appSettings;
    std::shared_ptr<Services::IUIThreadService> _uiThreadService;
    std::function<void()> _editTool;
    std::function<void()> _close;
    // Lets a wait that outlives the item end quietly.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
    std::shared_ptr<ToolViewModel> _selectedTool;
    int _index = 0;
    bool _isChangeTool = false;
    bool _isChangeToolVisible = false;
    bool _isDragToolVisible = true;
};

} // namespace Kestrova::Views::Toolbar
