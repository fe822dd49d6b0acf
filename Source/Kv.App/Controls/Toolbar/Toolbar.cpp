/*
 * Runs a strip of tools drawn by a QML template: two host-owned collections become list models,
 * and clicks, keys, drags and drops come back from QML as indexes or tokens. GetToolbarItem finds
 * the slot that shows a tool; a slot may not exist yet, so OnItemShownAt marks it again when its
 * list shows it. _drag holds the favourite being dragged from the start of its drag until
 * RestoreAfterDrag. Delayed and queued steps keep a weak pointer to _alive and do nothing once the
 * strip is gone.
 */
#include "Kv.App/Controls/Toolbar/Toolbar.h"

#include <QMetaMethod>

#include "Kv.App/Controls/Toolbar/ToolDragRegistry.h"
#include "Kv.App/Controls/Toolbar/ToolbarItem.h"
#include "Kv.App/Controls/Toolbar/ToolbarScrollChevron.h"
#include "Kv.App/Controls/Toolbar/ToolViewModel.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/AppModel.h"
#include "Kv.DataModel/AppData/UI/AppModelUI.h"
#include "Kv.DataModel/Services/Tools/ToolbarExtensions.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Foundation/Qml/ObservableListModel.h"
#include "Kv.Shared.Types/Async/TimeSource.h"

#include <QCoreApplication>
#include <QDrag>
#include <QMimeData>
#include <QThread>
#include <QtQml/qqml.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <mutex>

namespace Kestrova::Controls::Toolbar {

namespace {

using StripTool = std::shared_ptr<Views::Toolbar::ToolViewModel>;

QColor StripColour(Shared::Types::Color::ColorComponents colour)
{
    return QColor(colour.Red(), colour.Green(), colour.Blue(), colour.Alpha());
}

// Compares the records behind two view models, so two wrappers of an equal tool match. A missing
// view model or record never matches, not even another missing one.
bool SameStripRecord(const StripTool& a, const StripTool& b)
{
    if (!a || !b || !a->Tool() || !b->Tool())
        return false;
    return a->Tool()->Equals(*b->Tool());
}

// Searches depth first and starts with the item itself, because a list's container may be the slot
// or may only wrap it.
ToolbarItem* FirstStripItemIn(QQuickItem* item)
{
    if (!item)
        return nullptr;
    if (auto* found = qobject_cast<ToolbarItem*>(item))
        return found;
    for (QQuickItem* child : item->childItems()) {
        if (auto* found = FirstStripItemIn(child))
            return found;
    }
    return nullptr;
}

// The list is known here only as a QQuickItem, so itemAtIndex is called by name. ListView makes
// items only near its visible part: null is a normal answer for a valid index, and callers must
// allow for it.
QQuickItem* StripContainerAt(QQuickItem* list, int index)
{
    if (!list || index < 0)
        return nullptr;
    QQuickItem* container = nullptr;
    QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, container), Q_ARG(int, index));
    return container;
}

} // namespace

// The functions hold shared pointers, so the port keeps both models alive as long as it lives. A
// null model leaves its functions empty, and OnGripPressed then restores nothing.
Toolbar::DockStatePort Toolbar::DockStateOf(std::shared_ptr<AppData::UI::AppModelUI> appModelUI,
                                            std::shared_ptr<AppData::Settings::AppSettings> appSettings)
{
    DockStatePort port;
    if (appModelUI) {
        port.Current = [appModelUI] { return appModelUI->ToolbarDockState(); };
        port.Set = [appModelUI](ToolbarDockState state) { appModelUI->SetToolbarDockState(state); };
    }
    if (appSettings) {
        port.LastVisible = [appSettings] {
            return static_cast<ToolbarDockState>(
                appSettings->Get(AppData::Settings::Keys::LastVisibleToolbarDockState));
        };
    }
    return port;
}

Toolbar::Toolbar(QQuickItem* parent)
    : TemplatedControl(QUrl(QStringLiteral("qrc:/Kestrova/App/Themes/Generic/Toolbar.qml")), parent)
{
    // The template names these QML types, so they must be registered before it loads.
    Register();
    // The toolbar has a strip for each orientation and shows one.
    DeferTemplateWhileHidden();
    // Both drag steps are defaults that the setters can replace. The favourite's drag carries a
    // registry token rather than the tool, and the drop handlers look the tool up by that token.
    _dragData = [](const ToolItem& tool) { return ToolDragRegistry::Instance().Register(tool); };
    _stripDrag = [this]() {
        auto* drag = new QDrag(this);
        auto* data = new QMimeData();
        data->setData(QStringLiteral("application/x-kestrova-toolbar"), QByteArray());
        // setMimeData hands the data to the drag, which deletes it.
        drag->setMimeData(data);
        return drag->exec(Qt::MoveAction);
    };
}

