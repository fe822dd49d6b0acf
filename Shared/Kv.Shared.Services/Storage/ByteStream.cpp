/*
 * Wraps a QIODevice and turns its return codes into exceptions. Each operation first checks what
 * the device can do, then its arguments, and passes a device failure to Fail, which throws.
 * ReadAll and CopyTo are loops over Read and so start at the current position and leave the stream
 * at its end. There is no locking, and position is shared by reads and writes.
 */
#include "Kv.Shared.Services/Storage/ByteStream.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/IOException.h"
#include "Kv.Shared.Diagnostics/NotSupportedException.h"
#include "Kv.Shared.Diagnostics/ObjectDisposedException.h"

#include <QBuffer>
#include <QFileDevice>

#include <vector>

namespace Kestrova::Shared::Services::Storage {

using namespace Kestrova::Shared::Diagnostics;

ByteStream::ByteStream(std::unique_ptr<QIODevice> device)
    : _device(std::move(device))
{
    if (!_device)
        throw ArgumentNullException("device");
}

ByteStream::~ByteStream() = default;

// The position starts at 0, so a first write overwrites the given bytes instead of appending to
// them.
std::shared_ptr<ByteStream> ByteStream::FromBytes(const QByteArray& bytes)
{
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadWrite);
    return std::make_shared<ByteStream>(std::move(buffer));
}

// A closed device answers false to all four queries, so reading, writing or seeking after Close
// ends in NotSupportedException.
bool ByteStream::CanRead() const { return _device->isReadable(); }
bool ByteStream::CanWrite() const { return _device->isWritable(); }
bool ByteStream::CanSeek() const { return _device->isOpen() && !_device->isSequential(); }
bool ByteStream::IsOpen() const { return _device->isOpen(); }

qint64 ByteStream::Length() const
{
    if (!CanSeek())
        throw NotSupportedException("Stream does not support seeking.");
    return _device->size();
}

qint64 ByteStream::Position() const
{
    if (!CanSeek())
        throw NotSupportedException("Stream does not support seeking.");
    return _device->pos();
}

void ByteStream::Seek(qint64 position)
{
    if (!CanSeek())
        throw NotSupportedException("Stream does not support seeking.");
    if (position < 0)
        throw ArgumentOutOfRangeException("position", position, "Cannot be less than zero.");
    if (!_device->seek(position))
        Fail("seek");
}

void ByteStream::SetLength(qint64 length)
{
    if (!CanSeek() || !CanWrite())
        throw NotSupportedException("Stream does not support setting its length.");
    if (length < 0)
        throw ArgumentOutOfRangeException("length", length, "Cannot be less than zero.");
    // Remembered before the resize and restored at the end, capped to the new length: at position
    // 80, a cut to 50 leaves 50, while position 20 stays 20.
    const qint64 position = _device->pos();
    if (auto* file = qobject_cast<QFileDevice*>(_device.get())) {
        // Flushing first puts buffered writes into the file before its length changes; otherwise
        // they could land afterwards and undo a cut.
        if (!file->flush() || !file->resize(length))
            Fail("resize");
    } else if (auto* buffer = qobject_cast<QBuffer*>(_device.get())) {
        // QBuffer has no resize of its own, so its byte array is changed directly.
        buffer->buffer().resize(length);
    } else {
        throw NotSupportedException("Stream does not support setting its length.");
    }
    if (!_device->seek(std::min(position, length)))
        Fail("seek");
}

qint64 ByteStream::Read(char* buffer, qint64 count)
{
    if (!CanRead())
        throw NotSupportedException("Stream does not support reading.");
    if (count < 0)
        throw ArgumentOutOfRangeException("count", count, "Cannot be less than zero.");
    const qint64 read = _device->read(buffer, count);
    if (read < 0)
        Fail("read");
    return read;
}

QByteArray ByteStream::ReadAll()
{
    QByteArray all;
    std::vector<char> chunk(DefaultCopyBufferSize);
    // With the default chunk, 200000 bytes arrive as 81920, 81920 and 36160; the next read returns
    // 0 and ends the loop.
    for (qint64 read; (read = Read(chunk.data(), qint64(chunk.size()))) > 0;)
        all.append(chunk.data(), read);
    return all;
}

void ByteStream::Write(const char* data, qint64 count)
{
    if (!CanWrite())
        throw NotSupportedException("Stream does not support writing.");
    // A device may accept fewer bytes than offered, so the rest is offered again. Zero progress
    // counts as a failure, since the loop would otherwise never end.
    while (count > 0) {
        const qint64 written = _device->write(data, count);
        if (written <= 0)
            Fail("write");
        data += written;
        count -= written;
    }
}

void ByteStream::Flush()
{
    // Only an open file has a buffer to flush; for a memory buffer or a closed file this does
    // nothing. The data goes to the operating system, with no wait for the disk.
    if (auto* file = qobject_cast<QFileDevice*>(_device.get()); file && file->isOpen() && !file->flush())
        Fail("flush");
}

void ByteStream::CopyTo(ByteStream& destination, qint64 bufferSize)
{
    if (bufferSize <= 0)
        throw ArgumentOutOfRangeException("bufferSize", bufferSize, "Must be greater than zero.");
    std::vector<char> chunk(static_cast<size_t>(bufferSize));
    // The destination is not flushed here; that is left to the caller.
    for (qint64 read; (read = Read(chunk.data(), bufferSize)) > 0;)
        destination.Write(chunk.data(), read);
}

void ByteStream::Close()
{
    _device->close();
}

void ByteStream::Fail(const char* what) const
{
    if (!_device->isOpen())
        throw ObjectDisposedException("ByteStream", "Cannot access a closed stream.");
    throw IOException(QStringLiteral("Unable to %1 the stream: %2")
                          .arg(QLatin1String(what), _device->errorString()));
}

} // namespace Kestrova::Shared::Services::Storage
