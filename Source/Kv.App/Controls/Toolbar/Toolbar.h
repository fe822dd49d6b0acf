#pragma once

#include "Kv.App/Controls/Toolbar/ToolbarScrollChevron.h"

#include "Kv.DataModel/Enumerations/Enums.h"
#include "Kv.Shared.Services.UI/Controls/TemplatedControl.h"
#include "Kv.Shared.Types/Collections/ObservableCollection.h"
#include "Kv.Shared.Types/Framework/Event.h"

#include <QPointer>
#include <QPointF>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAbstractItemModel;

namespace Kestrova::AppData {
class IToolsState;
}
namespace Kestrova::AppData::Settings {
class AppSettings;
}
namespace Kestrova::AppData::UI {
class AppModelUI;
}
namespace Kestrova::Views::Toolbar {
class ToolViewModel;
}

namespace Kestrova::Controls::Toolbar {

class ToolbarItem;

// The strip of the user's tools: the fixed tools and the favourites, the
// bin, the grip and two scroll chevrons. A tap selects a tool, two taps
// within 200 ms also ask for its options (MoreCommand), a favourite dragged
// onto the bin leaves the favourites, a tool dropped on the list joins them
// at the drop point, and the grip drags the whole strip. Its delays run on
// the current time source and land on the UI thread. UI thread only.
//
// A host gives it the two collections (which it keeps and outlives the
// strip), binds SelectedTool both ways (SetSelectedTool and
// SelectedToolChanged), the commands and the dock state, and hears
// ToolbarDragStarted.
class Toolbar : public Shared::Services::Controls::TemplatedControl
{
    Q_OBJECT
    Q_PROPERTY(bool isMoreSelected READ IsMoreSelected WRITE SetIsMoreSelected NOTIFY isMoreSelectedChanged)
    Q_PROPERTY(bool isDragging READ IsDragging WRITE SetIsDragging NOTIFY isDraggingChanged)
    Q_PROPERTY(bool isHorizontalOrientation READ IsHorizontalOrientation WRITE SetIsHorizontalOrientation NOTIFY
                   isHorizontalOrientationChanged)
    Q_PROPERTY(bool isDocked READ IsDocked WRITE SetIsDocked NOTIFY isDockedChanged)
    Q_PROPERTY(bool binVisible READ BinVisible WRITE SetBinVisible NOTIFY binVisibleChanged)
    // The length the host has for the strip along its orientation; 0 when
    // it gives none. The favourites take what is left of it in whole slots.
    Q_PROPERTY(double room READ Room WRITE SetRoom NOTIFY roomChanged)
    Q_PROPERTY(QAbstractItemModel* toolsModel READ ToolsModel NOTIFY toolsModelChanged)
    Q_PROPERTY(QAbstractItemModel* staticToolsModel READ StaticToolsModel NOTIFY toolsModelChanged)
    Q_PROPERTY(QString toolMimeType READ ToolMimeType CONSTANT)

public:
    using ToolViewModel = Views::Toolbar::ToolViewModel;
    using ToolItem = std::shared_ptr<ToolViewModel>;
    using ToolItems = Shared::Types::Collections::ObservableCollection<ToolItem>;
    using ToolbarDockState = Enumerations::ToolbarDockState;

    static constexpr int DoubleClickDelayTimeInMs = 200;
    static constexpr int BringIntoViewDelayMs = 250;
    static constexpr int ChevronRecalculateDelayMs = 200;

    // The dock state the grip restores: the app model's current state and
    // setter, and the settings' last visible state.
    struct DockStatePort
    {
        std::function<ToolbarDockState()> Current;
        std::function<void(ToolbarDockState)> Set;
        std::function<ToolbarDockState()> LastVisible;
    };
    static DockStatePort DockStateOf(std::shared_ptr<AppData::UI::AppModelUI> appModelUI,
                                     std::shared_ptr<AppData::Settings::AppSettings> appSettings);

    explicit Toolbar(QQuickItem* parent = nullptr);
    ~Toolbar() override;

