/*
 * Keeps a private working copy of a user's file in a scratch folder and opens the document from
 * it. Initialize adopts a copy already in the folder or makes one, with MustCopyAgain deciding
 * whether an adopted copy can be kept; OpenPdfFromScratch needs that file to be set. MakeDurable
 * must be awaited before the first write into the copy, and Dispose ends the object's use. One
 * mutex guards the folder, file, key and sync flag; it is released before each await, so slow file
 * work does not block the getters.
 */
#include "Kv.Shared.Canvas.Model/Data/Scratch/DocumentScratch.h"

#include "Kv.Shared.Canvas.Model/Services/IPdfFileService.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Services/Storage/IDirectory.h"
#include "Kv.Shared.Services/Storage/IFile.h"
#include "Kv.Shared.Types/Async/BlockingWait.h"
#include "Kv.Shared.Types/Async/OperationCanceledException.h"

#include <QRegularExpression>

#include <ctime>

namespace Kestrova::Shared::Canvas::Model::Data::Scratch {

using Diagnostics::ArgumentNullException;
using Diagnostics::InvalidOperationException;
using Shared::Services::Storage::CollisionOption;
using Types::Async::ThrowIfCancellationRequested;
using Types::Async::SharedTask;

namespace {

// Subtracts the uptime from the current UTC time. With 3600 s and 500,000,000 ns of uptime,
// 3,600,500 ms come off, so 12:00:00.000 gives 10:59:59.500. CLOCK_BOOTTIME also counts time spent
// suspended; a clock that did not would put the start too late and make sound copies look older
// than it.
QDateTime SystemStart()
{
    timespec sinceStart{};
    // Unknown: every untouched copy counts as one that may be torn.
    if (::clock_gettime(CLOCK_BOOTTIME, &sinceStart) != 0)
        return QDateTime::currentDateTimeUtc();
    return QDateTime::currentDateTimeUtc().addMSecs(-(qint64(sinceStart.tv_sec) * 1000 + sinceStart.tv_nsec / 1'000'000));
}

// The folder's Delete moves a file to the desktop's trash; a scratch copy
// is gone for good.
SharedTask<void> DeleteCopy(std::shared_ptr<DocumentScratch::IDirectory> directory)
{
    // The name is matched as a pattern, so it is escaped and anchored: an unescaped dot would also
    // match a name such as "DocumentXpdf".
    auto deleting = directory->DeleteAny(
        QStringLiteral("^%1$").arg(QRegularExpression::escape(DocumentScratch::FileName)));
    co_await std::move(deleting);
}

} // namespace

// An empty systemStart falls back to the real clock; passing one lets a caller fix the start time.
// The key begins as the folder's name, read only after the null check.
DocumentScratch::DocumentScratch(std::shared_ptr<IDirectory> directory,
                                 std::shared_ptr<Kestrova::Services::IPdfFileService> pdfService,
                                 SystemStartFunc systemStart)
    : _pdfService(std::move(pdfService))
    , _systemStart(systemStart ? std::move(systemStart) : SystemStartFunc(&SystemStart))
    , _directory(std::move(directory))
{
    if (!_directory)
        throw ArgumentNullException(QStringLiteral("directory"));
    _key = _directory->Name();
}

// Does not delete the copy. Without a call to Dispose it stays in the folder, where a later object
// can adopt it.
DocumentScratch::~DocumentScratch() = default;

QString DocumentScratch::Key() const
{
    std::lock_guard lock(_mutex);
    return _key;
}

std::shared_ptr<DocumentScratch::IFile> DocumentScratch::ScratchFile() const
{
    std::lock_guard lock(_mutex);
    return _scratchFile;
}

QDateTime DocumentScratch::DateCreated() const
{
    // Goes through ScratchFile so that the date is read outside the lock. The mutex is not
    // recursive, so no method may call these getters while holding it. Without a file the result
    // is an invalid QDateTime.
    auto file = ScratchFile();
    return file ? file->DateCreated() : QDateTime();
}

std::shared_ptr<DocumentScratch::IDirectory> DocumentScratch::Directory() const
{
    std::lock_guard lock(_mutex);
    return _directory;
}

void DocumentScratch::SetScratchFile(std::shared_ptr<IFile> file)
{
    std::lock_guard lock(_mutex);
    // Whoever made a copy found in the folder may not have waited for the disk.
    _unsynced = file != nullptr;
    _scratchFile = std::move(file);
}

SharedTask<bool> DocumentScratch::InitializeScratchFileFromScratchDir()
{
    if (ScratchFile())
        throw InvalidOperationException(QStringLiteral("Already initialized."));
    auto directory = Directory();
    if (!directory)
        throw InvalidOperationException(QStringLiteral("The scratch copy is disposed."));
    auto finding = directory->GetFile(FileName);
    auto file = co_await std::move(finding);
    // A null result is stored too, which leaves the object uninitialized, so the "Already
    // initialized" check will not block another call.
    SetScratchFile(file);
    co_return file != nullptr;
}

SharedTask<void> DocumentScratch::Initialize(std::shared_ptr<IFile> source, std::stop_token token)
{
    if (!source)
        throw ArgumentNullException(QStringLiteral("source"));
    auto adopting = InitializeScratchFileFromScratchDir();
    const bool exists = co_await std::move(adopting);
    ThrowIfCancellationRequested(token);
    if (exists) {
        auto copy = ScratchFile();
        auto checking = MustCopyAgain(source, copy, token);
        const bool copyAgain = co_await std::move(checking);
        if (copyAgain) {
            // Overwrites the adopted file in place. Adoption has already marked it unsynced, so
            // MakeDurable will still flush the new content.
            auto copying = source->CopyToWorkingCopy(copy, token);
            co_await std::move(copying);
            ThrowIfCancellationRequested(token);
        }
    } else {
        auto creating = Directory()->CreateFile(FileName, CollisionOption::ReplaceExisting);
        auto created = co_await std::move(creating);
        // Set before the content is copied, so a cancelled or failed copy leaves the file
        // registered and a second Initialize on this object throws. A new object on the same
        // folder can try again.
        SetScratchFile(created);
        ThrowIfCancellationRequested(token);
        auto copying = source->CopyToWorkingCopy(created, token);
        co_await std::move(copying);
    }
    // A copy of a read-only file must still take the document's writes.
    auto copy = ScratchFile();
    if (copy && copy->IsReadOnly()) {
        auto clearing = copy->SetReadOnlyProperty(false);
        co_await std::move(clearing);
    }
}

// Tests run from cheap to subtle. Source 10:00 and copy 09:00: copy again. Source 10:00 and a
// non-empty copy 10:05: keep it, as it holds edits. Both 10:00 with 4096 bytes each: keep it if it
// was created at 11:00 and the system started at 10:30, but copy again if the system started at
// 12:00.
SharedTask<bool> DocumentScratch::MustCopyAgain(std::shared_ptr<IFile> source, std::shared_ptr<IFile> copy,
                                                std::stop_token token)
{
    auto readingSource = source->GetDateModified();
    const QDateTime sourceDate = co_await std::move(readingSource);
    ThrowIfCancellationRequested(token);
    auto readingCopy = copy->GetDateModified();
    const QDateTime copyDate = co_await std::move(readingCopy);
    ThrowIfCancellationRequested(token);
    if (sourceDate > copyDate)
        co_return true;
    // The size has to be tested before the dates are compared for equality: a newly made empty
    // file bears a later date than the source and would pass for an edited copy.
    auto sizingCopy = copy->GetSize();
    const std::uint64_t copySize = co_await std::move(sizingCopy);
    ThrowIfCancellationRequested(token);
    // The empty file made before the first copy, left by a copy that never
    // finished.
    if (copySize == 0)
        co_return true;
    // Written into since: the writes put it on the disk first.
    if (copyDate != sourceDate)
        co_return false;
    auto sizingSource = source->GetSize();
    const std::uint64_t sourceSize = co_await std::move(sizingSource);
    ThrowIfCancellationRequested(token);
    // Untouched: whole, unless a power loss cut it short before it reached
    // the disk, which only a copy made before the system started can show.
    co_return copySize != sourceSize || copy->DateCreated() < _systemStart();
}

SharedTask<std::shared_ptr<Shared::Document::IDocument>> DocumentScratch::OpenPdfFromScratch()
{
    auto file = ScratchFile();
    if (!file)
        throw ArgumentNullException(QStringLiteral("ScratchFile"), QStringLiteral("Scratch file cannot be null"));
    auto opening = _pdfService->Open(file, true);
    co_return co_await std::move(opening);
}

SharedTask<void> DocumentScratch::Rename(QString newKey)
{
    auto directory = Directory();
    if (!directory)
        throw InvalidOperationException(QStringLiteral("The scratch copy is disposed."));
    auto renaming = directory->Rename(newKey);
    co_await std::move(renaming);
    // Looks the file up again because the object held so far was obtained under the old folder
    // name. If the rename throws, the old file and key stay in place.
    auto finding = directory->GetFile(FileName);
    auto file = co_await std::move(finding);
    std::lock_guard lock(_mutex);
    // Assigned directly, not through SetScratchFile, which would mark a copy already on the disk
    // as unsynced again.
    _scratchFile = std::move(file);
    _key = std::move(newKey);
}

SharedTask<void> DocumentScratch::MakeDurable()
{
    std::shared_ptr<IFile> file;
    {
        std::lock_guard lock(_mutex);
        if (!_unsynced || !_scratchFile)
            co_return;
        file = _scratchFile;
    }
    auto syncing = file->Sync();
    co_await std::move(syncing);
    std::lock_guard lock(_mutex);
    // Reached only when Sync succeeded; after a failure the flag stays set and the next call tries
    // again.
    _unsynced = false;
}

void DocumentScratch::Dispose()
{
    std::shared_ptr<IDirectory> directory;
    {
        std::lock_guard lock(_mutex);
        // Taking the folder out under the lock lets just one caller do the deletion; a repeated
        // call finds null and returns. The key is kept, so Key still answers afterwards.
        directory = std::exchange(_directory, nullptr);
        _scratchFile = nullptr;
    }
    if (!directory)
        return;
    try {
        // Blocks the calling thread until the deletion ends. A failure is logged, not thrown, so
        // the caller's cleanup can carry on.
        Types::Async::BlockingWait(DeleteCopy(directory));
    } catch (...) {
        Diagnostics::Logging::Logger::Write(std::current_exception(), true,
                                            QStringLiteral("Unable to delete the scratch copy"));
    }
}

} // namespace Kestrova::Shared::Canvas::Model::Data::Scratch
