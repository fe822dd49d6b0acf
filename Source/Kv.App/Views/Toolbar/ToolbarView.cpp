/*
 * Connects the toolbar's QML item to its view model. The vertical and horizontal strips are both
 * bound to the same collections; view model changes arrive by property name and are pushed to both
 * strips, while a strip's selection, commands and drag state go back to the view model. Catalogue
 * entries are plain maps whose key is an index into AllTools, which later calls use to find the
 * item again. Tips are shown and hidden in timed steps, and a generation number lets a newer step
 * cancel older ones.
 */
#include "Kv.App/Views/Toolbar/ToolbarView.h"

#include "Kv.App/Themes/Behaviours/ModalFocusRule.h"

#include "Kv.App/Controls/Toolbar/ToolDragRegistry.h"
#include "Kv.App/Controls/Toolbar/ToolbarScrollChevron.h"
#include "Kv.App/Controls/Toolbar/Toolbar.h"
#include "Kv.App/Controls/Toolbar/ToolbarItem.h"
#include "Kv.App/Converters/EnumLocalizeConverter.h"
#include "Kv.App/Controls/Toolbar/ToolViewModel.h"
#include "Kv.App/Views/Toolbar/ToolbarEditView.h"
#include "Kv.App/Views/Toolbar/ToolbarHostLayout.h"
#include "Kv.App/Views/Toolbar/ToolbarTipLayout.h"
#include "Kv.App/Views/Toolbar/ToolbarToolFace.h"
#include "Kv.App/Views/Toolbar/ToolbarViewModel.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettingsKeys.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"

#include <QColor>
#include <QEventLoop>
#include <QMouseEvent>
#include <QQuickWindow>
#include <QTimer>

#include <algorithm>

namespace Kestrova::Views::Toolbar {

namespace {

using Shared::Diagnostics::Logging::Logger;

// Keeps the alpha, so a transparent tool colour stays transparent in the catalogue.
QColor CatalogueColour(Shared::Types::Color::ColorComponents c)
{
    return QColor(c.Red(), c.Green(), c.Blue(), c.Alpha());
}

// Follows the pointer with the drag proxy until the button is released,
// the window loses focus or goes away.
class ToolbarDragTracker final : public QObject
{
public:
    ToolbarDragTracker(QQuickItem* proxy, QEventLoop& loop) : _proxy(proxy), _loop(loop) {}

protected:
    // Watches the window's events without consuming them: it returns false each time, so they
    // still reach their usual receivers.
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseMove:
            if (_proxy && _proxy->parentItem()) {
                // The event gives window scene coordinates, while an item's position is relative
                // to its parent, hence the mapping.
                const QPointF at =
                    _proxy->parentItem()->mapFromScene(static_cast<QMouseEvent*>(event)->scenePosition());
                // Centres the proxy on the pointer: a 40 by 20 proxy with the pointer at (100, 50)
                // goes to (80, 40).
                _proxy->setPosition(at - QPointF(_proxy->width() / 2, _proxy->height() / 2));
            }
            break;
        case QEvent::MouseButtonRelease:
        // A drag can end without a button release in this window. Losing focus, hiding or closing
        // must also stop the loop, or the caller of RunToolbarDrag would stay blocked.
        case QEvent::FocusOut:
        case QEvent::Hide:
        case QEvent::Close:
            _loop.quit();
            break;
        default:
            break;
        }
        return false;
    }

private:
    QPointer<QQuickItem> _proxy;
    QEventLoop& _loop;
};

} // namespace

