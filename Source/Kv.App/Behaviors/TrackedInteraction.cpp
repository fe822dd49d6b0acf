/*
 * Follows mouse and touch presses and releases through one event filter shared by the watched
 * windows, and remembers which tracked element was hit so that a popup can open there later. The
 * filter hit-tests the window's item tree, walks outwards from the deepest item to the outermost
 * tracked element, and stores both in process-wide weak pointers. FlyoutVisibility reads that
 * owner when isOpen turns true, so an interaction has to be recorded first. The popup's own
 * signals come back through a guarded path that updates isOpen without driving the popup again.
 */
#include "Kv.App/Behaviors/TrackedInteraction.h"

#include "Kv.Shared.Services.UI/Extensions/UIFrameworkExtensions.h"

#include <QMouseEvent>
#include <QQuickWindow>
#include <QTouchEvent>

#include <vector>

namespace Kestrova::Behaviors {

using Shared::Services::Extensions::UIFrameworkExtensions;

namespace {

QPointer<QQuickItem>& TrackedInteractionOwner()
{
    static QPointer<QQuickItem> owner;
    return owner;
}

QPointer<QQuickItem>& TrackedInteractionSource()
{
    static QPointer<QQuickItem> source;
    return source;
}

// Entries are weak, and null ones are removed only at the next attach or detach, so a reader can
// meet them in between.
std::vector<QPointer<QQuickItem>>& TrackedInteractionElements()
{
    static std::vector<QPointer<QQuickItem>> elements;
    return elements;
}

bool IsTrackedElement(const QQuickItem* item)
{
    for (const auto& element : TrackedInteractionElements())
        if (element == item)
            return true;
    return false;
}

// Goes through the children from last to first, since among siblings with equal z the later one is
// painted on top. It descends into the first match only, and returns the item itself when no child
// contains the point.
QQuickItem* TrackedInteractionDeepestAt(QQuickItem* item, QPointF scenePoint)
{
    const QList<QQuickItem*> children = item->childItems();
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        QQuickItem* child = *it;
        if (child->isVisible() && child->isEnabled() && child->contains(child->mapFromScene(scenePoint)))
            return TrackedInteractionDeepestAt(child, scenePoint);
    }
    return item;
}

// One filter for every window with a tracked element: it sees presses and
// releases before any control handles them.
class TrackedInteractionWindowFilter final : public QObject
{
public:
    static TrackedInteractionWindowFilter& Instance()
    {
        // Created on first use and never deleted, so windows can keep it as their filter until the
        // process ends.
        static auto* filter = new TrackedInteractionWindowFilter;
        return *filter;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = qobject_cast<QQuickWindow*>(watched);
        if (!window)
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
            TrackedInteraction::OnPointerInteraction(window, static_cast<QMouseEvent*>(event)->scenePosition());
            break;
        case QEvent::TouchBegin:
        case QEvent::TouchEnd: {
            // With several fingers down, only the first point of the event is used.
            const auto& points = static_cast<QTouchEvent*>(event)->points();
            if (!points.isEmpty())
                TrackedInteraction::OnPointerInteraction(window, points.first().scenePosition());
            break;
        }
        default:
            break;
        }
        // False lets the event go on to the window, so tracking never consumes input.
        return false;
    }
};

} // namespace

TrackedInteraction::~TrackedInteraction()
{
    // While this body runs, virtual calls still reach this class's OnDetaching; from the base
    // destructor they no longer would.
    Detach();
}

QQuickItem* TrackedInteraction::Owner() { return TrackedInteractionOwner(); }
void TrackedInteraction::SetOwner(QQuickItem* value) { TrackedInteractionOwner() = value; }
QQuickItem* TrackedInteraction::Source() { return TrackedInteractionSource(); }
void TrackedInteraction::SetSource(QQuickItem* value) { TrackedInteractionSource() = value; }

