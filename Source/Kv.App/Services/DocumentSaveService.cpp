/*
 * Saves open documents to their own file or to one the user picks, and asks the user when a plain
 * save will not do. SaveDocumentWorker tries the quiet save and answers with a SaveResult, which
 * HandleSaveResult turns into true or into a path that leads to SaveDocumentAs. The prompting
 * methods first settle whether to save at all, then join the same route. Both writing methods hold
 * the document's save lock while they write, so neither may be awaited by code that already holds
 * it. A true result means that the caller may go on, which includes changes the user chose to
 * ignore.
 */
#include "Kv.App/Services/DocumentSaveService.h"

#include "Kv.App/Concepts/FileManagement/Disk/Services/IRecentFilesService.h"
#include "Kv.App/Services/Contracts/IUIBannerStackService.h"
#include "Kv.App/Services/IManagedDialogService.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHostService.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/IFileSystemService.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Canvas.Model/Data/Storage/UserPdfFile.h"
#include "Kv.Shared.Canvas.Model/Services/IPdfFileService.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/ICommonFolders.h"
#include "Kv.Shared.Services/Storage/IDirectory.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/FileNotFoundException.h"
#include "Kv.Shared.Diagnostics/IOException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Diagnostics/UnauthorizedAccessException.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Document/PageSearchQuery.h"
#include "Kv.Shared.Document/PagesDeleteArgs.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Types/Async/ResumeOnThreadPool.h"

#include <QFileInfo>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace Kestrova::Services {

using Shared::Canvas::Model::Data::LoadingState;
using Shared::Document::SignedSave;
using Shared::Diagnostics::ArgumentNullException;
using Shared::Diagnostics::Logging::Logger;
using Shared::Services::Localization::Localizer;
using Shared::Types::Async::ResumeOnThreadPool;
using Shared::Types::Async::SharedTask;
namespace Keys = AppData::Settings::Keys;

namespace {

QString Text(const char* key, const QVariantList& args = {})
{
    return Localizer::LocalizeByKeyOrDefault(QString::fromLatin1(key), args);
}

// Tests for null, not for empty: a default QString() gets the localized text, while a deliberate
// "" is shown as an empty text.
QString OrText(QString given, const char* key)
{
    return given.isNull() ? Text(key) : given;
}

// Two names for one file on disk count as one; a file not made yet is
// compared by its cleaned absolute path. Letter case always counts.
QString CanonicalPath(const QString& path)
{
    // QFileInfo does not define the absolute path of an empty name, so empty stays empty.
    if (path.isEmpty())
        return {};
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    // canonicalFilePath resolves links but returns an empty string for a file that does not exist,
    // as with a new name from the save picker; the absolute path stands in then.
    return canonical.isEmpty() ? QFileInfo(info.absoluteFilePath()).absoluteFilePath() : canonical;
}

// Document work off the UI thread; the awaiting flow comes back to its own.
SharedTask<void> OnThreadPool(std::function<void()> work)
{
    // The function object lives in the coroutine frame, and whatever it throws comes out at the
    // caller's co_await. Callers may capture locals by reference only because they await the task
    // before those locals go.
    co_await ResumeOnThreadPool();
    work();
}

// The caller's action for a host, when it gave one.
SharedTask<void> RunSaveAction(IDocumentSaveService::CustomSaveAction action, IDocumentSaveService::HostPtr host)
{
    // With no action given the task simply completes, so callers need not test for one.
    if (action) {
        auto acting = action(std::move(host));
        co_await std::move(acting);
    }
}

template <typename T>
void Require(const std::shared_ptr<T>& value, const char* name)
{
    if (!value)
        throw ArgumentNullException(QString::fromLatin1(name));
}

} // namespace

