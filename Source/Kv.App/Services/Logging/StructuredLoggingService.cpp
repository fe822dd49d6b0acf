/*
 * Encodes events to JSON as they are logged and delivers them in batches through the telemetry
 * transport. Emit queues the bytes under the state's mutex or, while consent is off, submits them
 * at once as a request of their own. Post moves a batch out and marks it in flight; Posted clears
 * the mark and arms the next timer, so one batch travels at a time. The transport is called with
 * the mutex released. Timer and transport callbacks hold the state weakly, so those arriving after
 * the service is gone do nothing.
 */
#include "Kv.App/Services/Logging/StructuredLoggingService.h"

#include "Kv.App/Services/Logging/JsonText.h"

#include "Kv.Shared.Diagnostics/Logging/LockShortly.h"
#include "Kv.Shared.Types/Async/TimeSource.h"

#include <atomic>


namespace Kestrova::Services::Logging {

using Shared::Types::Async::ITimeSource;
using Telemetry::TelemetryRequest;
using Telemetry::TelemetryResult;

namespace {

const QByteArray kRemoteLogKeyHeader = QByteArrayLiteral("X-Api-Key");

// The identity's members of an event's properties, the same for every event
// of a sink.
QByteArray StructuredEncodedIdentity(const StructuredLoggingIdentity& identity)
{
    // Holds members without surrounding braces, so StructuredEncode can paste them into an object
    // it has already opened.
    QByteArray out;
    bool first = true;
    const auto text = [&out, &first](const char* key, const QString& value) {
        JsonText::AppendKey(out, key, first);
        JsonText::AppendString(out, value);
    };
    text("UserId", identity.UserId);
    text("Version", identity.Version);
    text("OSVersion", identity.OSVersion);
    text("Environment", identity.Environment);
    text("Release", identity.Release);
    return out;
}

QByteArray StructuredEncode(const StructuredEvent& event, const QByteArray& identity)
{
    QByteArray out;
    out.reserve(512);
    bool first = true;
    const auto text = [&out, &first](const char* key, const QString& value) {
        JsonText::AppendKey(out, key, first);
        JsonText::AppendString(out, value);
    };
    out += '{';
    JsonText::AppendKey(out, "time", first);
    JsonText::AppendUtcTime(out, event.Time);
    text("level", StructuredLoggingBase::LevelText(event.Level));
    text("message", event.Message);
    JsonText::AppendKey(out, "exception", first);
    if (event.HasException)
        JsonText::AppendString(out, event.ExceptionText);
    else
        out += "null";
    JsonText::AppendKey(out, "properties", first);
    out += '{';
    out += identity;
    // The pasted identity counts as earlier members: unless it is empty, ThreadId must be preceded
    // by a comma.
    first = identity.isEmpty();
    JsonText::AppendKey(out, "ThreadId", first);
    out += QByteArray::number(event.ThreadId);
    if (event.HasException) {
        JsonText::AppendKey(out, "IsHandled", first);
        out += event.IsHandled ? "true" : "false";
    }
    text("FileName", event.FileName);
    text("Member", event.Member);
    JsonText::AppendKey(out, "LineNumber", first);
    out += QByteArray::number(event.LineNumber);
    JsonText::AppendKey(out, "Properties", first);
    if (event.Properties)
        JsonText::AppendTable(out, *event.Properties);
    else
        out += "null";
    JsonText::AppendKey(out, "Context", first);
    JsonText::AppendTable(out, event.Context);
    if (event.HasException)
        text("ExceptionType", event.ExceptionType);
    // Closes the properties object and then the event.
    out += "}}";
    return out;
}

} // namespace

// Kept apart from the service so that callbacks can refer to it weakly. It must be owned by a
// shared_ptr, since weak_from_this gives an empty pointer otherwise and the timer would do
// nothing.
struct StructuredLoggingService::State : std::enable_shared_from_this<State>
{
    std::shared_ptr<Telemetry::TelemetryTransport> Transport;
    ApiKey Key;
    std::shared_ptr<ITimeSource> Time;
    Options Settings;

    QByteArray EncodedIdentity;

    // Guards Queue, Pending, InFlight, Stopped, Delay, Timer and Backoff. The other plain members
    // are set in the constructor and only read afterwards.
    mutable std::mutex Mutex;
    std::deque<QByteArray> Queue;
    // Queue's size, read without the lock to skip building a dropped event.
    std::atomic<std::size_t> Queued{0};
    std::vector<QByteArray> Pending;  // a batch that failed, sent again first
    bool InFlight = false;
    bool Stopped = false;
    std::chrono::seconds Delay{0};
    // 0 means that no timer is armed.
    ITimeSource::TimerId Timer = 0;

