/*
 * Checks how the tag service keeps tag counts per document and how it sends tag changes to the web
 * service. The local half is driven through AddDocumentTags and RemoveDocumentTags, and its
 * results are read from the overview, the counts and the two events. The remote half goes through
 * Add and Remove, with the real WebService talking to a local HTTP server whose replies are queued
 * before each call. The fixture records what the events raise, so a test can tell a change that
 * was reported from one that only changed the counts.
 */
#include "Services/Web/WebServiceFakes.h"
#include "Views/Dashboard/v2/DashboardFakes.h"

#include "Kv.App/Views/Dashboard/v2/Tags/FileTagService.h"

#include "Kv.Cloud/AppData/AppCloudState.h"
#include "Kv.Cloud/Services/ApiVersionService.h"
#include "Kv.Cloud/Services/WebService.h"

#include "KvTesting/LocalHttpServer.h"
#include "KvTesting/RecordingLoggingService.h"
#include "KvTesting/WaitFor.h"

#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace file_tag_service_test {

using namespace Kestrova;
using Kestrova::Testing::LocalHttpServer;
using Kestrova::Testing::WaitFor;
using Views::Dashboard::v2::Tags::FileTagService;
using Views::Dashboard::v2::Tags::IFileTagService;
using Views::Dashboard::v2::Tags::TagPtr;

// Gives a set, so a repeated name counts once and the order of the arguments is lost. The names
// are read as UTF-8.
QSet<QString> Names(std::initializer_list<const char*> names)
{
    QSet<QString> set;
    for (const char* name : names)
        set.insert(QString::fromUtf8(name));
    return set;
}

class FileTagServiceTest : public Shared::Diagnostics::Logging::Testing::LoggerFixture
{
protected:
    // The test's thread is the UI thread, where the service's calls come back.
    FileTagServiceTest()
    {
        // The members, the service among them, are already built when this body runs. Registration
        // only has to come before the first call a test makes.
        Shared::Diagnostics::UIThreadRegistry::Register();
        // The first request of a test carries t1, which the check of the authorization header
        // relies on.
        Session->Tokens = {QStringLiteral("t1"), QStringLiteral("t2"), QStringLiteral("t3")};
        // Each raise is appended as one list, so Added.size() counts events and not names. An
        // event with no names still adds an empty list.
        added = service.TagAdded.Subscribe([this](IFileTagService&, const QList<QString>& names) { Added.append(names); });
        removed = service.TagRemoved.Subscribe([this](IFileTagService&, const QList<QString>& names) { Removed.append(names); });
    }
    // The body runs before the members are destroyed, so the thread is unregistered while the
    // service still exists.
    ~FileTagServiceTest() override { Shared::Diagnostics::UIThreadRegistry::Unregister(); }

    // name -> count, as the overview holds it.
    QMap<QString, int> Overview() const
    {
        // The map sorts by name, so comparisons with it don't depend on the overview's order.
        QMap<QString, int> counts;
        for (const TagPtr& tag : service.TagsOverview())
            counts.insert(tag->Name(), tag->Count());
        return counts;
    }

    // Members are built in the order they are declared, and the order matters: Web takes Device,
    // Session, Model and CloudState, and the service takes Web and the server's address. Moving
    // one above what it uses would pass on something not yet built.
    LocalHttpServer Server;
    std::shared_ptr<Cloud::Services::Testing::OnlineDevice> Device = std::make_shared<Cloud::Services::Testing::OnlineDevice>();
    std::shared_ptr<Cloud::Services::Testing::FakeAuthentication> Session =
        std::make_shared<Cloud::Services::Testing::FakeAuthentication>();
    std::shared_ptr<Cloud::Services::Testing::CloudModel> Model = std::make_shared<Cloud::Services::Testing::CloudModel>();
    std::shared_ptr<AppData::User::AppCloudState> CloudState = std::make_shared<AppData::User::AppCloudState>(Device);
    std::shared_ptr<Cloud::Services::WebService> Web =
        std::make_shared<Cloud::Services::WebService>(Device, Session, Model, CloudState);
    FileTagService service{Web, std::make_shared<Cloud::Services::DashboardAddresses>(Server.Url(QStringLiteral("/api/v1")).toString())};
    std::shared_ptr<Shared::Diagnostics::Logging::Testing::RecordingLoggingService> Sink = AttachSink();
    QList<QList<QString>> Added;
    QList<QList<QString>> Removed;
    // Declared after the lists and the service, so both connections are destroyed before the lists
    // their handlers write to.
    Shared::Types::Framework::EventConnection added;
    Shared::Types::Framework::EventConnection removed;
};

