#include "Kv.Cloud/Services/Private/CallerContext.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QObject>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <coroutine>

namespace Kestrova::Cloud::Services::Private {
namespace caller_context_test {

TEST(CallerContextTest, AMailboxIsDeletedOnceItsCallerIsDone)
{
    QThread caller;
    caller.start();
    QObject anchor;
    anchor.moveToThread(&caller);
    std::atomic<bool> made{false};
    std::atomic<bool> gone{false};
    QMetaObject::invokeMethod(
        &anchor,
        [&] {
            CallerContext context = CallerContext::Capture();
            QObject* mailbox = context.Mailbox();
            if (!mailbox)
                return;
            made = true;
            QObject::connect(mailbox, &QObject::destroyed, [&] { gone = true; });
            // A flow posted back and the context let go before it runs.
            context.Resume(std::noop_coroutine());
        },
        Qt::BlockingQueuedConnection);
    ASSERT_TRUE(made) << "a thread with an event loop gets a mailbox";

    QDeadlineTimer limit(10000);
    while (!gone && !limit.hasExpired())
        QThread::msleep(5);
    EXPECT_TRUE(gone) << "the mailbox outlived every context that held it";

    QMetaObject::invokeMethod(&anchor, [&] { anchor.moveToThread(QCoreApplication::instance()->thread()); },
                              Qt::BlockingQueuedConnection);
    caller.quit();
    caller.wait();
}

} // namespace caller_context_test
} // namespace Kestrova::Cloud::Services::Private
