/*
 * Lets a plain test function block, either on a task through WaitTicket, which wraps it in
 * TicketTask for the common WaitFor, or on a condition through TicketUntil.
 */
#pragma once

#include "Kv.Shared.Types/Async/SharedTask.h"

#include "KvTesting/WaitFor.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <functional>

namespace Kestrova::Services::Ticket::Testing {

template <typename T>
QCoro::Task<T> TicketTask(Shared::Types::Async::SharedTask<T> task)
{
    co_return co_await task;
}

template <typename T>
T WaitTicket(Shared::Types::Async::SharedTask<T> task)
{
    return ::Kestrova::Testing::WaitFor(TicketTask(std::move(task)));
}

// Runs the event loop until done holds, within a generous bound.
inline bool TicketUntil(const std::function<bool()>& done, int milliseconds = 20000)
{
    QDeadlineTimer deadline(milliseconds);
    // The condition is tested before the deadline, so one that already holds returns true even
    // with a bound of 0.
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::yieldCurrentThread();
    }
    return true;
}

} // namespace Kestrova::Services::Ticket::Testing
