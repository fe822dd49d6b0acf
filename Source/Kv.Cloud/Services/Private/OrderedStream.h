#pragma once

#include "Kv.Shared.Types/Reactive/ReplaySubject.h"

#include <cstdint>
#include <memory>
#include <mutex>

namespace Kestrova::Cloud::Services {

// A stream keeping its last value that never goes back in time: values are
// taken under the repository lock with a rising version and published after
// it is released, so a value older than the one last published is dropped
// instead of overwriting a newer state.
template <typename T>
class OrderedStream
{
public:
    OrderedStream()
        : _stream(Shared::Types::Reactive::ReplaySubject<T>::Create(Shared::Types::Reactive::ReplayMode::Last))
    {
    }

    const std::shared_ptr<Shared::Types::Reactive::ReplaySubject<T>>& Stream() const { return _stream; }

    void Publish(std::uint64_t version, T value)
    {
        std::lock_guard guard(_mutex);
        if (version <= _published)
            return;
        _published = version;
        _stream->OnNext(std::move(value));
    }

private:
    std::shared_ptr<Shared::Types::Reactive::ReplaySubject<T>> _stream;
    // Re-entrant: a subscriber may publish again from its handler.
    std::recursive_mutex _mutex;
    std::uint64_t _published = 0;
};

} // namespace Kestrova::Cloud::Services
