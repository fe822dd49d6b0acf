// Two users, each in a whole application process of their own, against one
// reference cloud service on 127.0.0.1: both sign in and see their cloud
// documents, a collaborator link made by one and opened by the other
// shares the document, and ink drawn in one window reaches the other.
#include "PeerProcess.h"

#include "KvTesting/Artifacts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <optional>

namespace cloud_two_instances_test {

namespace {

using namespace cloud_two_instances;
using Kestrova::Testing::Cloud::ReferenceCloudService;

// What goes wrong on the road of one stroke from A's window to B's.
enum class Fault
{
    // Every hub connection cut without a close: both reconnect.
    EveryHubConnectionDropped,
    // The access tokens issued so far refused: the next call renews and goes on.
    AccessTokensRevoked,
    // The service killed once it has stored A's upload and before it answers,
    // then started again over the same folder on the same port.
    ServiceKilledDuringTheUpload,
    // The same, with the windows' hubs back only after A's upload went again,
    // so the service's records of it reach A only through the page's refresh.
    ServiceKilledAndTheHubsBackLate,
    // Every grant of A's ended, refresh tokens too: the session expires, its
    // question is answered Login and the agent signs in again.
    RefreshTokensRevoked,
};

std::string NameOf(const ::testing::TestParamInfo<Fault>& info)
{
    switch (info.param) {
    case Fault::EveryHubConnectionDropped:
        return "EveryHubConnectionDropped";
    case Fault::AccessTokensRevoked:
        return "AccessTokensRevoked";
    case Fault::ServiceKilledDuringTheUpload:
        return "ServiceKilledDuringTheUpload";
    case Fault::ServiceKilledAndTheHubsBackLate:
        return "ServiceKilledAndTheHubsBackLate";
    case Fault::RefreshTokensRevoked:
        return "RefreshTokensRevoked";
    }
    return "Unknown";
}

class CloudTwoInstancesTest : public ::testing::TestWithParam<Fault>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(cloud.Start()) << cloud.Error().toStdString();
        adaId = cloud.AddUser(QStringLiteral("ada@example.test"), QStringLiteral("engines-one"), QStringLiteral("Ada"),
                              QStringLiteral("Byron"))
                    .value(QStringLiteral("id"))
                    .toString();
        bobId = cloud.AddUser(QStringLiteral("bob@example.test"), QStringLiteral("engines-two"), QStringLiteral("Bob"),
                              QStringLiteral("Babbage"))
                    .value(QStringLiteral("id"))
                    .toString();
        ASSERT_FALSE(adaId.isEmpty());
        ASSERT_FALSE(bobId.isEmpty());
        shared = Seed(adaId, QStringLiteral("Difference engine notes"), 3, &sharedPages);
        ASSERT_FALSE(shared.isEmpty());
        ASSERT_FALSE(Seed(bobId, QStringLiteral("Analytical engine plans"), 1).isEmpty());

        const QString deployment = cloud.WriteDeploymentOverride();
        a = std::make_unique<PeerProcess>(QStringLiteral("a"), deployment);
        b = std::make_unique<PeerProcess>(QStringLiteral("b"), deployment);
        ASSERT_TRUE(a->Start()) << a->Log().toStdString();
        ASSERT_TRUE(b->Start()) << b->Log().toStdString();
        ASSERT_PRED1(IsOk, a->Ask(QStringLiteral("signin ada@example.test engines-one"))) << a->Log().toStdString();
    }

