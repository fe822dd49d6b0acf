#pragma once

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Types/Async/EditsInFlight.h"
#include "Kv.Shared.Types/Async/ThreadPool.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace Kestrova::Shared::Canvas::KestrovaCanvas::Helpers {

// Hands items to a callback in batches on a pool thread, one batch at a
// time: a batch holds everything added since the previous one was taken,
// in the order the additions took the lock. Producers never wait.
//
// The callback runs on the pool and may block there until its work is
// done; a callback that throws is logged and the queue goes on. Close
// waits for a running batch and hands back what was still waiting, so no
// callback runs once its owner has closed the queue and the owner decides
// what becomes of the rest. While batches are waiting or running the queue
// counts as an edit in flight, so a save waits for them.
template <typename T>
class BackgroundList
{
public:
    using ProcessListAction = std::function<void(std::vector<T>)>;
    // Starts a drain off the caller's thread; the default is the pool.
    using Runner = std::function<void(std::function<void()>)>;

    explicit BackgroundList(ProcessListAction processListAction, Runner run = {})
        : _state(std::make_shared<State>())
    {
        if (!processListAction)
            throw Diagnostics::ArgumentNullException(QStringLiteral("processListAction"));
        _state->processListAction = std::move(processListAction);
        _state->run = run ? std::move(run) : Runner([](std::function<void()> work) {
            Types::Async::ThreadPool::Instance().Post(std::move(work));
        });
    }
    ~BackgroundList() { static_cast<void>(Close()); }
    BackgroundList(const BackgroundList&) = delete;
    BackgroundList& operator=(const BackgroundList&) = delete;

    // An empty sequence still starts a drain when none runs.
    void AddItems(std::vector<T> items)
    {
        bool start = false;
        {
            std::lock_guard lock(_state->mutex);
            if (_state->closed)
                return;
            for (auto& item : items)
                _state->list.push_back(std::move(item));
            if (!_state->isRunning) {
                _state->isRunning = true;
                _state->inFlight = Types::Async::EditsInFlight::Instance().Begin();
                start = true;
            }
        }
        if (start) {
            auto state = _state;
            state->run([state] { ProcessList(state); });
        }
    }

    void Add(T item)
    {
        std::vector<T> one;
        one.push_back(std::move(item));
        AddItems(std::move(one));
    }

    // Returns once no batch runs, with the items no callback was given, in
    // the order added; later additions are dropped. Called from inside the
    // callback it does not wait (the running batch is the caller's).
    std::vector<T> Close()
    {
        std::unique_lock lock(_state->mutex);
        _state->closed = true;
        if (_state->drainThread != std::this_thread::get_id())
            _state->idle.wait(lock, [this] { return !_state->isRunning; });
        return std::exchange(_state->list, {});
    }

    bool IsRunning() const
    {
        std::lock_guard lock(_state->mutex);
        return _state->isRunning;
    }

private:
    struct State
    {
        std::mutex mutex;
        std::condition_variable idle;
        std::vector<T> list;
        bool isRunning = false;
        bool closed = false;
        std::thread::id drainThread;
        ProcessListAction processListAction;
        Runner run;
        Types::Async::EditsInFlight::Edit inFlight;
    };

    // Called with the mutex held; the caller ends the edit once it is let go.
    static Types::Async::EditsInFlight::Edit Stop(State& state)
    {
        state.isRunning = false;
        state.idle.notify_all();
        return std::move(state.inFlight);
    }

    static void ProcessList(const std::shared_ptr<State>& state)
    {
        for (;;) {
            std::vector<T> batch;
            Types::Async::EditsInFlight::Edit ended;
            {
                std::lock_guard lock(state->mutex);
                if (state->closed) {
                    ended = Stop(*state);
                    return;
                }
                batch.swap(state->list);
                state->drainThread = std::this_thread::get_id();
            }
            try {
                state->processListAction(std::move(batch));
            } catch (...) {
                Diagnostics::Logging::Logger::Write(std::current_exception(), true,
                                                    QStringLiteral("Processing a background batch"));
            }
            std::unique_lock lock(state->mutex);
            state->drainThread = {};
            if (state->list.empty() || state->closed) {
                ended = Stop(*state);
                lock.unlock();
                return;
            }
        }
    }

    std::shared_ptr<State> _state;
};

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::Helpers
