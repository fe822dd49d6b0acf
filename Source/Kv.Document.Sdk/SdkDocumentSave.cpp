// Saving an engine document: Save, SaveAs and CopyTo.
#include "Kv.Document.Sdk/SdkDocument.h"

#include "Kv.Document.Sdk/SdkEngine.h"

#include "Kv.Shared.Diagnostics/Exception.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Services/Storage/ByteStream.h"
#include "Kv.Shared.Services/Storage/IFile.h"
#include "Kv.Shared.Services/Storage/StorageWork.h"

namespace Kestrova::Sdk {

using Shared::Diagnostics::Exception;
using Shared::Diagnostics::InvalidOperationException;
using Shared::Services::Storage::ByteStream;
using Shared::Services::Storage::StorageWork;

// Turns the engine document into bytes in memory and passes them on to a file. This method needs a
// caller that holds the read lock and has checked _sdkDoc; it saves to a new stream, reads that
// back and then keeps it as _sdkDocStm. Save and SaveAs call it through StorageWork under the save
// lock, and write the file after the read lock is released. CopyTo saves nothing and hands out the
// bytes stored already.
QByteArray SdkDocument::SaveToStoredStream(std::int32_t flags)
{
    const PdfSDK sdk = SdkEngine::Instance();
    auto stream = sdk.CreateMemStream();
    if (!stream || !_sdkDoc->SaveToStream(&*stream, flags))
        throw Exception(sdk.GetError());
    auto saved = std::make_shared<PsMemoryStream>(std::move(*stream));
    QByteArray bytes(saved->GetSize(), '\0');
    if (!saved->Read(0, bytes))
        throw Exception(sdk.GetError());
    // Reached only after saving and reading back have worked, so a failure leaves the earlier
    // stored stream in place.
    std::lock_guard hold(_streamMutex);
    _sdkDocStm = std::move(saved);
    return bytes;
}

Shared::Types::Async::SharedTask<> SdkDocument::Save(SaveOptions saveOptions, bool /*eraseMarkedContent*/,
                                                     std::stop_token token)
{
    auto self = shared_from_this();
    // Counted before waiting for the lock, which lets waiting saves merge. While save 1 runs, 2
    // and 3 queue; save 2 then reads covers = 3 and writes, and save 3 finds itself covered and
    // returns.
    const std::uint64_t request = ++_saveRequests;
    auto releaser = co_await _saveLocker.Lock(std::move(token));
    // A save that began after this request was made wrote its edits.
    if (_savesCovered >= request)
        co_return;
    // Read before the engine save starts, so the requests counted up to here have their edits in
    // the bytes.
    const std::uint64_t covers = _saveRequests.load();
    const std::int32_t flags = saveOptions == SaveOptions::ReduceFileSize ? kSaveFull : kSaveIncremental;
    auto saving = StorageWork::Run([self, flags]() -> std::shared_ptr<QByteArray> {
        SdkLockScope scope = self->GetReadLock("Save");
        if (!scope || !self->_sdkDoc)
            return nullptr;
        return std::make_shared<QByteArray>(self->SaveToStoredStream(flags));
    });
    const std::shared_ptr<QByteArray> bytes = co_await std::move(saving);
    if (!bytes)
        co_return;
    std::shared_ptr<IFile> file;
    {
        // The pointer is copied so that the mutex is not held during the write. If the document is
        // read-only or has no file, the bytes are still stored and the request counts as covered.
        std::lock_guard hold(_streamMutex);
        if (!_readOnly)
            file = _file;
    }
    // The file is replaced whole: the target writes a temporary file and
    // renames it over the original.
    if (file) {
        auto writing = file->CopyFrom(ByteStream::FromBytes(*bytes));
        co_await std::move(writing);
    }
    // Set only after the write has finished; if that throws, waiting requests do their own save.
    _savesCovered = covers;
}

Shared::Types::Async::SharedTask<> SdkDocument::SaveAs(Ptr<IFile> target)
{
    auto self = shared_from_this();
    auto releaser = co_await _saveLocker.Lock();
    auto saving = StorageWork::Run([self]() -> std::shared_ptr<QByteArray> {
        SdkLockScope scope = self->GetReadLock("SaveAs");
        if (!scope || !self->_sdkDoc)
            return nullptr;
        return std::make_shared<QByteArray>(self->SaveToStoredStream(kSaveFull));
    });
    const std::shared_ptr<QByteArray> bytes = co_await std::move(saving);
    if (!bytes)
        co_return;
    auto writing = target->CopyFrom(ByteStream::FromBytes(*bytes));
    co_await std::move(writing);
    // The target is set as the opened file only once the write has finished, so a failed write
    // leaves the old one.
    SetOpenedFile(target, false);
}

// Takes no save lock and runs no engine save, and throws if no stream has been stored.
Shared::Types::Async::SharedTask<> SdkDocument::CopyTo(Ptr<IFile> target)
{
    auto self = shared_from_this();
    auto reading = StorageWork::Run([self]() -> std::shared_ptr<QByteArray> {
        SdkLockScope scope = self->GetReadLock("CopyTo");
        if (!scope)
            return nullptr;
        {
            std::lock_guard hold(self->_streamMutex);
            if (!self->_sdkDocStm)
                throw InvalidOperationException(
                    QStringLiteral("The document was never saved: there are no bytes to copy."));
        }
        return std::make_shared<QByteArray>(self->StoredBytes());
    });
    const std::shared_ptr<QByteArray> bytes = co_await std::move(reading);
    if (!bytes)
        co_return;
    auto copying = target->CopyFrom(ByteStream::FromBytes(*bytes));
    co_await std::move(copying);
}

} // namespace Kestrova::Sdk
