/*
 * Lets the user pick a colour from a picture of the document shown in a flyout under a round
 * button. Clicking the button opens the flyout, fetches the picture asynchronously and sizes the
 * preview so that one picture pixel covers one device pixel. Pointer moves over the preview sample
 * the picture and drag a coloured disc along, while a press raises ColorSelected and closes the
 * flyout. While the flyout is open, an event filter on the window closes it on Escape or on a
 * press elsewhere. The cursor is set on the whole window, so the paths that leave the preview have
 * to bring the arrow back.
 */
#include "Kv.App/Controls/DocumentViewer/Utilities/EyeDropper/EyeDropper.h"

#include "Kv.App/Extensions/FrameworkElementExtensions.h"
#include "Kv.DataModel/AppData/Window/AppModelWindow.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services.UI/Controls/AccessibleItem.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

#include <QCursor>
#include <QHoverEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QQuickPaintedItem>
#include <QQuickWindow>

#include <algorithm>
#include <cmath>

namespace Kestrova::Controls {

using Shared::Diagnostics::Logging::Logger;
using Shared::Services::Controls::AccessibleItem;
using Shared::Services::Localization::Localizer;

// Shows the picture and reports the pointer over it.
class EyeDropper::Canvas final : public QQuickPaintedItem
{
public:
    // The canvas keeps no picture or state of its own: it paints the owner's _bitmap and hands
    // over positions in its own coordinates, which PixelAt relates to the canvas size.
    Canvas(EyeDropper& owner, QQuickItem* parent) : QQuickPaintedItem(parent), _owner(owner)
    {
        setAcceptHoverEvents(true);
        setAcceptedMouseButtons(Qt::LeftButton);
    }

    void paint(QPainter* painter) override
    {
        if (_owner._bitmap.isNull())
            return;
        painter->drawImage(QRectF(0, 0, width(), height()), _owner._bitmap);
    }

protected:
    void hoverMoveEvent(QHoverEvent* event) override
    {
        _owner.PreviewCanvas_OnPointerMoved(Point2D(event->position().x(), event->position().y()));
    }
    void hoverLeaveEvent(QHoverEvent*) override { _owner.SetCursor(Qt::ArrowCursor); }
    // With the button held, Qt delivers movement as mouse moves instead of hover moves, so both
    // handlers feed the same preview update.
    void mouseMoveEvent(QMouseEvent* event) override
    {
        _owner.PreviewCanvas_OnPointerMoved(Point2D(event->position().x(), event->position().y()));
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        event->accept();
        _owner.PreviewCanvas_OnPointerPressed(Point2D(event->position().x(), event->position().y()));
    }

private:
    EyeDropper& _owner;
};

namespace {

// A button-like part: a click, or Enter or Space while it has the focus,
// runs the action; screen readers hear it as a named button.
class PressItem final : public QQuickPaintedItem
{
public:
    PressItem(QQuickItem* parent, std::function<void()> pressed, std::function<void()> hovered, QColor fill,
              const QString& name)
        : QQuickPaintedItem(parent), _pressed(std::move(pressed)), _hovered(std::move(hovered)), _fill(fill)
    {
        setAcceptedMouseButtons(Qt::LeftButton);
        setAcceptHoverEvents(true);
        setActiveFocusOnTab(true);
        AccessibleItem::SetRole(*this, QAccessible::Button);
        AccessibleItem::SetDefaultName(*this, name);
    }
    void SetFill(QColor value)
    {
        _fill = value;
        update();
    }
    void paint(QPainter* painter) override
    {
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(_fill);
        painter->drawEllipse(QRectF(0, 0, width(), height()));
    }

protected:
    // Accepting the press makes this item the mouse grabber; without it the release that runs the
    // action would not arrive here.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        event->accept();
        if (_pressed)
            _pressed();
    }
    void hoverMoveEvent(QHoverEvent*) override
    {
        if (_hovered)
            _hovered();
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        // Other keys go to the base class, so they stay unaccepted and can travel on to the parent
        // items.
        if (!AccessibleItem::IsActivationKey(*event)) {
            QQuickPaintedItem::keyPressEvent(event);
            return;
        }
        event->accept();
        if (_pressed)
            _pressed();
    }

private:
    std::function<void()> _pressed;
    std::function<void()> _hovered;
    QColor _fill;
};

// The colour under the pointer; takes no input, so presses reach the preview.
class EllipseItem final : public QQuickPaintedItem
{
public:
    explicit EllipseItem(QQuickItem* parent) : QQuickPaintedItem(parent) {}
    void SetFill(QColor value)
    {
        _fill = value;
        update();
    }
    void paint(QPainter* painter) override
    {
        // A default QColor is invalid, so nothing is drawn until the first sample sets a fill.
        if (!_fill.isValid())
            return;
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(Qt::white, 2));
        painter->setBrush(_fill);
        // The inset of 1 leaves room for half of the 2 wide pen: on a 24 wide item the outline
        // runs from 0 to 24 and is not clipped.
        painter->drawEllipse(QRectF(1, 1, width() - 2, height() - 2));
    }

private:
    QColor _fill;
};