    void TearDown() override
    {
        if (HasFailure()) {
            // Both windows as they stood, where a person looks.
            QString name = QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
            name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("-"));
            for (const auto& [peer, label] : {std::pair{a.get(), "a"}, std::pair{b.get(), "b"}}) {
                const QString path = shots.filePath(QStringLiteral("failed-%1.png").arg(QLatin1String(label)));
                if (peer && IsOk(peer->Ask(QStringLiteral("screenshot %1").arg(path))))
                    Kestrova::Testing::KeepArtifact(
                        path, QStringLiteral(KV_TEST_ARTIFACTS),
                        QStringLiteral("cloud-two-instances-failed-%1-%2.png").arg(name, QLatin1String(label)));
                if (peer)
                    std::cerr << peer->Log().toStdString() << '\n';
            }
            // What reached the service last, to tell a call that never came from one left unanswered.
            const QJsonArray log = cloud.RequestLog();
            for (auto i = std::max<qsizetype>(0, log.size() - 25); i < log.size(); ++i) {
                const QJsonObject entry = log.at(i).toObject();
                std::cerr << "service: " << entry.value(QStringLiteral("method")).toString().toStdString() << ' '
                          << entry.value(QStringLiteral("path")).toString().toStdString() << ' '
                          << entry.value(QStringLiteral("status")).toInt() << '\n';
            }
        }
        a.reset();
        b.reset();
    }

    QString Seed(const QString& owner, const QString& title, int pages, QStringList* ids = nullptr)
    {
        return SeedDocument(cloud, owner, title, pages, ids);
    }

    // Bob takes Ada's collaborator link and both show the document, each
    // with its first page ready for the pen.
    void BothShowTheSharedDocument()
    {
        ASSERT_PRED1(IsOk, b->Ask(QStringLiteral("signin bob@example.test engines-two")));
        const QString link = a->Ask(QStringLiteral("link %1").arg(shared));
        ASSERT_PRED1(IsOk, link);
        const QString address = QStringLiteral("kestrovapdf:documents/links/%1/consume").arg(Value(link));
        ASSERT_PRED1(IsOk, b->Ask(QStringLiteral("open %1").arg(address)));
        ASSERT_PRED1(IsOk, a->Ask(QStringLiteral("open kestrovapdf:documents/%1").arg(shared)));
        const auto showsTheDocument = [this](const QString& answer) { return answer.contains(shared); };
        for (auto* peer : {a.get(), b.get()}) {
            const QString tabs = peer->AskUntil(QStringLiteral("tabs"), showsTheDocument);
            ASSERT_TRUE(showsTheDocument(tabs)) << tabs.toStdString();
            const QString page = peer->AskUntil(QStringLiteral("count 1"), IsOk);
            ASSERT_PRED1(IsOk, page) << page.toStdString();
            ASSERT_PRED1(IsOk, peer->Ask(QStringLiteral("settle")));
        }
    }

    // The annotations the service keeps on a page of the shared document;
    // null when it has no such page.
    std::optional<QJsonArray> StoredAnnotations(int page)
    {
        const auto state = cloud.Send("GET", QStringLiteral("/__test__/state"));
        for (const auto document : QJsonDocument::fromJson(state.Body).object().value(QStringLiteral("documents")).toArray())
            if (document.toObject().value(QStringLiteral("id")).toString() == shared)
                for (const auto stored : document.toObject().value(QStringLiteral("pages")).toArray())
                    if (stored.toObject().value(QStringLiteral("id")).toString() == sharedPages.value(page - 1))
                        return stored.toObject().value(QStringLiteral("annotations")).toArray();
        return std::nullopt;
    }

    int StoredOn(int page)
    {
        const auto stored = StoredAnnotations(page);
        return stored ? static_cast<int>(stored->size()) : -1;
    }

    // The page's one stored annotation; empty unless there is exactly one.
    QJsonObject StoredStroke(int page)
    {
        const auto stored = StoredAnnotations(page);
        return stored && stored->size() == 1 ? stored->first().toObject() : QJsonObject();
    }

    // Since that entry of the request log, the service refused a call for
    // its token, and a renewal came after it.
    bool RefusedThenRenewed(int since)
    {
        const QJsonArray log = cloud.RequestLog();
        bool refused = false;
        for (int i = since; i < log.size(); ++i) {
            const QJsonObject entry = log.at(i).toObject();
            const QString path = entry.value(QStringLiteral("path")).toString();
            const int status = entry.value(QStringLiteral("status")).toInt();
            if (path.startsWith(QLatin1String("/api/")) && status == 401)
                refused = true;
            else if (refused && path == u"/token" && entry.value(QStringLiteral("method")).toString() == u"POST" &&
                     status == 200)
                return true;
        }
        return false;
    }

    // Where A's commands for a page of the shared document go.
    QString UploadPath(int page) const
    {
        return QStringLiteral("/api/v1/documents/%1/data/%2/annotations").arg(shared, sharedPages.value(page - 1));
    }

    // Asks the service until the check holds or the wait is over.
    static bool ServiceUntil(const std::function<bool()>& check)
    {
        QElapsedTimer waited;
        waited.start();
        while (!check()) {
            if (waited.elapsed() > ConditionWaitMs)
                return false;
            // Nothing is due from the service: this only spaces the questions.
            QThread::msleep(100);
        }
        return true;
    }

    // The next upload to the page is stored, but its answer waits, and so
    // do the hub's pushes: neither window hears of it before the kill.
    void HoldTheAnswerToTheUploadOf(int page)
    {
        ASSERT_TRUE(cloud.Send("POST", QStringLiteral("/__test__/hub/hold"), R"({"hold":true})").Body.contains("held"));
        cloud.AddFault({{QStringLiteral("method"), QStringLiteral("POST")},
                        {QStringLiteral("path"), UploadPath(page)},
                        {QStringLiteral("holdAnswerMs"), 600000},
                        {QStringLiteral("times"), 1}});
    }

    void KillOnceStoredAndRestart(int page, bool hubsBackLate = false)
    {
        ASSERT_TRUE(ServiceUntil([&] { return StoredOn(page) > 0; })) << "the upload never came";
        // The log holds answered requests only: this upload has had no answer.
        ASSERT_EQ(cloud.CountRequests(QStringLiteral("POST"), UploadPath(page)), 0);
        cloud.Kill();
        ASSERT_TRUE(cloud.Restart()) << cloud.Error().toStdString();
        if (hubsBackLate) {
            // Both windows' hub negotiations wait out the upload's first retry.
            cloud.AddFault({{QStringLiteral("method"), QStringLiteral("POST")},
                            {QStringLiteral("path"), QStringLiteral("/api/v1/notification-hub/negotiate")},
                            {QStringLiteral("delayMs"), 8000},
                            {QStringLiteral("times"), 2}});
        }
        // Unanswered, the command is sent again on the upload's retry; the
        // service keeps it once and tells the windows again.
        ASSERT_TRUE(ServiceUntil([&] { return cloud.CountRequests(QStringLiteral("POST"), UploadPath(page)) > 0; }))
            << "A never sent the unanswered upload again";
    }

    // Since that entry of the request log, a call was refused for its token,
    // a sign-in through the browser came, and only after it the upload to the page went through.
    bool UploadSentOnlyAfterASignIn(int since, int page)
    {
        const QJsonArray log = cloud.RequestLog();
        bool refused = false;
        bool signedIn = false;
        for (int i = since; i < log.size(); ++i) {
            const QJsonObject entry = log.at(i).toObject();
            const QString path = entry.value(QStringLiteral("path")).toString();
            const QString method = entry.value(QStringLiteral("method")).toString();
            const int status = entry.value(QStringLiteral("status")).toInt();
            if (path.startsWith(QLatin1String("/api/")) && status == 401)
                refused = true;
            else if (refused && method == u"GET" && path == u"/authorize")
                signedIn = true;
            else if (method == u"POST" && path == UploadPath(page) && status == 200)
                return signedIn;
        }
        return false;
    }

    // The answer "ok <count>".
    static std::function<bool(const QString&)> Counts(int count)
    {
        return [count](const QString& answer) { return answer == QStringLiteral("ok %1").arg(count); };
    }

    static std::function<bool(const QString&)> SomeInk()
    {
        return [](const QString& answer) { return IsOk(answer) && Value(answer).toInt() > 0; };
    }

    // Both windows, where a person looks.
    void KeepScreenshots()
    {
        ASSERT_TRUE(shots.isValid());
        for (const auto& [peer, name] : {std::pair{a.get(), "a"}, std::pair{b.get(), "b"}}) {
            const QString path = shots.filePath(QStringLiteral("%1.png").arg(QLatin1String(name)));
            ASSERT_PRED1(IsOk, peer->Ask(QStringLiteral("screenshot %1").arg(path)));
            EXPECT_TRUE(Kestrova::Testing::KeepArtifact(path, QStringLiteral(KV_TEST_ARTIFACTS),
                                                        QStringLiteral("cloud-two-instances-%1.png").arg(QLatin1String(name))));
        }
    }

    static std::function<bool(const QString&)> Lists(const QStringList& titles)
    {
        return [titles](const QString& answer) {
            if (!IsOk(answer))
                return false;
            const QStringList listed = Value(answer).split(QLatin1Char('|'), Qt::SkipEmptyParts);
            for (const auto& title : titles)
                if (!listed.contains(title))
                    return false;
            return true;
        };
    }

    ReferenceCloudService cloud;
    QTemporaryDir shots;
    QString adaId;
    QString bobId;
    QString shared;
    QStringList sharedPages;
    std::unique_ptr<PeerProcess> a;
    std::unique_ptr<PeerProcess> b;
};

