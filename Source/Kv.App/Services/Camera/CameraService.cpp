/*
 * Takes a photo through a camera backend, cuts it to the requested shape and stores it as a JPEG
 * in a temporary folder. The CapturePhoto overloads differ only in the crop they describe; Capture
 * awaits the backend, applies the crop and writes the file. The Qt backend shows a QML dialog
 * whose state lives in one CaptureRun per call: dialog and camera signals drive it from preview to
 * review and back, until the task completes with a photo, nothing or an exception. The dialog
 * reports the kept part in photo pixels, and ApplyCrop does the cutting afterwards.
 */
#include "Kv.App/Services/Camera/CameraService.h"

#include "Kv.App/Services/Detail/QmlSignalRelay.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include <QCamera>
#include <QCameraDevice>
#include <QDir>
#include <QImageCapture>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QQmlComponent>
#include <QQuickImageProvider>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSaveFile>
#include <QUuid>
#include <QVideoSink>

#include <cmath>

namespace Kestrova::Services {

using Shared::Services::Storage::IFile;
using Shared::Types::Async::SharedTask;

CameraService::CameraService(std::shared_ptr<ICameraCaptureBackend> backend, QString temporaryFolder)
    : _backend(std::move(backend)), _temporaryFolder(std::move(temporaryFolder))
{
    Shared::Diagnostics::Guard::IsNotNull(_backend, "backend");
}

SharedTask<std::shared_ptr<IFile>> CameraService::CapturePhoto()
{
    return Capture(CameraCrop{});
}

SharedTask<std::shared_ptr<IFile>> CameraService::CapturePhoto(std::uint32_t width, std::uint32_t height)
{
    return Capture(CameraCrop{CameraCrop::Kind::FixedSize, width, height, 0});
}

SharedTask<std::shared_ptr<IFile>> CameraService::CapturePhoto(double ratio)
{
    return Capture(CameraCrop{CameraCrop::Kind::FixedRatio, 0, 0, ratio});
}

// Cuts the largest centred part of the wanted shape out of the area the user kept. A 4000x3000
// photo asked for as 1000x1000 first gives w = 4000 and h = 4000; that is too high, so both become
// 3000, the copy starts at (500, 0) and is then scaled to 1000x1000. A null image is returned as
// it is, before the crop is checked.
QImage CameraService::ApplyCrop(const CapturedPhoto& photo, const CameraCrop& crop)
{
    const QImage& image = photo.Image;
    if (image.isNull())
        return image;
    // The part the user kept (all of it when none), brought to the aspect
    // around its centre.
    QRect area = image.rect();
    // Clipped to the image, since a rectangle rounded outwards can reach past its edge; one that
    // lies wholly outside leaves the full image in use.
    if (photo.CropRect) {
        const QRect kept = photo.CropRect->intersected(image.rect());
        if (!kept.isEmpty())
            area = kept;
    }
    auto centred = [&image, area](double aspect) {
        double w = area.width();
        double h = w / aspect;
        if (h > area.height()) {
            h = area.height();
            w = h * aspect;
        }
        // A very long shape can round a side to 0: 10 pixels wide at a ratio of 100 gives a height
        // of 0.1. The minimum of 1 leaves a row or column to copy.
        const int iw = std::max(1, static_cast<int>(std::lround(w)));
        const int ih = std::max(1, static_cast<int>(std::lround(h)));
        return image.copy(area.x() + (area.width() - iw) / 2, area.y() + (area.height() - ih) / 2, iw, ih);
    };
    switch (crop.Type) {
    case CameraCrop::Kind::FixedSize:
        if (crop.Width == 0 || crop.Height == 0)
            throw Shared::Diagnostics::ArgumentException(QStringLiteral("The photo's size must not be 0."),
                                                         QStringLiteral("width"));
        return centred(static_cast<double>(crop.Width) / crop.Height)
            .scaled(static_cast<int>(crop.Width), static_cast<int>(crop.Height), Qt::IgnoreAspectRatio,
                    Qt::SmoothTransformation);
    case CameraCrop::Kind::FixedRatio:
        // Written as a negated comparison so that NaN is refused too; infinity needs its own test.
        if (!(crop.Ratio > 0) || !std::isfinite(crop.Ratio))
            throw Shared::Diagnostics::ArgumentException(QStringLiteral("The photo's ratio must be above 0."),
                                                         QStringLiteral("ratio"));
        return centred(crop.Ratio);
    case CameraCrop::Kind::Free:
        break;
    }
    return area == image.rect() ? image : image.copy(area);
}

SharedTask<std::shared_ptr<IFile>> CameraService::Capture(CameraCrop crop)
{
    CameraCaptureRequest request;
    request.Crop = crop;
    auto capture = _backend->Capture(request);
    const std::optional<CapturedPhoto> photo = co_await std::move(capture);
    // No photo is a normal outcome, such as a cancelled dialog, and is answered with null; a
    // failure of the backend arrives as an exception from the await above.
    if (!photo || photo->Image.isNull())
        co_return nullptr;
    const QImage cropped = ApplyCrop(*photo, crop);
    QDir().mkpath(_temporaryFolder);
    const QString path = QDir(_temporaryFolder)
                             .filePath(QStringLiteral("Photo-%1.jpg").arg(QUuid::createUuid().toString(QUuid::WithoutBraces)));
    // Complete before it is seen: the file appears only when written.
    QSaveFile file(path);
    // The steps stop at the first failure, so commit is not reached after a failed encode and no
    // half-written file shows up under the path.
    if (!file.open(QIODevice::WriteOnly) || !cropped.save(&file, "JPEG", 95) || !file.commit())
        throw Shared::Diagnostics::InvalidOperationException(
            QStringLiteral("The photo could not be written to %1.").arg(path));
    co_return std::make_shared<Shared::Services::Storage::FileWrapper>(path,
                                                                      Shared::Services::Storage::StorageType::TempState);
}

namespace {

// Previews the camera, then reviews the photo taken. The crop is kept in photo pixels and
// multiplied by review.factor for drawing: a photo 4000 wide painted 400 wide has a factor of 0.1,
// so dragging 10 pixels or pressing an arrow key once moves the crop by 100. Moving keeps the
// frame inside the photo; resizing leaves its top-left corner in place. Capture reaches the
// signals, the properties and startReview by their names as text, so renaming one here still
// compiles but cuts the connection.
const char* const DialogQml = R"(
import QtQuick
import QtQuick.Controls
import QtQuick.Window
import QtMultimedia

Window {
    id: dialog
    title: qsTr("Take a photo")
    width: 800
    height: 600

    signal take()
    signal cancel()
    signal accepted()
    property alias output: preview

    // The photo taken, and the part of it the user keeps (photo pixels).
    property bool reviewing: false
    property string photoSource: ""
    property real photoWidth: 0
    property real photoHeight: 0
    // Width : height of the crop; 0 lets the user crop freely.
    property real aspect: 0
    property real cropX: 0
    property real cropY: 0
    property real cropWidth: 0
    property real cropHeight: 0
    readonly property real minimumCrop: 16

    function startReview() {
        resetCrop();
        reviewing = true;
        frame.forceActiveFocus();
    }
    function resetCrop() {
        var w = photoWidth, h = photoHeight;
        if (aspect > 0) {
            h = w / aspect;
            if (h > photoHeight) {
                h = photoHeight;
                w = h * aspect;
            }
        }
        cropWidth = w;
        cropHeight = h;
        cropX = (photoWidth - w) / 2;
        cropY = (photoHeight - h) / 2;
    }
    function moveCrop(dx, dy) {
        cropX = Math.max(0, Math.min(photoWidth - cropWidth, cropX + dx));
        cropY = Math.max(0, Math.min(photoHeight - cropHeight, cropY + dy));
    }
    // Grows or shrinks from the top-left corner; a fixed aspect is kept.
    function resizeCrop(dw, dh) {
        var w = Math.max(minimumCrop, Math.min(photoWidth - cropX, cropWidth + dw));
        var h = Math.max(minimumCrop, Math.min(photoHeight - cropY, cropHeight + dh));
        if (aspect > 0) {
            h = w / aspect;
            if (cropY + h > photoHeight) {
                h = photoHeight - cropY;
                w = h * aspect;
            }
        }
        cropWidth = w;
        cropHeight = h;
    }
    function retake() {
        reviewing = false;
        takeButton.forceActiveFocus();
    }

    VideoOutput { id: preview; visible: !dialog.reviewing; anchors.fill: parent; anchors.bottomMargin: 56 }

    Item {
        id: review
        visible: dialog.reviewing
        anchors.fill: parent
        anchors.bottomMargin: 56
        Image {
            id: photo
            anchors.fill: parent
            fillMode: Image.PreserveAspectFit
            source: dialog.photoSource
            cache: false
        }
        readonly property real factor: dialog.photoWidth > 0 ? photo.paintedWidth / dialog.photoWidth : 1
        readonly property real photoLeft: (photo.width - photo.paintedWidth) / 2
        readonly property real photoTop: (photo.height - photo.paintedHeight) / 2

        Rectangle {
            id: frame
            x: review.photoLeft + dialog.cropX * review.factor
            y: review.photoTop + dialog.cropY * review.factor
            width: dialog.cropWidth * review.factor
            height: dialog.cropHeight * review.factor
            color: "transparent"
            border.color: activeFocus ? "#FFD700" : "white"
            border.width: 2
            focus: true
            activeFocusOnTab: true
            Accessible.role: Accessible.Graphic
            Accessible.name: qsTr("Crop area: arrow keys move it, Shift and arrow keys resize it")
            Keys.onPressed: function(event) {
                var step = 10 / Math.max(review.factor, 0.01);
                var dx = event.key === Qt.Key_Left ? -step : event.key === Qt.Key_Right ? step : 0;
                var dy = event.key === Qt.Key_Up ? -step : event.key === Qt.Key_Down ? step : 0;
                if (dx !== 0 || dy !== 0) {
                    if (event.modifiers & Qt.ShiftModifier)
                        dialog.resizeCrop(dx, dy);
                    else
                        dialog.moveCrop(dx, dy);
                    event.accepted = true;
                } else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                    dialog.accepted();
                    event.accepted = true;
                } else if (event.key === Qt.Key_Escape) {
                    dialog.retake();
                    event.accepted = true;
                }
            }
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.SizeAllCursor
                property point last
                onPressed: function(mouse) { last = mapToItem(review, mouse.x, mouse.y); frame.forceActiveFocus(); }
                onPositionChanged: function(mouse) {
                    var p = mapToItem(review, mouse.x, mouse.y);
                    dialog.moveCrop((p.x - last.x) / review.factor, (p.y - last.y) / review.factor);
                    last = p;
                }
            }
            Rectangle {
                width: 20
                height: 20
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                color: "white"
                border.color: "black"
                Accessible.role: Accessible.Graphic
                Accessible.name: qsTr("Resize the crop area")
                MouseArea {
                    anchors.fill: parent
                    anchors.margins: -8
                    cursorShape: Qt.SizeFDiagCursor
                    property point last
                    onPressed: function(mouse) { last = mapToItem(review, mouse.x, mouse.y); }
                    onPositionChanged: function(mouse) {
                        var p = mapToItem(review, mouse.x, mouse.y);
                        dialog.resizeCrop((p.x - last.x) / review.factor, (p.y - last.y) / review.factor);
                        last = p;
                    }
                }
            }
        }
    }

