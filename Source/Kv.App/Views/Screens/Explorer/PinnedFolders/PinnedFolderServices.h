#pragma once

#include "Kv.App/Concepts/FileManagement/MonitoredFolderItem.h"

#include <memory>

namespace Kestrova::Services {
class FileExplorerFutureAccessOperations;
class IAnalytics;
class IDialogService;
class IFiles;
class IStartMenuTileOperations;
class IThumbnailDumpService;
class IUIThreadService;
} // namespace Kestrova::Services
namespace Kestrova::Shared::Canvas::Model::Services::Settings {
class ICanvasSettings;
}
namespace Kestrova::Views::Workspace {
class IMain;
}

namespace Kestrova::Views::Screens::Explorer::PinnedFolders {

// What every entry of the pinned-folder browser works with; a folder hands
// its own to the entries it makes.
struct PinnedFolderServices
{
    std::shared_ptr<::Kestrova::Services::IFiles> fileController;
    std::shared_ptr<::Kestrova::Services::IDialogService> dialogService;
    std::shared_ptr<::Kestrova::Services::IUIThreadService> uiThreadService;
    std::shared_ptr<::Kestrova::Services::FileExplorerFutureAccessOperations> fileExplorerFutureAccessOperations;
    std::shared_ptr<::Kestrova::Services::IStartMenuTileOperations> tileOperations;
    Concepts::FileManagement::FolderItemNameComparer folderItemNameComparer;
    Workspace::IMain* main = nullptr;
    std::shared_ptr<::Kestrova::Services::IAnalytics> analytics;
    std::shared_ptr<Shared::Canvas::Model::Services::Settings::ICanvasSettings> canvasSettings;
    // Makes and keeps the rows' pictures; without it rows show none.
    std::shared_ptr<::Kestrova::Services::IThumbnailDumpService> thumbnails;

    // Throws ArgumentNullException naming the first missing one.
    void CheckFolderServices() const;
    void CheckFileServices() const;
};

} // namespace Kestrova::Views::Screens::Explorer::PinnedFolders