Toolbar::~Toolbar()
{
    *_alive = false;
    // A drag still open here will never reach RestoreAfterDrag, so its token is withdrawn now.
    if (_drag)
        ToolDragRegistry::Instance().Unregister(_drag->Token);
    // The template goes while this class's members still exist, since its items can call back into
    // them as they are torn down.
    delete TemplateRoot();
}

void Toolbar::Register()
{
    static std::once_flag once;
    // Runs once per process, so the constructor can call it for each strip and a host can call it
    // earlier to name the type in QML.
    std::call_once(once, [] {
        ToolbarItem::Register();
        ToolbarScrollChevron::Register();
        // "Toolbar" already names the folder's enumerations in QML.
        qmlRegisterType<Toolbar>("Kestrova.Controls", 1, 0, "ToolStrip");
    });
}

QString Toolbar::ToolMimeType() const
{
    return QString::fromLatin1(ToolDragRegistry::MimeType);
}

// Rebuilds both models even when just one collection was replaced; the two model properties share
// one change signal. The models read the host's collections by reference, so a collection must
// outlive its model.
void Toolbar::MakeModels()
{
    using Shared::Foundation::Qml::ListModelRole;
    using Shared::Foundation::Qml::ObservableListModel;
    using Shared::Canvas::Tools::Model::KvPdfTool;
    // Turns a reader of the record into a role reader that copes with gaps: an item without a view
    // model, or a view model without a record, gives the role's fallback, so the readers below can
    // take a valid tool for granted.
    const auto of = [](auto read, QVariant none) {
        return [read, none](const ToolItem& item) -> QVariant {
            const KvPdfTool* tool = item ? item->Tool().get() : nullptr;
            return tool ? read(*tool) : none;
        };
    };
    const QList<ListModelRole<ToolItem>> roles = {
        {"toolType", of([](const KvPdfTool& t) { return QVariant::fromValue(t.Type()); },
                        QVariant::fromValue(Shared::Canvas::Tools::Model::KvPdfToolType::Pan))},
        {"stroke", of([](const KvPdfTool& t) { return QVariant(StripColour(t.Color())); }, QColor())},
        {"fill", of([](const KvPdfTool& t) { return QVariant(StripColour(t.FillColor())); }, QColor())},
        {"fillOpacity", of([](const KvPdfTool& t) { return QVariant(static_cast<double>(t.FillOpacity())); }, 1.0)},
        {"isToolLocked", of([](const KvPdfTool& t) { return QVariant(t.IsToolLocked()); }, false)},
        // The slot's number: a pen's size, the chosen signature's or
        // markup's place; none shows as empty.
        {"displayNumber", of([](const KvPdfTool& t) { return QVariant(t.DisplayNumber().value_or(QString())); },
                             QString())},
    };
    // Lists still show the old models until they hear of the new ones: a
    // model deleted under its view leaves the view empty.
    if (_toolsModel)
        _toolsModel->deleteLater();
    if (_staticToolsModel)
        _staticToolsModel->deleteLater();
    _toolsModel = _tools ? new ObservableListModel(*_tools, roles, this) : nullptr;
    _staticToolsModel = _staticTools ? new ObservableListModel(*_staticTools, roles, this) : nullptr;
    // The watches belong to the tools in the lists, so they are renewed with the models.
    WatchTools();
    Q_EMIT toolsModelChanged();
}

// Subscribes to each tool in both lists as they stand now. A tool added later is not watched until
// this runs again, which is why OnToolsChanged calls it as well as MakeModels.
void Toolbar::WatchTools()
{
    // The old watches go first; otherwise each renewal would pile up more of them for the same
    // tools.
    _toolWatches.clear();
    std::weak_ptr<bool> alive = _alive;
    const auto watch = [&](const ToolItems* list) {
        if (!list)
            return;
        for (const ToolItem& item : *list) {
            if (!item || !item->Tool())
                continue;
            _toolWatches.push_back(item->Tool()->PropertyChanged.Subscribe([this, alive](const QString&) {
                if (alive.expired())
                    return;
                // A tool may change off the UI thread; its list model may not.
                if (QThread::currentThread() == thread())
                    RefreshModels();
                else
                    QMetaObject::invokeMethod(this, [this, alive] {
                        // Checked again because the strip may be destroyed between posting the
                        // step and running it.
                        if (!alive.expired())
                            RefreshModels();
                    }, Qt::QueuedConnection);
            }));
        }
    };
    watch(_tools);
    watch(_staticTools);
}

