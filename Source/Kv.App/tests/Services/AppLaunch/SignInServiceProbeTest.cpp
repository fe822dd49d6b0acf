// Whether the first start's sign-in service answers, judged by its discovery
// document over a real loopback connection.
#include "Kv.App/Services/AppLaunch/SignInServiceProbe.h"

#include "KvTesting/LocalHttpServer.h"
#include "KvTesting/WaitFor.h"

#include <QTcpServer>

#include <gtest/gtest.h>

namespace sign_in_service_probe_test {

namespace {

using Kestrova::Services::AppLaunch::SignInServiceProbe;
using Kestrova::Testing::LocalHttpServer;
using Kestrova::Testing::WaitFor;

// Each case queues one reply and checks both the verdict and the address that was asked for.
TEST(SignInServiceProbeTest, OnlyAWellFormedDiscoveryDocumentIsAnAnswer)
{
    struct Case
    {
        const char* Name;
        int Status;
        QByteArray Body;
        bool Answers;
    };
    // Status and body have to be right together: the 500 case carries valid JSON and the last case
    // has status 200, yet neither is an answer.
    const Case cases[] = {
        {"a discovery document", 200, R"({"issuer": "x", "authorization_endpoint": "y"})", true},
        {"not found", 404, "no such page", false},
        {"a server error", 500, R"({"error": "down"})", false},
        {"a page that is no JSON object", 200, "<html>portal</html>", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new server for each case, so its request list starts empty.
        LocalHttpServer server;
        server.Enqueue(c.Status, "Status", c.Body);
        // A trailing slash is the same authority.
        SignInServiceProbe probe(server.Url(QStringLiteral("/identity/")).toString());
        EXPECT_EQ(WaitFor(probe.Answers()), c.Answers);
        // Guards the index below and shows that one question costs one request, even after an
        // error status.
        ASSERT_EQ(server.Requests.size(), 1u);
        EXPECT_EQ(server.Requests[0].Target, QByteArrayLiteral("/identity/.well-known/openid-configuration"));
    }
}

TEST(SignInServiceProbeTest, NoServiceIsNoAnswer)
{
    // Nobody listens on a port that was just freed; nothing is named at all.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    // Port 0 let the system choose a free one, so the number must be read before close() gives it
    // up.
    const quint16 port = closed.serverPort();
    closed.close();
    SignInServiceProbe refused(QStringLiteral("http://127.0.0.1:%1").arg(port));
    EXPECT_FALSE(WaitFor(refused.Answers()));
    // A null address gives false as well, just like a refused connection.
    SignInServiceProbe unnamed{QString()};
    EXPECT_FALSE(WaitFor(unnamed.Answers()));
}

TEST(SignInServiceProbeTest, AServiceThatNeverAnswersIsGivenUpAtTheTimeout)
{
    LocalHttpServer server;
    LocalHttpServer::Answer silent;
    silent.Silent = true;
    server.Enqueue(silent);
    // The 200 milliseconds keep the test short, as the silent server would otherwise leave the
    // probe waiting.
    SignInServiceProbe probe(server.Url().toString(), nullptr, std::chrono::milliseconds(200));
    EXPECT_FALSE(WaitFor(probe.Answers()));
}

} // namespace

} // namespace sign_in_service_probe_test
