/*
 * Decides whether a telemetry request may go out, sends it from a dedicated thread and records the
 * outcome in the outbox. Submit answers held requests on the caller's thread; others are counted
 * as in flight and posted to the network thread, where SendOnThread awaits the answer, records it,
 * runs the callback and lowers the count. The destructor relies on that count to let sends finish
 * before it deletes the client.
 */
#include "Kv.DataModel/Services/Telemetry/TelemetryTransport.h"

#include "Kv.DataModel.Win10/Services/Network/HttpClientWrapper.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

#include <QCoroTask>
#include <QHostAddress>
#include <QThread>

namespace Kestrova::Services::Telemetry {

namespace {

// Both "base/v1" and "base/v1/" with "events" give "base/v1/events".
QString TelemetryTransportJoin(const QString& base, const QString& path)
{
    return base.endsWith(QLatin1Char('/')) ? base + path : base + QLatin1Char('/') + path;
}

} // namespace

TelemetryTransport::TelemetryTransport(std::shared_ptr<TelemetryGate> gate, std::shared_ptr<TelemetryOutbox> outbox,
                                       TelemetryAddresses addresses)
    : _gate(std::move(gate))
    , _outbox(std::move(outbox))
    , _addresses(std::move(addresses))
    , _thread(std::make_unique<QThread>())
{
    _thread->setObjectName(QStringLiteral("Telemetry"));
    _context = new QObject();
    _context->moveToThread(_thread.get());
    _thread->start();
    // The client is created on the network thread, where it is used. Blocking until that is done
    // means _client is set before a Submit can be posted.
    QMetaObject::invokeMethod(
        _context,
        [this] {
            HttpClientWrapper::Options options;
            options.Timeout = std::chrono::seconds(15);
            options.MaxResponseSize = 1024 * 1024;
            _client = new HttpClientWrapper(options);
        },
        Qt::BlockingQueuedConnection);
}

TelemetryTransport::~TelemetryTransport()
{
    // Stop is requested before waiting, so that pending sends can end early instead of using up
    // the two seconds.
    _stop.request_stop();
    WaitForIdle(std::chrono::seconds(2));
    // Both objects belong to the network thread and are deleted there, while its event loop still
    // runs; only then is the thread told to quit.
    QMetaObject::invokeMethod(
        _context,
        [this] {
            delete _client;
            _client = nullptr;
            delete _context;
            _context = nullptr;
        },
        Qt::BlockingQueuedConnection);
    _thread->quit();
    _thread->wait();
}

bool TelemetryTransport::IsAllowedAddress(const QUrl& address)
{
    if (!address.isValid() || address.host().isEmpty())
        return false;
    const QString scheme = address.scheme().toLower();
    if (scheme == QStringLiteral("https"))
        return true;
    if (scheme != QStringLiteral("http"))
        return false;
    if (address.host().compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress host(address.host());
    return !host.isNull() && host.isLoopback();
}

void TelemetryTransport::Record(const TelemetryRequest& request, const QString& address, const QString& disposition,
                                int status)
{
    if (!_outbox)
        return;
    TelemetryOutboxEntry entry;
    // The time is that of recording, which for a sent request is after the answer came.
    entry.Time = QDateTime::currentDateTimeUtc();
    entry.Channel = request.Channel;
    entry.Address = address;
    entry.Body = request.Body;
    entry.Headers = request.Headers;
    entry.SecretHeaders = request.SecretHeaders;
    entry.SecretTexts = request.SecretTexts;
    entry.Method = QString::fromLatin1(request.Method);
    entry.Disposition = disposition;
    entry.Status = status;
    _outbox->Append(entry);
}

void TelemetryTransport::Drop(const TelemetryRequest& request)
{
    // The address is looked up afresh only to be recorded; nothing is sent and the in-flight count
    // is untouched.
    const QString base = _addresses ? _addresses(request.Channel) : QString();
    Record(request, base.isEmpty() ? QString() : TelemetryTransportJoin(base, request.Path),
           QStringLiteral("dropped: consent withdrawn"), 0);
}

void TelemetryTransport::Submit(TelemetryRequest request, std::function<void(TelemetryResult)> done)
{
    const auto finish = [&done](TelemetryDisposition disposition) {
        if (done)
            done({disposition, 0});
    };
    const QString base = _addresses ? _addresses(request.Channel) : QString();
    const QString address = base.isEmpty() ? QString() : TelemetryTransportJoin(base, request.Path);
    // Consent is tested before the address, so a request lacking both is recorded as held for
    // consent. A missing gate counts as off.
    if (!_gate || !_gate->IsOn()) {
        Record(request, address, QStringLiteral("held: consent off"), 0);
        return finish(TelemetryDisposition::HeldConsentOff);
    }
    if (address.isEmpty() || !IsAllowedAddress(QUrl(address))) {
        Record(request, address, QStringLiteral("held: no address"), 0);
        return finish(TelemetryDisposition::HeldNoAddress);
    }
    {
        std::lock_guard lock(_flightMutex);
        // Counted before posting, so a WaitForIdle right after Submit already sees this request.
        ++_inFlight;
    }
    // The request's copies live in the coroutine's frame, not in a lambda.
    QMetaObject::invokeMethod(_context, [this, request = std::move(request), address, done = std::move(done)]() mutable {
        Shared::Types::Async::FireAndForget(SendOnThread(std::move(request), address, std::move(done)),
                                            QStringLiteral("Telemetry send failed"));
    });
}

QCoro::Task<void> TelemetryTransport::SendOnThread(TelemetryRequest request, QString address,
                                                   std::function<void(TelemetryResult)> done)
{
    TelemetryResult result;
    try {
        HttpRequestMessage message;
        // Anything but an exact "PUT" is sent as a POST.
        message.Method = request.Method == "PUT" ? HttpMethod::Put : HttpMethod::Post;
        message.Uri = QUrl(address);
        message.Content = request.Body;
        message.ContentType = request.ContentType;
        for (const auto& [name, value] : request.Headers)
            message.Headers.Append(name, value);
        auto sending = _client->SendRequestAsync(std::move(message), {}, _stop.get_token());
        const HttpResponseMessage response = co_await std::move(sending);
        // Any answer counts as Sent whatever its status; a 503 is Sent but not Delivered, which
        // makes Retry true.
        result = {TelemetryDisposition::Sent, response.StatusCode, response.Content};
    } catch (...) {
        // Exceptions, cancellation included, end here as a failure with status 0, so the callback
        // still gets a result.
        result = {TelemetryDisposition::Failed, 0};
    }
    Record(request, address, result.Disposition == TelemetryDisposition::Sent ? QStringLiteral("sent") : QStringLiteral("failed"),
           result.Status);
    // The callback runs before Finished, so an idle transport has no callbacks left to run. What
    // it throws is swallowed, or the count would never come down.
    if (done) {
        try {
            done(result);
        } catch (...) {
        }
    }
    Finished();
}

void TelemetryTransport::Finished()
{
    std::lock_guard lock(_flightMutex);
    --_inFlight;
    _flightChanged.notify_all();
}

bool TelemetryTransport::WaitForIdle(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(_flightMutex);
    // The predicate guards against spurious wake-ups, returns at once when already idle, and gives
    // false if requests remain at the timeout.
    return _flightChanged.wait_for(lock, timeout, [this] { return _inFlight == 0; });
}

} // namespace Kestrova::Services::Telemetry
