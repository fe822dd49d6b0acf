/*
 * Connects the rasterizer pool, the testing scenarios and the locator in the container, with the
 * locator's factory resolving the other two from it.
 */
#include "Kv.Shared.Document.PdfTron/Services/PdfTronRegistrations.h"

#include "Kv.Shared.Document.PdfTron/Services/PdfTronRasterizerService.h"
#include "Kv.Shared.Document.PdfTron/Services/PdfTronServiceLocator.h"
#include "Kv.Shared.Document.PdfTron/Services/PdfTronTestingScenarios.h"

namespace Kestrova::Shared::Document::PdfTron::Services {

using ::Kestrova::Shared::Services::DependencyInjection::Container;
using ::Kestrova::Shared::Services::DependencyInjection::Lifetime;
using ::Kestrova::Shared::Services::DependencyInjection::Resolver;

std::shared_ptr<PdfTronServiceLocator> RegisterPdfTronBackEnd(Container& container, std::uint32_t coreCount)
{
    // The factory keeps its own copy of coreCount, so it does not depend on this call's arguments
    // still existing when it runs.
    container.Register<IPdfTronRasterizerService, PdfTronRasterizerService>(
        Lifetime::Singleton(),
        [coreCount](const Resolver&) { return std::make_shared<PdfTronRasterizerService>(coreCount); });
    container.Register<IPdfTronTestingScenarios, PdfTronTestingScenarios>(Lifetime::Singleton());
    container.Register<PdfTronServiceLocator>(Lifetime::Singleton(), [](const Resolver& r) {
        return std::make_shared<PdfTronServiceLocator>(r.Resolve<IPdfTronRasterizerService>(),
                                                       r.Resolve<IPdfTronTestingScenarios>());
    });
    // Must follow the three registrations, because building the locator resolves the other two
    // services.
    return container.Resolve<PdfTronServiceLocator>();
}

} // namespace Kestrova::Shared::Document::PdfTron::Services
