#pragma once

#include "Kv.Shared.Services.UI/Controls/ScrollViewer.h"
#include "Kv.Shared.Services.UI/Extensions/Enums.h"
#include "Kv.Shared.Services.UI/Extensions/PropertyBinding.h"

#include "Kv.Shared.Types/Color/ColorComponents.h"
#include "Kv.Shared.Types/LazySequence.h"

#include <QAbstractAnimation>
#include <QByteArray>
#include <QColor>
#include <QCoro/QCoroTask>
#include <QEasingCurve>
#include <QMarginsF>
#include <QPointF>
#include <QPropertyAnimation>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QRectF>
#include <QSharedPointer>
#include <QVersionNumber>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

namespace Kestrova::Shared::Services::Extensions {

// Utility operations over Qt Quick items. Everything runs on the UI thread
// of the item's window; the waits resume there and give up after a
// time-out.
class UIFrameworkExtensions
{
public:
    using ScrollViewer = Controls::ScrollViewer;

    // Visual tree. The parent of an item is its logical parent (the nearest
    // item among its QObject parents) when that differs from its visual
    // parent, else the visual parent; walks never yield the start.
    static QQuickItem* GetParentObject(const QQuickItem* child);
    static Types::LazySequence<QQuickItem*> TraverseParents(QQuickItem* child);
    static Types::LazySequence<QQuickItem*> TraverseChildren(QQuickItem* obj);
    static bool IsDescendentOf(QQuickItem* descendent, const QQuickItem* ancestor);
    static QQuickItem* GetImplementationRoot(const QQuickItem* obj);

    template <typename T>
    static T* TryFindParent(QQuickItem* child)
    {
        for (QQuickItem* parent : TraverseParents(child).Enumerate())
            if (auto* typed = qobject_cast<T*>(parent))
                return typed;
        return nullptr;
    }

    template <typename T = QQuickItem>
    static T* TryFindSibling(QQuickItem* origin, bool includeAncestors = false)
    {
        QQuickItem* found = FindSibling(origin, includeAncestors, [](QQuickItem* item) { return qobject_cast<T*>(item) != nullptr; });
        return qobject_cast<T*>(found);
    }
    static QQuickItem* FindSibling(QQuickItem* origin, bool includeAncestors, const std::function<bool(QQuickItem*)>& match);

    // Visual states: the StateGroups of a control's template.
    static QList<QObject*> GetVisualStateGroups(QQuickItem* element, bool useImplementationRoot = false);
    static QObject* TryFindVisualState(QQuickItem* element, const QString& stateName, bool useImplementationRoot = false);
    static bool GotoState(QQuickItem* control, const QString& stateName, bool useTransitions = true);
    // True once the group reports that very state; false at once for an
    // unknown group or state, or a state already current.
    static QCoro::Task<bool> GotoStateAsync(QQuickItem* control, QString groupName, QString stateName);
    // TryFindVisualState with a turn of the event loop before the first
    // group and after each group without the state.
    static QCoro::Task<QObject*> TryFindVisualStateAsync(QQuickItem* element, QString stateName, bool useImplementationRoot = false);
    // False when the state cannot be entered; else true after a turn of the
    // event loop (transitions are not awaited).
    static QCoro::Task<bool> GotoStateAndYield(QQuickItem* control, QString stateName, bool useTransitions = true);

    // True once the selection changes (a change made by updateSelection,
    // run after the wait is armed, counts); false at once when the update
    // leaves the selection as it was, and after the time-out. The list is a
    // QItemSelectionModel, or an item with a notifying currentIndex (a QML
    // ListView).
    static QCoro::Task<bool> SelectionChangedAsync(QObject* listViewBase, std::function<void()> updateSelection = {});

    // Shows BGRA8 premultiplied pixels in a QML Image (encoded as PNG at the
    // screen's DPI); true once the image opened, false when it failed, after
    // the time-out, or at once for a buffer shorter than the size says, a
    // size below one pixel, or the same picture already shown.
    static QCoro::Task<bool> SetSourceAsync(QObject* image, double pixelWidth, double pixelHeight, QByteArray pixels);

    // Binds targetProperty of target to the source (see PropertyBinding),
    // already applied.
    static PropertyBinding* SetBinding(QObject* target, const QByteArray& targetProperty, QObject* source,
                                       std::optional<QString> sourcePath = std::nullopt, BindingMode mode = BindingMode::OneWay,
                                       std::optional<BindingConverter> converter = std::nullopt,
                                       UpdateSourceTrigger trigger = UpdateSourceTrigger::Default);

    // The alpha of an image, a shape or a text, as a grab of the element
    // (its image() once ready() fires); null for other elements, or one
    // that is not in a window.
    static bool HasMask(const QQuickItem* element);
    static QSharedPointer<QQuickItemGrabResult> TryGetMask(QQuickItem* element);

    // Focus with retries: attempts + 1 calls, delay apart.
    static QCoro::Task<bool> TryFocus(QQuickItem* control, Qt::FocusReason reason = Qt::OtherFocusReason,
                                      uint32_t attempts = 10, uint32_t delay = 10);
    static QCoro::Task<bool> TryFocusWith(std::function<bool()> attempt, uint32_t attempts, uint32_t delay);
    // The focus target that "unfocused" means: the first item of the window
    // that takes focus on Tab.
    static QQuickItem* FirstFocusableItem(QQuickItem* root);

