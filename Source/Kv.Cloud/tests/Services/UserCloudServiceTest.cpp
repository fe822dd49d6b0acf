/*
 * Runs UserCloudService against a test server and a real DataRepository kept in a temporary
 * folder. Each replay is checked from several sides: what the caller is told, which requests
 * reached the server, what is left in the stored queue and what was logged. ServiceWith writes the
 * queue file and then builds Repository and the service over it, so StoredStates has a meaning
 * only after ServiceWith has run. The main test is a table whose rows each reset the server, sign
 * Ada in again, seed and break the service as needed, and then replay.
 */
#include "CloudEndpointFixture.h"

#include "Kv.Cloud/Services/DataRepository.h"
#include "Kv.Cloud/Services/UserCloudService.h"
#include "Kv.DataModel/Cloud/Serialization/CloudRecordJson.h"

#include "Kv.Shared.Services.UI/Storage/DirectoryWrapper.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace user_cloud_service_test {

using namespace Kestrova;
using namespace Kestrova::Cloud::Services;
using Kestrova::Cloud::Data::UploadUserSignatureDto;
using Kestrova::Cloud::Data::User::UserSignatureCommandDto;
using Kestrova::Cloud::Data::User::UserSignatureDto;
using Kestrova::Cloud::Enumerations::CommandState;
using Kestrova::Cloud::Enumerations::UserSignatureAction;
using Kestrova::Cloud::Testing::CloudEndpointFixture;

// Builds a command whose name follows from its id, so id "a" gives "Ada a". The state is not set
// here and stays at the type's default.
UploadUserSignatureDto Command(const QString& id, UserSignatureAction action, bool favourite = false)
{
    UserSignatureDto signature;
    signature.Id = id;
    signature.Name = QStringLiteral("Ada ") + id;
    signature.Company = QStringLiteral("Engines");
    signature.IsFavorite = favourite;
    return UploadUserSignatureDto(UserSignatureCommandDto(signature, action));
}

class UserCloudServiceTest : public CloudEndpointFixture
{
protected:
    void SetUp() override
    {
        CloudEndpointFixture::SetUp();
        ASSERT_TRUE(Folder.isValid());
        // ServiceWith writes the queue into a folder of this same name, so the two must be changed
        // together.
        CacheState->SetUserId(QStringLiteral("user-a"));
        Settings = std::make_shared<AppData::Settings::AppSettings>(Folder.filePath(QStringLiteral("local.json")),
                                                                    Folder.filePath(QStringLiteral("roaming.json")));
    }

    // A fresh cache holding these pending commands, and the service over it.
    std::shared_ptr<UserCloudService> ServiceWith(const QList<UploadUserSignatureDto>& pending)
    {
        // Each call counts up to a new folder, cache-1, then cache-2, so no row can see a queue
        // left by an earlier one.
        const QString path = Folder.filePath(QStringLiteral("cache-%1").arg(++Rows));
        // QFile does not create missing folders, so the user's folder has to exist before the file
        // is opened. The call makes the parent folders too.
        QDir().mkpath(path + QStringLiteral("/user-a"));
        QFile file(path + QStringLiteral("/user-a/") + DataRepository::PendingUserSignaturesKey);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Cloud::Serialization::Serialize(pending, Cloud::Serialization::JsonStyle::Cache));
        // Closing flushes the file, which must happen before the repository built next reads it.
        file.close();
        Repository = std::make_shared<DataRepository>(
            std::make_shared<Shared::Services::Storage::DirectoryWrapper>(path, Shared::Services::Storage::StorageType::LocalState),
            CacheState, Settings);
        return std::make_shared<UserCloudService>(Api, Web, Repository);
    }

    // Reads through the repository that the service was given, in queue order. Acknowledged
    // commands have left the queue, so they do not appear here.
    QList<CommandState> StoredStates()
    {
        QList<CommandState> states;
        for (const auto& command : Wait(Repository->GetPendingUserSignatureCommands()))
            states.append(command.State);
        return states;
    }

    // Puts a signature with nothing but an id straight onto the service for Ada, through the test
    // server's control route and not through the service under test.
    void SeedSignature(const QString& id)
    {
        Control("POST", QStringLiteral("/__test__/signatures"),
                {{QStringLiteral("userId"), AdaId()}, {QStringLiteral("signature"), QJsonObject{{QStringLiteral("id"), id}}}});
    }

    // The folder is deleted with this object. Members are destroyed in reverse order, so being
    // declared first keeps it on disk until Repository and Settings are gone.
    QTemporaryDir Folder;
    int Rows = 0;
    std::shared_ptr<Kestrova::Testing::CloudStateStub> CacheState = std::make_shared<Kestrova::Testing::CloudStateStub>();
    std::shared_ptr<AppData::Settings::AppSettings> Settings;
    std::shared_ptr<DataRepository> Repository;
};

