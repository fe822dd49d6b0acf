/*
 * Stands in for the download service in tests, so that they can steer and watch each refresh.
 * Refresh records the request and counts itself in, waits on a gate if Held is set, moves to the
 * thread pool, then throws or runs Do. Release opens the gates gathered so far, and the getters
 * read the shared counters and lists under the same mutex. Png builds image bytes in memory.
 */
#pragma once

#include "Kv.Cloud/Services/IDownloadService.h"

#include "Kv.Shared.Types/Async/ResumeOnThreadPool.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include <QBuffer>
#include <QColor>
#include <QImage>

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace Kestrova::Cloud::Services::Testing {

// A download service whose refreshes the test scripts: each is recorded,
// finishes on the thread pool and then runs the test's action, which may
// fill the cache or throw. A held service waits for Release first.
class ScriptedDownloadService final : public IDownloadService
{
public:
    using Action = std::function<Shared::Types::Async::SharedTask<void>(const CloudResource&)>;

    Shared::Types::Async::SharedTask<std::shared_ptr<DownloadRegistration>> Register(CloudResource) override
    {
        co_return std::make_shared<DownloadRegistration>();
    }

    Shared::Types::Async::SharedTask<void> Refresh(CloudResource resource) override
    {
        std::shared_ptr<Shared::Types::Async::TaskCompletionSource<bool>> gate;
        {
            std::lock_guard lock(_mutex);
            _requests.push_back(resource);
            ++_inFlight;
            // Updated under the same lock as the count, so the peak is exact: two refreshes that
            // overlap leave 2 here, two that run one after the other leave 1.
            _mostAtOnce = std::max(_mostAtOnce, _inFlight);
            if (Held) {
                gate = std::make_shared<Shared::Types::Async::TaskCompletionSource<bool>>();
                _gates.push_back(gate);
            }
        }
        // The destructor counts the refresh out however the coroutine ends, so a throw from Fails
        // or Do does not leave _inFlight too high.
        struct Leave
        {
            ScriptedDownloadService* Service;
            ~Leave()
            {
                std::lock_guard lock(Service->_mutex);
                --Service->_inFlight;
            }
        } leave{this};
        if (gate) {
            auto waiting = gate->Task();
            co_await std::move(waiting);
        }
        co_await Shared::Types::Async::ResumeOnThreadPool();
        // Read only after the gate and the hop to the pool, so a held refresh follows the values
        // of Fails and Do at the time it resumes, not at the call.
        if (Fails)
            throw std::runtime_error("the service is down");
        if (Do) {
            auto acting = Do(resource);
            co_await std::move(acting);
        }
    }

    // Lets every held refresh go on.
    void Release()
    {
        std::vector<std::shared_ptr<Shared::Types::Async::TaskCompletionSource<bool>>> gates;
        {
            std::lock_guard lock(_mutex);
            // Taking the gates under the lock and completing them outside it lets a resumed
            // refresh lock _mutex in Leave without waiting for this loop. Held is left as it was,
            // so a refresh begun later waits for another Release.
            gates.swap(_gates);
        }
        for (const auto& gate : gates)
            gate->TrySetResult(true);
    }

    std::vector<CloudResource> Requests() const
    {
        std::lock_guard lock(_mutex);
        return _requests;
    }
    std::size_t HeldCount() const
    {
        std::lock_guard lock(_mutex);
        return _gates.size();
    }
    int MostAtOnce() const
    {
        std::lock_guard lock(_mutex);
        return _mostAtOnce;
    }

    Action Do;
    bool Fails = false;
    bool Held = false;

private:
    mutable std::mutex _mutex;
    std::vector<CloudResource> _requests;
    std::vector<std::shared_ptr<Shared::Types::Async::TaskCompletionSource<bool>>> _gates;
    int _inFlight = 0;
    int _mostAtOnce = 0;
};

// A picture of the given size in one colour, encoded as PNG.
inline QByteArray Png(int width, int height, QColor colour = Qt::red)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace Kestrova::Cloud::Services::Testing
