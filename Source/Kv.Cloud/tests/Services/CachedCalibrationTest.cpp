// The cloud cache's calibration: the service's value, the one local command
// and the page's stream of the combined value.
#include "CloudCacheFixture.h"

namespace Kestrova::Cloud::Services {
namespace cached_calibration_test {

using Data::CalibrationDto;
using Data::UploadCalibrationDto;
using Enumerations::CommandState;
using Testing::CloudCacheFixture;
using Testing::Recorder;

// Only ToValue varies between calls, so a test can tell from that one number which calibration was
// published.
CalibrationDto Scale(double to)
{
    CalibrationDto calibration;
    calibration.FromValue = 1;
    calibration.ToValue = to;
    calibration.Precision = 2;
    return calibration;
}

UploadCalibrationDto Command(double to, CommandState state)
{
    UploadCalibrationDto command(Scale(to));
    command.State = state;
    return command;
}

// The ToValue of each published calibration; 0 for none.
std::vector<double> Values(const Recorder<CachedCalibration>& recorder)
{
    std::vector<double> values;
    // A null value is recorded as 0, so the tests give their real calibrations a nonzero ToValue
    // to keep the two apart.
    for (const auto& value : recorder.Values())
        values.push_back(value ? value->ToValue : 0);
    return values;
}

class CachedCalibrationTest : public CloudCacheFixture
{
public:
    // Counts the stored upload markers of every kind, not just calibrations. A list that was never
    // stored counts as 0.
    int Markers(DataRepository& r)
    {
        return int(Wait(r.GetFileData<PendingUploadList>(DataRepository::_pendingUploadsKey))
                       .value_or(PendingUploadList())
                       .size());
    }
};

struct CalibrationCase
{
    const char* Name;
    std::function<void(CachedCalibrationTest&, DataRepository&, Recorder<CachedCalibration>&)> Check;
};

TEST_F(CachedCalibrationTest, TheLocalCommandShowsUntilItIsAcknowledged)
{
    const CalibrationCase cases[] = {
        {"a page with no entries publishes none and has no command",
         [](CachedCalibrationTest& t, DataRepository& r, Recorder<CachedCalibration>& values) {
             // The single 0 is the null published by the first read, made before the row runs.
             // Every other row's expected sequence starts with it too.
             EXPECT_EQ(Values(values), std::vector<double>{0});
             EXPECT_FALSE(t.Wait(r.GetPendingCalibrationCommand("d", "p")).has_value());
         }},
        {"a pending command over the service's value publishes it and marks the page; a new service value keeps it",
         [](CachedCalibrationTest& t, DataRepository& r, Recorder<CachedCalibration>& values) {
             t.Wait(r.SetCalibration("d", "p", Scale(1)));
             t.Wait(r.SetPendingCalibrationCommand("d", "p", Command(2, CommandState::Pending)));
             // This has to stop the row on failure, because the next check takes the first element
             // of the list.
             ASSERT_EQ(t.Markers(r), 1);
             EXPECT_EQ(t.Wait(r.GetFileData<PendingUploadList>(DataRepository::_pendingUploadsKey))->first().Type,
                       Enumerations::DataType::Calibration);
             t.Wait(r.SetCalibration("d", "p", Scale(3)));
             // The steps give 0 for the empty page, 1 from the service, 2 from the pending
             // command, and 2 again when the service stores 3. The new service value causes a
             // push, but the command still covers it.
             EXPECT_EQ(Values(values), (std::vector<double>{0, 1, 2, 2}));
         }},
        {"acknowledging empties the entry and publishes the service's value every time, unmarked",
         [](CachedCalibrationTest& t, DataRepository& r, Recorder<CachedCalibration>& values) {
             t.Wait(r.SetCalibration("d", "p", Scale(1)));
             t.Wait(r.SetPendingCalibrationCommand("d", "p", Command(2, CommandState::Sent)));
             t.Wait(r.SetPendingCalibrationCommand("d", "p", Command(2, CommandState::Acknowledged)));
             EXPECT_FALSE(t.Wait(r.GetPendingCalibrationCommand("d", "p")).has_value());
             // The entry is already empty here, yet a repeated acknowledgement publishes once
             // more. That push is the last 1 in the sequence below.
             t.Wait(r.SetPendingCalibrationCommand("d", "p", Command(2, CommandState::Acknowledged)));
             // After 0 and 1 the sent command shows as 2, and each of the two acknowledgements
             // falls back to the service's 1.
             EXPECT_EQ(Values(values), (std::vector<double>{0, 1, 2, 1, 1}));
             EXPECT_EQ(t.Markers(r), 0);
         }},
        {"a sent command counts without a mark; stored again unchanged it is not announced",
         [](CachedCalibrationTest& t, DataRepository& r, Recorder<CachedCalibration>& values) {
             t.Wait(r.SetPendingCalibrationCommand("d", "p", Command(4, CommandState::Sent)));
             // Same value and same state as the stored command, so the sequence stays at 0, 4 and
             // gains no second 4.
             t.Wait(r.SetPendingCalibrationCommand("d", "p", Command(4, CommandState::Sent)));
             EXPECT_EQ(t.Wait(r.GetPendingCalibrationCommand("d", "p"))->State, CommandState::Sent);
             EXPECT_EQ(Values(values), (std::vector<double>{0, 4}));
             EXPECT_EQ(t.Markers(r), 0);
         }},
        {"the service's value stored twice is announced once",
         [](CachedCalibrationTest& t, DataRepository& r, Recorder<CachedCalibration>& values) {
             t.Wait(r.SetCalibration("d", "p", Scale(5)));
             t.Wait(r.SetCalibration("d", "p", Scale(5)));
             EXPECT_EQ(Values(values), (std::vector<double>{0, 5}));
         }},
        {"a page nobody asked for reads and publishes nothing",
         [](CachedCalibrationTest& t, DataRepository& r, Recorder<CachedCalibration>& values) {
             t.Wait(r.SetCalibration("d", "other", Scale(6)));
             t.Wait(r.SetPendingCalibrationCommand("d", "other", Command(7, CommandState::Pending)));
             // The recorder follows page "p", so writes to "other" must leave it at the initial 0.
             EXPECT_EQ(Values(values), std::vector<double>{0});
             // This is the first read of "other" and comes after both writes. The stream therefore
             // starts with one combined value: the command's 7 over the service's 6.
             auto stream = t.Wait(r.GetCalibration("d", "other"));
             ASSERT_EQ(stream->KeptValues().size(), 1u);
             EXPECT_EQ(stream->KeptValues().back()->ToValue, 7);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each row gets its own folder, so markers and stored entries of one row cannot change the
        // counts of the next.
        auto repository = FreshRepository();
        auto stream = Wait(repository->GetCalibration("d", "p"));
        // A second read must return the same stream and keep no second value. Otherwise the
        // recorder, which subscribes afterwards, would start with two zeros and every expected
        // sequence would be off.
        EXPECT_EQ(Wait(repository->GetCalibration("d", "p")), stream);
        Recorder<CachedCalibration> values(stream);
        c.Check(*this, *repository, values);
    }
}

TEST_F(CachedCalibrationTest, WithoutAUserNothingIsStoredMarkedOrAnnounced)
{
    // Subscribed while "user-a" is still signed in, which is where the one expected 0 comes from.
    Recorder<CachedCalibration> values(Wait(Repository->GetCalibration("d", "p")));
    // No change notification is raised, so the writes below have to find out from the state itself
    // that there is no user.
    State->SetUserQuietly(QString());
    Wait(Repository->SetCalibration("d", "p", Scale(1)));
    Wait(Repository->SetPendingCalibrationCommand("d", "p", Command(2, CommandState::Pending)));
    Wait(Repository->SetPendingCalibrationCommand("d", "p", Command(2, CommandState::Acknowledged)));
    EXPECT_EQ(Values(values), std::vector<double>{0});
    // The user is restored before counting, because a read without a user could give 0 even if a
    // marker had been written to the user's folder.
    State->SetUserQuietly(QStringLiteral("user-a"));
    EXPECT_EQ(Markers(*Repository), 0);
}

} // namespace cached_calibration_test
} // namespace Kestrova::Cloud::Services
