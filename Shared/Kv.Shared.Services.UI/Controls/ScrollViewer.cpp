/*
 * Shows one content item through a viewport, with scroll offsets and a zoom factor. ChangeView,
 * scrollBy, zoomAt and movement of the template's Flickable each build a target View, limit it
 * with Clamp and hand it to Apply, directly or through the animation. Apply stores the view, lets
 * PlaceContent move the item, then emits the signals. Offsets are in zoomed pixels, so the limits
 * depend on zoom, content size and viewport size. Direct input stops a running animation first, so
 * that the two do not compete.
 */
#include "Kv.Shared.Services.UI/Controls/ScrollViewer.h"

#include <QEasingCurve>

#include <algorithm>
#include <cmath>

namespace Kestrova::Shared::Services::Controls {

namespace {

// An absent value passes, since it means "keep the current one".
bool Finite(std::optional<double> value) { return !value || std::isfinite(*value); }

} // namespace

ScrollViewer::ScrollViewer(QQuickItem* parent)
    : TemplatedControl(QUrl(QStringLiteral("qrc:/Kestrova/Shared/Services/UI/Themes/Generic/ScrollViewer.qml")), parent)
{
    setFlag(ItemClipsChildrenToShape, true);
    _animation.setDuration(AnimationDurationMs);
    _animation.setEasingCurve(QEasingCurve::OutCubic);
    // The animation runs a progress fraction, not an offset, so one timer moves both offsets and
    // the zoom in step. From 0 to 200, a fraction of 0.25 gives 50.
    _animation.setStartValue(0.0);
    _animation.setEndValue(1.0);
    connect(&_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        // Progress counts only during a run; a value reported in another state must not move the
        // view.
        if (_animation.state() != QAbstractAnimation::Running)
            return;
        const double t = value.toDouble();
        Apply({_animationFrom.Horizontal + (_animationTo.Horizontal - _animationFrom.Horizontal) * t,
               _animationFrom.Vertical + (_animationTo.Vertical - _animationFrom.Vertical) * t,
               _animationFrom.Zoom + (_animationTo.Zoom - _animationFrom.Zoom) * t},
              true, true);
    });
    // Lands exactly on the target and reports the view as final. Stopping the animation early does
    // not emit finished, so an interrupted run does not jump to its end.
    connect(&_animation, &QVariantAnimation::finished, this, [this] { Apply(_animationTo, true, false); });
}

ScrollViewer::~ScrollViewer()
{
    _animation.stop();
}

void ScrollViewer::SetContent(QQuickItem* value)
{
    if (_content == value)
        return;
    if (_content) {
        // Without this, size changes of the old content would go on adjusting the view of the new
        // one.
        disconnect(_content, nullptr, this, nullptr);
        _content->setParentItem(nullptr);
    }
    _content = value;
    if (_content) {
        // Scaling from the top left makes the item grow right and down only, which the extent and
        // offset arithmetic relies on.
        _content->setTransformOrigin(QQuickItem::TopLeft);
        // A shrinking item may leave the offset past its new end, so the view is clamped again,
        // without raising ViewChanged.
        connect(_content, &QQuickItem::widthChanged, this, [this] { Apply(Clamp({_horizontal, _vertical, _zoom}), false, false); });
        connect(_content, &QQuickItem::heightChanged, this, [this] { Apply(Clamp({_horizontal, _vertical, _zoom}), false, false); });
    }
    PlaceContent();
    Q_EMIT contentChanged();
    Q_EMIT viewChanged();
}

double ScrollViewer::ExtentWidth() const
{
    return _content ? _content->width() * _zoom : 0.0;
}

double ScrollViewer::ExtentHeight() const
{
    return _content ? _content->height() * _zoom : 0.0;
}

double ScrollViewer::ScrollableWidth() const
{
    return std::max(0.0, ExtentWidth() - ViewportWidth());
}

double ScrollViewer::ScrollableHeight() const
{
    return std::max(0.0, ExtentHeight() - ViewportHeight());
}

void ScrollViewer::SetMinZoomFactor(double value)
{
    if (!std::isfinite(value) || value <= 0 || value == _minZoom)
        return;
    _minZoom = value;
    Q_EMIT zoomRangeChanged();
    // A narrower range may push the current zoom, and with it the offsets, to new limits.
    // ViewChanged is raised even if the view stays the same.
    Apply(Clamp({_horizontal, _vertical, _zoom}), true, false);
}