TEST_F(FileTagServiceTest, CountsFollowTheLatestSetOfEachDocumentInAnyOrder)
{
    // After these three calls a is carried by one document, b by three and c by one.
    service.AddDocumentTags(Names({"a", "b"}), QStringLiteral("d1"));
    service.AddDocumentTags(Names({"b"}), QStringLiteral("d2"));
    service.AddDocumentTags(Names({"b", "c"}), QStringLiteral("d3"));
    EXPECT_EQ(service.GetTagCount(QStringLiteral("b")), 3);
    // An unknown name counts as zero and is no error.
    EXPECT_EQ(service.GetTagCount(QStringLiteral("z")), 0);
    EXPECT_EQ(service.GetTagCount(QStringLiteral("B")), 0) << "names keep their case";

    // The same document again replaces its set.
    service.AddDocumentTags(Names({"c"}), QStringLiteral("d1"));
    // d1 went from {a, b} to {c}: a falls from 1 to 0, b from 3 to 2, and c rises from 1 to 2.
    EXPECT_EQ(service.GetTagCount(QStringLiteral("a")), 0);
    EXPECT_EQ(service.GetTagCount(QStringLiteral("c")), 2);
    // Still three, since the second report for d1 took the place of the first and was not
    // appended.
    EXPECT_EQ(service.DocumentTagsList().size(), 3);
    EXPECT_EQ((Overview()), (QMap<QString, int>{{"b", 2}, {"c", 2}})) << "a name gone everywhere leaves the overview";
}

TEST_F(FileTagServiceTest, TheOverviewIsOneListWhoseTagsLastWhileTheirNameDoes)
{
    // The address is taken while the overview is empty and compared after changes, so it shows
    // that the list is changed in place and a reference to it stays good.
    const QList<TagPtr>* overview = &service.TagsOverview();
    service.AddDocumentTags(Names({"a", "b"}), QStringLiteral("d1"));
    const TagPtr a = Overview().contains("a") ? service.TagsOverview()[0] : nullptr;
    ASSERT_TRUE(a);
    // Selection lives on the tag object. A tag rebuilt on each change would lose it, so it serves
    // as a mark here.
    a->SetIsSelected(true);
    service.AddDocumentTags(Names({"a"}), QStringLiteral("d2"));
    EXPECT_EQ(&service.TagsOverview(), overview);
    EXPECT_TRUE(service.TagsOverview().contains(a)) << "the same tag, still selected";
    EXPECT_TRUE(a->IsSelected());
    EXPECT_EQ(a->Count(), 2);
    // Forgetting d1 takes a from 2 to 1 and b from 1 to 0, and a name at zero leaves the list.
    service.RemoveDocumentTags(QStringLiteral("d1"));
    EXPECT_EQ((Overview()), (QMap<QString, int>{{"a", 1}}));
}

TEST_F(FileTagServiceTest, ReportingATagSetRaisesItsNamesAndKeepsACopy)
{
    // No set and an empty set differ. The first leaves the document unknown and raises nothing,
    // while the empty set below records the document and raises an event without names.
    service.AddDocumentTags(std::nullopt, QStringLiteral("d0"));
    EXPECT_TRUE(Added.isEmpty()) << "no set, no event";
    EXPECT_TRUE(service.DocumentTagsList().isEmpty());

    service.AddDocumentTags(QSet<QString>(), QStringLiteral("d1"));
    ASSERT_EQ(Added.size(), 1);
    EXPECT_TRUE(Added[0].isEmpty());
    EXPECT_EQ(service.DocumentTagsList().size(), 1) << "a document with no tags is known";

    QSet<QString> callers = Names({"x"});
    service.AddDocumentTags(callers, QStringLiteral("d2"));
    callers.insert(QStringLiteral("y"));
    EXPECT_EQ(service.GetTagCount(QStringLiteral("y")), 0) << "the caller's later change is not the document's";
    // The last entry is read because the first one is the empty list raised for d1.
    EXPECT_EQ(Added.last(), QList<QString>{QStringLiteral("x")});
}

TEST_F(FileTagServiceTest, ForgettingAnUnknownDocumentDoesNothing)
{
    service.AddDocumentTags(Names({"a"}), QStringLiteral("d1"));
    EXPECT_NO_THROW(service.RemoveDocumentTags(QStringLiteral("nobody")));
    EXPECT_TRUE(Removed.isEmpty());
    service.RemoveDocumentTags(QStringLiteral("d1"));
    ASSERT_EQ(Removed.size(), 1);
    // The event names the tags the forgotten document carried, though the caller passed only its
    // id.
    EXPECT_EQ(Removed[0], QList<QString>{QStringLiteral("a")});
    EXPECT_TRUE(service.TagsOverview().isEmpty());
}

TEST_F(FileTagServiceTest, AllTagsAreNewTagsEachCall)
{
    service.AddDocumentTags(Names({"a", "b"}), QStringLiteral("d1"));
    auto first = service.GetAllTags();
    ASSERT_EQ(first.size(), 2);
    // Selecting a returned tag must not reach the overview, which the loop below checks on its own
    // tags.
    first[0]->SetIsSelected(true);
    for (const TagPtr& tag : service.TagsOverview())
        EXPECT_FALSE(tag->IsSelected());
    // Compares pointers. The list held in first keeps its tags alive, so a new tag can't be given
    // the same address by chance.
    EXPECT_NE(service.GetAllTags()[0], first[0]);
}

