#include "Kv.App/Services/DocumentOperations/DocumentOperations.h"

#include "Kv.App/Services/Contracts/IFileSystemService.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/ICommonFolders.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Services/Storage/IDirectory.h"

namespace Kestrova::DocumentManagement {

namespace {

using Shared::Services::Localization::Localizer;

template <typename T>
std::shared_ptr<T> Required(std::shared_ptr<T> service, const char* name)
{
    if (!service)
        throw Shared::Diagnostics::ArgumentNullException(QString::fromLatin1(name));
    return service;
}

} // namespace

DocumentOperations::DocumentOperations(
    std::shared_ptr<Cloud::Services::IDocumentService> documentService,
    std::shared_ptr<::Kestrova::Services::IOnlineDocumentFactory> documentFactory,
    std::shared_ptr<Cloud::Services::IDownloadService> downloadService,
    std::shared_ptr<::Kestrova::Services::IDocumentHostService> documentHostService,
    std::shared_ptr<::Kestrova::Services::IDocumentHostQueryService> documentHostQueryService,
    std::shared_ptr<Cloud::IDataRepository> dataRepository,
    std::shared_ptr<::Kestrova::Services::IPdfFileService> pdfFileService,
    std::shared_ptr<::Kestrova::Services::IFileSystemService> fileSystemService,
    std::shared_ptr<::Kestrova::Services::IWorkspaceService> parentWindowService,
    std::shared_ptr<::Kestrova::Services::IUIThreadService> uiThreadService,
    std::shared_ptr<AppData::User::IAppCloudState> appCloudState)
    : ProgressTextExporting(Localizer::LocalizeByKeyOrDefault(QStringLiteral("Exporting"))),
      ProgressTextDownloading(Localizer::LocalizeByKeyOrDefault(QStringLiteral("Downloading"))),
      _documentService(Required(std::move(documentService), "documentService")),
      _documentFactory(Required(std::move(documentFactory), "documentFactory")),
      _downloadService(Required(std::move(downloadService), "downloadService")),
      _documentHostService(Required(std::move(documentHostService), "documentHostService")),
      _documentHostQueryService(Required(std::move(documentHostQueryService), "documentHostQueryService")),
      _dataRepository(Required(std::move(dataRepository), "dataRepository")),
      _pdfFileService(Required(std::move(pdfFileService), "pdfFileService")),
      _fileSystemService(Required(std::move(fileSystemService), "fileSystemService")),
      _workspaceService(Required(std::move(parentWindowService), "parentWindowService")),
      _uiThreadService(Required(std::move(uiThreadService), "uiThreadService")),
      _appCloudState(Required(std::move(appCloudState), "appCloudState"))
{
    _tempFolder = _fileSystemService->AppData()->TempState();
}

void DocumentOperations::FinalizeConstruction(std::shared_ptr<Views::Workspace::IMain> main)
{
    if (!main)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("main"));
    _main = main;
}

} // namespace Kestrova::DocumentManagement