void Toolbar::RefreshModels()
{
    for (auto* model : {_toolsModel.data(), _staticToolsModel.data()}) {
        // The models are stored under their Qt base type, so the cast is needed to reach Refresh.
        // It also gives null for a model that was never made or is already deleted.
        if (auto* list = qobject_cast<Shared::Foundation::Qml::ObservableListModel*>(model))
            list->Refresh();
    }
}

void Toolbar::SetTools(ToolItems* tools)
{
    if (_tools == tools)
        return;
    // The old collection is let go before the pointer changes, so its later changes cannot be
    // taken for changes of the new one.
    _toolsConnection = {};
    _tools = tools;
    if (_tools)
        _toolsConnection = _tools->CollectionChanged.Subscribe([this](const auto&) { OnToolsChanged(); });
    // Replacing the collection leaves the selection alone; only a change within the collection
    // makes OnToolsChanged look at it again.
    MakeModels();
}

void Toolbar::SetStaticTools(const ToolItems* tools)
{
    if (_staticTools == tools)
        return;
    _staticTools = tools;
    MakeModels();
}

void Toolbar::SetSelectedTool(ToolItem value)
{
    // This check also ends the loop of a two-way binding: a host that answers SelectedToolChanged
    // by setting the same tool goes no further.
    if (_selectedTool == value)
        return;
    ToolItem old = std::move(_selectedTool);
    // The field is set before the slots and listeners are told, so code that reads SelectedTool
    // meanwhile gets the new tool.
    _selectedTool = std::move(value);
    UpdateSelection(old, _selectedTool);
    SelectedToolChanged.Raise(_selectedTool);
}

// Sets the flag and shows it on the selected slot, but does not run the command. Callers that open
// the options run _moreCommand themselves.
void Toolbar::SetIsMoreSelected(bool value)
{
    if (_isMoreSelected == value)
        return;
    _isMoreSelected = value;
    Q_EMIT isMoreSelectedChanged();
    UpdateMore();
}

void Toolbar::SetIsDragging(bool value)
{
    if (_isDragging == value)
        return;
    _isDragging = value;
    Q_EMIT isDraggingChanged();
}

void Toolbar::SetIsHorizontalOrientation(bool value)
{
    if (_isHorizontalOrientation == value)
        return;
    _isHorizontalOrientation = value;
    Q_EMIT isHorizontalOrientationChanged();
    // A change of orientation or docking jumps to its states, while showing or hiding the bin
    // below plays its transitions.
    ApplyLocationStates(false);
}

void Toolbar::SetIsDocked(bool value)
{
    if (_isDocked == value)
        return;
    _isDocked = value;
    Q_EMIT isDockedChanged();
    ApplyLocationStates(false);
}

void Toolbar::SetBinVisible(bool value)
{
    if (_binVisible == value)
        return;
    _binVisible = value;
    Q_EMIT binVisibleChanged();
    ApplyLocationStates(true);
}

void Toolbar::OnApplyTemplate()
{
    // A tools state given by the host before the template is applied wins over the application
    // model's.
    if (!_toolsState) {
        if (const auto instance = AppData::AppModel::Instance())
            _toolsState = instance->Tools();
    }
    // A part that the template lacks stays null, so each later use of these pointers checks first.
    _toolListView = GetTemplateChild<QQuickItem>(QStringLiteral("PART_ToolListView"));
    _staticToolListView = GetTemplateChild<QQuickItem>(QStringLiteral("PART_StaticToolListView"));
    _bin = GetTemplateChild<QQuickItem>(QStringLiteral("PART_Bin"));
    _contentGrid = GetTemplateChild<QQuickItem>(QStringLiteral("PART_ContentGrid"));
    _dragGrid = GetTemplateChild<QQuickItem>(QStringLiteral("PART_DragGrid"));
    _chevronTopOrLeft = GetTemplateChild<ToolbarScrollChevron>(QStringLiteral("PART_ChevronTopOrLeft"));
    _chevronBottomOrRight = GetTemplateChild<ToolbarScrollChevron>(QStringLiteral("PART_ChevronBottomOrRight"));
    // Whether a chevron scrolls anything follows the list's size and place,
    // a wheel's scroll and a window's resize too.
    if (_toolListView) {
        // The list's signals are looked up by name, so the receiver must be a meta method too.
        // OnToolListViewChanged has to stay invokable and keep this exact name, or the lookup
        // finds nothing and the chevrons stop following the list.
        const QMetaMethod follow = metaObject()->method(metaObject()->indexOfMethod("OnToolListViewChanged()"));
        for (const char* signal : {"contentXChanged()", "contentYChanged()", "contentWidthChanged()",
                                   "contentHeightChanged()", "widthChanged()", "heightChanged()"}) {
            // A list type without one of these signals gives -1 and is followed by the others
            // alone.
            const int index = _toolListView->metaObject()->indexOfSignal(signal);
            if (index >= 0)
                connect(_toolListView, _toolListView->metaObject()->method(index), this, follow, Qt::UniqueConnection);
        }
    }
    // Both chevrons report an amount to move; the sign is turned here so that the top or left one
    // scrolls towards the start.
    if (_chevronTopOrLeft)
        _chevronTopMove = _chevronTopOrLeft->Move.Subscribe([this](double amount) { ScrollBy(-amount); });
    if (_chevronBottomOrRight)
        _chevronBottomMove = _chevronBottomOrRight->Move.Subscribe([this](double amount) { ScrollBy(amount); });
    if (_bin) {
        _binPointerState = QStringLiteral("BinPointerNotOver");
        GoToState(_binPointerState, false);
    }
    ApplyLocationStates(false);
    std::weak_ptr<bool> alive = _alive;
    // Marks the selection one turn of the event loop later, as the lists may not have made their
    // slots yet. Null is passed as the old tool because UpdateSelection returns early when both
    // tools are the same.
    QMetaObject::invokeMethod(
        this,
        [this, alive] {
            if (alive.expired())
                return;
            UpdateSelection(nullptr, _selectedTool);
            OnToolListViewChanged();
        },
        Qt::QueuedConnection);
}

