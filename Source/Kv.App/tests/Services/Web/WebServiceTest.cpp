/*
 * Checks the cloud web service from request to result: retries, tokens and their renewal, session
 * expiry, downloads, body conversion and the threads on which work runs. Most tests queue answers
 * on a local HTTP server and tokens on a fake sign-in, perform a call, then compare what the
 * server received, what was logged and whether the session counts as expired. Later tests sign in
 * to a reference cloud service instead. Answers and tokens are used up in order, so they must be
 * queued before the call that needs them.
 */
#include "Services/Web/WebServiceFakes.h"

#include "KvTesting/LocalHttpServer.h"

#include "Kv.Cloud/Services/ApiVersionService.h"
#include "Kv.Cloud/Services/IdentityServerAuthenticationService.h"
#include "Kv.Cloud/Services/Private/CloudNetworkThread.h"
#include "Kv.Cloud/Services/Private/NetworkThreadHttpClient.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "KvTesting/Cloud/ReferenceCloudService.h"
#include "KvTesting/SharedTaskWait.h"

#include <QTemporaryDir>

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/FormatException.h"
#include "KvTesting/RecordingLoggingService.h"
#include "KvTesting/WaitFor.h"

#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"
#include "Kv.Shared.Types/Async/OperationCanceledException.h"
#include "Kv.Shared.Types/Async/ResumeOnThreadPool.h"

#include <gtest/gtest.h>

#include <QThread>
#include <QTimer>

#include <mutex>
#include <set>


namespace Kestrova::Cloud::Services {
namespace web_service_test {

namespace {

using ::Kestrova::Services::HttpClientWrapper;
using Private::CloudNetworkThread;
using Private::NetworkThreadHttpClient;
using Shared::Types::Async::SharedTask;
using ::Kestrova::Services::HttpRequestException;
using ::Kestrova::Services::HttpResponseMessage;
using Kestrova::Testing::LocalHttpServer;
using Kestrova::Testing::WaitFor;
using Testing::CloudModel;
using Testing::FakeAuthentication;
using Testing::OnlineDevice;
using Kestrova::Testing::Cloud::ReferenceCloudService;
using Kestrova::Testing::Cloud::ScriptedSignInAgent;

// The smallest type that a response body can be converted into.
struct Named
{
    QString Name;
};

// Found by the JSON library through the namespace of Named. Anything but an object with a text
// name is refused with FormatException, which the body conversion test expects.
void from_json(const nlohmann::json& json, Named& named)
{
    if (!json.is_object() || !json.contains("name") || !json["name"].is_string())
        throw Shared::Diagnostics::FormatException(QStringLiteral("name"));
    named.Name = QString::fromStdString(json["name"].get<std::string>());
}

// Joins a real service to the local server through two clients on one network thread, with the
// device, model and sign-in faked.
class WebServiceTest : public Shared::Diagnostics::Logging::Testing::LoggerFixture
{
protected:
    // The test's thread is the UI thread: its awaiters are posted back to it.
    WebServiceTest() { Shared::Diagnostics::UIThreadRegistry::Register(); }
    ~WebServiceTest() override { Shared::Diagnostics::UIThreadRegistry::Unregister(); }

    // A GET with a fixed correlation id; the flag decides whether the call needs a token.
    EndpointRequest Request(bool credentials, const QString& path = QStringLiteral("/api/items"))
    {
        return EndpointRequestFactory::CreateRequest(HttpRequestType::Get, Server.Url(path), QStringLiteral("corr-1"), {},
                                                     {}, credentials);
    }

    // Returns the failure so that its response and request can be examined. Other exception types
    // pass through and fail the test, while a success is reported and yields an empty exception,
    // since something must be returned.
    template <typename T>
    WebServiceException FailureOf(SharedTask<T> task)
    {
        try {
            WaitFor(std::move(task));
        } catch (const WebServiceException& error) {
            return error;
        }
        ADD_FAILURE() << "no web service failure";
        return WebServiceException(QString(), EndpointRequest());
    }

    std::vector<QString> Responses() const
    {
        std::vector<QString> responses;
        // An entry may carry the exception's name in either field. Entries keep their logging
        // order, so the result lists the failed attempts in sequence.
        for (const auto& entry : Sink->Entries)
            if (entry.Message == u"WebServiceException" || entry.OtherInfo == u"WebServiceException")
                responses.push_back(entry.Properties->Value(QStringLiteral("Response")));
        return responses;
    }

