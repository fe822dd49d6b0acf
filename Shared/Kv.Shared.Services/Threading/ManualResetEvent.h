#pragma once

#include <condition_variable>
#include <mutex>

namespace Kestrova::Shared::Services::Threading {

// A gate that stays open once set until it is reset; every waiter passes
// while it is open.
class ManualResetEvent
{
public:
    explicit ManualResetEvent(bool initiallySet = false) : _set(initiallySet) {}
    ManualResetEvent(const ManualResetEvent&) = delete;
    ManualResetEvent& operator=(const ManualResetEvent&) = delete;

    void Set();
    void Reset();
    // Blocks until the event is set. A UI thread (UIThreadRegistry) waiting
    // here is counted, so code that would need that thread can tell.
    void Wait();

    // True while some UI thread is blocked in Wait.
    static bool IsUIThreadWaiting();

private:
    friend struct ManualResetEventTestAccess;

    mutable std::mutex _mutex;
    std::condition_variable _changed;
    bool _set;
};

} // namespace Kestrova::Shared::Services::Threading