// Works out the states from the three flags together, so any setter of a flag can call it. A
// vertical docked strip, for example, goes to DockedLeftOrRight but uses the horizontal bin
// states.
void Toolbar::ApplyLocationStates(bool useTransitions)
{
    if (!_isHorizontalOrientation)
        _locationState = _isDocked ? QStringLiteral("DockedLeftOrRight") : QStringLiteral("FloatingLeftOrRight");
    else
        _locationState = _isDocked ? QStringLiteral("DockedTopOrBottom") : QStringLiteral("FloatingTop");
    // Only a strip that is both vertical and floating has a vertical bin.
    const bool binHorizontal = _isHorizontalOrientation || _isDocked;
    if (!_binVisible)
        _binState = binHorizontal ? QStringLiteral("BinHiddenHorizontal") : QStringLiteral("BinHiddenVertical");
    else
        _binState = binHorizontal ? QStringLiteral("BinShownHorizontal") : QStringLiteral("BinShownVertical");
    GoToState(_locationState, useTransitions);
    GoToState(_binState, useTransitions);
    GoToState(binHorizontal ? QStringLiteral("BinOrientationHorizontal") : QStringLiteral("BinOrientationVertical"),
              useTransitions);
}

int Toolbar::IndexIn(const ToolItems* list, const ToolItem& tool) const
{
    return list && tool ? list->IndexOf(tool) : -1;
}

// Answers null when the tool is in neither list or its list has no slot for it at present. The
// fixed tools are searched first, so a tool in both lists is found there.
ToolbarItem* Toolbar::GetToolbarItem(const ToolItem& tool) const
{
    if (!tool)
        return nullptr;
    // Right after a change of its list, a list may still answer with the
    // slot that held the place before: a slot that says another index is not
    // the tool's; the tool's own slot shows it when the list makes it.
    const auto at = [](QQuickItem* list, int index) -> ToolbarItem* {
        ToolbarItem* item = FirstStripItemIn(StripContainerAt(list, index));
        // A slot that has no index property cannot be checked and is accepted as it is.
        const QVariant shown = item ? item->property("index") : QVariant();
        return item && (!shown.isValid() || shown.toInt() == index) ? item : nullptr;
    };
    if (const int index = IndexIn(_staticTools, tool); index >= 0)
        return at(_staticToolListView, index);
    if (const int index = IndexIn(_tools, tool); index >= 0)
        return at(_toolListView, index);
    return nullptr;
}

void Toolbar::UpdateSelection(const ToolItem& oldTool, const ToolItem& newTool)
{
    if (oldTool == newTool && oldTool)
        return;
    if (auto* old = GetToolbarItem(oldTool)) {
        old->SetIsSelected(false);
        old->SetIsMoreSelected(false);
    }
    auto* item = GetToolbarItem(newTool);
    if (!item)
        return;
    item->SetIsSelected(true);
    item->MoreCommand = _moreCommand;
    item->SetIsMoreSelected(_isMoreSelected);
    // The slot may be destroyed during the delay, so it is held by a guarded pointer.
    QPointer<ToolbarItem> target = item;
    After(BringIntoViewDelayMs, [this, target, newTool] {
        if (!target)
            return;
        // The tool's list and index are looked up when the step runs, since the collections may
        // have changed during the delay. A tool that has left both gives -1 and nothing scrolls.
        const bool isStatic = IndexIn(_staticTools, newTool) >= 0;
        QQuickItem* list = isStatic ? _staticToolListView.data() : _toolListView.data();
        const int index = IndexIn(isStatic ? _staticTools : _tools, newTool);
        if (list && index >= 0)
            QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, index),
                                      Q_ARG(int, 4 /* ListView.Contain */));
    });
}

