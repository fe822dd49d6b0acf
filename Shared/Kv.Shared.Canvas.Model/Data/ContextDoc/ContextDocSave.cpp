/*
 * Writes edits to the scratch copy in the background and, on a save, copies that file over the
 * user's own. ScheduleScratchWrite merges requests into one running flow, whose flags are guarded
 * by _scratchWriteMutex. A save first waits for that flow, then holds _scratchLock while it writes
 * the document and copies the result, so no background write can change the file halfway. Only
 * after the copy has succeeded are the file's date and size refreshed and the editor's save point
 * set.
 */
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"

#include "Kv.Shared.Canvas.Model/Data/Scratch/DocumentScratch.h"
#include "Kv.Shared.Canvas.Model/Data/Storage/UserPdfFile.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/UnauthorizedAccessException.h"
#include "Kv.Shared.Document/Enums.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Services/Storage/IFile.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

namespace Kestrova::Shared::Canvas::Model::Data::ContextDoc {

using Diagnostics::ArgumentNullException;
using Diagnostics::Guard;
using Diagnostics::InvalidOperationException;
using Shared::Document::SaveOptions;
using Types::Async::SharedTask;

// An online document never counts as modified here, whatever the editor says.
bool ContextDoc::IsModified() const
{
    std::lock_guard lock(_dataLock);
    return !IsOnline() && _dataEditor->IsModified();
}

void ContextDoc::SetHasUnsavedChanges(bool value)
{
    SetValue(_hasUnsavedChanges, value, "HasUnsavedChanges");
}

void ContextDoc::SetSavingState(SaveState state)
{
    _savingState->UpdateValue(state);
}

// Taking the lock is the wait itself: it is granted once the current holder is done, and held
// gives it back as the method ends. A save that starts afterwards is not waited for.
SharedTask<void> ContextDoc::WaitForOutstandingSaves()
{
    auto held = co_await _savingLock.Lock();
}

// While a flow runs, a call just raises the pending flag and the flow makes another pass for it:
// three calls during one write lead to a single further write. The layout flag is only raised
// here, so a later call with false does not hide an earlier page change.
void ContextDoc::ScheduleScratchWrite(bool layoutChanged)
{
    std::lock_guard lock(_scratchWriteMutex);
    _scratchWritePending = true;
    _scratchWriteLayout = _scratchWriteLayout || layoutChanged;
    if (_scratchWriteRunning)
        return;
    _scratchWriteRunning = true;
    // The flow may run to its end right here: the mutex is re-entrant.
    _scratchWrites = RunScratchWrites(shared_from_this());
    Types::Async::FireAndForget(_scratchWrites, QStringLiteral("Unable to write the scratch copy"));
}

SharedTask<void> ContextDoc::RunScratchWrites(std::shared_ptr<ContextDoc> keepAlive)
{
    (void)keepAlive;
    for (;;) {
        bool layoutChanged = false;
        auto pdf = Document();
        {
            std::lock_guard lock(_scratchWriteMutex);
            // The pending flag is tested and the running flag lowered in one hold of the mutex. A
            // concurrent request is therefore either seen here or finds no flow running and starts
            // its own. With the document gone, a pending request is dropped.
            if (!_scratchWritePending || !pdf) {
                _scratchWritePending = false;
                _scratchWriteLayout = false;
                _scratchWriteRunning = false;
                co_return;
            }
            // Lowered before the write starts, so an edit made during the write raises it again
            // and gets another pass.
            _scratchWritePending = false;
            layoutChanged = std::exchange(_scratchWriteLayout, false);
        }
        std::exception_ptr failure;
        try {
            auto held = co_await _scratchLock.Lock();
            // Closed meanwhile: the copy is about to go, and must not come back.
            if (_disposed) {
                std::lock_guard lock(_scratchWriteMutex);
                _scratchWritePending = false;
                _scratchWriteLayout = false;
                _scratchWriteRunning = false;
                co_return;
            }
            // A signed file that could only be written whole keeps its
            // scratch copy as signed: the edits wait in memory for the
            // user's save, which asks first.
            if (pdf->CheckSignedSave(false).Result != Shared::Document::SignedSave::Outcome::BreaksSignature) {
                auto durable = MakeScratchDurable();
                co_await std::move(durable);
                auto saving = pdf->Save(SaveOptions::None, false, {});
                co_await std::move(saving);
            }
        } catch (...) {
            failure = std::current_exception();
        }
        // The running flag must come down here too, or later requests would wait for a flow that
        // has ended. The exception goes on to whoever awaits the task; WaitForScratchWrites
        // swallows it.
        if (failure) {
            {
                std::lock_guard lock(_scratchWriteMutex);
                _scratchWritePending = false;
                _scratchWriteLayout = false;
                _scratchWriteRunning = false;
            }
            // The change is only in memory: the user's file is behind it.
            _savingState->UpdateValue(SaveState::LoadFailed);
            if (!IsOnline())
                SetHasUnsavedChanges(true);
            std::rethrow_exception(failure);
        }
        if (layoutChanged) {
            // In this flow the published count follows the write, not the edit itself.
            // GetPaperSize and GetAllAnnotationsForPage check their page numbers against it.
            _pageCount->UpdateValue(pdf->PageCount());
            DocLayoutModified.Raise();
        }
    }
}

SharedTask<void> ContextDoc::MakeScratchDurable()
{
    // The copy was made without waiting for the disk; a write appended to
    // it must not reach the disk before the copy itself does.
    auto scratch = ScratchCopy();
    if (!scratch)
        co_return;
    auto syncing = scratch->MakeDurable();
    co_await std::move(syncing);
}

SharedTask<void> ContextDoc::WaitForScratchWrites()
{
    auto self = shared_from_this();
    // Loops because another flow may have started while the last one was awaited. The task is
    // copied under the mutex, since ScheduleScratchWrite can replace the member.
    for (;;) {
        SharedTask<void> running;
        {
            std::lock_guard lock(_scratchWriteMutex);
            if (!_scratchWriteRunning || !_scratchWrites.IsValid())
                co_return;
            running = _scratchWrites;
        }
        try {
            co_await running;
        } catch (...) {
            // Reported by the write itself; the caller's own write follows.
        }
    }
}

SharedTask<void> ContextDoc::SaveScratchAndCopyTo(std::shared_ptr<IFile> file)
{
    return SaveAndCopy(std::move(file), SaveOptions::None);
}

// Differs from SaveScratchAndCopyTo in the save options alone. The scratch copy itself is written
// with them, and the file then receives a copy of it.
SharedTask<void> ContextDoc::SaveScratchOptimizedAndCopyTo(std::shared_ptr<IFile> file)
{
    return SaveAndCopy(std::move(file), SaveOptions::ReduceFileSize);
}

SharedTask<void> ContextDoc::SaveAndCopy(std::shared_ptr<IFile> file, SaveOptions options)
{
    // The checks come before the scratch copy is touched, so a refused target changes nothing.
    if (!file)
        throw ArgumentNullException(QStringLiteral("file"));
    if (file->IsReadOnly())
        throw Diagnostics::UnauthorizedAccessException(QStringLiteral("File is read-only."));
    auto self = shared_from_this();
    auto pdf = Document();
    auto scratch = ScratchCopy();
    auto scratchFile = scratch ? scratch->ScratchFile() : nullptr;
    if (!pdf || !scratchFile)
        throw InvalidOperationException(QStringLiteral("The document is not open."));

    // Must be awaited before _scratchLock is taken: a running write needs that lock to finish, so
    // waiting while holding it would leave each side waiting for the other.
    auto pending = WaitForScratchWrites();
    co_await std::move(pending);
    // No write of the scratch copy runs while it is written here and copied.
    auto held = co_await _scratchLock.Lock();
    auto durable = MakeScratchDurable();
    co_await std::move(durable);
    auto saving = pdf->Save(options, false, {});
    co_await std::move(saving);
    // The file's own copy goes to a sibling file renamed over it when complete.
    auto copying = file->CopyFrom(scratchFile);
    co_await std::move(copying);
}

SharedTask<void> ContextDoc::SaveToSourceAndRefresh()
{
    auto self = shared_from_this();
    auto pdf = Document();
    // A corrupt document ends the save without an error and without touching the source file.
    if (_isCorrupt || (pdf && pdf->IsCorrupt()))
        co_return;
    std::shared_ptr<IFile> file;
    {
        std::lock_guard lock(_dataLock);
        file = _sourceFile ? _sourceFile->File() : nullptr;
    }
    if (!file)
        throw InvalidOperationException(QStringLiteral("The document has no source file."));
    auto saving = SaveScratchOptimizedAndCopyTo(file);
    co_await std::move(saving);
    // Date and size are read back after the copy, because the copy may have changed both.
    auto readingDate = file->GetDateModified();
    const QDateTime modified = co_await std::move(readingDate);
    auto readingSize = file->GetSize();
    const std::uint64_t size = co_await std::move(readingSize);
    {
        std::lock_guard lock(_dataLock);
        _dateModified->UpdateValue(modified);
        _fileSize->UpdateValue(size);
    }
    // Reached only when the copy and both reads have succeeded, so a failed save does not mark the
    // edits as saved.
    _editor->SetSavePoint();
}

void ContextDoc::UpdateSourceFile(const QString& newSourceKey, std::shared_ptr<UserPdfFile> source)
{
    Guard::IsNotNull(source, "source");
    bool tokenChanged = false;
    bool temporaryChanged = false;
    {
        std::lock_guard lock(_dataLock);
        tokenChanged = _sourcefileAccessToken != newSourceKey;
        _sourcefileAccessToken = newSourceKey;
        // The exchange clears the flag and tells whether it was set, so a second call raises no
        // event for it. Both events wait until the lock is released, so listeners do not run with
        // it held.
        temporaryChanged = std::exchange(_isTemporary, false);
    }
    if (tokenChanged)
        RaisePropertyChanged("SourceFileAccessToken");
    if (temporaryChanged)
        RaisePropertyChanged("IsTemporary");
    _editor->SetSavePoint();
    {
        std::lock_guard lock(_dataLock);
        _sourceFile = source;
        // The document goes by its new file's name from now on.
        _displayName = source->Name();
    }
    _dateCreated->UpdateValue(source->DateCreated());
    _sourceName->UpdateValue(source->Name());
    _sourcePath->UpdateValue(source->Path());
}

// The editor passes false when a save point is set or when an undo or redo leads back to the saved
// state. The event and the new date follow in either case; an online context leaves its unsaved
// flag alone.
void ContextDoc::DocumentDataChanged(bool unsaved)
{
    DocDataChanged.Raise();
    SetDateDocumentModified(QDateTime::currentDateTimeUtc());
    if (!IsOnline())
        SetHasUnsavedChanges(unsaved);
}

} // namespace Kestrova::Shared::Canvas::Model::Data::ContextDoc
