/*
 * Checks photo capture from the service call down to the saved file, along with the crop
 * arithmetic and the dialog's crop frame. Most captures run against a fake backend that returns a
 * prepared photo, returns nothing or throws, while Take blocks until the task ends and passes on
 * its file or its error. Each fixture has its own temporary folder, so a test can tell what was
 * written. The crop frame is tested on the real QML markup, where photo size and aspect are set
 * before the review starts and each move or resize continues from the frame the last one left.
 */
#include "Kv.App/Services/Camera/CameraService.h"

#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Services/Storage/IFile.h"
#include "Kv.Shared.Types/Async/BlockingWait.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImageReader>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTemporaryDir>

#include <vector>

namespace Kestrova::Services {
namespace camera_service_test {

namespace {

using Shared::Services::Storage::IFile;
using Shared::Types::Async::SharedTask;

// Stands in for the camera dialog. It is a coroutine, so the exception thrown in its body is kept
// for the task and reaches the caller when the task is awaited.
class FakeCameraBackend final : public ICameraCaptureBackend
{
public:
    SharedTask<std::optional<CapturedPhoto>> Capture(CameraCaptureRequest request) override
    {
        // Stored before the failure check, so a capture that throws is recorded too.
        requests.push_back(request);
        if (fails)
            throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("No camera is available."));
        co_return photo;
    }

