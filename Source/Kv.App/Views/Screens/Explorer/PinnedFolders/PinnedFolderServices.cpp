/*
 * Checks that the services an entry depends on are present, so that a missing one is reported by
 * name when checked and not as a null call later. The folder and file checks differ because the
 * two kinds of entry need different services.
 */
#include "Kv.App/Views/Screens/Explorer/PinnedFolders/PinnedFolderServices.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

namespace Kestrova::Views::Screens::Explorer::PinnedFolders {

namespace {

void RequirePinnedFolderService(bool present, const char* name)
{
    if (!present)
        throw Shared::Diagnostics::ArgumentNullException(QString::fromLatin1(name));
}

} // namespace

// The order decides which name is reported when several are missing: with neither dialogService
// nor main, the exception names dialogService. The analytics and canvasSettings members are left
// to CheckFileServices, and thumbnails may stay null.
void PinnedFolderServices::CheckFolderServices() const
{
    RequirePinnedFolderService(fileController != nullptr, "fileController");
    RequirePinnedFolderService(dialogService != nullptr, "dialogService");
    RequirePinnedFolderService(fileExplorerFutureAccessOperations != nullptr, "fileExplorerFutureAccessOperations");
    RequirePinnedFolderService(tileOperations != nullptr, "tileOperations");
    RequirePinnedFolderService(uiThreadService != nullptr, "uiThreadService");
    RequirePinnedFolderService(static_cast<bool>(folderItemNameComparer), "folderItemNameComparer");
    RequirePinnedFolderService(main != nullptr, "main");
}

void PinnedFolderServices::CheckFileServices() const
{
    RequirePinnedFolderService(fileExplorerFutureAccessOperations != nullptr, "fileExplorerFutureAccessOperations");
    RequirePinnedFolderService(tileOperations != nullptr, "tileOperations");
    RequirePinnedFolderService(fileController != nullptr, "fileController");
    RequirePinnedFolderService(main != nullptr, "main");
    RequirePinnedFolderService(analytics != nullptr, "analytics");
    RequirePinnedFolderService(canvasSettings != nullptr, "canvasSettings");
}

} // namespace Kestrova::Views::Screens::Explorer::PinnedFolders
