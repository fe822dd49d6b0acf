/*
 * Sends HTTP requests over one QNetworkAccessManager and hands back the answer as a coroutine
 * result. The public calls all end in Transfer, which checks the request, starts the reply,
 * collects the body in memory or in a sink, and then turns the outcome into a response or an
 * exception. Signal handlers and stop callbacks share a TransferState with the coroutine, which
 * records why a reply was aborted. An HTTP error status is a normal response from
 * SendRequestAsync, while the calls that return only a body throw for it.
 */
#include "Kv.DataModel.Win10/Services/Network/HttpClientWrapper.h"

#include "Kv.Shared.Types/Async/OperationCanceledException.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QEvent>
#include <QCoroSignal>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTemporaryFile>

#include <atomic>

namespace Kestrova::Services {

namespace {

// Deletion is deferred because the coroutine can be resumed from inside the reply's own finished
// signal, where deleting the reply at once would destroy the object still emitting.
struct DeleteLater
{
    void operator()(QObject* object) const
    {
        if (object)
            object->deleteLater();
    }
};

// What the reply's handlers saw; the cancellation may come from any thread.
struct TransferState
{
    QByteArray Body;
    // Bytes taken off the reply so far, whether they went to Body or to the sink.
    qint64 Received = 0;
    // This flag and the two below tell the transfer's own aborts apart from a timeout, since the
    // reply reports the same error for both.
    bool TooLarge = false;
    bool SinkFailed = false;
    // Atomic because the stop callbacks set it from the cancelling thread; the other members are
    // touched only on the reply's thread.
    std::atomic<bool> Cancelled = false;
};

// Aborts its reply, on the reply's thread, when an event reaches it: a
// cancellation from any thread posts one. The event, made by the posting
// thread inside Qt, is never read.
class ReplyAborter final : public QObject
{
public:
    explicit ReplyAborter(QNetworkReply* reply) : QObject(reply), _reply(reply) {}

