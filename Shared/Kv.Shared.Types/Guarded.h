#pragma once

#include <mutex>
#include <utility>

namespace Kestrova::Shared::Types {

// A record read and written under a lock of its own: one member or the
// whole record at a time, so readers on other threads never see half a
// change.
template <class T>
class Guarded
{
public:
    template <class M>
    M Get(M T::*member) const
    {
        std::lock_guard hold(_mutex);
        return _value.*member;
    }
    T Copy() const
    {
        std::lock_guard hold(_mutex);
        return _value;
    }
    void Set(T value)
    {
        std::lock_guard hold(_mutex);
        _value = std::move(value);
    }
    template <class F>
    decltype(auto) Update(F&& change)
    {
        std::lock_guard hold(_mutex);
        return std::forward<F>(change)(_value);
    }

private:
    mutable std::mutex _mutex;
    T _value{};
};

} // namespace Kestrova::Shared::Types
