// The workspace's markup files and markup-wide edits of a tab's document:
// importing and exporting XFDF, flattening and clearing the annotations.
#include "Kv.App/Views/Workspace/WorkspaceViewModel.h"

#include "Kv.App/Services/Contracts/IFileSystemService.h"
#include "Kv.App/Services/IDialogService.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHostQueryService.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Types/Async/ResumeOnThreadPool.h"
#include "Kv.Shared.Types/Numerics/Range.h"

namespace Kestrova::Views::Workspace {

// Annotations of a whole document

namespace {

using Shared::Types::Async::SharedTask;

// Document work off the UI thread; the awaiting flow continues where it was.
SharedTask<void> RunOnPool(std::function<void()> work)
{
    // From here the coroutine runs on a pool thread. The work was taken by value and lives in the
    // coroutine's frame, so it outlasts the caller's temporary.
    co_await Shared::Types::Async::ResumeOnThreadPool();
    work();
}

} // namespace

// The strict lookup for the start of a command: a tab that has no document counts as not found and
// throws. After an await the commands use StillLoadedDoc instead, where a missing document is an
// ordinary outcome.
std::shared_ptr<WorkspaceViewModel::ContextDoc> WorkspaceViewModel::LoadedDoc(QUuid docId) const
{
    auto doc = LoadedHost(docId)->Doc();
    if (!doc)
        throw DocumentHostNotFoundException(docId);
    return doc;
}

// Gives null where LoadedDoc throws, because the user may close the tab while a picker or question
// is open, and the command should then end quietly.
std::shared_ptr<WorkspaceViewModel::ContextDoc> WorkspaceViewModel::StillLoadedDoc(QUuid docId) const
{
    auto host = _services.DocumentHostQuery->GetLoadedDocumentByDocumentId(docId);
    return host ? host->Doc() : nullptr;
}

QString WorkspaceViewModel::Localize(const QString& key) const
{
    // Without a localization service the key itself becomes the text, so a dialog still has
    // something to show.
    if (!_commandServices.Localization)
        return key;
    return _commandServices.Localization->LocalizeByKeyOrDefault(key, {});
}

// Runs the worker and wraps whatever it throws in one exception that names the operation and
// carries the original inside. A cancelled picker or a tab closed meanwhile is a plain return and
// so counts as success here.
WorkspaceViewModel::SharedTask<void> WorkspaceViewModel::ImportXfdf(QUuid docId)
{
    // Held in the coroutine's frame, this keeps the workspace alive across the await, even if its
    // last other owner lets go.
    auto self = shared_from_this();
    try {
        auto importing = ImportXfdfWorker(docId);
        co_await std::move(importing);
    } catch (...) {
        throw Shared::Diagnostics::Exception(QStringLiteral("Failed to ImportXfdf into the current document"),
                                             std::current_exception());
    }
}

WorkspaceViewModel::SharedTask<void> WorkspaceViewModel::ImportXfdfWorker(QUuid docId)
{
    auto self = shared_from_this();
    // The result is dropped on purpose; the call is made for its exception, so an unknown document
    // fails before the file picker opens.
    LoadedDoc(docId);
    auto picking = _services.FileSystem->BrowseForFile({QStringLiteral(".xfdf")});
    auto file = co_await std::move(picking);
    if (!file)
        co_return;
    // Looked up afresh because the tab may have closed while the user was picking; the file is
    // then never read.
    auto doc = StillLoadedDoc(docId);
    if (!doc)
        co_return;
    auto sizing = file->GetSize();
    const std::uint64_t size = co_await std::move(sizing);
    // The size is checked before ReadText, so an oversized file is not pulled into memory. A file
    // of exactly MaxXfdfFileBytes still passes.
    if (size > MaxXfdfFileBytes)
        throw Shared::Diagnostics::ArgumentException(QStringLiteral("The XFDF file is too large."),
                                                     QStringLiteral("file"));
    auto reading = file->ReadText();
    QString text = co_await std::move(reading);
    // The lambda owns both the document and the text, so closing the tab during the import does
    // not take either from the pool thread.
    auto importing = RunOnPool([doc, text = std::move(text)] { doc->DataEditor().ImportXfdf(text); });
    co_await std::move(importing);
    // Reached only when the import ended without an exception, so failed or cancelled imports are
    // not tracked.
    TrackDocumentEvent(QStringLiteral("Import XFDF"));
}

WorkspaceViewModel::SharedTask<void> WorkspaceViewModel::ExportXfdf(QUuid docId)
{
    auto self = shared_from_this();
    try {
        auto exporting = ExportXfdfWorker(docId);
        co_await std::move(exporting);
    } catch (...) {
        // The original exception travels inside the new one, as in ImportXfdf.
        throw Shared::Diagnostics::Exception(QStringLiteral("Failed to ExportXfdf from the current document"),
                                             std::current_exception());
    }
}

WorkspaceViewModel::SharedTask<void> WorkspaceViewModel::FlattenAnnots(QUuid docId)
{
    auto self = shared_from_this();
    try {
        auto flattening = FlattenAnnotsWorker(docId);
        co_await std::move(flattening);
    } catch (...) {
        throw Shared::Diagnostics::Exception(QStringLiteral("Failed to flatten annotations on the current document"),
                                             std::current_exception());
    }
}

WorkspaceViewModel::SharedTask<void> WorkspaceViewModel::FlattenAnnotsWorker(QUuid docId)
{
    auto self = shared_from_this();
    auto doc = LoadedDoc(docId);
    // A read-only document ends the command silently and before the question, unlike clearing,
    // which asks first.
    if (doc->DataEditor().IsReadOnly())
        co_return;
    if (!_commandServices.Dialogs)
        throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("The dialog service is not set."));
    auto asking = _commandServices.Dialogs->ShowYesNoConfirmation(Localize(QStringLiteral("DoYouWantToFlattenAllAnnotations")),
                                                                 Localize(QStringLiteral("FlattenAnnotationsWarning")));
    if (!co_await std::move(asking))
        co_return;
    // Replaces the pointer taken before the question, so a document whose tab has closed is not
    // edited although the old pointer would still have kept it alive.
    doc = StillLoadedDoc(docId);
    if (!doc)
        co_return;
    // Without settings this is false, so the form fields are left out of the flattening. The value
    // is read after the answer and before the move to the pool, so the worker gets a fixed copy.
    const bool flattenFormFields =
        _commandServices.Settings && _commandServices.Settings->Get(AppData::Settings::Keys::FlattenFormFields);
    auto flattening = RunOnPool([doc, flattenFormFields] { doc->DataEditor().FlattenAnnotations(flattenFormFields); });
    co_await std::move(flattening);
    TrackDocumentEvent(QStringLiteral("Flatten Document Annotations"));
}

