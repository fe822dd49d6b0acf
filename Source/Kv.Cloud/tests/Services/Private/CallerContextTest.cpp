#include "Kv.Cloud/Services/Private/CallerContext.h"
#include "Kv.Cloud/Services/Private/CallerMailbox.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <coroutine>

namespace Kestrova::Cloud::Services::Private {

struct CallerContextTestAccess
{
    // The context's mailbox; null on a UI thread and on a thread without an
    // event loop.
    static QObject* Mailbox(const CallerContext& context) { return context._mailbox.get(); }
};

namespace caller_context_test {

namespace {

// A thread with an event loop whose one caller posts a flow back to itself
// and lets go of its context before the loop runs.
class CallerThread final : public QThread
{
public:
    std::atomic<bool> Made{false};
    std::atomic<bool> Gone{false};

protected:
    void run() override
    {
        {
            CallerContext context = CallerContext::Capture();
            if (QObject* mailbox = CallerContextTestAccess::Mailbox(context)) {
                Made = true;
                QObject::connect(mailbox, &QObject::destroyed, [this] { Gone = true; });
                context.Resume(std::noop_coroutine());
            }
        }
        exec();
    }
};

} // namespace

TEST(CallerContextTest, AMailboxIsDeletedOnceItsCallerIsDone)
{
    CallerThread caller;
    caller.start();
    QDeadlineTimer limit(10000);
    while (!caller.Gone && !limit.hasExpired())
        QThread::msleep(5);
    caller.quit();
    caller.wait();
    EXPECT_TRUE(caller.Made) << "a thread with an event loop gets a mailbox";
    EXPECT_TRUE(caller.Gone) << "the mailbox outlived every context that held it";
}

} // namespace caller_context_test
} // namespace Kestrova::Cloud::Services::Private
