/*
 * Uploads open tabs to the cloud and puts the share and collaborators dialogs over tabs that are
 * cloud documents already. The upload commands all end in one upload routine, which finds the tab
 * by its document id, settles which file to send and answers the new cloud id, or an empty one
 * when there was nothing to send. Upload-and-share chains picture, dialog, upload and invites in
 * that order, each step needing the outcome of the one before. The two dialogs for cloud documents
 * share one path that reads the listed record first and reports failures the same way.
 */
#include "Kv.App/Views/Workspace/WorkspaceUploadSharePart.h"

#include "Kv.App/Services/DocumentHost.h"
#include "Kv.App/Services/DocumentOperationManager.h"
#include "Kv.App/Services/DocumentOperations/IDocumentOperations.h"
#include "Kv.App/Services/IDialogService.h"
#include "Kv.App/Services/IManagedLightDismissService.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/Modal/IModalService.h"
#include "Kv.App/Views/Dashboard/v2/Share/UploadAndShareViewModel.h"
#include "Kv.Cloud/Services/IDocumentResourceService.h"
#include "Kv.Cloud/Services/IDocumentService.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/ICommonFolders.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/IFileSystemService.h"
#include "Kv.DataModel/Cloud/Data/CommandRecords.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHost.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHostQueryService.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Canvas.Model/Services/Thumbnail/ThumbCache.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Services/Storage/IDirectory.h"
#include "Kv.Shared.Services/Storage/IFile.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Async/ResumeOnThreadPool.h"

#include <stdexcept>
#include <stop_token>

