#pragma once

#include "Kv.Shared.Services/DependencyInjection/Container.h"

namespace Kestrova::DocumentManagement {

// Per window: the upload handler (IUploadHandler), which waits for the
// window's workspace (FinalizeConstruction) before it runs.
void RegisterDocumentOperations(Shared::Services::DependencyInjection::Container& container);

} // namespace Kestrova::DocumentManagement
