#pragma once

#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <stop_token>

namespace Kestrova::Services {
class DocumentOperationManager;
}
namespace Kestrova::Shared::Services::Storage {
class IFile;
}

namespace Kestrova::DocumentManagement {

// The long cloud operations of one window; each reports into the manager
// its caller made and fails only for the unexpected.
class IDocumentOperations
{
public:
    using IFile = Shared::Services::Storage::IFile;
    using ManagerPtr = std::shared_ptr<::Kestrova::Services::DocumentOperationManager>;
    using ProgressSink = std::function<void(std::int32_t)>;
    template <typename T>
    using SharedTask = Shared::Types::Async::SharedTask<T>;

    virtual ~IDocumentOperations() = default;

    // Cloud documents: opening, fetching and exporting.
    // The tab of the cloud document, selected; downloaded first when needed.
    virtual SharedTask<void> OpenCloudDocument(QString cloudId, QString name) = 0;
    // A temporary copy of the document's PDF, or null when none came.
    virtual SharedTask<std::shared_ptr<IFile>> GetPdfFile(QString cloudId, ProgressSink progress) = 0;
    // Everything of the document into the cloud cache; false when the
    // record or its statistics are missing.
    virtual SharedTask<bool> DownloadAllDocumentData(QString cloudId, ManagerPtr operationManager,
                                                     std::stop_token token) = 0;
    // The document with its annotations into file; the outcome is on the
    // manager.
    virtual SharedTask<void> ExportDocument(QString cloudId, std::shared_ptr<IFile> file,
                                            ManagerPtr operationManager, std::stop_token token) = 0;
};

} // namespace Kestrova::DocumentManagement