// Needs a view model and an item; the guards run before either is used. Initial state is read here
// explicitly, because the subscriptions report only later changes.
ToolbarView::ToolbarView(std::shared_ptr<ToolbarViewModel> viewModel, QQuickItem* item, QQmlEngine& engine)
    : _viewModel(std::move(viewModel)), _item(item), _engine(engine)
{
    Shared::Diagnostics::Guard::IsNotNull(_viewModel, "viewModel");
    Shared::Diagnostics::Guard::IsNotNull(item, "item");
    _bridge = new Shared::Foundation::Qml::ViewModelBridge(_viewModel, this);
    _changeFace = new ToolbarToolFace(this);
    _disabledFace = new ToolbarToolFace(this);

    const auto& all = _viewModel->AllTools();
    for (const auto& group : _viewModel->GroupedTools()) {
        QVariantList entries;
        for (const auto& entry : group) {
            const auto at = std::find(all.begin(), all.end(), entry);
            // A grouped tool that is not in AllTools has no valid key and is left out.
            if (at != all.end())
                entries.append(Entry(entry, static_cast<int>(at - all.begin())));
        }
        // A group is appended even when it is empty, so positions stay in step with GroupedTools.
        // Wrapping it in a QVariant adds it as one element; appending the bare list would join its
        // entries to the outer list.
        _groups.append(QVariant(entries));
    }
    RebuildFiltered();

    // The tool's options beside the strip take the focus while they are open.
    if (auto* flyout = _item->findChild<QQuickItem*>(QStringLiteral("_editContent"))) {
        using Kestrova::Themes::Behaviours::ModalFocusRule;
        ModalFocusRule::RegisterLayer(*flyout, 0, ModalFocusRule::LayerKind::WholeWhileVisible, false);
    }
    // Either strip may be missing from the item; the pointer is then null and BindStrip skips it.
    _vertical = _item->findChild<Controls::Toolbar::Toolbar*>(QStringLiteral("_verticalToolbar"));
    _horizontal = _item->findChild<Controls::Toolbar::Toolbar*>(QStringLiteral("_horizontalToolbar"));
    BindStrip(_vertical, false);
    BindStrip(_horizontal, true);

    // Callbacks hold this token weakly and do nothing once the view has released it. The later
    // subscriptions and timers follow the same pattern.
    std::weak_ptr<bool> alive = _alive;
    _connections.push_back(_viewModel->PropertyChanged.Subscribe([this, alive](const QString& name) {
        if (!alive.expired())
            OnViewModelChanged(name);
    }));
    _connections.push_back(_viewModel->FilteredTools().CollectionChanged.Subscribe([this, alive](const auto&) {
        if (!alive.expired())
            RebuildFiltered();
    }));
    _orientationState = ToolbarHostLayout::OrientationState(_viewModel->GetToolbarDockState(), _orientationState);
    // Faces, groups and filtered entries are filled before the item receives this object as its
    // view property, so bindings find complete data on their first read.
    SynchroniseFaces();
    if (_viewModel->IsDrawSelected())
        SynchroniseSelectedTools(0);
    // The balloon starts collapsed.
    _item->setProperty("view", QVariant::fromValue<QObject*>(this));
    // If the panel was already open before the subscription above, no change notice will come for
    // it, so it is loaded here.
    if (_viewModel->IsEditToolOpen())
        LoadEditView();
}

ToolbarView::~ToolbarView()
{
    *_alive = false;
    // Subscriptions go first, so that detaching the strips below cannot call back into this view.
    _connections.clear();
    _editView.reset();
    // The strips belong to the QML item and may outlive this object. They hold raw pointers to the
    // view model's collections and commands that capture this view, so all of these are cleared
    // while the view model is still held.
    for (auto* strip : {_vertical.data(), _horizontal.data()}) {
        if (strip) {
            strip->SetTools(nullptr);
            strip->SetStaticTools(nullptr);
            strip->SetStripDrag({});
            strip->SetMoreCommand({});
            strip->SetAddCommand({});
        }
    }
}

QString ToolbarView::ToolMimeType() const
{
    return QString::fromLatin1(Controls::Toolbar::ToolDragRegistry::MimeType);
}

