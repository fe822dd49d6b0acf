#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace KvInkLib {

// Large blocks given back by the pools of geometry destroyed on this
// thread, kept for the next geometry made on it.  Every pen stroke makes
// and drops a few geometries of up to megabytes; the allocator would hand
// such blocks back to the system each time and each page would be faulted
// in afresh, costing more than building the geometry.  Blocks come in
// powers of two from 64 KiB to 8 MiB; up to sixteen of each are kept,
// 16 MiB in all.  Address sanitizer builds keep none, so that it sees every
// free.
class BlockCache {
public:
    static constexpr std::size_t kSmallest = std::size_t{1} << 16;

    static void* Take(std::size_t bytes)
    {
        const int kind = Kind(bytes);
        if (kind < 0)
            return ::operator new(bytes);
        const std::size_t size = kSmallest << kind;
        Store& store = Data();
        Shelf& shelf = store.shelves[static_cast<std::size_t>(kind)];
        if (shelf.count > 0) {
            store.kept -= size;
            return shelf.blocks[--shelf.count];
        }
        return ::operator new(size);
    }

    static void Give(void* block, std::size_t bytes) noexcept
    {
        const int kind = Kind(bytes);
        if (kind >= 0) {
            const std::size_t size = kSmallest << kind;
            Store& store = Data();
            Shelf& shelf = store.shelves[static_cast<std::size_t>(kind)];
            if (!store.gone && shelf.count < kPerShelf && store.kept + size <= kMostKept && Returned(size)) {
                Arm();
                shelf.blocks[shelf.count++] = block;
                store.kept += size;
                return;
            }
        }
        ::operator delete(block);
    }

private:
#if defined(__SANITIZE_ADDRESS__)
    static constexpr bool kKeep = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    static constexpr bool kKeep = false;
#else
    static constexpr bool kKeep = true;
#endif
#else
    static constexpr bool kKeep = true;
#endif
    static constexpr int kShelves = 8;
    static constexpr std::size_t kPerShelf = 16;
    static constexpr std::size_t kMostKept = std::size_t{1} << 24;

    struct Shelf {
        std::array<void*, kPerShelf> blocks;
        std::size_t count;
    };
    // Plain data, there for the thread's whole life; Release empties it
    // when the thread ends.
    struct Store {
        std::array<Shelf, kShelves> shelves;
        std::size_t kept;
        bool gone;
    };
    struct Release {
        Release() = default;
        Release(const Release&) = delete;
        Release& operator=(const Release&) = delete;
        ~Release()
        {
            Store& store = Data();
            store.gone = true;
            for (Shelf& shelf : store.shelves)
                while (shelf.count > 0)
                    ::operator delete(shelf.blocks[--shelf.count]);
            store.kept = 0;
        }
    };

    // The shelf of blocks of bytes (rounded up to a power of two from
    // kSmallest), or -1 for sizes not kept.
    static int Kind(std::size_t bytes)
    {
        if (!kKeep)
            return -1;
        std::size_t size = kSmallest;
        for (int kind = 0; kind < kShelves; ++kind, size <<= 1)
            if (bytes <= size)
                return kind;
        return -1;
    }

    // The largest block size freed so far; each larger one goes back once,
    // whereupon the system allocator keeps blocks of that size in its heap
    // (and its heap from being trimmed under them) instead of mapping and
    // unmapping each.
    static bool Returned(std::size_t size)
    {
        static std::atomic<std::size_t> largest{0};
        std::size_t seen = largest.load(std::memory_order_relaxed);
        while (seen < size)
            if (largest.compare_exchange_weak(seen, size, std::memory_order_relaxed))
                return false;
        return true;
    }

    static Store& Data()
    {
        thread_local Store store{};
        return store;
    }

    static void Arm()
    {
        thread_local Release release;
        static_cast<void>(release);
    }
};

// Hands storage of kSmallest or more through the thread's BlockCache.
template <class T>
struct PoolAllocator {
    using value_type = T;

    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) noexcept
    {
    }

    T* allocate(std::size_t count)
    {
        if (count > static_cast<std::size_t>(-1) / sizeof(T))
            throw std::bad_alloc();
        const std::size_t bytes = count * sizeof(T);
        if (bytes < BlockCache::kSmallest)
            return static_cast<T*>(::operator new(bytes));
        return static_cast<T*>(BlockCache::Take(bytes));
    }

    void deallocate(T* pointer, std::size_t count) noexcept
    {
        const std::size_t bytes = count * sizeof(T);
        if (bytes < BlockCache::kSmallest)
            ::operator delete(pointer);
        else
            BlockCache::Give(pointer, bytes);
    }

    template <class U>
    bool operator==(const PoolAllocator<U>&) const noexcept
    {
        return true;
    }
};

// Owns objects whose addresses must stay valid while more are added (the
// caller holds pointers to paths and segments): storage grows by chunks that
// never move, so a stroke of thousands of segments costs a few allocations.
// Making an object is a compare and a placement: ink makes one for every
// segment it copies.
template <class T>
class KvObjectPool {
public:
    KvObjectPool() = default;
    KvObjectPool(const KvObjectPool&) = delete;
    KvObjectPool& operator=(const KvObjectPool&) = delete;
    ~KvObjectPool()
    {
        if (!m_chunks.empty())
            m_chunks.back().used = static_cast<std::size_t>(m_next - m_chunks.back().data);
        PoolAllocator<T> allocator;
        for (const Chunk& chunk : m_chunks) {
            std::destroy_n(chunk.data, chunk.used);
            allocator.deallocate(chunk.data, chunk.capacity);
        }
    }

    template <class... Args>
    T& Create(Args&&... args)
    {
        if (m_next == m_limit)
            AddChunk(0);
        // Counted only once made: a constructor that throws leaves nothing.
        T* object = ::new (static_cast<void*>(m_next)) T(std::forward<Args>(args)...);
        ++m_next;
        return *object;
    }

    // Makes room for count more objects in one chunk.
    void Reserve(std::size_t count)
    {
        if (static_cast<std::size_t>(m_limit - m_next) < count)
            AddChunk(count);
    }

    // Storage for count objects side by side, counted as made: only for a
    // type whose objects the caller then makes there with a constructor
    // that cannot throw, before anything else is made.
    T* Allocate(std::size_t count)
    {
        Reserve(count);
        T* run = m_next;
        m_next += count;
        return run;
    }

private:
    struct Chunk {
        T* data;
        std::size_t capacity;
        std::size_t used;
    };

    void AddChunk(std::size_t count)
    {
        const std::size_t capacity = std::max(count, m_nextChunk);
        m_chunks.reserve(m_chunks.size() + 1);
        T* data = PoolAllocator<T>().allocate(capacity);
        if (!m_chunks.empty())
            m_chunks.back().used = static_cast<std::size_t>(m_next - m_chunks.back().data);
        m_chunks.push_back({data, capacity, 0});
        m_next = data;
        m_limit = data + capacity;
        m_nextChunk = std::min<std::size_t>(m_nextChunk * 2, 4096);
    }

    std::vector<Chunk> m_chunks;
    T* m_next = nullptr;
    T* m_limit = nullptr;
    std::size_t m_nextChunk = 16;
};

} // namespace KvInkLib