void TrackedInteraction::OnPointerInteraction(QQuickWindow* window, QPointF scenePoint)
{
    if (!window)
        return;
    QQuickItem* source = TrackedInteractionDeepestAt(window->contentItem(), scenePoint);
    // The event bubbles from the source outwards and every tracked element
    // on the way records itself: the outermost one is the last.
    QQuickItem* owner = IsTrackedElement(source) ? source : nullptr;
    // With tracked A around tracked B around a plain button, a press on the button gives the
    // button as source and A as owner, because A overwrites B.
    for (QQuickItem* parent : UIFrameworkExtensions::TraverseParents(source).Enumerate())
        if (IsTrackedElement(parent))
            owner = parent;
    // A hit outside the tracked elements leaves the previous owner and source in place.
    if (!owner)
        return;
    SetOwner(owner);
    SetSource(source);
}

void TrackedInteraction::OnAttached()
{
    QQuickItem* element = AssociatedObject();
    auto& elements = TrackedInteractionElements();
    std::erase_if(elements, [](const QPointer<QQuickItem>& e) { return e.isNull(); });
    elements.emplace_back(element);
    WatchWindow(element->window());
    // The element may have no window yet or may move to another one; either way the new window
    // gets the filter.
    connect(element, &QQuickItem::windowChanged, this, &TrackedInteraction::WatchWindow);
}

void TrackedInteraction::OnDetaching()
{
    QQuickItem* element = AssociatedObject();
    auto& elements = TrackedInteractionElements();
    std::erase_if(elements, [element](const QPointer<QQuickItem>& e) { return e.isNull() || e == element; });
    // The window keeps the shared filter, since other tracked elements may still be in it.
    if (element)
        disconnect(element, nullptr, this, nullptr);
}

void TrackedInteraction::WatchWindow(QQuickWindow* window)
{
    // Installing twice keeps one filter.
    if (window)
        window->installEventFilter(&TrackedInteractionWindowFilter::Instance());
}

FlyoutVisibility::~FlyoutVisibility()
{
    Detach();
}

bool FlyoutVisibility::Accepts(QObject* element) const { return element && element->inherits("QQuickPopup"); }

void FlyoutVisibility::OnAttached()
{
    QObject* flyout = AssociatedObject();
    connect(flyout, SIGNAL(opened()), this, SLOT(OnFlyoutOpened()));
    connect(flyout, SIGNAL(closed()), this, SLOT(OnFlyoutClosed()));
}

void FlyoutVisibility::OnDetaching()
{
    if (QObject* flyout = AssociatedObject())
        disconnect(flyout, nullptr, this, nullptr);
}

void FlyoutVisibility::SetIsOpen(bool value)
{
    // The flag is stored before the popup is driven, so the opened or closed signal that follows
    // finds an equal value and stops here.
    if (_isOpen == value)
        return;
    _isOpen = value;
    Q_EMIT isOpenChanged();
    OnIsOpenChanged(value);
}

void FlyoutVisibility::OnIsOpenChanged(bool open)
{
    QObject* flyout = AssociatedObject();
    // While a popup signal is being mirrored, the popup is already in the wanted state and must
    // not be opened or closed again.
    if (_isInternal || !flyout)
        return;
    if (!open) {
        QMetaObject::invokeMethod(flyout, "close");
        return;
    }
    // A destroyed owner reads as none: the flyout stays closed.
    QQuickItem* owner = TrackedInteraction::Owner();
    if (!owner)
        return;
    // The parent has to be set before opening, because a popup is positioned relative to it.
    flyout->setProperty("parent", QVariant::fromValue(owner));
    QMetaObject::invokeMethod(flyout, "open");
}

void FlyoutVisibility::SetFromFlyout(bool value)
{
    _isInternal = true;
    SetIsOpen(value);
    _isInternal = false;
}

void FlyoutVisibility::OnFlyoutOpened() { SetFromFlyout(true); }
void FlyoutVisibility::OnFlyoutClosed() { SetFromFlyout(false); }

} // namespace Kestrova::Behaviors
