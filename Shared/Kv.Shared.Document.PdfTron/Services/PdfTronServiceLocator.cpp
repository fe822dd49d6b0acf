/*
 * Keeps a process-wide pointer to the latest locator and answers the static lookups from it, with
 * one mutex guarding the pointer and the fallback pool.
 */
#include "Kv.Shared.Document.PdfTron/Services/PdfTronServiceLocator.h"

#include "Kv.Shared.Document.PdfTron/Services/PdfTronRasterizerService.h"

#include <mutex>

namespace Kestrova::Shared::Document::PdfTron::Services {

namespace {

std::mutex instanceMutex;
PdfTronServiceLocator* instance = nullptr;
// Once made, it is kept for the rest of the program, even if a locator appears later.
std::shared_ptr<IPdfTronRasterizerService> fallbackRasterizer;

} // namespace

PdfTronServiceLocator::PdfTronServiceLocator(std::shared_ptr<IPdfTronRasterizerService> tronRasterizer,
                                             std::shared_ptr<IPdfTronTestingScenarios> testingScenarios)
    : _tronRasterizer(std::move(tronRasterizer))
    , _testingScenarios(std::move(testingScenarios))
{
    std::lock_guard hold(instanceMutex);
    // A plain pointer that owns nothing; the destructor must clear it.
    instance = this;
}

PdfTronServiceLocator::~PdfTronServiceLocator()
{
    std::lock_guard hold(instanceMutex);
    // An older locator destroyed late must not unset a newer one.
    if (instance == this)
        instance = nullptr;
}

std::shared_ptr<IPdfTronRasterizerService> PdfTronServiceLocator::TronRasterizer()
{
    std::lock_guard hold(instanceMutex);
    // A locator built without a rasterizer also leads to the fallback.
    if (instance && instance->_tronRasterizer)
        return instance->_tronRasterizer;
    if (!fallbackRasterizer)
        fallbackRasterizer = std::make_shared<PdfTronRasterizerService>();
    return fallbackRasterizer;
}

std::shared_ptr<IPdfTronTestingScenarios> PdfTronServiceLocator::TestingScenarios()
{
    std::lock_guard hold(instanceMutex);
    return instance ? instance->_testingScenarios : nullptr;
}

} // namespace Kestrova::Shared::Document::PdfTron::Services
