#pragma once

#include "Kv.Shared.Diagnostics/InvalidOperationException.h"

#include <QString>

#include <array>
#include <cstddef>
#include <memory>
#include <mutex>
#include <utility>

namespace Kestrova::Sdk {

// The engine calls clipboard handler procedures without caller data, so
// each live handler takes one of N slots, each with trampolines of its own
// that find the slot's procedures here. Procedures are replaced by copy, so
// a callback that runs keeps the set it started with.
template <typename Procs, std::size_t N>
class HandlerSlotTable
{
public:
    static constexpr std::size_t Size = N;

    explicit HandlerSlotTable(const char* kind) : _kind(kind) {}

    // The slot of the handler, a free one for a handler not seen yet.
    // Raises InvalidOperationException when every slot is taken.
    std::size_t Acquire(void* handle)
    {
        std::lock_guard lock(_mutex);
        std::size_t free = N;
        for (std::size_t i = 0; i < N; ++i) {
            if (_handles[i] == handle)
                return i;
            if (!_handles[i] && free == N)
                free = i;
        }
        if (free == N)
            throw Kestrova::Shared::Diagnostics::InvalidOperationException(
                QStringLiteral("All %1 callback slots of %2 are in use.").arg(N).arg(QString::fromLatin1(_kind)));
        _handles[free] = handle;
        _procs[free] = std::make_shared<Procs>();
        return free;
    }

    // Changes the slot's procedures: edit receives a copy, which replaces them.
    template <typename F>
    void Update(std::size_t slot, F&& edit)
    {
        std::lock_guard lock(_mutex);
        auto next = std::make_shared<Procs>(_procs[slot] ? *_procs[slot] : Procs{});
        edit(*next);
        _procs[slot] = std::move(next);
    }

    std::shared_ptr<const Procs> Get(std::size_t slot) const
    {
        std::lock_guard lock(_mutex);
        return slot < N ? _procs[slot] : nullptr;
    }

    // Frees the slot and hands back what it held.
    std::shared_ptr<const Procs> Take(std::size_t slot)
    {
        std::lock_guard lock(_mutex);
        if (slot >= N)
            return nullptr;
        _handles[slot] = nullptr;
        return std::exchange(_procs[slot], nullptr);
    }

    // Frees the slot of a handler the engine no longer has, if it holds one.
    void Forget(void* handle)
    {
        std::lock_guard lock(_mutex);
        for (std::size_t i = 0; i < N; ++i) {
            if (_handles[i] == handle) {
                _handles[i] = nullptr;
                _procs[i] = nullptr;
            }
        }
    }

    std::size_t InUse() const
    {
        std::lock_guard lock(_mutex);
        std::size_t n = 0;
        for (void* h : _handles)
            n += h != nullptr;
        return n;
    }

private:
    const char* _kind;
    mutable std::mutex _mutex;
    std::array<void*, N> _handles{};
    std::array<std::shared_ptr<Procs>, N> _procs{};
};

} // namespace Kestrova::Sdk