TEST_F(CloudTwoInstancesTest, BothSignInAndACollaboratorLinkSharesTheDocument)
{
    ASSERT_PRED1(IsOk, b->Ask(QStringLiteral("signin bob@example.test engines-two"))) << b->Log().toStdString();

    // Each one's cached list, as the home screen shows it, names their own documents only.
    const QString adaList = a->AskUntil(QStringLiteral("documents"), Lists({QStringLiteral("Difference engine notes")}));
    EXPECT_TRUE(Lists({QStringLiteral("Difference engine notes")})(adaList)) << adaList.toStdString();
    EXPECT_FALSE(adaList.contains(QLatin1String("Analytical engine plans"))) << adaList.toStdString();
    const QString bobList = b->AskUntil(QStringLiteral("documents"), Lists({QStringLiteral("Analytical engine plans")}));
    EXPECT_TRUE(Lists({QStringLiteral("Analytical engine plans")})(bobList)) << bobList.toStdString();
    EXPECT_FALSE(bobList.contains(QLatin1String("Difference engine notes"))) << bobList.toStdString();

    // Ada makes a collaborator link; Bob's program is started with it and hands it on.
    const QString link = a->Ask(QStringLiteral("link %1").arg(shared));
    ASSERT_PRED1(IsOk, link);
    EXPECT_EQ(b->HandOn(QStringLiteral("kestrovapdf:documents/links/%1/consume").arg(Value(link))), 0);

    const auto both = Lists({QStringLiteral("Analytical engine plans"), QStringLiteral("Difference engine notes")});
    const QString shown = b->AskUntil(QStringLiteral("documents"), both);
    EXPECT_TRUE(both(shown)) << shown.toStdString();

    ASSERT_NO_FATAL_FAILURE(KeepScreenshots());
}