// Picks the strip by orientation; the result is null when that strip is not in the item.
Controls::Toolbar::Toolbar* ToolbarView::VisibleToolbar() const
{
    return _viewModel->IsHorizontalOrientation() ? _horizontal.data() : _vertical.data();
}

void ToolbarView::BindStrip(Controls::Toolbar::Toolbar* strip, bool horizontal)
{
    if (!strip)
        return;
    auto vm = _viewModel;
    strip->SetIsHorizontalOrientation(horizontal);
    // The strip receives the addresses of the view model's collections, not copies. They have to
    // stay valid until the destructor sets them back to null.
    strip->SetTools(&vm->Tools());
    strip->SetStaticTools(&vm->StaticTools());
    strip->SetToolsState(vm->ToolsState());
    // From here the current values are copied in once; OnViewModelChanged later forwards changes
    // to the selection, the more button and the docked flag.
    strip->SetSelectedTool(vm->SelectedTool());
    strip->SetIsMoreSelected(vm->IsEditToolSelected());
    strip->SetIsDocked(vm->IsDocked());
    strip->SetDockState(Controls::Toolbar::Toolbar::DockStateOf(vm->AppModelUI(), vm->AppSettings()));
    std::weak_ptr<bool> alive = _alive;
    strip->SetAddCommand([this, alive] {
        if (!alive.expired())
            _viewModel->AddToolsCommand.Execute(QVariant());
    });
    strip->SetMoreCommand([this, alive] {
        if (!alive.expired())
            _viewModel->EditToolCommand.Execute(QVariant());
    });
    // The drag runs inside this callback, and the strip gets the drop action as its result. With
    // the view gone, it gets IgnoreAction.
    strip->SetStripDrag([this, alive] { return alive.expired() ? Qt::IgnoreAction : RunToolbarDrag(); });
    _connections.push_back(strip->SelectedToolChanged.Subscribe([this, alive](const auto& tool) {
        // Selecting a tool on one strip changes the view model, which then sets the tool on both
        // strips. The flag is up during that step, so the strips' own notices are not sent back as
        // new selections.
        if (alive.expired() || _isUpdatingSelection)
            return;
        if (tool != _viewModel->SelectedTool())
            _viewModel->SetSelectedTool(tool);
    }));
    // The length reported at the start of a drag is kept for the placeholder and announced to the
    // bindings.
    _connections.push_back(strip->ToolbarDragStarted.Subscribe([this, alive](double length) {
        if (alive.expired())
            return;
        _toolbarPlaceholderSize = length;
        Q_EMIT toolbarPlaceholderSizeChanged();
    }));
    QPointer<Controls::Toolbar::Toolbar> guarded(strip);
    // The strip grows and shrinks with its favourites: its size follows
    // its face's.
    if (QQuickItem* face = strip->TemplateRoot()) {
        // The connections belong to this view, not to the strip or the face, so either of them may
        // be destroyed first; the guarded pointers turn the callback into a no-op then.
        QPointer<QQuickItem> guardedFace(face);
        const auto follow = [guarded, guardedFace] {
            if (guarded && guardedFace)
                {
                guarded->setProperty("implicitWidth", guardedFace->implicitWidth());
                guarded->setProperty("implicitHeight", guardedFace->implicitHeight());
            }
        };
        connect(face, &QQuickItem::implicitWidthChanged, this, follow);
        connect(face, &QQuickItem::implicitHeightChanged, this, follow);
        // Called once by hand, because the signals report only changes made after this point.
        follow();
    }
    // A drag on one strip is recorded in the view model, whose change notice then sets the
    // dragging state on both strips.
    connect(strip, &Controls::Toolbar::Toolbar::isDraggingChanged, this, [this, guarded] {
        if (guarded)
            _viewModel->SetIsDragging(guarded->IsDragging());
    });
}

