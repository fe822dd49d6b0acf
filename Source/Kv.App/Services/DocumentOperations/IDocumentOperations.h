#pragma once

#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QString>

#include <memory>
#include <stop_token>

namespace Kestrova::Services {
class DocumentOperationManager;
class IDocumentHost;
}
namespace Kestrova::Shared::Services::Storage {
class IFile;
}
namespace Kestrova::Views::Workspace {
class IMain;
}

namespace Kestrova::DocumentManagement {

// The long cloud operations of one window. Each reports only into the
// operation manager its caller made and usually attached to a tab.
class IDocumentOperations
{
public:
    using IFile = Shared::Services::Storage::IFile;
    using ManagerPtr = std::shared_ptr<Kestrova::Services::DocumentOperationManager>;

    virtual ~IDocumentOperations() = default;

    virtual void FinalizeConstruction(std::shared_ptr<Views::Workspace::IMain> main) = 0;

    // Uploading a local PDF as a new cloud document.
    // The new cloud id; empty when the upload failed or was cancelled.
    virtual Shared::Types::Async::SharedTask<QString>
    Upload(std::shared_ptr<IFile> file, QString accessKey, QString name, ManagerPtr operationManager,
           bool offerOpenCallToAction, std::stop_token token,
           std::shared_ptr<Kestrova::Services::IDocumentHost> documentHost) = 0;
};

} // namespace Kestrova::DocumentManagement