    bool event(QEvent*) override
    {
        _reply->abort();
        return true;
    }

private:
    QNetworkReply* _reply;
};

bool SameName(const QByteArray& a, const QByteArray& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// A name sent twice goes once, its values joined, as HTTP allows.
void AddHeaders(QNetworkRequest& request, const HttpHeaders& headers)
{
    // A request header named like a default one is added to it: "text/html" followed by
    // "text/plain" becomes "text/html, text/plain".
    for (const auto& [name, value] : headers.Entries()) {
        const QByteArray current = request.rawHeader(name);
        request.setRawHeader(name, request.hasRawHeader(name) ? current + ", " + value : value);
    }
}

// A streamed body wins over Content for POST, PUT and PATCH. GET, HEAD and DELETE send neither.
QNetworkReply* Start(QNetworkAccessManager& manager, const QNetworkRequest& request, const HttpRequestMessage& message,
                     QIODevice* body)
{
    switch (message.Method) {
    case HttpMethod::Get:
        return manager.get(request);
    case HttpMethod::Head:
        return manager.head(request);
    case HttpMethod::Delete:
        return manager.deleteResource(request);
    case HttpMethod::Post:
        return body ? manager.post(request, body) : manager.post(request, message.Content);
    case HttpMethod::Put:
        return body ? manager.put(request, body) : manager.put(request, message.Content);
    case HttpMethod::Patch:
        return body ? manager.sendCustomRequest(request, QByteArrayLiteral("PATCH"), body)
                    : manager.sendCustomRequest(request, QByteArrayLiteral("PATCH"), message.Content);
    }
    return nullptr;
}

// Qt reports an unknown total as -1. Zero counts as unknown too, so -1 and 0 give no value while
// 500 gives 500.
std::optional<qint64> Known(qint64 total) { return total > 0 ? std::optional<qint64>(total) : std::nullopt; }

} // namespace

// The new value goes to the end of the list, even when the name stood earlier.
void HttpHeaders::Set(const QByteArray& name, QByteArray value)
{
    Remove(name);
    Append(name, std::move(value));
}

void HttpHeaders::Remove(const QByteArray& name)
{
    std::erase_if(_entries, [&](const auto& entry) { return SameName(entry.first, name); });
}

// Gives only the first value when a name repeats; the others are reached through Entries.
std::optional<QByteArray> HttpHeaders::Value(const QByteArray& name) const
{
    for (const auto& [key, value] : _entries)
        if (SameName(key, name))
            return value;
    return std::nullopt;
}

HttpClientWrapper::HttpClientWrapper() : HttpClientWrapper(Options{}) {}

HttpClientWrapper::HttpClientWrapper(Options options)
    : _options(options), _manager(std::make_unique<QNetworkAccessManager>())
{
}

// Defined here, where QNetworkAccessManager is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
HttpClientWrapper::~HttpClientWrapper() = default;

QCoro::Task<HttpResponseMessage> HttpClientWrapper::SendRequestAsync(HttpRequestMessage request, HttpProgress progress,
                                                                     std::stop_token cancellation)
{
    // No sink, so the body is kept in memory under MaxResponseSize. A failure inside Transfer
    // reaches the caller when it awaits the task.
    auto transfer = Transfer(std::move(request), std::move(progress), std::move(cancellation), nullptr);
    co_return co_await std::move(transfer);
}

QCoro::Task<HttpResponseMessage> HttpClientWrapper::Transfer(HttpRequestMessage request, HttpProgress progress,
                                                             std::stop_token cancellation, QIODevice* sink)
{
    using Reason = HttpRequestException::Reason;
    const QString scheme = request.Uri.scheme().toLower();
    if (!request.Uri.isValid() || request.Uri.host().isEmpty() || (scheme != u"http" && scheme != u"https"))
        throw HttpRequestException(Reason::Transport,
                                   QStringLiteral("Not an http address: %1").arg(request.Uri.toDisplayString()));
    // Checked before the body is opened or the request started, so a request cancelled beforehand
    // sends nothing.
    Shared::Types::Async::ThrowIfCancellationRequested(cancellation);
    Shared::Types::Async::ThrowIfCancellationRequested(_options.Cancellation);

    QNetworkRequest networkRequest(request.Uri);
    // Restarts whenever data moves, so a long transfer may exceed it in total. When it runs out Qt
    // aborts the reply, which is reported below as Reason::Timeout.
    networkRequest.setTransferTimeout(static_cast<int>(_options.Timeout.count()));
    AddHeaders(networkRequest, _defaultHeaders);
    AddHeaders(networkRequest, request.Headers);
    // Set after both header lists, so a non-empty ContentType replaces a Content-Type given there
    // instead of being joined to it.
    if (!request.ContentType.isEmpty())
        networkRequest.setRawHeader(QByteArrayLiteral("Content-Type"), request.ContentType);
    // Credentials never follow a redirect to another origin.
    if (networkRequest.hasRawHeader(QByteArrayLiteral("Authorization")))
        networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);

    std::unique_ptr<QIODevice> body;
    if (request.OpenBody) {
        body = request.OpenBody();
        if (!body || !body->isOpen() || !body->isReadable())
            throw HttpRequestException(Reason::Transport, QStringLiteral("The request body cannot be read"));
        if (!body->isSequential()) {
            // Only what lies ahead of the current position is sent: a device of 100 bytes standing
            // at 20 announces 80.
            networkRequest.setHeader(QNetworkRequest::ContentLengthHeader, body->size() - body->pos());
            // Read while it is sent, never copied whole into memory.
            networkRequest.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
        }
    }

