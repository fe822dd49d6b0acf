/*
 * Simulates a disk failing during a read of the scratch document. The folder passes each file it
 * finds or creates through Wrap, and a wrapped file looks at the shared flag whenever a read is
 * opened or a copy to another file is started. Turning the flag on or off therefore also affects
 * files handed out earlier.
 */
#include "Data/FailingScratchFolder.h"

#include "Kv.Shared.Services/Storage/ByteStream.h"

#include <QIODevice>

#include <algorithm>
#include <cstring>

namespace Kestrova::Shared::Canvas::Model::Testing {

namespace {

// Gives the first half of its bytes, then fails.
class HalfThenFailDevice final : public QIODevice
{
public:
    explicit HalfThenFailDevice(QByteArray bytes) : _bytes(std::move(bytes)) { open(QIODevice::ReadOnly); }
    // Sequential devices have no seek position in Qt, so the class counts its progress in
    // _position.
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        // Integer division: 10 bytes give a half of 5, so requests of up to 4 return 4, then 1,
        // then -1. With 0 or 1 byte the half is 0 and the first read fails.
        const qint64 half = _bytes.size() / 2;
        if (_position >= half) {
            // A sequential device may also return -1 at the end of its data, so the error string
            // is what marks this as a failure.
            setErrorString(QStringLiteral("The disk went away."));
            return -1;
        }
        const qint64 count = std::min(maxSize, half - _position);
        std::memcpy(data, _bytes.constData() + _position, static_cast<size_t>(count));
        _position += count;
        return count;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray _bytes;
    qint64 _position = 0;
};

} // namespace

Types::Async::SharedTask<std::shared_ptr<FailingReadFile::StreamContainer>> FailingReadFile::OpenRead()
{
    if (!*_failReads) {
        auto opening = _inner->OpenRead();
        co_return co_await std::move(opening);
    }
    // The real file is read in full first, so the failure comes at a known point and not from the
    // disk.
    auto memory = ByteStream::FromBytes();
    auto reading = _inner->CopyTo(memory);
    co_await std::move(reading);
    // Rewound so that ReadAll starts at the first byte.
    memory->Seek(0);
    auto failing = std::make_shared<ByteStream>(std::make_unique<HalfThenFailDevice>(memory->ReadAll()));
    co_return std::make_shared<StreamContainer>(failing);
}

Types::Async::SharedTask<void> FailingReadFile::CopyTo(std::shared_ptr<IFile> destination, std::stop_token stop)
{
    // Through the destination, so that the failing read is what it copies.
    if (*_failReads)
        return destination->CopyFrom(std::shared_ptr<IFile>(std::make_shared<FailingReadFile>(_inner, _failReads)));
    return _inner->CopyTo(std::move(destination), std::move(stop));
}

// Goes by the name of the file that was really found or created, not the one asked for, and the
// match is case-sensitive. Null passes through unchanged.
std::shared_ptr<Shared::Services::Storage::IFile> FailingScratchFolder::Wrap(std::shared_ptr<IFile> file) const
{
    if (!file || file->Name() != QLatin1String("Document.pdf"))
        return file;
    return std::make_shared<FailingReadFile>(std::move(file), _failReads);
}

Types::Async::SharedTask<std::shared_ptr<Shared::Services::Storage::IFile>> FailingScratchFolder::GetFile(QString name)
{
    auto finding = _inner->GetFile(std::move(name));
    co_return Wrap(co_await std::move(finding));
}

// A newly created document is wrapped too, so reading back through the handle it was written with
// can fail as well.
Types::Async::SharedTask<std::shared_ptr<Shared::Services::Storage::IFile>>
FailingScratchFolder::CreateFile(QString name, Shared::Services::Storage::CollisionOption option)
{
    auto creating = _inner->CreateFile(std::move(name), option);
    co_return Wrap(co_await std::move(creating));
}

} // namespace Kestrova::Shared::Canvas::Model::Testing