    LocalHttpServer Server;
    std::shared_ptr<OnlineDevice> Device = std::make_shared<OnlineDevice>();
    std::shared_ptr<FakeAuthentication> Session = std::make_shared<FakeAuthentication>();
    std::shared_ptr<CloudModel> Model = std::make_shared<CloudModel>();
    std::shared_ptr<AppData::User::AppCloudState> CloudState = std::make_shared<AppData::User::AppCloudState>(Device);
    std::shared_ptr<CloudNetworkThread> Network = std::make_shared<CloudNetworkThread>();
    std::shared_ptr<NetworkThreadHttpClient> Credentials = std::make_shared<NetworkThreadHttpClient>(Network);
    // A client of its own, because the service refuses one client for both roles; it still shares
    // the network thread.
    std::shared_ptr<NetworkThreadHttpClient> NoCredentials = std::make_shared<NetworkThreadHttpClient>(
        Network, HttpClientWrapper::Options{std::chrono::milliseconds(150), 1 << 20});
    // Declared after the members it is built from, which would otherwise not yet exist when they
    // are passed in.
    WebService Service{Device, Session, Model, CloudState, Credentials, NoCredentials};
    std::shared_ptr<Shared::Diagnostics::Logging::Testing::RecordingLoggingService> Sink = AttachSink();
};

// A failure followed by a success: the caller sees just the success, the log keeps the failure,
// and both sends carry the same correlation id.
TEST_F(WebServiceTest, ARequestWithoutCredentialsIsRetriedAfterAFailureAndCarriesOnlyItsCorrelation)
{
    Server.Enqueue(500, "Internal Server Error", "oops");
    Server.Enqueue(200, "OK", R"({"name":"n"})");

    const HttpResponseMessage response = WaitFor(Service.Perform(Request(false)));

    EXPECT_EQ(response.StatusCode, 200);
    ASSERT_EQ(Server.Requests.size(), 2u);
    for (const auto& seen : Server.Requests) {
        EXPECT_EQ(seen.Headers.at("x-correlationid"), "corr-1");
        for (const char* absent : {"x-appversion", "x-appname", "authorization", "accept"})
            EXPECT_EQ(seen.Headers.count(absent), 0u) << absent;
    }
    EXPECT_EQ(Responses(), std::vector<QString>{QStringLiteral("InternalServerError - oops")});
}

TEST_F(WebServiceTest, AnAnswerThatKeepsFailingEndsAfterThreeRetries)
{
    // One first send and three retries use up four answers. The bodies 0 to 3 are numbered, so the
    // content 3 shows that the error holds the last answer.
    for (int i = 0; i < 4; ++i)
        Server.Enqueue(503, "Service Unavailable", QByteArray::number(i));

    const WebServiceException error = FailureOf(Service.Perform(Request(false)));

    EXPECT_EQ(Server.Requests.size(), 4u);
    ASSERT_TRUE(error.Response());
    EXPECT_EQ(error.Response()->StatusCode, 503);
    EXPECT_EQ(error.Response()->Content, "3");
    EXPECT_EQ(error.Request().CorrelationId, u"corr-1");
    EXPECT_EQ(Responses(), (std::vector<QString>{"ServiceUnavailable - 0", "ServiceUnavailable - 1",
                                                 "ServiceUnavailable - 2", "ServiceUnavailable - 3"}));
}

// A create sent four times after a failure made four documents.
TEST_F(WebServiceTest, APostOrPatchThatFailedIsSentAgainOnlyWhenTheServiceSaysItDidNothing)
{
    const struct
    {
        const char* name;
        HttpRequestType type;
        // The statuses queued for the row, in order; a row that stops early leaves some unused.
        std::vector<int> answers;
        // How often the server must have been asked. Post with 500 then 200 stops at 1, post with
        // 503 then 200 goes on to 2, and four times 429 uses the first send and all three retries.
        std::size_t sends;
        bool succeeds;
    } rows[] = {
        {"post, server error", HttpRequestType::Post, {500, 200}, 1, false},
        {"post, bad gateway", HttpRequestType::Post, {502, 200}, 1, false},
        {"post, conflict", HttpRequestType::Post, {409, 200}, 1, false},
        {"post, unavailable", HttpRequestType::Post, {503, 200}, 2, true},
        {"post, too many", HttpRequestType::Post, {429, 429, 429, 429}, 4, false},
        {"post, request timed out", HttpRequestType::Post, {408, 200}, 2, true},
        {"patch, server error", HttpRequestType::Patch, {500, 200}, 1, false},
        {"patch, unavailable", HttpRequestType::Patch, {503, 200}, 2, true},
        {"put, server error", HttpRequestType::Put, {500, 200}, 2, true},
        {"delete, server error", HttpRequestType::Delete, {500, 200}, 2, true},
        {"get, server error", HttpRequestType::Get, {500, 200}, 2, true},
    };
    // Repeating a post or patch after 500, 502 or 409 could do the work twice, so those end at
    // once; 503, 429 and 408 allow another send. Put, delete and get can be repeated after a 500.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        for (const int status : row.answers)
            Server.Enqueue(status, "Answer");
        auto request = EndpointRequestFactory::CreateRequest(row.type, Server.Url(QStringLiteral("/api/items")),
                                                             QStringLiteral("corr-1"), {}, {}, false);
        // Stays false when the call ends in a web service failure, so one comparison serves both
        // outcomes.
        bool succeeded = false;
        try {
            succeeded = WaitFor(Service.Perform(std::move(request))).StatusCode == 200;
        } catch (const WebServiceException&) {
        }
        EXPECT_EQ(Server.Requests.size(), row.sends);
        EXPECT_EQ(succeeded, row.succeeds);
        // What a row left unanswered is not the next row's.
        Server.Reset();
    }
}

// Without an answer nobody knows whether the service did the work, so the post is sent once. The
// error is the network one, as there is no response to report.
TEST_F(WebServiceTest, APostWithoutAnAnswerIsNotSentAgain)
{
    for (int i = 0; i < 4; ++i)
        Server.Enqueue({.Silent = true});
    auto request = EndpointRequestFactory::CreateRequest(HttpRequestType::Post, Server.Url(QStringLiteral("/api/items")),
                                                         QStringLiteral("corr-1"), {}, {}, false);

    EXPECT_THROW(WaitFor(Service.Perform(std::move(request))), HttpRequestException);
    EXPECT_EQ(Server.Requests.size(), 1u);
}

// A get may be repeated after silence, and uses up all four sends.
TEST_F(WebServiceTest, NoAnswerIsRetriedAndTheLastFailureStands)
{
    for (int i = 0; i < 4; ++i)
        Server.Enqueue({.Silent = true});

    try {
        WaitFor(Service.Perform(Request(false)));
        ADD_FAILURE() << "no failure";
    } catch (const HttpRequestException& error) {
        EXPECT_EQ(error.FailureReason(), HttpRequestException::Reason::Timeout);
    }
    EXPECT_EQ(Server.Requests.size(), 4u);
    // Three entries for four sends: an unanswered attempt is logged when it is about to be
    // retried, and the last one is thrown to the caller instead.
    EXPECT_EQ(Responses(), std::vector<QString>(3, QStringLiteral("Error sending web request")));
}

TEST_F(WebServiceTest, ACancelledRequestIsNotRetried)
{
    Server.Enqueue({.Silent = true});
    std::stop_source stop;
    QTimer poll;
    // Cancels only once the server has the request, so the cancellation meets a call that is
    // waiting for its answer and not one still to be sent.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!Server.Requests.empty())
            stop.request_stop();
    });
    poll.start(5);

