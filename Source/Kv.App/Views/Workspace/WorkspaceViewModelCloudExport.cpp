// The workspace's export of a cloud tab into a local PDF.
#include "Kv.App/Views/Workspace/WorkspaceViewModel.h"

#include "Kv.App/Services/Contracts/IFileSystemService.h"
#include "Kv.App/Services/DocumentHost.h"
#include "Kv.App/Services/DocumentOperationManager.h"
#include "Kv.DataModel/Enumerations/Enums.h"
#include "Kv.DataModel/Services/Campaign/ICampaign.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Services/Storage/IFile.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

#include <exception>
#include <stop_token>

namespace Kestrova::Views::Workspace {

// The host is taken by value, so it stays alive while the picker and the export are awaited. The
// tracking at the end is reached when the export returns without an exception and was neither
// stopped nor flagged for removal; every other way out skips it.
WorkspaceViewModel::SharedTask<void> WorkspaceViewModel::ExportDocumentHost(HostPtr host)
{
    // Members are read again after the awaits, so this reference must be taken before the first
    // one; without it the view model could be gone by the time the picker closes.
    auto self = shared_from_this();
    if (!host || !host->Doc() || !host->IsCloud())
        co_return;
    const auto exportCloudDocument = _windowServices.ExportCloudDocument;
    if (!exportCloudDocument) {
        Shared::Diagnostics::Logging::Logger::AsWarning(QStringLiteral("Workspace operation not available"))
            .WithProperty(QStringLiteral("Operation"), QStringLiteral("ExportDocumentHost"))
            .Write();
        co_return;
    }
    // A failing picker or export is logged and the export ends; the
    // operation itself reports its own failures to the user.
    const QString cloudId = host->Doc()->CloudId();
    // The exception is carried out of the handler and logged below, so a failure inside the block
    // skips the tracking and does not reach the caller's FireAndForget.
    std::exception_ptr failure;
    try {
        // The operation gets the source and the export gets its token, so one stop request shows
        // both in that token and in the check after the export.
        auto stop = std::make_shared<std::stop_source>();
        const Services::IFilePickerFacade::FileTypeChoices choices{
            {QStringLiteral("Documents"), {QStringLiteral(".pdf")}}};
        using Shared::Services::Localization::Localizer;
        auto picking = _services.FileSystem->BrowseForSave(
            choices, Localizer::LocalizeByKeyOrDefaultRaw(QStringLiteral("ExportedDocument"), host->DisplayName()));
        const auto target = co_await std::move(picking);
        if (!target)
            co_return;
        // Made after the picker has returned a target, so a dismissed picker puts no new operation
        // on the tab.
        auto operation = std::make_shared<Services::DocumentOperationManager>(
            _services.UIThread, Services::DocumentOperationType::Exporting, host->DisplayName(), stop);
        if (auto concrete = std::dynamic_pointer_cast<Services::DocumentHost>(host))
            concrete->SetOperationManager(operation);
        auto exporting = exportCloudDocument(cloudId, target, operation, stop->get_token());
        co_await std::move(exporting);
        // A stopped export may also end without throwing; without this check it would be tracked
        // as a finished one.
        if (stop->stop_requested() || operation->IsFlaggedForRemoval())
            co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        Shared::Diagnostics::Logging::Logger::WithException(failure)
            .AsError(QStringLiteral("Failed to export cloud document"))
            .WithProperty(QStringLiteral("documentId"), cloudId)
            .Write();
        co_return;
    }
    TrackDocumentEvent(QStringLiteral("Export Online Document"));
    TrackSaveEvent(Enumerations::CampaignSaveEvent::Export, std::nullopt);
}

void WorkspaceViewModel::AddCloudDocumentOperations(WorkspaceOperations& operations)
{
    // The stored callback does not extend the workspace's life, and a call made after the
    // workspace is gone does nothing.
    const auto weak = weak_from_this();
    operations.DoExportCloudDocumentHost = [weak](WorkspaceHost host) {
        auto self = weak.lock();
        if (!self)
            return;
        self->DoLightDismiss();
        Shared::Types::Async::FireAndForget(self->ExportDocumentHost(std::move(host)),
                                            QStringLiteral("Unable to export the cloud document"));
    };
}

} // namespace Kestrova::Views::Workspace
