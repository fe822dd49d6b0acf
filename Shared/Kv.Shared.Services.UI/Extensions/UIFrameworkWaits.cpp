// The visual-state, selection and image waits of UIFrameworkExtensions,
// binding from code and alpha masks.
#include "Kv.Shared.Services.UI/Extensions/SignalWait.h"
#include "Kv.Shared.Services.UI/Extensions/UIFrameworkExtensions.h"
#include "Kv.Shared.Services.UI/Extensions/VisualStates.h"

#include <QBuffer>
#include <QCoro/QCoroTimer>
#include <QGuiApplication>
#include <QImage>
#include <QItemSelectionModel>
#include <QMetaProperty>
#include <QPointer>
#include <QQuickWindow>
#include <QScreen>
#include <QTimer>
#include <QUrl>

#include <cmath>
#include <memory>

namespace Kestrova::Shared::Services::Extensions {

namespace {

// Largest side accepted for raw pixels (QImage's own bound is larger).
constexpr double MaxPixelSide = 32768;
// The QML Image's status values.
constexpr int ImageReady = 1;
constexpr int ImageError = 3;

// Completes on a later turn of the event loop: a single-shot timer of 0 ms fires once control is
// back in the loop, so other pending events can be handled before the awaiting coroutine goes on.
QCoro::Task<void> Yield()
{
    QTimer timer;
    timer.setSingleShot(true);
    timer.setInterval(0);
    timer.start();
    co_await timer;
}

// Joins the property's notify signal to the wait's Notify() slot at run time, because the property
// is known just by its name. The property must exist and have a notify signal; both callers check
// that with HasNotifyingProperty first.
void ConnectNotify(QObject* sender, const char* property, SignalWait* wait)
{
    const QMetaObject* meta = sender->metaObject();
    const QMetaProperty notified = meta->property(meta->indexOfProperty(property));
    QObject::connect(sender, notified.notifySignal(), wait, wait->metaObject()->method(wait->metaObject()->indexOfSlot("Notify()")));
}

// An unknown name gives index -1, and a property without a notify signal could not wake a wait, so
// both give false.
bool HasNotifyingProperty(const QObject* object, const char* property)
{
    const int index = object->metaObject()->indexOfProperty(property);
    return index >= 0 && object->metaObject()->property(index).hasNotifySignal();
}

} // namespace

// Searches the groups one at a time and yields to the event loop before the first and after each
// one without a match, so a long search does not hold up the UI thread. Without groups it gives
// null at once.
QCoro::Task<QObject*> UIFrameworkExtensions::TryFindVisualStateAsync(QQuickItem* element, QString stateName,
                                                                     bool useImplementationRoot)
{
    QPointer<QQuickItem> guard(element);
    const QList<QObject*> groups = GetVisualStateGroups(element, useImplementationRoot);
    if (groups.isEmpty())
        co_return nullptr;
    // The groups may be deleted while the search is suspended, so they are held as guarded
    // pointers that turn null instead of dangling.
    QList<QPointer<QObject>> guarded(groups.begin(), groups.end());
    auto first = Yield();
    co_await std::move(first);
    for (const QPointer<QObject>& group : guarded) {
        // The element may have gone during the yield; the search then ends with null.
        if (!guard)
            co_return nullptr;
        if (group)
            if (QObject* state = VisualStates::FindState(group, stateName))
                co_return state;
        auto next = Yield();
        co_await std::move(next);
    }
    co_return nullptr;
}

// False means that the state was not entered, and then no turn is awaited. After a successful
// change one turn of the event loop passes before the caller goes on.
QCoro::Task<bool> UIFrameworkExtensions::GotoStateAndYield(QQuickItem* control, QString stateName, bool useTransitions)
{
    if (!GotoState(control, stateName, useTransitions))
        co_return false;
    auto turn = Yield();
    co_await std::move(turn);
    co_return true;
}

// Gives true once the selection has changed, and false when there is nothing to wait for: a null
// object, one that is neither a selection model nor has a notifying currentIndex, or an update
// that changed nothing.
QCoro::Task<bool> UIFrameworkExtensions::SelectionChangedAsync(QObject* listViewBase, std::function<void()> updateSelection)
{
    if (!listViewBase)
        co_return false;
    // The wait lives in the coroutine's frame until the result is in. It is also the receiver of
    // the connections, so they end with it.
    auto wait = std::make_unique<SignalWait>();
    SignalWait* waitPtr = wait.get();
    auto* model = qobject_cast<QItemSelectionModel*>(listViewBase);
    QVariant before;
    if (model) {
        before = QVariant::fromValue(model->selection());
        // Connected before updateSelection runs, because a change made there raises its signal
        // synchronously and would otherwise be missed.
        QObject::connect(model, &QItemSelectionModel::selectionChanged, waitPtr, [waitPtr] { waitPtr->Complete(true); });
    } else if (HasNotifyingProperty(listViewBase, "currentIndex")) {
        before = listViewBase->property("currentIndex");
        waitPtr->OnNotify([waitPtr] { waitPtr->Complete(true); });
        ConnectNotify(listViewBase, "currentIndex", waitPtr);
    } else {
        co_return false;
    }
    QPointer<QObject> guard(listViewBase);
    if (updateSelection)
        updateSelection();
    // The signal may already have come during updateSelection. If not, the value is compared with
    // the earlier one: a currentIndex of 2 set to 2 again raises nothing, and waiting for it would
    // not end. The guard covers an object that updateSelection deleted.
    if (!waitPtr->IsCompleted() && guard) {
        const QVariant after = model ? QVariant::fromValue(model->selection()) : guard->property("currentIndex");
        // Nothing changed, so no event will come.
        if (after == before)
            co_return false;
    }
    auto result = waitPtr->Result();
    co_return co_await std::move(result);
}

// Turns raw BGRA pixels into a PNG data URL, sets it as the image's source and waits for the load.
// True means the image reports Ready; false covers bad arguments, too few bytes, a failed
// encoding, an unchanged source and a load error.
QCoro::Task<bool> UIFrameworkExtensions::SetSourceAsync(QObject* image, double pixelWidth, double pixelHeight, QByteArray pixels)
{
    // The checks come before the casts, because converting NaN, infinity or a value out of range
    // to int is undefined. Fractions are cut off afterwards, so 100.9 becomes 100.
    if (!image || !std::isfinite(pixelWidth) || !std::isfinite(pixelHeight) || pixelWidth < 1 || pixelHeight < 1 ||
        pixelWidth > MaxPixelSide || pixelHeight > MaxPixelSide || !HasNotifyingProperty(image, "status"))
        co_return false;
    const int width = static_cast<int>(pixelWidth);
    const int height = static_cast<int>(pixelHeight);
    const qsizetype rowBytes = static_cast<qsizetype>(width) * 4;
    // Dividing avoids a product of the sizes. For 100 x 50 pixels a row has 400 bytes: 19999 bytes
    // hold 49 full rows and are refused, 20000 hold 50 and pass. Extra bytes are ignored.
    if (pixels.size() / rowBytes < height)
        co_return false;

    // ARGB32 premultiplied is BGRA in memory on little-endian machines.
    QImage picture(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y) {
        const char* row = pixels.constData() + static_cast<qsizetype>(y) * rowBytes;
        for (int x = 0; x < width; ++x) {
            const auto* p = reinterpret_cast<const uchar*>(row + static_cast<qsizetype>(x) * 4);
            // The source bytes are in the order blue, green, red, alpha. Building the QRgb value
            // from them gives the right pixel whatever the machine's byte order.
            reinterpret_cast<QRgb*>(picture.scanLine(y))[x] = qRgba(p[2], p[1], p[0], p[3]);
        }
    }
    QScreen* screen = QGuiApplication::primaryScreen();
    // The screen that shows the item wins over the primary one, since their densities may differ.
    if (auto* item = qobject_cast<QQuickItem*>(image); item && item->window() && item->window()->screen())
        screen = item->window()->screen();
    if (screen) {
        constexpr double MetersPerInch = 0.0254;
        // QImage keeps its density in dots per metre: 96 dots per inch / 0.0254 = 3779.5, rounded
        // to 3780.
        picture.setDotsPerMeterX(static_cast<int>(std::lround(screen->physicalDotsPerInchX() / MetersPerInch)));
        picture.setDotsPerMeterY(static_cast<int>(std::lround(screen->physicalDotsPerInchY() / MetersPerInch)));
    }
    QByteArray png;
    {
        // The inner scope closes the buffer before the bytes in png are read.
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!picture.save(&buffer, "PNG"))
            co_return false;
    }
    const QUrl url(QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64()));
    // The same source raises no event.
    if (image->property("source").toUrl() == url)
        co_return false;

    auto wait = std::make_unique<SignalWait>();
    SignalWait* waitPtr = wait.get();
    QPointer<QObject> guard(image);
    // Runs on each status change. Null and Loading are passed over, so the wait ends just on Ready
    // or Error, or with false when the image is gone.
    waitPtr->OnNotify([waitPtr, guard] {
        if (!guard)
            return waitPtr->Complete(false);
        const int status = guard->property("status").toInt();
        if (status == ImageReady || status == ImageError)
            waitPtr->Complete(status == ImageReady);
    });
    // Connected before the source is set, because the status may change within setProperty itself.
    ConnectNotify(image, "status", waitPtr);
    image->setProperty("source", url);
    auto result = waitPtr->Result();
    co_return co_await std::move(result);
}

