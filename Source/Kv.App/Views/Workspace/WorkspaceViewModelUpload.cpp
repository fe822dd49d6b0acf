// The workspace's uploads of its tabs to the cloud, each a long operation
// the tab shows.
#include "Kv.App/Views/Workspace/WorkspaceViewModel.h"

#include "Kv.App/Services/DocumentHost.h"
#include "Kv.App/Services/DocumentOperationManager.h"
#include "Kv.App/Services/DocumentOperations/IDocumentOperations.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/ICommonFolders.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/IFileSystemService.h"
#include "Kv.DataModel/Cloud/Data/CommandRecords.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHost.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHostQueryService.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services/Storage/IDirectory.h"
#include "Kv.Shared.Services/Storage/IFile.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Async/ResumeOnThreadPool.h"

#include <stop_token>

namespace Kestrova::Views::Workspace {

using Shared::Diagnostics::Logging::Logger;
using Shared::Types::Async::FireAndForget;
using Shared::Types::Async::SharedTask;

void WorkspaceViewModel::AddUploadOperations(WorkspaceOperations& operations)
{
    if (!_windowServices.UploadOperations)
        return;
    operations.DoUploadDocumentHost = [weak = weak_from_this()](WorkspaceHost host) {
        if (auto self = weak.lock())
            FireAndForget(self->DoUploadDocumentHost(std::move(host)), QStringLiteral("Unable to upload the document"));
    };
    operations.DoUploadDocumentHosts = [weak = weak_from_this()](WorkspaceHosts hosts) {
        if (auto self = weak.lock())
            FireAndForget(self->DoUploadDocumentHosts(std::move(hosts)), QStringLiteral("Unable to upload the documents"));
    };
}

SharedTask<QString> WorkspaceViewModel::UploadFile(QUuid docId)
{
    auto self = shared_from_this();
    const auto& uploadOperations = _windowServices.UploadOperations;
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
    if (!file)
        co_return QString();

    host->SetIsLoading(true);
    QString cloudId;
    std::exception_ptr failure;
    try {
        auto cancellation = std::make_shared<std::stop_source>();
        auto manager = std::make_shared<Services::DocumentOperationManager>(
            _services.UIThread, Services::DocumentOperationType::Uploading, host->DisplayName(), cancellation);
        if (auto tab = std::dynamic_pointer_cast<Services::DocumentHost>(host))
            tab->SetOperationManager(manager);
        auto uploading = operations->Upload(file, host->SourceFileAccessToken(), host->DisplayName(), manager, false,
                                            cancellation->get_token(), host);
        cloudId = co_await uploading;
    } catch (...) {
        failure = std::current_exception();
    }
    host->SetIsLoading(false);
    if (failure)
        std::rethrow_exception(failure);
    co_return cloudId;
}

SharedTask<void> WorkspaceViewModel::DoUploadDocumentHost(HostPtr host)
{
    auto self = shared_from_this();
    DoLightDismiss();
    if (!host)
        co_return;
    auto uploading = UploadFile(host->DocId());
    co_await uploading;
}

SharedTask<void> WorkspaceViewModel::DoUploadDocumentHosts(QList<HostPtr> hosts)
{
    auto self = shared_from_this();
    DoLightDismiss();
    for (const auto& host : hosts) {
        if (!host)
            continue;
        auto uploading = UploadFile(host->DocId());
        co_await uploading;
    }
}

} // namespace Kestrova::Views::Workspace