// Dispatches on the property name; a name not listed here has no effect. The names must match the
// ones the view model raises, since a mismatch would go unnoticed.
void ToolbarView::OnViewModelChanged(const QString& name)
{
    if (name == QLatin1String("SelectedTool")) {
        _isUpdatingSelection = true;
        for (auto* strip : {_vertical.data(), _horizontal.data()}) {
            if (strip)
                strip->SetSelectedTool(_viewModel->SelectedTool());
        }
        _isUpdatingSelection = false;
    } else if (name == QLatin1String("IsEditToolSelected")) {
        for (auto* strip : {_vertical.data(), _horizontal.data()}) {
            if (strip)
                strip->SetIsMoreSelected(_viewModel->IsEditToolSelected());
        }
    } else if (name == QLatin1String("IsDocked")) {
        for (auto* strip : {_vertical.data(), _horizontal.data()}) {
            if (strip)
                strip->SetIsDocked(_viewModel->IsDocked());
        }
    } else if (name == QLatin1String("IsDragging")) {
        for (auto* strip : {_vertical.data(), _horizontal.data()}) {
            if (strip)
                strip->SetIsDragging(_viewModel->IsDragging());
        }
    } else if (name == QLatin1String("ToolbarDockState")) {
        // The previous state is passed along with the new dock state, and the signal is raised
        // only if the resulting state differs.
        const QString state = ToolbarHostLayout::OrientationState(_viewModel->GetToolbarDockState(), _orientationState);
        if (state != _orientationState) {
            _orientationState = state;
            Q_EMIT orientationStateChanged();
        }
    } else if (name == QLatin1String("IsToolTipVisible")) {
        if (_viewModel->IsToolTipVisible())
            ShowTip();
        else
            HideTip();
    } else if (name == QLatin1String("DisabledTool")) {
        // The disabled tool can change while a tip is up. Showing the tip again starts a new
        // generation that is placed at the new tool's slot.
        if (_viewModel->IsToolTipVisible())
            ShowTip();
    } else if (name == QLatin1String("IsEditToolOpen")) {
        if (_viewModel->IsEditToolOpen())
            LoadEditView();
    } else if (name == QLatin1String("IsDrawSelected")) {
        // The tab flags select catalogue pages by index into GroupedTools: draw 0, insert 1,
        // measure 2, select 3. A flag turning false is ignored; the tab that turns true sets the
        // page.
        if (_viewModel->IsDrawSelected())
            SynchroniseSelectedTools(0);
    } else if (name == QLatin1String("IsInsertSelected")) {
        if (_viewModel->IsInsertSelected())
            SynchroniseSelectedTools(1);
    } else if (name == QLatin1String("IsMeasureSelected")) {
        if (_viewModel->IsMeasureSelected())
            SynchroniseSelectedTools(2);
    } else if (name == QLatin1String("IsSelectSelected")) {
        if (_viewModel->IsSelectSelected())
            SynchroniseSelectedTools(3);
    }
    // A separate test, not a further else branch: SelectedTool and DisabledTool are already
    // handled above and have to refresh the faces as well.
    if (name == QLatin1String("SelectedTool") || name == QLatin1String("IsChangeTool") ||
        name == QLatin1String("DisabledTool"))
        SynchroniseFaces();
}

QObject* ToolbarView::ChangeFaceObject() const
{
    return _changeFace;
}

QObject* ToolbarView::DisabledFaceObject() const
{
    return _disabledFace;
}

void ToolbarView::SynchroniseFaces()
{
    // The catalogue's items carry the tool being changed (an opaque copy
    // of a transparent one) while change mode lasts.
    std::shared_ptr<ToolViewModel::KvPdfTool> changed;
    if (_viewModel->IsChangeTool()) {
        const auto& all = _viewModel->AllTools();
        // The first catalogue item is enough, as they carry the same tool. An empty catalogue or
        // an item without a selected tool leaves the face empty.
        const auto shown = all.empty() ? nullptr : all.front()->SelectedTool();
        changed = shown ? shown->Tool() : nullptr;
    }
    // Outside change mode this passes null and clears the face. Passing the tool already shown
    // does nothing, so calling this often causes no extra signals.
    _changeFace->SetTool(std::move(changed));
    const auto disabled = _viewModel->DisabledTool();
    _disabledFace->SetTool(disabled ? disabled->Tool() : nullptr);
}

