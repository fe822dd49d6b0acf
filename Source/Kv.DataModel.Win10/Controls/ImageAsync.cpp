/*
 * Fetches an encoded image from the owner's handler at the control's size, decodes it on the
 * thread pool and paints it into the template's image part. Loading, resizing, a new handler and
 * Refresh all lead to FetchCore, a coroutine that cancels the control's previous fetch, waits for
 * the control's own lock and then for a slot in the throttle shared by all instances. The control
 * can be destroyed while a fetch is suspended, so the coroutine holds its own references and
 * checks for cancellation before it goes on. The size of the last image shown is remembered, so
 * that tiny resizes fetch nothing.
 */
#include "Kv.DataModel.Win10/Controls/ImageAsync.h"

#include "Kv.Shared.Services.UI/Extensions/UIFrameworkExtensions.h"

#include "Kv.Shared.Types/Async/Delay.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Async/OperationCanceledException.h"
#include "Kv.Shared.Types/Async/ResumeOnThreadPool.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QQuickPaintedItem>
#include <QQuickWindow>

#include <cmath>
#include <stdexcept>

namespace Kestrova::Controls {

using Shared::Types::Async::AsyncSemaphore;
using Shared::Types::Async::Delay;
using Shared::Types::Async::FireAndForget;
using Shared::Types::Async::OperationCanceledException;
using Shared::Types::Async::ResumeOnThreadPool;
using Shared::Types::Async::SharedTask;
using Shared::Types::Geometry::Dimensions;
using Shared::Types::Numerics::UDouble;

namespace {

// Gives the throttle's slot back once, when the fetch ends however it ends.
class ThrottleSlot
{
public:
    explicit ThrottleSlot(AsyncSemaphore& throttle) : _throttle(throttle) {}
    ThrottleSlot(const ThrottleSlot&) = delete;
    ThrottleSlot& operator=(const ThrottleSlot&) = delete;
    ~ThrottleSlot()
    {
        // Still false when the wait for a slot was cancelled; releasing then would let more
        // fetches run than the throttle allows.
        if (_held)
            _throttle.Release();
    }
    void Take() { _held = true; }

private:
    AsyncSemaphore& _throttle;
    bool _held = false;
};

struct Decoded
{
    QImage Image;
};

// The bitmap drawn into the image part, fitted as the stretch mode says
// (the QML Image's fill modes: 0 stretch, 1 fit, 2 crop).
class BitmapPainter final : public QQuickPaintedItem
{
public:
    explicit BitmapPainter(QQuickItem* part) : QQuickPaintedItem(part)
    {
        setParentItem(part);
        // A child item does not take its parent's size by itself, so the painter follows the
        // part's width and height.
        auto fill = [this, part] { setSize(part->size()); };
        connect(part, &QQuickItem::widthChanged, this, fill);
        connect(part, &QQuickItem::heightChanged, this, fill);
        fill();
    }

    void Set(const QImage& bitmap, int stretch)
    {
        _bitmap = bitmap;
        _stretch = stretch;
        update();
    }