    static void Register();

    ToolItems* Tools() const { return _tools; }
    // Watches the favourites; the host keeps the collection alive.
    void SetTools(ToolItems* tools);
    const ToolItems* StaticTools() const { return _staticTools; }
    void SetStaticTools(const ToolItems* tools);
    const ToolItem& SelectedTool() const { return _selectedTool; }
    void SetSelectedTool(ToolItem value);
    bool IsMoreSelected() const { return _isMoreSelected; }
    void SetIsMoreSelected(bool value);
    bool IsDragging() const { return _isDragging; }
    void SetIsDragging(bool value);
    bool IsHorizontalOrientation() const { return _isHorizontalOrientation; }
    void SetIsHorizontalOrientation(bool value);
    bool IsDocked() const { return _isDocked; }
    void SetIsDocked(bool value);
    bool BinVisible() const { return _binVisible; }
    double Room() const { return _room; }
    void SetRoom(double value)
    {
        if (_room == value)
            return;
        _room = value;
        Q_EMIT roomChanged();
    }
    void SetBinVisible(bool value);
    void SetMoreCommand(std::function<void()> command) { _moreCommand = std::move(command); }
    void SetAddCommand(std::function<void()> command) { _addCommand = std::move(command); }
    // The application model's tools state unless set.
    void SetToolsState(std::shared_ptr<AppData::IToolsState> toolsState) { _toolsState = std::move(toolsState); }
    void SetDockState(DockStatePort port) { _dockState = std::move(port); }
    // How the grip drags the strip: a platform drag by default; answers the
    // drop's action (IgnoreAction when nothing took it).
    void SetStripDrag(std::function<Qt::DropAction()> drag) { _stripDrag = std::move(drag); }
    // Makes a favourite drag's data; tests put a failing step here.
    void SetDragDataFactory(std::function<QByteArray(const ToolItem&)> factory) { _dragData = std::move(factory); }

    Shared::Types::Framework::Event<const ToolItem&> SelectedToolChanged;
    // The strip's length when the grip starts dragging it.
    Shared::Types::Framework::Event<double> ToolbarDragStarted;

    ToolbarItem* SelectedToolItem() const { return GetToolbarItem(_selectedTool); }
    ToolbarItem* GetToolbarItem(const ToolItem& tool) const;
    QString ToolMimeType() const;
    QAbstractItemModel* ToolsModel() const { return _toolsModel; }
    QAbstractItemModel* StaticToolsModel() const { return _staticToolsModel; }
    ToolbarScrollChevron* ChevronTopOrLeft() const { return _chevronTopOrLeft; }
    ToolbarScrollChevron* ChevronBottomOrRight() const { return _chevronBottomOrRight; }
    // The states the groups last went to.
    QString LocationState() const { return _locationState; }
    QString BinState() const { return _binState; }
    QString BinPointerState() const { return _binPointerState; }

