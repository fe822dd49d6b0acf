/*
 * Collects events as ready-made JSON in a bounded queue and posts them in batches, one batch in
 * flight at a time, while crash reports go from disk straight to the transport. A timer starts
 * each round through Post, and the completion of a batch arms the next timer. The mutex guards the
 * queue, the timer id and the in-flight and stopped flags. Timer, consent and batch callbacks hold
 * the client weakly, so none of them keeps it alive.
 */
#include "Kv.App/Services/CrashReporting/CrashReportingClient.h"

#include "Kv.App/Services/Logging/JsonText.h"
#include "Kv.Shared.Diagnostics/Logging/LockShortly.h"
#include "Kv.Shared.Types/Async/TimeSource.h"

#include <QDateTime>
#include <QDir>
#include <QFile>


namespace Kestrova::Services::CrashReporting {

using Telemetry::TelemetryRequest;
using Telemetry::TelemetryResult;

namespace {

const QByteArray kCrashReportingSecretHeader = QByteArrayLiteral("X-App-Secret");
// 4 MiB, or 4194304 bytes; a larger report is skipped and stays on disk.
constexpr qint64 kCrashReportLimit = 4 * 1024 * 1024;

} // namespace

// Defined only in this file, so other code cannot call the public constructor that make_shared
// needs and has to go through Create.
struct CrashReportingClient::Token
{
};

std::shared_ptr<CrashReportingClient> CrashReportingClient::Create(std::shared_ptr<Telemetry::TelemetryTransport> transport,
                                                                   AppSecret secret,
                                                                   std::shared_ptr<Shared::Types::Async::ITimeSource> time,
                                                                   Options options)
{
    auto client = std::make_shared<CrashReportingClient>(Token{}, std::move(transport), std::move(secret), std::move(time), options);
    {
        // The first timer is armed here, not in the constructor, because weak_from_this is empty
        // until a shared_ptr owns the client.
        std::lock_guard lock(client->_mutex);
        client->ScheduleLocked();
    }
    if (client->_transport && client->_transport->Gate()) {
        client->_consentChanged = client->_transport->Gate()->ConsentChanged.Subscribe(
            [weak = std::weak_ptr<CrashReportingClient>(client)](bool on) {
                auto self = weak.lock();
                if (on || !self)
                    return;
                // When consent is withdrawn the queue is emptied under the lock, and Drop is
                // called after releasing it with all the waiting events as one request.
                std::vector<QByteArray> dropped;
                {
                    std::lock_guard lock(self->_mutex);
                    dropped.assign(self->_queue.begin(), self->_queue.end());
                    self->_queue.clear();
                    self->_queued.store(0, std::memory_order_relaxed);
                }
                if (!dropped.empty())
                    self->_transport->Drop(self->Request(QStringLiteral("events"), self->Batch(dropped)));
            });
    }
    return client;
}

CrashReportingClient::CrashReportingClient(const Token&, std::shared_ptr<Telemetry::TelemetryTransport> transport,
                                           AppSecret secret, std::shared_ptr<Shared::Types::Async::ITimeSource> time,
                                           Options options)
    : _transport(std::move(transport))
    , _secret(std::move(secret))
    , _time(time ? std::move(time) : Shared::Types::Async::TimeSource::Current())
    , _options(options)
{
}

CrashReportingClient::~CrashReportingClient()
{
    std::lock_guard lock(_mutex);
    _stopped = true;
    if (_timer != 0)
        _time->Cancel(_timer);
}

TelemetryRequest CrashReportingClient::Request(const QString& path, QByteArray body) const
{
    TelemetryRequest request;
    request.Channel = path == QStringLiteral("crashes") ? Telemetry::TelemetryChannel::Crashes : Telemetry::TelemetryChannel::Events;
    request.Path = path;
    request.Body = std::move(body);
    // The secret is asked for on each request, so a changed value applies from the next one;
    // without a secret function the header is sent empty.
    request.Headers = {{kCrashReportingSecretHeader, _secret ? _secret().toUtf8() : QByteArray()}};
    request.SecretHeaders = {kCrashReportingSecretHeader};
    return request;
}

// The events are already serialised, so joining them is enough: {"a":1} and {"b":2} become
// [{"a":1},{"b":2}].
QByteArray CrashReportingClient::Batch(const std::vector<QByteArray>& events) const
{
    QByteArray body = "[";
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (i > 0)
            body += ',';
        body += events[i];
    }
    return body + ']';
}