void ToolbarView::SynchroniseSelectedTools(size_t group)
{
    // The page of the catalogue shown: the group of the tab chosen last.
    const auto& groups = _viewModel->GroupedTools();
    // An index beyond the existing groups leaves the current page as it is.
    if (group < groups.size())
        _viewModel->SetSelectedTools(groups[group]);
}

// Copies the tool's values into a map, so a later change to the tool does not alter an entry
// already built. The item must have a tool; it is dereferenced without a check.
QVariantMap ToolbarView::Entry(const std::shared_ptr<ToolViewModel>& item, int key) const
{
    QVariantMap entry;
    const auto& tool = item->Tool();
    entry[QStringLiteral("key")] = key;
    entry[QStringLiteral("toolType")] = QVariant::fromValue(tool->Type());
    entry[QStringLiteral("name")] = Converters::EnumLocalizeConverter::Convert(tool->Type());
    entry[QStringLiteral("stroke")] = CatalogueColour(tool->Color());
    entry[QStringLiteral("fill")] = CatalogueColour(tool->FillColor());
    entry[QStringLiteral("fillOpacity")] = static_cast<double>(tool->FillOpacity());
    return entry;
}

// Turns an entry's key back into its item. With five tools, keys 0 to 4 are valid, and -1 or 5
// gives null. A key stays correct only while the order of AllTools is unchanged.
std::shared_ptr<ToolViewModel> ToolbarView::EntryItem(int key) const
{
    const auto& all = _viewModel->AllTools();
    return key >= 0 && key < static_cast<int>(all.size()) ? all[static_cast<size_t>(key)] : nullptr;
}

void ToolbarView::RebuildFiltered()
{
    const auto& all = _viewModel->AllTools();
    QVariantList entries;
    for (const auto& item : _viewModel->FilteredTools()) {
        // Keys refer to AllTools, not to the filtered list. If AllTools holds A, B, C and only C
        // passes the filter, its entry has key 2, which EntryItem can resolve.
        const auto at = std::find(all.begin(), all.end(), item);
        if (at != all.end())
            entries.append(Entry(item, static_cast<int>(at - all.begin())));
    }
    _filteredEntries = std::move(entries);
    Q_EMIT filteredEntriesChanged();
}

void ToolbarView::OnGridViewItemDoubleTapped(int key)
{
    const auto item = EntryItem(key);
    if (!item) {
        Logger::AsError(QStringLiteral("Add Tool from double click failed"))
            .WithProperty(QStringLiteral("Reason"), QStringLiteral("Failed to get tool view model from UI Element"))
            .Write();
        return;
    }
    // In change mode the entry replaces the tool being changed; otherwise it is added.
    // ExecuteEntry differs in that its caller makes this choice.
    if (_viewModel->IsChangeTool())
        item->ChangeToolCommand.Execute(QVariant());
    else
        item->AddToolCommand.Execute(QVariant());
}

void ToolbarView::ExecuteEntry(int key, bool change)
{
    if (const auto item = EntryItem(key))
        (change ? item->ChangeToolCommand : item->AddToolCommand).Execute(QVariant());
}

