/*
 * Builds a multipart form body that is read piece by piece while it is sent. Adding a part only
 * stores its header text with its bytes or stream; Open then lays out boundaries, headers and
 * contents as a list of segments, which SegmentDevice presents as one readable device of known
 * size. That device borrows the streams, so the content object must outlive it. One stream that
 * cannot seek makes the whole body single use.
 */
#include "Kv.DataModel/Cloud/Http/MultipartFormDataContent.h"

#include <QUuid>

#include <algorithm>

namespace Kestrova::Services {

namespace {

using Shared::Services::Storage::ByteStream;

// A plain parameter never carries what would end or escape it.
QByteArray PlainParameter(const QString& text)
{
    QByteArray plain = text.toUtf8();
    // Testing single bytes is enough: every byte of a multi-byte UTF-8 character is 0x80 or above,
    // so none equals these four. The name a"b becomes a_b.
    for (char& c : plain)
        if (c == '"' || c == '\\' || c == '\r' || c == '\n')
            c = '_';
    return plain;
}

QByteArray ExtendedParameter(const QString& text)
{
    // The percent sign is not in the list of kept characters, so decoding is exact: "é 1%" becomes
    // UTF-8''%C3%A9%201%25.
    return "UTF-8''" + text.toUtf8().toPercentEncoding("!#$&+-.^_`|~");
}

// The parts one after the other; seekable when every stream in it is.
class SegmentDevice final : public QIODevice
{
public:
    // A null Stream means the content is in Bytes. Start is where the segment begins within its
    // stream, and Length counts from there.
    struct Segment
    {
        QByteArray Bytes;
        QIODevice* Stream = nullptr;
        qint64 Start = 0;
        qint64 Length = 0;
    };

    SegmentDevice(std::vector<Segment> segments, bool sequential)
        : _segments(std::move(segments)), _sequential(sequential)
    {
        for (const Segment& segment : _segments)
            _size += segment.Length;
    }

    bool isSequential() const override { return _sequential; }
    qint64 size() const override { return _size; }
    qint64 bytesAvailable() const override { return _size - _position + QIODevice::bytesAvailable(); }
    // Both tests are needed: QIODevice may have read ahead into its own buffer, so _position can
    // reach the end before the caller has every byte.
    bool atEnd() const override { return _position >= _size && QIODevice::bytesAvailable() == 0; }

    bool seek(qint64 position) override
    {
        if (_sequential || position < 0 || position > _size || !QIODevice::seek(position))
            return false;
        _position = position;
        return true;
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        qint64 done = 0;
        qint64 offset = 0;
        for (const Segment& segment : _segments) {
            if (done == maxSize)
                break;
            const qint64 end = offset + segment.Length;
            // Finds the segment holding _position. With lengths 50, 100 and 2, _position 60 and
            // maxSize 200, the first is skipped, the second gives 90 bytes from its offset 10, the
            // third gives 2, and the call returns 92. Empty segments are passed over.
            if (_position < end) {
                const qint64 within = _position - offset;
                const qint64 count = std::min(maxSize - done, segment.Length - within);
                qint64 read = 0;
                if (!segment.Stream) {
                    std::copy_n(segment.Bytes.constData() + within, count, data + done);
                    read = count;
                } else {
                    if (!_sequential && segment.Stream->pos() != segment.Start + within &&
                        !segment.Stream->seek(segment.Start + within))
                        return done ? done : -1;
                    read = segment.Stream->read(data + done, count);
                    // Bytes already gathered are delivered before a failure is reported. _position
                    // stays at the failing place, so the next call tries there again and returns
                    // -1 if it still fails.
                    if (read < 0)
                        return done ? done : -1;
                    // A stream shorter than it said ends the body as a failure.
                    if (read == 0)
                        return done ? done : -1;
                }
                done += read;
                _position += read;
                // A short read is no error, but the loop must stop: going on would make within
                // negative for the next segment. The next call resumes at _position.
                if (read < count)
                    break;
            }
            offset = end;
        }
        // A reader of a sequential device learns of its end from this signal.
        if (_sequential && _position >= _size && !_finished) {
            _finished = true;
            // Queued, so that the signal arrives after this read has returned its last bytes;
            // _finished keeps later reads at the end from repeating it.
            QMetaObject::invokeMethod(this, &QIODevice::readChannelFinished, Qt::QueuedConnection);
        }
        return done;
    }

