#pragma once

#include "Kv.Shared.Types/Async/TimeSource.h"
#include "Kv.Shared.Types/Reactive/ReplaySubject.h"

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>

namespace Kestrova::Shared::Types::Reactive {

// Every interval on the current time source, the latest value the source
// pushed since the previous tick, if it pushed any; nothing is replayed.
// Ticks stop when the last owner lets the sampler go.
//
//   auto sampled = Sample(pendingUploads, std::chrono::seconds(1));
//   auto subscription = sampled->Output()->Subscribe([](const List& list) { ... });
template <typename T>
class Sampler final : public std::enable_shared_from_this<Sampler<T>>
{
    struct PassKey
    {
    };

public:
    Sampler(PassKey, std::chrono::steady_clock::duration interval)
        : _interval(interval)
        , _time(Async::TimeSource::Current())
        , _output(ReplaySubject<T>::Create(ReplayMode::None))
    {
    }
    ~Sampler()
    {
        std::lock_guard guard(_mutex);
        if (_timer)
            _time->Cancel(*_timer);
    }

    static std::shared_ptr<Sampler> Start(const std::shared_ptr<ReplaySubject<T>>& source,
                                          std::chrono::steady_clock::duration interval)
    {
        auto sampler = std::make_shared<Sampler>(PassKey{}, interval);
        std::weak_ptr<Sampler> weak = sampler;
        sampler->_subscription = source->Subscribe([weak](const T& value) {
            if (auto self = weak.lock()) {
                std::lock_guard guard(self->_mutex);
                self->_latest = value;
            }
        });
        sampler->ScheduleNext();
        return sampler;
    }

    const std::shared_ptr<ReplaySubject<T>>& Output() const { return _output; }

private:
    void ScheduleNext()
    {
        std::weak_ptr<Sampler> weak = this->weak_from_this();
        std::lock_guard guard(_mutex);
        _timer = _time->Schedule(_interval, [weak] {
            if (auto self = weak.lock())
                self->Tick();
        });
    }

    void Tick()
    {
        std::optional<T> value;
        {
            std::lock_guard guard(_mutex);
            _timer.reset();
            value.swap(_latest);
        }
        if (value) {
            try {
                _output->OnNext(std::move(*value));
            } catch (...) {
                // A subscriber's failure does not stop the ticks.
            }
        }
        ScheduleNext();
    }

    const std::chrono::steady_clock::duration _interval;
    const std::shared_ptr<Async::ITimeSource> _time;
    const std::shared_ptr<ReplaySubject<T>> _output;
    std::mutex _mutex;
    std::optional<T> _latest;
    std::optional<Async::ITimeSource::TimerId> _timer;
    Subscription _subscription;
};

template <typename T>
std::shared_ptr<Sampler<T>> Sample(const std::shared_ptr<ReplaySubject<T>>& source,
                                   std::chrono::steady_clock::duration interval)
{
    return Sampler<T>::Start(source, interval);
}

} // namespace Kestrova::Shared::Types::Reactive
