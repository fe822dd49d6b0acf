#pragma once

#include <QtGlobal>

#include <cstddef>
#include <deque>
#include <iterator>
#include <mutex>
#include <utility>

namespace Kestrova::Shared::Types::Collections {

// Implicitly shared values (QImage, QByteArray) kept for reuse once every
// other holder has let them go: a fresh large block costs a page fault per
// 4 KiB on its first write, more than the pixels themselves. The list keeps
// one reference to each value it tracks and hands one out only while that
// reference is the last, so a value still held is never written to. Held
// values cost nothing more while tracked; the free ones are bounded, by
// count and by Traits::Bytes. Traits::Data gives the value's data address.
// Thread-safe.
template <typename T, typename Traits>
class ReuseList
{
public:
    ReuseList(std::size_t maxFree, qsizetype maxFreeBytes, std::size_t maxTracked)
        : _maxFree(maxFree), _maxFreeBytes(maxFreeBytes), _maxTracked(maxTracked)
    {
    }
    ReuseList(const ReuseList&) = delete;
    ReuseList& operator=(const ReuseList&) = delete;

    std::size_t MaxFree() const { return _maxFree; }
    qsizetype MaxFreeBytes() const { return _maxFreeBytes; }

    // The newest free value that fits (its bytes are likeliest still in
    // cache), taken out of the list; a null value when none does.
    template <typename Fits>
    T Take(Fits fits)
    {
        T taken;
        std::deque<T> dropped;
        std::lock_guard hold(_mutex);
        for (auto it = _values.rbegin(); it != _values.rend(); ++it) {
            if (!fits(*it) || !OnlyOurs(*it))
                continue;
            taken = std::move(*it);
            _values.erase(std::next(it).base());
            break;
        }
        // Values let go of since the last call may have become free.
        Trim(dropped);
        return taken;
    }

    // Tracks the written value for reuse once every copy of it is let go.
    void Track(const T& value)
    {
        // Dropped after the lock: the last reference frees memory.
        std::deque<T> dropped;
        std::lock_guard hold(_mutex);
        _values.push_back(value);
        Trim(dropped);
    }

    // Values tracked now, free or held.
    std::size_t Tracked() const
    {
        std::lock_guard hold(_mutex);
        return _values.size();
    }

    // Tracked values no one else holds.
    std::size_t Free() const
    {
        std::lock_guard hold(_mutex);
        std::size_t free = 0;
        for (const T& value : _values)
            free += value.isDetached();
        return free;
    }

private:
    // True when the list's reference is the value's last. The probe's count
    // step reads the count the last other holder wrote when it let go, which
    // orders that holder's reads of the bytes before our writes.
    static bool OnlyOurs(const T& value)
    {
        if (!value.isDetached())
            return false;
        const T probe(value);
        return Traits::Data(probe) == Traits::Data(value);
    }

    // Lets go of free values past the bounds, oldest first, and of the
    // oldest held ones past the tracked bound; the caller drops them unlocked.
    void Trim(std::deque<T>& dropped)
    {
        std::size_t free = 0;
        qsizetype freeBytes = 0;
        for (auto it = _values.rbegin(); it != _values.rend();) {
            if (it->isDetached()) {
                ++free;
                freeBytes += Traits::Bytes(*it);
                if (free > _maxFree || freeBytes > _maxFreeBytes) {
                    dropped.push_back(std::move(*it));
                    it = std::make_reverse_iterator(_values.erase(std::next(it).base()));
                    continue;
                }
            }
            ++it;
        }
        // Letting go of a held value frees nothing now.
        while (_values.size() > _maxTracked) {
            dropped.push_back(std::move(_values.front()));
            _values.pop_front();
        }
    }

    const std::size_t _maxFree;
    const qsizetype _maxFreeBytes;
    const std::size_t _maxTracked;
    mutable std::mutex _mutex;
    // Least recently tracked first.
    std::deque<T> _values;
};

} // namespace Kestrova::Shared::Types::Collections