// Prepares a catalogue entry for dragging and returns the token that stands for it in the drag
// registry. An empty string means nothing was registered, either because the key is unknown or
// because no view model could be made.
QString ToolbarView::OnGridDragStarted(int key)
{
    const auto item = EntryItem(key);
    if (!item) {
        Logger::AsError(QStringLiteral("Toolbar Drag Tool Failed"))
            .WithProperty(QStringLiteral("Reason"), QStringLiteral("Failed to get tool view model from UI Element"))
            .Write();
        return {};
    }
    // Without settings the tool lock counts as off.
    const bool isLockOn = _viewModel->AppSettings() &&
                          _viewModel->AppSettings()->Get(AppData::Settings::Keys::IsToolLockOn);
    // The drag carries a new view model over a duplicate of the tool, so what is dropped is
    // separate from the catalogue's own item.
    auto favourite = _viewModel->CreateToolViewModel(ToolViewModel::DuplicateUnderLockRule(*item->Tool(), isLockOn));
    if (!favourite)
        return {};
    return QString::fromLatin1(Controls::Toolbar::ToolDragRegistry::Instance().Register(std::move(favourite)));
}

// Takes the token from OnGridDragStarted to remove the registration; an empty token means there is
// none.
void ToolbarView::OnGridDragEnded(const QString& token)
{
    if (!token.isEmpty())
        Controls::Toolbar::ToolDragRegistry::Instance().Unregister(token.toLatin1());
}

// Blocks its caller in a nested event loop until the tracker ends the drag, then returns the
// action reported by the proxy. Other events are still handled meanwhile, so state read before the
// loop may have changed after it.
Qt::DropAction ToolbarView::RunToolbarDrag()
{
    QQuickItem* proxy = _dragProxy;
    // A proxy that is not in a window cannot follow the pointer, so the drag ends at once with
    // IgnoreAction.
    QQuickWindow* window = proxy ? proxy->window() : nullptr;
    if (!window)
        return Qt::IgnoreAction;
    // Off every target until the pointer first moves.
    proxy->setPosition(QPointF(-10000, -10000));
    proxy->setProperty("active", true);
    QEventLoop loop;
    // Declared after the loop because it keeps a reference to it; locals are destroyed in reverse
    // order, so the tracker goes first.
    ToolbarDragTracker tracker(proxy, loop);
    window->installEventFilter(&tracker);
    QPointer<QQuickWindow> guardedWindow(window);
    // If the window is destroyed, none of the events the tracker waits for may arrive, so its
    // destruction ends the loop too.
    auto closed = connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec();
    disconnect(closed);
    // The window may have gone during the loop; the filter is removed only if it still exists.
    if (guardedWindow)
        guardedWindow->removeEventFilter(&tracker);
    // Preset to IgnoreAction, which stays the result if the proxy's finish function cannot be
    // called.
    QVariant action = static_cast<int>(Qt::IgnoreAction);
    QPointer<QQuickItem> guardedProxy(proxy);
    if (guardedProxy)
        QMetaObject::invokeMethod(guardedProxy, "finish", Q_RETURN_ARG(QVariant, action));
    return static_cast<Qt::DropAction>(action.toInt());
}

void ToolbarView::SetTip(bool visible, const QString& state)
{
    _balloonVisible = visible;
    _tooltipState = state;
    Q_EMIT tooltipChanged();
}

// First of three steps: the balloon becomes visible here, is measured and placed one step later,
// and gets its arrow and visible state after another.
void ToolbarView::ShowTip()
{
    // Each show or hide takes a new number and its timers carry it. If a show takes 1 and a hide
    // follows with 2, the timer of 1 finds 2 and stops, so an old step cannot bring the tip back.
    const int generation = ++_tipGeneration;
    _balloonVisible = true;
    Q_EMIT tooltipChanged();
    std::weak_ptr<bool> alive = _alive;
    QTimer::singleShot(TipStepMs, this, [this, alive, generation] {
        if (!alive.expired() && generation == _tipGeneration)
            PlaceTip(generation);
    });
}

