#pragma once

#include "Kestrova.PDF.SDK.UWP/PdfSDKBase.h"

namespace Kestrova::Sdk {

class PsStream;

// A document's XMP metadata, borrowed from the document.
class PsMetadata : public PdfSDKBase
{
public:
    PsMetadata() = default;
    explicit PsMetadata(void* obj, Lifetime life = {}) : PdfSDKBase(obj, std::move(life)) {}
    PsMetadata(const PsMetadata&) = default;
    PsMetadata& operator=(const PsMetadata&) = default;

    // Writes the packet as UTF-8 XML into the stream.
    bool SaveToStream(const PsStream* _stream) const;
};

} // namespace Kestrova::Sdk
