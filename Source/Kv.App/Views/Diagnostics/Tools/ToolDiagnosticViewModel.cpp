/*
 * Mirrors the shared list of favourite tools as items for the page, and shows the window's current
 * tool and three tool settings. Commands act on the shared state, not on the mirror; the mirror
 * follows through the favourites' change events. Each change of the mirror then repairs the
 * selection and refreshes the names and index the view binds to. Settings are loaded once in the
 * constructor and written back when the matching property changes.
 */
#include "Kv.App/Views/Diagnostics/Tools/ToolDiagnosticViewModel.h"

#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/AppModel.h"

#include "Kv.Shared.Canvas.Model/UI/State/ICanvasModelUI.h"
#include "Kv.Shared.Diagnostics/Guard.h"

#include <QMetaEnum>

namespace Kestrova::Views::Diagnostics::Tools {

using Shared::Types::Collections::CollectionChangedEventArgs;
using Shared::Types::Collections::NotifyCollectionChangedAction;
namespace Keys = AppData::Settings::Keys;

ToolDiagnosticViewModel::ToolDiagnosticViewModel(
    std::shared_ptr<AppData::AppModelInstance> appModel,
    std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI> canvasModelUI)
    : _appModel(std::move(appModel)), _selectToolCommand([this] {
          // The command bodies look up the members when they run, so they can be created here
          // before _canvasModelUI and _toolsState are set. Without a selection the command does
          // nothing.
          if (_selectedTool && _selectedTool->Tool())
              _canvasModelUI->SetCurrentTool(_selectedTool->Tool());
      }),
      // Nothing to add from here: the page offers no tool of its own.
      _addFavoriteCommand([] {}, [] { return false; }), _removeFavoriteCommand([this] {
          // Removes the tool from the shared favourites alone; the item leaves Tools when that
          // collection reports the removal.
          if (_selectedTool && _selectedTool->Tool())
              _toolsState->RemoveFavoriteTool(_selectedTool->Tool());
      })
{
    Shared::Diagnostics::Guard::IsNotNull(_appModel, "appModel");
    // A missing application or missing settings are both reported as a bad "appModel", since they
    // are reached through it.
    _appSettings = _appModel->App() ? _appModel->App()->Settings() : nullptr;
    Shared::Diagnostics::Guard::IsNotNull(_appSettings, "appModel");
    _toolsState = _appModel->Tools();
    _canvasModelUI = std::move(canvasModelUI);
    Shared::Diagnostics::Guard::IsNotNull(_canvasModelUI, "canvasModelUI");

    // Fills the mirror before the subscriptions exist, so the first items cause no notifications
    // from here.
    for (const auto& tool : _toolsState->FavouriteTools())
        Tools.Add(std::make_shared<FavouriteToolDiagnosticItem>(tool));
    _favouritesChanged = _toolsState->FavouriteTools().CollectionChanged.Subscribe(
        [this](const CollectionChangedEventArgs<ToolPtr>& e) {
            switch (e.Action()) {
            case NotifyCollectionChangedAction::Add:
                for (const auto& tool : e.NewItems())
                    Tools.Add(std::make_shared<FavouriteToolDiagnosticItem>(tool));
                break;
            case NotifyCollectionChangedAction::Remove:
                for (const auto& tool : e.OldItems())
                    RemoveItemsOf(tool);
                break;
            case NotifyCollectionChangedAction::Move: {
                for (const auto& tool : e.OldItems())
                    RemoveItemsOf(tool);
                // The old items are already gone, so the index applies to the shortened list.
                // Moving A to index 2 in A, B, C leaves B, C, then inserts at 2 and gives B, C, A.
                // The clamp keeps an index outside the list from reaching Insert.
                int at = std::clamp(e.NewStartingIndex(), 0, Tools.Count());
                for (const auto& tool : e.NewItems())
                    Tools.Insert(std::min(at++, Tools.Count()), std::make_shared<FavouriteToolDiagnosticItem>(tool));
                break;
            }
            case NotifyCollectionChangedAction::Replace:
            case NotifyCollectionChangedAction::Reset:
                // Left as they were, the list would go on showing tools that
                // are no longer favourites.
                Rebuild();
                break;
            }
        });
    _itemsChanged = Tools.CollectionChanged.Subscribe([this](const auto&) {
        // The selection is repaired before the view is told, so it never reads an index for an
        // item that has left the list. SelectedIndex is raised even when the selection stays,
        // because items before it may have come or gone.
        if (_selectedTool && !Tools.Contains(_selectedTool))
            SetSelectedTool(nullptr);
        RaisePropertyChanged("ToolNames");
        RaisePropertyChanged("SelectedIndex");
    });

    // The header follows the window's current tool.
    _currentTool = _canvasModelUI->CurrentTool();
    // The bound name is derived from the tool, so it needs its own notification after the field
    // has changed.
    _canvasChanged = _canvasModelUI->PropertyChanged.Subscribe([this](const QString& name) {
        if (name == QLatin1String("CurrentTool")) {
            SetValue(_currentTool, _canvasModelUI->CurrentTool(), "CurrentTool");
            RaisePropertyChanged("CurrentToolName");
        }
    });

    // One flag stands for two settings: it is on when either is. Loading does not even them out,
    // but a later change writes the same value to both.
    _isLockedTooltipAcknowledged = _appSettings->Get(Keys::IsToolLockSingleUseTooltipAcknowledged) ||
                                   _appSettings->Get(Keys::IsToolLockRepeatedUseTooltipAcknowledged);
    _eraserVelocityScaling = _appSettings->Get(Keys::VelocityEraserScaling);
    _stylusEraserScaling = _appSettings->Get(Keys::StylusEraserScaling);
    // Subscribed last, after the fields were assigned directly, so loading writes nothing back to
    // the settings.
    _ownChanged = PropertyChanged.Subscribe([this](const QString& name) { OnOwnPropertyChanged(name); });
}

ToolDiagnosticViewModel::~ToolDiagnosticViewModel()
{
    // The handlers capture this and use Tools and the selection, so the connections are let go
    // before any member is destroyed.
    _ownChanged = {};
    _itemsChanged = {};
    _favouritesChanged = {};
    _canvasChanged = {};
}

void ToolDiagnosticViewModel::OnOwnPropertyChanged(const QString& name)
{
    if (name == QLatin1String("IsLockedTooltipAcknowledged")) {
        _appSettings->Set(Keys::IsToolLockSingleUseTooltipAcknowledged, _isLockedTooltipAcknowledged);
        _appSettings->Set(Keys::IsToolLockRepeatedUseTooltipAcknowledged, _isLockedTooltipAcknowledged);
    } else if (name == QLatin1String("EraserVelocityScaling")) {
        _appSettings->Set(Keys::VelocityEraserScaling, _eraserVelocityScaling);
    } else if (name == QLatin1String("StylusEraserScaling")) {
        _appSettings->Set(Keys::StylusEraserScaling, _stylusEraserScaling);
    } else if (name == QLatin1String("SelectedTool")) {
        // The index depends on the selected item. Raising it comes back into this handler but
        // matches no branch.
        RaisePropertyChanged("SelectedIndex");
    }
}

void ToolDiagnosticViewModel::Rebuild()
{
    // Clearing also drops the selection through the Tools subscription, and the items added
    // afterwards are new objects.
    Tools.Clear();
    for (const auto& tool : _toolsState->FavouriteTools())
        Tools.Add(std::make_shared<FavouriteToolDiagnosticItem>(tool));
}

void ToolDiagnosticViewModel::RemoveItemsOf(const ToolPtr& tool)
{
    // Runs backwards because RemoveAt shifts the later items down. With A, B, A and tool A it
    // removes index 2, keeps 1 and removes 0, leaving B. Tools are compared by pointer, so an
    // equal but separate tool stays.
    for (int i = Tools.Count() - 1; i >= 0; --i) {
        if (Tools[i]->Tool() == tool)
            Tools.RemoveAt(i);
    }
}

QString ToolDiagnosticViewModel::TypeName(const ToolPtr& tool)
{
    if (!tool)
        return {};
    const char* key = QMetaEnum::fromType<Shared::Canvas::Tools::Model::KvPdfToolType>().valueToKey(
        static_cast<int>(tool->Type()));
    // A type without an enum key is shown as its number, so 42 would read "42" instead of leaving
    // a blank entry.
    return key ? QString::fromLatin1(key) : QString::number(static_cast<int>(tool->Type()));
}

QString ToolDiagnosticViewModel::CurrentToolName() const
{
    return TypeName(_currentTool);
}

QStringList ToolDiagnosticViewModel::ToolNames() const
{
    QStringList names;
    // One name per item in list order, even an empty one for a null tool, so positions agree with
    // SelectedIndex().
    for (const auto& item : Tools)
        names << TypeName(item->Tool());
    return names;
}

int ToolDiagnosticViewModel::SelectedIndex() const
{
    return _selectedTool ? Tools.IndexOf(_selectedTool) : -1;
}

void ToolDiagnosticViewModel::SetSelectedIndex(int index)
{
    // An index outside the list clears the selection: with three items, 2 selects the last one,
    // while 3 or -1 selects none.
    SetSelectedTool(index >= 0 && index < Tools.Count() ? Tools[index] : nullptr);
}

const Shared::Foundation::Qml::BindingTable<ToolDiagnosticViewModel>& ToolDiagnosticViewModel::Bindings()
{
    using M = ToolDiagnosticViewModel;
    // Built once and shared by all instances. The tools are bound as names and an index, so the
    // view handles no tool objects.
    static const auto table =
        Shared::Foundation::Qml::BindingTable<M>()
            .Property("CurrentToolName", &M::CurrentToolName)
            .Property("ToolNames", &M::ToolNames)
            .Property("SelectedIndex", &M::SelectedIndex, &M::SetSelectedIndex)
            .Property("IsLockedTooltipAcknowledged", &M::IsLockedTooltipAcknowledged, &M::SetIsLockedTooltipAcknowledged)
            .Property("StylusEraserScaling", &M::StylusEraserScaling, &M::SetStylusEraserScaling)
            .Property("EraserVelocityScaling", &M::EraserVelocityScaling, &M::SetEraserVelocityScaling)
            .Command("SelectToolCommand", &M::SelectToolCommand)
            .Command("AddFavoriteCommand", &M::AddFavoriteCommand)
            .Command("RemoveFavoriteCommand", &M::RemoveFavoriteCommand);
    return table;
}

} // namespace Kestrova::Views::Diagnostics::Tools
