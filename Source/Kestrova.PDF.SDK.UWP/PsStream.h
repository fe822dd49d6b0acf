#pragma once

#include "Kestrova.PDF.SDK.UWP/PdfSDKBase.h"
#include "kestrovapdfsdk_types.h"

#include <QByteArray>

namespace Kestrova::Sdk {

// An engine byte stream, owned: Destroy (or the destructor) frees it; a
// document opened from it keeps its own reference.
class PsStream : public OwningBase
{
public:
    PsStream() = default;
    explicit PsStream(void* obj, Lifetime life = {}) : OwningBase(obj, std::move(life)) {}
    PsStream(PsStream&&) noexcept = default;
    PsStream& operator=(PsStream&&) noexcept = default;
    ~PsStream() override { DisposeQuietly(); }

    void Destroy() override;
    bool IsEof() const;
    int32_t GetSize() const;
    // Reads exactly _buffer's length at _offset; _buffer changes only on success.
    bool Read(int32_t _offset, QByteArray& _buffer) const;
    bool Write(int32_t _offset, const QByteArray& _buffer) const;
    int32_t GetPos() const;
    bool Flush() const;
    PdfStreamType GetType_() const;

protected:
    ::PsStream* Stream() const { return Checked<::PsStream>(); }
};

// Over a POSIX file (the engine opens it without share modes).
class PsFileStream : public PsStream
{
public:
    using PsStream::PsStream;
};

class PsMemoryStream : public PsStream
{
public:
    using PsStream::PsStream;
    bool Resize(int32_t _size) const;
};

} // namespace Kestrova::Sdk
