// The workspace's sharing commands: for a cloud tab the share dialog and the
// collaborators dialog, each over the document's listed record; for a local
// tab the upload that invites the addresses the user gave.
#include "Kv.App/Views/Workspace/WorkspaceViewModel.h"

#include "Kv.App/Services/IDialogService.h"
#include "Kv.App/Services/Modal/IModalService.h"
#include "Kv.App/Views/Dashboard/v2/Share/UploadAndShareViewModel.h"
#include "Kv.Cloud/Services/IDocumentResourceService.h"
#include "Kv.Cloud/Services/IDocumentService.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHost.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Canvas.Model/Services/Thumbnail/ThumbCache.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

#include <stdexcept>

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
    if (!metadata)
        throw std::runtime_error("the cloud document is not listed");
    co_return *metadata;
}

// Tells the user what became of a sharing command, under the share title.
SharedTask<void> Tell(std::shared_ptr<Services::IDialogService> dialogs, QString message)
{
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
    if (bytes.isEmpty() || !picture.loadFromData(bytes))
        co_return QImage();
    co_return picture.scaled(ThumbnailSize, ThumbnailSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace

void WorkspaceViewModel::AddSharingOperations(WorkspaceOperations& operations)
{
    operations.DoShareDocumentHost = [weak = weak_from_this()](WorkspaceHost host) {
        if (auto self = weak.lock())
            FireAndForget(self->DoShareDocumentHost(std::move(host)), QStringLiteral("Unable to share the document"));
    };
    operations.DoManageCollaboratorsForDocumentHost = [weak = weak_from_this()](WorkspaceHost host) {
        if (auto self = weak.lock())
            FireAndForget(self->DoManageCollaboratorsForDocumentHost(std::move(host)),
                          QStringLiteral("Unable to show the document's collaborators"));
    };
    operations.DoUploadAndShareDocumentHost = [weak = weak_from_this()](WorkspaceHost host) {
        if (auto self = weak.lock())
            FireAndForget(self->DoUploadAndShareDocumentHost(std::move(host)),
                          QStringLiteral("Unable to upload and share the document"));
    };
}

SharedTask<void> WorkspaceViewModel::DoShareDocumentHost(HostPtr host)
{
    auto self = shared_from_this();
    const auto resources = _windowServices.Resources;
    const auto modals = _windowServices.Modals;
    if (!host || !host->IsCloud() || !resources || !modals)
        co_return;
    bool failed = false;
    try {
        auto reading = ListedRecord(resources, host->CloudId());
        const auto metadata = co_await std::move(reading);
        auto showing = modals->ShowShareModal(metadata);
        co_await std::move(showing);
    } catch (...) {
        Logger::WithProperty(QStringLiteral("documentId"), host->CloudId())
            .WithException(std::current_exception())
            .AsError(QStringLiteral("Failed to share the document"))
            .Write();
        failed = true;
    }
    if (failed) {
        auto telling = Tell(_commandServices.Dialogs, Localizer::LocalizeByKeyOrDefault(QStringLiteral("ShareDocumentLoadFailed")));
        co_await std::move(telling);
    }
}

SharedTask<void> WorkspaceViewModel::DoManageCollaboratorsForDocumentHost(HostPtr host)
{
    auto self = shared_from_this();
    const auto resources = _windowServices.Resources;
    const auto modals = _windowServices.Modals;
    if (!host || !host->IsCloud() || !resources || !modals)
        co_return;
    bool failed = false;
    try {
        auto reading = ListedRecord(resources, host->CloudId());
        const auto metadata = co_await std::move(reading);
        QImage thumbnail;
        try {
            auto loading = resources->GetSizedThumbnail(metadata, 160, 160);
            thumbnail = co_await std::move(loading);
        } catch (...) {
            // The dialog shows no picture.
        }
        auto showing = modals->ShowCollaboratorsModal(metadata, std::move(thumbnail));
        co_await std::move(showing);
    } catch (...) {
        Logger::WithProperty(QStringLiteral("documentId"), host->CloudId())
            .WithException(std::current_exception())
            .AsError(QStringLiteral("Failed to show the document's collaborators"))
            .Write();
        failed = true;
    }
    if (failed) {
        auto telling = Tell(_commandServices.Dialogs, Localizer::LocalizeByKeyOrDefault(QStringLiteral("ShareDocumentLoadFailed")));
        co_await std::move(telling);
    }
}

SharedTask<void> WorkspaceViewModel::DoUploadAndShareDocumentHost(HostPtr host)
{
    auto self = shared_from_this();
    DoLightDismiss();
    const auto modals = _windowServices.Modals;
    const auto documents = _windowServices.Documents;
    if (!host || !modals || !documents)
        co_return;
    // Without its document there is nothing to show: the tab is uploaded as it is.
    if (!host->Doc()) {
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
    if (!choice->ClosedBySendingInvite() || addresses.isEmpty())
        co_return;
    const auto role = choice->SelectedRole();

    QString cloudId;
    try {
        auto uploading = UploadFile(host->DocId());
        cloudId = co_await std::move(uploading);
    } catch (...) {
        Logger::WithProperty(QStringLiteral("docId"), host->DocId())
            .WithException(std::current_exception())
            .AsError(QStringLiteral("Failed to upload the document to share"))
            .Write();
    }
    // The upload's own failure shows on the tab; this says the invites went nowhere.
    if (cloudId.isEmpty()) {
        auto telling =
            Tell(_commandServices.Dialogs, Localizer::LocalizeByKeyOrDefault(QStringLiteral("UploadAndShareUploadFailed")));
        co_await std::move(telling);
        co_return;
    }

    // One refused address does not keep the others from their invite.
    QStringList refused;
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
        auto telling = Tell(_commandServices.Dialogs, Localizer::LocalizeByKeyOrDefault(
                                                          QStringLiteral("UploadAndShareInviteFailed"), refused.join(u", ")));
        co_await std::move(telling);
    }
}

} // namespace Kestrova::Views::Workspace