    // A tap on a tool of either list.
    void OnItemClick(const ToolItem& tool);
    Q_INVOKABLE void OnItemClickAt(bool isStatic, int index);
    // Enter or Space on a tool: selects it; on the selected tool, opens its
    // options as two taps do.
    void OnItemKeyChosen(const ToolItem& tool);
    Q_INVOKABLE void OnItemKeyChosenAt(bool isStatic, int index);
    // A slot made (or moved) by its list after the selection was shown:
    // it shows whether it holds the selected tool.
    Q_INVOKABLE void OnItemShownAt(Kestrova::Controls::Toolbar::ToolbarItem* item, bool isStatic, int index);
    // A slot's lock toggle: the tool's lock flag, which its binding shows.
    Q_INVOKABLE void SetToolLockedAt(bool isStatic, int index, bool locked);
    // An arrow key: the focus moves to the next (step 1) or previous (-1)
    // tool, from the fixed tools on into the favourites and back.
    Q_INVOKABLE void MoveFocus(bool isStatic, int index, int step);
    // The template's add button.
    Q_INVOKABLE void ExecuteAdd()
    {
        if (_addCommand)
            _addCommand();
    }
    // A favourite starts leaving the list: the token its drag data carries,
    // empty when the drag cannot start.
    QByteArray ToolListViewOnDragItemsStarting(const ToolItem& tool);
    Q_INVOKABLE QString OnDragItemsStartingAt(int index);
    // The first of the drag's completion signals; later ones do nothing.
    Q_INVOKABLE void OnDragItemsCompleted();
    // A drop on the favourites at a point of the list's own coordinates.
    void OnToolListDrop(const ToolItem& tool, QPointF point);
    Q_INVOKABLE void OnToolListDropToken(const QString& token, QPointF point);
    Q_INVOKABLE bool IsToolToken(const QString& token) const;
    Q_INVOKABLE void OnBinDragEnter(const QString& token);
    Q_INVOKABLE void OnBinDragLeave(const QString& token);
    void OnBinDrop(const ToolItem& tool);
    Q_INVOKABLE void OnBinDropToken(const QString& token);
    // The grip: drag starting, the strip's drag and the drop completing.
    Q_INVOKABLE void OnGripPressed();
    // Scrolls the favourites towards their end (negative: their start).
    Q_INVOKABLE void ScrollBy(double amount);
    void RecalculateChevrons(double horizontalOffset, double verticalOffset);
    Q_INVOKABLE void OnToolListViewChanged();

    // The index a drop at position (along the strip, scrolled content
    // units) takes: extents are the items' lengths in order (0 for an item
    // without a container), lastOrigin the last item's start.
    static int DropIndex(double position, const QList<double>& extents, std::optional<double> lastOrigin,
                         double lastExtent, int toolCount);

Q_SIGNALS:
    void isMoreSelectedChanged();
    void isDraggingChanged();
    void isHorizontalOrientationChanged();
    void isDockedChanged();
    void binVisibleChanged();
    void roomChanged();
    void toolsModelChanged();

protected:
    void OnApplyTemplate() override;

private:
    struct DragRestore
    {
        ToolItem Tool;
        QPointer<ToolbarItem> Item;
        bool IsSelected = false, IsMoreSelected = false, DataVisible = true, PropertiesVisible = true;
        QByteArray Token;
    };

    void UpdateSelection(const ToolItem& oldTool, const ToolItem& newTool);
    void UpdateMore();
    void OnToolsChanged();
    void ApplyLocationStates(bool useTransitions);
    void RestoreAfterDrag();
    void After(int milliseconds, std::function<void()> step);
    QQuickItem* ToolList() const;
    int IndexIn(const ToolItems* list, const ToolItem& tool) const;
    void MakeModels();
    // The strip shows its tools' colours and locks: a change of a tool is
    // read again by both lists.
    void WatchTools();
    void RefreshModels();

    ToolItems* _tools = nullptr;
    const ToolItems* _staticTools = nullptr;
    ToolItem _selectedTool;
    bool _isMoreSelected = false, _isDragging = false, _isHorizontalOrientation = false, _isDocked = false;
    bool _binVisible = false;
    double _room = 0;
    std::function<void()> _moreCommand, _addCommand;
    std::shared_ptr<AppData::IToolsState> _toolsState;
    DockStatePort _dockState;
    std::function<Qt::DropAction()> _stripDrag;
    std::function<QByteArray(const ToolItem&)> _dragData;

    int32_t _clickCount = 0;
    std::optional<DragRestore> _drag;
    Shared::Types::Framework::EventConnection _toolsConnection, _chevronTopMove, _chevronBottomMove;
    std::vector<Shared::Types::Framework::EventConnection> _toolWatches;
    QPointer<QAbstractItemModel> _toolsModel, _staticToolsModel;
    QPointer<QQuickItem> _toolListView, _staticToolListView, _bin, _contentGrid, _dragGrid;
    QPointer<ToolbarScrollChevron> _chevronTopOrLeft, _chevronBottomOrRight;
    QString _locationState, _binState, _binPointerState;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Kestrova::Controls::Toolbar
