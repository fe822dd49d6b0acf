/*
 * Tests how the image service prepares pictures for a page: what it passes through unchanged,
 * where it places the picture, and how it brings large data under its size limit. Test images are
 * made in memory, encoded by Qt, and either handed over as bytes or written to a temporary folder
 * and wrapped as a storage file. Random pixels keep the encoded data large, so image dimensions
 * decide which side of the limit it falls on. Asynchronous results are waited for before they are
 * checked.
 */
#include "Kv.Shared.Canvas/Services/Image/ImageService.h"

#include "Kv.Shared.Diagnostics/FormatException.h"
#include "Kv.Shared.Document/Data/DataRectangle.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"

#include "KvTesting/Document/MemoryDocument.h"
#include "KvTesting/Document/MemoryPage.h"
#include "KvTesting/SharedTaskWait.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <vector>

namespace Kestrova::Shared::Canvas::Services::Image {
namespace image_service_test {

namespace {

using Kestrova::Testing::WaitFor;
using Kestrova::Testing::Document::MemoryDocument;
using Kestrova::Testing::Document::MemoryPage;
using Types::Geometry::Rectangle2D;

// Pixels no encoder can shrink much.
QImage Noise(int width, int height, bool alpha)
{
    // Without alpha the top byte of each pixel is set to 0xFF below, as this format expects; with
    // alpha it is random like the colours. The pixels differ on every run, so tests can rely on
    // sizes but not on exact contents.
    QImage image(width, height, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    auto* random = QRandomGenerator::global();
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<quint32*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = alpha ? random->generate() : (random->generate() | 0xFF000000u);
    }
    return image;
}

// A quality of -1 leaves the choice to Qt's default for the format.
QByteArray Encoded(const QImage& image, const char* format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes;
}

class ImageServiceTest : public ::testing::Test
{
protected:
    std::shared_ptr<Shared::Services::Storage::IFile> Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // Closing writes out buffered data, so the service finds the complete file when it opens
        // the path.
        file.close();
        return std::make_shared<Shared::Services::Storage::FileWrapper>(path, Shared::Services::Storage::StorageType::External);
    }
    std::shared_ptr<MemoryPage> Page(Shared::Document::PageRotation rotation = Shared::Document::PageRotation::None)
    {
        // The document is kept in the fixture so that it outlives this helper while the test uses
        // the page. Another call replaces it with a new one.
        document = MemoryDocument::Create(QList<Rectangle2D>(1, Rectangle2D(0, 0, 600, 800)));
        auto page = std::dynamic_pointer_cast<MemoryPage>(document->GetPage(1));
        page->SetRotation(rotation);
        return page;
    }

    // The folder and its files are deleted along with the fixture. Members are destroyed in
    // reverse order, so the service goes before the document and the folder.
    QTemporaryDir dir;
    std::shared_ptr<MemoryDocument> document;
    ImageService service;
};

TEST_F(ImageServiceTest, SmallImagesGoInByteForByteAtTheirPixelSize)
{
    const QByteArray png = Encoded(Noise(200, 100, false), "png");
    // The unchanged bytes expected below apply to data under the limit, so the test first makes
    // sure of that.
    ASSERT_LT(png.size(), ImageService::MaxFileSize);
    const auto file = Write(QStringLiteral("small.png"), png);
    const auto prepared = WaitFor(service.GetImageStreamFromFile(file, true));
    EXPECT_EQ(prepared.Stream, png);
    EXPECT_EQ(prepared.Properties.Width, 200u);
    // One pixel becomes one page unit and the picture is centred: (600 - 200) / 2 = 200 from the
    // left and (800 - 100) / 2 = 350 from the top.
    EXPECT_EQ(WaitFor(service.GetImageBounds(file, Page())), Rectangle2D(200, 350, 400, 450));
    EXPECT_EQ(WaitFor(service.GetCompressedStreamFromStream(png)), png);
    const auto stamp = WaitFor(service.CreateDataImageFromFile(file, Page()));
    ASSERT_NE(stamp, nullptr);
    EXPECT_EQ(stamp->Bounds(), Rectangle2D(200, 350, 400, 450));
}

TEST_F(ImageServiceTest, LargeImagesAreFittedIntoTheTurnedPage)
{
    // At a ratio of 4 to 1 the width is what limits the fit: 540 wide needs a height of just 135
    // on a page of 800.
    const auto file = Write(QStringLiteral("wide.png"), Encoded(QImage(2000, 500, QImage::Format_RGB32), "png"));
    // Upright: 90 % of 600 wide; turned a quarter, 90 % of 800.
    EXPECT_EQ(WaitFor(service.GetImageBounds(file, Page())).Width(), 540.0);
    EXPECT_NEAR(WaitFor(service.GetImageBounds(file, Page(Shared::Document::PageRotation::Clockwise90))).Width(), 720.0,
                1e-9);
}

TEST_F(ImageServiceTest, ALargePhotoIsEncodedAgainUnderTheLimitWithRisingProgress)
{
    const QByteArray jpeg = Encoded(Noise(1600, 1200, false), "jpeg", 100);
    // A smaller input would be returned as it is and no compression would run.
    ASSERT_GE(jpeg.size(), ImageService::MaxFileSize);
    std::vector<int> progress;
    // Records the percentage at each notification, whatever property it names, so any unrelated
    // notification would disturb the steps checked below.
    const auto connection = service.PropertyChanged.Subscribe([&](const QString&) { progress.push_back(service.CompressProgressPercent()); });
    const QByteArray smaller = WaitFor(service.GetCompressedStreamFromStream(jpeg));
    ASSERT_FALSE(smaller.isEmpty());
    EXPECT_LT(smaller.size(), ImageService::MaxFileSize);
    EXPECT_EQ(QImage::fromData(smaller).size(), QSize(1600, 1200)); // quality goes down before size
    ASSERT_GE(progress.size(), 2u);
    // Each notification adds 3 points and the value stops at 99, so 96 is followed by 99 and then
    // by 99 again.
    for (std::size_t i = 1; i < progress.size(); ++i)
        EXPECT_EQ(progress[i], std::min(99, progress[i - 1] + 3));
}

TEST_F(ImageServiceTest, TransparentImagesKeepTheirAlphaWhileGettingSmaller)
{
    // 4.3 MB of pixels at full size; at 0.6 they fit.
    const auto [image, encoder] = ImageService::DecodeImage(Encoded(Noise(1200, 900, true), "png"));
    EXPECT_EQ(encoder, ImageService::Encoder::Png);
    const auto kept = service.CompressToImageAnnotationLimit(image, encoder, true);
    ASSERT_TRUE(kept);
    EXPECT_LT(kept->first.size(), ImageService::MaxFileSize);
    EXPECT_TRUE(QImage::fromData(kept->first).hasAlphaChannel());
    // 1200 × 0.6 = 720 and 900 × 0.6 = 540, which leaves 720 × 540 × 4 bytes, about 1.6 MB of
    // pixels.
    EXPECT_EQ(kept->second, QSize(720, 540));
    // Data that can't be decoded raises an exception rather than giving an empty image.
    EXPECT_THROW(ImageService::DecodeImage(QByteArray("not an image")), Diagnostics::FormatException);
}

} // namespace

} // namespace image_service_test
} // namespace Kestrova::Shared::Canvas::Services::Image
