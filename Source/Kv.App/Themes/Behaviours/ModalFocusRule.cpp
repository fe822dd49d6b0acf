/*
 * Keeps a window's keyboard focus in step with the dialogs, panels and popups open on it, and
 * tells which items lie behind a modal one. Changes in the popup overlay, in registered layers or
 * in the focus start a zero-length timer; Reassess then compares Surfaces, the current
 * topmost-first list, with _opened, the list it kept, and moves the focus if needed. FollowFocus
 * records focus changes at once, so an opener can still be looked up afterwards. Tab does not wait
 * for the timer: eventFilter asks TopModal afresh. Layers and frames are process-wide lists, so
 * their readers filter them by window.
 */
#include "Kv.App/Themes/Behaviours/ModalFocusRule.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QQuickWindow>
#include <QTimer>

#include <QtQuick/private/qquickaccessibleattached_p.h>
#include <QtQuickTemplates2/private/qquickoverlay_p.h>
#include <QtQuickTemplates2/private/qquickpopup_p.h>

#include <algorithm>
#include <chrono>

namespace Kestrova::Themes::Behaviours {

namespace {

// The whole focus chain of a window is far shorter; a guard for a cycle
// that never comes back.
constexpr int MaxChainSteps = 4000;
// Enough to find the opener of a dialog opened from a popup opened from a dialog.
constexpr std::size_t FocusHistoryLength = 64;
// Shorter than a person's next key press: a container that held the focus
// this briefly only passed it on.
constexpr std::chrono::milliseconds PassingThrough{250};

// One registered layer. Item clears itself when the layer is destroyed, so readers must check it
// for null; Prune drops such entries at the next registration.
struct Layer
{
    QPointer<QQuickItem> Item;
    int Rank = 0;
    ModalFocusRule::LayerKind Kind = ModalFocusRule::LayerKind::EachChild;
    bool IsModal = true;
};

std::vector<Layer>& Layers()
{
    static std::vector<Layer> layers;
    return layers;
}

std::vector<QPointer<QQuickItem>>& Frames()
{
    static std::vector<QPointer<QQuickItem>> frames;
    return frames;
}

// Shared by both lists: a Layer is dead when its Item is null, a frame when the pointer itself is.
template <typename T>
void Prune(std::vector<T>& list)
{
    list.erase(std::remove_if(list.begin(), list.end(), [](const T& entry) {
                   if constexpr (std::is_same_v<T, Layer>)
                       return entry.Item.isNull();
                   else
                       return entry.isNull();
               }),
               list.end());
}

bool IsInside(const QQuickItem& surface, const QQuickItem* item)
{
    // isAncestorOf is false for the item itself, hence the separate comparison. A null item is
    // inside nothing.
    return item && (item == &surface || surface.isAncestorOf(item));
}

// On one line from the window's root: a screen reader walking down to the
// one reaches the other.
bool IsRelated(const QQuickItem& a, const QQuickItem& b)
{
    return &a == &b || a.isAncestorOf(&b) || b.isAncestorOf(&a);
}

// Items of a popup live on the window's overlay: the popup keeps their focus.
bool IsOnPopupOverlay(const QQuickItem* item)
{
    for (const QQuickItem* at = item; at; at = at->parentItem()) {
        if (qobject_cast<const QQuickOverlay*>(at) || at->inherits("QQuickPopupItem"))
            return true;
    }
    return false;
}

// isVisible already takes hidden ancestors into account; the window check leaves out items that
// have not joined a scene.
bool IsShown(const QQuickItem& item)
{
    return item.isVisible() && item.window();
}

bool IsReachable(const QQuickItem& item)
{
    return item.isEnabled() && item.activeFocusOnTab() && IsShown(item);
}

bool IsField(const QQuickItem& item)
{
    // inherits also matches derived types, so a styled text field counts. A read-only one is not a
    // field, since nothing can be typed into it.
    if (!item.inherits("QQuickTextInput") && !item.inherits("QQuickTextEdit"))
        return false;
    return !item.property("readOnly").toBool();
}

bool IsDefaultButton(const QQuickItem& item)
{
    // A property the item does not have reads as an invalid QVariant, which toBool turns into
    // false.
    if (item.property("isDefault").toBool())
        return true;
    return item.inherits("QQuickAbstractButton") && item.property("highlighted").toBool();
}

// A control a person can see has the focus, not a container that holds it.
bool IsRealFocus(const QQuickItem* item)
{
    // IsShown comes before the contentItem comparison because it guarantees that window() is not
    // null.
    if (!item || !IsShown(*item) || !item->isEnabled() || item == item->window()->contentItem())
        return false;
    if (item->inherits("QQuickPopupItem") || qobject_cast<const QQuickOverlay*>(item))
        return false;
    if (item->activeFocusOnTab() || IsField(*item))
        return true;
    const auto* attached = QQuickAccessibleAttached::attachedProperties(item);
    if (!attached)
        return false;
    // An item Tab does not stop at still counts when its accessible role names a control, such as
    // a list item. The roles listed here describe containers, so focus on them is treated as focus
    // lost.
    switch (attached->role()) {
    case QAccessible::NoRole:
    case QAccessible::Client:
    case QAccessible::Pane:
    case QAccessible::Window:
    case QAccessible::Dialog:
    case QAccessible::Grouping:
    case QAccessible::Application:
    case QAccessible::PopupMenu:
        return false;
    default:
        return true;
    }
}

// Focus on the surface itself does not count as settled: Reassess then still looks for a control
// inside it.
bool IsSettledIn(const QQuickItem* focused, const QQuickItem& surface)
{
    return focused && focused != &surface && IsInside(surface, focused) && IsRealFocus(focused);
}

// Every Tab stop inside surface, in the window's Tab order.
std::vector<QQuickItem*> StopsInside(QQuickItem& surface)
{
    std::vector<QQuickItem*> stops;
    QQuickItem* at = &surface;
    // The chain covers the whole window and wraps round, so the walk ends on returning to the
    // surface or to the first stop found. The step limit covers a cycle that contains neither.
    for (int step = 0; step < MaxChainSteps; ++step) {
        at = at->nextItemInFocusChain(true);
        if (!at || at == &surface || (!stops.empty() && at == stops.front()))
            break;
        if (at != &surface && IsInside(surface, at) && IsReachable(*at))
            stops.push_back(at);
    }
    return stops;
}

// Tells a running screen reader again whether the window's parts show.
void AnnounceShowing(QQuickItem& item)
{
    // The event carries which state bits changed, not their new values, so setting invisible here
    // does not claim that the item is hidden. The listener reads the current state from the item's
    // interface.
    QAccessible::State changed;
    changed.invisible = true;
    QAccessibleStateChangeEvent event(&item, changed);
    QAccessible::updateAccessibility(&event);
}

// Names the rule of a layer's window whenever the layer or one of its dialogs changes.
class LayerWatcher final : public QObject
{
public:
    // The layer is the parent, so the watcher dies with it and RegisterLayer need not keep a
    // pointer.
    explicit LayerWatcher(QQuickItem& layer) : QObject(&layer), _layer(&layer)
    {
        connect(&layer, &QQuickItem::childrenChanged, this, &LayerWatcher::ChildrenChanged);
        connect(&layer, &QQuickItem::visibleChanged, this, &LayerWatcher::Changed);
        connect(&layer, &QQuickItem::windowChanged, this, &LayerWatcher::Changed);
        ChildrenChanged();
    }

