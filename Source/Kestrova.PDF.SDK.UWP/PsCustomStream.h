#pragma once

#include "Kestrova.PDF.SDK.UWP/PsStream.h"

#include <cstdint>
#include <functional>

namespace Kestrova::Sdk {

// The procedures of a custom stream as the application writes them. The
// engine's buffer is valid only during the call.
using PsStreamReadProc = std::function<int32_t(int32_t _offset, uint8_t* _buffer, int32_t _size)>;
using PsStreamWriteProc = std::function<int32_t(int32_t _offset, const uint8_t* _buffer, int32_t _size)>;
using PsStreamGetSizeProc = std::function<int32_t()>;
using PsStreamDestroyProc = std::function<void()>;
// Declared with the others; no operation installs it.
using PsStreamGetPosProc = std::function<int32_t()>;

struct CustomStreamProcs;

// A stream over application procedures. They live in a box the engine's
// destroy call frees, so they stay alive for as long as the engine may call
// them and the destroy procedure runs once.
class PsCustomStream : public PsStream
{
public:
    PsCustomStream() = default;
    PsCustomStream(void* obj, Lifetime life, CustomStreamProcs* procs)
        : PsStream(obj, std::move(life)), _procs(procs) {}
    PsCustomStream(PsCustomStream&& other) noexcept
        : PsStream(std::move(other)), _procs(std::exchange(other._procs, nullptr)) {}
    PsCustomStream& operator=(PsCustomStream&& other) noexcept
    {
        PsStream::operator=(std::move(other));
        _procs = std::exchange(other._procs, nullptr);
        return *this;
    }

    // A missing procedure uninstalls it.
    void SetReadProc(PsStreamReadProc _proc) const;
    void SetWriteProc(PsStreamWriteProc _proc) const;
    void SetDestroyProc(PsStreamDestroyProc _proc) const;
    void SetGetSizeProc(PsStreamGetSizeProc _proc) const;

    // Makes the box the engine gets as caller data, with its entry points.
    static CustomStreamProcs* NewProcs(PsStreamReadProc read);
    static ::PsStreamReadProc ReadEntry() noexcept;
    static ::PsStreamDestroyProc DestroyEntry() noexcept;
    // Frees a box the engine never took (its creation failed).
    static void DeleteProcs(CustomStreamProcs* procs) noexcept;

private:
    CustomStreamProcs* _procs = nullptr;
};

} // namespace Kestrova::Sdk