void Toolbar::UpdateMore()
{
    if (auto* item = SelectedToolItem())
        item->SetIsMoreSelected(_isMoreSelected);
}

void Toolbar::OnToolsChanged()
{
    WatchTools();
    // Compares by record, so a favourite wrapped in a new view model still counts as the selected
    // one.
    bool found = false;
    if (_tools && _selectedTool) {
        for (const ToolItem& tool : *_tools)
            found = found || SameStripRecord(tool, _selectedTool);
    }
    if (!found) {
        SetSelectedTool(_staticTools && _staticTools->Count() > 0 ? (*_staticTools)[0] : nullptr);
    }
    std::weak_ptr<bool> alive = _alive;
    // The list takes in the change first; the chevrons are measured a turn and a short delay
    // later, when its content length should have settled.
    QMetaObject::invokeMethod(
        this,
        [this, alive] {
            if (!alive.expired())
                After(ChevronRecalculateDelayMs, [this] { OnToolListViewChanged(); });
        },
        Qt::QueuedConnection);
}

// Runs the step on the UI thread after the delay, and only if the strip still exists, so steps may
// use this freely. A step cannot be cancelled: it must look again at any state that may have
// changed meanwhile.
void Toolbar::After(int milliseconds, std::function<void()> step)
{
    std::weak_ptr<bool> alive = _alive;
    Shared::Types::Async::TimeSource::Current()->Schedule(
        std::chrono::milliseconds(milliseconds), [alive, step = std::move(step)] {
            // Read off the UI thread, the toolbar may be going: the
            // application object takes the step, which checks it there.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [alive, step] {
                    if (!alive.expired())
                        step();
                },
                Qt::QueuedConnection);
        });
}

// The first click selects at once and starts a 200 ms window; later clicks in it are only counted.
// When it ends, a count of 1 is a single click, and 2 or more also open the options. The step uses
// the tool of the first click.
void Toolbar::OnItemClick(const ToolItem& tool)
{
    const int32_t before = _clickCount++;
    if (before > 0)
        return;
    bool selectedNow = false;
    if (_selectedTool != tool && tool) {
        SetSelectedTool(tool);
        selectedNow = true;
    }
    After(DoubleClickDelayTimeInMs, [this, tool, selectedNow] {
        if (_clickCount == 1) {
            // A tool that was already selected when clicked is set again here, which matters only
            // if the selection moved away during the window.
            if (!selectedNow && tool)
                SetSelectedTool(tool);
        } else if (_clickCount > 1 && tool) {
            SetSelectedTool(tool);
            if (!_isMoreSelected) {
                SetIsMoreSelected(true);
                if (_moreCommand)
                    _moreCommand();
            }
        }
        // Reset last, so the next click opens a new window.
        _clickCount = 0;
    });
}

void Toolbar::OnItemClickAt(bool isStatic, int index)
{
    const ToolItems* list = isStatic ? _staticTools : _tools;
    OnItemClick(list && index >= 0 && index < list->Count() ? (*list)[index] : nullptr);
}

void Toolbar::OnItemShownAt(ToolbarItem* item, bool isStatic, int index)
{
    const ToolItems* list = isStatic ? _staticTools : _tools;
    if (!item || !list || index < 0 || index >= list->Count())
        return;
    // While a favourite is being dragged no slot is marked as selected, so one remade during the
    // drag does not undo the unmarking done at its start. RestoreAfterDrag puts the marks back.
    const bool selected = _selectedTool && (*list)[index] == _selectedTool && !_drag;
    item->SetIsSelected(selected);
    if (selected)
        item->MoreCommand = _moreCommand;
    // Written for unselected slots too, since a slot that showed the selected tool earlier may
    // still carry the mark.
    item->SetIsMoreSelected(selected && _isMoreSelected);
}

void Toolbar::SetToolLockedAt(bool isStatic, int index, bool locked)
{
    const ToolItems* list = isStatic ? _staticTools : _tools;
    if (!list || index < 0 || index >= list->Count())
        return;
    if (const ToolItem& tool = (*list)[index]; tool && tool->Tool())
        tool->Tool()->SetIsToolLocked(locked);
}