    EXPECT_THROW(WaitFor(Service.Perform(Request(false), stop.get_token())),
                 Shared::Types::Async::OperationCanceledException);
    EXPECT_EQ(Server.Requests.size(), 1u);
    // A cancellation is the caller's own wish and is not logged as a failure.
    EXPECT_TRUE(Responses().empty());
}

// Neither the retries nor a renewal apply to a 403 without credentials, so one send is enough. The
// reason phrase becomes the error's message.
TEST_F(WebServiceTest, ARefusalWithNobodySignedInIsNotRepeated)
{
    Server.Enqueue(403, "Forbidden Here");

    const WebServiceException error = FailureOf(Service.Perform(Request(false)));

    EXPECT_EQ(error.Message(), u"Forbidden Here");
    ASSERT_TRUE(error.Response());
    EXPECT_EQ(error.Response()->StatusCode, 403);
    EXPECT_EQ(Server.Requests.size(), 1u);
}

// The first send uses t1 and is refused, one renewal follows, and the second send uses t2. When
// that is refused too the call fails, so a bad token cannot cause an endless loop.
TEST_F(WebServiceTest, ACredentialedRefusalFetchesTheTokenAgainOnce)
{
    Session->SignedIn = true;
    Session->Tokens = {QStringLiteral("t1"), QStringLiteral("t2")};
    Server.Enqueue(401, "Unauthorized");
    Server.Enqueue(401, "Unauthorized");

    const WebServiceException error = FailureOf(Service.Perform(Request(true)));

    // Unlike the 403 above, a 401 does not hand its reason phrase on as the message.
    EXPECT_TRUE(error.Message().isEmpty());
    ASSERT_EQ(Server.Requests.size(), 2u);
    EXPECT_EQ(Server.Requests[0].Headers.at("authorization"), "Bearer t1");
    EXPECT_EQ(Server.Requests[1].Headers.at("authorization"), "Bearer t2");
    EXPECT_EQ(Session->Renewals, 1);
    EXPECT_EQ(Server.Requests[0].Headers.at("x-appversion"), "6.1.2.3");
    EXPECT_EQ(Server.Requests[0].Headers.at("x-appname"), "kvpdf-uwp");
    EXPECT_EQ(Server.Requests[0].Headers.at("accept"), "application/json, multipart/form-data");
    // Two refusals but one entry: the empty body leaves nothing behind the dash.
    EXPECT_EQ(Responses(), std::vector<QString>{QStringLiteral("Unauthorized - ")});
}