void ScrollViewer::SetMaxZoomFactor(double value)
{
    if (!std::isfinite(value) || value <= 0 || value == _maxZoom)
        return;
    _maxZoom = value;
    Q_EMIT zoomRangeChanged();
    Apply(Clamp({_horizontal, _vertical, _zoom}), true, false);
}

void ScrollViewer::SetZoomMode(Mode value)
{
    if (_zoomMode == value)
        return;
    _zoomMode = value;
    Q_EMIT modesChanged();
}

void ScrollViewer::SetHorizontalScrollMode(Mode value)
{
    // The scroll modes gate scrollBy for their axis; ChangeView does not consult them.
    if (_horizontalMode == value)
        return;
    _horizontalMode = value;
    Q_EMIT modesChanged();
}

void ScrollViewer::SetVerticalScrollMode(Mode value)
{
    if (_verticalMode == value)
        return;
    _verticalMode = value;
    Q_EMIT modesChanged();
}

double ScrollViewer::ClampZoom(double zoom) const
{
    // The two limits may be set in either order, and std::clamp needs low <= high: a minimum of 4
    // with a maximum of 2 gives the range 2 to 4.
    const double low = std::min(_minZoom, _maxZoom);
    return std::clamp(zoom, low, std::max(_minZoom, _maxZoom));
}

ScrollViewer::View ScrollViewer::Clamp(View view) const
{
    // The extent follows the zoom; a zero-sized content or viewport keeps
    // every value finite.
    const double zoom = ClampZoom(view.Zoom);
    const double contentWidth = _content ? _content->width() * zoom : 0.0;
    const double contentHeight = _content ? _content->height() * zoom : 0.0;
    // Content 800 wide at zoom 2 in a viewport of 1000 gives 1600 - 1000 = 600, so an offset of
    // 700 becomes 600. Content smaller than the viewport gives 0.
    const double maxH = std::max(0.0, contentWidth - width());
    const double maxV = std::max(0.0, contentHeight - height());
    return {std::clamp(view.Horizontal, -_leftInset, maxH), std::clamp(view.Vertical, 0.0, maxV), zoom};
}

void ScrollViewer::SetLeftInset(double value)
{
    // Never negative, so that -_leftInset stays at or below zero and Clamp has a valid range. The
    // current view is not moved here; the next Clamp uses the new value.
    value = std::isfinite(value) ? std::max(0.0, value) : 0.0;
    if (value == _leftInset)
        return;
    _leftInset = value;
}

ScrollViewer::View ScrollViewer::Target(std::optional<double> h, std::optional<double> v, std::optional<float> zoom) const
{
    return Clamp({h.value_or(_horizontal), v.value_or(_vertical), zoom ? static_cast<double>(*zoom) : _zoom});
}

bool ScrollViewer::WouldChangeView(std::optional<double> h, std::optional<double> v, std::optional<float> zoom) const
{
    const View target = Target(h, v, zoom);
    // During an animation the comparison is with its end, not the point reached. On the way from 0
    // to 300, asking for 300 answers false even at 120.
    const View end = _animation.state() == QAbstractAnimation::Running ? _animationTo : View{_horizontal, _vertical, _zoom};
    return target.Horizontal != end.Horizontal || target.Vertical != end.Vertical || target.Zoom != end.Zoom;
}

bool ScrollViewer::ChangeView(std::optional<double> h, std::optional<double> v, std::optional<float> zoom,
                              bool disableAnimation)
{
    if (!Finite(h) || !Finite(v) || (zoom && (!std::isfinite(*zoom) || *zoom <= 0)))
        return false;
    // The zoom request is dropped but the offsets still apply.
    if (zoom && _zoomMode == Mode::Disabled)
        zoom.reset();
    const View target = Target(h, v, zoom);
    const View current{_horizontal, _vertical, _zoom};
    _animation.stop();
    // Already being there is a success. The animation was stopped before this test, so asking for
    // the current position also halts a run.
    if (target.Horizontal == current.Horizontal && target.Vertical == current.Vertical && target.Zoom == current.Zoom)
        return true;
    if (disableAnimation) {
        Apply(target, true, false);
        return true;
    }
    _animationFrom = current;
    _animationTo = target;
    _animation.start();
    return true;
}

void ScrollViewer::scrollBy(double dx, double dy)
{
    _animation.stop();
    // A disabled axis ignores its delta, and at an edge the clamped target equals the current
    // view, so no signal is sent.
    const double h = _horizontalMode == Mode::Enabled ? _horizontal + dx : _horizontal;
    const double v = _verticalMode == Mode::Enabled ? _vertical + dy : _vertical;
    const View target = Clamp({h, v, _zoom});
    if (target.Horizontal != _horizontal || target.Vertical != _vertical)
        Apply(target, true, false);
}

