#include "Kestrova.PDF.SDK.UWP/Lifetime.h"

#include <atomic>
#include <mutex>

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

} // namespace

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
