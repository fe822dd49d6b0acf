#pragma once

#include "Kv.App/Views/Document/IDocumentViewModel.h"
#include "Kv.App/Views/Parts/Document/DocumentViewModel.h"

#include <memory>

namespace Kestrova::Services {
class IDocumentsController;
}

namespace Kestrova::Views::Parts::Document {

// The workspace's factory of document view models: one per open-document
// context, over the window's services. The services' Document is filled in
// per context; the rest are shared by every view model the factory makes.
// Throws ArgumentNullException ("documentsController") and, at each call,
// names the first missing window service.
IDocumentViewModel::Factory MakeDocumentViewModelFactory(
    DocumentViewModelServices windowServices, std::shared_ptr<Services::IDocumentsController> documentsController);

} // namespace Kestrova::Views::Parts::Document
