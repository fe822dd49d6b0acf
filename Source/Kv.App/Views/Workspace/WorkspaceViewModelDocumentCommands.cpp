/*
 * Carries out document commands for the workspace: XFDF export, paste, grouping, bookmark jumps,
 * showing a document in the file explorer or the browser, opening help and cancelling a recording.
 * Commands arrive through callbacks placed in a WorkspaceOperations table or registered with the
 * window registrar, and these hold the view model weakly. The longer commands are coroutines that
 * take a strong reference to the view model first, so they can outlive the callback that started
 * them. Once the view model is gone, callbacks that return a task give back a fallback task, and
 * the others do nothing.
 */
#include "Kv.App/Views/Workspace/WorkspaceViewModel.h"

#include "Kv.Cloud/Services/ApiVersionService.h"

#include "Kv.App/Services/IDiagnosticService.h"
#include "Kv.App/Views/Workspace/WorkspaceShortcutActions.h"

#include "Kv.App/Services/Contracts/IFileSystemService.h"
#include "Kv.App/Services/IManagedLightDismissService.h"
#include "Kv.App/Services/INavigationService.h"
#include "Kv.App/Services/ISoundService.h"

#include "Kv.DataModel/AppData/App/Chrome/AppChromeState.h"
#include "Kv.DataModel/AppData/Window/IAppModelWindowRegistrar.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Services/Storage/ByteStream.h"
#include "Kv.Shared.Services/Storage/IFile.h"
#include "Kv.Shared.Services/Storage/StorageText.h"
#include "Kv.Shared.Types/Async/ResumeOnThreadPool.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

namespace Kestrova::Views::Workspace {

namespace {

using ContextDoc = WorkspaceViewModel::ContextDoc;
using Shared::Types::Async::SharedTask;

// A window without its workspace has no recording to cancel.
Shared::Types::Async::SharedTask<bool> NothingRecords() { co_return true; }

using Shared::Services::Storage::ByteStream;

// The export's text is made, encoded and let go on the thread pool: the
// text of a whole document, made there and freed on the UI thread, holds
// the UI thread for a tenth of a second and more.
SharedTask<std::shared_ptr<ByteStream>> EncodeXfdfOnPool(std::shared_ptr<ContextDoc> doc)
{
    // What follows runs on the pool, including the freeing of the temporary text, which ends with
    // the return expression. The document is held by value, so it lives through the switch of
    // thread.
    co_await Shared::Types::Async::ResumeOnThreadPool();
    co_return ByteStream::FromBytes(Shared::Services::Storage::StorageText::Encode(doc->ExportXfdf()));
}

// Frees the stream on the pool only if this is the last reference, so the caller has to move its
// own in.
SharedTask<void> ReleaseOnPool(std::shared_ptr<ByteStream> stream)
{
    co_await Shared::Types::Async::ResumeOnThreadPool();
    // The explicit reset fixes the place of the release; otherwise it would wait until the
    // coroutine's frame is destroyed, on whichever thread that happens.
    stream.reset();
}

// A window whose workspace is gone sends nothing.
Shared::Types::Async::SharedTask<void> NoSend()
{
    co_return;
}

// A window without its workspace has no view to draw.
Shared::Types::Async::SharedTask<Shared::Foundation::LightweightBitmap> NoDocumentBitmap()
{
    throw Shared::Diagnostics::ArgumentException(
        QStringLiteral("GetDocumentAsBitmapCallback must be set before method is called."));
    // Not reached, but it makes the function a coroutine, so the exception goes to the task's
    // promise instead of straight out of the call.
    co_return Shared::Foundation::LightweightBitmap();
}

} // namespace

// Works from the document's id rather than a pointer, because the picker can stay open long enough
// for the tab to change. The event at the end is tracked only after the copy has been written; an
// exception on the way skips it.
WorkspaceViewModel::SharedTask<void> WorkspaceViewModel::ExportXfdfWorker(QUuid docId)
{
    auto self = shared_from_this();
    LoadedDoc(docId);
    auto picking = _services.FileSystem->BrowseForSave({{QStringLiteral("XFDF Document"), {QStringLiteral(".xfdf")}}});
    auto file = co_await std::move(picking);
    if (!file)
        co_return;
    // Looked up again after the picker: if the document is no longer loaded, the export ends
    // before the chosen file is touched.
    auto doc = StillLoadedDoc(docId);
    if (!doc)
        co_return;
    auto exporting = EncodeXfdfOnPool(doc);
    auto stream = co_await std::move(exporting);
    // The file is replaced only by a complete copy.
    auto writing = file->CopyFrom(stream);
    co_await std::move(writing);
    // Moved, not copied: a reference left in this coroutine would outlast the one on the pool, and
    // the bytes would be freed here after all.
    auto releasing = ReleaseOnPool(std::move(stream));
    co_await std::move(releasing);
    TrackDocumentEvent(QStringLiteral("Export XFDF"));
}

void WorkspaceViewModel::DoToggleUtilityBar()
{
    using Enumerations::UtilityFeaturesDisplayLocation;
    const auto& chrome = _commandServices.ChromeState;
    if (!chrome)
        return;
    // FloatingOverlays turns into UtilityBar, and any other value turns into FloatingOverlays, so
    // a second toggle returns from the bar to the overlays.
    chrome->SetUtilityDisplayLocation(chrome->UtilityDisplayLocation() == UtilityFeaturesDisplayLocation::FloatingOverlays
                                          ? UtilityFeaturesDisplayLocation::UtilityBar
                                          : UtilityFeaturesDisplayLocation::FloatingOverlays);
}

WorkspaceViewModel::SharedTask<void> WorkspaceViewModel::Paste(Shared::Types::Geometry::Point2D position,
                                                               std::shared_ptr<Shared::Document::IPage> page)
{
    auto self = shared_from_this();
    // The local copy keeps this document's view model alive until the paste ends, even if the
    // workspace moves to another one meanwhile.
    const auto documentVM = _documentVM;
    if (!documentVM)
        co_return;
    auto pasting = documentVM->PasteClipboardContentsAt(std::optional<Shared::Types::Geometry::Point2D>(position),
                                                        std::move(page));
    co_await std::move(pasting);
}

// True means the caller may go on: the user agreed to cancel, or there is no sound service and so
// nothing to ask about. False means the recording is to be kept.
WorkspaceViewModel::SharedTask<bool> WorkspaceViewModel::DoWarnRecordingInProgress()
{
    auto self = shared_from_this();
    const auto sound = _soundService;
    if (!sound)
        co_return true;
    auto asking = sound->WarnCancelRecordingInProgress();
    const bool cancel = co_await std::move(asking);
    // The recorder is closed before the answer is returned, so a caller that receives true does
    // not have to close it.
    if (cancel)
        sound->CloseSoundRecorder();
    co_return cancel;
}

WorkspaceViewModel::SharedTask<void> WorkspaceViewModel::DoShowDiskDocumentHostInFileExplorer(HostPtr host)
{
    auto self = shared_from_this();
    // Comes before the checks, so open light-dismiss UI closes even when there turns out to be no
    // file to show.
    DoLightDismiss();
    const auto doc = host ? host->Doc() : nullptr;
    // Temporary documents, and below them those with an empty source path, have no file of the
    // user's to point at, so the command ends quietly.
    if (!doc || doc->IsTemporary())
        co_return;
    const QString path = doc->SourcePath().Value();
    if (path.isEmpty())
        co_return;
    const auto navigation = _commandServices.Navigation;
    // Tested after the quiet exits, so a missing service is reported only when there is a file to
    // show; the exception goes to the FireAndForget of the callback.
    if (!navigation)
        throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("The navigation service is not set."));
    auto showing = navigation->ShowFileInFileExplorer(path);
    co_await std::move(showing);
}

