#pragma once

#include <atomic>
#include <cstdint>

namespace Kestrova::Sdk {

// Liveness token shared by a document (or the engine root) and every
// borrowed wrapper handed out below it. Ending a token ends its children;
// an empty token is always alive.
//
// A token is a slot and the generation it was handed out in: ending bumps
// the slot's generation, so every copy sees it with one load and copies
// cost nothing. Slots are reused but never freed, and a generation never
// comes back, so a stale copy stays ended.
class Lifetime
{
public:
    Lifetime() = default;

    // The engine root's current token; EndRoot ends it (the root was
    // destroyed) and the next Root() starts a new one.
    static Lifetime Root();
    static void EndRoot();

    // A new token that ends with this one (already ended if this one is).
    Lifetime Child() const;
    // The token of an engine page, shared by every wrapper of that page:
    // what the page owns (its content and page objects, views, word and
    // line lists) is freed with its last reference, while the document
    // lives on. A child of owner; EndPage ends it when the page is freed.
    static Lifetime Page(const void* page, const Lifetime& owner);
    static void EndPage(const void* page) noexcept;
    // Ends this token and its children; a token already ended stays so.
    void End() const noexcept;
    // Inline: every handle check of every wrapper asks it.
    bool IsAlive() const noexcept
    {
        return !_slot || _slot->generation.load(std::memory_order_acquire) == _generation;
    }
    bool IsEmpty() const noexcept { return !_slot; }

    struct Slot
    {
        std::atomic<std::uint64_t> generation{0};
    };

private:
    Lifetime(Slot* slot, std::uint64_t generation) noexcept : _slot(slot), _generation(generation) {}

    Slot* _slot = nullptr;
    std::uint64_t _generation = 0;

    friend struct LifetimeTable;
};

} // namespace Kestrova::Sdk
