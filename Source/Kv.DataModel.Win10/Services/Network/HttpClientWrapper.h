#pragma once

#include "Kv.Shared.Diagnostics/IOException.h"

#include <QByteArray>
#include <QCoroTask>
#include <QIODevice>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <utility>
#include <vector>

class QNetworkAccessManager;

namespace Kestrova::Services {

enum class HttpMethod
{
    Patch,
    Post,
    Get,
    Delete,
    Put,
    Head,
};

// Header names and values in the order they were added; a name may repeat.
class HttpHeaders
{
public:
    void Append(QByteArray name, QByteArray value) { _entries.emplace_back(std::move(name), std::move(value)); }
    // Drops every value of the name (compared without case), then adds this one.
    void Set(const QByteArray& name, QByteArray value);
    void Remove(const QByteArray& name);
    std::optional<QByteArray> Value(const QByteArray& name) const;
    const std::vector<std::pair<QByteArray, QByteArray>>& Entries() const { return _entries; }

private:
    std::vector<std::pair<QByteArray, QByteArray>> _entries;
};

// Where a streamed request body comes from: opened again for every send,
// each time positioned at the body's start. Null when it cannot be read again.
using HttpBodySource = std::function<std::unique_ptr<QIODevice>()>;

struct HttpRequestMessage
{
    HttpMethod Method = HttpMethod::Get;
    QUrl Uri;
    QByteArray Content;
    // When set, the body is read from it while it is sent, instead of Content.
    HttpBodySource OpenBody;
    // Empty: the content goes without a type.
    QByteArray ContentType;
    HttpHeaders Headers;
};

struct HttpResponseMessage
{
    int StatusCode = 0;
    QString ReasonPhrase;
    HttpHeaders Headers;
    QByteArray Content;

    bool IsSuccessStatusCode() const { return StatusCode >= 200 && StatusCode <= 299; }
};

enum class HttpProgressStage
{
    SendingContent,
    ReceivingContent,
};

// One step of a transfer; a total is absent while unknown.
struct HttpProgressRecord
{
    HttpProgressStage Stage = HttpProgressStage::SendingContent;
    qint64 BytesSent = 0;
    std::optional<qint64> TotalBytesToSend;
    qint64 BytesReceived = 0;
    std::optional<qint64> TotalBytesToReceive;
};

// Called on the thread the transfer runs on as it goes.
using HttpProgress = std::function<void(const HttpProgressRecord&)>;

// No response came: the host could not be reached, the transfer timed out
// or the body passed the size limit. GetBufferAsync and
// GetInputStreamAsync also raise it for a response that is not a success,
// with its status code.
class HttpRequestException : public Shared::Diagnostics::IOException
{
public:
    enum class Reason
    {
        Transport,
        Timeout,
        TooLarge,
        Status,
    };

    HttpRequestException(Reason reason, QString message, int statusCode = 0)
        : IOException(std::move(message)), _reason(reason), _statusCode(statusCode)
    {
    }

    Reason FailureReason() const { return _reason; }
    int StatusCode() const { return _statusCode; }

private:
    Reason _reason;
    int _statusCode;
};

// The transport the web service sends its requests through.
class IHttpClient
{
public:
    virtual ~IHttpClient() = default;

    // Sent with every request of this client, before the request's own.
    virtual HttpHeaders& DefaultRequestHeaders() = 0;
    // Any status is an answer; only a missing answer throws HttpRequestException.
    // A cancelled request throws OperationCanceledException.
    virtual QCoro::Task<HttpResponseMessage> SendRequestAsync(HttpRequestMessage request, HttpProgress progress = {},
                                                              std::stop_token cancellation = {}) = 0;
    virtual QCoro::Task<QByteArray> GetBufferAsync(QUrl uri, HttpProgress progress = {}) = 0;
    // The body, written to a temporary file as it arrives, as that file open
    // for reading at its start; the file goes with the device. A body cut
    // short or answered with an error status leaves no file.
    virtual QCoro::Task<std::unique_ptr<QIODevice>> GetInputStreamAsync(QUrl uri, HttpProgress progress = {}) = 0;
};

// One network access manager for the life of the wrapper. Use it on the
// thread that made it (the manager's thread); its requests must end before
// it goes, as the manager takes its replies with it.
class HttpClientWrapper final : public IHttpClient
{
public:
    struct Options
    {
        // With nothing received for this long the transfer is given up.
        std::chrono::milliseconds Timeout{30000};
        // Bodies held in memory larger than this are refused, announced or not.
        qint64 MaxResponseSize = 64 * 1024 * 1024;
        // The same for bodies written to a file.
        qint64 MaxFileResponseSize = qint64(8) * 1024 * 1024 * 1024;
        // Cancels every transfer of the client, begun or still to come.
        std::stop_token Cancellation;
    };

    HttpClientWrapper();
    explicit HttpClientWrapper(Options options);
    ~HttpClientWrapper() override;

    HttpClientWrapper(const HttpClientWrapper&) = delete;
    HttpClientWrapper& operator=(const HttpClientWrapper&) = delete;

    HttpHeaders& DefaultRequestHeaders() override { return _defaultHeaders; }
    QCoro::Task<HttpResponseMessage> SendRequestAsync(HttpRequestMessage request, HttpProgress progress = {},
                                                      std::stop_token cancellation = {}) override;
    QCoro::Task<QByteArray> GetBufferAsync(QUrl uri, HttpProgress progress = {}) override;
    QCoro::Task<std::unique_ptr<QIODevice>> GetInputStreamAsync(QUrl uri, HttpProgress progress = {}) override;

private:
    QCoro::Task<QByteArray> GetSuccessfulBody(QUrl uri, HttpProgress progress);
    // With a sink the body goes into it, not into the response.
    QCoro::Task<HttpResponseMessage> Transfer(HttpRequestMessage request, HttpProgress progress,
                                              std::stop_token cancellation, QIODevice* sink);

    Options _options;
    HttpHeaders _defaultHeaders;
    std::unique_ptr<QNetworkAccessManager> _manager;
};

} // namespace Kestrova::Services
