#pragma once

#include "Kv.Shared.Document.PdfTron/Services/IPdfTronRasterizerService.h"
#include "Kv.Shared.Document.PdfTron/Services/IPdfTronTestingScenarios.h"

#include <memory>

namespace Kestrova::Shared::Document::PdfTron::Services {

// Services for code the container does not build (kit documents and
// pages): the locator constructed last is the one they use.
class PdfTronServiceLocator
{
public:
    PdfTronServiceLocator(std::shared_ptr<IPdfTronRasterizerService> tronRasterizer,
                          std::shared_ptr<IPdfTronTestingScenarios> testingScenarios);
    ~PdfTronServiceLocator();
    PdfTronServiceLocator(const PdfTronServiceLocator&) = delete;
    PdfTronServiceLocator& operator=(const PdfTronServiceLocator&) = delete;

    // The current locator's rasterizer; without a locator, one pool of the
    // default size made on first use, so pages still render.
    static std::shared_ptr<IPdfTronRasterizerService> TronRasterizer();
    // None without a locator.
    static std::shared_ptr<IPdfTronTestingScenarios> TestingScenarios();

private:
    std::shared_ptr<IPdfTronRasterizerService> _tronRasterizer;
    std::shared_ptr<IPdfTronTestingScenarios> _testingScenarios;
};

} // namespace Kestrova::Shared::Document::PdfTron::Services
