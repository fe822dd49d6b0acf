/*
 * Filters the window's key presses and turns Tab and Shift+Tab into focus moves within the open
 * modal. Watch keeps the filter on the window the anchor is in; eventFilter asks ActiveModal for
 * the modal and NextInside for the item to focus, and swallows the key once it has set the focus.
 * With no modal, with the focus in a popup or with nothing to focus, the key goes on to Qt.
 */
#include "Kv.App/Views/Workspace/ModalFocusTrap.h"

#include <QKeyEvent>
#include <QQuickWindow>

namespace Kestrova::Views::Workspace {

namespace {

// Items of a popup live on the window's overlay: the popup keeps their focus.
bool IsOnPopupOverlay(const QQuickItem* item)
{
    for (const QQuickItem* at = item; at; at = at->parentItem()) {
        const char* name = at->metaObject()->className();
        if (qstrcmp(name, "QQuickOverlay") == 0 || qstrcmp(name, "QQuickPopupItem") == 0)
            return true;
    }
    return false;
}

bool IsInside(const QQuickItem& modal, const QQuickItem* item)
{
    return item && (item == &modal || modal.isAncestorOf(item));
}

bool IsReachable(const QQuickItem& item)
{
    if (!item.isEnabled() || !item.activeFocusOnTab())
        return false;
    for (const QQuickItem* at = &item; at; at = at->parentItem())
        if (!at->isVisible())
            return false;
    return true;
}

// The whole focus chain of a window is far shorter; a guard for a cycle
// that never comes back.
constexpr int MaxChainSteps = 4000;

} // namespace

ModalFocusTrap::ModalFocusTrap(QQuickItem& anchor, OpenModals openModals, QObject* parent)
    : QObject(parent), _anchor(&anchor), _openModals(std::move(openModals))
{
    _windowChanged = QObject::connect(&anchor, &QQuickItem::windowChanged, this, [this](QQuickWindow* window) { Watch(window); });
    // windowChanged reports later moves only, so the window the anchor already has is taken up
    // here.
    Watch(anchor.window());
}

ModalFocusTrap::~ModalFocusTrap()
{
    QObject::disconnect(_windowChanged);
    if (_window)
        _window->removeEventFilter(this);
}

void ModalFocusTrap::Watch(QQuickWindow* window)
{
    if (_window == window)
        return;
    if (_window)
        _window->removeEventFilter(this);
    _window = window;
    if (_window)
        _window->installEventFilter(this);
}

QQuickItem* ModalFocusTrap::ActiveModal() const
{
    if (!_openModals)
        return nullptr;
    for (QQuickItem* modal : _openModals())
        if (modal && modal->isVisible())
            return modal;
    return nullptr;
}

QQuickItem* ModalFocusTrap::NextInside(QQuickItem& modal, QQuickItem* from, bool forward)
{
    // Take the chain A, M, F1, F2, B, where modal M holds F1 and F2. Tab from F2 passes B, A and M
    // and lands on F1. Shift+Tab from A starts at M, passes A and B and lands on F2.
    QQuickItem* start = IsInside(modal, from) ? from : &modal;
    // From outside, Shift+Tab starts at the end: the chain before the modal.
    QQuickItem* at = start;
    for (int step = 0; step < MaxChainSteps; ++step) {
        at = at->nextItemInFocusChain(forward);
        // Back at the start, the whole chain has been tried.
        if (!at || at == start)
            break;
        if (IsInside(modal, at) && at != &modal && IsReachable(*at))
            return at;
    }
    // A modal with a single field gives that field back: the key is still swallowed, so Qt does
    // not carry the focus out.
    return IsInside(modal, from) && from != &modal ? from : nullptr;
}

bool ModalFocusTrap::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != _window || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool backward = key->key() == Qt::Key_Backtab || (key->key() == Qt::Key_Tab && key->modifiers().testFlag(Qt::ShiftModifier));
    // Shift is not among these, as Shift+Tab is handled here; Ctrl+Tab and the like pass on.
    if ((key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab)
        || key->modifiers().testAnyFlags(Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return QObject::eventFilter(watched, event);
    QQuickItem* modal = ActiveModal();
    QQuickItem* focused = _window->activeFocusItem();
    if (!modal || IsOnPopupOverlay(focused))
        return QObject::eventFilter(watched, event);
    QQuickItem* next = NextInside(*modal, focused, !backward);
    if (!next)
        return QObject::eventFilter(watched, event);
    next->forceActiveFocus(backward ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    return true;
}

} // namespace Kestrova::Views::Workspace
