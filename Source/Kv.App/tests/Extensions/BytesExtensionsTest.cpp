/*
 * Runs the asynchronous conversion of bytes to a QImage and blocks on its result with WaitFor. The
 * good input is a real PNG encoded in memory, so size and colour can be compared after decoding.
 * An absent value is a normal case that gives a null image and a log entry, while bytes that are
 * present but do not decode end in FormatException.
 */
#include "Kv.App/Extensions/BytesExtensions.h"

#include "Kv.Shared.Diagnostics/FormatException.h"

#include "KvTesting/RecordingLoggingService.h"

#include "KvTesting/SharedTaskWait.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace Kestrova::Extensions {
namespace bytes_extensions_test {

namespace {

using Shared::Diagnostics::FormatException;
using Shared::Diagnostics::Logging::SeverityLevel;
using Kestrova::Testing::WaitFor;

QByteArray Png(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

class BytesExtensionsTest : public Shared::Diagnostics::Logging::Testing::LoggerFixture
{
};

TEST_F(BytesExtensionsTest, DecodesAtTheImagesOwnSize)
{
    const QImage image = WaitFor(BytesExtensions::ToBitmapImage(Png(30, 20)));
    EXPECT_EQ(image.size(), QSize(30, 20));
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::red));
}

TEST_F(BytesExtensionsTest, NoBytesGiveAnEmptyImageAndOneInformationEntry)
{
    auto sink = AttachSink();
    const QImage image = WaitFor(BytesExtensions::ToBitmapImage(std::nullopt));
    EXPECT_TRUE(image.isNull());
    ASSERT_EQ(sink->Entries.size(), 1u);
    EXPECT_EQ(sink->Entries[0].Level, SeverityLevel::Information);
    EXPECT_EQ(sink->Entries[0].Message, "bytes is null, returning empty image");
}

TEST_F(BytesExtensionsTest, BytesThatDoNotDecodeFail)
{
    // An empty array still counts as a value, so it fails instead of giving the empty image. The
    // cut PNG keeps a valid signature but ends inside its header chunk.
    const QByteArray cases[] = {QByteArray(), QByteArray("not an image"), Png(8, 8).left(20)};
    for (const QByteArray& bytes : cases)
        EXPECT_THROW(WaitFor(BytesExtensions::ToBitmapImage(bytes)), FormatException) << bytes.size();
}

} // namespace

} // namespace bytes_extensions_test
} // namespace Kestrova::Extensions
