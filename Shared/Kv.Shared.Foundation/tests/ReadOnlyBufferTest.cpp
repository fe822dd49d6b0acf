// Picture bytes as a read-only device: read from the start, not writable,
// and its own copy of the bytes.
#include "Kv.Shared.Foundation/ReadOnlyBuffer.h"

#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>

namespace Kestrova::Shared::Foundation {
namespace read_only_buffer_test {

TEST(ReadOnlyBufferTest, TheBytesAreReadFromTheStartAndNothingCanBeWritten)
{
    // An array of 1000 zero bytes keeps its length, so a copy that stopped at the first zero would
    // be caught.
    const QByteArray cases[] = {QByteArray(), QByteArray("x"), QByteArray(1000, '\0')};
    for (const QByteArray& bytes : cases) {
        SCOPED_TRACE(bytes.size());
        QByteArray source = bytes;
        const auto buffer = ReadOnlyBuffer(source);
        // Overwrites the caller's array after the device was made. The array shares its data with
        // bytes until this write detaches it, so bytes still holds the expected content.
        source.fill('y');
        ASSERT_TRUE(buffer->isOpen());
        EXPECT_TRUE(buffer->isReadable());
        EXPECT_FALSE(buffer->isWritable());
        EXPECT_EQ(buffer->pos(), 0);
        EXPECT_EQ(buffer->readAll(), bytes) << "its own copy, whatever the caller does after";
        EXPECT_EQ(buffer->write("z"), -1);
    }
}

TEST(ReadOnlyBufferTest, AnImageReaderDecodesAPictureFromIt)
{
    QImage picture(6, 4, QImage::Format_RGB32);
    picture.fill(Qt::green);
    QByteArray png;
    {
        const auto sink = std::make_shared<QBuffer>(&png);
        sink->open(QIODevice::WriteOnly);
        ASSERT_TRUE(picture.save(sink.get(), "PNG"));
    }
    const auto buffer = ReadOnlyBuffer(png);
    QImageReader reader(buffer.get());
    // No format is set, so the reader has to recognise PNG from the content, reading from the
    // start of the device. PNG is lossless, which allows an exact colour comparison.
    const QImage read = reader.read();
    EXPECT_EQ(read.size(), QSize(6, 4));
    EXPECT_EQ(read.pixelColor(0, 0), QColor(Qt::green));
}

} // namespace read_only_buffer_test
} // namespace Kestrova::Shared::Foundation
