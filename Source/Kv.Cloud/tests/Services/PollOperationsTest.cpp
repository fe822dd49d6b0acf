/*
 * Checks a poller that downloads a resource when it is started and then again in timed cycles
 * while the cloud is available. Most tests run on a virtual clock: Time->Advance brings the ticks,
 * and fakes record which documents were asked for, fail on request or hold a download open. SetUp
 * puts that clock in before a test builds its poller, and TearDown puts the former one back. The
 * last test uses the system clock and the reference service instead, and looks for overlaps in the
 * requests that service received.
 */
#include "CloudDownloadFixture.h"

#include "Kv.Cloud/Services/PollOperations.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Types/Async/TimeSource.h"
#include "Kv.Shared.Types/Async/VirtualTimeSource.h"

#include <gtest/gtest.h>

namespace poll_operations_test {

using namespace Kestrova::Cloud;
using namespace Kestrova::Cloud::Testing;
using namespace std::chrono_literals;
using Kestrova::Shared::Types::Async::TimeSource;
using Kestrova::Shared::Types::Async::VirtualTimeSource;
using Services::CloudResource;
using Services::PollOperations;

CloudResource Polled(const char* documentId)
{
    return CloudResource::CreateDocumentResource(QString::fromLatin1(documentId));
}

// The cases in virtual time use fakes; the slow service is the reference one.
class PollOperationsTest : public CloudDownloadFixture
{
protected:
    void SetUp() override
    {
        CloudDownloadFixture::SetUp();
        // SetCurrent hands back the source it replaces. The current source is shared by the whole
        // process, so this one has to be kept for TearDown.
        _previous = TimeSource::SetCurrent(Time);
    }
    void TearDown() override
    {
        // Put back before the base class is torn down, so the base ends on the clock it was set up
        // with.
        TimeSource::SetCurrent(_previous);
        CloudDownloadFixture::TearDown();
    }
    // The slow case runs on the system clock.
    void UseSystemTime() { TimeSource::SetCurrent(nullptr); }

