/*
 * Runs the two image insert tools, from file and from camera, against a fake picker, camera and
 * canvas and recording dialogs. A test places a file in a fake, or leaves it null to act as a
 * cancelled choice, then drags on the page to start the tool. The result arrives through
 * coroutines, so tests run the event loop before they look at completions, records and dialogs.
 * The last test skips the tools and calls the image check directly on bytes.
 */
#include "PlacingToolBench.h"
#include "ViewerToolBench.h"

#include "Kv.App/Controls/DocumentViewer/Tools/ImageInsertTools.h"

#include "Kv.DataModel.Win10/Services/FileSystemService/NullFileSystemService.h"
#include "Kv.Shared.Document/Data/DataRectangle.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Services/RecordingDialogs.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace Kestrova::Controls::Testing {
namespace {

using Shared::Services::Storage::IFile;
using Shared::Types::Async::SharedTask;

// Answers at once with picked, which stays null until a test sets it; the null is what the tool
// gets when the user closes the picker.
class PickerFileSystem final : public Services::NullFileSystemService
{
public:
    QStringList SupportedImageFileTypes() const override { return {QStringLiteral(".png"), QStringLiteral(".jpg")}; }
    SharedTask<std::shared_ptr<IFile>> BrowseForFile(QStringList types) override
    {
        asked.append(types);
        co_return picked;
    }
    std::shared_ptr<IFile> picked;
    QList<QStringList> asked;
};

using RecordingDialogs = ::Kestrova::Testing::RecordingDialogs;

// Only the overload without arguments counts a capture and hands over the photo. The other two
// return null uncounted, so a tool that called one of them would fail the captures check.
class FakeCamera final : public Services::ICameraService
{
public:
    SharedTask<std::shared_ptr<IFile>> CapturePhoto() override
    {
        ++captures;
        co_return photo;
    }
    SharedTask<std::shared_ptr<IFile>> CapturePhoto(std::uint32_t, std::uint32_t) override { co_return nullptr; }
    SharedTask<std::shared_ptr<IFile>> CapturePhoto(double) override { co_return nullptr; }
    std::shared_ptr<IFile> photo;
    int captures = 0;
};

// The fill matters because a new QImage holds uninitialised pixels.
QByteArray Png(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkMagenta);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Bitwise CRC-32 with the reflected polynomial, as PNG chunks need it. When the low bit is 1, 0u -
// 1 gives a mask of all ones and the polynomial is mixed in; when it is 0 the mask is 0 and the
// step is a plain shift.
std::uint32_t Crc32(const QByteArray& data)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char ch : data) {
        // The cast to an unsigned byte keeps a char of 0x80 or more from being sign-extended into
        // the upper 24 bits.
        crc ^= static_cast<std::uint8_t>(ch);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A small, well-formed PNG whose header claims width × height pixels.
QByteArray ClaimingPng(std::uint32_t width, std::uint32_t height)
{
    QByteArray bytes = Png(4, 4);
    // Writes big-endian, as PNG does: 100000 is 0x000186A0 and becomes the bytes 00 01 86 A0.
    auto put = [&bytes](int at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<char>((value >> (24 - 8 * i)) & 0xFF);
    };
    // IHDR: length at 8, type at 12, width at 16, height at 20, CRC at 29.
    put(16, width);
    put(20, height);
    // The CRC covers the chunk type and its 13 data bytes, so 17 bytes from offset 12, and must be
    // computed after both sizes are written. With a stale CRC the header would be malformed, and a
    // refusal would no longer show that the size was the cause.
    put(29, Crc32(bytes.mid(12, 17)));
    return bytes;
}

struct ImageFixture
{
    // Writes into the fixture's temporary directory, which is deleted with the fixture. A second
    // call with the same name overwrites the first file, so two files in one test need two names.
    std::shared_ptr<IFile> File(const QByteArray& bytes, const QString& name = QStringLiteral("image.png"))
    {
        const QString path = temp.filePath(name);
        QFile out(path);
        out.open(QIODevice::WriteOnly);
        out.write(bytes);
        out.close();
        return std::make_shared<Shared::Services::Storage::FileWrapper>(path,
                                                                        Shared::Services::Storage::StorageType::External);
    }
    // Has no general body: the two specialisations below supply the tools, and another type would
    // fail to link.
    template <typename T>
    std::shared_ptr<T> Make();

    PlacingBench p;
    QTemporaryDir temp;
    std::shared_ptr<PickerFileSystem> files = std::make_shared<PickerFileSystem>();
    std::shared_ptr<RecordingDialogs> dialogs = std::make_shared<RecordingDialogs>();
    std::shared_ptr<FakeCanvasModelUI> canvas = std::make_shared<FakeCanvasModelUI>();
    std::shared_ptr<FakeCamera> camera = std::make_shared<FakeCamera>();
};

template <>
std::shared_ptr<ImageInsertFromFileTool> ImageFixture::Make()
{
    return std::make_shared<ImageInsertFromFileTool>(p.bench.icons, files, dialogs, canvas, p.bench.settings,
                                                     p.bench.EraserFactory());
}

template <>
std::shared_ptr<ImageInsertFromCameraTool> ImageFixture::Make()
{
    return std::make_shared<ImageInsertFromCameraTool>(p.bench.icons, dialogs, canvas, p.bench.settings,
                                                       p.bench.EraserFactory(), camera);
}

TEST(ImageInsertToolsTest, APickedImageIsAddedSelectedAndUndoesAndRedoes)
{
    ImageFixture f;
    auto tool = f.Make<ImageInsertFromFileTool>();
    Completions completions(*tool);
    f.files->picked = f.File(Png(200, 100));
    f.p.Drag(*tool, Point2D(100, 100), Point2D(300, 300));
    // The drag returns before the insertion is known to be done, so the checks below wait for the
    // completion.
    ASSERT_TRUE(f.p.bench.RunUntil([&] { return completions.count == 1; }));
    ASSERT_EQ(f.files->asked.size(), 1);
    EXPECT_EQ(f.files->asked[0], (QStringList{QStringLiteral(".png"), QStringLiteral(".jpg")}));
    auto image = std::dynamic_pointer_cast<Shared::Document::Data::DataRectangle>(f.p.bench.LastRecord());
    ASSERT_TRUE(image);
    // Where the image service puts it, not where the drag went: its own
    // size, centred on the page.
    EXPECT_NEAR(image->Bounds().Width(), 200, 1e-6);
    // The drag was 200 wide too, so the width alone proves little. Its centre was at x = 200,
    // though, while the image sits at 306.
    EXPECT_NEAR(image->Bounds().Center().X(), 306, 1e-6);
    ASSERT_EQ(f.p.bench.Annotations().size(), 1);
    EXPECT_EQ(f.canvas->SelectedAnnotations().Count(), 1);
    EXPECT_TRUE(f.dialogs->Shown.isEmpty());
    f.p.bench.Undo();
    EXPECT_EQ(f.p.bench.Annotations().size(), 0);
    f.p.bench.Redo();
    EXPECT_EQ(f.p.bench.Annotations().size(), 1);
}

// Neither fake is given a file, so both tools receive null.
TEST(ImageInsertToolsTest, ACancelledPickerOrCameraChangesAndCompletesNothing)
{
    ImageFixture f;
    auto fromFile = f.Make<ImageInsertFromFileTool>();
    auto fromCamera = f.Make<ImageInsertFromCameraTool>();
    Completions fileCompletions(*fromFile);
    Completions cameraCompletions(*fromCamera);
    f.p.Drag(*fromFile, Point2D(100, 100), Point2D(110, 110));
    f.p.Drag(*fromCamera, Point2D(100, 100), Point2D(110, 110));
    // There is no completion to wait for here, so events are run for a while to let a wrong, late
    // one show up.
    f.p.bench.RunEvents(20);
    // Proves that the drag got as far as the camera; otherwise the zeros below could mean that the
    // tool never asked.
    EXPECT_EQ(f.camera->captures, 1);
    EXPECT_EQ(fileCompletions.count, 0);
    EXPECT_EQ(cameraCompletions.count, 0);
    EXPECT_EQ(f.p.bench.RecordCount(), 0u);
    EXPECT_TRUE(f.dialogs->Shown.isEmpty());
    EXPECT_FALSE(f.p.bench.CanUndo());
}

// Covers bytes that are no image at all and a well-formed PNG whose claimed size is 10,000,000,000
// pixels. Each case gets a new fixture because dialogs and completions add up.
TEST(ImageInsertToolsTest, AnUnusableImageGetsTheSizeMessageAndStillCompletes)
{
    struct Case
    {
        const char* name;
        QByteArray bytes;
    };
    for (const Case& c : {Case{"not an image", QByteArray("certainly not a picture")},
                          Case{"claims 100000 x 100000", ClaimingPng(100000, 100000)}}) {
        SCOPED_TRACE(c.name);
        ImageFixture f;
        auto tool = f.Make<ImageInsertFromCameraTool>();
        Completions completions(*tool);
        f.camera->photo = f.File(c.bytes);
        f.p.Drag(*tool, Point2D(100, 100), Point2D(110, 110));
        ASSERT_TRUE(f.p.bench.RunUntil([&] { return completions.count == 1; }));
        // Replaces both keys by their localised texts, so the expected entry reads title / message
        // in whatever language the localiser returns.
        EXPECT_EQ(f.dialogs->Shown, QStringList{QStringLiteral("ImageUploadSizeTitle / ImageUploadSizeMessage")}
                                        .replaceInStrings(QStringLiteral("ImageUploadSizeTitle"),
                                                          Shared::Services::Localization::Localizer::LocalizeByKeyOrDefault(
                                                              QStringLiteral("ImageUploadSizeTitle")))
                                        .replaceInStrings(QStringLiteral("ImageUploadSizeMessage"),
                                                          Shared::Services::Localization::Localizer::LocalizeByKeyOrDefault(
                                                              QStringLiteral("ImageUploadSizeMessage"))));
        EXPECT_EQ(f.p.bench.RecordCount(), 0u);
    }
}

TEST(ImageInsertToolsTest, AHeaderClaimingTooManyPixelsIsRefusedFromTheHeaderAlone)
{
    EXPECT_TRUE(ImageFileCheck::IsUsable(Png(20, 10)));
    // The file holds pixel data for 4 x 4 while claiming 12 million pixels, so a check that
    // decoded the picture could not be relied on to accept it.
    EXPECT_TRUE(ImageFileCheck::IsUsable(ClaimingPng(4000, 3000)));
    EXPECT_FALSE(ImageFileCheck::IsUsable(ClaimingPng(100000, 100000)));
    EXPECT_FALSE(ImageFileCheck::IsUsable(QByteArray()));
    // Just the GIF signature; the width and height that would follow it are absent.
    EXPECT_FALSE(ImageFileCheck::IsUsable(QByteArray("GIF89a")));
}

} // namespace
} // namespace Kestrova::Controls::Testing