void CrashReportingClient::TrackEvent(const QString& eventName, const EventProperties& properties)
{
    // Serialised before the lock is taken, so the mutex is held only for the push.
    QByteArray event;
    event.reserve(256);
    bool first = true;
    event += '{';
    Logging::JsonText::AppendKey(event, "time", first);
    Logging::JsonText::AppendUtcTime(event, QDateTime::currentDateTimeUtc());
    Logging::JsonText::AppendKey(event, "name", first);
    Logging::JsonText::AppendString(event, eventName);
    Logging::JsonText::AppendKey(event, "properties", first);
    Logging::JsonText::AppendTable(event, properties);
    event += '}';
    if (!_transport)
        return;
    // Without a gate that is on, the event bypasses the queue and goes to the transport as a batch
    // of one, with no completion to put it back.
    if (!_transport->Gate() || !_transport->Gate()->IsOn()) {
        _transport->Submit(Request(QStringLiteral("events"), Batch({event})));
        return;
    }
    Shared::Diagnostics::Logging::LockShortly(_mutex);
    // LockShortly leaves the mutex held; adopt_lock takes over that lock, where locking again
    // would deadlock.
    std::lock_guard lock(_mutex, std::adopt_lock);
    // A full queue discards the new event and keeps the older ones.
    if (_queue.size() < _options.QueueLimit)
        _queue.push_back(std::move(event));
    _queued.store(_queue.size(), std::memory_order_relaxed);
}

bool CrashReportingClient::Accepting() const
{
    if (!_transport)
        return false;
    const auto& gate = _transport->Gate();
    // A lock-free hint: the count can change before the next TrackEvent, which checks the limit
    // again under the lock.
    return !gate || !gate->IsOn() || _queued.load(std::memory_order_relaxed) < _options.QueueLimit;
}

std::size_t CrashReportingClient::QueuedCount() const
{
    std::lock_guard lock(_mutex);
    return _queue.size();
}

// The caller must hold the mutex. A pending timer is cancelled first, so at most one is armed.
void CrashReportingClient::ScheduleLocked()
{
    if (_stopped)
        return;
    if (_timer != 0)
        _time->Cancel(_timer);
    _timer = _time->Schedule(_options.Period, [weak = weak_from_this()] {
        if (auto self = weak.lock())
            self->Post(true);
    });
}

void CrashReportingClient::Post(bool fromTimer)
{
    std::vector<QByteArray> batch;
    {
        std::lock_guard lock(_mutex);
        // This timer has fired, so its id is cleared before ScheduleLocked could cancel it.
        if (fromTimer)
            _timer = 0;
        if (_stopped)
            return;
        if (_inFlight || _queue.empty()) {
            // With a batch in flight its completion arms the timer; only an empty queue needs it
            // done here, or posting would stop.
            if (fromTimer && !_inFlight)
                ScheduleLocked();
            return;
        }
        // With the default limit, 250 waiting events leave as 100, 100 and 50, each batch after
        // the previous one completed.
        while (!_queue.empty() && batch.size() < _options.BatchLimit) {
            batch.push_back(std::move(_queue.front()));
            _queue.pop_front();
        }
        _queued.store(_queue.size(), std::memory_order_relaxed);
        _inFlight = true;
    }
    // Submitted outside the lock, since the completion takes it. The completion keeps a copy of
    // the batch and reinserts it from its last event: A, B, C ahead of a waiting D gives A, B, C,
    // D, and with room for only two, A is lost.
    _transport->Submit(Request(QStringLiteral("events"), Batch(batch)), [weak = weak_from_this(), batch](const TelemetryResult& result) {
        auto self = weak.lock();
        if (!self)
            return;
        std::lock_guard lock(self->_mutex);
        self->_inFlight = false;
        // A failed batch goes back in front, as long as there is room.
        if (result.Retry())
            for (auto it = batch.rbegin(); it != batch.rend() && self->_queue.size() < self->_options.QueueLimit; ++it)
                self->_queue.push_front(*it);
        self->_queued.store(self->_queue.size(), std::memory_order_relaxed);
        // The period counts from the completion, so a slow post delays the next one instead of
        // overlapping it.
        self->ScheduleLocked();
    });
}

void CrashReportingClient::SubmitCrashReports(const QString& folder)
{
    if (!_transport)
        return;
    const QDir directory(folder);
    for (const QFileInfo& file : directory.entryInfoList({QStringLiteral("report-*.json")}, QDir::Files, QDir::Name)) {
        // A delivered report still matches the report-*.json pattern, so it has to be filtered out
        // by its ending.
        if (file.fileName().endsWith(QStringLiteral(".sent.json")) || file.size() > kCrashReportLimit)
            continue;
        QFile report(file.absoluteFilePath());
        if (!report.open(QIODevice::ReadOnly))
            continue;
        const QString path = file.absoluteFilePath();
        _transport->Submit(Request(QStringLiteral("crashes"), report.readAll()), [path](const TelemetryResult& result) {
            // Cuts the five characters of ".json": report-7.json becomes report-7.sent.json. An
            // undelivered report keeps its name, so the next call submits it again.
            if (result.Delivered())
                QFile::rename(path, path.left(path.size() - 5) + QStringLiteral(".sent.json"));
        });
    }
}

void CrashReportingClient::FlushFor(std::chrono::milliseconds bound)
{
    // Takes at most one batch, and none while another is in flight; of 250 waiting events, 150
    // stay queued after this call.
    Post(false);
    if (_transport)
        _transport->WaitForIdle(bound);
}

// The reports are submitted during construction and the client is not kept; a null client makes
// this do nothing.
CrashReportingWrapper::CrashReportingWrapper(std::shared_ptr<CrashReportingClient> client, const QString& crashFolder)
{
    if (client)
        client->SubmitCrashReports(crashFolder);
}

} // namespace Kestrova::Services::CrashReporting
