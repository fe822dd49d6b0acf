#pragma once

#include "Kv.App/Views/Screens/NewDocumentBuilder/Contracts/IDocBuilderService.h"

#include <QString>

namespace Kestrova::Services {
class IDocumentHostService;
class IDocumentsController;
class IFileSystemService;
class IPdfFileService;
class IWorkspaceService;
}
namespace Kestrova::Shared::Canvas::Model::Services::Settings {
class ICanvasSettings;
}

namespace Kestrova::Views::Screens::NewDocumentBuilder::Contracts {

// Turns a build into a PDF in a scratch folder of the temporary folder,
// opens it as a new tab (the tab keeps its own copy) and removes the folder.
class DocBuilderService final : public IDocBuilderService
{
public:
    using ICanvasSettings = Shared::Canvas::Model::Services::Settings::ICanvasSettings;

    // Throws ArgumentNullException naming a missing service.
    DocBuilderService(std::shared_ptr<const ICanvasSettings> appSettings,
                      std::shared_ptr<Services::IFileSystemService> fileSystemService,
                      std::shared_ptr<Services::IPdfFileService> pdfFileService,
                      std::shared_ptr<Services::IDocumentsController> documentController,
                      std::shared_ptr<Services::IDocumentHostService> documentHostService,
                      std::shared_ptr<Services::IWorkspaceService> workspaceService);

    Shared::Types::Async::SharedTask<void> BuildDocument(std::shared_ptr<DocumentBuilder::Data::DocBuilderBuildModel> model,
                                                         std::function<void(double)> progress,
                                                         std::stop_token stop = {}) override;

    // One file-name component: the name without characters no file name
    // may hold, at most MaxNameLength long, ending in ".pdf".
    static QString OutputFileName(const QString& name);
    static constexpr int MaxNameLength = 120;

private:
    std::shared_ptr<const ICanvasSettings> _appSettings;
    std::shared_ptr<Services::IFileSystemService> _fileSystemService;
    std::shared_ptr<Services::IPdfFileService> _pdfFileService;
    std::shared_ptr<Services::IDocumentsController> _documentController;
    std::shared_ptr<Services::IDocumentHostService> _documentHostService;
    std::shared_ptr<Services::IWorkspaceService> _workspaceService;
};

} // namespace Kestrova::Views::Screens::NewDocumentBuilder::Contracts
