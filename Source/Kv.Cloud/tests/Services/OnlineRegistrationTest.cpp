// A registration held only while the cloud's API is available.
#include "UploadFakes.h"

#include "Kv.Cloud/Services/OnlineRegistration.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include "KvTesting/RecordingLoggingService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace Kestrova::Cloud::Services {
namespace online_registration_test {

using Shared::Diagnostics::Logging::Logger;
using Shared::Diagnostics::Logging::Testing::RecordingLoggingService;
using Shared::Types::Async::TaskCompletionSource;
using Testing::SwitchableCloudState;

// Online and Offline report a state to the cloud and may repeat the current one, which lets a case
// show that hearing the same state twice neither registers nor releases again.
enum class Step
{
    Online,
    Offline,
    // The oldest registration being made ends with something held, with
    // nothing, or with a failure.
    Made,
    MadeNothing,
    Failed,
    Close,
};

// The expectations describe the end of the run: registers counts calls to the callback given to
// Create, releases counts runs of the Release that a Made step hands over, and registered is the
// answer after the last step.
struct Case
{
    std::string name;
    bool startOnline;
    std::vector<Step> steps;
    int registers;
    int releases;
    bool registered;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case; a
// failing case is then printed by name and not as raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class OnlineRegistrationCases : public ::testing::TestWithParam<Case>
{
protected:
    // SetUp and TearDown must use the same recorder, so that what a Failed step logs goes to it
    // and it isn't left attached for the next test.
    void SetUp() override { Logger::Attach(Log); }
    void TearDown() override { Logger::Detach(Log); }

    std::shared_ptr<RecordingLoggingService> Log = std::make_shared<RecordingLoggingService>();
};

// Each step runs where it is raised: the registrations are completed by the
// test itself, so no step waits on another thread.
TEST_P(OnlineRegistrationCases, WhatIsHeldFollowsTheCloudsState)
{
    const auto& c = GetParam();
    auto cloud = std::make_shared<SwitchableCloudState>();
    cloud->SetOnline(c.startOnline);
    // Oldest first: the callback adds at the back and the Made, MadeNothing and Failed steps take
    // from the front.
    std::deque<TaskCompletionSource<OnlineRegistration::Release>> pending;
    int registers = 0;
    // Shared and captured by value in each Release, so the counter lives as long as the last
    // Release that might still run.
    auto releases = std::make_shared<int>(0);
    // When a case starts online, the callback must have run by the time Create returns: a first
    // step of Made already needs a pending source.
    auto registration = OnlineRegistration::Create(
        cloud,
        [&] {
            ++registers;
            pending.emplace_back();
            return pending.back().Task();
        },
        QStringLiteral("Unable to follow the cloud"));

    for (const Step step : c.steps) {
        switch (step) {
        case Step::Online:
            cloud->SetOnline(true);
            break;
        case Step::Offline:
            cloud->SetOnline(false);
            break;
        case Step::Made:
        case Step::MadeNothing:
        case Step::Failed: {
            // A case with one Made too many ends here with a message, since front() on an empty
            // deque is undefined.
            ASSERT_FALSE(pending.empty()) << "no registration is being made";
            const auto source = pending.front();
            // The source is copied and taken off the queue before it is completed, because
            // completing it runs the registration's reaction in place, and that may call the
            // callback and add to the queue.
            pending.pop_front();
            // An empty Release means the attempt ended with nothing to hold, so the next Online
            // has to call the callback again, just as after a failure.
            if (step == Step::Made)
                source.TrySetResult(OnlineRegistration::Release([releases] { ++*releases; }));
            else if (step == Step::MadeNothing)
                source.TrySetResult(OnlineRegistration::Release());
            else
                source.TrySetException(
                    std::make_exception_ptr(Shared::Diagnostics::InvalidOperationException(QStringLiteral("no stream"))));
            break;
        }
        case Step::Close:
            registration->Close();
            break;
        }
    }

    // Read while registration is still alive, so a release during its destruction can't make up
    // for a missing one.
    EXPECT_EQ(registers, c.registers);
    EXPECT_EQ(*releases, c.releases);
    EXPECT_EQ(registration->IsRegistered(), c.registered);
}

// For example, GoingOfflineReleasesAndComingBackRegistersAgain starts online (registers 1), Made
// is held, the first Offline releases it (releases 1), the second Offline changes nothing, Online
// registers again (2) and Made is held: 2, 1, true. In GoingOfflineWhileItIsMadeReleasesItAtOnce
// there is nothing to release at Offline, so the one release comes when Made delivers it. The
// names become test names, so they must be unique and hold letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, OnlineRegistrationCases,
    ::testing::Values(
        Case{"OnlineAtTheStartRegistersOnce", true, {Step::Made, Step::Online, Step::Online}, 1, 0, true},
        Case{"OfflineAtTheStartRegistersNothing", false, {Step::Offline}, 0, 0, false},
        Case{"ComingOnlineRegisters", false, {Step::Online, Step::Made}, 1, 0, true},
        Case{"GoingOfflineReleasesAndComingBackRegistersAgain", true,
             {Step::Made, Step::Offline, Step::Offline, Step::Online, Step::Made}, 2, 1, true},
        Case{"OneRegistrationWhileItIsBeingMade", true, {Step::Online, Step::Online, Step::Made}, 1, 0, true},
        Case{"GoingOfflineWhileItIsMadeReleasesItAtOnce", true, {Step::Offline, Step::Made}, 1, 1, false},
        Case{"NothingMadeIsTriedAgainOnTheNextChange", true, {Step::MadeNothing, Step::Online, Step::Made}, 2, 0, true},
        Case{"AFailureIsTriedAgainOnTheNextChange", true, {Step::Failed, Step::Online, Step::Made}, 2, 0, true},
        Case{"CloseReleasesWhatIsHeld", true, {Step::Made, Step::Close, Step::Offline, Step::Online}, 1, 1, false},
        Case{"CloseWhileItIsMadeReleasesItAsItEnds", true, {Step::Close, Step::Made, Step::Online}, 1, 1, false}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(OnlineRegistrationTest, AFailureOfAnUpdateItStartedItselfIsLogged)
{
    auto log = std::make_shared<RecordingLoggingService>();
    Logger::Attach(log);
    auto cloud = std::make_shared<SwitchableCloudState>();
    TaskCompletionSource<OnlineRegistration::Release> pending;
    // The callback holds its own copy of pending, and both copies complete the same task, so the
    // exception set below reaches the registration.
    auto registration =
        OnlineRegistration::Create(cloud, [pending] { return pending.Task(); }, QStringLiteral("Unable to follow the cloud"));
    pending.TrySetException(std::make_exception_ptr(Shared::Diagnostics::InvalidOperationException(QStringLiteral("no stream"))));
    // The failure has to be logged inside TrySetException, as the recorder hears nothing after
    // this. Its entries stay readable through log.
    Logger::Detach(log);
    EXPECT_FALSE(registration->IsRegistered());
    // The text given to Create must appear in an entry marked as an error; other entries are
    // ignored.
    const bool logged = std::any_of(log->Entries.begin(), log->Entries.end(), [](const RecordingLoggingService::Entry& entry) {
        return entry.IsError && entry.Line().contains(QStringLiteral("Unable to follow the cloud"));
    });
    EXPECT_TRUE(logged);
}

TEST(OnlineRegistrationTest, AMissingServiceIsNamed)
{
    auto cloud = std::make_shared<SwitchableCloudState>();
    // The task returned here is a default one that is never awaited, since Create has to throw
    // before it uses the callback.
    EXPECT_THROW(OnlineRegistration::Create(nullptr, [] { return OnlineRegistration::Task<OnlineRegistration::Release>(); },
                                            QString()),
                 Shared::Diagnostics::ArgumentNullException);
    EXPECT_THROW(OnlineRegistration::Create(cloud, nullptr, QString()), Shared::Diagnostics::ArgumentNullException);
}

} // namespace online_registration_test
} // namespace Kestrova::Cloud::Services
