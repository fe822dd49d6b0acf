#include "Kestrova.PDF.SDK.UWP/Lifetime.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <unordered_map>

namespace Kestrova::Sdk {

namespace {

std::mutex& RootMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<void>& RootSlot()
{
    static std::shared_ptr<void> slot;
    return slot;
}

struct PageTable
{
    std::mutex mutex;
    std::unordered_map<const void*, std::shared_ptr<void>> tokens;
    size_t sweepAt = 64;
};

PageTable& Pages()
{
    static PageTable table;
    return table;
}

} // namespace

Lifetime Lifetime::Page(const void* page, const Lifetime& owner)
{
    auto& table = Pages();
    std::lock_guard lock(table.mutex);
    auto& slot = table.tokens[page];
    auto node = std::static_pointer_cast<Node>(slot);
    // A page freed with its document (never released here) leaves an ended
    // token; an engine page later at the same address starts a new one.
    if (node && Lifetime(node).IsAlive())
        return Lifetime(node);
    Lifetime fresh = owner.Child();
    slot = fresh._node;
    if (table.tokens.size() >= table.sweepAt) {
        std::erase_if(table.tokens, [](const auto& entry) {
            return !Lifetime(std::static_pointer_cast<Node>(entry.second)).IsAlive();
        });
        table.sweepAt = std::max<size_t>(64, table.tokens.size() * 2);
    }
    return fresh;
}

void Lifetime::EndPage(const void* page) noexcept
{
    auto& table = Pages();
    std::lock_guard lock(table.mutex);
    const auto found = table.tokens.find(page);
    if (found == table.tokens.end())
        return;
    std::static_pointer_cast<Node>(found->second)->alive.store(false, std::memory_order_release);
    table.tokens.erase(found);
}

Lifetime Lifetime::Root()
{
    std::lock_guard lock(RootMutex());
    auto& slot = RootSlot();
    auto node = std::static_pointer_cast<Node>(slot);
    if (!node || !node->alive.load()) {
        node = std::make_shared<Node>();
        slot = node;
    }
    return Lifetime(node);
}

void Lifetime::EndRoot()
{
    std::lock_guard lock(RootMutex());
    auto& slot = RootSlot();
    if (auto node = std::static_pointer_cast<Node>(slot))
        node->alive.store(false, std::memory_order_release);
    slot.reset();
}

Lifetime Lifetime::Child() const
{
    auto node = std::make_shared<Node>();
    node->parent = _node;
    return Lifetime(std::move(node));
}

void Lifetime::End() const noexcept
{
    if (_node)
        _node->alive.store(false, std::memory_order_release);
}

} // namespace Kestrova::Sdk