    Row {
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottomMargin: 8
        spacing: 12
        Button { id: takeButton; visible: !dialog.reviewing; text: qsTr("Take"); onClicked: dialog.take() }
        Button { visible: dialog.reviewing; text: qsTr("Use photo"); onClicked: dialog.accepted() }
        Button { visible: dialog.reviewing; text: qsTr("Retake"); onClicked: dialog.retake() }
        Button { text: qsTr("Cancel"); onClicked: dialog.cancel() }
    }
    onClosing: dialog.cancel()
}
)";

// The camera at its largest resolution.
QCameraFormat LargestFormat(const QCameraDevice& device)
{
    QCameraFormat best;
    // Starts below 0 so that the first format is taken whatever its size; with equal areas the
    // earlier one stays. A device without formats yields a null format, which Capture tests for.
    qint64 area = -1;
    const auto formats = device.videoFormats();
    for (const QCameraFormat& format : formats) {
        const qint64 a = static_cast<qint64>(format.resolution().width()) * format.resolution().height();
        if (a > area) {
            area = a;
            best = format;
        }
    }
    return best;
}

QSize LargestPhoto(const QCameraDevice& device)
{
    // A default QSize is -1 by -1, so its product is 1 and the first real photo size beats it.
    // Without sizes it stays invalid, and Capture then sets no resolution.
    QSize best;
    const auto sizes = device.photoResolutions();
    for (const QSize& size : sizes)
        if (static_cast<qint64>(size.width()) * size.height() > static_cast<qint64>(best.width()) * best.height())
            best = size;
    return best;
}

