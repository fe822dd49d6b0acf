#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>

namespace Kestrova::Shared::Document {

// The read-write lock of a document. Readers share it; a writer excludes
// everyone else. The writing thread may take the write again and may read;
// a reading thread may read again, even past a waiting writer. A thread
// that holds only a read and asks for the write would wait for itself for
// ever, so that is refused with an invalid-operation error. After Dispose
// nothing can be taken: the lock calls yield empty releasers.
class DocumentLock
{
public:
    class ReadReleaser;
    class WriteReleaser;

    DocumentLock() = default;
    DocumentLock(const DocumentLock&) = delete;
    DocumentLock& operator=(const DocumentLock&) = delete;
    ~DocumentLock() = default;

    // Waits while another thread writes or waits to write.
    ReadReleaser LockRead();
    // Never waits: empty while another thread writes or waits to write.
    ReadReleaser TryLockRead();
    WriteReleaser LockWrite();
    // Never waits: empty while any other thread reads or writes.
    WriteReleaser TryLockWrite();

    // Another thread (or this one) holds the write.
    bool IsWriteInProgress() const;
    bool IsWriteHeldByCurrentThread() const;
    bool IsReadHeldByCurrentThread() const;

    // Wakes waiting threads, which get empty releasers; held releasers
    // still release.
    void Dispose();
    bool IsDisposed() const;

private:
    void ReleaseRead(std::thread::id reader);
    void ReleaseWrite();

    mutable std::mutex _mutex;
    std::condition_variable _changed;
    std::unordered_map<std::thread::id, std::uint32_t> _readers;
    std::thread::id _writer;
    std::uint32_t _writeDepth = 0;
    std::uint32_t _waitingWriters = 0;
    bool _disposed = false;
};

// Holds a read until disposed or destroyed; false when nothing was taken.
class DocumentLock::ReadReleaser
{
public:
    ReadReleaser() = default;
    ReadReleaser(ReadReleaser&& other) noexcept
        : _lock(std::exchange(other._lock, nullptr)), _reader(other._reader)
    {
    }
    ReadReleaser& operator=(ReadReleaser&& other) noexcept;
    ReadReleaser(const ReadReleaser&) = delete;
    ReadReleaser& operator=(const ReadReleaser&) = delete;
    ~ReadReleaser() { Dispose(); }

    explicit operator bool() const { return _lock != nullptr; }
    // A second call does nothing.
    void Dispose();

private:
    friend class DocumentLock;
    ReadReleaser(DocumentLock* lock, std::thread::id reader) : _lock(lock), _reader(reader) {}

    DocumentLock* _lock = nullptr;
    // A flow may release on another thread than it took the read on.
    std::thread::id _reader;
};

// Holds the write until disposed or destroyed; false when nothing was taken.
class DocumentLock::WriteReleaser
{
public:
    WriteReleaser() = default;
    WriteReleaser(WriteReleaser&& other) noexcept : _lock(std::exchange(other._lock, nullptr)) {}
    WriteReleaser& operator=(WriteReleaser&& other) noexcept;
    WriteReleaser(const WriteReleaser&) = delete;
    WriteReleaser& operator=(const WriteReleaser&) = delete;
    ~WriteReleaser() { Dispose(); }

    explicit operator bool() const { return _lock != nullptr; }
    // A second call does nothing.
    void Dispose();

private:
    friend class DocumentLock;
    explicit WriteReleaser(DocumentLock* lock) : _lock(lock) {}

    DocumentLock* _lock = nullptr;
};

} // namespace Kestrova::Shared::Document