DocumentSaveService::DocumentSaveService(std::shared_ptr<IDocumentHostService> documentHostService,
                                         std::shared_ptr<IFileSystemService> fileSystemService,
                                         std::shared_ptr<IRecentFilesService> recentFilesService,
                                         std::shared_ptr<IManagedDialogService> dialogService,
                                         std::shared_ptr<IUIBannerStackService> uiBannerStackService,
                                         std::shared_ptr<AppData::Settings::AppSettings> appSettings,
                                         std::shared_ptr<IPdfFileService> pdfFileService)
    : _documentHostService(std::move(documentHostService))
    , _fileSystemService(std::move(fileSystemService))
    , _recentFilesService(std::move(recentFilesService))
    , _dialogService(std::move(dialogService))
    , _uiBannerStackService(std::move(uiBannerStackService))
    , _appSettings(std::move(appSettings))
    , _pdfFileService(std::move(pdfFileService))
{
    // The checks run on the members, as the parameters have been moved from. They go in parameter
    // order, so the exception names the first one missing.
    Require(_documentHostService, "documentHostService");
    Require(_fileSystemService, "fileSystemService");
    Require(_recentFilesService, "recentFilesService");
    Require(_dialogService, "dialogService");
    Require(_uiBannerStackService, "uiBannerStackService");
    Require(_appSettings, "appSettings");
    Require(_pdfFileService, "pdfFileService");
}

// Shows no dialog itself: what needs the user goes back as a SaveResult. That lets
// SaveDocumentsWithPrompt save a whole list before the first question about a failure.
SharedTask<DocumentSaveService::SaveResult> DocumentSaveService::SaveDocumentWorker(HostPtr documentHost)
{
    Logger::AsVerbose(QStringLiteral("Save Document Worker")).Write();
    const auto document = documentHost->Doc();
    // Edits still in progress are committed first; otherwise the test for unsaved changes below
    // could miss them and report success without writing.
    if (document) {
        auto committing = document->CommitPendingEdits();
        co_await std::move(committing);
    }
    // A host without a document has nothing to write and counts as a success.
    if (!document || !document->HasUnsavedChanges())
        co_return SaveResult::Success;
    // Comes before the signature check because Save As goes to a file of the user's choice, so the
    // signed source is not at stake here.
    if (document->IsTemporary() || _appSettings->Get(Keys::IsForceSaveAs))
        co_return SaveResult::ForceSaveAs;
    // Never over a signature: the user is asked before the file is touched.
    if (const auto pdf = document->Document()) {
        SignedSave::Outcome outcome = SignedSave::Outcome::Kept;
        // The lambda writes to a local by reference, so outcome may be read only after the await.
        auto checking = OnThreadPool([pdf, &outcome] { outcome = pdf->CheckSignedSave(true).Result; });
        co_await std::move(checking);
        if (outcome != SignedSave::Outcome::Kept)
            co_return SaveResult::SignatureAtStake;
    }

    // The lock lasts until this coroutine ends. It is therefore free again before HandleSaveResult
    // runs, and SaveDocumentAs can take it for the same document without waiting on this call.
    auto held = co_await document->LockSave();
    document->SetSavingState(LoadingState::Loading);
    const QString bannerKey = QString::fromLatin1(SaveBannerKey);
    // A damaged document cannot be written back: saying "saved" would lose
    // the user's changes without a word.
    if (document->IsCorrupt()) {
        _uiBannerStackService->StartBannerRemovalByKey(bannerKey);
        Logger::AsError(QStringLiteral("Failed to save document")).WithProperty(QStringLiteral("Reason"), QStringLiteral("corrupt")).Write();
        document->SetSavingState(LoadingState::LoadFailed);
        co_return SaveResult::Failed;
    }
    // The exception is kept and thrown again below, so that the banner is removed once for every
    // kind of failure before the kinds are told apart.
    std::exception_ptr failure;
    try {
        auto saving = document->SaveToSourceAndRefresh();
        co_await std::move(saving);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        _uiBannerStackService->StartBannerRemovalByKey(bannerKey);
        try {
            std::rethrow_exception(failure);
        } catch (const Shared::Diagnostics::UnauthorizedAccessException&) {
            // Of the failures sorted here, only an unexpected one is logged and marks the document
            // as failed. The named kinds travel as results, and SaveRetryPrompt sets the failed
            // state for them.
            co_return SaveResult::AccessDenied;
        } catch (const Shared::Diagnostics::FileNotFoundException&) {
            // Stands ahead of the general IOException handler, so a missing file keeps its own
            // result even where it is a kind of IOException.
            co_return SaveResult::FileNotFound;
        } catch (const Shared::Diagnostics::IOException&) {
            // Other input and output errors share the result for denied access, as the remedy
            // offered is the same: save elsewhere.
            co_return SaveResult::AccessDenied;
        } catch (...) {
            Logger::AsError(QStringLiteral("Failed to save document")).WithException(failure).Write();
            document->SetSavingState(LoadingState::LoadFailed);
            co_return SaveResult::Failed;
        }
    }
    // The stored details are brought up to date before the state reports success.
    auto persisting = _documentHostService->PersistLoadedDocumentDetails();
    co_await std::move(persisting);
    document->SetSavingState(LoadingState::LoadSuccessful);
    co_return SaveResult::Success;
}