    qint64 writeData(const char*, qint64) override { return -1; }

private:
    std::vector<Segment> _segments;
    bool _sequential;
    qint64 _size = 0;
    qint64 _position = 0;
    bool _finished = false;
};

} // namespace

MultipartFormDataContent::MultipartFormDataContent()
    : MultipartFormDataContent(QUuid::createUuid().toString(QUuid::Id128).toLatin1())
{
}

MultipartFormDataContent::MultipartFormDataContent(QByteArray boundary) : _boundary(std::move(boundary)) {}

QByteArray MultipartFormDataContent::Disposition(const QString& name, const std::optional<QString>& fileName)
{
    QByteArray head = "Content-Disposition: form-data; name=\"" + PlainParameter(name) + "\"";
    if (fileName) {
        head += "; filename=\"" + PlainParameter(*fileName) + "\"";
        head += "; filename*=" + ExtendedParameter(*fileName);
    }
    return head;
}

void MultipartFormDataContent::AddBytes(QString name, QByteArray bytes, QByteArray contentType,
                                        std::optional<QString> fileName)
{
    Part part;
    part.Head = Disposition(name, fileName) + "\r\nContent-Type: " + contentType + "\r\n";
    part.Bytes = std::move(bytes);
    _parts.push_back(std::move(part));
}

void MultipartFormDataContent::AddStream(QString name, std::shared_ptr<ByteStream> stream, QByteArray contentType,
                                         std::optional<QString> fileName, QByteArray contentEncoding)
{
    Part part;
    part.Head = Disposition(name, fileName) + "\r\nContent-Type: " + contentType + "\r\n";
    if (!contentEncoding.isEmpty())
        part.Head += "Content-Encoding: " + contentEncoding + "\r\n";
    // Must come before the move below, which empties stream. A null stream is accepted and gives a
    // part with empty content.
    part.StreamStart = stream && stream->CanSeek() ? stream->Position() : 0;
    part.Stream = std::move(stream);
    _parts.push_back(std::move(part));
}

QByteArray MultipartFormDataContent::ContentType() const { return "multipart/form-data; boundary=\"" + _boundary + "\""; }

bool MultipartFormDataContent::CanReopen() const
{
    return std::all_of(_parts.begin(), _parts.end(),
                       [](const Part& part) { return !part.Stream || part.Stream->CanSeek(); });
}

std::unique_ptr<QIODevice> MultipartFormDataContent::Open() const
{
    if (_opened && !CanReopen())
        return {};
    // Set before the streams are looked at, so for a single-use body even an Open that fails below
    // counts as the one attempt.
    _opened = true;
    const bool sequential = !CanReopen();
    std::vector<SegmentDevice::Segment> segments;
    auto bytes = [&](QByteArray text) {
        SegmentDevice::Segment segment;
        segment.Length = text.size();
        segment.Bytes = std::move(text);
        segments.push_back(std::move(segment));
    };
    for (const Part& part : _parts) {
        bytes("--" + _boundary + "\r\n" + part.Head + "\r\n");
        if (part.Stream) {
            QIODevice* device = part.Stream->Device();
            if (!device)
                return {};
            if (!sequential && !device->seek(part.StreamStart))
                return {};
            SegmentDevice::Segment segment;
            segment.Stream = device;
            segment.Start = part.StreamStart;
            // A seekable stream of 100 bytes added at position 20 contributes 80. In a single-use
            // body the count is what the device reports as available now.
            segment.Length = sequential ? device->bytesAvailable() : device->size() - part.StreamStart;
            segments.push_back(std::move(segment));
        } else {
            bytes(part.Bytes);
        }
        bytes("\r\n");
    }
    bytes("--" + _boundary + "--\r\n");
    auto device = std::make_unique<SegmentDevice>(std::move(segments), sequential);
    device->open(QIODevice::ReadOnly);
    return device;
}

QByteArray MultipartFormDataContent::Bytes() const
{
    // This uses up a single-use body: a later Open gives null and a second Bytes is empty, which
    // looks the same as a failed Open.
    const auto device = Open();
    return device ? device->readAll() : QByteArray();
}

} // namespace Kestrova::Services