void ToolbarView::PlaceTip(int generation)
{
    // The disabled tool tip points at the disabled tool; the other kinds point at the selected
    // one.
    const bool disabledTip = _viewModel->Tooltip() == ToolbarTooltipType::DisabledTool;
    const auto tool = disabledTip ? _viewModel->DisabledTool() : _viewModel->SelectedTool();
    auto* strip = VisibleToolbar();
    QQuickItem* slot = strip && tool ? strip->GetToolbarItem(tool) : nullptr;
    if (!slot) {
        // With no strip, no tool or no item for the tool on the strip there is nothing to point
        // at, so the tip is withdrawn in the view model too.
        _viewModel->SetTooltip(std::nullopt);
        return;
    }
    auto* content = _item->findChild<QQuickItem*>(QStringLiteral("_toolTipContent"));
    const double contentWidth = content ? content->width() : 0;
    const double contentHeight = content ? content->height() : 0;
    // The slot is mapped into this view's coordinates, which is what ToolbarTipLayout expects.
    const QRectF at = slot->mapRectToItem(_item, QRectF(0, 0, slot->width(), slot->height()));
    const auto placed = ToolbarTipLayout::Place(_viewModel->GetToolbarDockState(), _viewModel->IsHorizontalOrientation(),
                                                at, QSizeF(contentWidth, contentHeight), _item->height());
    const QMarginsF& m = placed.Margin;
    // The rectangle only carries four margins: x is left, y is top, width is right and height is
    // bottom. Margins of 20, 9, 10, 0 are not a box 10 wide.
    _balloonMargin = QRectF(m.left(), m.top(), m.right(), m.bottom());
    _arrowSide = placed.ArrowSide;
    Q_EMIT tooltipChanged();
    std::weak_ptr<bool> alive = _alive;
    QPointer<QQuickItem> guardedSlot(slot);
    // Waits one more step so that the new margins can take effect; the arrow offset is measured
    // relative to the content, wherever that has ended up.
    QTimer::singleShot(TipStepMs, this, [this, alive, generation, guardedSlot, content] {
        if (alive.expired() || generation != _tipGeneration || !guardedSlot)
            return;
        QQuickItem* relative = content ? content : _item.data();
        // On a vertical strip, a slot 60 below the content's top and 40 high gives 60 + 10 = 70;
        // on a horizontal one the slot's x is used unchanged.
        const QPointF origin = guardedSlot->mapToItem(relative, QPointF(0, 0));
        // Along a vertical strip the arrow points a quarter of the way down the slot.
        _arrowOffset = _viewModel->IsHorizontalOrientation() ? origin.x() : origin.y() + guardedSlot->height() / 4;
        SetTip(true, QStringLiteral("TooltipVisible"));
    });
}

void ToolbarView::HideTip()
{
    const int generation = ++_tipGeneration;
    // The state turns hidden at once, but the balloon stays visible until the timer fires. A
    // ShowTip in between takes a newer number, so this timer then leaves the balloon alone.
    _tooltipState = QStringLiteral("TooltipHidden");
    Q_EMIT tooltipChanged();
    std::weak_ptr<bool> alive = _alive;
    QTimer::singleShot(TipHideMs, this, [this, alive, generation] {
        if (!alive.expired() && generation == _tipGeneration)
            SetTip(false, QStringLiteral("TooltipHidden"));
    });
}

void ToolbarView::LoadEditView()
{
    // The panel is made when first needed and then kept, so opening it again reuses it.
    if (_editView)
        return;
    auto* container = _item->findChild<QQuickItem*>(QStringLiteral("_editToolContainer"));
    try {
        // Without the named container the panel is placed directly in the toolbar's item.
        _editView = std::make_unique<ToolbarEditView>(_engine, container ? container : _item.data());
        _editView->SetViewModel(_viewModel->GetToolbarEditViewModel());
        if (auto* face = _editView->Item())
            face->setObjectName(QStringLiteral("ToolbarEditView"));
    } catch (...) {
        // A failure is logged and the toolbar goes on without the panel. The pointer is reset
        // because the failure may come after the view was made; being null, it lets the next
        // opening try again.
        Logger::Write(std::current_exception(), true, QStringLiteral("The tool style panel could not be made"));
        _editView.reset();
    }
}

} // namespace Kestrova::Views::Toolbar