// Needs no click window: the first key selects and the next one opens the options. With the
// options already open it does nothing.
void Toolbar::OnItemKeyChosen(const ToolItem& tool)
{
    if (!tool)
        return;
    if (_selectedTool != tool) {
        SetSelectedTool(tool);
        return;
    }
    if (!_isMoreSelected) {
        SetIsMoreSelected(true);
        if (_moreCommand)
            _moreCommand();
    }
}

void Toolbar::OnItemKeyChosenAt(bool isStatic, int index)
{
    const ToolItems* list = isStatic ? _staticTools : _tools;
    OnItemKeyChosen(list && index >= 0 && index < list->Count() ? (*list)[index] : nullptr);
}

void Toolbar::MoveFocus(bool isStatic, int index, int step)
{
    const int staticCount = _staticTools ? _staticTools->Count() : 0;
    const int toolCount = _tools ? _tools->Count() : 0;
    // Numbers both lists as one row, fixed tools first. With 2 fixed tools and 3 favourites, step
    // 1 from fixed index 1 gives position 2, which is favourite 0. The ends do not wrap: favourite
    // 2 with step 1 gives 5 and the focus stays.
    const int position = (isStatic ? index : staticCount + index) + step;
    if (position < 0 || position >= staticCount + toolCount)
        return;
    const bool toStatic = position < staticCount;
    const int target = toStatic ? position : position - staticCount;
    QQuickItem* list = toStatic ? _staticToolListView.data() : _toolListView.data();
    if (!list)
        return;
    // Scrolling comes first, because a slot outside the view may not exist and could not take the
    // focus.
    QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, target), Q_ARG(int, 4 /* ListView.Contain */));
    if (auto* item = FirstStripItemIn(StripContainerAt(list, target)))
        item->forceActiveFocus(Qt::TabFocusReason);
}

// Records how the slot looks, then unmarks and dims it and shows the bin. Only one drag runs at a
// time: while _drag is set, another start gets an empty token.
QByteArray Toolbar::ToolListViewOnDragItemsStarting(const ToolItem& tool)
{
    if (!tool || _drag)
        return {};
    try {
        DragRestore restore;
        restore.Tool = tool;
        restore.Item = GetToolbarItem(tool);
        if (restore.Item) {
            restore.IsSelected = restore.Item->IsSelected();
            restore.IsMoreSelected = restore.Item->IsMoreSelected();
            restore.DataVisible = restore.Item->ToolDataVisible();
            restore.PropertiesVisible = restore.Item->ToolPropertiesVisible();
        }
        // Stored before the slot is touched and before the data is made, so that a throw from
        // _dragData leaves something for the catch block to restore.
        _drag = restore;
        if (auto* item = restore.Item.data()) {
            item->SetIsSelected(false);
            item->SetIsMoreSelected(false);
            item->SetToolDataVisible(false);
            item->SetToolPropertiesVisible(false);
            item->SetIsDragging(true);
        }
        _drag->Token = _dragData(tool);
        SetBinVisible(true);
        _binPointerState = QStringLiteral("BinPointerNotOver");
        GoToState(_binPointerState, false);
        return _drag->Token;
    } catch (...) {
        Shared::Diagnostics::Logging::Logger::Write(std::current_exception(), false,
                                                    QStringLiteral("ToolListViewOnDragItemsStarting"));
        // A failed start must not leave the item dimmed and the bin shown.
        OnDragItemsCompleted();
        return {};
    }
}

QString Toolbar::OnDragItemsStartingAt(int index)
{
    if (!_tools || index < 0 || index >= _tools->Count())
        return {};
    return QString::fromLatin1(ToolListViewOnDragItemsStarting((*_tools)[index]));
}

// Posts the restore instead of doing it inside the signal. Two signals may both post before the
// first restore runs, so RestoreAfterDrag checks _drag again.
void Toolbar::OnDragItemsCompleted()
{
    if (!_drag)
        return;
    std::weak_ptr<bool> alive = _alive;
    QMetaObject::invokeMethod(
        this,
        [this, alive] {
            if (!alive.expired())
                RestoreAfterDrag();
        },
        Qt::QueuedConnection);
}