void ScrollViewer::zoomAt(double factor, double viewportX, double viewportY, bool isIntermediate)
{
    if (_zoomMode == Mode::Disabled || !std::isfinite(factor) || factor <= 0 || !std::isfinite(viewportX)
        || !std::isfinite(viewportY))
        return;
    _animation.stop();
    // Limited before the offsets are worked out, so that they are based on the zoom really
    // applied.
    const double zoom = ClampZoom(_zoom * factor);
    // The content point under (x, y) stays under it.
    const double contentX = (_horizontal + viewportX) / _zoom;
    // At offset 100, zoom 1 and viewport position 50, the content point is 150. Doubling the zoom
    // gives offset 150 * 2 - 50 = 250, and (250 + 50) / 2 is 150 again.
    const double contentY = (_vertical + viewportY) / _zoom;
    const View target = Clamp({contentX * zoom - viewportX, contentY * zoom - viewportY, zoom});
    Apply(target, true, isIntermediate);
}

void ScrollViewer::endInteraction()
{
    // Reports the view as final after a series of intermediate zoomAt steps, without moving it.
    Q_EMIT ViewChanged(false);
}

// Does not clamp; callers pass a view already within limits. viewChanged follows a changed view or
// a raise, ViewChanged only a raise. Fields and item are updated before either signal, so handlers
// read the new state.
void ScrollViewer::Apply(View view, bool raise, bool isIntermediate)
{
    const bool changed = view.Horizontal != _horizontal || view.Vertical != _vertical || view.Zoom != _zoom;
    _horizontal = view.Horizontal;
    _vertical = view.Vertical;
    _zoom = view.Zoom;
    PlaceContent();
    if (changed || raise)
        Q_EMIT viewChanged();
    if (raise)
        Q_EMIT ViewChanged(isIntermediate);
}

void ScrollViewer::OnApplyTemplate()
{
    _flickable = GetTemplateChild<QQuickItem>(QStringLiteral("PART_Flickable"));
    if (_flickable) {
        // QQuickFlickable is a private Qt class, so its signals are connected by name and its
        // properties are used through the meta-object.
        connect(_flickable, SIGNAL(contentXChanged()), this, SLOT(OnFlickableMovedSlot()));
        connect(_flickable, SIGNAL(contentYChanged()), this, SLOT(OnFlickableMovedSlot()));
        connect(_flickable, SIGNAL(movementEnded()), this, SLOT(OnFlickableStoppedSlot()));
    }
    PlaceContent();
}

void ScrollViewer::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    TemplatedControl::geometryChange(newGeometry, oldGeometry);
    // A mere move of the viewer leaves the limits alone; only a new size needs clamping.
    if (newGeometry.size() != oldGeometry.size())
        Apply(Clamp({_horizontal, _vertical, _zoom}), false, false);
}

void ScrollViewer::PlaceContent()
{
    if (!_content)
        return;
    _content->setScale(_zoom);
    QQuickItem* host = nullptr;
    if (_flickable)
        host = _flickable->property("contentItem").value<QQuickItem*>();
    if (host) {
        if (_content->parentItem() != host)
            _content->setParentItem(host);
        _content->setPosition({0, 0});
        // Writing these properties makes the Flickable report movement. The flag lets
        // OnFlickableMoved ignore that echo, which would otherwise stop the animation doing the
        // writing.
        _writingFlickable = true;
        _flickable->setProperty("contentWidth", ExtentWidth());
        _flickable->setProperty("contentHeight", ExtentHeight());
        _flickable->setProperty("contentX", _horizontal);
        _flickable->setProperty("contentY", _vertical);
        _writingFlickable = false;
    } else {
        if (_content->parentItem() != this)
            _content->setParentItem(this);
        // Without a Flickable the item itself is shifted: offsets 100 and 40 place it at -100,
        // -40.
        _content->setPosition({-_horizontal, -_vertical});
    }
}

void ScrollViewer::OnFlickableMoved()
{
    if (_writingFlickable || !_flickable)
        return;
    _animation.stop();
    // Apply writes the clamped offsets back, so a Flickable dragged past the end is returned to
    // the limit.
    const View target = Clamp({_flickable->property("contentX").toDouble(), _flickable->property("contentY").toDouble(), _zoom});
    Apply(target, true, true);
}

} // namespace Kestrova::Shared::Services::Controls