TEST_F(UserCloudServiceTest, PendingCommandsAreReplayedOneAtATimeAndAcknowledgedAsTheyGo)
{
    const QString signatures = Api1(QStringLiteral("/users/me/signatures"));
    struct Row
    {
        const char* Name;
        QList<UploadUserSignatureDto> Commands;
        QStringList OnService;
        QList<QJsonObject> Faults;
        // Expected requests in order, with each repeat listed. When Fails is set, just the first
        // one is compared.
        QStringList Requests;
        // One entry for each command, at the same index. Acknowledged stands for a command that
        // should have left the queue, and any other state should still be stored.
        QList<CommandState> States;
        // True when the send is expected to throw to its caller instead of returning the accepted
        // ids.
        bool Fails = false;
        int UploadFailuresLogged = 0;
    };
    // The fault's details are taken by value, so the method and path can be added to the copy
    // before it is returned.
    const auto fault = [](const char* method, const QString& path, QJsonObject what) {
        what.insert(QStringLiteral("method"), QLatin1String(method));
        what.insert(QStringLiteral("path"), path);
        return what;
    };
    // A failing DELETE is sent four times in all, so the fault needs four statuses. With three,
    // the last attempt would get through and the command would not stay pending.
    const QJsonArray four500{500, 500, 500, 500};
    // One status is enough for the POST, because the row expects a 400 to be final and the request
    // to be sent once.
    const QJsonArray one400{400};
    const std::vector<Row> rows = {
        {"add then remove", {Command("a", UserSignatureAction::Add, true), Command("b", UserSignatureAction::Remove)}, {"b"}, {},
         {"POST " + signatures, "DELETE " + signatures + "/b"}, {CommandState::Acknowledged, CommandState::Acknowledged}},
        // The transport repeats a DELETE's failure statuses but 401 and 403
        // before it answers; a POST only when the service says it did nothing.
        {"a removal of one already gone", {Command("b", UserSignatureAction::Remove)}, {}, {},
         {"DELETE " + signatures + "/b", "DELETE " + signatures + "/b", "DELETE " + signatures + "/b",
          "DELETE " + signatures + "/b"},
         {CommandState::Acknowledged}},
        {"a removal answered 500 goes on", {Command("b", UserSignatureAction::Remove), Command("c", UserSignatureAction::Add)},
         {"b"}, {fault("DELETE", signatures + "/b", {{QStringLiteral("statuses"), four500}})},
         {"DELETE " + signatures + "/b", "DELETE " + signatures + "/b", "DELETE " + signatures + "/b",
          "DELETE " + signatures + "/b", "POST " + signatures},
         {CommandState::Pending, CommandState::Acknowledged}},
        {"an add the service holds", {Command("a", UserSignatureAction::Add)}, {"a"}, {}, {"POST " + signatures},
         {CommandState::Acknowledged}},
        {"an add answered 400 stays pending", {Command("a", UserSignatureAction::Add), Command("b", UserSignatureAction::Remove)},
         {"b"}, {fault("POST", signatures, {{QStringLiteral("statuses"), one400}})},
         {"POST " + signatures, "DELETE " + signatures + "/b"},
         {CommandState::Pending, CommandState::Acknowledged}, false, 1},
        {"a lost connection keeps what was done", {Command("a", UserSignatureAction::Add), Command("b", UserSignatureAction::Remove)},
         {"b"}, {fault("DELETE", signatures + "/b", {{QStringLiteral("drop"), true}})}, {"POST " + signatures},
         {CommandState::Acknowledged, CommandState::Pending}, true},
    };
    for (const Row& row : rows) {
        Server->Reset();
        // The reset is followed by a new user, and Ada is assigned before the token is made, since
        // the token and the seeding below both go by AdaId().
        Ada = Server->AddUser(QStringLiteral("ada@example.test"), QStringLiteral("pw-a"));
        Auth->Token = TokenFor(AdaId());
        for (const QString& id : row.OnService)
            SeedSignature(id);
        for (const QJsonObject& each : row.Faults)
            Server->AddFault(each);
        // Cleared after the row's setup, so the count further down covers just this replay.
        Log->Entries.clear();
        auto service = ServiceWith(row.Commands);

        bool failed = false;
        QStringList accepted;
        try {
            accepted = Wait(service->SendUserSignaturesCommands(row.Commands));
        } catch (const std::exception&) {
            // Accepted stays empty on this path, which is why it is compared only when nothing was
            // thrown.
            failed = true;
        }
        // An acknowledged command leaves the queue and is told back as accepted.
        QList<CommandState> remaining;
        QStringList acknowledged;
        // Splits the expected states into the ids to be told back and the states to be left. For
        // the lost connection, Acknowledged and Pending give {a} and {Pending}: the finished add
        // leaves the queue although the call as a whole throws.
        for (qsizetype i = 0; i < row.States.size(); ++i) {
            if (row.States[i] == CommandState::Acknowledged)
                acknowledged.append(row.Commands[i].Data.UserSignature.Id);
            else
                remaining.append(row.States[i]);
        }
        if (!failed) {
            EXPECT_EQ(accepted, acknowledged) << row.Name;
        }
        EXPECT_EQ(failed, row.Fails) << row.Name;
        // After a lost connection just the first request is compared, which leaves open how many
        // attempts at the dropped one the server noted.
        if (!row.Fails)
            EXPECT_EQ(Requests().join(QLatin1Char('\n')).toStdString(), row.Requests.join(QLatin1Char('\n')).toStdString()) << row.Name;
        else
            EXPECT_EQ(Requests().first(), row.Requests.first()) << row.Name;
        EXPECT_EQ(StoredStates(), remaining) << row.Name;
        // Only error entries with this exact text count. The add answered 400 expects one, while
        // the removal answered 500 expects none, although both commands stay pending.
        int logged = 0;
        for (const auto& entry : Log->Entries)
            logged += entry.IsError && entry.OtherInfo == QStringLiteral("Failed to upload signature") ? 1 : 0;
        EXPECT_EQ(logged, row.UploadFailuresLogged) << row.Name;
    }
}

TEST_F(UserCloudServiceTest, AReplayedAddIsNeverAFavourite)
{
    // The favourite flag is set both in the stored queue and in the commands sent, so a false flag
    // on the service must come from the replay.
    auto service = ServiceWith({Command("a", UserSignatureAction::Add, true)});
    Wait(service->SendUserSignaturesCommands({Command("a", UserSignatureAction::Add, true)}));
    const auto stored = Wait(service->GetSignatures());
    ASSERT_EQ(stored.size(), 1);
    EXPECT_FALSE(stored[0].IsFavorite);
    EXPECT_EQ(stored[0].Company, QStringLiteral("Engines"));
    // Marking the same signature afterwards does set the flag, which shows that the service can
    // store it and that the false above was not a gap there.
    EXPECT_TRUE(Wait(service->MarkSignatureAsFavorite(QStringLiteral("a"))));
    EXPECT_TRUE(Wait(service->GetSignature(QStringLiteral("a"))).IsFavorite);
}

} // namespace user_cloud_service_test
