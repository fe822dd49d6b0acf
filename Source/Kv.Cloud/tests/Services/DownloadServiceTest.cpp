/*
 * Drives a download service over recording fakes for polling, socket and refresh operations, and
 * checks how registrations of a resource are counted. The first registration of a resource starts
 * listening on one of the two listening fakes, and the release of the last handle stops it. Both
 * fakes write into one shared log, so a test can read starts and stops in order whichever fake
 * made them. A stop may be logged after the release has returned, so tests wait for the log to
 * grow before they compare it.
 */
#include "DownloadFakes.h"

#include "Kv.Cloud/Services/DownloadService.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Types/Async/BlockingWait.h"

#include "KvTesting/SharedTaskWait.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace download_service_test {

using namespace Kestrova::Cloud;
using namespace Kestrova::Cloud::Testing;
using Kestrova::Testing::WaitFor;
using Services::CloudResource;
using Type = Enumerations::CloudResourceType;

class DownloadServiceTest : public ::testing::Test
{
protected:
    // Must stay above the two fakes: members are initialised in order of declaration, and both
    // take this log in their constructors.
    std::shared_ptr<StartStopLog> Log = std::make_shared<StartStopLog>();
    std::shared_ptr<RecordingPollOperations> Poll = std::make_shared<RecordingPollOperations>(Log);
    // The kinds in this set are expected on the socket fake; a kind left out, such as a thumbnail,
    // is expected on the polling fake.
    std::shared_ptr<RecordingSocketOperations> Socket = std::make_shared<RecordingSocketOperations>(
        Log, QSet<Type>{Type::Config, Type::Documents, Type::Annotation, Type::Bookmarks, Type::Calibration,
                        Type::Usage, Type::UserSignatures});
    std::shared_ptr<CountingDownloadOperations> Operations = std::make_shared<CountingDownloadOperations>();
    std::shared_ptr<Services::DownloadService> Service =
        std::make_shared<Services::DownloadService>(Poll, Socket, Operations);

    // An absent resource also reads as 0, so a test that needs the entry itself gone checks that
    // the map is empty.
    std::int32_t Count(const CloudResource& resource) const
    {
        return Service->GetRegisteredResources().value(resource, 0);
    }
};

TEST_F(DownloadServiceTest, AMissingCollaboratorIsNamed)
{
    struct Case
    {
        bool poll, socket, operations;
        const char* name;
    };
    // The last row leaves out all three arguments and expects the first name, so the poll
    // operations have to be checked before the others.
    for (const Case& c : {Case{false, true, true, "pollOperations"}, Case{true, false, true, "socketOperations"},
                          Case{true, true, false, "downloadOperations"}, Case{false, false, false, "pollOperations"}}) {
        try {
            Services::DownloadService service(c.poll ? Poll : nullptr, c.socket ? Socket : nullptr,
                                              c.operations ? Operations : nullptr);
            ADD_FAILURE() << c.name;
        } catch (const Kestrova::Shared::Diagnostics::ArgumentNullException& error) {
            EXPECT_EQ(error.ParamName(), QString::fromLatin1(c.name));
        }
    }
}

TEST_F(DownloadServiceTest, TwoRegistrationsStartOnceAndTheLastReleaseStopsOnce)
{
    const auto resource = CloudResource::CreateDocumentPdfResource(QStringLiteral("d1"));
    auto first = WaitFor(Service->Register(resource));
    // Taken while the count is 1; it must still say 1 after the next registration has raised the
    // live count to 2.
    const auto taken = Service->GetRegisteredResources();
    // Equal by kind and ids: another version is the same registration.
    auto again = CloudResource::CreateDocumentPdfResource(QStringLiteral("d1"));
    again.Version = 7;
    auto second = WaitFor(Service->Register(again));

    EXPECT_EQ(Count(resource), 2);
    EXPECT_EQ(taken.value(resource), 1) << "the map handed out earlier is a copy";
    // Two registrations give one line, since only the step from 0 to 1 starts anything. A line
    // holds the action, the number of the kind and the id.
    EXPECT_EQ(Log->Lines(), QStringList{QStringLiteral("start:3:d1")});

    // Disposing the same handle twice takes the count from 2 to 1 and leaves it there, so the
    // other registration keeps its start.
    first->Dispose();
    first->Dispose();
    EXPECT_EQ(Count(resource), 1) << "a second disposal releases nothing";
    second->Dispose();
    EXPECT_EQ(Count(resource), 0);
    ASSERT_TRUE(WaitUntilHolds([&] { return Log->Lines().size() == 2; }));
    EXPECT_EQ(Log->Lines(), (QStringList{QStringLiteral("start:3:d1"), QStringLiteral("stop:3:d1")}));
    EXPECT_TRUE(Service->GetRegisteredResources().isEmpty());
}