// After the second refusal the service compares the token it sent with the one held now. Sent t2
// and still holding t2 means expired; sent t1 and now holding t3 means somebody signed in
// meanwhile, and the new session must be left alone.
TEST_F(WebServiceTest, RefusedAgainAfterTheRenewalTheSessionHasExpiredUnlessASignInCameMeanwhile)
{
    const struct
    {
        const char* name;
        int status;
        std::deque<QString> tokens; // the first call's, the renewed one, the one held after the refusal
        bool expired;
    } cases[] = {
        {"the renewal kept the refused token", 401, {QStringLiteral("t1"), QStringLiteral("t1"), QStringLiteral("t1")}, true},
        {"the renewed token refused too", 401, {QStringLiteral("t1"), QStringLiteral("t2"), QStringLiteral("t2")}, true},
        {"no token left", 401, {QStringLiteral("t1"), QStringLiteral("t1")}, true},
        {"signed in again meanwhile", 401, {QStringLiteral("t1"), QStringLiteral("t1"), QStringLiteral("t3")}, false},
        {"forbidden, not refused", 403, {QStringLiteral("t1"), QStringLiteral("t1"), QStringLiteral("t1")}, false},
    };
    Session->SignedIn = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The state outlives a row, so an expiry from the previous one has to be cleared.
        CloudState->SetIsSessionExpired(false);
        Session->Tokens = c.tokens;
        Server.Enqueue(c.status, "Refused");
        // Two answers, because each row is sent once with the first token and once after the
        // renewal.
        Server.Enqueue(c.status, "Refused");

        EXPECT_THROW(WaitFor(Service.Perform(Request(true))), WebServiceException);

        EXPECT_EQ(CloudState->IsSessionExpired(), c.expired);
    }
}

// A network failure while a refused token was renewed asked the user to sign in again.
TEST_F(WebServiceTest, ATokenThatCouldNotBeRenewedForWantOfAnAnswerFailsTheCallWithoutEndingTheSession)
{
    const struct
    {
        const char* name;
        std::deque<QString> tokens;
        bool renewalSucceeds;
        // What the sign-in service says of its last renewal: true if the provider gave no answer,
        // which is no proof that the session has ended.
        bool unanswered;
        // 0 if no token could be had, 1 if the renewal got no answer, 2 if the refused renewal is
        // still followed by a second send.
        std::size_t sends;
        bool networkFailure;
        bool expired;
    } rows[] = {
        {"no token, the provider unanswered", {}, false, true, 0, true, false},
        {"refused, the renewal unanswered", {QStringLiteral("t1"), QStringLiteral("t1")}, false, true, 1, true, false},
        {"refused, the renewal refused", {QStringLiteral("t1"), QStringLiteral("t1"), QStringLiteral("t1")}, false, false, 2,
         false, true},
        {"no token, the session ended", {}, false, false, 0, false, true},
    };
    Session->SignedIn = true;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Rows that send nothing, or once, leave refusals in the queue; the next row must start
        // without them and with a request count of 0.
        Server.Reset();
        CloudState->SetIsSessionExpired(false);
        Session->Tokens = row.tokens;
        Session->RenewalSucceeds = row.renewalSucceeds;
        Session->Unanswered = row.unanswered;
        Server.Enqueue(401, "Refused");
        Server.Enqueue(401, "Refused");

        // Separates the two kinds of failure: the network one asks for a later attempt, while the
        // web service one goes with an ended session.
        bool networkFailure = false;
        try {
            WaitFor(Service.Perform(Request(true)));
            ADD_FAILURE() << "no failure";
        } catch (const HttpRequestException&) {
            networkFailure = true;
        } catch (const WebServiceException&) {
        }

        EXPECT_EQ(networkFailure, row.networkFailure);
        EXPECT_EQ(Server.Requests.size(), row.sends);
        EXPECT_EQ(CloudState->IsSessionExpired(), row.expired);
    }
}