TEST_F(CloudTwoInstancesTest, InkDrawnInOneWindowReachesTheOther)
{
    ASSERT_NO_FATAL_FAILURE(BothShowTheSharedDocument());
    ASSERT_PRED1(IsOk, a->Ask(QStringLiteral("stroke 1")));
    ASSERT_PRED1(IsOk, b->Ask(QStringLiteral("stroke 2")));
    EXPECT_EQ(a->AskUntil(QStringLiteral("count 1"), Counts(1)), QStringLiteral("ok 1"));

    // Within a generous wait, B's page 1 has A's ink along the stroke, and
    // B's stroke is on A's page 2.
    const QString bSees = b->AskUntil(QStringLiteral("dark 1"), SomeInk());
    EXPECT_PRED1(SomeInk(), bSees) << bSees.toStdString();
    // The tiles can show the ink before the page's list holds the annotation.
    EXPECT_EQ(b->AskUntil(QStringLiteral("count 1"), Counts(1)), QStringLiteral("ok 1"));
    // A page listens once it comes into view: a document opened at its fit
    // shows page 1 alone, so A looks at page 2 before counting there.
    const QString aSees = a->AskUntil(QStringLiteral("dark 2"), SomeInk());
    EXPECT_PRED1(SomeInk(), aSees) << aSees.toStdString();
    EXPECT_EQ(a->AskUntil(QStringLiteral("count 2"), Counts(1)), QStringLiteral("ok 1"));
    EXPECT_EQ(StoredOn(1), 1);
    EXPECT_EQ(StoredOn(2), 1);

    // Both strokes in both windows, where the screenshots show them.
    for (auto* peer : {a.get(), b.get()}) {
        ASSERT_PRED1(IsOk, peer->Ask(QStringLiteral("show 1 2")));
        for (const char* page : {"dark 1", "dark 2"}) {
            const QString seen = peer->AskUntil(QString::fromLatin1(page), SomeInk());
            EXPECT_PRED1(SomeInk(), seen) << page << ": " << seen.toStdString();
        }
    }
    ASSERT_NO_FATAL_FAILURE(KeepScreenshots());
}

