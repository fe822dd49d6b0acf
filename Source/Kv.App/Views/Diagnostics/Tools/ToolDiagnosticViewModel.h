/*
 * A QML page binds to this view model to list the favourite tools, select one, remove it and edit
 * three tool settings. Setters hand the new value and the property's name to SetValue, and
 * OnOwnPropertyChanged takes such a name. The tools state, the canvas model and the settings are
 * held by shared pointer, so they live at least as long as this object. Four event connections are
 * kept beside the state their handlers work on.
 */
#pragma once

#include "Kv.App/Views/Diagnostics/Tools/FavouriteToolDiagnosticItem.h"

#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Foundation/ViewModelBase2.h"
#include "Kv.Shared.Types/Collections/ObservableCollection.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QStringList>

#include <memory>

namespace Kestrova::AppData {
class AppModelInstance;
class IToolsState;
} // namespace Kestrova::AppData
namespace Kestrova::AppData::Settings {
class AppSettings;
}
namespace Kestrova::Shared::Canvas::Model::UI::State {
class ICanvasModelUI;
}

namespace Kestrova::Views::Diagnostics::Tools {

// The favourite tools, mirrored as they change anywhere, and three tool
// settings written on every change. UI thread.
class ToolDiagnosticViewModel final : public Shared::Foundation::ViewModelBase2
{
public:
    using ItemPtr = std::shared_ptr<FavouriteToolDiagnosticItem>;
    using ToolPtr = std::shared_ptr<Shared::Canvas::Tools::Model::KvPdfTool>;

    // Throws ArgumentNullException naming "appModel" or "canvasModelUI".
    ToolDiagnosticViewModel(std::shared_ptr<AppData::AppModelInstance> appModel,
                            std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI> canvasModelUI);
    ~ToolDiagnosticViewModel() override;

    // Public and mutable: code outside can change it, so nothing here may assume that it alone
    // edits the list.
    Shared::Types::Collections::ObservableCollection<ItemPtr> Tools;

    const std::shared_ptr<AppData::Settings::AppSettings>& AppSettings() const { return _appSettings; }
    // The window's current tool.
    const ToolPtr& CurrentTool() const { return _currentTool; }
    // A reference to the field, so it shows later selections too. Copy the pointer to keep one
    // item.
    const ItemPtr& SelectedTool() const { return _selectedTool; }
    // Write through here and not to the field: SetValue is what receives the property's name.
    void SetSelectedTool(ItemPtr value) { SetValue(_selectedTool, std::move(value), "SelectedTool"); }
    bool IsLockedTooltipAcknowledged() const { return _isLockedTooltipAcknowledged; }
    void SetIsLockedTooltipAcknowledged(bool value)
    {
        SetValue(_isLockedTooltipAcknowledged, value, "IsLockedTooltipAcknowledged");
    }
    double StylusEraserScaling() const { return _stylusEraserScaling; }
    void SetStylusEraserScaling(double value) { SetValue(_stylusEraserScaling, value, "StylusEraserScaling"); }
    double EraserVelocityScaling() const { return _eraserVelocityScaling; }
    void SetEraserVelocityScaling(double value) { SetValue(_eraserVelocityScaling, value, "EraserVelocityScaling"); }

    // The commands are returned by non-const reference, so callers run the very object held here
    // and not a copy.
    Shared::Foundation::RelayCommand<>& SelectToolCommand() { return _selectToolCommand; }
    // Adds nothing: the page has no tool to offer.
    Shared::Foundation::RelayCommand<>& AddFavoriteCommand() { return _addFavoriteCommand; }
    Shared::Foundation::RelayCommand<>& RemoveFavoriteCommand() { return _removeFavoriteCommand; }

    // What the page shows: the current tool's type name and one per item.
    QString CurrentToolName() const;
    QStringList ToolNames() const;
    int SelectedIndex() const;
    void SetSelectedIndex(int index);

    static QString TypeName(const ToolPtr& tool);
    static const Shared::Foundation::Qml::BindingTable<ToolDiagnosticViewModel>& Bindings();

private:
    void Rebuild();
    void RemoveItemsOf(const ToolPtr& tool);
    void OnOwnPropertyChanged(const QString& name);

    std::shared_ptr<AppData::AppModelInstance> _appModel;
    std::shared_ptr<AppData::Settings::AppSettings> _appSettings;
    std::shared_ptr<AppData::IToolsState> _toolsState;
    std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI> _canvasModelUI;
    // Null until first assigned, as is the selected item.
    ToolPtr _currentTool;
    ItemPtr _selectedTool;
    // The three settings start at false, 0 and 0, and hold those until they are first set.
    bool _isLockedTooltipAcknowledged = false;
    double _stylusEraserScaling = 0;
    double _eraserVelocityScaling = 0;
    Shared::Foundation::RelayCommand<> _selectToolCommand;
    Shared::Foundation::RelayCommand<> _addFavoriteCommand;
    Shared::Foundation::RelayCommand<> _removeFavoriteCommand;
    // Declared after the state and the commands: members are destroyed in reverse order, so the
    // connections go first.
    Shared::Types::Framework::EventConnection _favouritesChanged;
    Shared::Types::Framework::EventConnection _canvasChanged;
    Shared::Types::Framework::EventConnection _ownChanged;
    Shared::Types::Framework::EventConnection _itemsChanged;
};

} // namespace Kestrova::Views::Diagnostics::Tools
