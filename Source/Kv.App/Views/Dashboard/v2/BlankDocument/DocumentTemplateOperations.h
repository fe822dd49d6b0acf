#pragma once

#include "Kv.App/Views/Dashboard/v2/BlankDocument/IDocumentTemplateOperations.h"

namespace Kestrova::Cloud::Services {
class IDocumentService;
}

namespace Kestrova::Views::Dashboard::v2::BlankDocument {

class DocumentTemplateOperations final : public IDocumentTemplateOperations
{
public:
    // Throws ArgumentNullException ("documentService").
    explicit DocumentTemplateOperations(std::shared_ptr<Cloud::Services::IDocumentService> documentService);

    // The record sent beside the file names the page size by its page type
    // ("A4", "USLetter", "Custom"). The token is not passed on: an upload
    // once started runs to its end.
    Shared::Types::Async::SharedTask<bool> Upload(std::shared_ptr<Shared::Services::Storage::IFile> file,
                                                  QString templateId, QString name,
                                                  Shared::Document::PaperSize paperSize,
                                                  std::stop_token token) override;
    Shared::Types::Async::SharedTask<bool> DownloadAllTemplates() override;

private:
    std::shared_ptr<Cloud::Services::IDocumentService> _documentService;
};

} // namespace Kestrova::Views::Dashboard::v2::BlankDocument
