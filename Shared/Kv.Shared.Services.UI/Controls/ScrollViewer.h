#pragma once

#include "Kv.Shared.Services.UI/Controls/TemplatedControl.h"

#include <QPointer>
#include <QVariantAnimation>

#include <optional>

namespace Kestrova::Shared::Services::Controls {

// The scroll viewer every layout scrolls through. The content is scaled by
// the zoom factor; offsets, extent and scrollable sizes are in scaled units.
// Its template drives a QML Flickable (part "PART_Flickable"), a
// PinchHandler and WheelHandlers (Ctrl zooms); without the part the content
// is placed under the control itself.
class ScrollViewer : public TemplatedControl
{
    Q_OBJECT
    Q_PROPERTY(QQuickItem* content READ Content WRITE SetContent NOTIFY contentChanged)
    Q_PROPERTY(double horizontalOffset READ HorizontalOffset NOTIFY viewChanged)
    Q_PROPERTY(double verticalOffset READ VerticalOffset NOTIFY viewChanged)
    Q_PROPERTY(double zoomFactor READ ZoomFactor NOTIFY viewChanged)
    Q_PROPERTY(double extentWidth READ ExtentWidth NOTIFY viewChanged)
    Q_PROPERTY(double extentHeight READ ExtentHeight NOTIFY viewChanged)
    Q_PROPERTY(double minZoomFactor READ MinZoomFactor WRITE SetMinZoomFactor NOTIFY zoomRangeChanged)
    Q_PROPERTY(double maxZoomFactor READ MaxZoomFactor WRITE SetMaxZoomFactor NOTIFY zoomRangeChanged)
    Q_PROPERTY(bool zoomEnabled READ IsZoomEnabled WRITE SetZoomEnabled NOTIFY modesChanged)
    Q_PROPERTY(bool horizontalScrollEnabled READ IsHorizontalScrollEnabled WRITE SetHorizontalScrollEnabled NOTIFY modesChanged)
    Q_PROPERTY(bool verticalScrollEnabled READ IsVerticalScrollEnabled WRITE SetVerticalScrollEnabled NOTIFY modesChanged)

public:
    // Scroll and zoom modes of the platform: Disabled or Enabled.
    enum class Mode { Disabled, Enabled };
    Q_ENUM(Mode)

    static constexpr int AnimationDurationMs = 250;
    static constexpr double WheelStep = 48.0;
    static constexpr double WheelZoomStep = 1.1;

    explicit ScrollViewer(QQuickItem* parent = nullptr);
    ~ScrollViewer() override;

    QQuickItem* Content() const { return _content; }
    void SetContent(QQuickItem* value);

    double HorizontalOffset() const { return _horizontal; }
    double VerticalOffset() const { return _vertical; }
    double ZoomFactor() const { return _zoom; }
    double ViewportWidth() const { return width(); }
    double ViewportHeight() const { return height(); }
    double ExtentWidth() const;
    double ExtentHeight() const;
    double ScrollableWidth() const;
    double ScrollableHeight() const;

    double MinZoomFactor() const { return _minZoom; }
    void SetMinZoomFactor(double value);
    double MaxZoomFactor() const { return _maxZoom; }
    void SetMaxZoomFactor(double value);

    Mode ZoomMode() const { return _zoomMode; }
    void SetZoomMode(Mode value);
    Mode HorizontalScrollMode() const { return _horizontalMode; }
    void SetHorizontalScrollMode(Mode value);
    Mode VerticalScrollMode() const { return _verticalMode; }
    void SetVerticalScrollMode(Mode value);
    bool IsZoomEnabled() const { return _zoomMode == Mode::Enabled; }
    void SetZoomEnabled(bool value) { SetZoomMode(value ? Mode::Enabled : Mode::Disabled); }
    bool IsHorizontalScrollEnabled() const { return _horizontalMode == Mode::Enabled; }
    void SetHorizontalScrollEnabled(bool value) { SetHorizontalScrollMode(value ? Mode::Enabled : Mode::Disabled); }
    bool IsVerticalScrollEnabled() const { return _verticalMode == Mode::Enabled; }
    void SetVerticalScrollEnabled(bool value) { SetVerticalScrollMode(value ? Mode::Enabled : Mode::Disabled); }

    // Room to the left of the content, covered by something lying over the
    // viewer's left edge: a requested view may lie that far left of the
    // content, so that its left part comes out from under the cover. The
    // hand's own scrolling keeps to the content (nothing moves a narrow
    // content aside). 0 by default; the view stays where it is when it
    // changes.
    double LeftInset() const { return _leftInset; }
    void SetLeftInset(double value);

    // Requests a view; absent values keep theirs. Offsets and zoom are
    // clamped to their ranges. False when the request is refused (a value
    // that is not a finite number, a zoom not above 0).
    bool ChangeView(std::optional<double> horizontalOffset, std::optional<double> verticalOffset,
                    std::optional<float> zoomFactor, bool disableAnimation = false);
    // Whether the request would move the view at all.
    bool WouldChangeView(std::optional<double> horizontalOffset, std::optional<double> verticalOffset,
                         std::optional<float> zoomFactor) const;

    // Called by the template's handlers.
    Q_INVOKABLE void scrollBy(double dx, double dy);
    Q_INVOKABLE void zoomAt(double factor, double viewportX, double viewportY, bool isIntermediate);
    Q_INVOKABLE void endInteraction();

Q_SIGNALS:
    void contentChanged();
    void viewChanged();
    void zoomRangeChanged();
    void modesChanged();
    void ViewChanged(bool isIntermediate);

protected:
    void OnApplyTemplate() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private Q_SLOTS:
    // The Flickable's signals are reached by name: its class is private.
    void OnFlickableMovedSlot() { OnFlickableMoved(); }
    void OnFlickableStoppedSlot() { Q_EMIT ViewChanged(false); }

private:
    struct View {
        double Horizontal;
        double Vertical;
        double Zoom;
    };

    View Target(std::optional<double> h, std::optional<double> v, std::optional<float> zoom) const;
    double ClampZoom(double zoom) const;
    View Clamp(View view) const;
    void Apply(View view, bool raise, bool isIntermediate);
    void PlaceContent();
    void OnFlickableMoved();

    QPointer<QQuickItem> _content;
    QPointer<QQuickItem> _flickable;
    double _leftInset = 0;
    QVariantAnimation _animation;
    View _animationFrom{};
    View _animationTo{};
    double _horizontal = 0;
    double _vertical = 0;
    double _zoom = 1;
    double _minZoom = 0.1;
    double _maxZoom = 10;
    Mode _zoomMode = Mode::Enabled;
    Mode _horizontalMode = Mode::Enabled;
    Mode _verticalMode = Mode::Enabled;
    bool _writingFlickable = false;
};

} // namespace Kestrova::Shared::Services::Controls