TEST_F(FileTagServiceTest, AddingPostsOneNameWithABearerTokenAndACorrelationId)
{
    // The reply is queued before the call, so it is there when the request comes in.
    Server.Enqueue(200, "OK");
    EXPECT_TRUE(WaitFor(service.Add(QStringLiteral("x"), QStringLiteral("doc 1/2"))));
    ASSERT_EQ(Server.Requests.size(), 1u);
    const auto& request = Server.Requests[0];
    EXPECT_EQ(request.Method, "POST");
    // The space becomes %20 and the slash %2F. A bare slash would split the id into two path
    // segments.
    EXPECT_EQ(request.Target, "/api/v1/documents/doc%201%2F2/tags") << "the id is one encoded segment";
    // Compared as exact text, so the order of the keys, the missing spaces and the empty list sent
    // as [] all count.
    EXPECT_EQ(request.Body, R"({"addTags":["x"],"removeTags":[]})");
    EXPECT_EQ(request.Headers.at("authorization"), "Bearer t1");
    EXPECT_TRUE(request.Headers.at("content-type").startsWith("application/json"));
    // The id differs from call to call, so only its form is checked: 32 lowercase hex digits with
    // no dashes.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$"))
                    .match(QString::fromLatin1(request.Headers.at("x-correlationid")))
                    .hasMatch())
        << request.Headers.at("x-correlationid").toStdString();
    // A successful Add raises the event but counts nothing. Counts change when AddDocumentTags
    // reports the document's new set.
    EXPECT_EQ(Added, QList<QList<QString>>{{QStringLiteral("x")}});
    EXPECT_TRUE(service.TagsOverview().isEmpty()) << "the record brings the tag when it comes";
}

TEST_F(FileTagServiceTest, ARefusedOrUnreachableChangeIsFalseAndChangesNothing)
{
    service.AddDocumentTags(Names({"x"}), QStringLiteral("d1"));
    // The setup call above raised an event of its own. It is dropped so that the later check sees
    // only what the failed calls raise.
    Added.clear();
    Device->Online = false;
    EXPECT_FALSE(WaitFor(service.Remove(QStringLiteral("x"), QStringLiteral("d1"))));
    EXPECT_TRUE(Server.Requests.empty()) << "refused before sending";
    Device->Online = true;
    // Every attempt refused.
    for (int i = 0; i <= Cloud::Services::WebService::RetryCount; ++i)
        Server.Enqueue(400, "Bad Request");
    // The loop queued RetryCount + 1 refusals, one for the first attempt and one for each retry,
    // so no attempt meets a success.
    EXPECT_FALSE(WaitFor(service.Add(QStringLiteral("y"), QStringLiteral("d1"))));
    EXPECT_TRUE(Added.isEmpty());
    EXPECT_TRUE(Removed.isEmpty());
    EXPECT_EQ((Overview()), (QMap<QString, int>{{"x", 1}}));
    // Message and OtherInfo are joined for each entry, so the text is found whichever of the two
    // holds it.
    QStringList logged;
    for (const auto& entry : Sink->Entries)
        logged << entry.Message + QLatin1Char('|') + entry.OtherInfo;
    // Matched word for word, so a change to the logged wording must be made here too.
    EXPECT_TRUE(logged.join(QLatin1Char('\n')).contains(QStringLiteral("Fail to remove tag do document")))
        << logged.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(logged.join(QLatin1Char('\n')).contains(QStringLiteral("Fail to add new tag do document")));
}

TEST_F(FileTagServiceTest, RemovingKeepsANameOtherDocumentsCarry)
{
    service.AddDocumentTags(Names({"x", "y"}), QStringLiteral("d1"));
    service.AddDocumentTags(Names({"x"}), QStringLiteral("d2"));
    Server.Enqueue(200, "OK");
    EXPECT_TRUE(WaitFor(service.Remove(QStringLiteral("x"), QStringLiteral("d1"))));
    ASSERT_EQ(Server.Requests.size(), 1u);
    EXPECT_EQ(Server.Requests[0].Body, R"({"addTags":[],"removeTags":["x"]})");
    // Unlike Add, a successful Remove updates the local record at once: x falls from 2 to 1
    // because d2 still carries it, and y stays at 1.
    EXPECT_EQ((Overview()), (QMap<QString, int>{{"x", 1}, {"y", 1}}));
    EXPECT_EQ(Removed, QList<QList<QString>>{{QStringLiteral("x")}});

    // The service removed it from a document this one never heard of:
    // nothing here changes.
    Server.Enqueue(200, "OK");
    // The server answers 200, yet the result is false: a removal counts as done only when the
    // document is known here as well. That y exists on d1 makes no difference.
    EXPECT_FALSE(WaitFor(service.Remove(QStringLiteral("y"), QStringLiteral("d9"))));
    EXPECT_EQ((Overview()), (QMap<QString, int>{{"x", 1}, {"y", 1}}));
    EXPECT_EQ(Removed.size(), 1);
}

} // namespace file_tag_service_test
