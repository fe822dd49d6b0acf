#pragma once

#include <QByteArray>
#include <QIODevice>

#include <memory>

namespace Kestrova::Shared::Services::Storage {

// A byte stream over an open device (a file, a memory buffer). Failures of
// the device are thrown as IOException; the stream owns the device.
class ByteStream
{
public:
    explicit ByteStream(std::unique_ptr<QIODevice> device);
    ~ByteStream();
    ByteStream(const ByteStream&) = delete;
    ByteStream& operator=(const ByteStream&) = delete;

    // A readable and writable seekable stream over a copy of the bytes.
    static std::shared_ptr<ByteStream> FromBytes(const QByteArray& bytes = {});

    bool CanRead() const;
    bool CanWrite() const;
    bool CanSeek() const;
    qint64 Length() const;
    qint64 Position() const;
    void Seek(qint64 position);
    // Cuts or extends the stream; the position stays unless it lies past the end.
    void SetLength(qint64 length);
    // Up to count bytes; 0 at the end.
    qint64 Read(char* buffer, qint64 count);
    QByteArray ReadAll();
    void Write(const char* data, qint64 count);
    void Write(const QByteArray& data) { Write(data.constData(), data.size()); }
    void Flush();
    // From this stream's position to its end into the destination at its position.
    void CopyTo(ByteStream& destination, qint64 bufferSize = DefaultCopyBufferSize);
    void Close();
    bool IsOpen() const;

    QIODevice* Device() const { return _device.get(); }

    static constexpr qint64 DefaultCopyBufferSize = 81920;

private:
    [[noreturn]] void Fail(const char* what) const;

    std::unique_ptr<QIODevice> _device;
};

} // namespace Kestrova::Shared::Services::Storage