// Maps a result to the final answer for the caller. A file that could not be written leads to
// SaveRetryPrompt, a signature at stake to SignedSavePrompt, and a forced Save As goes straight to
// the picker.
SharedTask<bool> DocumentSaveService::HandleSaveResult(HostPtr documentHost, SaveResult saveResult)
{
    Logger::AsVerbose(QStringLiteral("Handle save result"))
        .WithProperty(QStringLiteral("saveResult"), static_cast<int>(saveResult))
        .Write();
    switch (saveResult) {
    case SaveResult::Success:
        co_return true;
    case SaveResult::ForceSaveAs:
    case SaveResult::Temporary: {
        SaveAsOptions options;
        options.IsOptimized = true;
        auto saving = SaveDocumentAs(std::move(documentHost), options);
        co_return co_await std::move(saving);
    }
    case SaveResult::SignatureAtStake: {
        auto asking = SignedSavePrompt(std::move(documentHost));
        co_return co_await std::move(asking);
    }
    case SaveResult::AccessDenied:
    case SaveResult::FileNotFound:
    case SaveResult::Failed:
        break;
    }
    auto asking = SaveRetryPrompt(std::move(documentHost));
    co_return co_await std::move(asking);
}

// The way out offered is a different file, not a second try at the same one.
SharedTask<bool> DocumentSaveService::SaveRetryPrompt(HostPtr documentHost)
{
    auto asking = _dialogService->Show2ButtonConfirmation(Text("UnableToSaveTitle", {documentHost->DisplayName()}),
                                                          Text("UnableToSaveDescription"), Text("SaveAs"),
                                                          Text("Cancel"), 400);
    const bool saveAs = co_await std::move(asking);
    // The document is fetched again because the dialog may have stayed open for long. The failed
    // state is set whatever the answer; SaveDocumentAs replaces it with Loading once it starts to
    // write.
    if (const auto document = documentHost->Doc())
        document->SetSavingState(LoadingState::LoadFailed);
    if (!saveAs)
        co_return false;
    SaveAsOptions options;
    options.IsOptimized = true;
    auto saving = SaveDocumentAs(std::move(documentHost), options);
    co_return co_await std::move(saving);
}

SharedTask<bool> DocumentSaveService::SignedSavePrompt(HostPtr documentHost)
{
    const auto document = documentHost->Doc();
    const auto pdf = document ? document->Document() : nullptr;
    // The worker reports only that a signature is at stake, so the check runs again here to get
    // the signature's name and the kind of damage for the texts. Without a PDF the default values
    // remain and the unnamed title is used.
    SignedSave check;
    if (pdf) {
        auto checking = OnThreadPool([pdf, &check] { check = pdf->CheckSignedSave(true); });
        co_await std::move(checking);
    }
    const QString title = check.Signature.isEmpty() ? Text("SignedSaveBreaksUnnamedSignatureTitle")
                                                    : Text("SignedSaveBreaksSignatureTitle", {check.Signature});
    const QString description = Text(check.Result == SignedSave::Outcome::BreaksCertification
                                         ? "SignedSaveBreaksCertificationDescription"
                                         : "SignedSaveBreaksSignatureDescription");
    auto asking = _dialogService->Show2ButtonConfirmation(title, description, Text("SaveACopy"), Text("Cancel"), 400);
    // Declining leaves the signed file as it was. Accepting writes through Save As, where the user
    // picks the target.
    if (!co_await std::move(asking))
        co_return false;
    SaveAsOptions options;
    options.IsOptimized = true;
    auto saving = SaveDocumentAs(std::move(documentHost), options);
    co_return co_await std::move(saving);
}

