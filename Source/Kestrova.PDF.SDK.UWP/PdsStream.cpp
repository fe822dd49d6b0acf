#include "Kestrova.PDF.SDK.UWP/PdsStream.h"

#include "Kestrova.PDF.SDK.UWP/Conversions.h"
#include "Kestrova.PDF.SDK.UWP/ObjectKinds.h"
#include "Kestrova.PDF.SDK.UWP/PdsDictionary.h"
#include "kestrovapdfsdk.h"

#include <vector>

namespace Kestrova::Sdk {

std::optional<PdsDictionary> PdsStream::GetStreamDict() const
{
    return WrapAs<PdsDictionary>(PdsStreamGetStreamDict(Obj<::PdsStream>()), LifetimeToken());
}

int32_t PdsStream::GetRawDataSize() const { return PdsStreamGetRawDataSize(Obj<::PdsStream>()); }
bool PdsStream::IsEof() const { return PdsStreamIsEof(Obj<::PdsStream>()); }
int32_t PdsStream::GetSize() const { return PdsStreamGetSize(Obj<::PdsStream>()); }
int32_t PdsStream::GetPos() const { return PdsStreamGetPos(Obj<::PdsStream>()); }

bool PdsStream::Read(int32_t _offset, QByteArray& _buffer) const
{
    auto* obj = Obj<::PdsStream>();
    const int32_t size = Conversions::ByteSize(_buffer.size(), "_buffer");
    // Zeroed, so the part behind the stream's end reads as zeros.
    std::vector<uint8_t> native(static_cast<size_t>(size) + 1, 0);
    if (!PdsStreamRead(obj, _offset, native.data(), size))
        return false;
    _buffer = QByteArray(reinterpret_cast<const char*>(native.data()), size);
    return true;
}

} // namespace Kestrova::Sdk
