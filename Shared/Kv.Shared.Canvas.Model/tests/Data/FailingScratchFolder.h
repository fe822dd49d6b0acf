/*
 * Two wrappers that forward to a real file and a real folder and share one switch for making reads
 * fail. The folder is given to the code under test in place of the real one, and the files it
 * hands out carry the same flag pointer. A test keeps its own pointer to that flag and can let a
 * document be prepared normally, then turn failures on for a later copy.
 */
#pragma once

#include "Kv.Shared.Services/Storage/IDirectory.h"
#include "Kv.Shared.Services/Storage/IFile.h"

#include <atomic>
#include <memory>

namespace Kestrova::Shared::Canvas::Model::Testing {

// A scratch copy whose reads can be made to fail half-way through, as a
// disk that goes away mid-copy does. Everything else goes to the real file.
class FailingReadFile final : public Shared::Services::Storage::IFile
{
public:
    using IFile = Shared::Services::Storage::IFile;
    using ByteStream = Shared::Services::Storage::ByteStream;
    using StreamContainer = Shared::Services::Storage::StreamContainer;
    template <typename T>
    using Task = Types::Async::SharedTask<T>;

    // Both pointers must be non-null, as the methods use them without a check.
    FailingReadFile(std::shared_ptr<IFile> inner, std::shared_ptr<std::atomic<bool>> failReads)
        : _inner(std::move(inner)), _failReads(std::move(failReads))
    {
    }

    Shared::Services::Storage::StorageType StorageType() const override { return _inner->StorageType(); }
    Shared::Services::Storage::DirectoryItemType ItemType() const override { return _inner->ItemType(); }
    QString Name() const override { return _inner->Name(); }
    QString Path() const override { return _inner->Path(); }
    QDateTime DateCreated() const override { return _inner->DateCreated(); }
    QString ContentType() const override { return _inner->ContentType(); }
    QString Extension() const override { return _inner->Extension(); }
    QString FileType() const override { return _inner->FileType(); }
    bool IsReadOnly() const override { return _inner->IsReadOnly(); }

    // The full size of the real file, even while reads fail: for 1000 bytes this says 1000
    // although a read stops after 500.
    Task<uint64_t> GetSize() override { return _inner->GetSize(); }
    Task<QDateTime> GetDateModified() override { return _inner->GetDateModified(); }
    Task<QDateTime> GetLastAccessed() override { return _inner->GetLastAccessed(); }
    Task<Shared::Services::Storage::FilePropertiesImage> GetImageProperties() override { return _inner->GetImageProperties(); }
    Task<void> SetReadOnlyProperty(bool readOnly) override { return _inner->SetReadOnlyProperty(readOnly); }
    // With the flag set, opening still succeeds; the error comes while the stream is being read.
    Task<std::shared_ptr<StreamContainer>> OpenRead() override;
    // Writes are not affected by the flag, so the file on disk stays complete and later reads work
    // once the flag is cleared.
    Task<std::shared_ptr<StreamContainer>> OpenWrite() override { return _inner->OpenWrite(); }
    // Returns the whole text whatever the flag says.
    Task<QString> ReadText() override { return _inner->ReadText(); }
    Task<void> WriteText(QString text) override { return _inner->WriteText(std::move(text)); }
    Task<void> AppendText(QString text) override { return _inner->AppendText(std::move(text)); }
    Task<void> CopyFrom(std::shared_ptr<ByteStream> source) override { return _inner->CopyFrom(std::move(source)); }
    // Here the wrapper is the destination, so its own flag plays no part. The copy can still fail
    // if the source is itself a failing file.
    Task<void> CopyFrom(std::shared_ptr<IFile> source) override { return _inner->CopyFrom(std::move(source)); }
    // This overload also ignores the flag. Code that should meet the failure has to use OpenRead
    // or copy to a file.
    Task<void> CopyTo(std::shared_ptr<ByteStream> destination) override { return _inner->CopyTo(std::move(destination)); }
    // Checks the flag when called. With it set, the destination is told to pull from a new wrapper
    // around the same file and flag.
    Task<void> CopyTo(std::shared_ptr<IFile> destination, std::stop_token stop) override;
    Task<void> Delete(bool isPermanentDelete) override { return _inner->Delete(isPermanentDelete); }
    Task<void> Rename(QString newName) override { return _inner->Rename(std::move(newName)); }

private:
    std::shared_ptr<IFile> _inner;
    // Points to the switch itself and holds no copy of its value. It is atomic so that a test can
    // flip it while a read runs on another thread.
    std::shared_ptr<std::atomic<bool>> _failReads;
};

// A folder that hands out its "Document.pdf" as a FailingReadFile.
class FailingScratchFolder final : public Shared::Services::Storage::IDirectory
{
public:
    using IDirectory = Shared::Services::Storage::IDirectory;
    using IFile = Shared::Services::Storage::IFile;
    template <typename T>
    using Task = Types::Async::SharedTask<T>;

