// Sending the user's pending signature commands while the cloud is available.
#include "CloudCacheFixture.h"
#include "UploadFakes.h"

#include "Kv.Cloud/Services/UserDataUploadService.h"

#include "Kv.Shared.Types/Async/TimeSource.h"
#include "Kv.Shared.Types/Async/VirtualTimeSource.h"

#include "KvTesting/RecordingLoggingService.h"

namespace Kestrova::Cloud::Services {
namespace user_data_upload_service_test {

using Data::PendingUserDataUploadDto;
using Data::UploadUserSignatureDto;
using Enumerations::CommandState;
using Enumerations::DataType;
using Enumerations::UserSignatureAction;
using Shared::Diagnostics::Logging::Logger;
using Shared::Diagnostics::Logging::Testing::RecordingLoggingService;
using Testing::FakeUserCloudService;
using Testing::SwitchableCloudState;

// Runs the upload service on a virtual clock, so its one-second delay passes when a test advances
// Time and not by waiting. Background work still finishes in its own time, hence the polling with
// WaitUntil after each step.
class UserDataUploadServiceTest : public Testing::CloudCacheFixture
{
public:
    void SetUp() override
    {
        // The virtual clock goes in before the base class sets up, so that whatever is created
        // there already runs on it. The clock it replaces is kept and put back in TearDown.
        _previousTime = Shared::Types::Async::TimeSource::SetCurrent(Time);
        CloudCacheFixture::SetUp();
        Logger::Attach(Log);
    }
    void TearDown() override
    {
        // A running batch uses the repository and the log, so it has to end before they go.
        // Service is null in a test that did not create one.
        if (Service)
            WaitUntil([this] { return !Service->HasBatchRunning(); });
        // The service is released while the log and the virtual clock are still in place, so its
        // shutdown does not run on the restored clock.
        Service.reset();
        Logger::Detach(Log);
        Shared::Types::Async::TimeSource::SetCurrent(_previousTime);
    }

    void Start()
    {
        Service = UserDataUploadService::Create(Repository, Users, Cloud);
        // Registration is finished in the background. The wait ends once it matches the
        // connection: registered when online, not registered when offline. A failed assertion here
        // leaves just this helper, and the calling test goes on.
        ASSERT_TRUE(WaitUntil([this] { return Service->IsRegistered() == Cloud->IsAvailableOnlineApi(); }));
    }
    // Writes to whatever Repository holds at the time, so a test that swaps the repository must do
    // so before queuing.
    void Queue(const char* id, CommandState state = CommandState::Pending)
    {
        UploadUserSignatureDto command;
        command.Data.UserSignature.Id = QString::fromLatin1(id);
        command.Data.UserSignatureAction = UserSignatureAction::Add;
        command.State = state;
        Wait(Repository->AddPendingUserSignatureCommand(command));
    }
    // "<id>/<state>" of the stored queue.
    QStringList Stored()
    {
        // A pending command reads "s1/0" and a sent one "s1/1". Sent commands stay in the stored
        // queue.
        QStringList texts;
        for (const auto& c : Wait(Repository->GetPendingUserSignatureCommands()))
            texts.append(c.Data.UserSignature.Id + QLatin1Char('/') + QString::number(int(c.State)));
        return texts;
    }
    // This is also true when no batch has started, so a test that expects one must wait for its
    // effect as well.
    void WaitForIdle() { ASSERT_TRUE(WaitUntil([this] { return !Service->HasBatchRunning(); })); }
    // A marker says only that signatures are waiting. The commands to send are read from the
    // repository's queue.
    static PendingUserDataUploadDto Signature() { return PendingUserDataUploadDto{QString(), DataType::Signature}; }

