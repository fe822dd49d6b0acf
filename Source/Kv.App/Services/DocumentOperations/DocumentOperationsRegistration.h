#pragma once

#include "Kv.Shared.Services/DependencyInjection/Container.h"

namespace Kestrova::DocumentManagement {

// Per window: the upload handler (IUploadHandler) and the long cloud
// operations (IDocumentOperations, also as DocumentOperations). Both wait
// for the window's workspace (FinalizeConstruction) before they run.
void RegisterDocumentOperations(Shared::Services::DependencyInjection::Container& container);

} // namespace Kestrova::DocumentManagement
