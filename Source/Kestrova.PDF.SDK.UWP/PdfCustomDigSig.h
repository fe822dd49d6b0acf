#pragma once

#include "Kestrova.PDF.SDK.UWP/PdfBaseDigSig.h"

#include <any>
#include <cstdint>
#include <functional>

namespace Kestrova::Sdk {

// Computes the signature over the signed byte ranges into _output; the
// result is the number of bytes written (0 fails the signing).
using PdfDigestDataProc = std::function<int32_t(int32_t _count, const uint8_t* const* _chunks, const int32_t* _sizes,
                                                uint8_t* _output, int32_t _output_size, const std::any& _data)>;

// A signature whose digest the caller computes. The procedure and its
// caller object live until the engine has freed the signature object.
class PdfCustomDigSig : public PdfBaseDigSig
{
public:
    using PdfBaseDigSig::PdfBaseDigSig;
    PdfCustomDigSig(PdfCustomDigSig&&) noexcept = default;
    PdfCustomDigSig& operator=(PdfCustomDigSig&&) noexcept = default;
    ~PdfCustomDigSig() override { DisposeQuietly(); }

    // A second registration replaces the first once the engine took it.
    bool RegisterDigestDataProc(PdfDigestDataProc _proc, std::any _data = {}) const;
    // Procedures kept now, for tests.
    static std::size_t LiveProcs();

protected:
    void Destroyed(void* handle) noexcept override;
};

} // namespace Kestrova::Sdk
