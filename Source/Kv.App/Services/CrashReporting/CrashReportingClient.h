#pragma once

#include "Kv.App/Services/CrashReporting/ICrashReportingAnalyticsWrapper.h"
#include "Kv.DataModel/Services/Telemetry/TelemetryTransport.h"
#include "Kv.Shared.Types/Async/ITimeSource.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <atomic>
#include <chrono>
#include <deque>
#include <memory>
#include <mutex>

namespace Kestrova::Services::CrashReporting {

struct CrashReportingClientOptions
{
    std::size_t BatchLimit = 100;
    std::size_t QueueLimit = 1000;
    std::chrono::seconds Period{5};
};

// Our crash and event reporting client: events are posted in batches of
// BatchLimit every Period to "<address>events", crash reports one by one to
// "<address>crashes", with the application secret in a header. A crash
// report stays on disk until it was delivered.
class CrashReportingClient final : public std::enable_shared_from_this<CrashReportingClient>
{
public:
    using Options = CrashReportingClientOptions;
    using AppSecret = std::function<QString()>;

    static std::shared_ptr<CrashReportingClient> Create(std::shared_ptr<Telemetry::TelemetryTransport> transport,
                                                        AppSecret secret,
                                                        std::shared_ptr<Shared::Types::Async::ITimeSource> time = nullptr,
                                                        Options options = Options());
    ~CrashReportingClient();

    void TrackEvent(const QString& eventName, const EventProperties& properties);
    // False while consent is given and the queue is full.
    bool Accepting() const;
    // Posts every report-*.json in folder not yet delivered; a delivered one
    // is renamed to *.sent.json, so it goes once.
    void SubmitCrashReports(const QString& folder);
    std::size_t QueuedCount() const;
    // Posts what waits, once, and waits for it within the bound.
    void FlushFor(std::chrono::milliseconds bound);

    struct Token;
    CrashReportingClient(const Token&, std::shared_ptr<Telemetry::TelemetryTransport> transport, AppSecret secret,
                         std::shared_ptr<Shared::Types::Async::ITimeSource> time, Options options);

private:
    Telemetry::TelemetryRequest Request(const QString& path, QByteArray body) const;
    QByteArray Batch(const std::vector<QByteArray>& events) const;
    void Post(bool fromTimer);
    void ScheduleLocked();

    std::shared_ptr<Telemetry::TelemetryTransport> _transport;
    AppSecret _secret;
    std::shared_ptr<Shared::Types::Async::ITimeSource> _time;
    Options _options;

    mutable std::mutex _mutex;
    std::deque<QByteArray> _queue;
    // The queue's size, read without the lock.
    std::atomic<std::size_t> _queued{0};
    bool _inFlight = false;
    bool _stopped = false;
    Shared::Types::Async::ITimeSource::TimerId _timer = 0;
    Shared::Types::Framework::EventConnection _consentChanged;
};

// The event tracking of our client.
class CrashReportingAnalyticsWrapper final : public ICrashReportingAnalyticsWrapper
{
public:
    explicit CrashReportingAnalyticsWrapper(std::shared_ptr<CrashReportingClient> client) : _client(std::move(client)) {}
    void TrackEvent(const QString& eventName, const EventProperties& properties) override
    {
        if (_client)
            _client->TrackEvent(eventName, properties);
    }
    bool Accepting() const override { return _client && _client->Accepting(); }

private:
    std::shared_ptr<CrashReportingClient> _client;
};

// Known to the container only by this name.
class ICrashReportingWrapper
{
public:
    virtual ~ICrashReportingWrapper() = default;
};

// Starts the client once per process: the crash module (installed by main)
// left reports of earlier crashes in the folder; they go now, if allowed.
class CrashReportingWrapper final : public ICrashReportingWrapper
{
public:
    CrashReportingWrapper(std::shared_ptr<CrashReportingClient> client, const QString& crashFolder);
};

} // namespace Kestrova::Services::CrashReporting
