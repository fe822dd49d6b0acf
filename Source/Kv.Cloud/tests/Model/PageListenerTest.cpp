/*
 * Checks a worker that listens to one page's cloud changes. A start subscribes to three cache
 * streams, registers two downloads and counts a start on the document; a stop, a dispose or a
 * failed setup has to take all of that back. Virtual time drives the one-second delay of a start
 * that is not immediate, and scripted steps hold or fail a chosen point of the setup. A test
 * therefore makes its requests, releases a step or advances the time, and settles before it looks
 * at the state.
 */
#include "Kv.Cloud/Model/OnlinePageListenerWorker.h"

#include "Model/CloudModelFakes.h"

#include "KvTesting/RecordingLoggingService.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Types/Async/TimeSource.h"
#include "Kv.Shared.Types/Async/VirtualTimeSource.h"

#include <gtest/gtest.h>

namespace Kestrova::Cloud {
namespace page_listener_test {

namespace {

using Enumerations::CloudResourceType;
using Model::OnlinePageListenerWorker;
using State = OnlinePageListenerWorker::State;
using namespace std::chrono_literals;

class PageListenerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Kept so that TearDown can put it back. Some tests call TearDown and SetUp again for each
        // round, so the two have to undo one another completely.
        _previousTime = Shared::Types::Async::TimeSource::SetCurrent(Time);
        Shared::Diagnostics::Logging::Logger::Attach(Log);
        // The handlers just count. A null annotation list adds nothing while a null calibration
        // does, which is why Subscribed sends an empty list to the one and null to the other.
        Worker = OnlinePageListenerWorker::Create(
            Cache, Downloads, Document, Document->Id(), QStringLiteral("page-1"),
            [this](const CachedAnnotations& list) { AnnotationDeliveries += list ? 1 : 0; },
            [this](const CachedCalibration&) { ++CalibrationDeliveries; }, [this](const QString&) { ++ResourceDeliveries; });
    }
    void TearDown() override
    {
        // Disposed and settled first, so that leftover work ends while the virtual time and the
        // log are still in place. Some tests have disposed the worker already, so a second dispose
        // must do no harm.
        Worker->Dispose();
        Testing::Settle();
        Shared::Diagnostics::Logging::Logger::Detach(Log);
        Shared::Types::Async::TimeSource::SetCurrent(_previousTime);
    }

    // Whether the three streams reach the handlers now.
    bool Subscribed()
    {
        // The probe itself raises the counters, so the difference is taken and not the totals.
        const int before = AnnotationDeliveries + CalibrationDeliveries + ResourceDeliveries;
        Cache->Annotations("page-1")->OnNext(std::make_shared<const QList<Data::AnnotationDto>>());
        Cache->Calibration("page-1")->OnNext(nullptr);
        Cache->ResourceStream()->OnNext(QStringLiteral("r"));
        const int delivered = AnnotationDeliveries + CalibrationDeliveries + ResourceDeliveries - before;
        // One value goes to each stream, so 3 means all are connected and 0 that none is. A result
        // such as 2 would be a half-made or half-released subscription and fails here.
        EXPECT_TRUE(delivered == 0 || delivered == 3) << delivered;
        return delivered == 3;
    }

    void Advance(std::chrono::milliseconds by)
    {
        Time->Advance(by);
        // Lets the work that an expired timer has started run before the caller looks at the
        // state.
        Testing::Settle();
    }

    // Nothing subscribed, registered or counted on the document.
    void ExpectReleased()
    {
        EXPECT_FALSE(Subscribed());
        EXPECT_EQ(Downloads->HeldInAll(), 0);
        // Compares the balance and not zero, so it also holds after a full round of one start and
        // one stop.
        EXPECT_EQ(Document->Starts, Document->Stops);
    }

    // The value of a completed request.
    static bool ResultOf(const Shared::Types::Async::SharedTask<bool>& task)
    {
        // Meant for a completed task: the reading then runs through at once and fills the local. A
        // task that is still waiting leaves it empty, which fails the test and yields false.
        std::optional<bool> result;
        auto read = [](Shared::Types::Async::SharedTask<bool> awaited, std::optional<bool>& out) -> Shared::Types::Async::SharedTask<void> {
            out = co_await awaited;
        };
        auto reading = read(task, result);
        EXPECT_TRUE(result.has_value()) << "the request is still waiting";
        return result.value_or(false);
    }

    template <typename T>
    static bool Done(const Shared::Types::Async::SharedTask<T>& task)
    {
        // Settles before asking, so this call can itself move pending work on; its place among the
        // other steps matters.
        Testing::Settle();
        return task.IsCompleted();
    }

