#pragma once

#include "Kestrova.PDF.SDK.UWP/PdfSDKBase.h"

#include <memory>

namespace Kestrova::Sdk {

class PdsStream;

// The soft mask of an image, owned by the image.
class PdsSoftMask : public PdfSDKBase
{
public:
    PdsSoftMask() = default;
    explicit PdsSoftMask(void* obj, Lifetime life = {}) : PdfSDKBase(obj, std::move(life)) {}
    PdsSoftMask(const PdsSoftMask&) = default;
    PdsSoftMask& operator=(const PdsSoftMask&) = default;

    // The mask's image stream, owned by the document.
    std::shared_ptr<PdsStream> GetDataStm() const;
};

} // namespace Kestrova::Sdk