// No row reaches the server. Being offline or having the cloud off is noticed before a token is
// asked for, so just the row without a token counts a token request, and it alone ends the
// session.
TEST_F(WebServiceTest, RefusedBeforeSending)
{
    const struct
    {
        const char* name;
        bool online;
        bool cloud;
        bool credentials;
        const char* message;
        bool expired;
    } cases[] = {
        {"offline", false, true, true, "No Internet Connection", false},
        {"no token", true, true, true, "Session expired", true},
        {"cloud off", true, false, true, "Store and Share is Disabled in Web builds", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Device->Online = c.online;
        Model->StoreAndShare = c.cloud;
        CloudState->SetIsSessionExpired(false);
        // The counter runs on across rows, so it starts again at 0 for each.
        Session->TokenRequests = 0;
        try {
            WaitFor(Service.Perform(Request(c.credentials)));
            ADD_FAILURE() << "sent";
        } catch (const Shared::Diagnostics::Exception& error) {
            EXPECT_EQ(error.Message(), QString::fromLatin1(c.message));
        }
        EXPECT_EQ(CloudState->IsSessionExpired(), c.expired);
        EXPECT_EQ(Session->TokenRequests, c.expired ? 1 : 0);
    }
    EXPECT_TRUE(Server.Requests.empty());
}

// The switch bars downloads and, as the test before shows, calls with credentials. The one queued
// answer is still there for the plain request, so the download never reached the server.
TEST_F(WebServiceTest, WithTheCloudOffDownloadsAreRefusedButPlainRequestsGo)
{
    Model->StoreAndShare = false;
    Server.Enqueue(200, "OK", "body");

    EXPECT_THROW(WaitFor(Service.Download(Server.Url())), Shared::Diagnostics::Exception);
    EXPECT_EQ(WaitFor(Service.Perform(Request(false))).Content, "body");
    EXPECT_EQ(Server.Requests.size(), 1u);
}

// The same content fetched twice, once as bytes and once as a stream, takes one answer each.
TEST_F(WebServiceTest, DownloadsGoWithoutCredentials)
{
    Server.Enqueue(200, "OK", "%PDF-1.7");
    Server.Enqueue(200, "OK", "%PDF-1.7");

    EXPECT_EQ(WaitFor(Service.Download(Server.Url(QStringLiteral("/f.pdf")))), "%PDF-1.7");
    const auto stream = WaitFor(Service.DownloadToStream(Server.Url(QStringLiteral("/f.pdf"))));
    EXPECT_EQ(stream->ReadAll(), "%PDF-1.7");
    // Read wherever it is awaited, the file belongs to no thread.
    EXPECT_EQ(stream->Device()->thread(), nullptr);
    ASSERT_EQ(Server.Requests.size(), 2u);
    // Downloads go through the client without credentials, so no token may reach the address they
    // are fetched from.
    EXPECT_EQ(Server.Requests[0].Headers.count("authorization"), 0u);
}

TEST_F(WebServiceTest, ReadsTheBodyAsItsTypeOrLogsItCut)
{
    Server.Enqueue(200, "OK", R"({"name":"report"})");
    EXPECT_EQ(WaitFor(Service.Perform<Named>(Request(false))).Name, u"report");

    // A proper object that lacks the name: 10 characters, 240 letters and 2 more make 252, over
    // the limit of 200, so the log must hold the first 200 and the cut mark.
    const QByteArray wrong = R"({"other":")" + QByteArray(240, 'a') + R"("})";
    // Four ways to fail: an object without the name, an array, text that is no JSON, and nothing
    // at all. The last three are short and must be logged whole.
    for (const QByteArray& body : {wrong, QByteArray("[1,2]"), QByteArray("{not json"), QByteArray()}) {
        SCOPED_TRACE(body.left(20).constData());
        // Emptied for each body, so that the single expected entry belongs to this one.
        Sink->Entries.clear();
        Server.Enqueue(200, "OK", body);
        EXPECT_THROW(WaitFor(Service.Perform<Named>(Request(false))), Shared::Diagnostics::FormatException);
        ASSERT_EQ(Sink->Entries.size(), 1u);
        EXPECT_EQ(Sink->Entries[0].Message, u"Failed to convert content into dto");
        const QString json = Sink->Entries[0].Properties->Value(QStringLiteral("Json"));
        EXPECT_EQ(json, body.size() > 200 ? QString::fromUtf8(body.left(200)) + QStringLiteral("-[snip!]")
                                          : QString::fromUtf8(body));
    }
}

TEST_F(WebServiceTest, RefusesMissingOrSharedClients)
{
    using Shared::Diagnostics::ArgumentNullException;
    // Gives the name of the parameter refused, or an empty string if nothing was thrown, which
    // then fails the comparison.
    const auto name = [](auto make) {
        try {
            make();
        } catch (const ArgumentNullException& error) {
            return error.ParamName();
        }
        return QString();
    };
    EXPECT_EQ(name([&] { WebService(nullptr, Session, Model, CloudState, Credentials, NoCredentials); }),
              QStringLiteral("operatingSystemInfo"));
    EXPECT_EQ(name([&] { WebService(Device, nullptr, Model, CloudState, Credentials, NoCredentials); }),
              QStringLiteral("authenticationService"));
    EXPECT_EQ(name([&] { WebService(Device, Session, Model, nullptr, Credentials, NoCredentials); }),
              QStringLiteral("appCloudState"));
    EXPECT_EQ(name([&] { WebService(Device, Session, nullptr, CloudState, Credentials, NoCredentials); }),
              QStringLiteral("appModelApp"));
    EXPECT_EQ(name([&] { WebService(Device, Session, Model, CloudState, nullptr, NoCredentials); }),
              QStringLiteral("credentialsClient"));
    // The same client in both roles is refused, although neither argument is missing.
    EXPECT_THROW(WebService(Device, Session, Model, CloudState, Credentials, Credentials),
                 Shared::Diagnostics::ArgumentException);
}

// Call i has correlation c followed by i and should take token t followed by i, so each request
// can be checked by itself: c17 must arrive with t17. A token kept on the shared client would show
// up as a mismatch.
TEST_F(WebServiceTest, ConcurrentCallsEachCarryTheirOwnToken)
{
    Session->SignedIn = true;
    constexpr int count = 100;
    std::vector<SharedTask<HttpResponseMessage>> calls;
    // Tokens and answers are all in place before the first call starts, so no call finds a queue
    // empty.
    for (int i = 0; i < count; ++i) {
        Session->Tokens.push_back(QStringLiteral("t%1").arg(i));
        Server.Enqueue(200, "OK", "{}");
    }
    std::vector<EndpointRequest> requests;
    for (int i = 0; i < count; ++i) {
        auto request = Request(true);
        request.CorrelationId = QStringLiteral("c%1").arg(i);
        // Started without waiting, so that the calls overlap.
        calls.push_back(Service.Perform(std::move(request)));
    }
    for (auto& call : calls)
        EXPECT_EQ(WaitFor(std::move(call)).StatusCode, 200);

    // The calls start in the order they were made, each taking the next token.
    ASSERT_EQ(Server.Requests.size(), static_cast<size_t>(count));
    for (const auto& seen : Server.Requests) {
        const QByteArray correlation = seen.Headers.at("x-correlationid");
        EXPECT_EQ(seen.Headers.at("authorization"), "Bearer t" + correlation.mid(1)) << correlation.constData();
    }
    // Nothing stays behind on the shared client.
    EXPECT_FALSE(Credentials->DefaultRequestHeaders().Value("Authorization"));
}

// Where the calls of a service over its own clients ran, written from two threads.
struct CallThreads
{
    // Guards both containers: the progress callbacks write from the transfer thread, the awaiters
    // from their own.
    std::mutex Mutex;
    // A set, because what matters is how many different threads carried transfers.
    std::set<QThread*> Transfers;
    // A list with one entry for each call, so that a missing or stray continuation shows.
    std::vector<QThread*> Continuations;
};

// The request and the shared record are taken by value and live in the coroutine's frame. The
// service is held by reference and must outlast the call.
QCoro::Task<int> CallAndNote(WebService& service, EndpointRequest request, std::shared_ptr<CallThreads> threads)
{
    auto call = service.Perform(std::move(request));
    const HttpResponseMessage response = co_await std::move(call);
    // Taken after the await, so the lock is not held while the coroutine is suspended.
    std::lock_guard lock(threads->Mutex);
    threads->Continuations.push_back(QThread::currentThread());
    co_return response.StatusCode;
}

TEST_F(WebServiceTest, OverItsOwnClientsConcurrentCallsTransferOffTheCallersThreadAndComeBackToIt)
{
    Session->SignedIn = true;
    // Given no clients, the service makes its own; this is the arrangement under test here.
    WebService own(Device, Session, Model, CloudState);
    auto threads = std::make_shared<CallThreads>();
    constexpr int count = 100;
    std::vector<QCoro::Task<int>> calls;
    // Every fourth call goes without credentials, the others each with their own token.
    for (int i = 0; i < count; ++i) {
        // Tokens are queued for 75 of the 100 calls. One for a call without credentials would stay
        // in the queue and shift all later calls to the wrong token.
        if (i % 4 != 0)
            Session->Tokens.push_back(QStringLiteral("t%1").arg(i));
        Server.Enqueue(200, "OK", "{}");
    }
    for (int i = 0; i < count; ++i) {
        auto request = Request(i % 4 != 0);
        request.CorrelationId = QStringLiteral("c%1").arg(i);
        // Runs wherever the transfer runs, which reveals that thread. The record is captured by
        // value, so it lives as long as the callback.
        request.Progress = [threads](const ::Kestrova::Services::HttpProgressRecord&) {
            std::lock_guard lock(threads->Mutex);
            threads->Transfers.insert(QThread::currentThread());
        };
        calls.push_back(CallAndNote(own, std::move(request), threads));
    }
    for (auto& call : calls)
        EXPECT_EQ(WaitFor(std::move(call)), 200);

    ASSERT_EQ(Server.Requests.size(), static_cast<size_t>(count));
    for (const auto& seen : Server.Requests) {
        const QByteArray correlation = seen.Headers.at("x-correlationid");
        // The number behind the c tells which kind of call it was: c8 must come without a token,
        // c9 with t9.
        if (correlation.mid(1).toInt() % 4 == 0) {
            EXPECT_EQ(seen.Headers.count("authorization"), 0u) << correlation.constData();
        } else {
            EXPECT_EQ(seen.Headers.at("authorization"), "Bearer t" + correlation.mid(1)) << correlation.constData();
        }
    }
    std::lock_guard lock(threads->Mutex);
    // One thread for all transfers, and not the caller's; it has to be asserted before the set's
    // first element is read.
    ASSERT_EQ(threads->Transfers.size(), 1u);
    EXPECT_NE(*threads->Transfers.begin(), QThread::currentThread());
    EXPECT_EQ(threads->Continuations, std::vector<QThread*>(count, QThread::currentThread()));
}

// Where a call's awaiter went on, and how the call ended for it.
struct Continuation
{
    QThread* Thread = nullptr;
    // Stays 0 when the call is cancelled, as no status was received.
    int Status = 0;
    bool Cancelled = false;
};

// Moves to a pool thread first if asked, so the same call can be awaited from either kind of
// thread.
SharedTask<Continuation> AwaitCall(WebService& service, EndpointRequest request, bool fromPool, std::stop_token stop)
{
    if (fromPool)
        co_await Shared::Types::Async::ResumeOnThreadPool();
    Continuation seen;
    try {
        auto call = service.Perform(std::move(request), std::move(stop));
        const HttpResponseMessage response = co_await call;
        seen.Status = response.StatusCode;
    } catch (const Shared::Types::Async::OperationCanceledException&) {
        seen.Cancelled = true;
    }
    // Noted after the try block, so it covers the cancelled call as well as the answered one.
    seen.Thread = QThread::currentThread();
    co_return seen;
}

TEST_F(WebServiceTest, AnAwaiterOnTheUIThreadComesBackToItOneOnThePoolStaysThereNeitherOnTheNetworkThread)
{
    const struct
    {
        const char* name;
        bool fromPool;
        bool cancel;
    } cases[] = {
        {"awaited on the UI thread", false, false},
        {"awaited on the UI thread, cancelled", false, true},
        {"made from a pool thread", true, false},
        {"made from a pool thread, cancelled", true, true},
    };
    Session->SignedIn = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Session->Tokens = {QStringLiteral("t")};
        // Cleared so that the thread seen below is this row's and not left from the one before.
        Session->TokenThread = nullptr;
        // A silent answer keeps the call open until it is cancelled; the other rows get their 200
        // at once.
        if (c.cancel)
            Server.Enqueue({.Silent = true});
        else
            Server.Enqueue(200, "OK", "{}");
        // The server is not reset between rows, so this row's request is recognised by the count
        // rising above this value.
        const std::size_t before = Server.Requests.size();
        std::stop_source stop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (c.cancel && Server.Requests.size() > before)
                stop.request_stop();
        });
        poll.start(5);

        const Continuation seen = WaitFor(AwaitCall(Service, Request(true), c.fromPool, stop.get_token()));

        EXPECT_EQ(seen.Cancelled, c.cancel);
        EXPECT_EQ(seen.Status, c.cancel ? 0 : 200);
        EXPECT_EQ(Server.Requests.size(), before + 1);
        EXPECT_NE(seen.Thread, Network->Thread());
        // True exactly for the rows awaited on the UI thread. A call made from the pool may go on
        // elsewhere, but not here.
        EXPECT_EQ(seen.Thread == QThread::currentThread(), !c.fromPool);
        // The service's own work went on off the UI thread.
        EXPECT_NE(Session->TokenThread.load(), nullptr);
        EXPECT_NE(Session->TokenThread.load(), QThread::currentThread());
    }
}

