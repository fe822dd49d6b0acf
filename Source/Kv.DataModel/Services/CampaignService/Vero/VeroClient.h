/*
 * Declares the client that turns campaign calls into profile and event requests. Send, Identify
 * and SetTags do nothing for a blank or malformed address, while AliasUser goes by the id alone.
 * Identify puts the address into its request; the event and tag requests leave it out. An accepted
 * call becomes a complete VeroEvent, which reaches the transport through the queue or, without
 * consent, directly.
 */
#pragma once

#include "Kv.DataModel/Services/CampaignService/CampaignBackgroundQueue.h"
#include "Kv.DataModel/Services/CampaignService/CampaignMultipart.h"
#include "Kv.DataModel/Services/CampaignService/ICampaignClient.h"
#include "Kv.DataModel/Services/CampaignService/Vero/VeroEvent.h"
#include "Kv.DataModel/Services/Telemetry/TelemetryTransport.h"

#include <memory>

namespace Kestrova::Services::CampaignService::Vero {

// Sends events, profiles, list tags and re-identification one request at a
// time, through the reporting transport, only for a user with a valid
// e-mail address. The address decides only whether to send: no request
// carries it.
class VeroClient final : public ICampaignClient,
                         public ICampaignClientWithPrivateIdentify,
                         public ICampaignClientWithAlias,
                         public ICampaignClientWithTags
{
public:
    // Flush hands this to the queue as its waiting time: 2000 ms, two seconds.
    static constexpr std::chrono::milliseconds FlushDelay{2000};
    static inline const QString ReidentifyPath = QStringLiteral("api/v2/users/reidentify");
    static inline const QString UserTrackPath = QStringLiteral("api/v2/users/track");
    static inline const QString TagsPath = QStringLiteral("api/v2/users/tags/edit");
    static inline const QString EventTrackPath = QStringLiteral("api/v2/events/track");

    // The transport must not be null, because the constructor asks it for its gate. The device id
    // stands in for an empty analytics id.
    VeroClient(std::shared_ptr<IOperatingSystemInfo> info, std::shared_ptr<Telemetry::TelemetryTransport> transport,
               QString apiKey, QString deviceId);
    ~VeroClient() override;

    // Extension members keep their names ("ToolPenUseCount").
    static CampaignJsonSettings JsonSettings() { return {false}; }

    void Send(const QString& eventName, std::shared_ptr<const CampaignEventData> data, const QString& analyticsId,
              const QString& email) override;
    void Identify(const CampaignUserDataPrivate& data, const QString& analyticsId, const QString& email) override;
    void SetTags(const QString& analyticsId, const QString& email, const std::optional<QStringList>& addTags,
                 const std::optional<QStringList>& removeTags) override;
    void AliasUser(const QString& userId) override;
    Shared::Types::Async::SharedTask<void> Flush() override;

    static bool ShouldQueueEvent(const std::shared_ptr<VeroEvent>& next, const std::vector<std::shared_ptr<VeroEvent>>& events);
    // Runs the same code the queue runs, on a batch given by the caller; the result holds the
    // events to retry.
    Shared::Types::Async::SharedTask<std::vector<std::shared_ptr<VeroEvent>>> ProcessEvents(std::vector<std::shared_ptr<VeroEvent>> events);

    static bool IsValidEmail(const QString& email);
    std::size_t QueuedCount() const { return _queue->Count(); }

    // What Process needs to send, kept apart from the client so that a batch can finish after the
    // client is gone.
    struct Wire
    {
        // Not owned, as the event client's.
        std::weak_ptr<Telemetry::TelemetryTransport> Transport;
        QString ApiKey;
    };

private:
    // Static with the key as an argument, so that Process can build a request without a client.
    static Telemetry::TelemetryRequest CreateRequest(const QString& apiKey, const VeroEvent& event);
    static Shared::Types::Async::SharedTask<std::vector<std::shared_ptr<VeroEvent>>>
    Process(std::shared_ptr<Wire> wire, std::vector<std::shared_ptr<VeroEvent>> events);
    QString RequestUserId(const QString& analyticsId) const;
    CampaignMultipart CreateMultipartContent(const QString& userId) const;
    void Queue(const QString& path, const CampaignMultipart& body, RequestType type,
               std::vector<QByteArray> personalTexts = {});
    Telemetry::TelemetryRequest CreateRequest(const VeroEvent& event) const;

    std::shared_ptr<Telemetry::TelemetryTransport> _transport;
    QString _apiKey;
    QString _deviceId;
    // Initialised from _transport and _apiKey, so it must stay declared after them.
    std::shared_ptr<Wire> _wire;
    std::shared_ptr<CampaignBackgroundQueue<VeroEvent>> _queue;
    Shared::Types::Framework::EventConnection _consent;
};

} // namespace Kestrova::Services::CampaignService::Vero
