/*
 * Draws a scroll arrow from two lines that meet at a tip, flattens it to a straight line when
 * there is nothing left to scroll, and raises Move while it is clicked or held. Redraw puts the
 * geometry in place at once, while AnimateExtent and UpdateColour glide the outer line ends, the
 * fade and the colour towards the current state. Pointer calls drive a one-shot timer that OnTick
 * starts again for as long as the press lasts. Timer callbacks come back through the application's
 * event queue, and a generation number tells stale ones apart.
 */
#include "Kv.App/Controls/Toolbar/ToolbarScrollChevron.h"

#include "Kv.Shared.Services.UI/Controls/AccessibleItem.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Types/Async/TimeSource.h"

#include <QCoreApplication>
#include <QEasingCurve>
#include <QGuiApplication>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QStyleHints>
#include <QtQml/qqml.h>

#include <algorithm>
#include <chrono>
#include <mutex>

namespace Kestrova::Controls::Toolbar {

ToolbarScrollChevron::ToolbarScrollChevron(QQuickItem* parent)
    : TemplatedControl(QUrl(QStringLiteral("qrc:/Kestrova/App/Themes/Generic/ToolbarScrollChevron.qml")), parent)
{
    Register();
    SetAccessibleRole(QAccessible::Button);
    UpdateAccessibleName();
}

ToolbarScrollChevron::~ToolbarScrollChevron()
{
    *_alive = false;
    delete TemplateRoot();
}

void ToolbarScrollChevron::Register()
{
    static std::once_flag once;
    std::call_once(once, [] {
        qmlRegisterType<ToolbarScrollChevron>("Kestrova.Controls", 1, 0, "ToolbarScrollChevron");
    });
}

void ToolbarScrollChevron::SetOrientation(ToolbarScrollChevronOrientation value)
{
    if (_orientation == value)
        return;
    _orientation = value;
    Q_EMIT orientationChanged();
    UpdateAccessibleName();
    // A turn snaps the lines to the new direction; only a change of extent is meant to glide.
    Redraw();
}

void ToolbarScrollChevron::UpdateAccessibleName()
{
    const char* key = "ToolbarScrollUp";
    switch (_orientation) {
    case ToolbarScrollChevronOrientation::Up: key = "ToolbarScrollUp"; break;
    case ToolbarScrollChevronOrientation::Down: key = "ToolbarScrollDown"; break;
    case ToolbarScrollChevronOrientation::Left: key = "ToolbarScrollLeft"; break;
    case ToolbarScrollChevronOrientation::Right: key = "ToolbarScrollRight"; break;
    }
    SetAccessibleDefaultName(Shared::Services::Localization::Localizer::Localize(QString::fromLatin1(key)));
}

void ToolbarScrollChevron::SetIsAtExtent(bool value)
{
    if (_isAtExtent == value)
        return;
    _isAtExtent = value;
    // At its extent it scrolls nothing: a line, no button, for a screen reader too.
    Shared::Services::Controls::AccessibleItem::SetIgnored(*this, value);
    Q_EMIT isAtExtentChanged();
    // Redraw is left out on purpose: it would put the lines at their end points and leave the
    // animation nothing to show. The gradient and active area do not depend on the extent.
    AnimateExtent();
}

void ToolbarScrollChevron::SetColours(QColor inactive, QColor active, QColor pointerOver, QColor pointerDown,
                                      QColor fade)
{
    _inactiveChevronColour = inactive;
    _activeChevronColour = active;
    _pointerOverColour = pointerOver;
    _pointerDownColour = pointerDown;
    _backgroundFadeColour = fade;
    Redraw();
    UpdateColour();
}

void ToolbarScrollChevron::SetPadding(const QMarginsF& value)
{
    if (_padding == value)
        return;
    _padding = value;
    Redraw();
}

void ToolbarScrollChevron::OnApplyTemplate()
{
    Redraw();
    AnimateExtent();
}

void ToolbarScrollChevron::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    TemplatedControl::geometryChange(newGeometry, oldGeometry);
    // A pure move changes no line, so only a new size goes on.
    if (newGeometry.size() == oldGeometry.size())
        return;
    Redraw();
    // Must follow Redraw: it stops a running animation whose targets belong to the old size and
    // would otherwise overwrite the new lines.
    AnimateExtent();
}