    // Scrolling.
    static QRectF GetViewport(const ScrollViewer* viewer, double horizontalOffset, double verticalOffset);
    static QRectF GetViewport(const ScrollViewer* viewer, QPointF offset) { return GetViewport(viewer, offset.x(), offset.y()); }
    static QRectF GetViewport(const ScrollViewer* viewer);
    static QRectF GetExtent(const ScrollViewer* viewer);
    static void ScrollIntoView(ScrollViewer* viewer, QQuickItem* element, QMarginsF padding = {}, bool useAnimations = true);
    static void ScrollToElement(ScrollViewer* viewer, QQuickItem* element, bool isVerticalScrolling = true,
                                bool smoothScrolling = true, std::optional<float> zoomFactor = std::nullopt,
                                bool bringToTopOrLeft = true);
    // True after the first final report; false at once when the viewer
    // refuses the request or it would not move the view.
    static QCoro::Task<bool> ChangeViewAsync(ScrollViewer* viewer, std::optional<double> horizontalOffset,
                                             std::optional<double> verticalOffset, std::optional<float> zoomFactor,
                                             bool disableAnimation = false);

    static QCoro::Task<void> ScrollToElementAsync(ScrollViewer* viewer, QQuickItem* element, bool isVerticalScrolling = true,
                                                  bool smoothScrolling = true, std::optional<float> zoomFactor = std::nullopt,
                                                  bool bringToTopOrLeft = true);
    // False at once when the viewer refuses; else true after a fixed
    // settle time.
    static QCoro::Task<bool> AnimateTo(ScrollViewer* viewer, std::optional<double> horizontalOffset,
                                       std::optional<double> verticalOffset, std::optional<double> scale = std::nullopt);
    static constexpr uint32_t AnimateToSettleMs = 500;

    // Children of a canvas: an item placed by its position.
    static void AddChild(QQuickItem* canvas, QQuickItem* element, double left, double top);
    static void AddChild(QQuickItem* canvas, QQuickItem* element, QPointF offset) { AddChild(canvas, element, offset.x(), offset.y()); }
    static void InsertChild(QQuickItem* canvas, int index, QQuickItem* element, double left, double top);
    static void InsertChild(QQuickItem* canvas, int index, QQuickItem* element, QPointF offset)
    {
        InsertChild(canvas, index, element, offset.x(), offset.y());
    }
    static void SetCanvasOffset(QQuickItem* element, double left, double top) { element->setPosition({left, top}); }
    static void SetCanvasOffset(QQuickItem* element, QPointF offset) { element->setPosition(offset); }

    // Handlers that see events whether or not the item handles them: an
    // event filter that observes and never consumes. The returned object
    // is the handler; deleting it (or RemoveHandler) detaches it.
    using EventHandler = std::function<void(QEvent*)>;
    static QObject* AddHandler(QQuickItem* element, QList<QEvent::Type> types, EventHandler handler);
    static void RemoveHandler(QObject* handler) { delete handler; }
    static QObject* AddHandlerKeyDown(QQuickItem* element, EventHandler handler);
    static QObject* AddHandlerPointerEntered(QQuickItem* element, EventHandler handler);
    static QObject* AddHandlerPointerPressed(QQuickItem* element, EventHandler handler);
    static QObject* AddHandlerPointerMoved(QQuickItem* element, EventHandler handler);
    static QObject* AddHandlerPointerReleased(QQuickItem* element, EventHandler handler);
    static QObject* AddHandlerPointerExited(QQuickItem* element, EventHandler handler);

    // Animation.
    static QPropertyAnimation* Animate(QObject* target, std::optional<double> from, double to, const QByteArray& propertyName,
                                       int duration = 400, int delay = 0, std::optional<QEasingCurve> easing = std::nullopt,
                                       std::function<void()> completed = {});
    static QCoro::Task<void> FadeIn(QQuickItem* element, uint32_t duration, std::optional<double> from, double to,
                                    QEasingCurve easing = QEasingCurve::Linear);
    // True when the animation ran to its end; false for none, or when it
    // did not finish within its duration plus the wait's time-out.
    static QCoro::Task<bool> BeginAsync(QAbstractAnimation* animation);

    // Geometry.
    static QPointF GetPosition(const QQuickItem* element, const QQuickItem* relatedTo);
    static std::optional<QRectF> GetBoundsRelativeTo(const QQuickItem* element, const QQuickItem* otherElement);
    static QRectF GetElementRect(const QQuickItem* element);
    static bool IsFullyVisibile(const QQuickItem* element, const QQuickItem* parent);

    // Colours (ARGB numbers: alpha in bits 24-31).
    static QColor ToColor(uint32_t numericValue);
    static QColor ToColor(int32_t numericValue);
    static QColor ToColor(Types::Color::ColorComponents components);
    static uint32_t ToNumericValue(const QColor& color);
    static Types::Color::ColorComponents ToComponents(const QColor& color);
    // A brush is a colour with an opacity; none gives the default components.
    static Types::Color::ColorComponents ToComponents(const std::optional<QColor>& brush, float opacity);
    static QColor WithOpacity(const QColor& color, float opacity);
    static QColor Invert(const QColor& color);

    static void SetCursor(QQuickItem* item, Qt::CursorShape type);

    // The operating system's version, from its kernel version.
    static QVersionNumber GetVersion();
    // A version packed as 16-bit fields, major first.
    static QVersionNumber ToVersion(uint64_t packed);

    static Visibility Inverse(Visibility visible) { return visible == Visibility::Visible ? Visibility::Collapsed : Visibility::Visible; }
};

} // namespace Kestrova::Shared::Services::Extensions