SharedTask<bool> DocumentSaveService::SaveDocument(HostPtr documentHost)
{
    Require(documentHost, "documentHost");
    // The host is passed as a copy because it is needed again for HandleSaveResult, which then
    // gets it by move.
    auto working = SaveDocumentWorker(documentHost);
    const SaveResult result = co_await std::move(working);
    auto handling = HandleSaveResult(std::move(documentHost), result);
    co_return co_await std::move(handling);
}

// Returns true at once when there is nothing to save, and false when the user cancels. A text
// passed as a null string falls back to the standard wording.
SharedTask<bool> DocumentSaveService::SaveDocumentWithPrompt(HostPtr documentHost, QString title, QString description,
                                                             QString save, QString cancel)
{
    Require(documentHost, "documentHost");
    Logger::AsVerbose(QStringLiteral("Save Document with prompt")).Write();
    const auto document = documentHost->Doc();
    if (document) {
        // Committed before the question, so that a last unfinished edit is enough to make the
        // prompt appear.
        auto committing = document->CommitPendingEdits();
        co_await std::move(committing);
    }
    if (!document || !document->HasUnsavedChanges())
        co_return true;
    auto asking = _dialogService->Show2ButtonConfirmation(
        OrText(std::move(title), "SaveChangesQuestion"), OrText(std::move(description), "SaveChangesQuestionDescription"),
        OrText(std::move(save), "Save"), OrText(std::move(cancel), "Cancel"), 400);
    if (!co_await std::move(asking))
        co_return false;
    auto saving = SaveDocument(std::move(documentHost));
    co_return co_await std::move(saving);
}

SharedTask<bool> DocumentSaveService::SaveDocumentWithDiscardPrompt(HostPtr documentHost, QString title,
                                                                    QString description, QString accept,
                                                                    QString discard, QString cancel)
{
    Require(documentHost, "documentHost");
    Logger::AsVerbose(QStringLiteral("Save Document with discard prompt")).Write();
    const auto document = documentHost->Doc();
    if (document) {
        auto committing = document->CommitPendingEdits();
        co_await std::move(committing);
    }
    if (!document || !document->HasUnsavedChanges())
        co_return true;
    // The numbers after the labels are the answers: 2 saves, 1 discards, 0 cancels. The tests
    // below depend on them.
    auto asking = _dialogService->Show3ButtonConfirmation<int>(
        OrText(std::move(title), "SaveChangesQuestion"), OrText(std::move(description), "SaveChangesQuestionDescription"),
        OrText(std::move(accept), "Save"), 2, OrText(std::move(discard), "Ignore"), 1, OrText(std::move(cancel), "Cancel"),
        0, 400);
    const int answer = co_await std::move(asking);
    if (answer == 0)
        co_return false;
    // Discarding returns true although nothing was written: the caller may go on, for example to
    // close the document. The changes stay in memory, as this method does not revert them.
    if (answer == 1)
        co_return true;
    auto saving = SaveDocument(std::move(documentHost));
    co_return co_await std::move(saving);
}

