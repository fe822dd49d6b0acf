#include "Kestrova.PDF.SDK.UWP/PsCustomStream.h"

#include "Kestrova.PDF.SDK.UWP/CallbackGuard.h"
#include "kestrovapdfsdk.h"

#include <memory>
#include <mutex>
#include <utility>

namespace Kestrova::Sdk {

// Each procedure is held shared: an entry runs its own copy, so a procedure
// that installs another one (or a setter on another thread) never destroys
// the one that is running.
struct CustomStreamProcs
{
    std::mutex mutex;
    std::shared_ptr<const PsStreamReadProc> read;
    std::shared_ptr<const PsStreamWriteProc> write;
    std::shared_ptr<const PsStreamGetSizeProc> getSize;
    std::shared_ptr<const PsStreamDestroyProc> destroy;
};

namespace {

template <typename F>
std::shared_ptr<const F> Running(void* data, std::shared_ptr<const F> CustomStreamProcs::*member)
{
    auto* procs = static_cast<CustomStreamProcs*>(data);
    std::lock_guard lock(procs->mutex);
    return procs->*member;
}

template <typename F>
void Install(CustomStreamProcs* procs, std::shared_ptr<const F> CustomStreamProcs::*member, F proc)
{
    auto held = proc ? std::make_shared<const F>(std::move(proc)) : nullptr;
    std::lock_guard lock(procs->mutex);
    // The one replaced is released outside the lock, by its last runner.
    std::swap(procs->*member, held);
}

extern "C" int ReadEntryC(int offset, uint8_t* buffer, int size, void* data)
{
    return GuardedCallback("stream read", -1, [&] {
        const auto read = Running(data, &CustomStreamProcs::read);
        return read ? (*read)(offset, buffer, size) : -1;
    });
}

extern "C" int WriteEntryC(int offset, const uint8_t* buffer, int size, void* data)
{
    return GuardedCallback("stream write", -1, [&] {
        const auto write = Running(data, &CustomStreamProcs::write);
        return write ? (*write)(offset, buffer, size) : -1;
    });
}

extern "C" int GetSizeEntryC(void* data)
{
    return GuardedCallback("stream size", 0, [&] {
        const auto getSize = Running(data, &CustomStreamProcs::getSize);
        return getSize ? (*getSize)() : 0;
    });
}

// The engine calls this once, when the stream goes; the box goes with it.
extern "C" void DestroyEntryC(void* data)
{
    GuardedCallback("stream destroy", [&] {
        if (const auto destroy = Running(data, &CustomStreamProcs::destroy))
            (*destroy)();
    });
    delete static_cast<CustomStreamProcs*>(data);
}

} // namespace

CustomStreamProcs* PsCustomStream::NewProcs(PsStreamReadProc read)
{
    auto* procs = new CustomStreamProcs;
    Install(procs, &CustomStreamProcs::read, std::move(read));
    return procs;
}

::PsStreamReadProc PsCustomStream::ReadEntry() noexcept { return &ReadEntryC; }
::PsStreamDestroyProc PsCustomStream::DestroyEntry() noexcept { return &DestroyEntryC; }
void PsCustomStream::DeleteProcs(CustomStreamProcs* procs) noexcept { delete procs; }

void PsCustomStream::SetReadProc(PsStreamReadProc _proc) const
{
    auto* stream = Checked<::PsCustomStream>();
    const bool installed = static_cast<bool>(_proc);
    Install(_procs, &CustomStreamProcs::read, std::move(_proc));
    PsCustomStreamSetReadProc(stream, installed ? &ReadEntryC : nullptr);
}

void PsCustomStream::SetWriteProc(PsStreamWriteProc _proc) const
{
    auto* stream = Checked<::PsCustomStream>();
    const bool installed = static_cast<bool>(_proc);
    Install(_procs, &CustomStreamProcs::write, std::move(_proc));
    PsCustomStreamSetWriteProc(stream, installed ? &WriteEntryC : nullptr);
}

void PsCustomStream::SetGetSizeProc(PsStreamGetSizeProc _proc) const
{
    auto* stream = Checked<::PsCustomStream>();
    const bool installed = static_cast<bool>(_proc);
    Install(_procs, &CustomStreamProcs::getSize, std::move(_proc));
    PsCustomStreamSetGetSizeProc(stream, installed ? &GetSizeEntryC : nullptr);
}

void PsCustomStream::SetDestroyProc(PsStreamDestroyProc _proc) const
{
    // The engine keeps the binding's own destroy entry, which frees the box;
    // the application's procedure is only swapped inside it.
    Checked<::PsCustomStream>();
    Install(_procs, &CustomStreamProcs::destroy, std::move(_proc));
}

} // namespace Kestrova::Sdk