// Against the reference service, signed in through the scripted browser.
class ReferenceWebServiceTest : public WebServiceTest
{
protected:
    // The order matters: the service must run before its deployment can be described, the user
    // must exist before the sign-in, and the sign-in must succeed before calls need a token. A
    // failed assertion ends the setup there.
    void SetUp() override
    {
        ASSERT_TRUE(Cloud.Start()) << Cloud.Error().toStdString();
        // The account takes the agent's own email and password, so the scripted sign-in matches
        // it.
        Cloud.AddUser(Agent.Email, Agent.Password, QStringLiteral("Ada"), QStringLiteral("Byron"));
        Settings = std::make_shared<AppData::Settings::AppSettings>(Folder.filePath(QStringLiteral("l.json")),
                                                                    Folder.filePath(QStringLiteral("r.json")));
        // The deployment description directs the sign-in to the reference service, and the
        // callback replaces the browser with the agent.
        Authentication = std::make_shared<IdentityServerAuthenticationService>(
            std::make_shared<ApiVersionService>(std::make_shared<Production>(),
                                                CloudDeployment::Parse(Cloud.DeploymentJson())),
            Device, Settings, [this](const QUrl& address) { return Agent.Open(address); });
        ASSERT_TRUE(WaitFor(Authentication->AuthenticateAsync(false)).Success);
        // Uses the real sign-in service instead of the fake one, with two separate clients as the
        // constructor demands.
        Web = std::make_unique<WebService>(Device, Authentication, Model, CloudState,
                                           std::make_shared<NetworkThreadHttpClient>(Network),
                                           std::make_shared<NetworkThreadHttpClient>(Network));
    }

