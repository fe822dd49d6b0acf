#pragma once

#include "Kv.Cloud/Services/Private/CallerContext.h"

#include "Kv.Shared.Types/Async/OperationCanceledException.h"
#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QCoroTask>

#include <chrono>
#include <condition_variable>
#include <coroutine>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <type_traits>
#include <utility>
#include <variant>

class QThread;

namespace Kestrova::Cloud::Services::Private {

class NetworkInbox;

// What the network thread shares with the threads that hand it work: its
// queue, the count of work in flight and the shutdown signal.
class NetworkThreadState
{
public:
    // False once the thread is stopping; the work is then dropped unrun.
    bool Post(std::function<void()> job, bool evenWhenStopping = false);
    // Work handed over and not yet finished; on the network thread.
    void Started() { ++_inFlight; }
    void Finished();
    std::stop_token Shutdown() const { return _shutdown.get_token(); }

    // From the stopping thread: refuse new work, cancel what is in flight,
    // and let the thread end once all of it has finished.
    void Stop();

    void Drain();

    // On the network thread, as its event loop ends.
    void Ended();
    // False when the thread did not end in time.
    bool WaitUntilEnded(std::chrono::milliseconds limit);

    std::mutex Mutex;
    std::deque<std::function<void()>> Jobs;
    NetworkInbox* Inbox = nullptr;
    QThread* Thread = nullptr;

private:
    void QuitWhenIdle();

    std::condition_variable _endedChanged;
    bool _ended = false;
    bool _stopping = false;
    bool _stopSeen = false;
    int _inFlight = 0;
    std::stop_source _shutdown;
};

// One answer travelling from the network thread back to the flow that asked.
template <typename R>
class NetworkHandoff
{
    using Stored = std::conditional_t<std::is_void_v<R>, std::monostate, R>;

public:
    explicit NetworkHandoff(CallerContext context) : _context(std::move(context)) {}

    template <typename... V>
    void SetValue(V&&... value)
    {
        {
            std::lock_guard lock(_mutex);
            _value.emplace(std::forward<V>(value)...);
        }
        Complete();
    }

    void SetError(std::exception_ptr error)
    {
        {
            std::lock_guard lock(_mutex);
            _error = std::move(error);
        }
        Complete();
    }

    const CallerContext& Context() const { return _context; }

    class Awaiter
    {
    public:
        explicit Awaiter(NetworkHandoff& handoff) : _handoff(handoff) {}
        bool await_ready() const noexcept { return false; }
        bool await_suspend(std::coroutine_handle<> flow)
        {
            std::lock_guard lock(_handoff._mutex);
            if (_handoff._done)
                return false;
            _handoff._flow = flow;
            return true;
        }
        R await_resume()
        {
            std::lock_guard lock(_handoff._mutex);
            if (_handoff._error)
                std::rethrow_exception(_handoff._error);
            if constexpr (!std::is_void_v<R>)
                return std::move(*_handoff._value);
        }

    private:
        NetworkHandoff& _handoff;
    };

    Awaiter operator co_await() { return Awaiter(*this); }

private:
    void Complete()
    {
        std::coroutine_handle<> flow;
        {
            std::lock_guard lock(_mutex);
            _done = true;
            flow = std::exchange(_flow, nullptr);
        }
        if (flow)
            _context.Resume(flow);
    }

    CallerContext _context;
    std::mutex _mutex;
    bool _done = false;
    std::coroutine_handle<> _flow;
    std::optional<Stored> _value;
    std::exception_ptr _error;
};

// The one thread, with its own event loop, that the cloud's HTTP clients
// live on. Work is posted to it; whoever posted continues on its own thread
// with the result. Stopping cancels what is in flight and waits for the
// thread to end; it must not be stopped from the thread itself.
class CloudNetworkThread
{
public:
    // The thread while anyone holds it; a new one after the last let go.
    static std::shared_ptr<CloudNetworkThread> Shared();

    CloudNetworkThread();
    ~CloudNetworkThread();

    CloudNetworkThread(const CloudNetworkThread&) = delete;
    CloudNetworkThread& operator=(const CloudNetworkThread&) = delete;

    // Runs work on the network thread with the shutdown token; the awaiting
    // flow continues on its own thread with work's result or error. After
    // the stop began it throws OperationCanceledException.
    template <typename R>
    QCoro::Task<R> Run(std::function<QCoro::Task<R>(std::stop_token)> work)
    {
        auto handoff = Hand<R>(std::move(work), CallerContext::Capture());
        co_return co_await *handoff;
    }

    // As Run, for a flow on any thread: the answer arrives on the thread
    // pool, so nothing but the shared task crosses between threads; a UI
    // thread's awaiter is posted back to it.
    template <typename R>
    Shared::Types::Async::SharedTask<R> RunShared(std::function<QCoro::Task<R>(std::stop_token)> work)
    {
        auto handoff = Hand<R>(std::move(work), CallerContext::OnThreadPool());
        if constexpr (std::is_void_v<R>)
            co_await *handoff;
        else
            co_return co_await *handoff;
    }

    // Posted work that needs no answer, such as letting go of a client.
    void Post(std::function<void()> job);

    QThread* Thread() const { return _thread.get(); }

private:
    template <typename R>
    std::shared_ptr<NetworkHandoff<R>> Hand(std::function<QCoro::Task<R>(std::stop_token)> work, CallerContext context)
    {
        auto handoff = std::make_shared<NetworkHandoff<R>>(std::move(context));
        std::shared_ptr<NetworkThreadState> state = _state;
        const bool posted = state->Post([state, work = std::move(work), handoff]() mutable {
            state->Started();
            RunHere<R>(state, std::move(work), handoff);
        });
        if (!posted)
            throw Shared::Types::Async::OperationCanceledException();
        return handoff;
    }

    // Continues the flow from the thread's queue, outside whatever signal
    // of the transfer resumed it.
    struct Yield
    {
        NetworkThreadState& State;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> flow) const
        {
            State.Post([flow] { flow.resume(); }, true);
        }
        void await_resume() const noexcept {}
    };

    template <typename R>
    static Shared::Types::Async::SharedTask<void> RunHere(std::shared_ptr<NetworkThreadState> state,
                                                           std::function<QCoro::Task<R>(std::stop_token)> work,
                                                           std::shared_ptr<NetworkHandoff<R>> handoff)
    {
        using Stored = std::conditional_t<std::is_void_v<R>, std::monostate, R>;
        std::optional<Stored> value;
        std::exception_ptr error;
        try {
            auto task = work(state->Shutdown());
            if constexpr (std::is_void_v<R>) {
                co_await std::move(task);
                value.emplace();
            } else {
                R result = co_await std::move(task);
                value.emplace(std::move(result));
            }
        } catch (...) {
            error = std::current_exception();
        }
        co_await Yield{*state};
        // What the work held (its client among it) goes here, on this thread.
        work = nullptr;
        if (error)
            handoff->SetError(std::move(error));
        else if constexpr (std::is_void_v<R>)
            handoff->SetValue();
        else
            handoff->SetValue(std::move(*value));
        handoff.reset();
        state->Finished();
    }

    std::shared_ptr<NetworkThreadState> _state;
    std::unique_ptr<QThread> _thread;
};

} // namespace Kestrova::Cloud::Services::Private