void Toolbar::RestoreAfterDrag()
{
    if (!_drag)
        return;
    // The record is moved out and _drag cleared before anything else, because the calls below can
    // lead back to code that asks whether a drag is running.
    DragRestore restore = std::move(*_drag);
    _drag.reset();
    ToolDragRegistry::Instance().Unregister(restore.Token);
    SetBinVisible(false);
    if (auto* item = restore.Item.data()) {
        item->SetIsMoreSelected(restore.IsMoreSelected);
        item->SetToolDataVisible(restore.DataVisible);
        item->SetToolPropertiesVisible(restore.PropertiesVisible);
        item->SetIsSelected(restore.IsSelected);
        item->SetIsDragging(false);
    }
    // The tool is selected again only if its record is still among the favourites, so one dropped
    // on the bin does not come back as the selection.
    if (restore.IsSelected && _tools) {
        for (const ToolItem& tool : *_tools) {
            if (SameStripRecord(tool, restore.Tool)) {
                SetSelectedTool(restore.Tool);
                break;
            }
        }
    }
}

// Finds the item whose span holds the position and answers its index, so a drop lands before the
// item under it. With three items of 40, position 50 gives 1, as 40 is not past it and 80 is. A
// position past all items gives their count.
int Toolbar::DropIndex(double position, const QList<double>& extents, std::optional<double> lastOrigin,
                       double lastExtent, int toolCount)
{
    int index = static_cast<int>(extents.size());
    double sum = 0;
    for (int i = 0; i < extents.size(); ++i) {
        sum += extents[i];
        if (sum > position) {
            index = i;
            break;
        }
    }
    // The last item is split at its middle, or nothing could be dropped after it while the pointer
    // is on it. If it starts at 80 and is 40 long, position 90 gives 2 (before it) and 110 gives 3
    // (after it).
    if (index >= toolCount - 1 && lastOrigin && position >= *lastOrigin + lastExtent / 2)
        index = toolCount;
    return index;
}

void Toolbar::OnToolListDrop(const ToolItem& tool, QPointF point)
{
    if (!tool || !_tools || !_toolListView)
        return;
    const bool horizontal = _isHorizontalOrientation;
    // The point is relative to the visible list, so the scroll offset is added to compare it with
    // item lengths counted from the content's start.
    const double offset = _toolListView->property(horizontal ? "contentX" : "contentY").toDouble();
    const double position = (horizontal ? point.x() : point.y()) + offset;
    QList<double> extents;
    for (int i = 0; i < _tools->Count(); ++i) {
        QQuickItem* container = StripContainerAt(_toolListView, i);
        extents.append(container ? (horizontal ? container->width() : container->height()) : 0);
    }
    // Stays empty when the list is empty or its last item has no container; DropIndex then skips
    // the split of the last item.
    std::optional<double> lastOrigin;
    double lastExtent = 0;
    if (QQuickItem* last = StripContainerAt(_toolListView, _tools->Count() - 1)) {
        lastOrigin = horizontal ? last->x() : last->y();
        lastExtent = horizontal ? last->width() : last->height();
    }
    const int index = DropIndex(position, extents, lastOrigin, lastExtent, _tools->Count());
    try {
        // A favourite dropped back on its own list moves; inserting it again
        // would make it a favourite twice.
        if (const int current = _tools->IndexOf(tool); current >= 0) {
            // The drop index counts the tool in its old place, so it drops by one when the tool
            // moves towards the end. Moving item 0 of 3 to index 2 gives target 1. Item 1 dropped
            // at index 1 or 2 gives target 1, so nothing moves.
            const int target = std::min(index > current ? index - 1 : index, _tools->Count() - 1);
            if (target != current)
                _tools->Move(current, target);
        } else if (index >= _tools->Count()) {
            _tools->Add(tool);
        } else {
            _tools->Insert(index, tool);
        }
    } catch (...) {
        // The host refuses a tool it already has; nothing may leave the drop.
        Shared::Diagnostics::Logging::Logger::Write(std::current_exception(), true,
                                                    QStringLiteral("ToolListViewOnDrop"));
    }
}

void Toolbar::OnToolListDropToken(const QString& token, QPointF point)
{
    OnToolListDrop(ToolDragRegistry::Instance().Find(token.toLatin1()), point);
}

// True only for a token the registry can resolve to a tool, which keeps other drags from lighting
// up the bin.
bool Toolbar::IsToolToken(const QString& token) const
{
    return ToolDragRegistry::Instance().Find(token.toLatin1()) != nullptr;
}

void Toolbar::OnBinDragEnter(const QString& token)
{
    if (!IsToolToken(token))
        return;
    _binPointerState = QStringLiteral("BinPointerOver");
    GoToState(_binPointerState, true);
}

void Toolbar::OnBinDragLeave(const QString& token)
{
    if (!IsToolToken(token))
        return;
    _binPointerState = QStringLiteral("BinPointerNotOver");
    GoToState(_binPointerState, true);
}

