/*
 * Runs requests through a client that hands them to a separate network thread, and checks on which
 * thread each one reports progress, resumes and ends. Fetch is a coroutine started without being
 * awaited; it writes its result into a shared Outcome. The test then pumps its own event loop
 * through SpinUntil, since both the local server and the continuations due on this thread need
 * that loop, and reads the Outcome under its mutex once Done is set. The later tests start
 * requests from other threads, send many at once, and cancel or stop the network thread while the
 * server stays silent.
 */
#include "Kv.Cloud/Services/Private/CloudNetworkThread.h"
#include "Kv.Cloud/Services/Private/NetworkThreadHttpClient.h"

#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"
#include "Kv.Shared.Types/Async/OperationCanceledException.h"
#include "Kv.Shared.Types/Async/ResumeContext.h"

#include "KvTesting/LocalHttpServer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <set>

namespace Kestrova::Cloud::Services::Private {
namespace network_thread_http_client_test {

namespace {

using ::Kestrova::Services::HttpProgressRecord;
using ::Kestrova::Services::HttpRequestMessage;
using ::Kestrova::Services::HttpResponseMessage;
using Kestrova::Testing::LocalHttpServer;
using Shared::Types::Async::OperationCanceledException;

// Runs this thread's events until done holds; false when it never did.
bool SpinUntil(const std::function<bool()>& done)
{
    // Twenty seconds bound the whole wait, so a request that never ends fails the assertion
    // instead of hanging the run.
    QDeadlineTimer limit(20000);
    while (!done()) {
        if (limit.hasExpired())
            return false;
        // Pumping replaces sleeping here: a blocked thread would neither answer as the server nor
        // resume a coroutine that is to continue on it.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return true;
}

// Where one request's work ran, and how it ended; written from several threads.
struct Outcome
{
    // Guards the plain fields below; the two atomics can be polled without it.
    std::mutex Mutex;
    // A set folds many reports from one thread into one entry, so comparing it with a one-element
    // set shows that no report came from elsewhere.
    std::set<QThread*> ProgressThreads;
    QThread* ContinuedOn = nullptr;
    QByteArray Body;
    QString Failure;
    bool Cancelled = false;
    // Set by the Send branch of Fetch alone, once SendRequestAsync has returned its task; the
    // other two operations leave it false.
    std::atomic<bool> Posted = false;
    std::atomic<bool> Done = false;

    void Progress()
    {
        std::lock_guard lock(Mutex);
        ProgressThreads.insert(QThread::currentThread());
    }
    void End(QByteArray body, QString failure, bool cancelled)
    {
        {
            std::lock_guard lock(Mutex);
            ContinuedOn = QThread::currentThread();
            Body = std::move(body);
            Failure = std::move(failure);
            Cancelled = cancelled;
        }
        // Set last, after the results are written, so a poller that sees true finds them complete.
        Done = true;
    }
};

enum class Operation
{
    Send,
    Buffer,
    Stream,
};

// The client only has to last until the request has been handed over.
QCoro::Task<void> Fetch(NetworkThreadHttpClient* client, Operation operation, QUrl uri,
                        std::shared_ptr<Outcome> outcome, std::stop_token cancellation = {})
{
    // The callback shares ownership of the outcome, so a report that comes late still has
    // somewhere to write.
    const auto progress = [outcome](const HttpProgressRecord&) { outcome->Progress(); };
    try {
        QByteArray body;
        if (operation == Operation::Send) {
            HttpRequestMessage request;
            request.Uri = std::move(uri);
            // A QCoro task starts running at once, so this call is made on the thread that called
            // Fetch, before the first suspension. The client is not touched after it, which lets a
            // test destroy the client while the request is awaited.
            auto send = client->SendRequestAsync(std::move(request), progress, std::move(cancellation));
            outcome->Posted = true;
            // The code after this await runs wherever the client resumes its caller; End records
            // that thread.
            const HttpResponseMessage response = co_await std::move(send);
            body = response.Content;
        } else if (operation == Operation::Buffer) {
            auto download = client->GetBufferAsync(std::move(uri), progress);
            body = co_await std::move(download);
        } else {
            auto download = client->GetInputStreamAsync(std::move(uri), progress);
            // The device is owned here and is destroyed at the end of this branch, on the thread
            // that was resumed.
            const std::unique_ptr<QIODevice> device = co_await std::move(download);
            // The file is handed over to the thread that asked for it.
            if (device->thread() != QThread::currentThread())
                throw std::runtime_error("the downloaded file stayed on another thread");
            body = device->readAll();
        }
        outcome->End(std::move(body), {}, false);
    } catch (const OperationCanceledException&) {
        // Kept apart from other exceptions, so a cancellation shows as a flag with an empty
        // Failure and the tests can tell the two ends apart.
        outcome->End({}, {}, true);
    } catch (const std::exception& error) {
        // Nobody awaits Fetch, so an exception that left it would go unseen: Done would stay false
        // and the test would report a timeout without the reason.
        outcome->End({}, QString::fromUtf8(error.what()), false);
    }
}

class NetworkThreadHttpClientTest : public ::testing::Test
{
protected:
    // SetUp runs on the same thread as the test body, so that thread is the registered UI thread
    // throughout a test. TearDown takes the registration back before the next test.
    void SetUp() override { Shared::Diagnostics::UIThreadRegistry::Register(); }
    void TearDown() override { Shared::Diagnostics::UIThreadRegistry::Unregister(); }

    LocalHttpServer Server;
    std::shared_ptr<CloudNetworkThread> Thread = std::make_shared<CloudNetworkThread>();
    // Built from Thread, hence declared after it. Both are shared pointers so that a test can let
    // go of them while a request is still under way.
    std::shared_ptr<NetworkThreadHttpClient> Client = std::make_shared<NetworkThreadHttpClient>(Thread);
};

// Takes the three operations through the same checks, one request at a time on one client.
TEST_F(NetworkThreadHttpClientTest, AUIThreadsRequestTransfersOnTheNetworkThreadAndContinuesOnTheUIThread)
{
    for (const Operation operation : {Operation::Send, Operation::Buffer, Operation::Stream}) {
        SCOPED_TRACE(static_cast<int>(operation));
        Server.Enqueue(200, "OK", "hello");
        auto outcome = std::make_shared<Outcome>();

        // The returned task is dropped; the coroutine runs on and keeps the outcome alive through
        // its own pointer.
        Fetch(Client.get(), operation, Server.Url(QStringLiteral("/item")), outcome);

        ASSERT_TRUE(SpinUntil([&] { return outcome->Done.load(); }));
        std::lock_guard lock(outcome->Mutex);
        EXPECT_EQ(outcome->Failure, QString());
        EXPECT_EQ(outcome->Body, "hello");
        EXPECT_EQ(outcome->ContinuedOn, QThread::currentThread());
        // Also fails when no progress was reported, since an empty set differs from the expected
        // one.
        EXPECT_EQ(outcome->ProgressThreads, std::set<QThread*>{Thread->Thread()});
        // Without this check the one above would also pass if the transfer had run on the test's
        // own thread.
        EXPECT_NE(Thread->Thread(), QThread::currentThread());
    }
}

// Runs what it is handed on its own thread; the hand-over is under a mutex,
// in sight of ThreadSanitizer, and the event itself is never read.
class ThreadStarter final : public QObject
{
public:
    // There is a single slot: work handed over before the previous work was taken replaces it.
    void Start(std::function<void()> work)
    {
        {
            std::lock_guard lock(_mutex);
            _work = std::move(work);
        }
        // postEvent may be called from any thread and takes ownership of the event; delivery
        // happens on the thread this object was moved to.
        QCoreApplication::postEvent(this, new QEvent(QEvent::User));
    }

    bool event(QEvent*) override
    {
        // The work is moved out under the lock and run after it is released, so it may take long
        // or call Start again without a deadlock.
        std::function<void()> work;
        {
            std::lock_guard lock(_mutex);
            // Emptying the slot makes other events harmless: moveToThread itself sends one to the
            // object, and it finds nothing to run.
            work = std::exchange(_work, nullptr);
        }
        if (work)
            work();
        return true;
    }

private:
    std::mutex _mutex;
    std::function<void()> _work;
};

// Starts a request on another thread and keeps the test's thread serving the
// server until it has ended.
class OtherCallerTest : public NetworkThreadHttpClientTest
{
};

TEST_F(OtherCallerTest, ACallerOffTheUIThreadContinuesOnItsOwnThreadOrThePoolNeverOnTheNetworkThread)
{
    // A thread with its own event loop gets its flow back; a pool worker,
    // which has none, continues on the pool.
    QThread worker;
    ThreadStarter starter;
    // The object is moved before the thread starts; its events are then handled by the loop that
    // QThread runs by default.
    starter.moveToThread(&worker);
    worker.start();
    for (const bool withEventLoop : {true, false}) {
        SCOPED_TRACE(withEventLoop);
        Server.Enqueue(200, "OK", "from afar");
        auto outcome = std::make_shared<Outcome>();
        // The server is used on the test's thread only, so the URL is built here and copied into
        // the work.
        const QUrl uri = Server.Url(QStringLiteral("/item"));
        // Holds a share of the client, which keeps it alive until the other thread has run the
        // work.
        auto start = [client = Client, uri, outcome] { Fetch(client.get(), Operation::Send, uri, outcome); };
        if (withEventLoop)
            starter.Start(start);
        else
            Shared::Types::Async::ResumeContext::PostToThreadPool(start);

        ASSERT_TRUE(SpinUntil([&] { return outcome->Done.load(); }));
        std::lock_guard lock(outcome->Mutex);
        EXPECT_EQ(outcome->Body, "from afar");
        EXPECT_NE(outcome->ContinuedOn, Thread->Thread());
        EXPECT_NE(outcome->ContinuedOn, QThread::currentThread());
        // Only the worker can be named exactly. The pool may continue on whichever of its threads
        // is free, so for it the two exclusions above have to do.
        if (withEventLoop) {
            EXPECT_EQ(outcome->ContinuedOn, &worker);
        }
    }
    // A QThread must not be destroyed while it runs, so the loop is ended and waited for. After
    // that the starter can be destroyed from this thread too.
    worker.quit();
    worker.wait();
}

TEST_F(NetworkThreadHttpClientTest, ManyConcurrentRequestsAllCompleteEachWithItsOwnAnswer)
{
    constexpr int Count = 100;
    // Requests may reach the server in another order than they were started, so request i need not
    // get answer i. Comparing multisets of 0 to 99 still shows a lost or doubled answer.
    std::multiset<QByteArray> expected;
    for (int i = 0; i < Count; ++i) {
        Server.Enqueue(200, "OK", QByteArray::number(i));
        expected.insert(QByteArray::number(i));
    }
    std::vector<std::shared_ptr<Outcome>> outcomes;
    for (int i = 0; i < Count; ++i) {
        outcomes.push_back(std::make_shared<Outcome>());
        // Odd numbers use Send and even ones Buffer, fifty of each, so the two kinds are mixed in
        // flight.
        Fetch(Client.get(), i % 2 ? Operation::Send : Operation::Buffer, Server.Url(QStringLiteral("/n")), outcomes.back());
    }

    ASSERT_TRUE(SpinUntil([&] {
        return std::all_of(outcomes.begin(), outcomes.end(), [](const auto& outcome) { return outcome->Done.load(); });
    }));
    std::multiset<QByteArray> bodies;
    for (const auto& outcome : outcomes) {
        std::lock_guard lock(outcome->Mutex);
        EXPECT_EQ(outcome->Failure, QString());
        EXPECT_EQ(outcome->ContinuedOn, QThread::currentThread());
        bodies.insert(outcome->Body);
    }
    EXPECT_EQ(bodies, expected);
}

// A request the server never answers, ended from this thread: by its own
// token, or by the network thread stopping under it. Either way the caller
// continues here with a cancellation, and the stop does not hang.
TEST_F(NetworkThreadHttpClientTest, ARequestUnderWayEndsCancelledByItsTokenOrByTheThreadStopping)
{
    for (const bool stopThread : {false, true}) {
        SCOPED_TRACE(stopThread);
        if (!Thread) {
            Thread = std::make_shared<CloudNetworkThread>();
            Client = std::make_shared<NetworkThreadHttpClient>(Thread);
        }
        LocalHttpServer::Answer silence;
        silence.Silent = true;
        Server.Enqueue(silence);
        // The list still holds the requests of the first pass in the second, so arrival shows as
        // growth and not as a list that is no longer empty.
        const std::size_t seen = Server.Requests.size();
        auto outcome = std::make_shared<Outcome>();
        std::stop_source cancellation;

        Fetch(Client.get(), Operation::Send, Server.Url(QStringLiteral("/stall")), outcome, cancellation.get_token());
        // Ending the request before the server has seen it would exercise one that is still
        // waiting to go out.
        ASSERT_TRUE(SpinUntil([&] { return Server.Requests.size() > seen; }));
        QThread* const networkThread = Thread->Thread();
        if (stopThread) {
            // The client was built from the thread object and may hold a share of it, so it goes
            // first; the second reset can then drop the last reference.
            Client.reset();
            Thread.reset();
        } else {
            cancellation.request_stop();
        }

        ASSERT_TRUE(SpinUntil([&] { return outcome->Done.load(); }));
        {
            std::lock_guard lock(outcome->Mutex);
            EXPECT_TRUE(outcome->Cancelled) << outcome->Failure.toStdString();
            EXPECT_EQ(outcome->ContinuedOn, QThread::currentThread());
        }
        if (!stopThread) {
            // The thread goes on serving.
            EXPECT_FALSE(networkThread->isFinished());
            // A token ends its own request only: the same client and thread must still complete a
            // new one.
            Server.Enqueue(200, "OK", "after");
            auto next = std::make_shared<Outcome>();
            Fetch(Client.get(), Operation::Send, Server.Url(QStringLiteral("/next")), next);
            ASSERT_TRUE(SpinUntil([&] { return next->Done.load(); }));
            std::lock_guard lock(next->Mutex);
            EXPECT_EQ(next->Body, "after");
        }
    }
}

// Many requests in flight and more being asked for from other threads while
// the thread stops: every caller ends, none is left waiting.
TEST_F(NetworkThreadHttpClientTest, StoppingWithManyRequestsInFlightEndsEveryCaller)
{
    constexpr int Count = 40;
    std::vector<std::shared_ptr<Outcome>> outcomes;
    for (int i = 0; i < Count; ++i) {
        LocalHttpServer::Answer silence;
        silence.Silent = true;
        Server.Enqueue(silence);
        outcomes.push_back(std::make_shared<Outcome>());
        const QUrl uri = Server.Url(QStringLiteral("/stall"));
        // Twenty requests start on this thread and twenty on the pool, so the client is called
        // from several threads at once.
        if (i % 2)
            Fetch(Client.get(), Operation::Send, uri, outcomes.back());
        else
            Shared::Types::Async::ResumeContext::PostToThreadPool(
                [client = Client.get(), uri, outcome = outcomes.back()] { Fetch(client, Operation::Send, uri, outcome); });
    }
    // The pool work holds a bare client pointer, so the client may go only when each Fetch is past
    // its call, which Posted tells. The non-empty request list shows that at least one transfer
    // really reached the server.
    ASSERT_TRUE(SpinUntil([&] {
        return !Server.Requests.empty() &&
               std::all_of(outcomes.begin(), outcomes.end(), [](const auto& outcome) { return outcome->Posted.load(); });
    }));

    Client.reset();
    Thread.reset();

    ASSERT_TRUE(SpinUntil([&] {
        return std::all_of(outcomes.begin(), outcomes.end(), [](const auto& outcome) { return outcome->Done.load(); });
    }));
    for (const auto& outcome : outcomes) {
        std::lock_guard lock(outcome->Mutex);
        // A request that had not reached the server by the time of the stop must also end as a
        // cancellation, not as some other failure.
        EXPECT_TRUE(outcome->Cancelled) << outcome->Failure.toStdString();
    }
}

} // namespace

} // namespace network_thread_http_client_test
} // namespace Kestrova::Cloud::Services::Private
