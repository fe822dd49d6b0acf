// The user's signatures in the cloud cache: the service's list, the queue of
// local commands, the combined stream and the user-data markers.
#include "CloudCacheFixture.h"

namespace Kestrova::Cloud::Services {
namespace user_signatures_cache_test {

using Data::PendingUserDataUploadDto;
using Data::UploadUserSignatureDto;
using Data::User::UserSignatureDto;
using Enumerations::CommandState;
using Enumerations::UserSignatureAction;
using Testing::CloudCacheFixture;
using Testing::Recorder;
using SignatureList = QList<UserSignatureDto>;
using MarkerList = QList<PendingUserDataUploadDto>;

// Public members, because the case lambdas below reach them through a UserSignaturesCacheTest
// reference, which protected access from the generated test class would not allow. The helpers
// turn stored lists into short strings, so one comparison checks ids, order and length together.
class UserSignaturesCacheTest : public CloudCacheFixture
{
public:
    static UserSignatureDto Signature(const char* id, const char* name = "")
    {
        UserSignatureDto signature;
        signature.Id = QString::fromLatin1(id);
        signature.Name = QString::fromLatin1(name);
        return signature;
    }
    // The signature inside carries an id but no name, so a queued copy can be told from a service
    // copy that was given one.
    static UploadUserSignatureDto Command(const char* id, UserSignatureAction action,
                                          CommandState state = CommandState::Pending)
    {
        UploadUserSignatureDto command;
        command.Data.UserSignature = Signature(id);
        command.Data.UserSignatureAction = action;
        command.State = state;
        return command;
    }
    // Keeps the list's order: s1 and s2 give "s1,s2", an empty list gives an empty string.
    static QString Ids(const SignatureList& list)
    {
        QStringList ids;
        for (const auto& s : list)
            ids.append(s.Id);
        return ids.join(QLatin1Char(','));
    }
    // "<id>/<action>/<state>" of the stored queue, oldest first.
    QString Queue(DataRepository& r)
    {
        QStringList texts;
        // Actions and states are printed as their enum numbers: a pending remove of s1 reads
        // "s1/1/0", a sent add "s1/0/1". Renumbering either enum changes the expected texts.
        for (const auto& c : Wait(r.GetPendingUserSignatureCommands()))
            texts.append(c.Data.UserSignature.Id + QLatin1Char('/') +
                         QString::number(int(c.Data.UserSignatureAction)) + QLatin1Char('/') +
                         QString::number(int(c.State)));
        return texts.join(QLatin1Char(','));
    }
    // Reads the stored list by its key, past the combined stream, so queued commands do not show
    // here. A missing entry and an empty list look the same; a test that must tell them apart asks
    // GetFileData itself.
    QString Server(DataRepository& r)
    {
        return Ids(Wait(r.GetFileData<SignatureList>(DataRepository::UserSignaturesKey)).value_or(SignatureList()));
    }
};

struct SignatureCase
{
    const char* Name;
    // Returns void because the ASSERT macros need it. A failed ASSERT leaves only its own row, and
    // the loop goes on with the next.
    std::function<void(UserSignaturesCacheTest&, DataRepository&)> Check;
};

TEST_F(UserSignaturesCacheTest, TheQueueTheServicesListAndTheCombinedStreamAgree)
{
    using Action = UserSignatureAction;
    const SignatureCase cases[] = {
        {"nothing stored reads as empty and the queue update writes nothing",
         [](UserSignaturesCacheTest& t, DataRepository& r) {
             // Subscribing to an empty store has to deliver one empty list rather than stay
             // silent; the ASSERT guards the Last() that follows.
             Recorder<SignatureList> lists(t.Wait(r.GetUserSignatures()));
             ASSERT_EQ(lists.Count(), 1u);
             EXPECT_TRUE(lists.Last().isEmpty());
             EXPECT_TRUE(t.Wait(r.GetPendingUserSignatureCommands()).isEmpty());
             t.Wait(r.UpdatePendingSignatureCommands({t.Command("s1", Action::Add, CommandState::Sent)}));
             // Tests that the optional has no value, which is stricter than an empty list:
             // updating a command that was not queued must not create the entry.
             EXPECT_FALSE(t.Wait(r.GetFileData<QList<UploadUserSignatureDto>>(DataRepository::PendingUserSignaturesKey)));
         }},
        {"add then remove keeps the remove alone and takes the signature off the service's list",
         [](UserSignaturesCacheTest& t, DataRepository& r) {
             t.Wait(r.SetUserSignatures({t.Signature("s1"), t.Signature("s2")}));
             Recorder<SignatureList> lists(t.Wait(r.GetUserSignatures()));
             t.Wait(r.AddPendingUserSignatureCommand(t.Command("s1", Action::Add)));
             t.Wait(r.AddPendingUserSignatureCommand(t.Command("s1", Action::Remove)));
             // One command is left for s1, with action 1 (remove) and state 0 (pending); the
             // earlier add is gone instead of standing in front of it.
             EXPECT_EQ(t.Queue(r), "s1/1/0");
             EXPECT_EQ(t.Server(r), "s2");
             EXPECT_EQ(t.Ids(lists.Last()), "s2");
         }},
        {"an add of a signature the service holds keeps the service's copy",
         [](UserSignaturesCacheTest& t, DataRepository& r) {
             // The name marks the service's copy. The queued add of the same id has none, so the
             // name found at the end tells which copy the combined list kept.
             t.Wait(r.SetUserSignatures({t.Signature("s1", "service")}));
             t.Wait(r.AddPendingUserSignatureCommand(t.Command("s1", Action::Add)));
             Recorder<SignatureList> lists(t.Wait(r.GetUserSignatures()));
             // Counts the text "s1" inside the joined ids, so an id such as "s10" in this row
             // would be counted too.
             ASSERT_EQ(t.Ids(lists.Last()).count(QLatin1String("s1")), 1);
             EXPECT_EQ(lists.Last().last().Name, "service");
         }},
        {"queueing the same command twice announces only once",
         [](UserSignaturesCacheTest& t, DataRepository& r) {
             Recorder<SignatureList> lists(t.Wait(r.GetUserSignatures()));
             Recorder<MarkerList> markers(t.Wait(r.GetPendingUserDataUploads()));
             t.Wait(r.AddPendingUserSignatureCommand(t.Command("s1", Action::Add)));
             // Counts are compared with those after the first command, so the row does not depend
             // on how many publications came before.
             const auto signaturesAfterFirst = lists.Count();
             const auto markersAfterFirst = markers.Count();
             t.Wait(r.AddPendingUserSignatureCommand(t.Command("s1", Action::Add)));
             EXPECT_EQ(lists.Count(), signaturesAfterFirst);
             EXPECT_EQ(markers.Count(), markersAfterFirst);
         }},
        {"two commands leave one marker, published after each",
         [](UserSignaturesCacheTest& t, DataRepository& r) {
             Recorder<MarkerList> markers(t.Wait(r.GetPendingUserDataUploads()));
             t.Wait(r.AddPendingUserSignatureCommand(t.Command("s1", Action::Add)));
             t.Wait(r.AddPendingUserSignatureCommand(t.Command("s2", Action::Add)));
             // One publication for the subscription and one for each command. Entry 1 belongs to
             // s1 and the last to s2; both hold a single marker, so the second command did not add
             // another.
             ASSERT_EQ(markers.Count(), 3u);
             EXPECT_EQ(markers.Values()[1].size(), 1);
             EXPECT_EQ(markers.Last().size(), 1);
             EXPECT_EQ(markers.Last().first().Type, Enumerations::DataType::Signature);
             t.Wait(r.ClearPendingUserDataUploads(markers.Last()));
             // The arrow needs a value in the optional: clearing is expected to leave a stored
             // empty list, not to drop the entry.
             EXPECT_TRUE(t.Wait(r.GetFileData<MarkerList>(DataRepository::PendingUserDataUploadsKey))->isEmpty());
         }},
        {"the service's list is published combined with the queue, and only while someone listens",
         [](UserSignaturesCacheTest& t, DataRepository& r) {
             // Stored before anyone subscribes. Had it been published, a bare "s1" would stand
             // first in the expected sequence.
             t.Wait(r.SetUserSignatures({t.Signature("s1")}));
             t.Wait(r.AddPendingUserSignatureCommand(t.Command("offline", Action::Add)));
             Recorder<SignatureList> lists(t.Wait(r.GetUserSignatures()));
             t.Wait(r.SetUserSignatures({t.Signature("s1"), t.Signature("s2")}));
             QStringList seen;
             for (const auto& list : lists.Values())
                 seen.append(t.Ids(list));
             // The queueing's publication, the read's, the new list's; the
             // first list went unpublished.
             EXPECT_EQ(seen, (QStringList{"s1,offline", "s1,offline", "s1,s2,offline"}));
         }},
        {"queue updates: acknowledged leaves, sent moves to the end, unknown changes nothing",
         [](UserSignaturesCacheTest& t, DataRepository& r) {
             t.Wait(r.AddPendingUserSignatureCommand(t.Command("s1", Action::Add)));
             t.Wait(r.AddPendingUserSignatureCommand(t.Command("s2", Action::Add)));
             t.Wait(r.AddPendingUserSignatureCommand(t.Command("s3", Action::Remove)));
             // The queue starts as s1, s2, s3. Sent s1 goes to the end (s2, s3, s1), acknowledged
             // s2 leaves (s3, s1), and s9 matches nothing and is not added.
             t.Wait(r.UpdatePendingSignatureCommands({t.Command("s1", Action::Add, CommandState::Sent),
                                                      t.Command("s2", Action::Add, CommandState::Acknowledged),
                                                      t.Command("s9", Action::Add, CommandState::Sent)}));
             EXPECT_EQ(t.Queue(r), "s3/1/0,s1/0/1");
         }},
        {"adding to and removing from the service's list publishes the combined list",
         [](UserSignaturesCacheTest& t, DataRepository& r) {
             // Subscribed first, since changes to the service's list are published only while
             // someone listens.
             Recorder<SignatureList> lists(t.Wait(r.GetUserSignatures()));
             t.Wait(r.AddPendingUserSignatureCommand(t.Command("q", Action::Add)));
             t.Wait(r.AddUserSignatures(t.Signature("s1")));
             // The repeated add must leave one s1 in the stored list.
             t.Wait(r.AddUserSignatures(t.Signature("s1")));
             EXPECT_EQ(t.Server(r), "s1");
             EXPECT_EQ(t.Ids(lists.Last()), "s1,q");
             const auto before = lists.Count();
             t.Wait(r.RemoveUserSignature(QStringLiteral("s1")));
             t.Wait(r.RemoveUserSignature(QStringLiteral("s1")));
             // The first removal publishes and the second finds nothing to remove, so two calls
             // raise the count by one.
             EXPECT_EQ(lists.Count(), before + 1);
             EXPECT_EQ(t.Ids(lists.Last()), "q");
         }},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.Name);
        // A fresh repository for each row, so no row sees another's queue or lists and their order
        // is free.
        auto repository = FreshRepository();
        row.Check(*this, *repository);
    }
}

TEST_F(UserSignaturesCacheTest, ALateSubscriberReceivesEveryListOldestFirst)
{
    {
        // This recorder is needed for the two lists to be published at all. It goes out of scope
        // before the late one subscribes, so what the late one sees comes from the stream's
        // history.
        Recorder<SignatureList> first(Wait(Repository->GetUserSignatures()));
        Wait(Repository->SetUserSignatures({Signature("s1")}));
        Wait(Repository->SetUserSignatures({Signature("s1"), Signature("s2")}));
    }
    Recorder<SignatureList> late(Wait(Repository->GetUserSignatures()));
    std::vector<QString> seen;
    for (const auto& list : late.Values())
        seen.push_back(Ids(list));
    // The first subscriber's empty start, both lists, and the republished
    // current list for the late one.
    EXPECT_EQ(seen, (std::vector<QString>{"", "s1", "s1,s2", "s1,s2"}));
}

TEST_F(UserSignaturesCacheTest, ASwitchOfUserPublishesTheNewUsersSignaturesAndMarkers)
{
    // No user is set before this: the test relies on the fixture starting as user-a, since a1 is
    // expected back once that user is set again.
    Wait(Repository->SetUserSignatures({Signature("a1")}));
    Wait(Repository->AddPendingUserSignatureCommand(Command("offline", UserSignatureAction::Add)));
    State->SetUser(QStringLiteral("user-b"));
    Wait(Repository->SetUserSignatures({Signature("b1")}));
    State->SetUser(QStringLiteral("user-a"));
    Recorder<SignatureList> lists(Wait(Repository->GetUserSignatures()));
    Recorder<MarkerList> markers(Wait(Repository->GetPendingUserDataUploads()));
    // Publications after a switch may arrive later, so the state is polled. ASSERT, because the
    // steps below mean something only from this known start.
    ASSERT_TRUE(WaitUntil([&] { return Ids(lists.Last()) == "a1,offline" && markers.Last().size() == 1; }));

    struct Switch
    {
        const char* User;
        const char* Signatures;
        qsizetype Markers;
    };
    // user-b has a list but no queue, hence no marker. Returning to user-a shows that its queued
    // command and marker outlived the switch.
    const Switch switches[] = {{"user-b", "b1", 0}, {"user-a", "a1,offline", 1}, {"", "", 0}};
    for (const Switch& to : switches) {
        SCOPED_TRACE(to.User);
        State->SetUser(QString::fromLatin1(to.User));
        // Each step's values differ from the step before: seeing them means they were published.
        EXPECT_TRUE(WaitUntil([&] { return Ids(lists.Last()) == to.Signatures && markers.Last().size() == to.Markers; }))
            << Ids(lists.Last()).toStdString() << " / " << markers.Last().size();
    }
}

} // namespace user_signatures_cache_test
} // namespace Kestrova::Cloud::Services
