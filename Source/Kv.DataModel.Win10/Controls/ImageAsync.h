#pragma once

#include "Kv.Shared.Services.UI/Controls/TemplatedControl.h"

#include "Kv.Shared.Types/Async/AsyncLock.h"
#include "Kv.Shared.Types/Async/AsyncSemaphore.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Geometry/Dimensions.h"

#include <QCoro/QCoroTask>
#include <QIODevice>
#include <QImage>
#include <QMetaType>
#include <QPointer>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

namespace Kestrova {

// Produces an encoded image (any format QImageReader reads) of the wanted
// size in device pixels (the control's size times its window's device pixel
// ratio), or null when there is nothing to show. The token
// is cancelled when the fetch is superseded.
using CreateImageHandler =
    std::function<Shared::Types::Async::SharedTask<std::shared_ptr<QIODevice>>(Shared::Types::Geometry::Dimensions, std::stop_token)>;

} // namespace Kestrova

// Declared with the type, so every source that puts a handler in a QVariant
// sees the same declaration first.
Q_DECLARE_METATYPE(Kestrova::CreateImageHandler)

namespace Kestrova::Controls {

// An image the owner's handler makes on demand at the control's current
// size: fetched when the control is loaded, resized by more than one unit,
// given a new handler or refreshed; decoded off the UI thread and drawn
// into "PART_Image" by the control. States "Empty", "Loading" (only for the first
// image, or every fetch with RepeatTransitions) and "LoadSuccessful". At
// most 100 fetches of all instances run at once; a newer fetch cancels the
// older one of the same control, and a cancelled fetch changes nothing.
class ImageAsync : public Shared::Services::Controls::TemplatedControl
{
    Q_OBJECT
    Q_PROPERTY(int stretch READ Stretch WRITE SetStretch NOTIFY stretchChanged)
    Q_PROPERTY(quint32 actualPixelWidth READ ActualPixelWidth NOTIFY actualPixelSizeChanged)
    Q_PROPERTY(quint32 actualPixelHeight READ ActualPixelHeight NOTIFY actualPixelSizeChanged)
    Q_PROPERTY(QString state READ State NOTIFY stateChanged)

public:
    static constexpr std::uint32_t MaxConcurrentFetches = 100;
    static constexpr std::chrono::milliseconds UnloadCleanupDelay{500};
    static inline const QString PART_Image = QStringLiteral("PART_Image");

    explicit ImageAsync(QQuickItem* parent = nullptr);
    ~ImageAsync() override;

    const CreateImageHandler& ImageHandler() const { return _imageHandler; }
    void SetImageHandler(CreateImageHandler value);
    // How the bitmap fills the part, as a QML Image's fillMode (0 stretch,
    // 1 fit, 2 crop).
    int Stretch() const { return _stretch; }
    void SetStretch(int value);
    std::chrono::milliseconds UpdateDelay() const { return _updateDelay; }
    void SetUpdateDelay(std::chrono::milliseconds value) { _updateDelay = value; }
    std::uint32_t ActualPixelWidth() const { return _actualPixelWidth; }
    std::uint32_t ActualPixelHeight() const { return _actualPixelHeight; }
    QImage BitmapImageSource() const { return _bitmap; }
    bool RepeatTransitions() const { return _repeatTransitions; }
    void SetRepeatTransitions(bool value) { _repeatTransitions = value; }
    // The visual state last entered ("" before the template).
    QString State() const { return _state; }

    Q_INVOKABLE void Refresh();
    // Starts one fetch and returns at once.
    void FetchImageAsync(double width, double height, bool isForcedRefresh = false);
    // What a new data context does: the next fetch shows "Loading" again
    // and does not wait for the update delay.
    void OnDataContextChanged() { _loadCount = 0; }
    // Shows nothing at once, drops the handler and the fetch under way: a
    // control handed to another entry never shows the last one's image,
    // not even for the frame before a fetch would reach "Empty".
    void Clear();

Q_SIGNALS:
    void stretchChanged();
    void actualPixelSizeChanged();
    void stateChanged();
    void bitmapImageSourceChanged();

protected:
    void OnApplyTemplate() override;
    void OnLoaded() override;
    void OnUnloaded() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    friend struct ImageAsyncTestAccess;

    // The fetches of every control share it: at most MaxConcurrentFetches run.
    static Shared::Types::Async::AsyncSemaphore& Throttle();
    Shared::Types::Async::SharedTask<void> FetchCore(double width, double height, bool isForcedRefresh);
    QCoro::Task<void> GoTo(QString state, bool useTransitions, bool yieldIfChanged);
    void SetBitmapImageSource(const QImage& bitmap);
    void ForgetLastSize();

    bool _isLoaded = false;
    QPointer<QQuickItem> _image;
    QPointer<QQuickItem> _painter;
    std::shared_ptr<std::stop_source> _currentOperation;
    // Shared with the running fetches, which may outlive the control.
    std::shared_ptr<Shared::Types::Async::AsyncLock<>> _locker;
    std::optional<double> _lastWidth;
    std::optional<double> _lastHeight;
    std::uint32_t _loadCount = 0;
    std::shared_ptr<std::stop_source> _cleanupCancellation;

    CreateImageHandler _imageHandler;
    int _stretch = 1;
    std::chrono::milliseconds _updateDelay{0};
    std::uint32_t _actualPixelWidth = 0;
    std::uint32_t _actualPixelHeight = 0;
    QImage _bitmap;
    bool _repeatTransitions = false;
    QString _state;
};

} // namespace Kestrova::Controls
