/*
 * Declares the reporting calls, one method per kind of occurrence, along with the user's identity,
 * tags and a flush. The calls other than Flush return nothing, so a caller is not told whether a
 * report went out. DebugCampaignService implements it without effect, and CreateCampaignService
 * returns the implementation that works with real clients.
 */
#pragma once

#include "Kv.DataModel/Enumerations/Enums.h"
#include "Kv.DataModel/Services/Campaign/ICampaign.h"
#include "Kv.DataModel/Services/CampaignService/CampaignUserInfo.h"
#include "Kv.DataModel/Services/CampaignService/TrackUserSessionData.h"
#include "Kv.Shared.Canvas.Tools.Model/Enums.h"
#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QString>
#include <QVariantMap>

#include <cstdint>
#include <memory>
#include <optional>

namespace Kestrova::Services {

// Turns the controller's calls into client requests.
class ICampaignService
{
public:
    virtual ~ICampaignService() = default;
    virtual void TrackFormSubmitted(const QString& userId, const QString& email) = 0;
    // The data is shared and const, so it can be kept after the call returns and read without
    // copying.
    virtual void TrackUser(const QString& userId, const QString& email,
                           std::shared_ptr<const CampaignService::TrackUserSessionData> data) = 0;
    // Takes no address, unlike the tracking calls: VeroClient's alias request needs the id alone.
    virtual void AliasUser(const QString& userId) = 0;
    // Throws ArgumentNullException without info.
    virtual void IdentifyUser(const QString& userId, const CampaignUserInfo* info) = 0;
    virtual void SetTags(const QString& userId, const QString& email, bool isSubscribed) = 0;
    // The address comes last here but second in TrackUser and several others. The parameters are
    // all QString, so a swapped order compiles and puts a text in the wrong field.
    virtual void TrackGenericEvent(const QString& userId, const QString& eventName, const QString& email) = 0;
    virtual void TrackSaveEvent(const QString& userId, const QString& saveExtension,
                                const std::optional<CampaignSaveOptions>& options, const QString& email) = 0;
    virtual void TrackCreateDocumentEvent(const QString& userId, const QString& email, const QString& location) = 0;
    virtual void TrackMakeAppDefaultEvent(const QString& userId, const QString& action, const QString& email,
                                          const QString& filetype) = 0;
    virtual void TrackPageAnnotationCountEvent(const QString& userId, const QString& documentId,
                                               std::int32_t annotationCount, const QString& email) = 0;
    // The link's id is not taken: it never leaves the machine.
    virtual void TrackShareLinkCopiedEvent(const QString& userId, const QString& email, const QString& permissions) = 0;
    virtual void TrackBannerClickEvent(const QString& userId, const QString& email, const QString& eventType) = 0;
    virtual void TrackInstalledEvent(const QString& userId, const QString& email, const QString& campaignId) = 0;
    // The task carries no value, so awaiting it does not tell how many reports were delivered.
    virtual Shared::Types::Async::SharedTask<void> Flush() = 0;
    virtual void TrackAbTest(const QString& userId, const QString& email, const QString& experimentName,
                             const QVariantMap& experiments) = 0;
    // Passes the tool as an enum value, so turning it into text is up to the implementation.
    virtual void TrackCloudToolRequest(const QString& userId, const QString& email,
                                       Shared::Canvas::Tools::Model::KvPdfToolType tool) = 0;
    virtual void TrackChromeSettingsChanged(const QString& userId, const QString& email,
                                            const QString& chromeRevealStrategyValue) = 0;
    virtual void TrackLoginPromptLaunched(const QString& userId, const QString& email) = 0;
};

} // namespace Kestrova::Services