    void paint(QPainter* painter) override
    {
        if (_bitmap.isNull() || width() <= 0 || height() <= 0)
            return;
        QSizeF size = _bitmap.size();
        if (_stretch == 0)
            size = boundingRect().size();
        else
            size.scale(boundingRect().size(), _stretch == 2 ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
        // Centres the drawing. A 200x100 bitmap in a 100x100 item becomes 100x50 at (0, 25) with
        // fit, and 200x100 at (-50, 0) with crop.
        const QRectF target(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size);
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        // Crop draws past the item's edges, and the clip cuts that off.
        painter->setClipRect(boundingRect());
        painter->drawImage(target, _bitmap);
    }

private:
    QImage _bitmap;
    int _stretch = 1;
};

// Reads and decodes the stream on the pool; a stream that does not decode
// fails the task.
SharedTask<Decoded> DecodeAsync(std::shared_ptr<QIODevice> stream)
{
    // From here on a pool thread runs the code, so it touches only the stream, which the by-value
    // shared pointer keeps alive. The stream must be open already; IsEmptyStream sees to that.
    co_await ResumeOnThreadPool();
    QByteArray bytes = stream->readAll();
    // The buffer reads the array in place, so the array is declared first and outlives it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    QImage image = reader.read();
    if (image.isNull())
        throw std::runtime_error("The image could not be decoded");
    co_return Decoded{std::move(image)};
}

// Also opens the stream, which DecodeAsync depends on. One that cannot be opened counts as empty.
// A sequential device has no fixed size, so it is empty only when it is at its end with nothing
// buffered.
bool IsEmptyStream(QIODevice& stream)
{
    if (!stream.isOpen() && !stream.open(QIODevice::ReadOnly))
        return true;
    return stream.isSequential() ? stream.atEnd() && stream.bytesAvailable() == 0 : stream.size() == 0;
}

// Drops the fraction and keeps the result in range: 150.75 gives 150, -3 gives 0, and anything
// above 4294967295 gives 4294967295.
std::uint32_t Truncated(double value)
{
    return value <= 0 ? 0u : static_cast<std::uint32_t>(std::min(value, 4294967295.0));
}

} // namespace

ImageAsync::ImageAsync(QQuickItem* parent)
    : TemplatedControl(QUrl(QStringLiteral("qrc:/Kestrova/DataModel/Win10/Themes/Generic/ImageAsync.qml")), parent)
    , _locker(std::make_shared<Shared::Types::Async::AsyncLock<>>())
    , _cleanupCancellation(std::make_shared<std::stop_source>())
{
}

// A running fetch may outlive the control, so it is told to stop here; so is a clean-up still
// waiting out its delay.
ImageAsync::~ImageAsync()
{
    if (_currentOperation)
        _currentOperation->request_stop();
    _cleanupCancellation->request_stop();
}

AsyncSemaphore& ImageAsync::Throttle()
{
    static AsyncSemaphore throttle(MaxConcurrentFetches);
    return throttle;
}

void ImageAsync::SetImageHandler(CreateImageHandler value)
{
    _imageHandler = std::move(value);
    // The new handler has to run even at an unchanged size, which FetchCore would otherwise skip.
    ForgetLastSize();
    FetchImageAsync(width(), height());
}

void ImageAsync::SetStretch(int value)
{
    if (_stretch == value)
        return;
    _stretch = value;
    // The cast holds because OnApplyTemplate stores nothing but a BitmapPainter here. The kept
    // bitmap is redrawn without a new fetch.
    if (auto* painter = static_cast<BitmapPainter*>(_painter.data()))
        painter->Set(_bitmap, _stretch);
    Q_EMIT stretchChanged();
}

void ImageAsync::Clear()
{
    if (_currentOperation)
        _currentOperation->request_stop();
    _imageHandler = {};
    ForgetLastSize();
    if (!_bitmap.isNull())
        SetBitmapImageSource(QImage());
    // Before the template is applied the state stays "", so that case is left out.
    if (_state != u"Empty" && IsTemplateApplied()) {
        _state = QStringLiteral("Empty");
        Q_EMIT stateChanged();
        GoToState(_state, false);
    }
}

void ImageAsync::Refresh()
{
    FetchImageAsync(width(), height(), true);
}

void ImageAsync::FetchImageAsync(double width, double height, bool isForcedRefresh)
{
    FireAndForget(FetchCore(width, height, isForcedRefresh), QStringLiteral("The image could not be fetched"));
}

void ImageAsync::OnApplyTemplate()
{
    _image = GetTemplateChild<QQuickItem>(PART_Image);
    // The image part owns the painter; the control keeps only a guarded pointer, which turns null
    // when the part is destroyed.
    if (_image)
        _painter = new BitmapPainter(_image);
    GoToState(QStringLiteral("Empty"), false);
    _state = QStringLiteral("Empty");
    Q_EMIT stateChanged();
    if (_imageHandler) {
        ForgetLastSize();
        FetchImageAsync(width(), height());
    }
}

void ImageAsync::OnLoaded()
{
    _isLoaded = true;
    ForgetLastSize();
    // Cancels the clean-up of a preceding unload, so it cannot stop the fetch started below.
    _cleanupCancellation->request_stop();
    FetchImageAsync(width(), height());
}

void ImageAsync::OnUnloaded()
{
    // Each unload has its own clean-up, which the next load cancels.
    _cleanupCancellation = std::make_shared<std::stop_source>();
    auto cleanup = _cleanupCancellation;
    QPointer<ImageAsync> self(this);
    // The control and the stop source are parameters, not captures: a coroutine copies its
    // parameters into its frame, while captures would die with the temporary lambda.
    FireAndForget([](QPointer<ImageAsync> control, std::shared_ptr<std::stop_source> cancellation) -> QCoro::Task<void> {
        try {
            co_await Delay(UnloadCleanupDelay, cancellation->get_token());
        } catch (const OperationCanceledException&) {
            co_return;
        }
        // The delay may have run out just before a load requested the stop, so the source is asked
        // once more.
        if (!control || cancellation->stop_requested())
            co_return;
        if (control->_currentOperation)
            control->_currentOperation->request_stop();
        control->ForgetLastSize();
    }(self, cleanup));
}

void ImageAsync::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    TemplatedControl::geometryChange(newGeometry, oldGeometry);
    // A mere move changes the geometry too, but needs no new image.
    if (newGeometry.size() != oldGeometry.size())
        FetchImageAsync(newGeometry.width(), newGeometry.height());
}

void ImageAsync::ForgetLastSize()
{
    _lastWidth.reset();
    _lastHeight.reset();
}

QCoro::Task<void> ImageAsync::GoTo(QString state, bool useTransitions, bool yieldIfChanged)
{
    // Yielding is for real changes only. A repeated "LoadSuccessful" goes straight to GoToState.
    const bool changed = _state != state;
    if (changed) {
        _state = state;
        Q_EMIT stateChanged();
    }
    if (changed && yieldIfChanged) {
        co_await Shared::Services::Extensions::UIFrameworkExtensions::GotoStateAndYield(this, state, useTransitions);
    } else {
        GoToState(state, useTransitions);
    }
}

void ImageAsync::SetBitmapImageSource(const QImage& bitmap)
{
    _bitmap = bitmap;
    if (auto* painter = static_cast<BitmapPainter*>(_painter.data()))
        painter->Set(bitmap, _stretch);
    Q_EMIT bitmapImageSourceChanged();
}

SharedTask<void> ImageAsync::FetchCore(double width, double height, bool isForcedRefresh)
{
    // Compares with the size last shown, not the previous resize, so small steps add up: after
    // 160, a width of 160.6 is skipped but 161.2 is fetched.
    if (!isForcedRefresh && _lastWidth && _lastHeight && std::abs(width - *_lastWidth) <= 1 && std::abs(height - *_lastHeight) <= 1)
        co_return;
    // Without the template's image part there is nowhere to show a fetch.
    if (!IsTemplateApplied() || !_image)
        co_return;
    if (_currentOperation)
        _currentOperation->request_stop();
    // Kept in a local as well, so that the end of the fetch can tell whether it is still the
    // current one.
    auto operation = std::make_shared<std::stop_source>();
    _currentOperation = operation;
    const std::stop_token token = operation->get_token();
    const QPointer<ImageAsync> self(this);
    // The lock lives as long as this fetch holds it, even past the control.
    const auto locker = _locker;
    auto checkCancelled = [&] {
        if (token.stop_requested() || !self)
            throw OperationCanceledException();
    };

    bool failed = false;
    bool nothingToShow = false;
    std::shared_ptr<QIODevice> stream;
    try {
        // With a delay of 200 ms and a resize every 50 ms, each fetch is cancelled while it waits
        // and only the last reaches the handler. The first image is not held up.
        if (_loadCount > 0 && _updateDelay.count() > 0)
            co_await Delay(_updateDelay, token);
        checkCancelled();
        // A cancelled older fetch may still be winding down. The lock keeps two fetches of one
        // control from changing its state and bitmap in turn.
        auto releaser = co_await locker->Lock(token);
        checkCancelled();
        if (!_isLoaded || width <= 0 || height <= 0 || !_imageHandler) {
            co_await GoTo(QStringLiteral("Empty"), false, false);
        } else {
            // Taken after the lock, so a fetch waiting for its own control's turn uses up no
            // shared slot.
            ThrottleSlot slot(Throttle());
            co_await Throttle().Wait(token);
            slot.Take();
            checkCancelled();
            if (_repeatTransitions || _loadCount == 0)
                co_await GoTo(QStringLiteral("Loading"), true, true);
            checkCancelled();
            // A copy, since SetImageHandler or Clear can replace the member while the handler's
            // task is suspended.
            const CreateImageHandler handler = _imageHandler;
            // The handler renders pixels: on a screen of ratio 2 a 160-unit
            // tile needs 320 of them, or it shows blurred.
            const double ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
            const double pixelWidth = width * ratio;
            const double pixelHeight = height * ratio;
            try {
                stream = co_await handler(Dimensions(UDouble(pixelWidth), UDouble(pixelHeight)), token);
                checkCancelled();
                if (!stream || IsEmptyStream(*stream)) {
                    nothingToShow = true;
                } else {
                    Decoded decoded = co_await DecodeAsync(stream);
                    checkCancelled();
                    // Reports no more than was asked for: with 240 pixels wanted, a 300-pixel
                    // image gives 240 and a 200-pixel one gives 200.
                    _actualPixelWidth = std::min(static_cast<std::uint32_t>(decoded.Image.width()), Truncated(pixelWidth));
                    _actualPixelHeight = std::min(static_cast<std::uint32_t>(decoded.Image.height()), Truncated(pixelHeight));
                    Q_EMIT actualPixelSizeChanged();
                    SetBitmapImageSource(decoded.Image);
                    // Set only once a bitmap is in place, in control units rather than pixels, as
                    // the check at the top compares them.
                    _lastWidth = width;
                    _lastHeight = height;
                    co_await GoTo(QStringLiteral("LoadSuccessful"), true, true);
                    if (self)
                        ++_loadCount;
                }
            } catch (const OperationCanceledException&) {
                throw;
            } catch (...) {
                // A handler may answer cancellation with an error of its own. That must not count
                // as a failure, or a superseded fetch would switch the state to "Empty".
                if (token.stop_requested() || !self)
                    throw OperationCanceledException();
                failed = true;
            }
            // Done here because a coroutine cannot co_await inside a catch block, hence the flag.
            if ((failed || nothingToShow) && self)
                co_await GoTo(QStringLiteral("Empty"), true, false);
        }
    } catch (const OperationCanceledException&) {
        // Superseded or cleaned up: the state and the image stay as they are.
    }
    stream.reset();
    // A newer fetch may have stored its own source by now, and that one must stay cancellable.
    if (self && _currentOperation == operation)
        _currentOperation.reset();
}

} // namespace Kestrova::Controls
