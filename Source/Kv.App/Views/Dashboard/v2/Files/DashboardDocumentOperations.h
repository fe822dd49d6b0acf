#pragma once

#include "Kv.App/Services/DocumentOperationManager.h"

#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QString>

#include <functional>
#include <memory>
#include <stop_token>

namespace Kestrova::Services {
class IDocumentHost;
}
namespace Kestrova::Shared::Services::Storage {
class IFile;
}

namespace Kestrova::Views::Dashboard::v2::Files {

// The long cloud operations the home screen starts, as the window's
// document operations provide them. One left empty is not available here:
// its caller logs that and does nothing.
struct DashboardDocumentOperations
{
    using IFile = Shared::Services::Storage::IFile;
    using ManagerPtr = std::shared_ptr<::Kestrova::Services::DocumentOperationManager>;

    // (file, access key, document name, operation, open afterwards, stop,
    // host or null) -> the new cloud document's id.
    std::function<Shared::Types::Async::SharedTask<QString>(std::shared_ptr<IFile>, QString, QString, ManagerPtr, bool,
                                                            std::stop_token,
                                                            std::shared_ptr<::Kestrova::Services::IDocumentHost>)>
        Upload;
    // (cloud id, name): downloads what is missing and shows it in a tab.
    std::function<Shared::Types::Async::SharedTask<void>(QString, QString)> OpenCloudDocument;
    // (cloud id, operation, stop) -> whether everything arrived.
    std::function<Shared::Types::Async::SharedTask<bool>(QString, ManagerPtr, std::stop_token)> DownloadAllDocumentData;
    // (cloud id, target file, operation, stop); failures are reported on the
    // operation.
    std::function<Shared::Types::Async::SharedTask<void>(QString, std::shared_ptr<IFile>, ManagerPtr, std::stop_token)>
        ExportDocument;
};

} // namespace Kestrova::Views::Dashboard::v2::Files