    // The wrapped folder should be the one that directly holds "Document.pdf", since subfolders
    // are not wrapped.
    FailingScratchFolder(std::shared_ptr<IDirectory> inner, std::shared_ptr<std::atomic<bool>> failReads)
        : _inner(std::move(inner)), _failReads(std::move(failReads))
    {
    }

    Shared::Services::Storage::StorageType StorageType() const override { return _inner->StorageType(); }
    Shared::Services::Storage::DirectoryItemType ItemType() const override { return _inner->ItemType(); }
    QString Name() const override { return _inner->Name(); }
    QString Path() const override { return _inner->Path(); }
    QDateTime DateCreated() const override { return _inner->DateCreated(); }
    // The cookie is the inner folder's own, so it is only good for RemoveChanged on this wrapper
    // or on that same folder.
    uint64_t AddChanged(std::function<void()> callback) override { return _inner->AddChanged(std::move(callback)); }
    void RemoveChanged(uint64_t cookie) override { _inner->RemoveChanged(cookie); }
    // Makes a new wrapper for each call, so two calls for the document return different pointers;
    // don't compare files by pointer.
    Task<std::shared_ptr<IFile>> GetFile(QString name) override;
    Task<std::shared_ptr<IFile>> CreateFile(QString name, Shared::Services::Storage::CollisionOption option) override;
    // Deleting by name acts on the real folder at once. A wrapper handed out earlier remains, but
    // its file is gone from disk.
    Task<bool> Delete(QString name) override { return _inner->Delete(std::move(name)); }
    Task<int32_t> DeleteAny(QString regexPattern) override { return _inner->DeleteAny(std::move(regexPattern)); }
    Task<bool> Exists(QString name) override { return _inner->Exists(std::move(name)); }
    // Returns the real subfolder, so a "Document.pdf" inside it reads normally even with the flag
    // set.
    Task<std::shared_ptr<IDirectory>> CreateOrOpenDirectory(QString name) override
    {
        return _inner->CreateOrOpenDirectory(std::move(name));
    }
    Task<void> Rename(QString newName) override { return _inner->Rename(std::move(newName)); }
    // Items come back unwrapped: a document reached through this list does not fail, only one from
    // GetFile or CreateFile.
    Task<std::vector<std::shared_ptr<Shared::Services::Storage::IDirectoryItem>>> GetItems() override
    {
        return _inner->GetItems();
    }

private:
    // Const because it only reads the flag pointer to pass it on; the folder keeps no list of the
    // files it wrapped.
    std::shared_ptr<IFile> Wrap(std::shared_ptr<IFile> file) const;

    std::shared_ptr<IDirectory> _inner;
    std::shared_ptr<std::atomic<bool>> _failReads;
};

} // namespace Kestrova::Shared::Canvas::Model::Testing