// Works in passes: sort the hosts, run the action on the unchanged ones, ask once for the rest,
// save quietly, and only then deal with the failures one by one.
SharedTask<bool> DocumentSaveService::SaveDocumentsWithPrompt(QList<HostPtr> documentHosts,
                                                              CustomSaveAction customSaveAction)
{
    QList<HostPtr> modified;
    QList<HostPtr> unchanged;
    for (const auto& host : documentHosts) {
        // A null host or one without a document is filed as unchanged and still reaches the custom
        // action, so the action must cope with it.
        const auto document = host ? host->Doc() : nullptr;
        if (document) {
            auto committing = document->CommitPendingEdits();
            co_await std::move(committing);
        }
        (document && document->IsModified() ? modified : unchanged).append(host);
    }
    // A plain lambda that starts RunSaveAction, which takes the action and the host by value, so
    // the running task does not depend on this loop's variables.
    const auto act = [&customSaveAction](const HostPtr& host) { return RunSaveAction(customSaveAction, host); };
    // Runs before the question, so the action has already happened for unchanged documents even if
    // the user then cancels.
    for (const auto& host : unchanged) {
        auto acting = act(host);
        co_await std::move(acting);
    }
    if (modified.isEmpty())
        co_return true;

    const auto count = static_cast<int>(modified.size());
    // One document picks the singular key and three pick the plural; the finished label then goes
    // into the description of the dialog.
    const QString label = Text(count == 1 ? "DocumentCountSingular" : "DocumentCountPlural", {count});
    auto asking = _dialogService->Show3ButtonConfirmation<int>(Text("UnsavedChangesTitle"),
                                                               Text("UnsavedChangesDescription", {label}),
                                                               Text("SaveAll"), 2, Text("Ignore"), 1, Text("Cancel"), 0,
                                                               400);
    const int answer = co_await std::move(asking);
    if (answer == 0)
        co_return false;
    const bool ignore = answer == 1;

    // Results in the order they first occurred, each with its hosts in order.
    std::vector<std::pair<SaveResult, QList<HostPtr>>> failed;
    for (const auto& host : modified) {
        // With Ignore the action still runs for the host, just without a save before it.
        if (ignore) {
            auto acting = act(host);
            co_await std::move(acting);
            continue;
        }
        auto working = SaveDocumentWorker(host);
        const SaveResult result = co_await std::move(working);
        if (result == SaveResult::Success) {
            auto acting = act(host);
            co_await std::move(acting);
            continue;
        }
        // Say A saves, B is denied, C needs Save As and D is denied: the list becomes denied with
        // B and D, then Save As with C. The user is asked about B, D and C in that order.
        auto entry = std::find_if(failed.begin(), failed.end(), [result](const auto& e) { return e.first == result; });
        if (entry == failed.end())
            failed.emplace_back(result, QList<HostPtr>{host});
        else
            entry->second.append(host);
    }
    for (const auto& [result, hosts] : failed) {
        for (const auto& host : hosts) {
            auto handling = HandleSaveResult(host, result);
            // The first refusal ends the whole run with false. Hosts further down the list are not
            // handled and get no action, while documents saved earlier stay saved.
            if (!co_await std::move(handling))
                co_return false;
            auto acting = act(host);
            co_await std::move(acting);
        }
    }
    co_return true;
}

SharedTask<std::shared_ptr<DocumentSaveService::IFile>> DocumentSaveService::BrowseForSave(QString documentName)
{
    const IFilePickerFacade::FileTypeChoices fileTypes{
        {QStringLiteral("Documents"), QStringList{QString::fromLatin1(DocumentFileType)}}};
    // A name of nothing but spaces counts as none, and the picker opens without a suggestion.
    // Callers read a null file as a cancelled pick.
    if (documentName.trimmed().isEmpty()) {
        auto picking = _fileSystemService->BrowseForSave(fileTypes);
        co_return co_await std::move(picking);
    }
    auto picking = _fileSystemService->BrowseForSave(fileTypes, std::move(documentName));
    co_return co_await std::move(picking);
}

// Keeps asking until the chosen file is not the source of another open document, or until the user
// gives up, which returns null. With A open from a.pdf and B from b.pdf, saving A as b.pdf brings
// the question, while a new pick of c.pdf passes.
SharedTask<std::shared_ptr<DocumentSaveService::IFile>>
DocumentSaveService::EnsureSourceFileIsValidForSaving(std::shared_ptr<ContextDoc> document,
                                                      std::shared_ptr<IFile> desiredOutputFile, QString documentName)
{
    const QString ownPath = CanonicalPath(document->SourcePath().Value());
    const auto hosts = _documentHostService->GetLoadedDocuments();
    auto candidate = std::move(desiredOutputFile);
    while (candidate) {
        const QString path = CanonicalPath(candidate->Path());
        // Writing over the document's own source is allowed and is settled before the other hosts
        // are looked at.
        if (path == ownPath)
            co_return candidate;
        const bool conflict = std::any_of(hosts.begin(), hosts.end(), [&](const HostPtr& host) {
            const auto other = host ? host->Doc() : nullptr;
            // The document itself and temporary documents do not count as conflicts.
            return other && other != document && !other->IsTemporary() &&
                   CanonicalPath(other->SourcePath().Value()) == path;
        });
        if (!conflict)
            co_return candidate;
        auto asking = _dialogService->Show2ButtonConfirmation(
            Text("AttemptingToOverwriteAnExistingOpenFile"),
            Localizer::LocalizeByKeyOrDefaultRaw(QStringLiteral("FileNameOpenOverwriteConfirmation"),
                                                 {candidate->Name()}),
            Text("RenameThisFile"), Text("Cancel"), 400);
        if (!co_await std::move(asking))
            co_return nullptr;
        auto picking = BrowseForSave(documentName);
        // The new pick goes through the same tests again; a cancelled picker gives null, which
        // ends the loop.
        candidate = co_await std::move(picking);
    }
    co_return nullptr;
}

