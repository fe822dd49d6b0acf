/*
 * Turns usage calls and log writes into form-encoded lines, holds them in a bounded queue and
 * submits them in batches. The tracking and exception methods build their own fields and pass them
 * to Queue, which adds the shared ones and asks for a timer if none is pending; the timer or Flush
 * then runs Dispatch, which empties the queue. One non-recursive mutex guards the dimensions,
 * metrics, hits, session mark and timer, so it is released before another method that locks it is
 * called. A hit's text is fixed when it is queued, so dimensions and metrics must be set before
 * the hit that should carry them.
 */
#include "Kv.DataModel/Services/Analytics/GoogleAnalyticsService.h"

#include "Kv.DataModel/Services/Telemetry/TelemetryTransport.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"
#include "Kv.Shared.Types/Async/TimeSource.h"

#include <QUrl>

#include <atomic>

namespace Kestrova::Services {

using Shared::Diagnostics::Logging::Logger;
using Shared::Diagnostics::Logging::SeverityLevel;
using Shared::Types::Async::SharedTask;

namespace {

// Escapes '&', '=' and line breaks along with the rest, so a value can end neither its field nor
// its line in a batch.
QByteArray Encoded(const QString& value) { return QUrl::toPercentEncoding(value); }

} // namespace

GoogleAnalyticsService::GoogleAnalyticsService(std::shared_ptr<Telemetry::TelemetryTransport> transport,
                                               Settings settings)
    : _transport(std::move(transport))
    , _settings(std::move(settings))
    , _time(Shared::Types::Async::TimeSource::Current())
{
}

// Hits still held are dropped here; an owner that wants them sent awaits Flush first.
GoogleAnalyticsService::~GoogleAnalyticsService()
{
    std::lock_guard lock(_mutex);
    if (_timer)
        _time->Cancel(*_timer);
}

// The limit counts UTF-8 bytes before percent-encoding. With 149 ASCII letters and then a two-byte
// character there are 151 bytes: byte 150 is a continuation byte, so end steps back to 149 and the
// whole character goes.
QByteArray GoogleAnalyticsService::CutDescription(const QString& text)
{
    QByteArray bytes = text.toUtf8();
    if (bytes.size() <= MaximumDescriptionBytes)
        return bytes;
    int end = MaximumDescriptionBytes;
    // Back to the start of a character: continuation bytes are 10xxxxxx.
    while (end > 0 && (static_cast<unsigned char>(bytes[end]) & 0xC0) == 0x80)
        --end;
    return bytes.left(end);
}

void GoogleAnalyticsService::StartSession()
{
    // Called before the lock is taken, because SetDimension locks the same mutex.
    SetDimension(17, _settings.AnonymousUserId);
    std::lock_guard lock(_mutex);
    _sessionControl = "start";
}

void GoogleAnalyticsService::EndSession()
{
    std::lock_guard lock(_mutex);
    // Sends nothing by itself: the mark waits for the next hit, and a StartSession before that hit
    // replaces it.
    _sessionControl = "end";
}

void GoogleAnalyticsService::SetDimension(int32_t index, const QString& value)
{
    std::lock_guard lock(_mutex);
    _dimensions[index] = value;
}

void GoogleAnalyticsService::SetMetric(int32_t index, int64_t value)
{
    std::lock_guard lock(_mutex);
    _metrics[index] = value;
}

void GoogleAnalyticsService::TrackScreen(const QString& name)
{
    Queue({{"t", "screenview"}, {"cd", Encoded(name)}});
}

void GoogleAnalyticsService::TrackEvent(const QString& category, const QString& action, const QString& label)
{
    Fields fields{{"t", "event"}, {"ec", Encoded(category)}, {"ea", Encoded(action)}};
    if (!label.isEmpty())
        fields.emplace_back("el", Encoded(label));
    fields.emplace_back("ev", "0");
    Queue(std::move(fields));
}

void GoogleAnalyticsService::TrackTiming(const QString& category, const QString& variable,
                                         std::chrono::milliseconds time, const QString& label)
{
    Fields fields{{"t", "timing"},
                  {"utc", Encoded(category)},
                  {"utv", Encoded(variable)},
                  {"utt", QByteArray::number(static_cast<qlonglong>(time.count()))}};
    if (!label.isEmpty())
        fields.emplace_back("utl", Encoded(label));
    Queue(std::move(fields));
}

void GoogleAnalyticsService::ExceptionHit(const QString& description, bool fatal)
{
    // The cut text is decoded again before encoding, which works because CutDescription leaves no
    // partial character behind.
    Queue({{"t", "exception"}, {"exd", QUrl::toPercentEncoding(QString::fromUtf8(CutDescription(description)))},
           {"exf", fatal ? "1" : "0"}});
}

void GoogleAnalyticsService::Write(SeverityLevel level, const QString& message,
                                   const Shared::Diagnostics::Logging::LogProperties*, const QString& filePath,
                                   const QString& member, int lineNumber)
{
    // A message at the minimum level itself is still reported.
    if (level < _settings.Minimum)
        return;
    ExceptionHit(Logger::CreateMessage(level, message, nullptr, filePath, member, lineNumber), level == SeverityLevel::Critical);
}

void GoogleAnalyticsService::Write(const std::exception_ptr& exception, bool isHandled, const QString& otherInfo,
                                   const Shared::Diagnostics::Logging::LogProperties*, const QString& filePath,
                                   const QString& member, int lineNumber)
{
    // Exceptions skip the level check; an unhandled one counts as fatal.
    ExceptionHit(Logger::CreateMessage(exception, isHandled, otherInfo, nullptr, filePath, member, lineNumber), !isHandled);
}

void GoogleAnalyticsService::Queue(Fields fields)
{
    const auto now = _time->Now();
    bool schedule = false;
    {
        std::lock_guard lock(_mutex);
        QByteArray hit = "v=1&tid=" + Encoded(_settings.TrackingId) + "&cid=" + Encoded(_settings.AnonymousUserId);
        for (const auto& [name, value] : fields)
            hit += '&' + name + '=' + value;
        hit += "&an=" + Encoded(_settings.AppName) + "&av=" + Encoded(_settings.Version);
        // Taking the mark also clears it, so later hits do not repeat it.
        QByteArray control = std::exchange(_sessionControl, QByteArray());
        // An explicit mark wins over the timeout. With the default five minutes, a hit at 10:05:00
        // after one at 10:00:00 gets "start", one at 10:04:59 does not. The very first hit has no
        // predecessor and gets no mark from here.
        if (control.isEmpty() && _lastHit && now - *_lastHit >= _settings.SessionTimeout)
            control = "start";
        if (!control.isEmpty())
            hit += "&sc=" + control;
        for (const auto& [index, value] : _dimensions)
            hit += "&cd" + QByteArray::number(index) + '=' + Encoded(value);
        for (const auto& [index, value] : _metrics)
            hit += "&cm" + QByteArray::number(index) + '=' + QByteArray::number(static_cast<qlonglong>(value));
        _lastHit = now;
        // A full queue keeps the oldest hits: the newest is the one dropped.
        if (_hits.size() >= MaximumHits)
            return;
        _hits.push_back(std::move(hit));
        schedule = !_timer;
    }
    // Runs after the block above has released the mutex, since ScheduleDispatch locks it again.
    if (schedule)
        ScheduleDispatch();
}

void GoogleAnalyticsService::ScheduleDispatch()
{
    // The timer holds a weak pointer, so a pending dispatch does not keep the service alive. The
    // service must be owned by a shared_ptr, or the callback finds nothing to dispatch.
    std::weak_ptr<GoogleAnalyticsService> weak;
    try {
        weak = weak_from_this();
    } catch (...) {
    }
    std::lock_guard lock(_mutex);
    // Checked again because two threads can both leave Queue having seen no timer; the second one
    // stops here.
    if (_timer)
        return;
    _timer = _time->Schedule(_settings.DispatchPeriod, [weak] {
        if (const auto self = weak.lock()) {
            {
                std::lock_guard inner(self->_mutex);
                // Cleared before Dispatch, so a hit queued from now on schedules its own timer.
                self->_timer.reset();
            }
            self->Dispatch({});
        }
    });
}

void GoogleAnalyticsService::Dispatch(std::function<void()> done)
{
    std::deque<QByteArray> hits;
    {
        std::lock_guard lock(_mutex);
        // Takes the whole queue at once, so batches are built and submitted without the lock while
        // new hits gather in an empty queue.
        hits.swap(_hits);
    }
    // The callback must run here too, or a Flush with nothing to send would never complete.
    // Without a transport the hits just taken are discarded.
    if (hits.empty() || !_transport) {
        if (done)
            done();
        return;
    }
    // Rounds up: 45 hits give (45 + 19) / 20 = 3 batches of 20, 20 and 5, and 40 hits give exactly
    // 2.
    const std::size_t batches = (hits.size() + HitsPerBatch - 1) / HitsPerBatch;
    // Holds the full count before the first Submit, so an early answer cannot bring it to zero
    // while batches remain.
    auto left = std::make_shared<std::atomic<std::size_t>>(batches);
    for (std::size_t first = 0; first < hits.size(); first += HitsPerBatch) {
        Telemetry::TelemetryRequest request;
        request.Channel = Telemetry::TelemetryChannel::Analytics;
        request.Path = QStringLiteral("batch");
        request.ContentType = QByteArrayLiteral("application/x-www-form-urlencoded");
        QByteArrayList lines;
        for (std::size_t i = first; i < std::min(hits.size(), first + HitsPerBatch); ++i)
            lines << hits[i];
        request.Body = lines.join('\n');
        _transport->Submit(std::move(request), [left, done](const Telemetry::TelemetryResult&) {
            // fetch_sub returns the value before the subtraction, so the answer that sees 1 is the
            // last. The result is not looked at: a failed batch counts as answered and is not
            // queued again.
            if (left->fetch_sub(1) == 1 && done)
                done();
        });
    }
}

// Waits for the batches it submits itself, not for those an earlier dispatch still has under way.
SharedTask<void> GoogleAnalyticsService::Flush()
{
    {
        std::lock_guard lock(_mutex);
        if (_timer) {
            _time->Cancel(*_timer);
            _timer.reset();
        }
    }
    Shared::Types::Async::TaskCompletionSource<void> finished;
    Dispatch([finished] { finished.TrySetResult(); });
    co_await finished.Task();
}

} // namespace Kestrova::Services