TEST_F(DownloadServiceTest, EachKindStartsAndStopsWhereItIsListenedTo)
{
    struct Case
    {
        CloudResource resource;
        const char* start;
        const char* stop;
    };
    // Socket kinds log with a "socket-" prefix. A resource without an id leaves the last field
    // empty, as in "start:16:", and the annotation's second argument "p" does not show in its
    // line.
    const std::vector<Case> cases{
        {CloudResource::CreateAnnotationResource(QStringLiteral("d"), QStringLiteral("p")), "socket-start:6:d", "socket-stop:6:d"},
        {CloudResource::CreateBookmarksResource(QStringLiteral("d")), "socket-start:11:d", "socket-stop:11:d"},
        {CloudResource::CreateDocumentsResource(), "socket-start:5:", "socket-stop:5:"},
        {CloudResource::CreateDocumentResource(QStringLiteral("d")), "start:2:d", "stop:2:d"},
        {CloudResource::CreateThumbnailResource(QStringLiteral("d"), QStringLiteral("https://x.test/t")), "start:4:d", "stop:4:d"},
        {CloudResource::CreateDocumentTemplatesResource(), "start:16:", "stop:16:"},
    };
    for (const auto& c : cases) {
        auto handle = WaitFor(Service->Register(c.resource));
        // Letting go of the handle without calling Dispose has to release the registration too.
        handle.reset();
        // Both lines must be in before the log is swapped below, or a late stop would land in the
        // next row's log.
        ASSERT_TRUE(WaitUntilHolds([&] { return Log->Lines().size() == 2; })) << c.start;
        EXPECT_EQ(Log->Lines(), (QStringList{QString::fromLatin1(c.start), QString::fromLatin1(c.stop)}));
        // Each fake keeps its own pointer to the log, so the new one has to be given to both;
        // otherwise they would go on writing to the old one.
        Log = std::make_shared<StartStopLog>();
        Poll->Log = Log;
        Socket->Log = Log;
    }
}

TEST_F(DownloadServiceTest, RefreshPassesTheOperationsOutcomeOn)
{
    Operations->Failing = {QStringLiteral("bad")};
    Operations->Failure = [] { throw Kestrova::Shared::Diagnostics::InvalidOperationException(QStringLiteral("down")); };
    WaitFor(Service->Refresh(CloudResource::CreateDocumentResource(QStringLiteral("good"))));
    EXPECT_THROW(WaitFor(Service->Refresh(CloudResource::CreateDocumentResource(QStringLiteral("bad")))),
                 Kestrova::Shared::Diagnostics::InvalidOperationException);
    // The failing refresh reached the operations as well, and neither refresh started any
    // listening.
    EXPECT_EQ(Operations->Order(), (QStringList{QStringLiteral("good"), QStringLiteral("bad")}));
    EXPECT_TRUE(Log->Lines().isEmpty());
}

TEST_F(DownloadServiceTest, AFailedStartReachesTheCallerAndTheNextRegistrationStartsAgain)
{
    const auto resource = CloudResource::CreateDocumentResource(QStringLiteral("d1"));
    // Only the first start fails, so the second registration below can succeed.
    Poll->FailingStarts = 1;
    EXPECT_THROW(WaitFor(Service->Register(resource)), Kestrova::Shared::Diagnostics::InvalidOperationException);
    // A count left at 1 here would make the next registration look like a second one, and it would
    // start nothing.
    EXPECT_EQ(Count(resource), 0);

    auto handle = WaitFor(Service->Register(resource));
    EXPECT_EQ(Count(resource), 1);
    EXPECT_TRUE(Log->IsRunning(resource));
}

TEST_F(DownloadServiceTest, RegistrationsAndReleasesOnManyThreadsEndStartedWhileOneHandleLives)
{
    const auto resource = CloudResource::CreateDocumentResource(QStringLiteral("d1"));
    std::vector<std::thread> threads;
    // Four threads make 250 rounds each, 1000 registrations and releases of one resource, so the
    // count keeps crossing between 0 and 1 while starts and stops compete.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            const auto once = [&]() -> Kestrova::Shared::Types::Async::SharedTask<void> {
                auto registering = Service->Register(resource);
                const auto handle = co_await registering;
                handle->Dispose();
            };
            // Each round blocks until its release is done, so a thread holds at most one handle at
            // a time.
            for (int i = 0; i < 250; ++i)
                Kestrova::Shared::Types::Async::BlockingWait(once());
        });
    for (auto& thread : threads)
        thread.join();
    // Registered after the joins, so no other thread competes and this is the one handle left
    // alive.
    auto kept = WaitFor(Service->Register(resource));

    EXPECT_EQ(Count(resource), 1);
    EXPECT_TRUE(Log->IsRunning(resource)) << "the last change of the count was a start";
    EXPECT_EQ(Log->DoubleStarts(), 0);
    const QStringList lines = Log->Lines();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.back(), QStringLiteral("start:2:d1"));
    // Even positions must be starts and odd ones stops. As the last line is a start, the log has
    // an odd length, for example start, stop, start.
    for (qsizetype i = 0; i < lines.size(); ++i)
        ASSERT_EQ(lines[i], QString::fromLatin1(i % 2 == 0 ? "start:2:d1" : "stop:2:d1")) << "at " << i;
}

} // namespace download_service_test