constexpr double EllipseDiameter = 24;

} // namespace

EyeDropper::EyeDropper(BitmapSource getDocumentAsBitmap, HandPreference hand, QQuickItem* parent)
    : QQuickItem(parent), _getDocumentAsBitmap(std::move(getDocumentAsBitmap))
{
    _pickerAlignment = hand == HandPreference::LeftHanded ? Qt::AlignRight : Qt::AlignLeft;
    // The button's action holds only a weak token, so a click that arrives when _alive is gone
    // does nothing instead of starting the coroutine on a dead object.
    auto alive = std::weak_ptr<bool>(_alive);
    _dropButton = new PressItem(
        this,
        [this, alive] {
            if (alive.lock())
                Shared::Types::Async::FireAndForget(DropButton_OnClick(), QStringLiteral("Eye dropper"));
        },
        {}, _foreground, Localizer::Localize(QStringLiteral("EyeDropperPick")));
    _dropButton->setObjectName(QStringLiteral("DropButton"));
    _dropButton->setSize({_diameter, _diameter});
    // Only the button counts towards the implicit size; the flyout hangs below it and takes no
    // room in a layout.
    setImplicitSize(_diameter, _diameter);

    _flyout = new QQuickItem(this);
    _flyout->setObjectName(QStringLiteral("DroppingFlyout"));
    _flyout->setVisible(false);
    _flyout->setY(_diameter + 4);
    _flyout->setZ(10);
    _previewArea = new QQuickItem(_flyout);
    _previewArea->setObjectName(QStringLiteral("PreviewArea"));
    _previewCanvas = new Canvas(*this, _previewArea);
    _previewCanvas->setObjectName(QStringLiteral("PreviewCanvas"));
    // As a later sibling of the canvas with the same z, the indicator is painted over the picture.
    _indicator = new QQuickItem(_previewArea);
    _indicator->setObjectName(QStringLiteral("EyedropperIndicator"));
    // Twice as wide as the disc, so that PlaceColorEllipse can put the disc in either half.
    _indicator->setSize({EllipseDiameter * 2, EllipseDiameter});
    _colorEllipse = new EllipseItem(_indicator);
    _colorEllipse->setObjectName(QStringLiteral("ColorEllipse"));
    _colorEllipse->setSize({EllipseDiameter, EllipseDiameter});
    PlaceColorEllipse();
    auto* exit = new PressItem(
        _flyout, [this] { ExitButton_OnClick(); }, [this] { ExitButton_OnPointerMoved(); }, QColor(0x60, 0x60, 0x60),
        Localizer::Localize(QStringLiteral("Close")));
    exit->setObjectName(QStringLiteral("ExitButton"));
    exit->setSize({24, 24});
    exit->setZ(1);
}

EyeDropper::~EyeDropper()
{
    *_alive = false;
    WatchWindow(false);
    // The blank cursor sits on the window, which can outlive this item; left alone, the pointer
    // would stay hidden there. Any other shape is not touched.
    if (_cursor == Qt::BlankCursor)
        SetCursor(Qt::ArrowCursor);
}

QQuickItem* EyeDropper::PreviewCanvas() const
{
    return _previewCanvas;
}

void EyeDropper::SetDiameter(double value)
{
    _diameter = value;
    _dropButton->setSize({value, value});
    setImplicitSize(value, value);
    _flyout->setY(value + 4);
}

void EyeDropper::SetPickerAlignment(Qt::Alignment value)
{
    _pickerAlignment = value;
    PlaceColorEllipse();
}

