/*
 * Sends requests through the HTTP client wrapper to a local server whose answers are queued
 * beforehand, then checks both what the caller gets and what the server recorded. Failures are
 * compared by the reason inside HttpRequestException, which FailureOf extracts, while a cancelled
 * request ends in OperationCanceledException instead. An error status counts as a normal answer
 * for SendRequestAsync but as a failure for the buffer and stream downloads. Size limit and
 * time-out are handed to the client's constructor, so the tests for them build their own client
 * with small values.
 */
#include "Kv.DataModel.Win10/Services/Network/HttpClientWrapper.h"

#include "KvTesting/LocalHttpServer.h"

#include "Kv.Shared.Types/Async/OperationCanceledException.h"
#include "KvTesting/WaitFor.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>

namespace Kestrova::Services {
namespace http_client_wrapper_test {

namespace {

using Kestrova::Testing::LocalHttpServer;
using Kestrova::Testing::WaitFor;
using Reason = HttpRequestException::Reason;

HttpRequestMessage Get(QUrl uri)
{
    HttpRequestMessage request;
    request.Uri = std::move(uri);
    return request;
}

// Waits for a task that is expected to fail and gives the reason of its HttpRequestException. Any
// other exception type passes through to the test. A task that succeeds is recorded as a failure;
// the Transport returned after that only satisfies the return type, so a test that expects
// Transport fails all the same.
template <typename T>
Reason FailureOf(QCoro::Task<T> task)
{
    try {
        WaitFor(std::move(task));
    } catch (const HttpRequestException& error) {
        return error.FailureReason();
    }
    ADD_FAILURE() << "the request did not fail";
    return Reason::Transport;
}

TEST(HttpClientWrapper, SendsItsHeadersAndGivesTheAnswer)
{
    LocalHttpServer server;
    LocalHttpServer::Answer answer;
    answer.Status = 201;
    answer.Reason = "Created";
    answer.Body = R"({"id":7})";
    answer.Headers = {{"X-Trace", "abc"}};
    server.Enqueue(answer);
    HttpClientWrapper client;
    client.DefaultRequestHeaders().Append("Accept", "application/json");
    // Append on a name already present joins the values, so the server sees "application/json,
    // multipart/form-data". Set replaces instead and ignores the case of the name: "authorization"
    // overwrites "Authorization", leaving "Bearer new".
    client.DefaultRequestHeaders().Append("Accept", "multipart/form-data");
    client.DefaultRequestHeaders().Set("Authorization", "Bearer old");
    client.DefaultRequestHeaders().Set("authorization", "Bearer new");
    // The %26 has to reach the server still escaped. Decoded to a plain ampersand it would end the
    // value "a" and begin a second query parameter.
    HttpRequestMessage request = Get(server.Url(QStringLiteral("/api/items?tag=a%26b")));
    request.Headers.Append("X-CorrelationId", "c-1");

    const HttpResponseMessage response = WaitFor(client.SendRequestAsync(request));

    EXPECT_EQ(response.StatusCode, 201);
    EXPECT_EQ(response.ReasonPhrase, u"Created");
    EXPECT_EQ(response.Content, R"({"id":7})");
    // Sent as "X-Trace" and asked for in lower case: response headers are found whatever their
    // case.
    EXPECT_EQ(response.Headers.Value("x-trace"), QByteArray("abc"));
    ASSERT_EQ(server.Requests.size(), 1u);
    const auto& seen = server.Requests[0];
    EXPECT_EQ(seen.Method, "GET");
    EXPECT_EQ(seen.Target, "/api/items?tag=a%26b");
    EXPECT_EQ(seen.Headers.at("accept"), "application/json, multipart/form-data");
    EXPECT_EQ(seen.Headers.at("authorization"), "Bearer new");
    EXPECT_EQ(seen.Headers.at("x-correlationid"), "c-1");
}

TEST(HttpClientWrapper, SendsEachMethodWithItsContent)
{
    const struct
    {
        HttpMethod method;
        QByteArray name;
        QByteArray content;
    } cases[] = {
        {HttpMethod::Post, "POST", R"({"a":1})"}, {HttpMethod::Put, "PUT", "x"},      {HttpMethod::Patch, "PATCH", "y"},
        {HttpMethod::Delete, "DELETE", {}},       {HttpMethod::Head, "HEAD", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.constData());
        LocalHttpServer server;
        server.Enqueue(204, "No Content");
        HttpClientWrapper client;
        HttpRequestMessage request = Get(server.Url());
        request.Method = c.method;
        request.Content = c.content;
        // The rows for DELETE and HEAD carry no content, so they get no content type either, and
        // the check on that header below is skipped for them.
        if (!c.content.isEmpty())
            request.ContentType = "application/json";

        EXPECT_EQ(WaitFor(client.SendRequestAsync(request)).StatusCode, 204);
        ASSERT_EQ(server.Requests.size(), 1u);
        EXPECT_EQ(server.Requests[0].Method, c.name);
        EXPECT_EQ(server.Requests[0].Body, c.content);
        if (!c.content.isEmpty()) {
            EXPECT_EQ(server.Requests[0].Headers.at("content-type"), "application/json");
        }
    }
}

TEST(HttpClientWrapper, AnErrorStatusIsAnAnswerButNoBuffer)
{
    for (const int status : {404, 500, 503}) {
        SCOPED_TRACE(status);
        LocalHttpServer server;
        server.Enqueue(status, "Failed", "sorry");
        // One answer for each of the two calls below: SendRequestAsync hands the error back as a
        // response with its body, GetBufferAsync throws for the same status.
        server.Enqueue(status, "Failed", "sorry");
        HttpClientWrapper client;

        const HttpResponseMessage response = WaitFor(client.SendRequestAsync(Get(server.Url())));
        EXPECT_EQ(response.StatusCode, status);
        EXPECT_FALSE(response.IsSuccessStatusCode());
        EXPECT_EQ(response.Content, "sorry");

        try {
            WaitFor(client.GetBufferAsync(server.Url()));
            ADD_FAILURE() << "an error page was given as the body";
        } catch (const HttpRequestException& error) {
            EXPECT_EQ(error.FailureReason(), Reason::Status);
            // The exception keeps the numeric status as well, so a caller can still tell a 404
            // from a 503.
            EXPECT_EQ(error.StatusCode(), status);
        }
    }
}

TEST(HttpClientWrapper, DownloadsABufferAndAStream)
{
    LocalHttpServer server;
    // 9 bytes of header and 5000 of filling make 5009, the size the last progress record must
    // reach.
    const QByteArray pdf = QByteArray("%PDF-1.7\n") + QByteArray(5000, 'x');
    server.Enqueue(200, "OK", pdf);
    server.Enqueue(200, "OK", pdf);
    HttpClientWrapper client;
    std::vector<qint64> received;

    EXPECT_EQ(WaitFor(client.GetBufferAsync(server.Url(QStringLiteral("/a.pdf")),
                                            [&](const HttpProgressRecord& record) {
                                                // Records of other stages are skipped, since their
                                                // received count says nothing about how far the body
                                                // has come.
                                                if (record.Stage == HttpProgressStage::ReceivingContent)
                                                    received.push_back(record.BytesReceived);
                                            })),
              pdf);
    ASSERT_FALSE(received.empty());
    EXPECT_EQ(received.back(), pdf.size());

    const std::unique_ptr<QIODevice> stream = WaitFor(client.GetInputStreamAsync(server.Url(QStringLiteral("/a.pdf"))));
    ASSERT_TRUE(stream);
    EXPECT_TRUE(stream->isReadable());
    EXPECT_EQ(stream->readAll(), pdf);
}

TEST(HttpClientWrapper, AStreamedBodyIsOpenedForEachSendAndGoesWithItsLength)
{
    LocalHttpServer server;
    server.Enqueue(200, "OK", "{}");
    server.Enqueue(200, "OK", "{}");
    HttpClientWrapper client;
    int opened = 0;
    HttpRequestMessage request;
    request.Method = HttpMethod::Post;
    request.Uri = server.Url(QStringLiteral("/upload"));
    request.ContentType = "application/octet-stream";
    // The request holds a function that opens the body, not an open device, because a device read
    // to its end could not serve a second send. Each send calls it once and takes ownership of the
    // new buffer, so two sends leave the counter at 2.
    request.OpenBody = [&opened]() -> std::unique_ptr<QIODevice> {
        ++opened;
        auto buffer = std::make_unique<QBuffer>();
        buffer->setData(QByteArray(70000, 'b'));
        buffer->open(QIODevice::ReadOnly);
        return buffer;
    };
    std::vector<HttpProgressRecord> records;
    for (int send = 0; send < 2; ++send)
        EXPECT_EQ(WaitFor(client.SendRequestAsync(request, [&](const HttpProgressRecord& r) { records.push_back(r); })).StatusCode,
                  200);
    EXPECT_EQ(opened, 2);
    ASSERT_EQ(server.Requests.size(), 2u);
    for (const auto& received : server.Requests) {
        EXPECT_EQ(received.Body, QByteArray(70000, 'b'));
        // The server must be told the size up front, taken from the opened device: 70000 bytes,
        // the same number the progress records give as the total to send.
        EXPECT_EQ(received.Headers.at("content-length"), "70000");
    }
    ASSERT_FALSE(records.empty());
    // The vector collects the records of both sends, so the last one belongs to the second send
    // and must show the whole body as sent.
    EXPECT_EQ(records.back().BytesSent, 70000);
    EXPECT_EQ(records.back().TotalBytesToSend, std::optional<qint64>(70000));

    // A source that cannot be read again fails the send, nothing goes out.
    request.OpenBody = [] { return std::unique_ptr<QIODevice>(); };
    EXPECT_EQ(FailureOf(client.SendRequestAsync(request)), Reason::Transport);
    // Still the two earlier requests: the null device was noticed before anything reached the
    // server.
    EXPECT_EQ(server.Requests.size(), 2u);
}

TEST(HttpClientWrapper, AStreamCutShortOrRefusedLeavesNoFile)
{
    QTemporaryDir temporary;
    ASSERT_TRUE(temporary.isValid());
    const QByteArray previous = qgetenv("TMPDIR");
    // Qt takes its temporary folder from TMPDIR on Unix, so files the client creates while
    // streaming land in a folder the test can list afterwards. The variable belongs to the whole
    // process, which is why it is put back before the final check.
    qputenv("TMPDIR", QFile::encodeName(temporary.path()));
    LocalHttpServer server;
    // Each answer bound to its address: the client may send the cut request
    // again by itself, and that copy gets the cut answer too.
    LocalHttpServer::Answer cut;
    cut.Target = "/cut.pdf";
    cut.Body = QByteArray(1000, 'c');
    // Announces 5000 bytes but sends 1000, so the body ends 4000 short. This has to count as a
    // transport failure, not as a short but complete file.
    cut.AnnouncedLength = 5000;
    server.Enqueue(cut);
    LocalHttpServer::Answer missing;
    missing.Target = "/missing.pdf";
    missing.Status = 404;
    missing.Reason = "Not Found";
    missing.Body = "missing";
    server.Enqueue(missing);
    HttpClientWrapper client;

    EXPECT_EQ(FailureOf(client.GetInputStreamAsync(server.Url(QStringLiteral("/cut.pdf")))), Reason::Transport);
    EXPECT_EQ(FailureOf(client.GetInputStreamAsync(server.Url(QStringLiteral("/missing.pdf")))), Reason::Status);
    // qgetenv gives a null array for a variable that was not set and an empty one for a variable
    // set to nothing. Testing for null restores the first case by unsetting it.
    if (previous.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", previous);
    // Hidden files are listed too, so a leftover whose name starts with a dot is also found.
    EXPECT_TRUE(QDir(temporary.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

// A connection closed before any answer makes the client send the request
// again by itself, on a new connection: each copy gets that request's own
// answer, never the one meant for the request after it (which then waited
// out the whole time-out for an answer already given away).
TEST(HttpClientWrapper, ARequestSentAgainAfterADroppedConnectionTakesNoLaterAnswer)
{
    LocalHttpServer server;
    LocalHttpServer::Answer dropped;
    dropped.Target = "/dropped.pdf";
    dropped.Dropped = true;
    server.Enqueue(dropped);
    LocalHttpServer::Answer missing;
    missing.Target = "/missing.pdf";
    missing.Status = 404;
    missing.Reason = "Not Found";
    server.Enqueue(missing);
    HttpClientWrapper client;

    EXPECT_EQ(FailureOf(client.GetInputStreamAsync(server.Url(QStringLiteral("/dropped.pdf")))), Reason::Transport);
    EXPECT_EQ(FailureOf(client.GetInputStreamAsync(server.Url(QStringLiteral("/missing.pdf")))), Reason::Status);
    std::vector<QByteArray> targets;
    for (const auto& request : server.Requests)
        targets.push_back(request.Target);
    ASSERT_GE(targets.size(), 2u) << "the dropped request was not sent again: nothing here shows the fault";
    // The second address is requested exactly once and last, so no copy of the first request can
    // have used up its answer.
    EXPECT_EQ(std::count(targets.begin(), targets.end(), QByteArray("/missing.pdf")), 1);
    EXPECT_EQ(targets.back(), QByteArray("/missing.pdf"));
}

TEST(HttpClientWrapper, RefusesBodiesAboveTheLimit)
{
    // Announced above the limit and never sent; sent with its size; sent
    // with no size at all.
    const struct
    {
        const char* name;
        QByteArray body;
        // The first row announces 2^40 bytes over an empty body, so the refusal there can only
        // come from the announced length, not from counting what arrives.
        qint64 announced;
        bool unannounced;
    } cases[] = {
        {"announced", {}, qint64(1) << 40, false},
        {"sent", QByteArray(4096, 'z'), -1, false},
        {"unannounced", QByteArray(256 * 1024, 'z'), -1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LocalHttpServer server;
        LocalHttpServer::Answer answer;
        answer.Body = c.body;
        answer.AnnouncedLength = c.announced;
        answer.Unannounced = c.unannounced;
        server.Enqueue(answer);
        // The time-out comes first, then the limit in bytes. With 1024, the bodies of 4096 and
        // 262144 bytes are too large, while the 1000 bytes further down fit. The generous 30
        // seconds keep a time-out from being mistaken for the refusal.
        HttpClientWrapper client({std::chrono::milliseconds(30000), 1024});

        EXPECT_EQ(FailureOf(client.SendRequestAsync(Get(server.Url()))), Reason::TooLarge);
    }

    // Within the limit a body without a size is read to its end.
    LocalHttpServer server;
    LocalHttpServer::Answer answer;
    answer.Body = QByteArray(1000, 'y');
    answer.Unannounced = true;
    server.Enqueue(answer);
    HttpClientWrapper client({std::chrono::milliseconds(30000), 1024});
    EXPECT_EQ(WaitFor(client.SendRequestAsync(Get(server.Url()))).Content, answer.Body);
}

TEST(HttpClientWrapper, NoAnswerEndsAtTheTimeOut)
{
    LocalHttpServer server;
    server.Enqueue({.Silent = true});
    // 200 milliseconds keep the test short; the silent server never answers, so only the time-out
    // can end the request.
    HttpClientWrapper client({std::chrono::milliseconds(200), 1024});

    EXPECT_EQ(FailureOf(client.SendRequestAsync(Get(server.Url()))), Reason::Timeout);
    // One request recorded: running into the time-out does not make the client try again.
    EXPECT_EQ(server.Requests.size(), 1u);
}

TEST(HttpClientWrapper, ACancelledRequestEnds)
{
    LocalHttpServer server;
    server.Enqueue({.Silent = true});
    HttpClientWrapper client;
    std::stop_source stop;
    // Cancelled once the server holds the request.
    QTimer poll;
    // The timer fires from the event loop while the wait below is running, so the stop comes with
    // the request under way and not before it. Further ticks may ask for the stop again, which has
    // no effect on a source already stopped.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!server.Requests.empty())
            stop.request_stop();
    });
    poll.start(5);

    EXPECT_THROW(WaitFor(client.SendRequestAsync(Get(server.Url()), {}, stop.get_token())),
                 Shared::Types::Async::OperationCanceledException);

    // A token stopped beforehand must end the call without a request: the server's count stays at
    // the 1 left by the first half.
    std::stop_source before;
    before.request_stop();
    EXPECT_THROW(WaitFor(client.SendRequestAsync(Get(server.Url()), {}, before.get_token())),
                 Shared::Types::Async::OperationCanceledException);
    EXPECT_EQ(server.Requests.size(), 1u);
}

TEST(HttpClientWrapper, UnreachableOrNonHttpAddressesFail)
{
    QUrl closed;
    {
        // The inner scope destroys the server and keeps its address, which gives a well-formed URL
        // that no longer has that server behind it.
        LocalHttpServer gone;
        closed = gone.Url();
    }
    HttpClientWrapper client;
    // Local file, relative and empty addresses must report the same reason as an unreachable host,
    // so callers need no separate handling for them.
    for (const QUrl& uri : {closed, QUrl(QStringLiteral("file:///etc/passwd")), QUrl(QStringLiteral("relative/path")),
                            QUrl()}) {
        SCOPED_TRACE(uri.toString().toStdString());
        EXPECT_EQ(FailureOf(client.SendRequestAsync(Get(uri))), Reason::Transport);
    }
}

} // namespace

} // namespace http_client_wrapper_test
} // namespace Kestrova::Services