    TelemetryRequest Request(const std::vector<QByteArray>& events) const
    {
        // The events are already encoded, so they are only joined: a and b become [a,b].
        QByteArray body = "[";
        for (std::size_t i = 0; i < events.size(); ++i) {
            if (i > 0)
                body += ',';
            body += events[i];
        }
        body += ']';
        TelemetryRequest request;
        request.Channel = Telemetry::TelemetryChannel::RemoteLog;
        request.Path = QStringLiteral("events");
        request.Body = std::move(body);
        // The key is asked for on each request, so a changed key is used from the next one.
        // Without a key function the header value is empty.
        request.Headers = {{kRemoteLogKeyHeader, Key ? Key().toUtf8() : QByteArray()}};
        request.SecretHeaders = {kRemoteLogKeyHeader};
        return request;
    }

    // Under Mutex.
    void ScheduleLocked(std::chrono::seconds delay)
    {
        if (Stopped)
            return;
        // Cancelling the old timer first keeps at most one armed, for instance when a full batch
        // was posted before its period ran out.
        if (Timer != 0)
            Time->Cancel(Timer);
        Delay = delay;
        // Called with Mutex held, while the callback's Post locks it too: a time source that ran
        // the callback inside Schedule would deadlock.
        Timer = Time->Schedule(delay, [weak = weak_from_this()] {
            if (auto self = weak.lock())
                self->Post(true);
        });
    }

    // Takes the next batch and posts it, unless one is in flight.
    void Post(bool fromTimer)
    {
        std::vector<QByteArray> batch;
        {
            std::lock_guard lock(Mutex);
            // This timer has fired, so its id is spent and must not be cancelled later.
            if (fromTimer)
                Timer = 0;
            // Needs no new timer: Posted arms one when the batch in flight ends.
            if (InFlight || Stopped)
                return;
            // A failed batch goes again by itself, ahead of newer events and not topped up from
            // the queue.
            if (!Pending.empty()) {
                batch = std::move(Pending);
                Pending.clear();
            } else {
                while (!Queue.empty() && batch.size() < Settings.BatchLimit) {
                    batch.push_back(std::move(Queue.front()));
                    Queue.pop_front();
                }
                Queued.store(Queue.size(), std::memory_order_relaxed);
            }
            if (batch.empty()) {
                // An idle timer run must arm the next one or the cycle would end. A direct call
                // leaves the timer that is already running.
                if (fromTimer)
                    ScheduleLocked(Settings.Period);
                return;
            }
            InFlight = true;
        }
        // The callback keeps a copy of the batch, because Posted needs the events again if the
        // transport asks for a retry.
        Transport->Submit(Request(batch), [weak = weak_from_this(), batch](const TelemetryResult& result) {
            if (auto self = weak.lock())
                self->Posted(result, batch);
        });
    }

    void Posted(const TelemetryResult& result, const std::vector<QByteArray>& batch)
    {
        std::lock_guard lock(Mutex);
        InFlight = false;
        if (result.Retry()) {
            Pending = batch;
            // With the defaults, repeated failures wait 10, 20, 40, 80, 160, 320 and then 600
            // seconds, as 640 is cut to the maximum.
            Backoff = Backoff.count() == 0 ? Settings.Period : std::min(Backoff * 2, Settings.MaxBackoff);
            ScheduleLocked(Backoff);
            return;
        }
        // Any result without a retry ends the batch here, and the next failure starts again from
        // Period.
        Backoff = std::chrono::seconds(0);
        ScheduleLocked(Settings.Period);
    }

