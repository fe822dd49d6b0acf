#pragma once

#include "Kv.DataModel/AppData/App/Settings/AppSettingsKeys.h"
#include "Kv.DataModel/Services/Campaign/ICampaign.h"
#include "Kv.DataModel/Services/CampaignService/ICampaignService.h"

#include <atomic>
#include <memory>
#include <mutex>

namespace Kestrova::AppData {
class IAppModelApp;
}
namespace Kestrova::AppData::Settings {
class AppSettings;
}
namespace Kestrova::Services {
class IOperatingSystemInfo;
}

namespace Kestrova::Controllers {

// Decides which campaign events exist, what they are called, when one is
// sent only once and which settings count towards them, then hands each to
// the campaign service with the user's campaign id. The e-mail address is
// passed on only for the profile service's local validity check.
class CampaignController final : public Services::ICampaign
{
public:
    CampaignController(std::shared_ptr<AppData::IAppModelApp> appModelApp, std::shared_ptr<AppData::Settings::AppSettings> appSettings,
                       std::shared_ptr<Services::ICampaignService> campaignService,
                       std::shared_ptr<Services::IOperatingSystemInfo> operatingSystemInfo);

    QString UserId() const;
    QString Email() const;

    Shared::Types::Async::SharedTask<void> TrackUserSession(Enumerations::CampaignSessionEventLocation location) override;
    void AliasUser(const QString& userId) override;
    Shared::Types::Async::SharedTask<void> TrackFormSubmit() override;
    Shared::Types::Async::SharedTask<void> IdentifyUser() override;
    void TrackSaveEvent(Enumerations::CampaignSaveEvent saveEvent, std::optional<Services::CampaignSaveOptions> options) override;
    void TrackCreateDocumentEvent(Enumerations::CampaignLocation location) override;
    void TrackEventMakeAppDefaultEvent(const QString& action, const QString& filetype) override;
    void TrackPageAnnotationCountEvent(const QString& documentId, std::int32_t annotationCount) override;
    void TrackPageInsert() override;
    void TrackPageDelete() override;
    void TrackPageRearrange() override;
    void TrackViewMarkupHistory() override;
    void TrackDocumentSearch() override;
    void TrackBookmarkAdd() override;
    void TrackHyperlinkClick() override;
    void TrackUseTextHighlighter() override;
    void TrackUseFreehandHighlighter() override;
    void TrackUseNote() override;
    void TrackDefaultPenUsed() override;
    void TrackEraserUsed() override;
    void TrackPartialEraserUsed() override;
    void TrackHasCustomizedTool() override;
    void TrackHasAddedToolToToolbar() override;
    void TrackShareLinkCopiedEvent(Cloud::Enumerations::UserRole permissions, const QUrl& link) override;
    void TrackBannerClick(Enumerations::BannerClickType type) override;
    Shared::Types::Async::SharedTask<void> Flush() override;
    void TrackDashboardViewedEvent() override;
    void TrackCanvasViewedEvent() override;
    void TrackSampledDocumentViewedEvent() override;
    void TrackLocalDocumentViewedEvent() override;
    void TrackAbTest(const QString& experimentName, const QVariantMap& experiments) override;
    void TrackCloudToolRequest(Shared::Canvas::Tools::Model::KvPdfToolType type) override;
    void TrackInstalledEvent(const QString& campaignId) override;
    void TrackChromeRevealStrategyChanged(Enumerations::ChromeRevealStrategy chromeRevealStrategy) override;
    void TrackLoginPromptLaunched() override;

    // The id a share link's path holds in its fourth segment, else null.
    static QString ShareLinkId(const QUrl& link);

private:
    void TrackCapacityEvent(const AppData::Settings::SettingKey<int32_t>& counter,
                            const AppData::Settings::SettingKey<bool>& sent, int capacity, const QString& eventName);
    void TrackOnceEvent(const AppData::Settings::SettingKey<bool>& flag, const QString& eventName);
    void AddOne(const AppData::Settings::SettingKey<int32_t>& counter);

    std::shared_ptr<AppData::IAppModelApp> _appModelApp;
    std::shared_ptr<AppData::Settings::AppSettings> _appSettings;
    std::shared_ptr<Services::ICampaignService> _campaignService;
    std::shared_ptr<Services::IOperatingSystemInfo> _operatingSystemInfo;
    // Two calls at once must not both read the old count or flag.
    std::mutex _counterMutex;
    std::atomic<bool> _suspendTracked{false};
};

} // namespace Kestrova::Controllers
