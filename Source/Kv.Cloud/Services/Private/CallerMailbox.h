#pragma once

#include <QObject>

#include <coroutine>
#include <deque>
#include <mutex>

class QEvent;

namespace Kestrova::Cloud::Services::Private {

// The flows waiting to continue on one thread's event loop. Flows are handed
// over under our own mutex so ThreadSanitizer sees the hand-over.
class CallerMailbox final : public QObject
{
public:
    void Post(std::coroutine_handle<> flow);

    // Deleted on its own thread once the events posted before are handled.
    void Retire();

    // Each event was made on its posting thread under the mutex (Post,
    // Retire): taking it before the event is read shows that hand-over to
    // the thread sanitizer, which does not see Qt's own queue lock. Events
    // other than the drain, the deferred delete among them, are Qt's.
    bool event(QEvent* e) override;

private:
    void Drain();

    std::mutex _mutex;
    std::deque<std::coroutine_handle<>> _flows;
};

} // namespace Kestrova::Cloud::Services::Private