    std::shared_ptr<Shared::Types::Async::VirtualTimeSource> Time = std::make_shared<Shared::Types::Async::VirtualTimeSource>();
    std::shared_ptr<Shared::Diagnostics::Logging::Testing::RecordingLoggingService> Log =
        std::make_shared<Shared::Diagnostics::Logging::Testing::RecordingLoggingService>();
    // Declared before the fakes, whose initialisers take it; members are initialised in the order
    // of their declaration.
    Testing::ScriptedSteps Steps;
    std::shared_ptr<Testing::StreamingCache> Cache = std::make_shared<Testing::StreamingCache>(Steps);
    std::shared_ptr<Testing::RecordingDownloads> Downloads = std::make_shared<Testing::RecordingDownloads>(Steps);
    std::shared_ptr<Testing::ListeningDocument> Document = std::make_shared<Testing::ListeningDocument>(Steps);
    std::shared_ptr<OnlinePageListenerWorker> Worker;
    int AnnotationDeliveries = 0;
    int CalibrationDeliveries = 0;
    int ResourceDeliveries = 0;

private:
    std::shared_ptr<Shared::Types::Async::ITimeSource> _previousTime;
};

} // namespace

TEST_F(PageListenerTest, ImmediateStartRegistersAtOnceAndStopReleasesEverything)
{
    auto started = Worker->StartListening(true);
    // No time is advanced here: an immediate start has to finish by settling alone.
    ASSERT_TRUE(Done(started));
    EXPECT_TRUE(ResultOf(started));
    EXPECT_EQ(Worker->CurrentState(), State::Listening);
    EXPECT_TRUE(Subscribed());
    EXPECT_EQ(Downloads->Held(CloudResourceType::Annotation), 1);
    EXPECT_EQ(Downloads->Held(CloudResourceType::Calibration), 1);
    EXPECT_EQ(Document->Starts, 1);

    auto stopped = Worker->StopListening();
    ASSERT_TRUE(Done(stopped));
    EXPECT_EQ(Worker->CurrentState(), State::NotListening);
    ExpectReleased();
    EXPECT_EQ(Document->Stops, 1);
}

TEST_F(PageListenerTest, DebouncedStartsWaitOneSecondFromTheFirst)
{
    auto first = Worker->StartListening(false);
    EXPECT_EQ(Worker->CurrentState(), State::WaitingToListen);
    Advance(500ms);
    auto second = Worker->StartListening(false);
    ASSERT_TRUE(Done(first)) << "a newer request withdraws the older";
    EXPECT_FALSE(ResultOf(first));
    EXPECT_TRUE(Downloads->Registered.isEmpty());

    // 500 ms have passed, so this makes 999 and the worker still waits. The next millisecond
    // completes the second counted from the first start, although the second start is then just
    // 500 ms old.
    Advance(499ms);
    EXPECT_EQ(Worker->CurrentState(), State::WaitingToListen);
    Advance(1ms);
    EXPECT_EQ(Worker->CurrentState(), State::Listening) << "the second start did not restart the timer";
    ASSERT_TRUE(Done(second));
    EXPECT_TRUE(ResultOf(second));
}

TEST_F(PageListenerTest, StopWithinTheSecondRegistersNothing)
{
    auto started = Worker->StartListening(false);
    auto stopped = Worker->StopListening();
    ASSERT_TRUE(Done(stopped));
    ASSERT_TRUE(Done(started));
    EXPECT_FALSE(ResultOf(started));
    EXPECT_EQ(Worker->CurrentState(), State::NotListening);
    // Well past the one-second delay, so a timer left behind by the stop would have fired by now.
    Advance(5s);
    EXPECT_EQ(Worker->CurrentState(), State::NotListening);
    EXPECT_TRUE(Steps.Passed().isEmpty());
    EXPECT_EQ(Time->PendingCount(), 0u);
}

TEST_F(PageListenerTest, StartWhileListeningWaitsForTheNextStop)
{
    auto first = Worker->StartListening(true);
    ASSERT_TRUE(Done(first));
    auto again = Worker->StartListening(false);
    // A start made while listening is not answered at once. Its task stays open until the stop
    // below, which answers it with false.
    EXPECT_FALSE(Done(again));
    // The two are the annotation and the calibration registration of the first start.
    EXPECT_EQ(Downloads->Registered.size(), 2) << "nothing registered again";

    auto stopped = Worker->StopListening();
    ASSERT_TRUE(Done(stopped));
    ASSERT_TRUE(Done(again));
    EXPECT_FALSE(ResultOf(again));
}

