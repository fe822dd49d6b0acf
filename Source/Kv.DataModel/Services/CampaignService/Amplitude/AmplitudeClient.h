#pragma once

#include "Kv.DataModel/Services/CampaignService/Amplitude/AmplitudeEvent.h"
#include "Kv.DataModel/Services/CampaignService/CampaignBackgroundQueue.h"
#include "Kv.DataModel/Services/CampaignService/ICampaignClient.h"
#include "Kv.DataModel/Services/IPackageService.h"
#include "Kv.DataModel/Services/Telemetry/TelemetryTransport.h"

#include <atomic>
#include <memory>
#include <stop_token>

namespace Kestrova::Services::CampaignService {

// Sends events in batches of up to ten and identifications alone, through
// the reporting transport: nothing is queued without consent, and what was
// queued is dropped when consent is withdrawn.
class AmplitudeClient final : public ICampaignClient, public ICampaignClientWithIdentify
{
public:
    static constexpr int BatchSize = 10;
    static constexpr std::chrono::milliseconds Pacing{1000};
    static constexpr std::chrono::milliseconds FlushDelay{2000};

    AmplitudeClient(std::shared_ptr<IOperatingSystemInfo> operatingSystemInfo, std::shared_ptr<IPackageService> packageService,
                    std::shared_ptr<Telemetry::TelemetryTransport> transport, QString apikey, QString anonymousId);
    ~AmplitudeClient() override;

    static CampaignJsonSettings JsonSettings() { return {true}; }

    void Send(const QString& eventName, std::shared_ptr<const CampaignEventData> data, const QString& userId,
              const QString& email) override;
    void Identify(const CampaignUserData& data, const QString& userId) override;
    Shared::Types::Async::SharedTask<void> Flush() override;

    // An empty batch takes anything; an identification goes alone; at most ten events.
    static bool ShouldQueueEvent(const std::shared_ptr<AmplitudeEvent>& next,
                                 const std::vector<std::shared_ptr<AmplitudeEvent>>& events);
    Shared::Types::Async::SharedTask<std::vector<std::shared_ptr<AmplitudeEvent>>>
    ProcessEvents(std::vector<std::shared_ptr<AmplitudeEvent>> events);

    nlohmann::ordered_json CreateEventDto(const QString& eventName, const CampaignEventData& data, const QString& userId);
    // The request a batch becomes.
    Telemetry::TelemetryRequest CreateRequest(const std::vector<std::shared_ptr<AmplitudeEvent>>& events) const;

    // What a send needs; the queue's purge holds it, so a purge still under
    // way when the client goes needs nothing of the client.
    struct Wire
    {
        // Not owned: a purge that outlives the client must not end the
        // transport, least of all on the transport's own thread.
        std::weak_ptr<Telemetry::TelemetryTransport> Transport;
        QString ApiKey;
        std::stop_source Stop;
    };

    std::size_t QueuedCount() const { return _queue->Count(); }

private:
    void Queue(std::shared_ptr<AmplitudeEvent> event);
    static Telemetry::TelemetryRequest CreateRequest(const QString& apikey, const std::vector<std::shared_ptr<AmplitudeEvent>>& events);
    static Shared::Types::Async::SharedTask<std::vector<std::shared_ptr<AmplitudeEvent>>>
    Process(std::shared_ptr<Wire> wire, std::vector<std::shared_ptr<AmplitudeEvent>> events);

    std::shared_ptr<IOperatingSystemInfo> _operatingSystemInfo;
    std::shared_ptr<IPackageService> _packageService;
    std::shared_ptr<Telemetry::TelemetryTransport> _transport;
    QString _apikey;
    QString _anonymousId;
    std::int64_t _sessionId = 0;
    std::atomic<std::int32_t> _nextEventId{1};
    std::shared_ptr<Wire> _wire;
    std::shared_ptr<CampaignBackgroundQueue<AmplitudeEvent>> _queue;
    Shared::Types::Framework::EventConnection _consent;
};

} // namespace Kestrova::Services::CampaignService
