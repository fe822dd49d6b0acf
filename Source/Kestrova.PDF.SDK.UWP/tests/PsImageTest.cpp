/*
 * Checks how an image is written to streams and files, read back as pixels and destroyed. The
 * fixture gives each test a fresh 10 x 10 image of 32-bit pixels, so the expected sizes follow
 * from 10 x 10 x 4 = 400 bytes. Tests that need the written bytes go through one helper, which
 * runs a save against a new memory stream and reads the stream back. A failed save then shows as
 * an empty array, and the tests for refusals rely on that.
 */
#include "BindingFixture.h"

#include "Kestrova.PDF.SDK.UWP/InvalidObjectException.h"
#include "Kestrova.PDF.SDK.UWP/PdfDoc.h"

#include <QByteArray>

#include <cstring>
#include <limits>

namespace Kestrova::Sdk::Testing {
namespace ps_image_test {

namespace {

class PsImageTest : public BindingTest
{
protected:
    PsImage image = std::move(*sdk.CreateImage(10, 10, kImageDIBFormatRgb32));

    // Empty bytes mean that the stream could not be made, that the save returned false or that the
    // read failed. The result does not tell which, so a caller that needs the reason takes the
    // error inside its own callback.
    QByteArray Written(const std::function<bool(const PsStream*)>& write) const
    {
        auto stream = sdk.CreateMemStream();
        if (!stream || !write(&*stream))
            return {};
        // Read fills as many bytes as the array already has, so the array gets the stream's size
        // first.
        QByteArray bytes(stream->GetSize(), '\0');
        if (!stream->Read(0, bytes))
            return {};
        return bytes;
    }
};

TEST_F(PsImageTest, NewImageParamsAskForPngAtFullQuality)
{
    const PdfImageParams params;
    EXPECT_EQ(params.format, kImageFormatPng);
    EXPECT_EQ(params.quality, 100);
    const PdfImageParamsInt twin = params.GetIntStruct();
    EXPECT_EQ(twin.format, kImageFormatPng);
    EXPECT_EQ(twin.quality, 100);
}

TEST_F(PsImageTest, FormatsTheEngineCannotWriteAreRefused)
{
    struct Case { PdfImageFormat format; int error; };
    for (const Case c : {Case{kImageFormatEmf, kPdfErrorNotImplemented}, Case{kImageFormatUnknown, kPdfErrorImageFormat}}) {
        SCOPED_TRACE(c.format);
        int error = 0;
        const QByteArray bytes = Written([&](const PsStream* s) {
            const bool saved = image.SaveToStream(s, PdfImageParams(c.format, 100));
            // The error is taken right after the save, before the helper makes further calls on
            // the stream that might replace it.
            error = sdk.GetErrorType();
            return saved;
        });
        EXPECT_TRUE(bytes.isEmpty());
        EXPECT_EQ(error, c.error);
    }
}

TEST_F(PsImageTest, ABmpIsHeaderAndRowsStoredTopDown)
{
    const QByteArray bytes = Written([&](const PsStream* s) { return image.SaveToStream(s, PdfImageParams(kImageFormatBmp, 100)); });
    // A BMP starts with a 14-byte file header and a 40-byte info header, 54 in all; 10 rows of 40
    // bytes follow.
    ASSERT_EQ(bytes.size(), 54 + 400);
    EXPECT_EQ(bytes.left(2), QByteArray("BM"));
    int32_t height = 0;
    // The height lies 8 bytes into the info header, at 14 + 8 = 22. That is no multiple of 4,
    // hence the copy instead of a cast pointer. A negative height is how BMP marks rows that run
    // from the top down.
    std::memcpy(&height, bytes.constData() + 22, sizeof height);
    EXPECT_EQ(height, -10);
}

TEST_F(PsImageTest, RawDataIsStrideTimesHeight)
{
    const QByteArray bytes = Written([&](const PsStream* s) { return image.SaveDataToStream(s); });
    EXPECT_EQ(bytes.size(), 400);
}

TEST_F(PsImageTest, APointOutsideIsBlack)
{
    // Just x is out of range here: 20 against a width of 10, while y = 3 is a valid row.
    const PdfRGB outside = image.GetPointColor(PdfDevPoint(20, 3));
    EXPECT_EQ(outside.r + outside.g + outside.b, 0);
}

TEST_F(PsImageTest, SaveWritesAFileAndARectOutsideFails)
{
    const QString path = QString::fromStdString(dir.file("image.png").string());
    EXPECT_TRUE(image.Save(path, PdfImageParams()));
    // A PNG signature alone takes 8 bytes, so a larger file holds more than the signature.
    EXPECT_GT(kit_test::read_file(path.toStdString()).size(), 8U);
    EXPECT_TRUE(image.SaveRect(path, PdfImageParams(), PdfDevRect(0, 0, 5, 5)));
    // The image ends at 10 in both directions, so a rectangle that begins at 20 has no pixel in
    // common with it.
    EXPECT_FALSE(image.SaveRect(path, PdfImageParams(), PdfDevRect(20, 20, 30, 30)));
}

// A 3 x 2 page drawn red into an image of alpha pixels, its rows read into a
// QImage: every pixel opaque red.
TEST_F(PsImageTest, RowsReadIntoAQImageOfTheImagesSize)
{
    PdfDoc doc = OpenPages({"/MediaBox [0 0 3 2] /Contents 4 0 R"}, {StreamObject("1 0 0 rg 0 0 3 2 re f")});
    auto page = doc.AcquirePage(0);
    auto drawn = sdk.CreateImage(3, 2, kImageDIBFormatArgb);
    ASSERT_TRUE(page && drawn);
    auto view = page->AcquirePageView(1.0F, kRotate0);
    ASSERT_TRUE(view.has_value());
    PdfPageRenderParams params;
    // The image stays owned by the local variable, so the shared pointer gets a deleter that does
    // nothing; a normal one would free an object it does not own. As params is declared later, it
    // also goes first.
    params.image = std::shared_ptr<PsImage>(&*drawn, [](PsImage*) {});
    *params.matrix = view->GetDeviceMatrix();
    ASSERT_TRUE(page->DrawContent(params)) << LastError();

    const QImage rows = drawn->ReadRows(3, 2, kImageDIBFormatArgb);
    ASSERT_FALSE(rows.isNull());
    EXPECT_EQ(rows.format(), QImage::Format_ARGB32);
    EXPECT_EQ(rows.size(), QSize(3, 2));
    // QImage::pixel returns 0xAARRGGBB, so 0xFFFF0000 is alpha 255, red 255, green 0 and blue 0.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(rows.pixel(x, y), 0xFFFF0000U) << x << "," << y;

    const QImage plain = image.ReadRows(10, 10, kImageDIBFormatRgb32);
    ASSERT_FALSE(plain.isNull());
    EXPECT_EQ(plain.format(), QImage::Format_RGB32);
    // The mask drops the top byte, which carries no alpha in an RGB32 image, and compares just the
    // colour. An image nobody has drawn on reads as black.
    EXPECT_EQ(plain.pixel(9, 9) & 0xFFFFFFU, 0U);
}

TEST_F(PsImageTest, RowsOfAnotherSizeOrLayoutAreRefused)
{
    struct Case { int32_t width, height; PsImageDIBFormat format; };
    // The image is 10 x 10, so a wrong height alone is enough for a refusal. 70000 x 70000 x 4 is
    // 19,600,000,000 bytes, and the last case comes close to 2^64, more than a signed 64-bit size
    // can hold.
    const Case cases[] = {
        {10, 9, kImageDIBFormatRgb32},         // the engine writes more than asked
        {10, 11, kImageDIBFormatRgb32},        // and less
        {0, 10, kImageDIBFormatRgb32},
        {10, -1, kImageDIBFormatRgb32},
        {10, 10, kImageDIBFormatAlpha},
        {10, 10, 0},
        {70000, 70000, kImageDIBFormatRgb32},  // past 32-bit offsets: no buffer made
        {std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max(), kImageDIBFormatArgb},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " format " << c.format);
        EXPECT_TRUE(image.ReadRows(c.width, c.height, c.format).isNull());
    }
    // The refusals leave the image usable: the matching size and layout still read.
    EXPECT_FALSE(image.ReadRows(10, 10, kImageDIBFormatRgb32).isNull());
}

TEST_F(PsImageTest, AnOwnedImageIsDestroyedOnceAndABorrowedOneNever)
{
    {
        // Built from a bare handle and a lifetime token, this wrapper borrows the image. Its
        // Destroy clears its own handle and leaves the image alone, as the pixel read after the
        // block shows.
        PsImage borrowed(image._obj(), image.LifetimeToken());
        borrowed.Destroy();
        EXPECT_EQ(borrowed._obj(), nullptr);
    }
    EXPECT_EQ(image.GetPointColor(PdfDevPoint(1, 1)).r, 0);  // still there
    image.Destroy();
    // Destroy on an emptied wrapper throws, while Dispose on the same wrapper is a quiet no-op.
    // Reading rows throws as well and does not return a null image.
    EXPECT_THROW(image.Destroy(), InvalidObjectException);
    image.Dispose();
    EXPECT_THROW(image.ReadRows(10, 10, kImageDIBFormatRgb32), InvalidObjectException);
}

TEST_F(PsImageTest, APartOfTheImageIsWrittenIntoAStream)
{
    // Right and bottom are exclusive: 6 - 2 = 4 columns and 5 - 2 = 3 rows.
    const QByteArray part = Written([&](const PsStream* s) {
        return image.SaveRectToStream(s, PdfImageParams(), PdfDevRect(2, 2, 6, 5));
    });
    // The size fields end at byte 24: 8 bytes of signature, 4 of chunk length, 4 of chunk type,
    // then width and height as 4 big-endian bytes each.
    ASSERT_GT(part.size(), 24) << LastError();
    EXPECT_TRUE(part.startsWith("\x89PNG"));
    // The PNG header holds the width and height of the part: 4 x 3.
    EXPECT_EQ(part.mid(16, 8), QByteArray::fromHex("0000000400000003"));
    EXPECT_TRUE(Written([&](const PsStream* s) {
                    return image.SaveRectToStream(s, PdfImageParams(), PdfDevRect(20, 20, 30, 30));
                }).isEmpty());
    EXPECT_FALSE(image.SaveRectToStream(nullptr, PdfImageParams(), PdfDevRect(0, 0, 5, 5)));
}

} // namespace

} // namespace ps_image_test
} // namespace Kestrova::Sdk::Testing
