#pragma once

#include "Kv.Shared.Foundation/LightweightBitmap.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Framework/Event.h"
#include "Kv.Shared.Types/Geometry/Point2D.h"

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

#include <functional>
#include <optional>

namespace Kestrova::Controls {

// Picks a colour from what the document view shows: opening asks the host
// window for a picture of the view, shows it at one picture pixel per
// physical pixel and reads the pixel under the pointer. The system pointer
// is hidden over the preview and the arrow comes back however the preview
// closes. UI thread only.
class EyeDropper : public QQuickItem
{
public:
    using Point2D = Shared::Types::Geometry::Point2D;
    using LightweightBitmap = Shared::Foundation::LightweightBitmap;
    // A picture of the document view. Without one, the registrar of the
    // window that shows the control is asked at each opening.
    using BitmapSource = std::function<Shared::Types::Async::SharedTask<LightweightBitmap>()>;

    enum class HandPreference { RightHanded = 0, LeftHanded = 1 };

    // The colour ellipse sits away from the writing hand. Qt does not know
    // the user's hand, so it comes from the caller's settings.
    explicit EyeDropper(BitmapSource getDocumentAsBitmap, HandPreference hand = HandPreference::RightHanded,
                        QQuickItem* parent = nullptr);
    ~EyeDropper() override;

    double Diameter() const { return _diameter; }
    void SetDiameter(double value);
    Qt::Alignment PickerAlignment() const { return _pickerAlignment; }
    void SetPickerAlignment(Qt::Alignment value);
    QColor Foreground() const { return _foreground; }
    void SetForeground(QColor value);
    // Raw pixels per view pixel; the window's ratio by default.
    void SetDevicePixelRatioSource(std::function<double()> value) { _ratio = std::move(value); }

    // The picked colour as the picture stores it.
    Shared::Types::Framework::Event<QColor> ColorSelected;

    // The parts and what they do.
    QQuickItem* DropButton() const { return _dropButton; }
    QQuickItem* Flyout() const { return _flyout; }
    QQuickItem* PreviewArea() const { return _previewArea; }
    QQuickItem* PreviewCanvas() const;
    QQuickItem* Indicator() const { return _indicator; }
    // Inside the indicator, on the PickerAlignment side; painted in the
    // colour under the pointer.
    QQuickItem* ColorEllipse() const { return _colorEllipse; }
    bool IsFlyoutOpen() const { return _flyout->isVisible(); }
    bool HasBitmap() const { return !_bitmap.isNull(); }
    const QImage& Bitmap() const { return _bitmap; }
    std::optional<QColor> EllipseFill() const { return _ellipseFill; }
    Qt::CursorShape CursorShape() const { return _cursor; }

    // Opens the flyout and fetches the picture. While it is open, Esc or a
    // press outside it closes it, as a flyout does.
    Shared::Types::Async::SharedTask<void> DropButton_OnClick();
    void PreviewCanvas_OnDraw();
    // Positions relative to the preview canvas.
    void PreviewCanvas_OnPointerMoved(Point2D position);
    void PreviewCanvas_OnPointerPressed(Point2D position);
    void ExitButton_OnClick();
    void ExitButton_OnPointerMoved();
    void CloseFlyout();

    // The picture's pixel under a position of a canvas of that size,
    // clamped into the picture.
    static QPoint PixelAt(Point2D position, QSizeF canvas, QSize bitmap);

private:
    class Canvas;

    QColor Sample(Point2D position) const;
    void SetCursor(Qt::CursorShape shape);
    void PlaceColorEllipse();
    bool eventFilter(QObject* watched, QEvent* event) override;
    void WatchWindow(bool watch);
    BitmapSource HostBitmapSource() const;
    double Ratio() const;

    BitmapSource _getDocumentAsBitmap;
    double _diameter = 35;
    Qt::Alignment _pickerAlignment = Qt::AlignLeft;
    QColor _foreground = Qt::black;
    std::function<double()> _ratio;
    QImage _bitmap;
    std::optional<QColor> _ellipseFill;
    Qt::CursorShape _cursor = Qt::ArrowCursor;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    QPointer<QQuickWindow> _watched;

    QPointer<QQuickItem> _dropButton;
    QPointer<QQuickItem> _flyout;
    QPointer<QQuickItem> _previewArea;
    QPointer<Canvas> _previewCanvas;
    QPointer<QQuickItem> _indicator;
    QPointer<QQuickItem> _colorEllipse;
};

} // namespace Kestrova::Controls
