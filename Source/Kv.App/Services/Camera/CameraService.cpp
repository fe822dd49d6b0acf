#include "Kv.App/Services/Camera/CameraService.h"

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

QImage CameraService::ApplyCrop(const CapturedPhoto& photo, const CameraCrop& crop)
{
    const QImage& image = photo.Image;
    if (image.isNull())
        return image;
    auto centred = [&image](double aspect) {
        double w = image.width();
        double h = w / aspect;
        if (h > image.height()) {
            h = image.height();
            w = h * aspect;
        }
        const int iw = std::max(1, static_cast<int>(std::lround(w)));
        const int ih = std::max(1, static_cast<int>(std::lround(h)));
        return image.copy((image.width() - iw) / 2, (image.height() - ih) / 2, iw, ih);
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
        if (!(crop.Ratio > 0) || !std::isfinite(crop.Ratio))
            throw Shared::Diagnostics::ArgumentException(QStringLiteral("The photo's ratio must be above 0."),
                                                         QStringLiteral("ratio"));
        return centred(crop.Ratio);
    case CameraCrop::Kind::Free:
        break;
    }
    if (photo.CropRect) {
        const QRect kept = photo.CropRect->intersected(image.rect());
        if (!kept.isEmpty())
            return image.copy(kept);
    }
    return image;
}

SharedTask<std::shared_ptr<IFile>> CameraService::Capture(CameraCrop crop)
{
    CameraCaptureRequest request;
    request.Crop = crop;
    auto capture = _backend->Capture(request);
    const std::optional<CapturedPhoto> photo = co_await std::move(capture);
    if (!photo || photo->Image.isNull())
        co_return nullptr;
    const QImage cropped = ApplyCrop(*photo, crop);
    QDir().mkpath(_temporaryFolder);
    const QString path = QDir(_temporaryFolder)
                             .filePath(QStringLiteral("Photo-%1.jpg").arg(QUuid::createUuid().toString(QUuid::WithoutBraces)));
    // Complete before it is seen: the file appears only when written.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !cropped.save(&file, "JPEG", 95) || !file.commit())
        throw Shared::Diagnostics::InvalidOperationException(
            QStringLiteral("The photo could not be written to %1.").arg(path));
    co_return std::make_shared<Shared::Services::Storage::FileWrapper>(path,
                                                                      Shared::Services::Storage::StorageType::TempState);
}

namespace {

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
    property alias output: preview
    VideoOutput { id: preview; anchors.fill: parent; anchors.bottomMargin: 56 }
    Row {
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottomMargin: 8
        spacing: 12
        Button { text: qsTr("Take"); onClicked: dialog.take() }
        Button { text: qsTr("Cancel"); onClicked: dialog.cancel() }
    }
    onClosing: dialog.cancel()
}
)";

// The camera at its largest resolution.
QCameraFormat LargestFormat(const QCameraDevice& device)
{
    QCameraFormat best;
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
    QSize best;
    const auto sizes = device.photoResolutions();
    for (const QSize& size : sizes)
        if (static_cast<qint64>(size.width()) * size.height() > static_cast<qint64>(best.width()) * best.height())
            best = size;
    return best;
}

// One running dialog: it ends once, with a photo or none.
struct CaptureRun : QObject
{
    Shared::Types::Async::TaskCompletionSource<std::optional<CapturedPhoto>> done;
    QMediaCaptureSession session;
    std::unique_ptr<QCamera> camera;
    std::unique_ptr<QImageCapture> capture;
    std::unique_ptr<QQmlEngine> engine;
    QPointer<QObject> window;

    void End(std::optional<CapturedPhoto> photo)
    {
        if (!done.TrySetResult(std::move(photo)))
            return;
        if (window)
            window->deleteLater();
        deleteLater();
    }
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

bool QtCameraCaptureBackend::HasCamera()
{
    return !QMediaDevices::defaultVideoInput().isNull();
}

SharedTask<std::optional<CapturedPhoto>> QtCameraCaptureBackend::Capture(CameraCaptureRequest request)
{
    const QCameraDevice device = QMediaDevices::defaultVideoInput();
    if (device.isNull()) {
        Shared::Types::Async::TaskCompletionSource<std::optional<CapturedPhoto>> none;
        none.TrySetException(
            std::make_exception_ptr(Shared::Diagnostics::InvalidOperationException(QStringLiteral("No camera is available."))));
        return none.Task();
    }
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
    QObject::connect(run->camera.get(), &QCamera::errorOccurred, run,
                     [run](QCamera::Error, const QString& message) { run->Fail(message); });
    QObject::connect(run->capture.get(), &QImageCapture::errorOccurred, run,
                     [run](int, QImageCapture::Error, const QString& message) { run->Fail(message); });
    QObject::connect(run->capture.get(), &QImageCapture::imageCaptured, run,
                     [run](int, const QImage& image) { run->End(CapturedPhoto{image, std::nullopt}); });

    run->engine = std::make_unique<QQmlEngine>();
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
    QObject::connect(run->window, SIGNAL(cancel()), run, SLOT(deleteLater()));
    QObject::connect(run, &QObject::destroyed, [done = run->done]() mutable { done.TrySetResult(std::nullopt); });
    run->camera->start();
    run->window->setProperty("visible", true);
    return task;
}

} // namespace Kestrova::Services
