#include "Kestrova.PDF.SDK.UWP/Lifetime.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <unordered_map>

namespace Kestrova::Sdk {

namespace {

// A slot with its place among its parent's children. Everything but the
// generation is touched under the table's lock only.
struct Record : Lifetime::Slot
{
    Record* parent = nullptr;
    Record* firstChild = nullptr;
    Record* prev = nullptr;
    Record* next = nullptr;
};

// Never handed out: its generation never equals a token's, so a child of an
// ended owner is born ended.
Lifetime::Slot endedSlot;

} // namespace

struct LifetimeTable
{
    std::mutex mutex;
    // Records live as long as the process: a wrapper may check a stale
    // token at any time.
    std::deque<Record> records;
    Record* free = nullptr;
    Lifetime root;
    std::unordered_map<const void*, Lifetime> pages;
    size_t sweepAt = 64;

    static LifetimeTable& Get()
    {
        // Never destroyed: wrappers held in statics may check after exit.
        static auto* table = new LifetimeTable;
        return *table;
    }

    static Record* RecordOf(const Lifetime& token) noexcept { return static_cast<Record*>(token._slot); }

    static bool Current(const Lifetime& token) noexcept
    {
        return token._slot && token._slot != &endedSlot
               && token._slot->generation.load(std::memory_order_relaxed) == token._generation;
    }

    Lifetime ChildLocked(const Lifetime& owner)
    {
        Record* parent = nullptr;
        if (!owner.IsEmpty()) {
            if (!Current(owner))
                return Lifetime(&endedSlot, 1);
            parent = RecordOf(owner);
        }
        Record* record = free;
        if (record)
            free = record->next;
        else
            record = &records.emplace_back();
        record->parent = parent;
        record->firstChild = nullptr;
        record->prev = nullptr;
        record->next = parent ? parent->firstChild : nullptr;
        if (parent) {
            if (parent->firstChild)
                parent->firstChild->prev = record;
            parent->firstChild = record;
        }
        return Lifetime(record, record->generation.load(std::memory_order_relaxed));
    }

    void EndLocked(Record* record) noexcept
    {
        while (Record* child = record->firstChild)
            EndLocked(child);
        record->generation.fetch_add(1, std::memory_order_release);
        if (record->prev)
            record->prev->next = record->next;
        else if (record->parent)
            record->parent->firstChild = record->next;
        if (record->next)
            record->next->prev = record->prev;
        record->parent = nullptr;
        record->prev = nullptr;
        record->next = free;
        free = record;
    }

    void EndLocked(const Lifetime& token) noexcept
    {
        if (Current(token))
            EndLocked(RecordOf(token));
    }
};

Lifetime Lifetime::Page(const void* page, const Lifetime& owner)
{
    auto& table = LifetimeTable::Get();
    std::lock_guard lock(table.mutex);
    auto& slot = table.pages[page];
    // A page freed with its document (never released here) leaves an ended
    // token; an engine page later at the same address starts a new one.
    if (!slot.IsEmpty() && slot.IsAlive())
        return slot;
    slot = table.ChildLocked(owner);
    const Lifetime fresh = slot;
    if (table.pages.size() >= table.sweepAt) {
        std::erase_if(table.pages, [](const auto& entry) { return !entry.second.IsAlive(); });
        table.sweepAt = std::max<size_t>(64, table.pages.size() * 2);
    }
    return fresh;
}

void Lifetime::EndPage(const void* page) noexcept
{
    auto& table = LifetimeTable::Get();
    std::lock_guard lock(table.mutex);
    const auto found = table.pages.find(page);
    if (found == table.pages.end())
        return;
    table.EndLocked(found->second);
    table.pages.erase(found);
}

Lifetime Lifetime::Root()
{
    auto& table = LifetimeTable::Get();
    std::lock_guard lock(table.mutex);
    if (!LifetimeTable::Current(table.root))
        table.root = table.ChildLocked({});
    return table.root;
}

void Lifetime::EndRoot()
{
    auto& table = LifetimeTable::Get();
    std::lock_guard lock(table.mutex);
    table.EndLocked(table.root);
    table.root = {};
}

Lifetime Lifetime::Child() const
{
    auto& table = LifetimeTable::Get();
    std::lock_guard lock(table.mutex);
    return table.ChildLocked(*this);
}

void Lifetime::End() const noexcept
{
    if (IsEmpty())
        return;
    auto& table = LifetimeTable::Get();
    std::lock_guard lock(table.mutex);
    table.EndLocked(*this);
}

} // namespace Kestrova::Sdk
