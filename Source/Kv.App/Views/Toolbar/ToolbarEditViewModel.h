#pragma once

#include "Kv.App/Views/Toolbar/Edit/ToolEditorViewModel.h"

#include "Kv.Shared.Canvas.Tools.Model/KvPdfTool.h"
#include "Kv.Shared.Foundation/ICommand.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Foundation/ViewModelBase2.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <array>
#include <functional>
#include <memory>

namespace Kestrova::AppData {
class IToolsState;
}
namespace Kestrova::Services {
class IUIThreadService;
}
namespace Kestrova::Shared::Canvas::Model::UI::State {
class ICanvasModelUI;
}

namespace Kestrova::Views::Toolbar {

// The panel's editors, in the order of its properties.
enum class ToolEditorKind {
    Colour,
    Fill,
    Stroke,
    Text,
    Thickness,
    Line,
    LineEnd,
    BorderStyle,
    Hyperlink,
    PartialErase,
    InkPressure,
    InkToLine,
    Signature,
    Sound,
    MarkupLibrary,
    PenStyle,
};
inline constexpr int kToolEditorKindCount = 16;

// Makes one editor for a tool; an empty factory, or one that answers null,
// leaves its editor absent.
using ToolEditorFactory =
    std::function<std::shared_ptr<Edit::ToolEditorViewModel>(std::shared_ptr<Shared::Canvas::Tools::Model::KvPdfTool>)>;

// One factory per editor, registered by the editor that it makes.
struct ToolEditorFactories
{
    std::array<ToolEditorFactory, kToolEditorKindCount> Factories;

    ToolEditorFactory& operator[](ToolEditorKind kind) { return Factories[static_cast<size_t>(kind)]; }
    const ToolEditorFactory& operator[](ToolEditorKind kind) const { return Factories[static_cast<size_t>(kind)]; }
};

// The tool style edit panel: follows the canvas's current tool, holds one
// fresh editor per property group its kind has, and duplicates or deletes
// the tool. UI thread only; the canvas's changes are brought there.
class ToolbarEditViewModel : public Shared::Foundation::ViewModelBase2
{
public:
    using KvPdfTool = Shared::Canvas::Tools::Model::KvPdfTool;
    using KvPdfToolType = Shared::Canvas::Tools::Model::KvPdfToolType;
    using ICanvasModelUI = Shared::Canvas::Model::UI::State::ICanvasModelUI;

    // Throws ArgumentNullException naming "uiThreadService",
    // "canvasModelUI", "appModelTools", "toolbarInkToLineViewModelFactory"
    // or "toolbarEditTextViewModelFactory", in that order.
    ToolbarEditViewModel(std::shared_ptr<Services::IUIThreadService> uiThreadService,
                         std::shared_ptr<ICanvasModelUI> canvasModelUI,
                         std::shared_ptr<AppData::IToolsState> appModelTools, ToolEditorFactories factories);
    ~ToolbarEditViewModel() override;

    const std::shared_ptr<KvPdfTool>& Tool() const { return _tool; }
    void SetTool(std::shared_ptr<KvPdfTool> value);
    KvPdfToolType ToolType() const { return _toolType; }
    void SetToolType(KvPdfToolType value) { SetValue(_toolType, value, "ToolType"); }
    const QString& Title() const { return _title; }
    bool HasNumberDisplay() const { return _hasNumberDisplay; }

    const std::shared_ptr<Edit::ToolEditorViewModel>& Editor(ToolEditorKind kind) const
    {
        return _editors[static_cast<size_t>(kind)];
    }
    static QString EditorPropertyName(ToolEditorKind kind);
    // Whether the editor applies to a tool of the kind.
    static bool IsEditorFor(ToolEditorKind kind, KvPdfToolType type);

    // Set by the toolbar.
    const std::shared_ptr<Shared::Foundation::ICommand>& ChangeToolCommand() const { return _changeToolCommand; }
    void SetChangeToolCommand(std::shared_ptr<Shared::Foundation::ICommand> value)
    {
        SetValue(_changeToolCommand, std::move(value), "ChangeToolCommand");
    }
    Shared::Foundation::RelayCommand<> DeleteCommand;
    Shared::Foundation::RelayCommand<> DuplicateCommand;

    void DoDelete();
    // Inserts a copy with the same lock right after the tool and, 100 ms
    // later, makes it current unless another tool became current meanwhile.
    void DoDuplicate();
    void SynchronizeViewModels();
    void SynchronisePenTypeViewModels();
    // Releases every editor and stops following the canvas and the tool.
    void Dispose();

    static const Shared::Foundation::Qml::BindingTable<ToolbarEditViewModel>& Bindings();

private:
    void OnOwnPropertyChanged(const QString& name);
    void OnToolPropertyChanged(const QString& name);
    void SetEditor(ToolEditorKind kind, std::shared_ptr<Edit::ToolEditorViewModel> editor);
    void ReleaseEditor(ToolEditorKind kind);

    std::shared_ptr<Services::IUIThreadService> _uiThreadService;
    std::shared_ptr<ICanvasModelUI> _canvasModelUI;
    std::shared_ptr<AppData::IToolsState> _toolsState;
    ToolEditorFactories _factories;
    std::array<std::shared_ptr<Edit::ToolEditorViewModel>, kToolEditorKindCount> _editors;
    std::shared_ptr<Shared::Foundation::ICommand> _changeToolCommand;
    std::shared_ptr<KvPdfTool> _tool;
    KvPdfToolType _toolType = KvPdfToolType::Signature;
    QString _title;
    bool _hasNumberDisplay = false;
    // Lets work posted before Dispose end quietly.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
    Shared::Types::Framework::EventConnection _canvasChanged;
    Shared::Types::Framework::EventConnection _ownChanged;
    Shared::Types::Framework::EventConnection _toolChanged;
};

} // namespace Kestrova::Views::Toolbar
