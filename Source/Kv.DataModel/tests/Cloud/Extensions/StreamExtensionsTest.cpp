/*
 * Decodes images from byte streams and checks the size they come out with, the refusal of zero
 * boxes and the failure on bytes that are no image. Png makes real encoded input of a chosen size,
 * and Pipe offers the same bytes through a device without seeking. The calls are asynchronous, so
 * WaitFor runs each to its end and passes on its exception.
 */
#include "Kv.DataModel/Cloud/Extensions/StreamExtensions.h"

#include "Kv.Shared.Diagnostics/FormatException.h"

#include "KvTesting/SharedTaskWait.h"

#include <gtest/gtest.h>

#include <QBuffer>

namespace Kestrova::Extensions {
namespace stream_extensions_test {

namespace {

using Kestrova::Shared::Diagnostics::FormatException;
using Kestrova::Shared::Services::Storage::ByteStream;
using Kestrova::Testing::WaitFor;

QByteArray Png(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // A new QImage has uninitialised pixels, so they are filled before encoding.
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A stream that cannot seek.
class Pipe : public QIODevice
{
public:
    // QIODevice refuses reads until it is open, so the constructor opens it.
    explicit Pipe(QByteArray bytes) : _bytes(std::move(bytes)) { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }

protected:
    // Serves the bytes once, in order. With 100 bytes and a max of 64, the calls return 64, 36 and
    // then 0.
    qint64 readData(char* data, qint64 max) override
    {
        const qint64 count = std::min<qint64>(max, _bytes.size() - _served);
        memcpy(data, _bytes.constData() + _served, size_t(count));
        _served += count;
        return count;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray _bytes;
    qint64 _served = 0;
};

TEST(StreamExtensionsTest, SizedImagesTouchTheBox)
{
    struct Case { int width, height; uint32_t boxWidth, boxHeight; QSize expected; };
    // The smaller of the two ratios sets the scale, and small images are enlarged. For 300x900 it
    // is 200/900, so the width 66.67 is cut to 66.
    const Case cases[] = {
        {2000, 1000, 200, 200, {200, 100}},
        {100, 50, 200, 200, {200, 100}},
        {300, 900, 200, 200, {66, 200}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StreamExtensions::FitSize({c.width, c.height}, c.boxWidth, c.boxHeight), c.expected);
        const QImage image = WaitFor(
            StreamExtensions::CreateSizedBitmapFromStream(ByteStream::FromBytes(Png(c.width, c.height)), c.boxWidth, c.boxHeight));
        EXPECT_EQ(image.size(), c.expected) << c.width << "x" << c.height;
    }
}

TEST(StreamExtensionsTest, ZeroBoxesAreRefusedBeforeReading)
{
    auto stream = ByteStream::FromBytes(Png(10, 10));
    try {
        WaitFor(StreamExtensions::CreateSizedBitmapFromStream(stream, 0, 10));
        FAIL();
    } catch (const FormatException& error) {
        EXPECT_EQ(error.Message(), "Image must have a non-zero, positive requested size");
    }
    EXPECT_THROW(WaitFor(StreamExtensions::CreateSizedBitmapFromStream(stream, 10, 0)), FormatException);
    // Both refused calls used this stream, so neither has read from it.
    EXPECT_EQ(stream->Position(), 0);
}

TEST(StreamExtensionsTest, UnseekableStreamsAndUnsizedDecodingKeepTheOwnSize)
{
    auto pipe = std::make_shared<ByteStream>(std::make_unique<Pipe>(Png(40, 30)));
    // A seekable stream would give 200x150 here; without seeking, the box is ignored.
    EXPECT_EQ(WaitFor(StreamExtensions::CreateSizedBitmapFromStream(pipe, 200, 200)).size(), QSize(40, 30));
    EXPECT_EQ(WaitFor(StreamExtensions::CreateUnsizedBitmapFromStream(ByteStream::FromBytes(Png(40, 30)))).size(),
              QSize(40, 30));
    EXPECT_THROW(WaitFor(StreamExtensions::CreateUnsizedBitmapFromStream(ByteStream::FromBytes("not an image"))),
                 FormatException);
}

} // namespace

} // namespace stream_extensions_test
} // namespace Kestrova::Extensions