WorkspaceViewModel::SharedTask<void> WorkspaceViewModel::ClearAnnots(QUuid docId)
{
    auto self = shared_from_this();
    try {
        auto clearing = ClearAnnotsWorker(docId);
        co_await std::move(clearing);
    } catch (...) {
        throw Shared::Diagnostics::Exception(QStringLiteral("Failed to clear annotations on the current document"),
                                             std::current_exception());
    }
}

WorkspaceViewModel::SharedTask<void> WorkspaceViewModel::ClearAnnotsWorker(QUuid docId)
{
    auto self = shared_from_this();
    // An unknown document fails before the question. A read-only one is
    // asked too: its gated data editor refuses the clear itself.
    LoadedDoc(docId);
    // A missing dialog service is an error, not a silent yes: annotations are never cleared here
    // without an answer.
    if (!_commandServices.Dialogs)
        throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("The dialog service is not set."));
    auto asking = _commandServices.Dialogs->Show2ButtonConfirmation(
        Localize(QStringLiteral("AreYouSureYouWantToClearAllAnnotations")),
        Localize(QStringLiteral("AnnotationsWillNoLongerExistOnThisDocument")), Localize(QStringLiteral("ClearAll")),
        Localize(QStringLiteral("Cancel")));
    if (!co_await std::move(asking))
        co_return;
    auto doc = StillLoadedDoc(docId);
    if (!doc)
        co_return;
    // Counted after the answer, so pages added or removed while the question was open are taken
    // into account.
    const std::uint32_t pageCount = doc->PageCount().Value();
    // No pages, nothing to clear (the range would run backwards).
    if (pageCount == 0)
        co_return;
    auto clearing = RunOnPool([doc, pageCount] {
        // Pages are numbered from 1 and the range names the first and last page: 5 pages give 1 to
        // 5, while 0 pages would have given 1 to 0.
        doc->DataEditor().ClearAnnotations(Shared::Types::Numerics::Range<std::uint32_t>(1, pageCount));
    });
    co_await std::move(clearing);
    TrackDocumentEvent(QStringLiteral("Clear Document Annotations"));
}

} // namespace Kestrova::Views::Workspace
