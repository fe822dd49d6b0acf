/*
 * Keeps one process-wide rasterizer, registered by constructing a locator; the latest one
 * constructed wins, and a single mutex guards the shared state.
 */
#include "Kv.Document.Sdk/SdkServices/SdkServiceLocator.h"

#include "Kv.Document.Sdk/SdkServices/ISdkPdfRasterizerService.h"

#include "Kv.Shared.Diagnostics/InvalidOperationException.h"

#include <mutex>

namespace Kestrova::Services::Sdk {

namespace {

std::mutex locatorMutex;
SdkServiceLocator* instance = nullptr;
std::shared_ptr<ISdkPdfRasterizerService> current;

} // namespace

SdkServiceLocator::SdkServiceLocator(std::shared_ptr<ISdkPdfRasterizerService> rasterizer)
    : _rasterizer(std::move(rasterizer))
{
    std::lock_guard hold(locatorMutex);
    instance = this;
    current = _rasterizer;
}

SdkServiceLocator::~SdkServiceLocator()
{
    std::lock_guard hold(locatorMutex);
    // A locator that a newer one has replaced must not clear the newer one's registration.
    if (instance == this) {
        instance = nullptr;
        current.reset();
    }
}

std::shared_ptr<ISdkPdfRasterizerService> SdkServiceLocator::Rasterizer()
{
    std::lock_guard hold(locatorMutex);
    if (!instance)
        throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("No SdkServiceLocator was created."));
    // The copy is made under the lock and keeps the rasterizer alive even if the locator goes
    // away.
    return current;
}

} // namespace Kestrova::Services::Sdk
