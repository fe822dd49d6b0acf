#include "Kv.App/Views/Parts/Document/DocumentViewModelFactory.h"

#include "Kv.App/Views/Parts/Document/ContextDocViewedDocument.h"

#include "Kv.DataModel/Controllers/IDocumentsController.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"

#include "Kv.Shared.Diagnostics/Guard.h"

namespace Kestrova::Views::Parts::Document {

IDocumentViewModel::Factory MakeDocumentViewModelFactory(DocumentViewModelServices windowServices,
                                                         std::shared_ptr<Services::IDocumentsController> documentsController,
                                                         PerDocumentServices addPerDocument)
{
    Shared::Diagnostics::Guard::IsNotNull(documentsController, "documentsController");
    return [windowServices = std::move(windowServices), documentsController = std::move(documentsController),
            addPerDocument = std::move(addPerDocument)](
               const std::shared_ptr<IDocumentViewModel::ContextDoc>& contextDoc) -> std::shared_ptr<IDocumentViewModel> {
        Shared::Diagnostics::Guard::IsNotNull(contextDoc, "contextDoc");
        auto services = windowServices;
        services.Document = std::make_shared<ContextDocViewedDocument>(contextDoc, documentsController);
        // The page menu offers no page edits on a cloud document: one kept in
        // the cloud (it has a cloud id) or opened from it.
        if (!services.IsCloudDocument) {
            services.IsCloudDocument = [weak = std::weak_ptr<IDocumentViewModel::ContextDoc>(contextDoc)] {
                const auto context = weak.lock();
                return context && (!context->CloudId().isEmpty() || context->IsOnline());
            };
        }
        if (addPerDocument)
            addPerDocument(services, contextDoc);
        return DocumentViewModel::Create(std::move(services));
    };
}

} // namespace Kestrova::Views::Parts::Document
