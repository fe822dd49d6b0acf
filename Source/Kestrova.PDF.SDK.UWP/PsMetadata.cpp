#include "Kestrova.PDF.SDK.UWP/PsMetadata.h"

#include "Kestrova.PDF.SDK.UWP/PsStream.h"
#include "kestrovapdfsdk.h"

namespace Kestrova::Sdk {

bool PsMetadata::SaveToStream(const PsStream* _stream) const
{
    auto* metadata = Checked<::PsMetadata>();
    return PsMetadataSaveToStream(metadata, HandleOf<::PsStream>(_stream));
}

} // namespace Kestrova::Sdk
