#pragma once

#include "Kv.Shared.Document/PaperSize.h"
#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QString>

#include <memory>
#include <stop_token>

namespace Kestrova::Shared::Services::Storage {
class IFile;
}

namespace Kestrova::Views::Dashboard::v2::BlankDocument {

// Sends a page template's PDF to the cloud account.
class IDocumentTemplateOperations
{
public:
    virtual ~IDocumentTemplateOperations() = default;

    // True when the cloud took the file; failures are logged, never thrown.
    virtual Shared::Types::Async::SharedTask<bool> Upload(std::shared_ptr<Shared::Services::Storage::IFile> file,
                                                          QString templateId, QString name,
                                                          Shared::Document::PaperSize paperSize,
                                                          std::stop_token token) = 0;
    // Does nothing: the cloud cache downloads the templates.
    virtual Shared::Types::Async::SharedTask<bool> DownloadAllTemplates() = 0;
};

} // namespace Kestrova::Views::Dashboard::v2::BlankDocument
