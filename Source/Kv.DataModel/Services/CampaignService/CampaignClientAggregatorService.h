/*
 * Puts a set of campaign clients behind the single ICampaignService interface, so a caller reports
 * an event once, whatever the number of clients. The public overrides take plain values such as
 * ids, texts and counts; the private SendTrackEvent has the common form for them, a user, an event
 * name, an address and a shared read-only record. The clients are handed over at construction, and
 * no member is declared that changes the list afterwards.
 */
#pragma once

#include "Kv.DataModel/Services/CampaignService/ICampaignClient.h"
#include "Kv.DataModel/Services/CampaignService/ICampaignService.h"

#include <memory>
#include <vector>

namespace Kestrova::Services::CampaignService {

// Names every event ("KestrovaPDF." and its own name), builds its record
// and hands it to each client in the order given.
class CampaignClientAggregatorService final : public ICampaignService
{
public:
    // The prefix ends in its own dot, so an event name is appended without one: "Opened" gives
    // "KestrovaPDF.Opened".
    static constexpr char EventPrefix[] = "KestrovaPDF.";

    explicit CampaignClientAggregatorService(std::vector<std::shared_ptr<ICampaignClient>> campaignClients);

    // Returned by reference from a static method, so the list must outlive the call and cannot be
    // a local of the function.
    static const QStringList& OnboardingListIds();
    static const QStringList& NewsListIds();

    void TrackFormSubmitted(const QString& userId, const QString& email) override;
    void TrackUser(const QString& userId, const QString& email, std::shared_ptr<const TrackUserSessionData> data) override;
    void AliasUser(const QString& userId) override;
    void IdentifyUser(const QString& userId, const CampaignUserInfo* info) override;
    void SetTags(const QString& userId, const QString& email, bool isSubscribed) override;
    void TrackGenericEvent(const QString& userId, const QString& eventName, const QString& email) override;
    // An empty optional means no options were given, which is different from options whose flags
    // are false.
    void TrackSaveEvent(const QString& userId, const QString& saveExtension, const std::optional<CampaignSaveOptions>& options,
                        const QString& email) override;
    void TrackCreateDocumentEvent(const QString& userId, const QString& email, const QString& location) override;
    void TrackMakeAppDefaultEvent(const QString& userId, const QString& action, const QString& email,
                                  const QString& filetype) override;
    void TrackPageAnnotationCountEvent(const QString& userId, const QString& documentId, std::int32_t annotationCount,
                                       const QString& email) override;
    void TrackShareLinkCopiedEvent(const QString& userId, const QString& email, const QString& permissions) override;
    void TrackBannerClickEvent(const QString& userId, const QString& email, const QString& eventType) override;
    void TrackInstalledEvent(const QString& userId, const QString& email, const QString& campaignId) override;
    Shared::Types::Async::SharedTask<void> Flush() override;
    void TrackAbTest(const QString& userId, const QString& email, const QString& experimentName,
                     const QVariantMap& experiments) override;
    void TrackCloudToolRequest(const QString& userId, const QString& email,
                               Shared::Canvas::Tools::Model::KvPdfToolType tool) override;
    void TrackChromeSettingsChanged(const QString& userId, const QString& email,
                                    const QString& chromeRevealStrategyValue) override;
    void TrackLoginPromptLaunched(const QString& userId, const QString& email) override;

private:
    // The record is shared and const, so several clients can hold the same one without a copy, and
    // none can change through it what the next one reads.
    void SendTrackEvent(const QString& userId, const QString& eventName, const QString& email,
                        std::shared_ptr<const CampaignEventData> data, bool sendEvent);

    std::vector<std::shared_ptr<ICampaignClient>> _campaignClients;
};

} // namespace Kestrova::Services::CampaignService