    // Left empty, it plays a dialog the user cancelled.
    std::optional<CapturedPhoto> photo;
    bool fails = false;
    std::vector<CameraCaptureRequest> requests;
};

// Makes a plain picture for tests where only the size matters. The fill is needed because a new
// QImage has uninitialised pixels.
QImage Picture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    return image;
}

std::shared_ptr<IFile> Take(SharedTask<std::shared_ptr<IFile>> capture)
{
    std::shared_ptr<IFile> file;
    // The lambda captures nothing and takes the task and the output pointer as parameters, because
    // parameters are kept in the coroutine frame while captures stay in the lambda object. The
    // pointer to file remains valid, as the wait ends before Take returns.
    auto wait = [](SharedTask<std::shared_ptr<IFile>> task, std::shared_ptr<IFile>* out) -> SharedTask<void> {
        *out = co_await std::move(task);
    };
    Shared::Types::Async::BlockingWait(wait(std::move(capture), &file));
    return file;
}

// The order of the members matters: service is initialised from backend and temp, so both must
// come first.
struct CameraFixture
{
    std::shared_ptr<FakeCameraBackend> backend = std::make_shared<FakeCameraBackend>();
    QTemporaryDir temp;
    CameraService service{backend, temp.path()};
};

TEST(CameraServiceTest, ACancelledDialogGivesNoneForEveryOverload)
{
    CameraFixture f;
    EXPECT_EQ(Take(f.service.CapturePhoto()), nullptr);
    EXPECT_EQ(Take(f.service.CapturePhoto(1024u, 768u)), nullptr);
    EXPECT_EQ(Take(f.service.CapturePhoto(1.5)), nullptr);
    // Must hold before the requests are indexed below. Their order is that of the three calls:
    // free, fixed size, fixed ratio.
    ASSERT_EQ(f.backend->requests.size(), 3u);
    for (const auto& request : f.backend->requests) {
        EXPECT_TRUE(request.HighestResolution);
        EXPECT_TRUE(request.AllowCropping);
        EXPECT_EQ(request.Format, QStringLiteral("JPEG"));
    }
    EXPECT_EQ(f.backend->requests[1].Crop.Type, CameraCrop::Kind::FixedSize);
    EXPECT_EQ(f.backend->requests[2].Crop.Type, CameraCrop::Kind::FixedRatio);
    // A cancelled capture must leave no file behind.
    EXPECT_TRUE(QDir(f.temp.path()).entryList(QDir::Files).isEmpty());
}

TEST(CameraServiceTest, TheCropsAreExactAndThePhotoIsAJpegInTheTemporaryFolder)
{
    struct Case
    {
        int which;
        QSize expected;
    };
    // From a 2000 by 1000 photo, the free crop keeps everything, the fixed size gives exactly 1024
    // by 768, and the ratio 1.5 keeps the full height and takes 1000 * 1.5 = 1500 of the width.
    for (const Case& c : {Case{0, QSize(2000, 1000)}, Case{1, QSize(1024, 768)}, Case{2, QSize(1500, 1000)}}) {
        SCOPED_TRACE(c.which);
        CameraFixture f;
        // Without a user rectangle the crop works on the whole photo.
        f.backend->photo = CapturedPhoto{Picture(2000, 1000), std::nullopt};
        auto file = Take(c.which == 0   ? f.service.CapturePhoto()
                         : c.which == 1 ? f.service.CapturePhoto(1024u, 768u)
                                        : f.service.CapturePhoto(1.5));
        ASSERT_TRUE(file);
        EXPECT_EQ(file->StorageType(), Shared::Services::Storage::StorageType::TempState);
        // absolutePath() gives the folder holding the photo, while absoluteFilePath() gives the
        // temporary folder itself, so the two are comparable.
        EXPECT_EQ(QFileInfo(file->Path()).absolutePath(), QFileInfo(f.temp.path()).absoluteFilePath());
        QImageReader reader(file->Path());
        EXPECT_EQ(reader.format(), QByteArray("jpeg"));
        EXPECT_EQ(reader.size(), c.expected);
    }
}

TEST(CameraServiceTest, AFreeCropKeepsTheUsersPart)
{
    const QImage cropped = CameraService::ApplyCrop(CapturedPhoto{Picture(800, 600), QRect(100, 50, 300, 200)},
                                                    CameraCrop{});
    EXPECT_EQ(cropped.size(), QSize(300, 200));
}

// The asked crop is taken inside the part the user kept, not from the middle of the photo.
TEST(CameraServiceTest, AFixedCropIsTakenFromTheUsersPart)
{
    // The photo is red left of x = 1000 and blue from there on, so a pixel's colour tells which
    // half a crop came from.
    QImage halves(2000, 1000, QImage::Format_RGB32);
    halves.fill(Qt::red);
    for (int y = 0; y < halves.height(); ++y)
        for (int x = 1000; x < halves.width(); ++x)
            halves.setPixel(x, y, qRgb(0, 0, 255));
    // This part spans x from 1200 to 1799, wholly in the blue half. A 300 by 200 crop from the
    // middle of the photo would start at x = 850 and show red.
    const CapturedPhoto photo{halves, QRect(1200, 100, 600, 400)};
    struct Case
    {
        const char* name;
        CameraCrop crop;
        QSize expected;
    };
    // The kept part is 600 by 400, already a ratio of 1.5, so the ratio case loses nothing. Only
    // the fixed size cuts further.
    const Case cases[] = {
        {"a ratio", CameraCrop{CameraCrop::Kind::FixedRatio, 0, 0, 1.5}, QSize(600, 400)},
        {"a size", CameraCrop{CameraCrop::Kind::FixedSize, 300, 200, 0}, QSize(300, 200)},
        {"free", CameraCrop{}, QSize(600, 400)},
    };
    for (const auto& c : cases) {
        const QImage cropped = CameraService::ApplyCrop(photo, c.crop);
        EXPECT_EQ(cropped.size(), c.expected) << c.name;
        // Two opposite corners are enough: with a vertical colour border, a crop reaching into the
        // red half would have a red left edge.
        EXPECT_EQ(cropped.pixelColor(0, 0), QColor(Qt::blue)) << c.name;
        EXPECT_EQ(cropped.pixelColor(cropped.width() - 1, cropped.height() - 1), QColor(Qt::blue)) << c.name;
    }
}

TEST(CameraServiceTest, TheDialogsCropFrameKeepsTheAskedAspectInsideThePhoto)
{
    QQmlEngine engine;
    QQmlComponent component(&engine);
    // The markup is compiled from memory. The URL serves as its base address and appears in error
    // messages.
    component.setData(QtCameraCaptureBackend::DialogMarkup(), QUrl(QStringLiteral("qrc:/Kv.App/CameraDialog.qml")));
    std::unique_ptr<QObject> dialog(component.create());
    ASSERT_TRUE(dialog) << component.errorString().toStdString();
    auto crop = [&dialog] {
        return QRectF(dialog->property("cropX").toDouble(), dialog->property("cropY").toDouble(),
                      dialog->property("cropWidth").toDouble(), dialog->property("cropHeight").toDouble());
    };
    dialog->setProperty("photoWidth", 2000);
    dialog->setProperty("photoHeight", 1000);
    dialog->setProperty("aspect", QtCameraCaptureBackend::CropAspect(CameraCrop{CameraCrop::Kind::FixedRatio, 0, 0, 1.5}));
    QMetaObject::invokeMethod(dialog.get(), "startReview");
    EXPECT_TRUE(dialog->property("reviewing").toBool());
    // The full height of 1000 allows a width of 1500, centred at (2000 - 1500) / 2 = 250.
    EXPECT_EQ(crop(), QRectF(250, 0, 1500, 1000));

    QMetaObject::invokeMethod(dialog.get(), "moveCrop", Q_ARG(QVariant, -10000), Q_ARG(QVariant, 50));
    // The move is stopped at the left edge. The frame is as tall as the photo, so the 50 downwards
    // has no effect.
    EXPECT_EQ(crop(), QRectF(0, 0, 1500, 1000));
    QMetaObject::invokeMethod(dialog.get(), "resizeCrop", Q_ARG(QVariant, -600), Q_ARG(QVariant, 0));
    // The width becomes 1500 - 600 = 900 and the height follows the aspect: 900 / 1.5 = 600.
    EXPECT_EQ(crop(), QRectF(0, 0, 900, 600));
    QMetaObject::invokeMethod(dialog.get(), "moveCrop", Q_ARG(QVariant, 5000), Q_ARG(QVariant, 5000));
    // The furthest the frame can go is 2000 - 900 = 1100 across and 1000 - 600 = 400 down.
    EXPECT_EQ(crop(), QRectF(1100, 400, 900, 600));

    // A fixed size keeps its own aspect; a free crop changes each side alone.
    EXPECT_DOUBLE_EQ(QtCameraCaptureBackend::CropAspect(CameraCrop{CameraCrop::Kind::FixedSize, 1024, 768, 0}), 1024.0 / 768.0);
    dialog->setProperty("aspect", QtCameraCaptureBackend::CropAspect(CameraCrop{}));
    // Starting the review again resets the frame left by the earlier steps, now to the whole photo
    // as no aspect is asked.
    QMetaObject::invokeMethod(dialog.get(), "startReview");
    EXPECT_EQ(crop(), QRectF(0, 0, 2000, 1000));
    QMetaObject::invokeMethod(dialog.get(), "resizeCrop", Q_ARG(QVariant, -1000), Q_ARG(QVariant, -100));
    EXPECT_EQ(crop(), QRectF(0, 0, 1000, 900));
}

TEST(CameraServiceTest, NoCameraFailsTheTaskWithAClearError)
{
    CameraFixture f;
    f.backend->fails = true;
    try {
        Take(f.service.CapturePhoto());
        // Reached only when Take returns normally, as an error jumps to the handler.
        FAIL() << "no error";
    } catch (const Shared::Diagnostics::InvalidOperationException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("No camera is available."));
    }
    // The real backend is tried only where it must fail for lack of a camera. The checks on the
    // fake have already run by then, and a failure there still counts.
    if (QtCameraCaptureBackend::HasCamera())
        GTEST_SKIP() << "this machine has a camera";
    QTemporaryDir temp;
    CameraService real(std::make_shared<QtCameraCaptureBackend>(), temp.path());
    EXPECT_THROW(Take(real.CapturePhoto()), Shared::Diagnostics::InvalidOperationException);
}

} // namespace

} // namespace camera_service_test
} // namespace Kestrova::Services