    std::unique_ptr<QNetworkReply, DeleteLater> reply(Start(*_manager, networkRequest, request, body.get()));
    QNetworkReply* const replyPointer = reply.get();
    // The reply reads the body until it has finished: they go together.
    if (body)
        body.release()->setParent(replyPointer);
    // Shared, as the handlers live as long as the reply, whose deferred deletion comes after the
    // coroutine has ended.
    auto state = std::make_shared<TransferState>();
    const qint64 maxSize = sink ? _options.MaxFileResponseSize : _options.MaxResponseSize;
    // Refuses an announced length over the limit before the body is read. A length equal to the
    // limit passes.
    QObject::connect(replyPointer, &QNetworkReply::metaDataChanged, replyPointer, [replyPointer, state, maxSize] {
        const QVariant length = replyPointer->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > maxSize) {
            state->TooLarge = true;
            replyPointer->abort();
        }
    });
    QObject::connect(replyPointer, &QIODevice::readyRead, replyPointer, [replyPointer, state, maxSize, sink] {
        if (state->TooLarge || state->SinkFailed)
            return;
        // Checked before reading, so neither memory nor the sink takes more than maxSize. With a
        // limit of 100 and 90 received, 10 waiting bytes are accepted and 20 abort the transfer.
        if (state->Received + replyPointer->bytesAvailable() > maxSize) {
            state->TooLarge = true;
            replyPointer->abort();
            return;
        }
        const QByteArray chunk = replyPointer->readAll();
        state->Received += chunk.size();
        if (!sink) {
            state->Body += chunk;
        } else if (sink->write(chunk) != chunk.size()) {
            state->SinkFailed = true;
            replyPointer->abort();
        }
    });
    if (progress) {
        // Both progress handlers update one record, so a report about receiving still carries the
        // counts of what was sent.
        auto record = std::make_shared<HttpProgressRecord>();
        QObject::connect(replyPointer, &QNetworkReply::uploadProgress, replyPointer,
                         [progress, record](qint64 sent, qint64 total) {
                             // The transfer closes with (0, 0) once all was sent: no step back.
                             if (sent < record->BytesSent)
                                 return;
                             record->Stage = HttpProgressStage::SendingContent;
                             record->BytesSent = sent;
                             record->TotalBytesToSend = Known(total);
                             progress(*record);
                         });
        QObject::connect(replyPointer, &QNetworkReply::downloadProgress, replyPointer,
                         [progress, record, replyPointer](qint64 received, qint64) {
                             record->Stage = HttpProgressStage::ReceivingContent;
                             record->BytesReceived = received;
                             // Only a length the answer announced: the transfer's own
                             // figure at the end of an unannounced body is no total.
                             const QVariant length = replyPointer->header(QNetworkRequest::ContentLengthHeader);
                             record->TotalBytesToReceive =
                                 length.isValid() ? Known(length.toLongLong()) : std::nullopt;
                             progress(*record);
                         });
    }
    // Abort on the reply's own thread; a reply gone by then takes the event with it.
    auto* const aborter = new ReplyAborter(replyPointer);
    // The flag is set before the event is posted: the reply may finish right after, and without
    // the flag its abort would read as a timeout.
    const auto abort = [aborter, state] {
        state->Cancelled = true;
        QCoreApplication::postEvent(aborter, new QEvent(QEvent::User));
    };
    // A stop_callback runs at once if the stop was already requested, which covers a cancellation
    // since the check above. Both callbacks are declared after the reply and so are destroyed
    // before it is released, which ends their use of the aborter.
    std::stop_callback onCancel(cancellation, abort);
    std::stop_callback onClientCancel(_options.Cancellation, abort);

    // The finished signal comes once; awaiting it on a reply that has already finished would never
    // resume.
    if (!replyPointer->isFinished())
        co_await qCoro(replyPointer, &QNetworkReply::finished);