// A null target gives null instead of a binding; the source and the other arguments are passed on
// unchecked.
PropertyBinding* UIFrameworkExtensions::SetBinding(QObject* target, const QByteArray& targetProperty, QObject* source,
                                                   std::optional<QString> sourcePath, BindingMode mode,
                                                   std::optional<BindingConverter> converter, UpdateSourceTrigger trigger)
{
    if (!target)
        return nullptr;
    return new PropertyBinding(target, targetProperty, source, std::move(sourcePath), mode, std::move(converter), trigger);
}

bool UIFrameworkExtensions::HasMask(const QQuickItem* element)
{
    // Qt Quick's classes behind Image, Shape and Text are private: known by name.
    return element && (element->inherits("QQuickImageBase") || element->inherits("QQuickShape") || element->inherits("QQuickText"));
}

QSharedPointer<QQuickItemGrabResult> UIFrameworkExtensions::TryGetMask(QQuickItem* element)
{
    // grabToImage needs an item in a window and a size above zero, so the other cases give an
    // empty pointer here.
    if (!HasMask(element) || !element->window() || element->width() <= 0 || element->height() <= 0)
        return {};
    // The grab is asynchronous: the result's image is filled once its ready signal has come.
    return element->grabToImage();
}

} // namespace Kestrova::Shared::Services::Extensions