// Hands the dialog the photo under review.
class ReviewedPhotoProvider final : public QQuickImageProvider
{
public:
    explicit ReviewedPhotoProvider(std::shared_ptr<QImage> photo) : QQuickImageProvider(QQuickImageProvider::Image), _photo(std::move(photo)) {}

    QImage requestImage(const QString&, QSize* size, const QSize&) override
    {
        if (size)
            *size = _photo->size();
        return *_photo;
    }

private:
    std::shared_ptr<QImage> _photo;
};

// One running dialog: it ends once, with a photo or none.
struct CaptureRun : QObject
{
    // The first outcome wins and later tries return false, so End, Fail and the destroyed handler
    // in Capture may come in any order.
    Shared::Types::Async::TaskCompletionSource<std::optional<CapturedPhoto>> done;
    QMediaCaptureSession session;
    std::unique_ptr<QCamera> camera;
    std::unique_ptr<QImageCapture> capture;
    std::unique_ptr<QQmlEngine> engine;
    QPointer<QObject> window;
    // The photo under review; the dialog reads it through its image provider.
    std::shared_ptr<QImage> photo = std::make_shared<QImage>();
    int takes = 0;

    // Completes the task first and uses the answer as the gate for the clean-up, so a second call
    // does nothing. Both objects are deleted later, not at once, because the call comes from a
    // signal of the window, which is still on the stack.
    void End(std::optional<CapturedPhoto> photo)
    {
        if (!done.TrySetResult(std::move(photo)))
            return;
        if (window)
            window->deleteLater();
        deleteLater();
    }
    // Ends like End, but with an exception. It is reached from signals of the camera and the image
    // capture, both owned by this object, so deleting at once would destroy the sender during its
    // own signal.
    void Fail(const QString& message)
    {
        if (!done.TrySetException(std::make_exception_ptr(Shared::Diagnostics::InvalidOperationException(message))))
            return;
        if (window)
            window->deleteLater();
        deleteLater();
    }
};

} // namespace

