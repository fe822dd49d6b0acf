#pragma once

#include "Kv.Shared.Types/Async/ResumeContext.h"

#include <coroutine>
#include <memory>

class QObject;
class QThread;

namespace Kestrova::Cloud::Services::Private {

class CallerMailbox;

// Where a flow that handed its work to the network thread continues: a UI
// thread gets it back through its own queue, any other thread with an
// event loop through a mailbox living on it, and a thread without one (a
// pool worker) on the thread pool, so the network thread never runs a
// caller's code.
class CallerContext
{
public:
    // On the caller's thread.
    static CallerContext Capture();
    // For a flow that may have been on any thread and continues on the pool.
    static CallerContext OnThreadPool() { return {}; }

    // From any thread; the flow continues on the captured thread.
    void Resume(std::coroutine_handle<> flow) const;

    QThread* Thread() const { return _thread; }

private:
    friend struct CallerContextTestAccess;

    // What takes flows back to a thread with an event loop that is no UI
    // thread; null elsewhere. It lives as long as a context holds it.
    Shared::Types::Async::ResumeContext _ui;
    std::shared_ptr<CallerMailbox> _mailbox;
    QThread* _thread = nullptr;
};

} // namespace Kestrova::Cloud::Services::Private