TEST_F(PageListenerTest, StopOrDisposeDuringRegisteringReleasesWhatTheSetupGathered)
{
    for (const bool dispose : {false, true}) {
        SCOPED_TRACE(dispose ? "dispose" : "stop");
        // The fixture has already set up once, so each round begins by tearing down. The fakes are
        // replaced before SetUp, which hands them to the new worker; the document is kept, so its
        // counts are set back to zero.
        TearDown();
        Steps = {};
        Downloads = std::make_shared<Testing::RecordingDownloads>(Steps);
        Document->Starts = Document->Stops = 0;
        SetUp();
        // Holding the setup here stops it when it already has its streams and one registration, so
        // there is something to release.
        Steps.Hold("calibration-registration");
        auto started = Worker->StartListening(true);
        EXPECT_EQ(Worker->CurrentState(), State::Registering);
        EXPECT_TRUE(Subscribed()) << "the streams are already gathered";

        // Stays empty in the dispose round, which has no task to wait for.
        std::optional<Shared::Types::Async::SharedTask<void>> stopped;
        if (dispose) {
            Worker->Dispose();
        } else {
            stopped = Worker->StopListening();
            // The state changes at once, but the stop's task stays open until the held step is
            // released. Whoever needs everything released has to await the task, not watch the
            // state.
            EXPECT_EQ(Worker->CurrentState(), State::NotListening);
            EXPECT_FALSE(Done(*stopped)) << "waits for the setup to give up";
        }
        Steps.Release("calibration-registration");
        Testing::Settle();
        if (stopped) {
            EXPECT_TRUE(Done(*stopped));
        }
        ASSERT_TRUE(Done(started));
        EXPECT_FALSE(ResultOf(started));
        ExpectReleased();
        if (dispose) {
            auto late = Worker->StartListening(true);
            ASSERT_TRUE(Done(late));
            EXPECT_FALSE(ResultOf(late));
            // The one is the registration of the interrupted setup; the start made after the
            // dispose added none.
            EXPECT_EQ(Downloads->RegisteredCount(CloudResourceType::Annotation), 1);
        }
    }
}

TEST_F(PageListenerTest, DisposeWhileWaitingForTheDocumentReleasesItsCount)
{
    Steps.Hold("document");
    auto started = Worker->StartListening(true);
    // Comes while the setup is held at the document. The one start made there has to be matched by
    // one stop, so both counts end at 1.
    Worker->Dispose();
    Steps.Release("document");
    ASSERT_TRUE(Done(started));
    EXPECT_EQ(Document->Starts, 1);
    EXPECT_EQ(Document->Stops, 1);
    ExpectReleased();
}

TEST_F(PageListenerTest, AFailedSetupReturnsToNotListeningAndTheNextStartTriesAgain)
{
    // The points at which a setup can fail here, one for each round. Whichever it is, what the
    // setup had gathered until then must be given back.
    const QStringList steps = {"annotations", "calibration", "resources", "annotation-registration",
                               "calibration-registration", "document"};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.toStdString());
        TearDown();
        Steps = {};
        Downloads = std::make_shared<Testing::RecordingDownloads>(Steps);
        Document->Starts = Document->Stops = 0;
        // Emptied so that the error looked for below belongs to this round.
        Log->Entries.clear();
        SetUp();
        // The resource stream fails through a flag of the cache, the other five steps through the
        // script. The cache is kept between rounds, so its flag is cleared again before the retry.
        if (step == "resources")
            Cache->FailResources = true;
        else
            Steps.Fail(step);

        auto started = Worker->StartListening(false);
        Advance(1s);
        ASSERT_TRUE(Done(started));
        EXPECT_FALSE(ResultOf(started));
        EXPECT_EQ(Worker->CurrentState(), State::NotListening);
        ExpectReleased();
        const bool logged = std::any_of(Log->Entries.begin(), Log->Entries.end(), [](const auto& entry) {
            return entry.IsError || entry.Level == Shared::Diagnostics::Logging::SeverityLevel::Error;
        });
        EXPECT_TRUE(logged);

        Steps.Heal();
        Cache->FailResources = false;
        // Goes to the same worker, so the failure must have left it able to arm its timer and run
        // a whole setup again.
        auto retried = Worker->StartListening(false);
        Advance(1s);
        ASSERT_TRUE(Done(retried));
        EXPECT_TRUE(ResultOf(retried));
        EXPECT_EQ(Worker->CurrentState(), State::Listening);
    }
}

