#pragma once

#include "Kv.App/Services/Contracts/ICameraService.h"

#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace Kestrova::Shared::Services::Storage {
class IFile;
}

namespace Kestrova::Services {

// How the user may crop the photo.
struct CameraCrop
{
    enum class Kind {
        Free = 0,
        FixedSize = 1,
        FixedRatio = 2,
    };
    Kind Type = Kind::Free;
    // FixedSize: the photo's size in pixels.
    std::uint32_t Width = 0;
    std::uint32_t Height = 0;
    // FixedRatio: width : height = Ratio : 1.
    double Ratio = 0;
};

// What the capture dialog is asked for.
struct CameraCaptureRequest
{
    bool HighestResolution = true;
    bool AllowCropping = true;
    QString Format = QStringLiteral("JPEG");
    CameraCrop Crop;
};

// The photo the dialog took, with the part the user kept (none: all of it).
struct CapturedPhoto
{
    QImage Image;
    std::optional<QRect> CropRect;
};

// The platform's capture dialog. None means the user cancelled; no camera
// or no access fails the task.
class ICameraCaptureBackend
{
public:
    virtual ~ICameraCaptureBackend() = default;
    virtual Shared::Types::Async::SharedTask<std::optional<CapturedPhoto>> Capture(CameraCaptureRequest request) = 0;
};

// Takes one photo through the backend and keeps it as a JPEG in the
// temporary folder, cropped as asked. UI thread.
class CameraService final : public ICameraService
{
public:
    // temporaryFolder: where photos are written (the application's
    // temporary folder).
    CameraService(std::shared_ptr<ICameraCaptureBackend> backend, QString temporaryFolder);

    Shared::Types::Async::SharedTask<std::shared_ptr<Shared::Services::Storage::IFile>> CapturePhoto() override;
    Shared::Types::Async::SharedTask<std::shared_ptr<Shared::Services::Storage::IFile>>
    CapturePhoto(std::uint32_t width, std::uint32_t height) override;
    Shared::Types::Async::SharedTask<std::shared_ptr<Shared::Services::Storage::IFile>> CapturePhoto(double ratio) override;

    // The photo cropped by the constraint, within the part the user kept
    // (all of it when none): a fixed size is the largest centred part of its
    // aspect scaled to exactly that size, a fixed ratio the largest centred
    // part of that aspect, a free crop the user's part.
    static QImage ApplyCrop(const CapturedPhoto& photo, const CameraCrop& crop);

private:
    Shared::Types::Async::SharedTask<std::shared_ptr<Shared::Services::Storage::IFile>> Capture(CameraCrop crop);

    std::shared_ptr<ICameraCaptureBackend> _backend;
    QString _temporaryFolder;
};

// The capture dialog over the system's camera: a window showing the
// camera's picture at its highest resolution, with Take and Cancel, then the
// photo with the part to keep.
class QtCameraCaptureBackend final : public ICameraCaptureBackend
{
public:
    static bool HasCamera();
    // The dialog: the camera's picture with Take, then the photo with a crop
    // frame (mouse, pen or keyboard) within the crop asked for.
    static QByteArray DialogMarkup();
    // Width : height that the crop frame keeps; 0 for a free crop.
    static double CropAspect(const CameraCrop& crop);
    Shared::Types::Async::SharedTask<std::optional<CapturedPhoto>> Capture(CameraCaptureRequest request) override;
};

} // namespace Kestrova::Services
