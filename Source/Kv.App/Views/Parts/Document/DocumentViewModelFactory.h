#pragma once

#include "Kv.App/Views/Document/IDocumentViewModel.h"
#include "Kv.App/Views/Parts/Document/DocumentViewModel.h"

#include <functional>
#include <memory>

namespace Kestrova::Services {
class IDocumentsController;
}

namespace Kestrova::Views::Parts::Document {

// The workspace's factory of document view models: one per open-document
// context, over the window's services. The services' Document is filled in
// per context; the rest are shared by every view model the factory makes.
// Throws ArgumentNullException ("documentsController") and, at each call,
// names the first missing window service. addPerDocument, when given, adds
// a context's own services (its edit and page commands) before the view
// model is made.
using PerDocumentServices =
    std::function<void(DocumentViewModelServices&, const std::shared_ptr<IDocumentViewModel::ContextDoc>&)>;
IDocumentViewModel::Factory MakeDocumentViewModelFactory(DocumentViewModelServices windowServices,
                                                         std::shared_ptr<Services::IDocumentsController> documentsController,
                                                         PerDocumentServices addPerDocument = {});

} // namespace Kestrova::Views::Parts::Document