    // The transfer's own reasons are tested before the reply's error, because every abort leaves
    // the same OperationCanceledError. The order also ranks them: a body over the limit is
    // reported as such even if a cancellation came too.
    if (state->TooLarge)
        throw HttpRequestException(Reason::TooLarge, QStringLiteral("The response is larger than %1 bytes").arg(maxSize));
    if (state->SinkFailed)
        throw HttpRequestException(Reason::Transport, QStringLiteral("The response could not be stored"));
    // A cancellation that arrives as the last bytes come in still throws, even though the reply is
    // complete.
    if (state->Cancelled)
        throw Shared::Types::Async::OperationCanceledException();
    const QNetworkReply::NetworkError error = replyPointer->error();
    // With the aborts above ruled out, a cancelled operation here means the transfer timeout ran
    // out.
    if (error == QNetworkReply::OperationCanceledError || error == QNetworkReply::TimeoutError)
        throw HttpRequestException(Reason::Timeout, QStringLiteral("The request timed out"));
    // Qt sets an error for statuses such as 404 as well. A valid status code shows that the server
    // answered, so those go on as responses.
    const QVariant status = replyPointer->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        throw HttpRequestException(Reason::Transport, replyPointer->errorString());
    // A body cut short is no answer, whatever came before.
    if (error == QNetworkReply::RemoteHostClosedError)
        throw HttpRequestException(Reason::Transport, replyPointer->errorString());
    // Bytes that no readyRead handler took are still in the reply; they are held to the same limit
    // and go to the same place.
    if (state->Received + replyPointer->bytesAvailable() > maxSize)
        throw HttpRequestException(Reason::TooLarge, QStringLiteral("The response is larger than %1 bytes").arg(maxSize));
    const QByteArray rest = replyPointer->readAll();
    state->Received += rest.size();
    if (!sink)
        state->Body += rest;
    else if (sink->write(rest) != rest.size())
        throw HttpRequestException(Reason::Transport, QStringLiteral("The response could not be stored"));
    const QVariant length = replyPointer->header(QNetworkRequest::ContentLengthHeader);
    // An announced length of 100 with 60 bytes received is an error. HEAD is exempt because it
    // announces a length without sending a body, and encoded content because Qt may unpack it, so
    // the received count no longer matches the announced one.
    if (request.Method != HttpMethod::Head && length.isValid() && length.toLongLong() != state->Received &&
        !replyPointer->rawHeader(QByteArrayLiteral("Content-Encoding")).size())
        throw HttpRequestException(Reason::Transport, QStringLiteral("The response was cut short"));

    HttpResponseMessage response;
    response.StatusCode = status.toInt();
    response.ReasonPhrase = QString::fromUtf8(replyPointer->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray());
    for (const auto& [name, value] : replyPointer->rawHeaderPairs())
        response.Headers.Append(name, value);
    // Empty when a sink took the body.
    response.Content = std::move(state->Body);
    co_return response;
}

// Passes no stop token, so only the client-wide Options.Cancellation can cancel this request.
QCoro::Task<QByteArray> HttpClientWrapper::GetSuccessfulBody(QUrl uri, HttpProgress progress)
{
    HttpRequestMessage request;
    request.Uri = std::move(uri);
    auto send = SendRequestAsync(std::move(request), std::move(progress));
    HttpResponseMessage response = co_await std::move(send);
    // An error page is never handed on as the body asked for.
    if (!response.IsSuccessStatusCode())
        throw HttpRequestException(HttpRequestException::Reason::Status,
                                   QStringLiteral("The server answered %1 %2").arg(response.StatusCode).arg(response.ReasonPhrase),
                                   response.StatusCode);
    co_return std::move(response.Content);
}

QCoro::Task<QByteArray> HttpClientWrapper::GetBufferAsync(QUrl uri, HttpProgress progress)
{
    auto body = GetSuccessfulBody(std::move(uri), std::move(progress));
    co_return co_await std::move(body);
}

// Downloads under MaxFileResponseSize instead of the in-memory limit. The coroutine keeps the file
// while Transfer writes through the plain pointer, and gives up ownership only on success.
QCoro::Task<std::unique_ptr<QIODevice>> HttpClientWrapper::GetInputStreamAsync(QUrl uri, HttpProgress progress)
{
    // Removed when the device goes, and at once when the download fails.
    auto file = std::make_unique<QTemporaryFile>();
    if (!file->open())
        throw HttpRequestException(HttpRequestException::Reason::Transport,
                                   QStringLiteral("No temporary file for the download: %1").arg(file->errorString()));
    HttpRequestMessage request;
    request.Uri = std::move(uri);
    auto transfer = Transfer(std::move(request), std::move(progress), {}, file.get());
    const HttpResponseMessage response = co_await std::move(transfer);
    // An error page is never handed on as the body asked for.
    if (!response.IsSuccessStatusCode())
        throw HttpRequestException(HttpRequestException::Reason::Status,
                                   QStringLiteral("The server answered %1 %2").arg(response.StatusCode).arg(response.ReasonPhrase),
                                   response.StatusCode);
    // Flushing brings out write errors still hidden in the file's buffer. The position is at the
    // end after writing, so it is moved back for the reader.
    if (!file->flush() || !file->seek(0))
        throw HttpRequestException(HttpRequestException::Reason::Transport,
                                   QStringLiteral("The download could not be stored: %1").arg(file->errorString()));
    co_return file;
}

} // namespace Kestrova::Services