    void ChildrenChanged()
    {
        if (!_layer)
            return;
        // This runs over all the children at each change; the unique connection keeps those
        // already watched from being connected twice.
        for (QQuickItem* child : _layer->childItems())
            connect(child, &QQuickItem::visibleChanged, this, &LayerWatcher::Changed, Qt::UniqueConnection);
        Changed();
    }

    void Changed()
    {
        if (!_layer)
            return;
        // The window is looked up at each call because a layer may join one after it was
        // registered. Without a window or a rule there is nothing to refresh.
        if (auto* rule = ModalFocusRule::For(_layer->window()))
            rule->Refresh();
    }

private:
    QPointer<QQuickItem> _layer;
};

} // namespace

ModalFocusRule::ModalFocusRule(QQuickWindow& window) : QObject(&window), _window(&window)
{
    // For finds the rule by this name among the window's direct children, so the two strings must
    // stay the same.
    setObjectName(QStringLiteral("ModalFocusRule"));
    _reassess = new QTimer(this);
    _reassess->setSingleShot(true);
    // A zero interval fires once the event loop is reached again, so a menu closing and a dialog
    // opening in the same turn are judged together. Reassess relies on this to find the dialog's
    // opener.
    _reassess->setInterval(0);
    connect(_reassess, &QTimer::timeout, this, &ModalFocusRule::Reassess);
    // The history is written at once and not in the timer, since several focus changes in one turn
    // would otherwise leave only the last.
    connect(&window, &QQuickWindow::activeFocusItemChanged, this, [this] {
        FollowFocus();
        Schedule();
    });
    window.installEventFilter(this);
    WatchOverlay();
    Schedule();
}

ModalFocusRule& ModalFocusRule::Install(QQuickWindow& window)
{
    if (auto* rule = For(&window))
        return *rule;
    return *new ModalFocusRule(window);
}

ModalFocusRule* ModalFocusRule::For(const QQuickWindow* window)
{
    if (!window)
        return nullptr;
    return window->findChild<ModalFocusRule*>(QStringLiteral("ModalFocusRule"), Qt::FindDirectChildrenOnly);
}

void ModalFocusRule::RegisterLayer(QQuickItem& layer, int rank, LayerKind kind, bool isModal)
{
    auto& layers = Layers();
    Prune(layers);
    // Registering a layer again changes nothing: the first rank, kind and modality stay.
    if (std::any_of(layers.begin(), layers.end(), [&layer](const Layer& known) { return known.Item == &layer; }))
        return;
    layers.push_back({&layer, rank, kind, isModal});
    // Highest rank first, as Surfaces reports topmost first. The stable sort keeps registration
    // order among equal ranks, so the one registered earlier counts as above.
    std::stable_sort(layers.begin(), layers.end(), [](const Layer& a, const Layer& b) { return a.Rank > b.Rank; });
    new LayerWatcher(layer);
}

void ModalFocusRule::RegisterFrame(QQuickItem& frame)
{
    auto& frames = Frames();
    Prune(frames);
    if (std::find(frames.begin(), frames.end(), &frame) == frames.end())
        frames.emplace_back(&frame);
}

std::vector<ModalFocusRule::Surface> ModalFocusRule::Surfaces() const
{
    std::vector<Surface> found;
    if (!_window)
        return found;
    if (auto* overlay = qobject_cast<QQuickOverlay*>(_overlay.data())) {
        // In the order they are drawn, topmost first; a popup's item is its child.
        auto items = overlay->childItems();
        // Sorting by rising z and reading backwards puts later siblings first among equals: a, b
        // and c with z 0, 0 and 1 come out as c, b, a.
        std::stable_sort(items.begin(), items.end(), [](QQuickItem* a, QQuickItem* b) { return a->z() < b->z(); });
        for (auto at = items.crbegin(); at != items.crend(); ++at) {
            QQuickItem* item = *at;
            // The popup is the QObject parent of its item, while the visual parent is the overlay.
            // Overlay children without such a popup are skipped.
            auto* popup = qobject_cast<QQuickPopup*>(item->parent());
            if (!popup)
                continue;
            if (!item->isVisible())
                continue;
            const bool shownOnly = popup->inherits("QQuickToolTip") || (!popup->isModal() && !popup->hasFocus());
            found.push_back({item, popup->isModal(), !popup->inherits("QQuickMenu") && !shownOnly, shownOnly});
        }
    }
    for (const Layer& layer : Layers()) {
        if (!layer.Item || layer.Item->window() != _window || !layer.Item->isVisible())
            continue;
        if (layer.Kind == LayerKind::WholeWhileVisible) {
            found.push_back({layer.Item, layer.IsModal, true});
            continue;
        }
        const auto children = layer.Item->childItems();
        // Children with equal z are drawn in list order, the last on top, hence the reverse walk.
        for (auto child = children.crbegin(); child != children.crend(); ++child) {
            if ((*child)->isVisible())
                found.push_back({*child, layer.IsModal, true});
        }
    }
    return found;
}

QQuickItem* ModalFocusRule::TopModal() const
{
    for (const Surface& surface : Surfaces())
        if (surface.IsModal && surface.Item)
            return surface.Item;
    return nullptr;
}

bool ModalFocusRule::IsBehindModal(const QQuickItem& item)
{
    auto* rule = For(item.window());
    if (!rule)
        return false;
    const auto surfaces = rule->Surfaces();
    const auto top = std::find_if(surfaces.begin(), surfaces.end(), [](const Surface& s) { return s.IsModal; });
    if (top == surfaces.end())
        return false;
    // Looks at the topmost modal surface and whatever lies above it. With a menu over a dialog
    // over a panel, items in the menu and the dialog pass and those in the panel are behind.
    // IsRelated also spares the ancestors of these surfaces: hiding one would cut a screen reader
    // off from the dialog within it.
    for (auto above = surfaces.begin(); above != std::next(top); ++above)
        if (above->Item && IsRelated(*above->Item, item))
            return false;
    for (const auto& frame : Frames())
        if (frame && frame->window() == item.window() && IsRelated(*frame, item))
            return false;
    return true;
}

QQuickItem* ModalFocusRule::InitialFocus(QQuickItem& surface, bool isModal)
{
    const auto stops = StopsInside(surface);
    if (!isModal) {
        const auto stop = std::find_if(stops.begin(), stops.end(), [](QQuickItem* s) { return !IsField(*s); });
        return stop == stops.end() ? nullptr : *stop;
    }
    // Two passes, so a field wins over a default button even when the button comes earlier in Tab
    // order.
    for (QQuickItem* stop : stops)
        if (IsField(*stop))
            return stop;
    for (QQuickItem* stop : stops)
        if (IsDefaultButton(*stop))
            return stop;
    return stops.empty() ? nullptr : stops.front();
}

QQuickItem* ModalFocusRule::NextInside(QQuickItem& surface, QQuickItem* from, bool forward)
{
    // Focus outside the surface makes the walk start at the surface itself, which leads to its
    // first or last stop depending on direction.
    QQuickItem* start = IsInside(surface, from) ? from : &surface;
    QQuickItem* at = start;
    for (int step = 0; step < MaxChainSteps; ++step) {
        at = at->nextItemInFocusChain(forward);
        if (!at || at == start)
            break;
        if (IsInside(surface, at) && at != &surface && IsReachable(*at))
            return at;
    }
    // The walk came round without another stop. A control inside keeps the focus, so Tab in a
    // dialog with a single button stays on that button.
    return IsInside(surface, from) && from != &surface ? from : nullptr;
}

bool ModalFocusRule::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != _window || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Only plain Tab and Shift+Tab are handled; Ctrl, Alt or Meta with Tab passes on. Shift+Tab
    // may arrive as Key_Backtab or as Key_Tab with Shift, so both are read as backward.
    if ((key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab)
        || key->modifiers().testAnyFlags(Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return QObject::eventFilter(watched, event);
    const bool backward = key->key() == Qt::Key_Backtab || key->modifiers().testFlag(Qt::ShiftModifier);
    QQuickItem* modal = TopModal();
    QQuickItem* focused = _window->activeFocusItem();
    // A popup fences its own focus.
    if (!modal || (IsOnPopupOverlay(focused) && !IsOnPopupOverlay(modal)) || (IsOnPopupOverlay(modal) && IsInside(*modal, focused)))
        return QObject::eventFilter(watched, event);
    QQuickItem* next = NextInside(*modal, focused, !backward);
    if (!next && !IsInside(*modal, focused))
        next = InitialFocus(*modal);
    // With nothing inside to take it, Tab stays where it is rather than
    // reaching behind the dialog.
    if (next)
        next->forceActiveFocus(backward ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    return true;
}

void ModalFocusRule::Refresh()
{
    Schedule();
}

void ModalFocusRule::Schedule()
{
    // A running timer is not restarted, so a stream of changes cannot keep pushing Reassess back.
    if (!_reassess->isActive())
        _reassess->start();
}

void ModalFocusRule::WatchOverlay()
{
    // Connected only once: the slot below is a lambda, which Qt::UniqueConnection cannot guard
    // against duplicates. While there is no overlay, each Reassess tries again.
    if (_overlay || !_window)
        return;
    _overlay = QQuickOverlay::overlay(_window);
    if (!_overlay)
        return;
    connect(_overlay, &QQuickItem::childrenChanged, this, [this] {
        if (_overlay)
            WatchChildren(*_overlay);
        Schedule();
    });
    WatchChildren(*_overlay);
}

void ModalFocusRule::WatchChildren(QQuickItem& parent)
{
    for (QQuickItem* child : parent.childItems())
        connect(child, &QQuickItem::visibleChanged, this, &ModalFocusRule::Refresh, Qt::UniqueConnection);
}

void ModalFocusRule::FollowFocus()
{
    QQuickItem* focused = _window ? _window->activeFocusItem() : nullptr;
    const auto now = std::chrono::steady_clock::now();
    if (!IsRealFocus(focused)) {
        // Repeated loss to the same item adds no entry, so the time of the first loss stands.
        if (_focusHistory.empty() || !_focusHistory.back().IsLost || _focusHistory.back().Item != focused)
            _focusHistory.push_back({focused, true, now});
    } else {
        // The focus passing through a container on its way to a control was
        // never lost.
        while (!_focusHistory.empty() && _focusHistory.back().IsLost && now - _focusHistory.back().At < PassingThrough)
            _focusHistory.pop_back();
        // A control appears once, at its newest place, so moving back and forth between two
        // controls does not push older openers out.
        _focusHistory.erase(std::remove_if(_focusHistory.begin(), _focusHistory.end(),
                                           [focused](const FocusEntry& entry) { return entry.Item == focused; }),
                            _focusHistory.end());
        _focusHistory.push_back({focused, false, now});
    }
    // Each call adds at most one entry, so removing the oldest one is enough to keep the limit.
    if (_focusHistory.size() > FocusHistoryLength)
        _focusHistory.erase(_focusHistory.begin());
}

QQuickItem* ModalFocusRule::LatestFocusOutside(const QQuickItem& surface) const
{
    // What had the focus as the surface opened: the newest control outside
    // it, unless the focus had fallen to nothing before it moved inside.
    for (auto entry = _focusHistory.crbegin(); entry != _focusHistory.crend(); ++entry) {
        if (entry->Item && IsInside(surface, entry->Item))
            continue;
        // A lost or destroyed entry ends the search instead of falling through to an older
        // control, which was not what had the focus when the surface opened.
        if (entry->IsLost || !entry->Item)
            return nullptr;
        return IsShown(*entry->Item) ? entry->Item.data() : nullptr;
    }
    return nullptr;
}

// Stricter than IsBehindModal: with a modal open, only items inside it or inside a surface above
// it are usable. The window's frame and the dialog's ancestors are not.
bool ModalFocusRule::IsUsable(const QQuickItem* item, const std::vector<Surface>& surfaces) const
{
    if (!IsRealFocus(item) || item->window() != _window)
        return false;
    const auto top = std::find_if(surfaces.begin(), surfaces.end(), [](const Surface& s) { return s.IsModal; });
    if (top == surfaces.end())
        return true;
    for (auto above = surfaces.begin(); above != std::next(top); ++above)
        if (above->Item && IsInside(*above->Item, item))
            return true;
    return false;
}

void ModalFocusRule::Reassess()
{
    if (!_window)
        return;
    WatchOverlay();
    auto now = Surfaces();
    // Surfaces that are only shown go first, so a tool tip appearing over a dialog is not mistaken
    // for a new topmost surface.
    now.erase(std::remove_if(now.begin(), now.end(), [](const Surface& s) { return s.IsShownOnly; }), now.end());
    const auto isOpen = [&now](const QQuickItem* item) {
        return item && std::any_of(now.begin(), now.end(), [item](const Surface& s) { return s.Item == item; });
    };

    // What closed hands its opener on: to what opened from inside it, and
    // back to the focus when nothing is focused any more.
    QPointer<QQuickItem> giveBack;
    bool closed = false;
    std::vector<Opened> gone;
    for (auto opened = _opened.begin(); opened != _opened.end();) {
        if (isOpen(opened->Shown.Item)) {
            ++opened;
            continue;
        }
        gone.push_back(*opened);
        opened = _opened.erase(opened);
        if (QQuickItem* item = gone.back().Shown.Item) {
            // If A was opened from button X and B from inside A, closing A alone makes X the
            // opener of B, so closing B later returns to X.
            for (auto& later : _opened)
                if (!later.Opener || IsInside(*item, later.Opener))
                    later.Opener = gone.back().Opener;
        }
        // _opened is in opening order, so the first one found closed is the oldest. When A and B
        // close together, the focus goes back to X and not to the control in A that opened B.
        if (!closed)
            giveBack = gone.back().Opener;
        closed = true;
    }
    // A dialog opened from a menu that closed as it opened was opened by
    // what opened the menu.
    const auto openerOf = [&gone, this](const QQuickItem& surface) -> QQuickItem* {
        QQuickItem* opener = LatestFocusOutside(surface);
        // gone runs from the oldest closed surface to the newest. An opener inside a closed
        // surface, or none at all, is replaced by that surface's own opener.
        for (const Opened& closing : gone) {
            if (!opener || (closing.Shown.Item && IsInside(*closing.Shown.Item, opener)))
                opener = closing.Opener;
        }
        return opener;
    };
    // Opened bottom first; whether the topmost one is new.
    bool topAppeared = false;
    for (auto surface = now.crbegin(); surface != now.crend(); ++surface) {
        const bool known = std::any_of(_opened.begin(), _opened.end(),
                                       [&surface](const Opened& o) { return o.Shown.Item == surface->Item; });
        if (known || !surface->Item)
            continue;
        _opened.push_back({*surface, openerOf(*surface->Item)});
        // Set anew for each added surface, so it ends true only if the topmost one is new. A
        // surface appearing beneath one already open does not pull the focus down.
        topAppeared = surface->Item == now.front().Item;
    }

    QQuickItem* focused = _window->activeFocusItem();
    if (topAppeared) {
        const Surface& top = now.front();
        if (top.TakesFocus && top.Item && !IsSettledIn(focused, *top.Item)) {
            if (QQuickItem* first = InitialFocus(*top.Item, top.IsModal))
                first->forceActiveFocus(Qt::PopupFocusReason);
        }
    } else if (closed && !IsUsable(focused, now)) {
        QQuickItem* target = IsUsable(giveBack, now) ? giveBack.data() : nullptr;
        if (!target) {
            const auto top = std::find_if(now.begin(), now.end(), [](const Surface& s) { return s.IsModal && s.Item; });
            if (top != now.end())
                target = InitialFocus(*top->Item);
        }
        if (target)
            target->forceActiveFocus(Qt::PopupFocusReason);
    }
    AnnounceBackground();
}

void ModalFocusRule::AnnounceBackground()
{
    QQuickItem* top = TopModal();
    // The top is remembered even with no screen reader running, so one started later is told only
    // of changes from then on.
    if (top == _announcedTop || !QAccessible::isActive() || !_window) {
        _announcedTop = top;
        return;
    }
    // Each side branch on the way down to the dialog that opened or closed.
    QQuickItem* changed = top ? top : _announcedTop.data();
    _announcedTop = top;
    if (!changed)
        return;
    // Climbing from the dialog to the root, the siblings at each level are the parts whose showing
    // may have changed. The ancestors themselves are not announced, as they lead to the dialog.
    for (QQuickItem* at = changed; at && at->parentItem(); at = at->parentItem()) {
        for (QQuickItem* sibling : at->parentItem()->childItems())
            if (sibling != at)
                AnnounceShowing(*sibling);
    }
}

} // namespace Kestrova::Themes::Behaviours
