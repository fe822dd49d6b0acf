#pragma once

#include "Kv.DataModel/Services/Analytics/IAnalyticsService.h"
#include "Kv.Shared.Diagnostics/Logging/ILoggingService.h"
#include "Kv.Shared.Types/Async/ITimeSource.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

namespace Kestrova::Services::Telemetry {
class TelemetryTransport;
}

namespace Kestrova::Services {

// Usage reports as Measurement Protocol hits (version 1, form-encoded):
// held in memory, 1000 at most, and posted every dispatch period in batches
// of 20 to "<address>batch" through the reporting transport, so nothing
// leaves without consent. Custom dimensions and metrics go with every hit;
// a hit after the session timeout without one starts a new session. Also a
// log sink: warnings, errors and exceptions become exception hits.
class GoogleAnalyticsService final : public IAnalyticsService,
                                     public Shared::Diagnostics::Logging::ILoggingService,
                                     public std::enable_shared_from_this<GoogleAnalyticsService>
{
public:
    static constexpr std::size_t MaximumHits = 1000;
    static constexpr std::size_t HitsPerBatch = 20;
    // The protocol's longest exception description, in bytes.
    static constexpr int MaximumDescriptionBytes = 150;

    struct Settings
    {
        QString TrackingId;
        std::chrono::milliseconds SessionTimeout = std::chrono::minutes(5);
        std::chrono::milliseconds DispatchPeriod = std::chrono::seconds(5);
        QString AppName;
        QString Version;
        QString AnonymousUserId;
        Shared::Diagnostics::Logging::SeverityLevel Minimum = Shared::Diagnostics::Logging::SeverityLevel::Warning;
    };

    // The dispatch runs on the current time source's timers.
    GoogleAnalyticsService(std::shared_ptr<Telemetry::TelemetryTransport> transport, Settings settings);
    ~GoogleAnalyticsService() override;

    GoogleAnalyticsService(const GoogleAnalyticsService&) = delete;
    GoogleAnalyticsService& operator=(const GoogleAnalyticsService&) = delete;

    QString ClientId() const { return _settings.AnonymousUserId; }

    // IAnalyticsService
    void StartSession() override;
    void EndSession() override;
    void SetDimension(int32_t index, const QString& value) override;
    void SetMetric(int32_t index, int64_t value) override;
    void TrackScreen(const QString& name) override;
    void TrackEvent(const QString& category, const QString& action, const QString& label) override;
    void TrackTiming(const QString& category, const QString& variable, std::chrono::milliseconds time,
                     const QString& label) override;
    // Posts what is held now and completes when the posts are answered.
    Shared::Types::Async::SharedTask<void> Flush() override;

    // ILoggingService
    Shared::Diagnostics::Logging::SeverityLevel MinimumLevel() const override { return _settings.Minimum; }
    void Write(Shared::Diagnostics::Logging::SeverityLevel level, const QString& message,
               const Shared::Diagnostics::Logging::LogProperties* properties, const QString& filePath,
               const QString& member, int lineNumber) override;
    void Write(const std::exception_ptr& exception, bool isHandled, const QString& otherInfo,
               const Shared::Diagnostics::Logging::LogProperties* properties, const QString& filePath,
               const QString& member, int lineNumber) override;
    void SetContext(const QString&, const QVariant&) override {}

    // The description cut to the protocol's bytes, on a character boundary.
    static QByteArray CutDescription(const QString& text);

private:
    friend struct GoogleAnalyticsServiceTestAccess;
    using Fields = std::vector<std::pair<QByteArray, QByteArray>>;
    void Queue(Fields fields);
    void ExceptionHit(const QString& description, bool fatal);
    void ScheduleDispatch();
    void Dispatch(std::function<void()> done);

    std::shared_ptr<Telemetry::TelemetryTransport> _transport;
    Settings _settings;
    std::shared_ptr<Shared::Types::Async::ITimeSource> _time;

    mutable std::mutex _mutex;
    std::map<int32_t, QString> _dimensions;
    std::map<int32_t, int64_t> _metrics;
    std::deque<QByteArray> _hits;
    std::optional<Shared::Types::Async::ITimeSource::Clock::time_point> _lastHit;
    // "start" or "end" for the next hit.
    QByteArray _sessionControl;
    std::optional<Shared::Types::Async::ITimeSource::TimerId> _timer;
};

} // namespace Kestrova::Services
