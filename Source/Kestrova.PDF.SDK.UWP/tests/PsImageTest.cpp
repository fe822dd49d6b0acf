#include "BindingFixture.h"

#include "Kestrova.PDF.SDK.UWP/InvalidObjectException.h"
#include "Kestrova.PDF.SDK.UWP/PdfDoc.h"

#include <QByteArray>

#include <cstring>

namespace Kestrova::Sdk::Testing {
namespace {

class PsImageTest : public BindingTest
{
protected:
    PsImage image = std::move(*sdk.CreateImage(10, 10, kImageDIBFormatRgb32));

    QByteArray Written(const std::function<bool(const PsStream*)>& write) const
    {
        auto stream = sdk.CreateMemStream();
        if (!stream || !write(&*stream))
            return {};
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
    ASSERT_EQ(bytes.size(), 54 + 400);
    EXPECT_EQ(bytes.left(2), QByteArray("BM"));
    int32_t height = 0;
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
    const PdfRGB outside = image.GetPointColor(PdfDevPoint(20, 3));
    EXPECT_EQ(outside.r + outside.g + outside.b, 0);
}

TEST_F(PsImageTest, SaveWritesAFileAndARectOutsideFails)
{
    const QString path = QString::fromStdString(dir.file("image.png").string());
    EXPECT_TRUE(image.Save(path, PdfImageParams()));
    EXPECT_GT(kit_test::read_file(path.toStdString()).size(), 8U);
    EXPECT_TRUE(image.SaveRect(path, PdfImageParams(), PdfDevRect(0, 0, 5, 5)));
    EXPECT_FALSE(image.SaveRect(path, PdfImageParams(), PdfDevRect(20, 20, 30, 30)));
}

TEST_F(PsImageTest, AnOwnedImageIsDestroyedOnceAndABorrowedOneNever)
{
    {
        PsImage borrowed(image._obj(), image.LifetimeToken());
        borrowed.Destroy();
        EXPECT_EQ(borrowed._obj(), nullptr);
    }
    EXPECT_EQ(image.GetPointColor(PdfDevPoint(1, 1)).r, 0);  // still there
    image.Destroy();
    EXPECT_THROW(image.Destroy(), InvalidObjectException);
    image.Dispose();
}

} // namespace
} // namespace Kestrova::Sdk::Testing
