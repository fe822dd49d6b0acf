/*
 * Checks ByteStream over memory, a file and a read-only device. Reads, writes and copies start at
 * the stream's current position and move it, so each expected text depends on where the call
 * before left off, and the tests seek back before reading what they wrote.
 */
#include "Kv.Shared.Services/Storage/ByteStream.h"

#include "Kv.Shared.Diagnostics/NotSupportedException.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

namespace Kestrova::Shared::Services::Storage {
namespace byte_stream_test {

namespace {

using Kestrova::Shared::Diagnostics::NotSupportedException;

TEST(ByteStreamTest, MemoryStreamSeeksReadsWritesAndSetsItsLength)
{
    auto stream = ByteStream::FromBytes("hello world");
    EXPECT_TRUE(stream->CanSeek());
    EXPECT_EQ(stream->Length(), 11);
    stream->Seek(6);
    EXPECT_EQ(stream->ReadAll(), "world");
    // ReadAll left the position at 11, beyond the new end. Cutting to 5 must pull it back to 5, so
    // that the next write lands right after hello.
    stream->SetLength(5);
    EXPECT_EQ(stream->Position(), 5);
    stream->Write(QByteArray("!"));
    stream->Seek(0);
    EXPECT_EQ(stream->ReadAll(), "hello!");
}

TEST(ByteStreamTest, FileStreamSetLengthCutsTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.bin");
    auto file = std::make_unique<QFile>(path);
    ASSERT_TRUE(file->open(QIODevice::ReadWrite));
    // The stream takes over the QFile, which is already open; file is empty from here on.
    ByteStream stream(std::move(file));
    stream.Write(QByteArray("0123456789"));
    stream.SetLength(4);
    // Flushed and closed before a second handle reads the file, so that no bytes are still waiting
    // in a buffer.
    stream.Flush();
    stream.Close();
    QFile check(path);
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    EXPECT_EQ(check.readAll(), "0123");
}

TEST(ByteStreamTest, CopyToCopiesFromThePositionAndRefusesWhatTheDeviceCannotDo)
{
    auto source = ByteStream::FromBytes("abcdef");
    source->Seek(2);
    auto destination = ByteStream::FromBytes("XY");
    destination->Seek(2);
    // The 3 does not limit the total: from position 2 all four remaining bytes, cdef, are copied.
    source->CopyTo(*destination, 3);
    destination->Seek(0);
    EXPECT_EQ(destination->ReadAll(), "XYcdef");

    auto readOnly = std::make_unique<QBuffer>();
    readOnly->setData("abc");
    // Open for reading only, so the write and the length change must both throw rather than be
    // ignored.
    readOnly->open(QIODevice::ReadOnly);
    ByteStream stream(std::move(readOnly));
    EXPECT_THROW(stream.Write(QByteArray("x")), NotSupportedException);
    EXPECT_THROW(stream.SetLength(0), NotSupportedException);
}

} // namespace

} // namespace byte_stream_test
} // namespace Kestrova::Shared::Services::Storage