namespace Kestrova::Views::Workspace {

using Shared::Diagnostics::Logging::Logger;
using Shared::Services::Localization::Localizer;
using Shared::Types::Async::FireAndForget;
using Shared::Types::Async::SharedTask;

namespace {

// The tab's listed cloud record; throws when it has none.
SharedTask<Cloud::Data::DocumentMetaDataDto>
ListedRecord(std::shared_ptr<Cloud::Services::IDocumentResourceService> resources, QString cloudId)
{
    auto reading = resources->GetMetaDataDto(cloudId);
    const auto metadata = co_await std::move(reading);
    // A missing record becomes an exception, so the caller's one catch handles it together with a
    // failed request.
    if (!metadata)
        throw std::runtime_error("the cloud document is not listed");
    co_return *metadata;
}

// Tells the user what became of a sharing command, under the share title.
SharedTask<void> Tell(std::shared_ptr<Services::IDialogService> dialogs, QString message)
{
    // Without a dialog service the message is dropped and the flow goes on. The parameters are
    // taken by value because the coroutine still needs them after it suspends.
    if (!dialogs)
        co_return;
    auto telling =
        dialogs->ShowMessageOkOnly(Localizer::LocalizeByKeyOrDefault(QStringLiteral("ShareDocumentTitle")), message);
    co_await std::move(telling);
}

constexpr std::uint32_t ThumbnailSize = 160;

// The document's first page as a picture at most 160 square; none when the
// document has no thumbnails or the page does not render.
SharedTask<QImage> FirstPagePicture(std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::ContextDoc> doc)
{
    // A null document is let through here and ends as a null picture, just as a document without a
    // thumbnail cache does.
    const auto cache = doc ? doc->ThumbCache() : nullptr;
    if (!cache)
        co_return QImage();
    QByteArray bytes;
    try {
        auto rendering = cache->GetThumb(1, ThumbnailSize, ThumbnailSize);
        bytes = co_await std::move(rendering);
    } catch (...) {
        // The page shows no picture.
    }
    QImage picture;
    // Empty bytes cover both a render that threw and one that gave nothing; bytes that do not
    // decode as an image end the same way.
    if (bytes.isEmpty() || !picture.loadFromData(bytes))
        co_return QImage();
    // Scaling keeps the proportions, so the longer side becomes 160: an 800 by 1000 picture turns
    // into 128 by 160. A smaller one is enlarged by the same rule, 80 by 100 also giving 128 by
    // 160.
    co_return picture.scaled(ThumbnailSize, ThumbnailSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// The collaborators dialog with the document's picture; without one it
// shows none.
SharedTask<void> ShowCollaborators(std::shared_ptr<Cloud::Services::IDocumentResourceService> resources,
                                   std::shared_ptr<Services::Modal::IModalService> modals,
                                   Cloud::Data::DocumentMetaDataDto metadata)
{
    // Stays a null image when loading throws, and the dialog is opened with that. A failure of the
    // dialog itself is not caught here but goes on to the caller.
    QImage thumbnail;
    try {
        auto loading = resources->GetSizedThumbnail(metadata, 160, 160);
        thumbnail = co_await std::move(loading);
    } catch (...) {
        // The dialog shows no picture.
    }
    auto showing = modals->ShowCollaboratorsModal(metadata, std::move(thumbnail));
    co_await std::move(showing);
}

} // namespace

WorkspaceUploadSharePart::WorkspaceUploadSharePart(UploadShareServices services) : _services(std::move(services)) {}

void WorkspaceUploadSharePart::DoLightDismiss()
{
    if (_services.LightDismiss)
        _services.LightDismiss->DoLightDismiss();
}

// Answers the cloud id of the uploaded document. An empty id means that no upload was started, for
// want of a tab, a service or a file, or that the upload itself gave none; a failed upload throws
// instead. Callers have to tell the two apart.
SharedTask<QString> WorkspaceUploadSharePart::UploadFile(QUuid docId)
{
    // Keeps this part alive across the suspensions below, and with it the reference into its
    // services.
    auto self = shared_from_this();
    const auto& uploadOperations = _services.UploadOperations;
    const auto host = _services.DocumentHostQuery ? _services.DocumentHostQuery->GetLoadedDocumentByDocumentId(docId)
                                                  : nullptr;
    if (!host) {
        Logger::AsError(QStringLiteral("Failed to find docId to upload")).WithProperty(QStringLiteral("docId"), docId).Write();
        co_return QString();
    }
    if (!uploadOperations || !_services.FileSystem)
        co_return QString();
    const auto operations = uploadOperations();

    // A document never saved goes as it stands now, from a copy of its own.
    std::shared_ptr<Shared::Services::Storage::IFile> file;
    const auto doc = host->Doc();
    if (doc && doc->IsTemporary()) {
        const auto folders = _services.FileSystem->AppData();
        const auto temp = folders ? folders->TempState() : nullptr;
        if (temp) {
            // Creating and filling the copy starts on a pool thread, not on the caller's. The
            // unique-name option keeps an existing temporary file from being overwritten.
            co_await Shared::Types::Async::ResumeOnThreadPool();
            auto creating =
                temp->CreateFile(Cloud::Data::NewCloudId(), Shared::Services::Storage::CollisionOption::GenerateUniqueName);
            file = co_await creating;
            auto copying = doc->SaveScratchAndCopyTo(file);
            co_await copying;
        }
    } else {
        auto resolving = _services.FileSystem->GetFile(host->SourceFileAccessToken());
        file = co_await resolving;
    }
    // Also reached when a never-saved document has no temporary folder to be copied into.
    if (!file)
        co_return QString();

    // Raised only once there is a file to send, so the early returns above have no loading state
    // to undo.
    host->SetIsLoading(true);
    QString cloudId;
    std::exception_ptr failure;
    try {
        // The manager and the token given to the upload share this stop source, so a stop
        // requested through it shows on the upload's token.
        auto cancellation = std::make_shared<std::stop_source>();
        auto manager = std::make_shared<Services::DocumentOperationManager>(
            _services.UIThread, Services::DocumentOperationType::Uploading, host->DisplayName(), cancellation);
        if (auto tab = std::dynamic_pointer_cast<Services::DocumentHost>(host))
            tab->SetOperationManager(manager);
        auto uploading = operations->Upload(file, host->SourceFileAccessToken(), host->DisplayName(), manager, false,
                                            cancellation->get_token(), host);
        cloudId = co_await uploading;
    } catch (...) {
        // Held back until the loading state is lowered, so the tab does not stay marked as loading
        // after a failed upload.
        failure = std::current_exception();
    }
    host->SetIsLoading(false);
    if (failure)
        std::rethrow_exception(failure);
    co_return cloudId;
}

SharedTask<void> WorkspaceUploadSharePart::DoUploadDocumentHost(HostPtr host)
{
    auto self = shared_from_this();
    DoLightDismiss();
    if (!host)
        co_return;
    auto uploading = UploadFile(host->DocId());
    co_await uploading;
}

SharedTask<void> WorkspaceUploadSharePart::DoUploadDocumentHosts(QList<HostPtr> hosts)
{
    auto self = shared_from_this();
    DoLightDismiss();
    // Tabs go up one after another, each awaited before the next starts. An empty cloud id does
    // not stop the loop, but an exception does and reaches the caller.
    for (const auto& host : hosts) {
        if (!host)
            continue;
        auto uploading = UploadFile(host->DocId());
        co_await uploading;
    }
}

SharedTask<void> WorkspaceUploadSharePart::DoShareDocumentHost(HostPtr host)
{
    const auto modals = _services.Modals;
    // The callback holds its own pointer to the modal service. That pointer may be null here,
    // since the shared path returns before calling back when there is no modal service.
    return ShowOverListedRecord(
        std::move(host),
        [modals](Cloud::Data::DocumentMetaDataDto metadata) { return modals->ShowShareModal(metadata); },
        QStringLiteral("Failed to share the document"));
}

SharedTask<void> WorkspaceUploadSharePart::DoManageCollaboratorsForDocumentHost(HostPtr host)
{
    const auto resources = _services.Resources;
    const auto modals = _services.Modals;
    return ShowOverListedRecord(
        std::move(host),
        [resources, modals](Cloud::Data::DocumentMetaDataDto metadata) {
            return ShowCollaborators(resources, modals, std::move(metadata));
        },
        QStringLiteral("Failed to show the document's collaborators"));
}

// Reads the tab's cloud record and hands it to the given dialog callback. A tab that is not a
// cloud document, or a missing service, ends it silently; a failure in reading or in the dialog is
// logged under the caller's text and then told to the user.
SharedTask<void> WorkspaceUploadSharePart::ShowOverListedRecord(HostPtr host, RecordDialog show, QString whatFailed)
{
    auto self = shared_from_this();
    const auto resources = _services.Resources;
    if (!host || !host->IsCloud() || !resources || !_services.Modals)
        co_return;
    bool failed = false;
    try {
        auto reading = ListedRecord(resources, host->CloudId());
        const auto metadata = co_await std::move(reading);
        auto showing = show(metadata);
        co_await std::move(showing);
    } catch (...) {
        Logger::WithProperty(QStringLiteral("documentId"), host->CloudId())
            .WithException(std::current_exception())
            .AsError(whatFailed)
            .Write();
        // A coroutine cannot await inside a catch block, so the failure is only noted here and the
        // message shown after it.
        failed = true;
    }
    if (failed) {
        auto telling = Tell(_services.Dialogs, Localizer::LocalizeByKeyOrDefault(QStringLiteral("ShareDocumentLoadFailed")));
        co_await std::move(telling);
    }
}

SharedTask<void> WorkspaceUploadSharePart::DoUploadAndShareDocumentHost(HostPtr host)
{
    auto self = shared_from_this();
    DoLightDismiss();
    const auto modals = _services.Modals;
    const auto documents = _services.Documents;
    if (!host || !modals || !documents)
        co_return;
    // A document that cannot be read has no first page to show: the tab is
    // uploaded as it is.
    const auto model = host->DocumentModel();
    if (!model || !model->IsAvailable() || !host->Doc()) {
        // Not awaited: this command ends while the upload may still run, and no share dialog or
        // invite follows.
        FireAndForget(UploadFile(host->DocId()), QStringLiteral("Unable to upload the document"));
        co_return;
    }

    auto picturing = FirstPagePicture(host->Doc());
    QImage thumbnail = co_await std::move(picturing);
    auto choice = std::make_shared<Dashboard::v2::Share::UploadAndShareViewModel>(modals, host->DisplayName(),
                                                                                 std::move(thumbnail));
    auto showing = modals->ShowUploadAndShareModal(choice);
    co_await std::move(showing);
    const QStringList addresses = choice->ValidEmails();
    // Closing the dialog without sending, or sending with no valid address, ends here, before
    // anything has been uploaded.
    if (!choice->ClosedBySendingInvite() || addresses.isEmpty())
        co_return;
    const auto role = choice->SelectedRole();

    QString cloudId;
    bool failed = false;
    try {
        // The invites need the cloud id, so the upload must finish first. The tab is looked up
        // again by its id, as the dialog may have been open for a while.
        auto uploading = UploadFile(host->DocId());
        cloudId = co_await std::move(uploading);
    } catch (...) {
        failed = true;
        Logger::WithProperty(QStringLiteral("docId"), host->DocId())
            .WithException(std::current_exception())
            .AsError(QStringLiteral("WorkspaceVM - Failed to upload doc dor UploadAndShareFlow."))
            .Write();
    }
    // A broken upload is told here, not thrown on past the window's flow;
    // an upload that made nothing (its file gone) is told too: the user
    // asked for invites and learns that none went.
    if (failed || cloudId.isEmpty()) {
        auto telling =
            Tell(_services.Dialogs, Localizer::LocalizeByKeyOrDefault(QStringLiteral("UploadAndShareUploadFailed")));
        co_await std::move(telling);
        co_return;
    }

    // One refused address does not keep the others from their invite.
    QStringList refused;
    // Invites go out one at a time. With three addresses of which the second is refused, the first
    // and third are still invited and the message below names only the second.
    for (const QString& address : addresses) {
        try {
            auto inviting = documents->InviteUser(cloudId, address, role);
            co_await std::move(inviting);
        } catch (...) {
            // The addresses stay out of the log: only how many there were.
            Logger::WithProperty(QStringLiteral("emails"), static_cast<int>(addresses.size()))
                .WithProperty(QStringLiteral("documentId"), cloudId)
                .WithProperty(QStringLiteral("userRole"), static_cast<int>(role))
                .WithException(std::current_exception())
                .AsError(QStringLiteral("Failed to send email invite"))
                .Write();
            refused << address;
        }
    }
    if (!refused.isEmpty()) {
        auto telling = Tell(_services.Dialogs, Localizer::LocalizeByKeyOrDefault(
                                                          QStringLiteral("UploadAndShareInviteFailed"), refused.join(u", ")));
        co_await std::move(telling);
    }
}

} // namespace Kestrova::Views::Workspace