    EndpointRequest Me(ReferenceCloudService& on)
    {
        return EndpointRequestFactory::CreateRequest(HttpRequestType::Get, QUrl(on.Url() + QStringLiteral("/api/v1/users/me")),
                                                     QStringLiteral("corr-me"), {}, {}, true);
    }

    struct Production final : ICloudEnvironmentSetting
    {
        QString CloudEnvironment() const override { return ApiVersionService::ProductionEnvironment; }
    };

    ReferenceCloudService Cloud;
    // Declared before the authentication whose callback uses it, and so destroyed later.
    ScriptedSignInAgent Agent;
    QTemporaryDir Folder;
    std::shared_ptr<AppData::Settings::AppSettings> Settings;
    std::shared_ptr<IdentityServerAuthenticationService> Authentication;
    std::unique_ptr<WebService> Web;
};

// Only the access tokens are revoked, so the session can still renew. The first request is
// refused, the renewed token is accepted, and the service counts 2 requests.
TEST_F(ReferenceWebServiceTest, ATokenTheServiceRevokedIsRenewedAndTheCallSucceeds)
{
    Cloud.RevokeAccessTokens();

    const HttpResponseMessage response = WaitFor(Web->Perform(Me(Cloud)));

    EXPECT_EQ(response.StatusCode, 200);
    EXPECT_TRUE(response.Content.contains("ada@example.test"));
    EXPECT_EQ(Cloud.CountRequests(QStringLiteral("GET"), QStringLiteral("/api/v1/users/me")), 2);
    EXPECT_FALSE(CloudState->IsSessionExpired());
}