// Fills pages with the page numbers to remove and returns whether the save should go on. The list
// is the caller's and is written by reference, so it must outlive the task.
SharedTask<bool> DocumentSaveService::TrimNonAnnotatedPages(std::shared_ptr<ContextDoc> document,
                                                            QList<std::uint32_t>& pages)
{
    const auto pdf = document->Document();
    pages.clear();
    if (pdf) {
        Shared::Document::PageSearchQuery query;
        query.HasNoAnnotations();
        for (const auto& page : pdf->SearchPages(query))
            pages.append(page->PageNumber());
    }
    // With five pages and five hits, nothing would be left: the list is emptied and the user may
    // continue with the full document. With three hits the list stays and no question is asked.
    // True with an empty list therefore means save untrimmed.
    if (static_cast<std::uint32_t>(pages.size()) >= document->PageCount().Value()) {
        pages.clear();
        auto asking = _dialogService->Show2ButtonConfirmation(
            Text("NoAnnotationsFound"),
            Text("RemovingNonAnnotatedPagesWouldRemoveAllPages") + QStringLiteral("\r\n") +
                Text("WouldYouLikeToContinueWithSaveAnnotatedPagesDisabled"),
            Text("Continue"), Text("Cancel"), 400);
        co_return co_await std::move(asking);
    }
    co_return true;
}

SharedTask<void> DocumentSaveService::WriteTrimmedCopy(std::shared_ptr<ContextDoc> document,
                                                       QList<std::uint32_t> pages, std::shared_ptr<IFile> target,
                                                       bool optimized)
{
    // Tested before the temporary file is made, so this refusal leaves nothing to clean up.
    if (target->IsReadOnly())
        throw Shared::Diagnostics::UnauthorizedAccessException(QStringLiteral("File is read-only."));
    // A unique name keeps two trimmed saves from writing to the same temporary file.
    auto creating = _fileSystemService->AppData()->TempState()->CreateFile(
        QStringLiteral("AnnotatedPages.pdf"), Shared::Services::Storage::CollisionOption::GenerateUniqueName);
    const auto whole = co_await std::move(creating);
    // Cleanup has to await, and C++ does not allow co_await inside a catch handler, so the
    // exception is carried past it and thrown again after the delete.
    std::exception_ptr failure;
    try {
        auto writing = optimized ? document->SaveScratchOptimizedAndCopyTo(whole) : document->SaveScratchAndCopyTo(whole);
        co_await std::move(writing);
        auto opening = _pdfFileService->Open(whole, false);
        const auto copy = co_await std::move(opening);
        // Pages are removed from the copy only. Both captures are by value, so the work on the
        // pool owns what it uses.
        auto trimming = OnThreadPool([copy, pages] {
            copy->Initialize();
            copy->DeletePages(Shared::Document::PagesDeleteArgs(pages));
        });
        co_await std::move(trimming);
        auto saving = copy->SaveAs(target);
        co_await std::move(saving);
        // The copy is released before the temporary file it was opened from is deleted.
        copy->Dispose();
    } catch (...) {
        failure = std::current_exception();
    }
    // Reached after success and after failure alike.
    auto deleting = whole->Delete(true);
    co_await std::move(deleting);
    if (failure)
        std::rethrow_exception(failure);
}