    std::shared_ptr<Shared::Types::Async::VirtualTimeSource> Time =
        std::make_shared<Shared::Types::Async::VirtualTimeSource>();
    std::shared_ptr<FakeUserCloudService> Users = std::make_shared<FakeUserCloudService>();
    std::shared_ptr<SwitchableCloudState> Cloud = std::make_shared<SwitchableCloudState>();
    std::shared_ptr<RecordingLoggingService> Log = std::make_shared<RecordingLoggingService>();
    std::shared_ptr<UserDataUploadService> Service;

private:
    std::shared_ptr<Shared::Types::Async::ITimeSource> _previousTime;
};

TEST_F(UserDataUploadServiceTest, NothingIsSentOfflineAndTheListArrivesWithinASecondOnceOnline)
{
    Cloud->SetOnline(false);
    Start();
    Queue("s1");
    // Two seconds is twice the delay used online, so an upload that ignored the connection would
    // have shown itself by now.
    Time->Advance(std::chrono::seconds(2));
    WaitForIdle();
    EXPECT_TRUE(Users->Calls().empty());
    EXPECT_FALSE(Wait(Repository->GetPendingUserDataUploads())->HasObservers());

    Cloud->SetOnline(true);
    // The clock may move only once the service is registered. Time advanced earlier would pass
    // before the delay had begun.
    ASSERT_TRUE(WaitUntil([this] { return Service->IsRegistered(); }));
    // 999 ms and then 1 ms pin the delay at exactly one second: nothing is sent at 999, and the
    // list goes out at 1000.
    Time->Advance(std::chrono::milliseconds(999));
    WaitForIdle();
    EXPECT_TRUE(Users->Calls().empty());
    Time->Advance(std::chrono::milliseconds(1));
    // The fake records the call before the new state is stored, so the batch must also have ended
    // before Stored is read.
    ASSERT_TRUE(WaitUntil([this] { return Users->Calls().size() == 1 && !Service->HasBatchRunning(); }));
    EXPECT_EQ(Users->Calls()[0], QStringList{"s1"});
    EXPECT_EQ(Stored(), QStringList{"s1/1"});

    // Offline again: the subscription goes, so a later return holds one only.
    Cloud->SetOnline(false);
    ASSERT_TRUE(WaitUntil([this] { return !Service->IsRegistered(); }));
    EXPECT_FALSE(Wait(Repository->GetPendingUserDataUploads())->HasObservers());
}

TEST_F(UserDataUploadServiceTest, EachSignatureMarkerOfABatchSendsWhatIsStillPending)
{
    struct Row
    {
        const char* Name;
        std::vector<std::pair<const char*, CommandState>> Queue;
        QStringList Refused;
        QList<PendingUserDataUploadDto> Batch;
        // One list for each expected call. An empty list means a call with no commands, and no
        // lists at all means that the service was not called.
        std::vector<QStringList> Calls;
        QStringList StoredAfter;
        int RefusalsLogged;
    };
    const auto pending = CommandState::Pending;
    const auto sent = CommandState::Sent;
    const PendingUserDataUploadDto other{QStringLiteral("u"), DataType::Annotation};
    // In the refused row both ids go out in one call and only s2 is accepted, so s1 stays at 0, s2
    // moves to 1 and one refusal is logged.
    const std::vector<Row> rows = {
        {"a marker twice: the second run finds nothing pending", {{"s1", pending}}, {}, {Signature(), Signature()},
         {{"s1"}, {}}, {"s1/1"}, 0},
        {"a command already sent is not sent again", {{"s1", sent}, {"s2", pending}}, {}, {Signature()}, {{"s2"}},
         {"s1/1", "s2/1"}, 0},
        {"a refused signature stays pending and is logged", {{"s1", pending}, {"s2", pending}}, {"s1"}, {Signature()},
         {{"s1", "s2"}}, {"s1/0", "s2/1"}, 1},
        {"markers of another kind send nothing", {{"s1", pending}}, {}, {other}, {}, {"s1/0"}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        // Repository, Users and Service are all replaced for each row, in this order, because
        // Create takes the first two.
        Repository = FreshRepository();
        Users = std::make_shared<FakeUserCloudService>();
        Users->Refused = row.Refused;
        Service = UserDataUploadService::Create(Repository, Users, Cloud);
        for (const auto& [id, state] : row.Queue)
            Queue(id, state);
        Log->Entries.clear();
        // The batch is handed over directly. The virtual clock is not advanced in this test, so
        // the delayed upload does not come due and add calls of its own.
        Wait(Service->DoPendingUploads(row.Batch));
        EXPECT_EQ(Users->Calls(), row.Calls);
        EXPECT_EQ(Stored(), row.StoredAfter);
        int refusals = 0;
        for (const auto& entry : Log->Entries)
            refusals += entry.Message == QStringLiteral("Signature upload refused") ? 1 : 0;
        EXPECT_EQ(refusals, row.RefusalsLogged);
        WaitForIdle();
    }
}

TEST_F(UserDataUploadServiceTest, MissingCollaboratorsAreNamedInOrder)
{
    // Each row supplies one collaborator more than the last. The first row lacks all three and
    // still expects "dataRepository", which fixes the order in which they are checked.
    const std::vector<std::pair<std::function<void()>, const char*>> rows = {
        {[&] { UserDataUploadService::Create(nullptr, nullptr, nullptr); }, "dataRepository"},
        {[&] { UserDataUploadService::Create(Repository, nullptr, nullptr); }, "userCloudService"},
        {[&] { UserDataUploadService::Create(Repository, Users, nullptr); }, "cloudState"},
    };
    for (const auto& [make, name] : rows) {
        try {
            make();
            // Reached only when Create accepted the null. An exception of another type is not
            // caught here and fails the test by itself.
            ADD_FAILURE() << name;
        } catch (const Shared::Diagnostics::ArgumentNullException& e) {
            EXPECT_EQ(e.ParamName(), QString::fromLatin1(name));
        }
    }
}

} // namespace user_data_upload_service_test
} // namespace Kestrova::Cloud::Services