// The indicator's left edge follows the pointer, so the offset decides where the disc appears.
// With a width of 48 and a disc of 24, right alignment gives x = 24, a disc's width away from the
// pointer, and otherwise x = 0, starting at the pointer.
void EyeDropper::PlaceColorEllipse()
{
    const bool right = _pickerAlignment.testFlag(Qt::AlignRight);
    _colorEllipse->setX(right ? _indicator->width() - _colorEllipse->width() : 0);
}

void EyeDropper::SetForeground(QColor value)
{
    _foreground = value;
    // The cast relies on the constructor having made _dropButton as a PressItem; another item type
    // there would break it.
    static_cast<PressItem*>(_dropButton.data())->SetFill(value);
}

// Opens the flyout before the picture is there, so Escape already works during the wait. A missing
// source, an exception or an unusable picture ends the coroutine with the flyout open and _bitmap
// unchanged.
Shared::Types::Async::SharedTask<void> EyeDropper::DropButton_OnClick()
{
    _flyout->setVisible(true);
    WatchWindow(true);
    // Shows the picture of an earlier opening, if there is one, until the new one arrives.
    PreviewCanvas_OnDraw();
    // The local copy lives in the coroutine frame, so the callable and its captures last through
    // the wait even if this object is destroyed meanwhile.
    const BitmapSource source = _getDocumentAsBitmap ? _getDocumentAsBitmap : HostBitmapSource();
    if (!source)
        co_return;
    // Taken before the wait, because afterwards even reading _alive could touch a destroyed
    // object. After resuming, no member may be used before this token is checked.
    const std::weak_ptr<bool> alive = _alive;
    LightweightBitmap bitmap;
    try {
        auto request = source();
        bitmap = co_await std::move(request);
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("The eye dropper could not get the document"));
        co_return;
    }
    if (!alive.lock())
        co_return;
    // QImage gets a bare pointer and cannot check the length, so this must come first. Rows are
    // packed at 4 bytes a pixel: 3 x 2 needs 24 bytes. The 64-bit type matters for large sizes, as
    // 50000 x 50000 x 4 does not fit in 32 bits, and the clamping keeps two negative sizes from
    // giving a positive product.
    const qint64 needed = static_cast<qint64>(std::max(bitmap.Width, 0)) * std::max(bitmap.Height, 0) * 4;
    if (bitmap.Width <= 0 || bitmap.Height <= 0 || bitmap.Bytes.size() < needed) {
        Logger::AsWarning(QStringLiteral("The eye dropper got no usable picture of the document"))
            .WithProperty(QStringLiteral("Width"), bitmap.Width)
            .WithProperty(QStringLiteral("Height"), bitmap.Height)
            .Write();
        co_return;
    }
    // B, G, R, A bytes are ARGB32 words on a little-endian machine; the copy
    // owns its pixels.
    QImage image(reinterpret_cast<const uchar*>(bitmap.Bytes.constData()), bitmap.Width, bitmap.Height,
                 bitmap.Width * 4, Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? QImage::Format_ARGB32 : QImage::Format_RGBA8888);
    _bitmap = image.convertToFormat(QImage::Format_ARGB32);
    PreviewCanvas_OnDraw();
}

EyeDropper::BitmapSource EyeDropper::HostBitmapSource() const
{
    const auto host = FrameworkElementExtensions::GetHostWindow(this);
    if (!host)
        return {};
    return [registrar = host->Registrar()] { return registrar->GetDocumentAsBitmap(); };
}

double EyeDropper::Ratio() const
{
    // A _ratio function, when set, takes precedence over the window; without either, the ratio is
    // 1.
    if (_ratio)
        return _ratio();
    return window() ? window()->effectiveDevicePixelRatio() : 1.0;
}

void EyeDropper::PreviewCanvas_OnDraw()
{
    if (_bitmap.isNull())
        return;
    const double ratio = Ratio();
    // Item sizes are in logical units: at a ratio of 2, an 800 x 600 picture gets a 400 x 300
    // preview. A ratio of zero or less falls back to a scale of 1.
    const double scale = ratio > 0 ? 1.0 / ratio : 1.0;
    _previewArea->setSize({_bitmap.width() * scale, _bitmap.height() * scale});
    _previewCanvas->setSize(_previewArea->size());
    _flyout->setSize(_previewArea->size());
    _previewCanvas->update();
}

