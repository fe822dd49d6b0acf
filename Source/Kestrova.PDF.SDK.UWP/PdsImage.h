#pragma once

#include "Kestrova.PDF.SDK.UWP/PdsPageObject.h"
#include "Kestrova.PDF.SDK.UWP/PdsSoftMask.h"

namespace Kestrova::Sdk {

class PdsStream;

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

} // namespace Kestrova::Sdk
