// The workspace's sharing commands for a cloud tab: the share dialog and the
// collaborators dialog, each over the document's listed record.
#include "Kv.App/Views/Workspace/WorkspaceViewModel.h"

#include "Kv.App/Services/IDialogService.h"
#include "Kv.App/Services/Modal/IModalService.h"
#include "Kv.Cloud/Services/IDocumentResourceService.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHost.h"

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
    if (failed && _commandServices.Dialogs) {
        auto telling = _commandServices.Dialogs->ShowMessageOkOnly(
            Localizer::LocalizeByKeyOrDefault(QStringLiteral("ShareDocumentTitle")),
            Localizer::LocalizeByKeyOrDefault(QStringLiteral("ShareDocumentLoadFailed")));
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
    if (failed && _commandServices.Dialogs) {
        auto telling = _commandServices.Dialogs->ShowMessageOkOnly(
            Localizer::LocalizeByKeyOrDefault(QStringLiteral("ShareDocumentTitle")),
            Localizer::LocalizeByKeyOrDefault(QStringLiteral("ShareDocumentLoadFailed")));
        co_await std::move(telling);
    }
}

} // namespace Kestrova::Views::Workspace