WorkspaceViewModel::SharedTask<void> WorkspaceViewModel::DoShowCloudDocumentHostInWebBrowser(HostPtr host)
{
    auto self = shared_from_this();
    DoLightDismiss();
    // A missing host gives an empty id, so one test below covers both no host and a host without a
    // cloud id.
    const QString cloudId = host ? host->CloudId() : QString();
    const auto addresses = _windowServices.CloudAddresses;
    if (cloudId.isEmpty() || !addresses)
        co_return;
    const auto navigation = _commandServices.Navigation;
    if (!navigation)
        throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("The navigation service is not set."));
    // The id goes as one segment: it cannot reach another page of the site.
    const QString address = addresses->GetWebUrl() + QStringLiteral("/documents/") +
                            QString::fromLatin1(QUrl::toPercentEncoding(cloudId));
    // An id such as "a/b?c" is encoded as "a%2Fb%3Fc", so its slash and question mark stay inside
    // the last segment. StrictMode stops QUrl from repairing a malformed address into a different
    // one.
    auto launching = navigation->LaunchUri(QUrl(address, QUrl::StrictMode));
    co_await std::move(launching);
}

WorkspaceViewModel::SharedTask<void> WorkspaceViewModel::DoNavigateToSupportCentre()
{
    auto self = shared_from_this();
    DoLightDismiss();
    // Unlike the two commands above, this one logs its own failures, a missing navigation service
    // among them, so they do not go on to FireAndForget.
    try {
        const auto navigation = _commandServices.Navigation;
        if (!navigation)
            throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("The navigation service is not set."));
        auto launching = navigation->ShowHelp();
        co_await std::move(launching);
    } catch (...) {
        Shared::Diagnostics::Logging::Logger::Write(std::current_exception(), true,
                                                    QStringLiteral("Error opening the link to the support page"));
    }
}

