/*
 * Tells the dependency container how to build a window's upload handler.
 * RegisterDocumentOperations creates no handler itself: it registers a factory under
 * IUploadHandler, and that factory gathers the constructor arguments from the resolver when the
 * container calls it.
 */
#include "Kv.App/Services/DocumentOperations/DocumentOperationsRegistration.h"

#include "Kv.App/Concepts/FileManagement/Disk/Services/IRecentFilesService.h"
#include "Kv.App/Services/Contracts/IDocumentSaveService.h"
#include "Kv.App/Services/Contracts/IMetricsService.h"
#include "Kv.App/Services/DocumentOperations/UploadHandler.h"
#include "Kv.App/Services/IDialogService.h"
#include "Kv.App/Services/ILoginService.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/IWorkspaceService.h"
#include "Kv.Cloud/Services/IDocumentDataService.h"
#include "Kv.Cloud/Services/IDocumentService.h"
#include "Kv.Cloud/Services/IDownloadService.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/IFileSystemService.h"
#include "Kv.DataModel/AppData/AppModel.h"
#include "Kv.DataModel/AppData/User/IAppCloudState.h"
#include "Kv.DataModel/Cloud/IDataRepository.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHostQueryService.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHostService.h"

#include "Kv.Shared.Canvas.Model/Services/IOnlineDocumentFactory.h"
#include "Kv.Shared.Canvas.Model/Services/IPdfFileService.h"

namespace Kestrova::DocumentManagement {

using namespace Shared::Services::DependencyInjection;

void RegisterDocumentOperations(Container& container)
{
    const Lifetime window = Lifetime::Scoped(ContainerScope::Window);
    // The lambda captures nothing and works only through the resolver it is given, so it can be
    // kept after this function returns without holding a dangling reference.
    container.Register<IUploadHandler, UploadHandler>(window, [](const Resolver& r) {
        // The twelve arguments must follow the order of UploadHandler's constructor. C++ does not
        // fix the order in which they are evaluated, so no service may depend on another in this
        // list having been resolved first.
        return std::make_shared<UploadHandler>(
            r.Resolve<Cloud::Services::IDocumentService>(), r.Resolve<Cloud::Services::IDocumentDataService>(),
            r.Resolve<Kestrova::Services::ILoginService>(), r.Resolve<AppData::User::IAppCloudState>(),
            r.Resolve<Cloud::Services::IDownloadService>(), r.Resolve<Cloud::IDataRepository>(),
            r.Resolve<Kestrova::Services::IDocumentHostQueryService>(), r.Resolve<Kestrova::Services::IDialogService>(),
            r.Resolve<Kestrova::Services::IRecentFilesService>(), r.Resolve<Kestrova::Services::IFileSystemService>(),
            r.Resolve<Kestrova::Services::IDocumentSaveService>(), r.Resolve<AppData::AppModelInstance>());
    });
}

} // namespace Kestrova::DocumentManagement
