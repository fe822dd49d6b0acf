#pragma once

#include "Kestrova.PDF.SDK.UWP/PdsPageObject.h"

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

class PdsImage : public PdsPageObject
{
public:
    using PdsPageObject::PdsPageObject;

    // The image XObject, owned by the document; null for an inline image.
    std::shared_ptr<PdsStream> GetDataStm() const;
    std::optional<PdsSoftMask> GetSMask() const;
    bool HasSMask() const;

private:
    ::PdsImage* Image() const { return static_cast<::PdsImage*>(static_cast<void*>(Object())); }
};

class PdsShading : public PdsPageObject
{
public:
    using PdsPageObject::PdsPageObject;
};

} // namespace Kestrova::Sdk
