#pragma once

#include <memory>

namespace Kestrova::Services::Sdk {

class ISdkPdfRasterizerService;

// Where engine pages find the rasterizer: the last locator made.
class SdkServiceLocator
{
public:
    explicit SdkServiceLocator(std::shared_ptr<ISdkPdfRasterizerService> rasterizer);
    ~SdkServiceLocator();
    SdkServiceLocator(const SdkServiceLocator&) = delete;
    SdkServiceLocator& operator=(const SdkServiceLocator&) = delete;

    // Fails as an invalid operation before any locator was made.
    static std::shared_ptr<ISdkPdfRasterizerService> Rasterizer();

private:
    std::shared_ptr<ISdkPdfRasterizerService> _rasterizer;
};

} // namespace Kestrova::Services::Sdk