    std::chrono::seconds Backoff{0};
};

StructuredLoggingService::StructuredLoggingService(StructuredLoggingIdentity identity,
                                                   std::shared_ptr<Telemetry::TelemetryTransport> transport,
                                                   ApiKey apiKey, std::shared_ptr<ITimeSource> time, Options options,
                                                   Clock now)
    : StructuredLoggingBase(std::move(identity), std::move(now))
    , _state(std::make_shared<State>())
{
    // The remote sink takes Error and Fatal events only.
    SetMinimumLevel(Shared::Diagnostics::Logging::SeverityLevel::Error);
    _state->Transport = std::move(transport);
    _state->Key = std::move(apiKey);
    _state->Time = time ? std::move(time) : Shared::Types::Async::TimeSource::Current();
    _state->Settings = options;
    _state->EncodedIdentity = StructuredEncodedIdentity(Identity());
    {
        std::lock_guard lock(_state->Mutex);
        // Comes after the fields above are filled, since the timer's callback reads them, possibly
        // on another thread.
        _state->ScheduleLocked(options.Period);
    }
    if (_state->Transport && _state->Transport->Gate()) {
        // When consent is withdrawn, the failed batch and the queue are emptied under the lock and
        // handed to Drop as one request, older events first. That request may hold more than
        // BatchLimit events.
        _consentChanged = _state->Transport->Gate()->ConsentChanged.Subscribe([weak = std::weak_ptr<State>(_state)](bool on) {
            auto state = weak.lock();
            if (on || !state)
                return;
            std::vector<QByteArray> dropped;
            {
                std::lock_guard lock(state->Mutex);
                dropped = std::move(state->Pending);
                state->Pending.clear();
                for (auto& event : state->Queue)
                    dropped.push_back(std::move(event));
                state->Queue.clear();
                state->Queued.store(0, std::memory_order_relaxed);
            }
            if (!dropped.empty())
                state->Transport->Drop(state->Request(dropped));
        });
    }
}

StructuredLoggingService::StructuredLoggingService(StructuredLoggingIdentity identity,
                                                   std::shared_ptr<Telemetry::TelemetryTransport> transport,
                                                   ApiKey apiKey)
    : StructuredLoggingService(std::move(identity), std::move(transport), std::move(apiKey), nullptr, Options())
{
}

StructuredLoggingService::~StructuredLoggingService()
{
    std::lock_guard lock(_state->Mutex);
    // A callback that already holds the state may still be about to run; it finds Stopped under
    // the mutex and leaves. Nothing is flushed here, so events still queued are not posted.
    _state->Stopped = true;
    if (_state->Timer != 0)
        _state->Time->Cancel(_state->Timer);
}

std::size_t StructuredLoggingService::QueuedCount() const
{
    std::lock_guard lock(_state->Mutex);
    return _state->Queue.size();
}

std::chrono::seconds StructuredLoggingService::CurrentDelay() const
{
    std::lock_guard lock(_state->Mutex);
    // The delay last armed, not the time still left of it.
    return _state->Delay;
}

void StructuredLoggingService::FlushFor(std::chrono::milliseconds bound)
{
    // Takes one batch at most and does not wait for the backoff. If a batch is already in flight
    // this posts nothing, and only the wait below applies.
    _state->Post(false);
    if (_state->Transport)
        _state->Transport->WaitForIdle(bound);
}

QByteArray StructuredLoggingService::Encode(const StructuredEvent& event, const StructuredLoggingIdentity& identity)
{
    return StructuredEncode(event, StructuredEncodedIdentity(identity));
}

bool StructuredLoggingService::Accepts(StructuredLevel) const
{
    // With consent a full queue drops the event; without, it goes to the
    // outbox whatever the queue holds.
    if (!_state->Transport)
        return false;
    const auto& gate = _state->Transport->Gate();
    // The relaxed count may be slightly out of date, which is enough for a hint; Emit checks the
    // limit again under the lock.
    return !gate || !gate->IsOn() || _state->Queued.load(std::memory_order_relaxed) < _state->Settings.QueueLimit;
}

void StructuredLoggingService::Emit(StructuredEvent&& event)
{
    QByteArray encoded = StructuredEncode(event, _state->EncodedIdentity);
    // The limit counts encoded bytes and applies with or without consent: by default 262144 passes
    // and 262145 is dropped.
    if (encoded.size() > _state->Settings.EventBodyLimit)
        return;
    const auto& gate = _state->Transport ? _state->Transport->Gate() : nullptr;
    if (!_state->Transport)
        return;
    if (!gate || !gate->IsOn()) {
        // Nothing waits without consent: the request it would be is held in the outbox.
        _state->Transport->Submit(_state->Request({std::move(encoded)}));
        return;
    }
    bool fullBatch = false;
    {
        Shared::Diagnostics::Logging::LockShortly(_state->Mutex);
        // LockShortly has already locked the mutex; adopt_lock only takes over its release.
        std::lock_guard lock(_state->Mutex, std::adopt_lock);
        // Several writers may pass Accepts together: with 999 of 1000 places taken, two get here,
        // the first fills the queue and the second is dropped.
        if (_state->Queue.size() >= _state->Settings.QueueLimit)
            return;
        _state->Queue.push_back(std::move(encoded));
        _state->Queued.store(_state->Queue.size(), std::memory_order_relaxed);
        // A full queue does not cut short the backoff of a failed batch, nor overtake one in
        // flight.
        fullBatch = _state->Queue.size() >= _state->Settings.BatchLimit && _state->Pending.empty() && !_state->InFlight;
    }
    // Called after the lock is released, because Post locks the same mutex.
    if (fullBatch)
        _state->Post(false);
}

} // namespace Kestrova::Services::Logging
