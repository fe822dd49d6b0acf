/*
 * Lets a test hold one directory opening halfway and act while it is pending. The opening raises a
 * flag and suspends on a task completion source; the test watches Waiting for the flag and then
 * calls Open to let it go on. Neither step is undone, so a later opening of the same name passes
 * without a pause.
 */
#pragma once

#include "Kv.Shared.Services/Storage/IDirectory.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include <atomic>
#include <memory>

namespace Kestrova::Cloud::Services::Testing {

// A folder whose opening of one sub-folder waits until the test opens the
// gate; everything else goes straight to the folder it wraps.
class GatedFolder final : public Shared::Services::Storage::IDirectory
{
public:
    template <typename T>
    using Task = Shared::Types::Async::SharedTask<T>;
    using Directory = std::shared_ptr<Shared::Services::Storage::IDirectory>;
    using File = std::shared_ptr<Shared::Services::Storage::IFile>;

    // The wrapped folder must not be null, since the forwarding calls use it without a check.
    GatedFolder(Directory inner, QString gatedName) : _inner(std::move(inner)), _gatedName(std::move(gatedName)) {}

    // Tells that a gated opening was reached, not that it is still held: it stays true after the
    // gate opens.
    bool Waiting() const { return _waiting; }
    // May be called twice, and also before the opening is reached, which then passes straight
    // through.
    void Open() { _gate.TrySetResult(); }

    Shared::Services::Storage::StorageType StorageType() const override { return _inner->StorageType(); }
    Shared::Services::Storage::DirectoryItemType ItemType() const override { return _inner->ItemType(); }
    QString Name() const override { return _inner->Name(); }
    QString Path() const override { return _inner->Path(); }
    QDateTime DateCreated() const override { return _inner->DateCreated(); }
    // The cookie comes from the wrapped folder, so RemoveChanged hands it back to that same
    // folder.
    uint64_t AddChanged(std::function<void()> callback) override { return _inner->AddChanged(std::move(callback)); }
    void RemoveChanged(uint64_t cookie) override { _inner->RemoveChanged(cookie); }
    Task<File> GetFile(QString name) override { return _inner->GetFile(std::move(name)); }
    Task<File> CreateFile(QString name, Shared::Services::Storage::CollisionOption option) override
    {
        return _inner->CreateFile(std::move(name), option);
    }
    Task<bool> Delete(QString name) override { return _inner->Delete(std::move(name)); }
    Task<int32_t> DeleteAny(QString pattern) override { return _inner->DeleteAny(std::move(pattern)); }
    Task<bool> Exists(QString name) override { return _inner->Exists(std::move(name)); }
    Task<void> Rename(QString newName) override { return _inner->Rename(std::move(newName)); }
    Task<std::vector<std::shared_ptr<Shared::Services::Storage::IDirectoryItem>>> GetItems() override
    {
        return _inner->GetItems();
    }
    Task<QByteArray> ReadFile(QString name) override { return _inner->ReadFile(std::move(name)); }

    // The name is taken by value so that it lives in the coroutine's frame while the opening is
    // suspended.
    Task<Directory> CreateOrOpenDirectory(QString name) override
    {
        if (name == _gatedName) {
            // Raised before the wait, so a test that sees it and has not opened the gate knows the
            // wrapped folder has not been asked yet.
            _waiting = true;
            co_await _gate.Task();
        }
        auto opening = _inner->CreateOrOpenDirectory(std::move(name));
        // The result is the wrapped folder's own directory, so the gate does not reach openings
        // made inside it.
        co_return co_await std::move(opening);
    }

private:
    Directory _inner;
    QString _gatedName;
    Shared::Types::Async::TaskCompletionSource<> _gate;
    // Atomic because the test may read it on one thread while the opening runs on another.
    std::atomic<bool> _waiting{false};
};

} // namespace Kestrova::Cloud::Services::Testing