void WorkspaceViewModel::AddDocumentCommandOperations(WorkspaceOperations& operations)
{
    // Needs the view model to be owned by a shared pointer already; called from its constructor,
    // this would be empty and the callbacks would do nothing.
    const auto weak = weak_from_this();
    operations.DoWarnCancelRecordingInProgress = [weak]() -> SharedTask<bool> {
        if (auto self = weak.lock())
            return self->DoWarnRecordingInProgress();
        return NothingRecords();
    };
    // The locked reference ends with the callback while the task may still run; the coroutine goes
    // on under the reference it takes itself.
    operations.DoShowDiskDocumentHostInFileExplorer = [weak](WorkspaceHost host) {
        if (auto self = weak.lock())
            Shared::Types::Async::FireAndForget(self->DoShowDiskDocumentHostInFileExplorer(std::move(host)),
                                                QStringLiteral("Unable to show the document's folder"));
    };
    operations.DoShowCloudDocumentHostInWebBrowser = [weak](WorkspaceHost host) {
        if (auto self = weak.lock())
            Shared::Types::Async::FireAndForget(self->DoShowCloudDocumentHostInWebBrowser(std::move(host)),
                                                QStringLiteral("Unable to show the document in the browser"));
    };
    operations.DoNavigateToSupportCenter = [weak] {
        if (auto self = weak.lock())
            Shared::Types::Async::FireAndForget(self->DoNavigateToSupportCentre(),
                                                QStringLiteral("Unable to open the support page"));
    };
}

// The ability to group is tested here as well, so a callback arriving with an unsuitable selection
// does nothing instead of starting a task.
void WorkspaceViewModel::GroupAnnotations()
{
    const auto documentVM = _documentVM;
    if (documentVM && documentVM->CanGroupAnnotations())
        Shared::Types::Async::FireAndForget(documentVM->GroupAnnotations(), QStringLiteral("Unable to group"));
}

void WorkspaceViewModel::UngroupAnnotations()
{
    const auto documentVM = _documentVM;
    if (documentVM && documentVM->CanUngroupAnnotations())
        Shared::Types::Async::FireAndForget(documentVM->UngroupAnnotations(), QStringLiteral("Unable to ungroup"));
}

// The whole set is replaced by a new constant one, so code still holding the earlier pointer keeps
// a consistent set.
void WorkspaceViewModel::SetShortcutTargets(WorkspaceShortcutTargets targets)
{
    _shortcutTargets = std::make_shared<const WorkspaceShortcutTargets>(std::move(targets));
}

void WorkspaceViewModel::GotoBookmark(const std::shared_ptr<Shared::Document::Objects::IDocumentBookmark>& bookmark)
{
    if (_documentVM)
        _documentVM->GotoBookmark(bookmark);
}

// The registrar must be set before this is called, and the view model must already be owned by a
// shared pointer, or the weak references are empty.
void WorkspaceViewModel::RegisterDocumentCommandCallbacks()
{
    const auto& registrar = _services.WindowRegistrar;
    const auto weak = weak_from_this();
    registrar->RegisterGroupAnnotations([weak] {
        if (auto self = weak.lock())
            self->GroupAnnotations();
    });
    registrar->RegisterUngroupAnnotations([weak] {
        if (auto self = weak.lock())
            self->UngroupAnnotations();
    });
    registrar->RegisterGoToBookMark([weak](const std::shared_ptr<Shared::Document::Objects::IDocumentBookmark>& bookmark) {
        if (auto self = weak.lock())
            self->GotoBookmark(bookmark);
    });
    registrar->RegisterSendDocumentHostToDocBuilder(
        [weak](const ::Kestrova::DocBuilder::DocumentHostToDocBuilderArgs& args) -> SharedTask<void> {
            // The arguments come by reference but are copied into the coroutine's parameter, so
            // the send does not depend on the caller keeping them alive.
            if (auto self = weak.lock())
                return self->DoSendDocumentHostToDocBuilder(args);
            return NoSend();
        });
    registrar->RegisterSendDocumentHostsToDocBuilder(
        [weak](const QList<std::shared_ptr<::Kestrova::DocBuilder::DocumentHostToDocBuilderArgs>>& requests)
            -> SharedTask<void> {
            // The list is copied, its requests are not: both lists point to the same request
            // objects, so they should stay unchanged until the send ends.
            if (auto self = weak.lock())
                return self->DoSendDocumentHostsToDocBuilder(requests);
            return NoSend();
        });
    registrar->RegisterGetDocumentAsBitmap([weak]() -> SharedTask<Shared::Foundation::LightweightBitmap> {
        if (auto self = weak.lock())
            return self->GetDocumentAsBitmap();
        // An awaiting caller gets an error here rather than an empty bitmap that it could take for
        // a drawn page.
        return NoDocumentBitmap();
    });
}

} // namespace Kestrova::Views::Workspace
