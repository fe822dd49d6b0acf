#include "Kestrova.PDF.SDK.UWP/PsCustomStream.h"

#include "Kestrova.PDF.SDK.UWP/CallbackGuard.h"
#include "kestrovapdfsdk.h"

namespace Kestrova::Sdk {

struct CustomStreamProcs
{
    PsStreamReadProc read;
    PsStreamWriteProc write;
    PsStreamGetSizeProc getSize;
    PsStreamDestroyProc destroy;
};

namespace {

extern "C" int ReadEntryC(int offset, uint8_t* buffer, int size, void* data)
{
    return GuardedCallback("stream read", -1, [&] {
        auto* procs = static_cast<CustomStreamProcs*>(data);
        return procs->read ? procs->read(offset, buffer, size) : -1;
    });
}

extern "C" int WriteEntryC(int offset, const uint8_t* buffer, int size, void* data)
{
    return GuardedCallback("stream write", -1, [&] {
        auto* procs = static_cast<CustomStreamProcs*>(data);
        return procs->write ? procs->write(offset, buffer, size) : -1;
    });
}

extern "C" int GetSizeEntryC(void* data)
{
    return GuardedCallback("stream size", 0, [&] {
        auto* procs = static_cast<CustomStreamProcs*>(data);
        return procs->getSize ? procs->getSize() : 0;
    });
}

// The engine calls this once, when the stream goes; the box goes with it.
extern "C" void DestroyEntryC(void* data)
{
    auto* procs = static_cast<CustomStreamProcs*>(data);
    GuardedCallback("stream destroy", [&] {
        if (procs->destroy)
            procs->destroy();
    });
    delete procs;
}

} // namespace

CustomStreamProcs* PsCustomStream::NewProcs(PsStreamReadProc read)
{
    auto* procs = new CustomStreamProcs;
    procs->read = std::move(read);
    return procs;
}

::PsStreamReadProc PsCustomStream::ReadEntry() noexcept { return &ReadEntryC; }
::PsStreamDestroyProc PsCustomStream::DestroyEntry() noexcept { return &DestroyEntryC; }
void PsCustomStream::DeleteProcs(CustomStreamProcs* procs) noexcept { delete procs; }

void PsCustomStream::SetReadProc(PsStreamReadProc _proc) const
{
    auto* stream = Checked<::PsCustomStream>();
    const bool installed = static_cast<bool>(_proc);
    _procs->read = std::move(_proc);
    PsCustomStreamSetReadProc(stream, installed ? &ReadEntryC : nullptr);
}

void PsCustomStream::SetWriteProc(PsStreamWriteProc _proc) const
{
    auto* stream = Checked<::PsCustomStream>();
    const bool installed = static_cast<bool>(_proc);
    _procs->write = std::move(_proc);
    PsCustomStreamSetWriteProc(stream, installed ? &WriteEntryC : nullptr);
}

void PsCustomStream::SetGetSizeProc(PsStreamGetSizeProc _proc) const
{
    auto* stream = Checked<::PsCustomStream>();
    const bool installed = static_cast<bool>(_proc);
    _procs->getSize = std::move(_proc);
    PsCustomStreamSetGetSizeProc(stream, installed ? &GetSizeEntryC : nullptr);
}

void PsCustomStream::SetDestroyProc(PsStreamDestroyProc _proc) const
{
    // The engine keeps the binding's own destroy entry, which frees the box;
    // the application's procedure is only swapped inside it.
    Checked<::PsCustomStream>();
    _procs->destroy = std::move(_proc);
}

} // namespace Kestrova::Sdk