void Toolbar::OnBinDrop(const ToolItem& tool)
{
    if (!tool)
        return;
    _binPointerState = QStringLiteral("BinPointerNotOver");
    GoToState(_binPointerState, false);
    // The favourite is removed through the tools state, not from _tools. If the host's collection
    // changes as a result, OnToolsChanged deals with the selection.
    if (_toolsState && tool->Tool())
        _toolsState->RemoveFavoriteTool(tool->Tool());
}

void Toolbar::OnBinDropToken(const QString& token)
{
    OnBinDrop(ToolDragRegistry::Instance().Find(token.toLatin1()));
}

void Toolbar::OnGripPressed()
{
    double length = 0;
    if (_contentGrid)
        length = _isHorizontalOrientation ? _contentGrid->implicitWidth() : _contentGrid->implicitHeight();
    // Raised before the drag begins, as the drag call does not return until the strip is dropped
    // or the drag is given up.
    ToolbarDragStarted.Raise(length);
    SetIsDragging(true);
    const Qt::DropAction result = _stripDrag ? _stripDrag() : Qt::IgnoreAction;
    SetIsDragging(false);
    // IgnoreAction means nothing took the strip. If the dock state is then not a visible one, the
    // last visible state is set, so an abandoned drag does not leave the strip hidden.
    if (result == Qt::IgnoreAction && _dockState.Current && _dockState.Set && _dockState.LastVisible &&
        !Services::Tools::ToolbarExtensions::IsVisibleUIState(_dockState.Current()))
        _dockState.Set(_dockState.LastVisible());
}

QQuickItem* Toolbar::ToolList() const
{
    return _toolListView;
}

void Toolbar::ScrollBy(double amount)
{
    if (!_toolListView)
        return;
    const bool horizontal = _isHorizontalOrientation;
    const char* offset = horizontal ? "contentX" : "contentY";
    const double content = _toolListView->property(horizontal ? "contentWidth" : "contentHeight").toDouble();
    const double extent = horizontal ? _toolListView->width() : _toolListView->height();
    // The furthest offset; content shorter than the list gives 0, so nothing scrolls.
    const double end = std::max(0.0, content - extent);
    const double current = _toolListView->property(offset).toDouble();
    double target = current + amount;
    // By whole slots, at least one: a slot cut at the list's edge would sit
    // under the chevron and take clicks meant for its neighbour.
    if (QQuickItem* first = StripContainerAt(_toolListView, 0)) {
        const double slot = horizontal ? first->width() : first->height();
        if (slot > 0 && amount != 0) {
            // With slots of 40, offset 50 and amount 60, 1.5 rounds to 2 slots and the offset to
            // slot 1, so the target is 3 * 40 = 120. An amount of 10 still moves one slot, to 80.
            const double whole = std::max(1.0, std::round(std::abs(amount) / slot));
            target = (std::round(current / slot) + (amount > 0 ? whole : -whole)) * slot;
        }
    }
    // The clamp comes after the rounding, so the end of the list can be reached even when it does
    // not fall on a slot's edge.
    target = std::clamp(target, 0.0, end);
    _toolListView->setProperty(offset, target);
    OnToolListViewChanged();
}

void Toolbar::OnToolListViewChanged()
{
    if (!_toolListView)
        return;
    RecalculateChevrons(_toolListView->property("contentX").toDouble(),
                        _toolListView->property("contentY").toDouble());
}

// Tells each chevron whether the list is already at its end of the strip. When everything fits,
// the scrollable length is 0 and offset 0 puts both at their extent.
void Toolbar::RecalculateChevrons(double horizontalOffset, double verticalOffset)
{
    if (!_toolListView)
        return;
    if (_isHorizontalOrientation) {
        const double scrollable =
            std::max(0.0, _toolListView->property("contentWidth").toDouble() - _toolListView->width());
        if (_chevronTopOrLeft)
            _chevronTopOrLeft->SetIsAtExtent(horizontalOffset == 0);
        if (_chevronBottomOrRight)
            _chevronBottomOrRight->SetIsAtExtent(horizontalOffset >= scrollable);
    } else {
        const double scrollable =
            std::max(0.0, _toolListView->property("contentHeight").toDouble() - _toolListView->height());
        if (_chevronTopOrLeft)
            _chevronTopOrLeft->SetIsAtExtent(verticalOffset == 0);
        // The vertical end has a tolerance of one unit: with content 500 and height 300, offset
        // 199 already counts as the end.
        if (_chevronBottomOrRight)
            _chevronBottomOrRight->SetIsAtExtent(verticalOffset >= scrollable - 1);
    }
}

} // namespace Kestrova::Controls::Toolbar