SharedTask<void> DocumentSaveService::TellSaveAsFailed(HostPtr documentHost)
{
    // State and banner are settled before the dialog, so the document does not appear to be saving
    // while the user reads.
    if (const auto document = documentHost->Doc())
        document->SetSavingState(LoadingState::LoadFailed);
    _uiBannerStackService->StartBannerRemovalByKey(QString::fromLatin1(SaveBannerKey));
    auto telling = _dialogService->Show1ButtonConfirmation(Text("UnableToSaveTitle", {documentHost->DisplayName()}),
                                                           Text("UnableToSaveDescription"), Text("Ok"), 400);
    co_await std::move(telling);
}

// Returns true only after the file is written and the open document has been switched to it. A
// cancelled pick, a declined question or a failed write gives false.
SharedTask<bool> DocumentSaveService::SaveDocumentAs(HostPtr documentHost, SaveAsOptions saveAsOptions)
{
    Require(documentHost, "documentHost");
    const auto document = documentHost->Doc();
    if (!document)
        co_return false;
    auto committing = document->CommitPendingEdits();
    co_await std::move(committing);
    const QString documentName = document->SourceName().Value();
    auto picking = BrowseForSave(documentName);
    auto picked = co_await std::move(picking);
    if (!picked)
        co_return false;
    // The picked file may be swapped for another one here, so only target is used from now on.
    auto checking = EnsureSourceFileIsValidForSaving(document, std::move(picked), documentName);
    const auto target = co_await std::move(checking);
    if (!target)
        co_return false;

    // Asked before the document is held for the save: the user's answer
    // takes as long as it takes, and a quit meanwhile must not wait on it.
    QList<std::uint32_t> trim;
    if (saveAsOptions.IsAnnotatedPagesOnly) {
        auto choosing = TrimNonAnnotatedPages(document, trim);
        if (!co_await std::move(choosing)) {
            document->SetSavingState(LoadingState::LoadFailed);
            co_return false;
        }
    }
    // From here until the write has failed or the method ends, other takers of the save lock wait
    // for this one.
    auto held = co_await document->LockSave();
    document->SetSavingState(LoadingState::Loading);
    bool failed = false;
    try {
        // The pages go from a copy first: the open document loses them only
        // once the new file is written, so a failed write loses nothing.
        auto writing = !trim.isEmpty() ? WriteTrimmedCopy(document, trim, target, saveAsOptions.IsOptimized)
                       : saveAsOptions.IsOptimized ? document->SaveScratchOptimizedAndCopyTo(target)
                                                   : document->SaveScratchAndCopyTo(target);
        co_await std::move(writing);
    } catch (...) {
        Logger::AsWarning(QStringLiteral("Failed to save document as")).WithException(std::current_exception()).Write();
        // Only noted here, because telling the user needs co_await, which a catch handler does not
        // allow.
        failed = true;
    }
    if (failed) {
        // The document is free again while the user reads why: a quit, or
        // another save, does not wait on their answer.
        held.Dispose();
        auto telling = TellSaveAsFailed(documentHost);
        co_await std::move(telling);
        co_return false;
    }
    // The open document now loses the same pages, so that it matches the file it is about to be
    // bound to.
    if (!trim.isEmpty()) {
        auto deleting = OnThreadPool([document, trim] {
            const Shared::Document::PagesDeleteArgs deletion(trim);
            document->DataEditor().DeletePages(&deletion);
        });
        co_await std::move(deleting);
    }

    auto remembering = _fileSystemService->AddFutureAccess(target);
    // This token ties the next steps together: the recent files entry, the new source file and the
    // document's own record all use it, so it must come first.
    const QString token = co_await std::move(remembering);
    auto recording = _recentFilesService->AddOrMove(token);
    co_await std::move(recording);
    const auto source = Shared::Canvas::Model::Data::Storage::UserPdfFile::Create(target, token);
    // From here on the document belongs to the new file, and a later plain save goes there.
    auto switching = OnThreadPool([document, token, source] { document->UpdateSourceFile(token, source); });
    co_await std::move(switching);
    // Comes after the switch, so that the stored details are taken from the document with its new
    // source.
    auto persisting = _documentHostService->PersistLoadedDocumentDetails();
    co_await std::move(persisting);
    document->SetSavingState(LoadingState::LoadSuccessful);
    // Raised last, when source, recent files and state are in place. The save lock is still held
    // while listeners run.
    _saveAsCompleted.Raise();
    co_return true;
}

} // namespace Kestrova::Services