QByteArray QtCameraCaptureBackend::DialogMarkup()
{
    return QByteArray(DialogQml);
}

// The width-to-height ratio the dialog locks the frame to, with 0 for a free crop: 1200x800 gives
// 1.5. It must stay the same quotient ApplyCrop uses, or the photo would be cut again after the
// user chose its part. Unusable values give 0 here, while ApplyCrop throws for them.
double QtCameraCaptureBackend::CropAspect(const CameraCrop& crop)
{
    switch (crop.Type) {
    case CameraCrop::Kind::FixedSize:
        return crop.Height > 0 ? static_cast<double>(crop.Width) / crop.Height : 0.0;
    case CameraCrop::Kind::FixedRatio:
        return crop.Ratio > 0 && std::isfinite(crop.Ratio) ? crop.Ratio : 0.0;
    case CameraCrop::Kind::Free:
        break;
    }
    return 0.0;
}

bool QtCameraCaptureBackend::HasCamera()
{
    return !QMediaDevices::defaultVideoInput().isNull();
}

SharedTask<std::optional<CapturedPhoto>> QtCameraCaptureBackend::Capture(CameraCaptureRequest request)
{
    const QCameraDevice device = QMediaDevices::defaultVideoInput();
    if (device.isNull()) {
        // Capture is not a coroutine here, so the failure is put into the task: the caller meets
        // it at the await, like those that come later.
        Shared::Types::Async::TaskCompletionSource<std::optional<CapturedPhoto>> none;
        none.TrySetException(
            std::make_exception_ptr(Shared::Diagnostics::InvalidOperationException(QStringLiteral("No camera is available."))));
        return none.Task();
    }
    // Has no owner and deletes itself: through End, Fail or the dialog's cancel signal.
    auto* run = new CaptureRun;
    auto task = run->done.Task();
    run->camera = std::make_unique<QCamera>(device);
    if (request.HighestResolution) {
        const QCameraFormat format = LargestFormat(device);
        if (!format.isNull())
            run->camera->setCameraFormat(format);
    }
    run->capture = std::make_unique<QImageCapture>();
    run->capture->setFileFormat(QImageCapture::JPEG);
    run->capture->setQuality(QImageCapture::VeryHighQuality);
    if (request.HighestResolution) {
        const QSize largest = LargestPhoto(device);
        if (largest.isValid())
            run->capture->setResolution(largest);
    }
    run->session.setCamera(run->camera.get());
    run->session.setImageCapture(run->capture.get());
    // The run is the receiver, so Qt drops this connection when it is destroyed and the bare
    // pointer is not used after that.
    QObject::connect(run->camera.get(), &QCamera::errorOccurred, run,
                     [run](QCamera::Error, const QString& message) { run->Fail(message); });
    QObject::connect(run->capture.get(), &QImageCapture::errorOccurred, run,
                     [run](int, QImageCapture::Error, const QString& message) { run->Fail(message); });
    // The user then keeps the part of the photo they choose, within the crop asked for.
    QObject::connect(run->capture.get(), &QImageCapture::imageCaptured, run, [run, crop = request.Crop](int, const QImage& image) {
        if (!run->window || image.isNull())
            return;
        *run->photo = image;
        // Set before startReview, because resetCrop computes the first frame from these three:
        // 4000 by 3000 with aspect 1 gives a 3000 by 3000 frame at (500, 0).
        run->window->setProperty("photoWidth", image.width());
        run->window->setProperty("photoHeight", image.height());
        run->window->setProperty("aspect", QtCameraCaptureBackend::CropAspect(crop));
        // The number makes each take a new URL; setting an unchanged source would not load the
        // image again. The photo is replaced above first, as the provider is asked for it through
        // this URL.
        run->window->setProperty("photoSource", QStringLiteral("image://camera/photo/%1").arg(++run->takes));
        QMetaObject::invokeMethod(run->window, "startReview");
    });

    run->engine = std::make_unique<QQmlEngine>();
    // The engine takes ownership of the provider. Its name must match the host part of the image
    // URL set above.
    run->engine->addImageProvider(QStringLiteral("camera"), new ReviewedPhotoProvider(run->photo));
    QQmlComponent component(run->engine.get());
    component.setData(DialogQml, QUrl(QStringLiteral("qrc:/Kv.App/CameraDialog.qml")));
    run->window = component.create();
    if (!run->window) {
        run->Fail(QStringLiteral("The camera dialog could not be shown: %1").arg(component.errorString()));
        return task;
    }
    if (auto* output = run->window->property("output").value<QObject*>())
        run->session.setVideoOutput(output);
    QObject::connect(run->window, SIGNAL(take()), run->capture.get(), SLOT(capture()));
    Detail::QmlSignalRelay::Connect(run->window, "accepted()", [run] {
        if (run->photo->isNull())
            return;
        // The frame is rounded outwards to whole pixels: x 10.4 with width 100 spans 10 to 111, so
        // 101 pixels. ApplyCrop evens out the aspect afterwards.
        const QRectF kept(run->window->property("cropX").toDouble(), run->window->property("cropY").toDouble(),
                          run->window->property("cropWidth").toDouble(), run->window->property("cropHeight").toDouble());
        run->End(CapturedPhoto{*run->photo, kept.toAlignedRect()});
    });
    // Cancelling sets no result itself: it deletes the run, and the handler on the next line then
    // completes the task with none.
    QObject::connect(run->window, SIGNAL(cancel()), run, SLOT(deleteLater()));
    // QObject emits destroyed from its own destructor, when the members of CaptureRun are already
    // gone, so the handler carries its own copy of done. After End or Fail the try changes
    // nothing.
    QObject::connect(run, &QObject::destroyed, [done = run->done]() mutable { done.TrySetResult(std::nullopt); });
    run->camera->start();
    run->window->setProperty("visible", true);
    return task;
}

} // namespace Kestrova::Services
