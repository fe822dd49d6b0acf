#pragma once

#include <QObject>

#include <deque>
#include <functional>
#include <mutex>

namespace Kestrova::Cloud::Services::Private {

// Work for the thread that made the mailbox, run from that thread's event
// loop. The work crosses under our own mutex, so ThreadSanitizer sees the
// hand-over: a function posted through Qt's event queue crosses inside
// uninstrumented Qt, with everything it captured. Work still queued when the
// mailbox goes is dropped unrun.
class HomeThreadMailbox final : public QObject
{
public:
    bool IsHomeThread() const;
    // From any thread.
    void Post(std::function<void()> work);

protected:
    bool event(QEvent* event) override;

private:
    std::mutex _mutex;
    std::deque<std::function<void()>> _work;
};

} // namespace Kestrova::Cloud::Services::Private