TEST_F(PageListenerTest, TimerExpiryDuringASetupOnlyRearmsIt)
{
    Steps.Hold("annotation-registration");
    auto debounced = Worker->StartListening(false);
    // Starts the setup at once and leaves the timer of the debounced start running, so that it
    // expires in the middle of the setup.
    auto immediate = Worker->StartListening(true);
    EXPECT_EQ(Worker->CurrentState(), State::Registering);
    // The timer expires after one second, is armed again and expires once more after two. Neither
    // expiry may begin a second setup, and one timer stays pending.
    Advance(1s);
    Advance(1s);
    EXPECT_EQ(Worker->CurrentState(), State::Registering);
    EXPECT_EQ(Time->PendingCount(), 1u) << "re-armed while the setup runs";

    Steps.Release("annotation-registration");
    Testing::Settle();
    EXPECT_EQ(Worker->CurrentState(), State::Listening);
    ASSERT_TRUE(Done(immediate));
    EXPECT_TRUE(ResultOf(immediate));
    // The last armed timer runs out while the worker is listening. It is not armed again, so
    // nothing is pending, and the counts below show that it registered nothing.
    Advance(1s);
    EXPECT_EQ(Worker->CurrentState(), State::Listening);
    EXPECT_EQ(Time->PendingCount(), 0u);
    EXPECT_EQ(Downloads->RegisteredCount(CloudResourceType::Annotation), 1);
    EXPECT_EQ(Document->Starts, 1);
}

TEST_F(PageListenerTest, AStopAndANewStartDuringASetupKeepTheSetupsApart)
{
    Steps.Hold("annotation-registration");
    auto first = Worker->StartListening(true);
    auto stopped = Worker->StopListening();
    Steps.Release("annotation-registration");
    // Made without settling after the release, so the first setup may still be winding up when the
    // second begins.
    auto second = Worker->StartListening(true);
    Testing::Settle();
    ASSERT_TRUE(Done(stopped));
    ASSERT_TRUE(Done(second));
    EXPECT_FALSE(ResultOf(first));
    EXPECT_TRUE(ResultOf(second));
    EXPECT_EQ(Worker->CurrentState(), State::Listening);
    EXPECT_EQ(Downloads->Held(CloudResourceType::Annotation), 1);
    // Takes the difference because the first setup may or may not have reached the document;
    // either way a single start may remain open.
    EXPECT_EQ(Document->Starts - Document->Stops, 1);
}

TEST_F(PageListenerTest, EveryLogNamesTheDocumentAndPageButThreeMessages)
{
    // The steps from here on lead through a delayed start, a second start during the setup, a stop
    // and a dispose, to gather log entries from many paths.
    Steps.Hold("annotations");
    Worker->StartListening(false);
    Advance(1s);
    Worker->StartListening(true);
    Steps.Release("annotations");
    Testing::Settle();
    Worker->StopListening();
    Worker->Dispose();
    Testing::Settle();

    // Entries with one of these four messages are skipped; the rest must carry both names.
    const QSet<QString> unnamed = {"Enter Lock", "Exit Lock", "OnlinePage - Start Listening, while in the start listen state",
                                   "Setting listen state"};
    // An empty log would let the loop below pass without checking anything.
    ASSERT_FALSE(Log->Entries.empty());
    for (const auto& entry : Log->Entries) {
        if (unnamed.contains(entry.Message))
            continue;
        QSet<QString> names;
        // An entry without properties leaves the set empty and so fails the check.
        if (entry.Properties)
            for (const auto& [name, value] : *entry.Properties)
                names.insert(name);
        EXPECT_TRUE(names.contains("DocumentId") && names.contains("PageId")) << entry.Message.toStdString();
    }
}

TEST_F(PageListenerTest, MissingArgumentsAreNamed)
{
    // Replaces the chosen arguments with null and keeps the rest valid; each case below leaves out
    // exactly one.
    const auto make = [&](bool cache, bool downloads, bool handler) {
        return OnlinePageListenerWorker::Create(
            cache ? Cache : nullptr, downloads ? Downloads : nullptr, Document, "doc-1", "page-1",
            handler ? OnlinePageListenerWorker::AnnotationHandler([](const CachedAnnotations&) {}) : nullptr,
            [](const CachedCalibration&) {}, [](const QString&) {});
    };
    const QList<std::tuple<bool, bool, bool, QString>> cases = {
        {false, true, true, "dataRepository"}, {true, false, true, "downloadService"}, {true, true, false, "annotationChanged"}};
    for (const auto& [cache, downloads, handler, name] : cases) {
        try {
            make(cache, downloads, handler);
            // Reached when Create has accepted the missing argument. An exception of another type
            // is not caught here and fails the test as well.
            ADD_FAILURE() << name.toStdString();
        } catch (const Shared::Diagnostics::ArgumentNullException& error) {
            EXPECT_EQ(error.ParamName(), name);
        }
    }
}

} // namespace page_listener_test
} // namespace Kestrova::Cloud