// Maps each axis by its fraction of the canvas, so it holds for any scale. On a canvas 100 wide
// with 200 pixels, 50 gives pixel 100, and 100 gives 200, which is clamped to 199. Negative or NaN
// results, an empty canvas and an empty bitmap give 0.
QPoint EyeDropper::PixelAt(Point2D position, QSizeF canvas, QSize bitmap)
{
    const auto axis = [](double at, double extent, int pixels) {
        if (pixels <= 0)
            return 0;
        const double fraction = extent > 0 ? at / extent : 0.0;
        const double value = std::trunc(pixels * fraction);
        // The far edge gives the width itself: keep it inside.
        if (!(value >= 0))
            return 0;
        return static_cast<int>(std::min(value, static_cast<double>(pixels - 1)));
    };
    return QPoint(axis(position.X(), canvas.width(), bitmap.width()), axis(position.Y(), canvas.height(), bitmap.height()));
}

// Callers check for a null _bitmap first, since PixelAt would still answer (0, 0), which is no
// valid pixel there.
QColor EyeDropper::Sample(Point2D position) const
{
    const QPoint pixel = PixelAt(position, _previewCanvas->size(), _bitmap.size());
    return QColor::fromRgba(_bitmap.pixel(pixel));
}

void EyeDropper::PreviewCanvas_OnPointerMoved(Point2D position)
{
    SetCursor(Qt::BlankCursor);
    if (_bitmap.isNull())
        return;
    _ellipseFill = Sample(position);
    static_cast<EllipseItem*>(_colorEllipse.data())->SetFill(*_ellipseFill);
    _indicator->setPosition({position.X(), position.Y()});
}

// Samples again at the pressed point instead of using _ellipseFill, so the pick is right even if
// no move came before the press.
void EyeDropper::PreviewCanvas_OnPointerPressed(Point2D position)
{
    // Before the picture there is nothing to pick.
    if (_bitmap.isNull())
        return;
    const QColor colour = Sample(position);
    ColorSelected.Raise(colour);
    SetCursor(Qt::ArrowCursor);
    CloseFlyout();
}

void EyeDropper::ExitButton_OnClick()
{
    CloseFlyout();
}

void EyeDropper::ExitButton_OnPointerMoved()
{
    SetCursor(Qt::ArrowCursor);
}

// Shared by a pick, the exit button, Escape and a press outside. _bitmap is kept, so the next
// opening has something to show at once.
void EyeDropper::CloseFlyout()
{
    // Closing and closed both bring the arrow back.
    SetCursor(Qt::ArrowCursor);
    WatchWindow(false);
    _flyout->setVisible(false);
    SetCursor(Qt::ArrowCursor);
}

// Moves the event filter to the current window, or removes it when watch is false or there is no
// window. An unchanged target returns early, so repeated clicks on the button do not install it
// again.
void EyeDropper::WatchWindow(bool watch)
{
    QQuickWindow* target = watch ? window() : nullptr;
    if (_watched == target)
        return;
    if (_watched)
        _watched->removeEventFilter(this);
    _watched = target;
    if (_watched)
        _watched->installEventFilter(this);
}

bool EyeDropper::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != _watched || !IsFlyoutOpen())
        return QQuickItem::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        CloseFlyout();
        // Consumes Escape, so the same key press does not also act on something else in the
        // window.
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::TabletPress
        || event->type() == QEvent::TouchBegin) {
        const auto* pointer = static_cast<QPointerEvent*>(event);
        if (!pointer->points().isEmpty()) {
            // Scene coordinates are common to the whole window, so one point can be mapped into
            // both the flyout and the button.
            const QPointF at = pointer->points().first().scenePosition();
            const auto inside = [&at](const QQuickItem* item) {
                return item && item->contains(item->mapFromScene(at));
            };
            // A press on the button toggles through the button itself.
            if (!inside(_flyout) && !inside(_dropButton))
                CloseFlyout();
        }
    }
    // Presses are passed on even after closing the flyout, so the item under the pointer still
    // receives them.
    return QQuickItem::eventFilter(watched, event);
}

void EyeDropper::SetCursor(Qt::CursorShape shape)
{
    // The shape is remembered even without a window, and the destructor reads it to see whether
    // the pointer is still hidden.
    _cursor = shape;
    if (auto* w = window())
        w->setCursor(QCursor(shape));
}

} // namespace Kestrova::Controls