void ToolbarScrollChevron::Redraw()
{
    const double W = std::max(0.0, width() - 1), H = std::max(0.0, height() - 1);
    // A side of one pixel or less leaves nothing to draw. The signal is raised only on the step
    // from drawn to not drawn, and stopping here also keeps the divisions by W and H below from
    // dividing by zero.
    if (W == 0 || H == 0) {
        if (_drawn) {
            _drawn = false;
            Q_EMIT geometryPartsChanged();
        }
        return;
    }
    const double w = std::max(0.0, W - _padding.left() - _padding.right());
    const double h = std::max(0.0, H - _padding.top() - _padding.bottom());
    const bool ext = _isAtExtent;
    constexpr double s = SqueezeFactor;
    QLineF a = _a, b = _b;
    switch (_orientation) {
    case ToolbarScrollChevronOrientation::Up:
    case ToolbarScrollChevronOrientation::Down: {
        const bool up = _orientation == ToolbarScrollChevronOrientation::Up;
        const double outer = up ? (ext ? 0 : h) : (ext ? h : 0);
        const double tip = up ? 0 : h;
        // With width 41, height 21 and no padding, Up runs from (40s, 20) to the tip (20, 0) and
        // on to (40(1 - s), 20). At the extent the outer ends move to (0, 0) and (40, 0), level
        // with the tip, which makes a flat line.
        a = QLineF(ext ? 0 : w * s, outer, w / 2, tip);
        b = QLineF(w / 2, tip, ext ? w : w * (1 - s), outer);
        // Gradient points are fractions of the full size. With H 20 and vertical padding 5, h is
        // 15, so Up runs from 0.75 to 1.
        _gradientStart = up ? QPointF(0, h / H) : QPointF(0, 1);
        _gradientEnd = up ? QPointF(0, 1) : QPointF(0, h / H);
        // Down sits flush with the bottom edge: height 21 and h 15 start the area at 6.
        _activeArea = QRectF(0, up ? 0 : height() - h, W, h);
        break;
    }
    case ToolbarScrollChevronOrientation::Left:
    case ToolbarScrollChevronOrientation::Right: {
        const bool left = _orientation == ToolbarScrollChevronOrientation::Left;
        const double outer = left ? (ext ? 0 : w) : (ext ? w : 0);
        const double tip = left ? 0 : w;
        a = QLineF(outer, ext ? 0 : h * s, tip, h / 2);
        b = QLineF(tip, h / 2, outer, ext ? h : h * (1 - s));
        _gradientStart = left ? QPointF(w / W, 0) : QPointF(1, 0);
        _gradientEnd = left ? QPointF(1, 0) : QPointF(w / W, 0);
        _activeArea = QRectF(left ? 0 : width() - w, 0, w, H);
        break;
    }
    }
    _drawn = true;
    Q_EMIT geometryPartsChanged();
    // Lines signal apart from the other parts, and only when a point has really moved.
    if (a != _a || b != _b) {
        _a = a;
        _b = b;
        Q_EMIT linesChanged();
    }
}

void ToolbarScrollChevron::AnimateExtent()
{
    const double W = std::max(0.0, width() - 1) - _padding.left() - _padding.right();
    const double H = std::max(0.0, height() - 1) - _padding.top() - _padding.bottom();
    const bool ext = _isAtExtent;
    constexpr double s = SqueezeFactor;
    // Only the outer ends are animated; the tip is the same in both shapes and stays where Redraw
    // put it.
    QPointF aStart, bEnd;
    switch (_orientation) {
    case ToolbarScrollChevronOrientation::Up:
        aStart = {ext ? 0 : W * s, ext ? 0 : H};
        bEnd = {ext ? W : W * (1 - s), ext ? 0 : H};
        break;
    case ToolbarScrollChevronOrientation::Down:
        aStart = {ext ? 0 : W * s, ext ? H : 0};
        bEnd = {ext ? W : W * (1 - s), ext ? H : 0};
        break;
    case ToolbarScrollChevronOrientation::Left:
        aStart = {ext ? 0 : W, ext ? 0 : H * s};
        bEnd = {ext ? 0 : W, ext ? H : H * (1 - s)};
        break;
    case ToolbarScrollChevronOrientation::Right:
        aStart = {ext ? W : 0, ext ? 0 : H * s};
        bEnd = {ext ? W : 0, ext ? H : H * (1 - s)};
        break;
    }
    // Two running groups would write the same properties against each other, so the old one is
    // stopped first.
    if (_extentAnimation)
        _extentAnimation->stop();
    auto* group = new QParallelAnimationGroup(this);
    // No start value is set, so each animation begins at the property's present value and a
    // reversal halfway does not jump. The names are looked up at run time, so renaming a property
    // must be matched here.
    const auto add = [&](const char* property, const QVariant& target) {
        auto* animation = new QPropertyAnimation(this, property, group);
        animation->setDuration(ExtentAnimationMs);
        animation->setEasingCurve(QEasingCurve::OutCubic);
        animation->setEndValue(target);
        group->addAnimation(animation);
    };
    add("lineAStart", aStart);
    add("lineBEnd", bEnd);
    add("fadeOpacity", ext ? 0.0 : 1.0);
    _extentAnimation = group;
    group->start(QAbstractAnimation::DeleteWhenStopped);
    UpdateColour();
}