// Here the session itself is ended, so the renewal cannot help: the second request is refused as
// well and the user has to sign in again.
TEST_F(ReferenceWebServiceTest, ASessionTheServiceEndedIsRefusedAndTakenAsExpired)
{
    Cloud.Revoke();

    EXPECT_THROW(WaitFor(Web->Perform(Me(Cloud))), WebServiceException);

    EXPECT_TRUE(CloudState->IsSessionExpired());
    EXPECT_EQ(Cloud.CountRequests(QStringLiteral("GET"), QStringLiteral("/api/v1/users/me")), 2);
}

TEST_F(ReferenceWebServiceTest, NoTokenFollowsARedirectToAnotherPort)
{
    ReferenceCloudService other;
    ASSERT_TRUE(other.Start()) << other.Error().toStdString();
    // Makes the first service answer the call with a redirect to the second, which listens on
    // another port.
    Cloud.AddFault(QJsonObject{{QStringLiteral("method"), QStringLiteral("GET")},
                               {QStringLiteral("path"), QStringLiteral("/api/v1/users/me")},
                               {QStringLiteral("redirect"), other.Url() + QStringLiteral("/api/v1/users/me")}});

    // The kind of failure is left open; what counts is what the other service received.
    EXPECT_ANY_THROW(WaitFor(Web->Perform(Me(Cloud))));

    // Checks whatever reached the other service for a token; the count below shows that the
    // redirected call itself did not arrive.
    for (const auto& entry : other.RequestLog())
        EXPECT_TRUE(entry.toObject().value(QStringLiteral("authorization")).isNull());
    EXPECT_EQ(other.CountRequests(QStringLiteral("GET"), QStringLiteral("/api/v1/users/me")), 0);
}

} // namespace

} // namespace web_service_test
} // namespace Kestrova::Cloud::Services
