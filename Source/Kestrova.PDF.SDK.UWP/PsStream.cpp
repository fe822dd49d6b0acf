#include "Kestrova.PDF.SDK.UWP/PsStream.h"

#include "Kestrova.PDF.SDK.UWP/Conversions.h"
#include "kestrovapdfsdk.h"

#include <vector>

namespace Kestrova::Sdk {

void PsStream::Destroy()
{
    PsStreamDestroy(Stream());
    ClearHandle();
}

bool PsStream::IsEof() const { return PsStreamIsEof(Stream()); }
int32_t PsStream::GetSize() const { return PsStreamGetSize(Stream()); }
int32_t PsStream::GetPos() const { return PsStreamGetPos(Stream()); }
bool PsStream::Flush() const { return PsStreamFlush(Stream()); }
PdfStreamType PsStream::GetType_() const { return PsStreamGetType(Stream()); }

bool PsStream::Read(int32_t _offset, QByteArray& _buffer) const
{
    auto* stream = Stream();
    const int32_t size = Conversions::ByteSize(_buffer.size(), "_buffer");
    std::vector<uint8_t> native(static_cast<size_t>(size) + 1);
    if (!PsStreamRead(stream, _offset, native.data(), size))
        return false;
    _buffer = QByteArray(reinterpret_cast<const char*>(native.data()), size);
    return true;
}

bool PsStream::Write(int32_t _offset, const QByteArray& _buffer) const
{
    auto* stream = Stream();
    const int32_t size = Conversions::ByteSize(_buffer.size(), "_buffer");
    // A non-null pointer also for empty data: null is the engine's "missing".
    static const uint8_t empty = 0;
    const auto* data = size ? reinterpret_cast<const uint8_t*>(_buffer.constData()) : &empty;
    return PsStreamWrite(stream, _offset, data, size);
}

bool PsMemoryStream::Resize(int32_t _size) const
{
    return PsMemoryStreamResize(Checked<::PsMemoryStream>(), _size);
}

} // namespace Kestrova::Sdk