    std::shared_ptr<VirtualTimeSource> Time = std::make_shared<VirtualTimeSource>();
    // Starts online, so a test that wants no download on starting has to switch it off first.
    std::shared_ptr<SwitchableCloudState> Cloud = std::make_shared<SwitchableCloudState>(true);
    std::shared_ptr<CountingDownloadOperations> Downloads = std::make_shared<CountingDownloadOperations>();

private:
    std::shared_ptr<Kestrova::Shared::Types::Async::ITimeSource> _previous;
};

TEST_F(PollOperationsTest, AMissingCollaboratorIsNamed)
{
    // Each row leaves out one collaborator and gives the parameter name the exception must carry.
    for (const auto& [cloud, downloads, name] :
         {std::tuple{false, true, "appCloudState"}, std::tuple{true, false, "downloadOperations"}}) {
        try {
            PollOperations poll(cloud ? Cloud : nullptr, downloads ? Downloads : nullptr);
            ADD_FAILURE() << name;
        } catch (const Kestrova::Shared::Diagnostics::ArgumentNullException& error) {
            EXPECT_EQ(error.ParamName(), QString::fromLatin1(name));
        }
    }
}

TEST_F(PollOperationsTest, EachOccurrenceIsDownloadedOncePerCycleAndOneStopRemovesOne)
{
    PollOperations poll(Cloud, Downloads);
    Wait(poll.StartResource(Polled("a")));
    Wait(poll.StartResource(Polled("a")));
    Wait(poll.StartResource(Polled("b")));
    EXPECT_EQ(Downloads->Order(), (QStringList{"a", "a", "b"})) << "each start downloads at once";

    struct Step
    {
        const char* stop;
        QStringList cycle;
    };
    // The steps build on each other: the list goes from a, a, b to a, b, stays so when an absent
    // one is stopped, then becomes b and at last empty.
    for (const Step& step : {Step{nullptr, {"a", "a", "b"}}, Step{"a", {"a", "b"}}, Step{"absent", {"a", "b"}},
                             Step{"a", {"b"}}, Step{"b", {}}}) {
        if (step.stop)
            Wait(poll.StopResource(Polled(step.stop)));
        Downloads->Clear();
        // Stopping 1 ms short and then going the rest pins the tick to the interval. Both moves
        // add up to one whole interval, so each step begins right after a tick.
        Time->Advance(PollOperations::DefaultPollTime - 1ms);
        EXPECT_TRUE(Downloads->Order().isEmpty()) << "not before the interval";
        Time->Advance(1ms);
        EXPECT_EQ(Downloads->Order(), step.cycle) << (step.stop ? step.stop : "none stopped");
        // Exactly one timer waits: a cycle neither leaves a second one behind nor lets the timer
        // go when there is nothing to poll.
        EXPECT_EQ(Time->PendingCount(), 1u) << "the timer repeats, an empty list too";
    }
}

TEST_F(PollOperationsTest, CyclesRunOnlyWhileTheCloudIsAvailableAndOneAtOnceWhenItBecomesSo)
{
    Cloud->SetOnline(false);
    PollOperations poll(Cloud, Downloads, 200ms);
    Wait(poll.StartResource(Polled("a")));
    Downloads->Clear();
    // Five intervals of 200 ms pass offline without a download. As they are whole intervals, the
    // next tick is due 200 ms from here.
    Time->Advance(1s);
    EXPECT_TRUE(Downloads->Order().isEmpty());

    Cloud->SetOnline(true);
    // No time has passed since the switch, so this download comes from the change itself and not
    // from a tick.
    EXPECT_EQ(Downloads->Order(), QStringList{"a"}) << "a cycle at once";
    Time->Advance(199ms);
    EXPECT_EQ(Downloads->Order().size(), 1);
    Time->Advance(1ms);
    EXPECT_EQ(Downloads->Order().size(), 2);

    // Raised while online, so a poller that took any property change for the online state would
    // run a third cycle here.
    Cloud->PropertyChanged.Raise(QStringLiteral("IsUserAvailable"));
    EXPECT_EQ(Downloads->Order().size(), 2) << "other names are not the online state";
    Cloud->SetOnline(false);
    Time->Advance(1s);
    EXPECT_EQ(Downloads->Order().size(), 2);
}

TEST_F(PollOperationsTest, AServiceFailureIsLoggedAndPolledAgainAnyOtherReachesTheStarter)
{
    PollOperations poll(Cloud, Downloads);
    // Failure runs for these two documents only; c downloads normally throughout.
    Downloads->Failing = {QStringLiteral("a"), QStringLiteral("b")};
    Downloads->Failure = [] { throw Services::WebServiceException(QStringLiteral("Service unavailable")); };
    // Wait does not throw here: the service failure ends in one log entry, and the start counts as
    // done.
    Wait(poll.StartResource(Polled("a")));
    ASSERT_EQ(Entries(Kestrova::Shared::Diagnostics::Logging::SeverityLevel::Error).size(), 1u);
    const auto entry = Entries(Kestrova::Shared::Diagnostics::Logging::SeverityLevel::Error).front();
    EXPECT_EQ(entry.OtherInfo, QStringLiteral("Failed to download resource"));
    ASSERT_TRUE(entry.Properties.has_value());
    EXPECT_EQ(entry.Properties->Value(QStringLiteral("type")), QStringLiteral("Document"));
    EXPECT_EQ(entry.Properties->Value(QStringLiteral("documentId")), QStringLiteral("a"));
    EXPECT_EQ(entry.Properties->Value(QStringLiteral("isApiAvailable")), QStringLiteral("True"));

    // From here a and b both fail with an exception that is not the service's; starting b passes
    // it on to the caller, unlike the failure above.
    Downloads->Failure = [] { throw Kestrova::Shared::Diagnostics::InvalidOperationException(QStringLiteral("bug")); };
    EXPECT_THROW(Wait(poll.StartResource(Polled("b"))), Kestrova::Shared::Diagnostics::InvalidOperationException);
    Wait(poll.StartResource(Polled("c")));

    // Both stay polled; a failure does not keep the later ones from their turn.
    Downloads->Clear();
    Time->Advance(PollOperations::DefaultPollTime);
    EXPECT_EQ(Downloads->Order(), (QStringList{"a", "b", "c"}));

    // Offline, a failure ends the cycle quietly.
    Downloads->Failure = [cloud = Cloud] {
        // The cloud goes offline inside the failing download, as when the connection drops in the
        // middle of a cycle.
        cloud->SetOnline(false);
        throw Services::WebServiceException(QStringLiteral("No Internet Connection"));
    };
    Downloads->Clear();
    // Counted beforehand, since the failures above have already been logged.
    const auto logged = Entries(Kestrova::Shared::Diagnostics::Logging::SeverityLevel::Error).size();
    Wait(poll.Poll());
    // The cycle stops at a: with the cloud offline, b and c are not asked for.
    EXPECT_EQ(Downloads->Order(), QStringList{"a"});
    EXPECT_EQ(Entries(Kestrova::Shared::Diagnostics::Logging::SeverityLevel::Error).size(), logged);
}

// Downloads of the held documents wait until the test lets them end.
class HeldDownloads final : public Services::IDownloadOperations
{
public:
    Kestrova::Shared::Types::Async::SharedTask<void> Refresh(CloudResource resource) override
    {
        // Counted before the wait, so a download that is still held already shows as started.
        Started.fetch_add(1);
        if (Held.contains(resource.DocumentId)) {
            auto waiting = Gate.Task();
            co_await waiting;
        }
    }
    std::atomic<int> Started{0};
    QSet<QString> Held;
    // Once set, the gate stays open: x is still in Held during the last cycle of the test below
    // and goes straight through.
    Kestrova::Shared::Types::Async::TaskCompletionSource<void> Gate;
};

TEST_F(PollOperationsTest, ATickWhileACycleRunsIsSkipped)
{
    auto held = std::make_shared<HeldDownloads>();
    PollOperations poll(Cloud, held, 200ms);
    // Nothing is held yet, so both starts finish at once and account for the first two downloads.
    Wait(poll.StartResource(Polled("x")));
    Wait(poll.StartResource(Polled("y")));
    ASSERT_EQ(held->Started.load(), 2);

    held->Held = {QStringLiteral("x")};
    Time->Advance(200ms);
    EXPECT_EQ(held->Started.load(), 3) << "the cycle waits on x";
    Time->Advance(1s);
    EXPECT_EQ(held->Started.load(), 3) << "five ticks found the cycle running; none fetched y";
    // Lets x end. The rest of the cycle need not run inside this call, so the next checks wait for
    // the count instead of reading it once.
    held->Gate.TrySetResult();
    EXPECT_TRUE(WaitUntilHolds([&] { return held->Started.load() == 4; })) << "the cycle goes on to y";
    Time->Advance(200ms);
    EXPECT_TRUE(WaitUntilHolds([&] { return held->Started.load() == 6; })) << "the next tick runs a cycle again";
}

TEST_F(PollOperationsTest, ASlowServiceNeverHasOneResourceFetchedTwiceAtOnce)
{
    UseSystemTime();
    QStringList documents;
    // At 2 seconds a request, one walk over 300 documents would take 600 seconds. The first cycle
    // is therefore still busy when the test ends, and no document can rightly be fetched a second
    // time.
    for (int i = 0; i < 300; ++i)
        documents.append(SeedDocument());
    Control("POST", QStringLiteral("/__test__/slow"),
            {{QStringLiteral("prefix"), QStringLiteral("/api/v1/documents/")}, {QStringLiteral("delayMs"), 2000}});
    // Has to come before the starts: each start downloads at once when online, which would mean
    // 300 slow requests before the first cycle.
    Online->SetOnline(false);
    auto poll = std::make_unique<PollOperations>(Online, Operations, 200ms);
    for (const QString& document : documents)
        Wait(poll->StartResource(CloudResource::CreateDocumentResource(document, 1)));
    ASSERT_TRUE(Requests().isEmpty()) << "offline, starting fetches nothing";

    // Online: one cycle walks the list while the ticks every 200 ms find it busy.
    Online->SetOnline(true);
    ASSERT_TRUE(WaitUntilHolds([&] { return Requests().size() >= 3; }, 30000));
    Online->SetOnline(false);
    // Going offline and then destroying the poller ends the source of new requests; only then can
    // waiting for the service to have none in flight give a final record to check.
    poll.reset();
    ASSERT_TRUE(WaitUntilHolds([&] {
        return Control("GET", QStringLiteral("/__test__/overlaps")).value(QStringLiteral("inFlight")).toInt() == 0;
    }));

    const QStringList requests = Requests();
    // The set drops repeats, so equal sizes mean that no request occurs twice.
    EXPECT_EQ(requests.size(), QSet<QString>(requests.begin(), requests.end()).size())
        << "each resource fetched once: " << requests.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(Control("GET", QStringLiteral("/__test__/overlaps")).value(QStringLiteral("overlaps")).toArray().isEmpty());
}

} // namespace poll_operations_test
