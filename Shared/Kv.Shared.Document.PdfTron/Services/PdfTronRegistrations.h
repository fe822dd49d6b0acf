#pragma once

#include "Kv.Shared.Services/DependencyInjection/Container.h"

#include <cstdint>
#include <memory>

namespace Kestrova::Shared::Document::PdfTron::Services {

class PdfTronServiceLocator;

// Registers the kit back-end's services as singletons: the rasterizer pool
// as IPdfTronRasterizerService with one rasterizer per core (coreCount,
// capped at the pool's maximum; the pool's default when 0), the testing
// scenarios as IPdfTronTestingScenarios, and PdfTronServiceLocator over
// both. Then resolves the locator, which makes it the one kit pages reach
// the pool through, and returns it (the container keeps it alive).
std::shared_ptr<PdfTronServiceLocator>
RegisterPdfTronBackEnd(::Kestrova::Shared::Services::DependencyInjection::Container& container,
                       std::uint32_t coreCount);

} // namespace Kestrova::Shared::Document::PdfTron::Services