void ToolbarScrollChevron::UpdateColour()
{
    QColor colour = _inactiveChevronColour;
    // The extent outranks the pointer, and the pressed colour needs the pointer to be over the
    // chevron: dragging off while pressed goes back to the active colour.
    if (!_isAtExtent) {
        colour = _activeChevronColour;
        if (_pointerOver)
            colour = _pointerDown ? _pointerDownColour : _pointerOverColour;
    }
    // _currentColour holds the target, not the colour on screen, so a repeated call during a fade
    // does not restart it.
    if (colour.rgba() == _currentColour.rgba())
        return;
    _currentColour = colour;
    if (_colourAnimation)
        _colourAnimation->stop();
    auto* animation = new QPropertyAnimation(this, "lineColour", this);
    animation->setDuration(ColourAnimationMs);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    animation->setEndValue(colour);
    _colourAnimation = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void ToolbarScrollChevron::OnPointerEntered()
{
    _pointerOver = true;
    UpdateColour();
}

void ToolbarScrollChevron::OnPointerExited()
{
    _pointerOver = false;
    UpdateColour();
}

void ToolbarScrollChevron::OnPointerPressed()
{
    _pointerDown = true;
    _firstTick = true;
    _hasScrolled = false;
    // The first wait is the system's double-click interval, which separates a click from a hold.
    // With 400 ms, holding gives the click amount at about 400, the hold amount at about 800, then
    // one hold amount per HoldIntervalMs.
    _interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    StartTimer(_interval);
    UpdateColour();
}

void ToolbarScrollChevron::OnPointerReleased()
{
    // Stopping first makes a tick already waiting in the queue stale, so a short click gives one
    // move, not two. Once a tick has run, _hasScrolled keeps the release from adding another.
    StopTimer();
    if (_pointerDown && !_hasScrolled)
        RaiseMove(_clickMoveAmount);
    _pointerDown = false;
    UpdateColour();
}

void ToolbarScrollChevron::OnTick()
{
    if (_firstTick) {
        _hasScrolled = true;
        _firstTick = false;
        RaiseMove(_clickMoveAmount);
    } else {
        _interval = HoldIntervalMs;
        RaiseMove(_holdMoveAmount);
    }
    StartTimer(_interval);
}

void ToolbarScrollChevron::RaiseMove(double amount)
{
    // The timer goes on while the button is held at the extent, so moves resume if the extent is
    // left during the press.
    if (_isAtExtent)
        return;
    Move.Raise(amount);
}

void ToolbarScrollChevron::StartTimer(int milliseconds)
{
    // Scheduled callbacks are not cancelled, only outdated. If a press makes the number 5 and the
    // release makes it 6, the callback carrying 5 returns without a tick.
    const uint64_t generation = ++_timerGeneration;
    std::weak_ptr<bool> alive = _alive;
    QPointer<ToolbarScrollChevron> self = this;
    Shared::Types::Async::TimeSource::Current()->Schedule(
        std::chrono::milliseconds(milliseconds), [alive, self, generation] {
            // The chevron is checked on the UI thread, never here.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [alive, self, generation] {
                    // Lifetime is tested before the generation is read, since the chevron may be
                    // gone by now; that is also why the call is posted to the application object
                    // and not to the chevron.
                    if (alive.expired() || !self || self->_timerGeneration != generation)
                        return;
                    self->OnTick();
                },
                Qt::QueuedConnection);
        });
}

void ToolbarScrollChevron::StopTimer()
{
    ++_timerGeneration;
}

// This and the setters below take the animation's steps. The equality checks keep steps that
// change nothing, such as those after a resize already placed by Redraw, from waking the bindings.
void ToolbarScrollChevron::SetLineAStart(QPointF value)
{
    if (_a.p1() == value)
        return;
    _a.setP1(value);
    Q_EMIT linesChanged();
}

void ToolbarScrollChevron::SetLineBEnd(QPointF value)
{
    if (_b.p2() == value)
        return;
    _b.setP2(value);
    Q_EMIT linesChanged();
}

void ToolbarScrollChevron::SetLineColour(const QColor& value)
{
    if (_lineColour == value)
        return;
    _lineColour = value;
    Q_EMIT lineColourChanged();
}

void ToolbarScrollChevron::SetFadeOpacity(double value)
{
    if (_fadeOpacity == value)
        return;
    _fadeOpacity = value;
    Q_EMIT fadeOpacityChanged();
}

} // namespace Kestrova::Controls::Toolbar