// Both windows show the document, the fault strikes around A's stroke on
// page 1, and B ends with that stroke exactly once, as the service keeps it.
TEST_P(CloudTwoInstancesTest, AStrokeArrivesOnceThroughTheFault)
{
    ASSERT_NO_FATAL_FAILURE(BothShowTheSharedDocument());
    const auto before = static_cast<int>(cloud.RequestLog().size());
    switch (GetParam()) {
    case Fault::EveryHubConnectionDropped:
        ASSERT_EQ(cloud.Send("POST", QStringLiteral("/__test__/hub/drop"), "{}").Status, 200);
        break;
    case Fault::AccessTokensRevoked:
        cloud.RevokeAccessTokens();
        break;
    case Fault::ServiceKilledDuringTheUpload:
    case Fault::ServiceKilledAndTheHubsBackLate:
        ASSERT_NO_FATAL_FAILURE(HoldTheAnswerToTheUploadOf(1));
        break;
    case Fault::RefreshTokensRevoked:
        ASSERT_PRED1(IsOk, a->Ask(QStringLiteral("answer SessionExpiredLogin 1")));
        cloud.Revoke(adaId);
        break;
    }

    ASSERT_PRED1(IsOk, a->Ask(QStringLiteral("stroke 1")));
    if (GetParam() == Fault::ServiceKilledDuringTheUpload || GetParam() == Fault::ServiceKilledAndTheHubsBackLate) {
        ASSERT_NO_FATAL_FAILURE(KillOnceStoredAndRestart(1, GetParam() == Fault::ServiceKilledAndTheHubsBackLate));
    }
    const QString bCounts = b->AskUntil(QStringLiteral("count 1"), Counts(1));
    EXPECT_EQ(bCounts, QStringLiteral("ok 1"));
    const QString bSees = b->AskUntil(QStringLiteral("dark 1"), SomeInk());
    EXPECT_PRED1(SomeInk(), bSees) << bSees.toStdString();
    EXPECT_EQ(a->Ask(QStringLiteral("count 1")), QStringLiteral("ok 1"));
    EXPECT_EQ(StoredOn(1), 1);
    if (GetParam() == Fault::AccessTokensRevoked) {
        EXPECT_TRUE(RefusedThenRenewed(before));
    }
    if (GetParam() == Fault::RefreshTokensRevoked) {
        EXPECT_EQ(a->Ask(QStringLiteral("asked SessionExpiredLogin")), QStringLiteral("ok 1"));
        EXPECT_TRUE(UploadSentOnlyAfterASignIn(before, 1));
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, CloudTwoInstancesTest,
                         ::testing::Values(Fault::EveryHubConnectionDropped, Fault::AccessTokensRevoked,
                                           Fault::ServiceKilledDuringTheUpload, Fault::ServiceKilledAndTheHubsBackLate,
                                           Fault::RefreshTokensRevoked),
                         NameOf);

// Signed out, a share link asks for the sign-in first: declined, it opens
// nothing and joins no one; accepted, the agent signs in and the document opens.
TEST_F(CloudTwoInstancesTest, AShareLinkOpenedSignedOutOpensOnceSignedIn)
{
    const QString link = a->Ask(QStringLiteral("link %1").arg(shared));
    ASSERT_PRED1(IsOk, link);
    const QString address = QStringLiteral("kestrovapdf:documents/links/%1/consume").arg(Value(link));
    ASSERT_PRED1(IsOk, b->Ask(QStringLiteral("agent bob@example.test engines-two")));

    // The question's buttons: "SignIn" (1) and "Cancel" (2).
    ASSERT_PRED1(IsOk, b->Ask(QStringLiteral("answer SignIn 2")));
    ASSERT_PRED1(IsOk, b->Ask(QStringLiteral("open %1").arg(address)));
    EXPECT_EQ(b->AskUntil(QStringLiteral("asked SignIn"), Counts(1)), QStringLiteral("ok 1"));
    EXPECT_FALSE(b->Ask(QStringLiteral("tabs")).contains(shared));

    ASSERT_PRED1(IsOk, b->Ask(QStringLiteral("answer SignIn 1")));
    ASSERT_PRED1(IsOk, b->Ask(QStringLiteral("open %1").arg(address)));
    const auto showsTheDocument = [this](const QString& answer) { return answer.contains(shared); };
    const QString tabs = b->AskUntil(QStringLiteral("tabs"), showsTheDocument);
    EXPECT_TRUE(showsTheDocument(tabs)) << tabs.toStdString() << b->Log().toStdString();
    EXPECT_EQ(b->Ask(QStringLiteral("asked SignIn")), QStringLiteral("ok 2"));
    EXPECT_EQ(Value(tabs).count(shared), 1) << tabs.toStdString();
}

// An invitation accepted through its address opens the document it is for.
TEST_F(CloudTwoInstancesTest, AnAcceptedInvitationOpensTheDocument)
{
    ASSERT_PRED1(IsOk, a->Ask(QStringLiteral("invite %1 bob@example.test").arg(shared)));
    const auto state = QJsonDocument::fromJson(cloud.Send("GET", QStringLiteral("/__test__/state")).Body).object();
    const QStringList invitations = state.value(QStringLiteral("invitations")).toObject().keys();
    ASSERT_EQ(invitations.size(), 1);
    ASSERT_PRED1(IsOk, b->Ask(QStringLiteral("signin bob@example.test engines-two")));
    ASSERT_PRED1(IsOk,
                 b->Ask(QStringLiteral("open kestrovapdf:documents/invites/%1/accept").arg(invitations.front())));
    const auto showsTheDocument = [this](const QString& answer) { return answer.contains(shared); };
    const QString tabs = b->AskUntil(QStringLiteral("tabs"), showsTheDocument);
    EXPECT_TRUE(showsTheDocument(tabs)) << tabs.toStdString();
    EXPECT_PRED1(IsOk, b->AskUntil(QStringLiteral("count 1"), IsOk));
}

// The rectangle of a "where" answer moved by the offset, in the same form.
QString Shifted(const QString& where, double dx, double dy)
{
    const QStringList corners = Value(where).split(QLatin1Char(' '));
    if (corners.size() != 4)
        return {};
    const double offsets[] = {dx, dy, dx, dy};
    QStringList moved;
    for (int i = 0; i < 4; ++i)
        moved << QString::number(corners[i].toDouble() + offsets[i], 'f', 2);
    return QStringLiteral("ok ") + moved.join(QLatin1Char(' '));
}

// Both move the same stroke by a different offset at nearly the same
// moment: the service keeps one of the moves, and both windows end with it.
TEST_F(CloudTwoInstancesTest, AStrokeMovedInBothWindowsAtOnceEndsInOnePlace)
{
    ASSERT_NO_FATAL_FAILURE(BothShowTheSharedDocument());
    ASSERT_PRED1(IsOk, a->Ask(QStringLiteral("stroke 1")));
    ASSERT_EQ(b->AskUntil(QStringLiteral("count 1"), Counts(1)), QStringLiteral("ok 1"));
    const QString start = a->Ask(QStringLiteral("where 1"));
    ASSERT_PRED1(IsOk, start);
    const auto atStart = [&start](const QString& answer) { return answer == start; };
    ASSERT_EQ(b->AskUntil(QStringLiteral("where 1"), atStart), start);
    const QJsonObject drawn = StoredStroke(1);
    ASSERT_FALSE(drawn.isEmpty());
    const QString strokeId = drawn.value(QStringLiteral("id")).toString();

    struct Move
    {
        double Dx;
        double Dy;
    };
    const Move byA{40, 0};
    const Move byB{0, -60};
    a->Send(QStringLiteral("move 1 %1 %2").arg(byA.Dx).arg(byA.Dy));
    b->Send(QStringLiteral("move 1 %1 %2").arg(byB.Dx).arg(byB.Dy));
    ASSERT_PRED1(IsOk, a->Reply());
    ASSERT_PRED1(IsOk, b->Reply());

    // Until both moves have reached the service and both windows show where
    // it keeps the stroke.
    const auto handled = [&] {
        const auto state = QJsonDocument::fromJson(cloud.Send("GET", QStringLiteral("/__test__/state")).Body).object();
        int count = 0;
        for (const auto conflict : state.value(QStringLiteral("conflicts")).toArray())
            count += conflict.toObject().value(QStringLiteral("annotId")).toString() == strokeId ? 1 : 0;
        const auto commits = QJsonDocument::fromJson(cloud.Send("GET", QStringLiteral("/__test__/commits")).Body).array();
        for (const auto commit : commits)
            count += commit.toObject().value(QStringLiteral("annotId")).toString() == strokeId ? 1 : 0;
        // The stroke's addition is among the commits.
        return count - 1;
    };
    const auto offsetOf = [&drawn](const QJsonObject& stored) {
        const auto axis = [&](const char* name) {
            const auto key = QString::fromLatin1(name);
            return stored.value(QStringLiteral("matrix")).toObject().value(key).toDouble() -
                   drawn.value(QStringLiteral("matrix")).toObject().value(key).toDouble();
        };
        return Move{axis("m31"), axis("m32")};
    };
    QString kept;
    QString aShows;
    QString bShows;
    ServiceUntil([&] {
        const Move offset = offsetOf(StoredStroke(1));
        kept = Shifted(start, offset.Dx, offset.Dy);
        aShows = a->Ask(QStringLiteral("where 1"));
        bShows = b->Ask(QStringLiteral("where 1"));
        return handled() >= 2 && aShows == kept && bShows == kept;
    });
    EXPECT_EQ(handled(), 2);
    EXPECT_EQ(aShows, kept);
    EXPECT_EQ(bShows, kept);
    EXPECT_TRUE(kept == Shifted(start, byA.Dx, byA.Dy) || kept == Shifted(start, byB.Dx, byB.Dy))
        << kept.toStdString() << " from " << start.toStdString();
    EXPECT_EQ(a->Ask(QStringLiteral("count 1")), QStringLiteral("ok 1"));
    EXPECT_EQ(b->Ask(QStringLiteral("count 1")), QStringLiteral("ok 1"));
}

// A draws three strokes offline and quits; started again over the same
// data, still offline, then online, it sends each once, and B has each once.
TEST_F(CloudTwoInstancesTest, StrokesDrawnOfflineArriveOnceAfterARestart)
{
    ASSERT_NO_FATAL_FAILURE(BothShowTheSharedDocument());
    const auto commits = [this] {
        return QJsonDocument::fromJson(cloud.Send("GET", QStringLiteral("/__test__/commits")).Body).array();
    };
    const auto before = commits().size();
    ASSERT_PRED1(IsOk, a->Ask(QStringLiteral("offline")));
    for (int page = 1; page <= 3; ++page) {
        ASSERT_PRED1(IsOk, a->Ask(QStringLiteral("stroke %1").arg(page)));
        EXPECT_EQ(a->AskUntil(QStringLiteral("count %1").arg(page), Counts(1)), QStringLiteral("ok 1"));
    }
    ASSERT_EQ(a->Ask(QStringLiteral("quit")), QStringLiteral("ok"));
    ASSERT_TRUE(a->EndedOrderly()) << a->Log().toStdString();
    for (int page = 1; page <= 3; ++page)
        EXPECT_EQ(StoredOn(page), 0) << "page " << page;

    // The next start finds no connection either, until the test gives it one.
    ASSERT_TRUE(a->Restart({QStringLiteral("--offline")})) << a->Log().toStdString();
    ASSERT_PRED1(IsOk, a->Ask(QStringLiteral("settle")));
    EXPECT_EQ(commits().size(), before);
    ASSERT_PRED1(IsOk, a->Ask(QStringLiteral("online")));

    // B looks at each page ("dark" brings it into view): a page out of view
    // only then listens for its annotations.
    for (int page = 1; page <= 3; ++page) {
        ASSERT_PRED1(IsOk, b->Ask(QStringLiteral("dark %1").arg(page)));
        EXPECT_EQ(b->AskUntil(QStringLiteral("count %1").arg(page), Counts(1)), QStringLiteral("ok 1")) << "page " << page;
    }
    for (int page = 1; page <= 3; ++page)
        EXPECT_EQ(StoredOn(page), 1) << "page " << page;
    // By command id: three commands, each stored once, each a stroke of its own.
    QSet<QString> commandIds;
    QSet<QString> strokeIds;
    const QJsonArray stored = commits();
    for (auto i = before; i < stored.size(); ++i) {
        commandIds.insert(stored.at(i).toObject().value(QStringLiteral("cmdId")).toString());
        strokeIds.insert(stored.at(i).toObject().value(QStringLiteral("annotId")).toString());
    }
    EXPECT_EQ(stored.size() - before, 3);
    EXPECT_EQ(commandIds.size(), 3);
    EXPECT_EQ(strokeIds.size(), 3);
}

} // namespace

} // namespace cloud_two_instances_test
