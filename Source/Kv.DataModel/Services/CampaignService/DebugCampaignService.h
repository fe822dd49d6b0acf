/*
 * Implements the campaign service with empty bodies, so code that holds an ICampaignService runs
 * unchanged while no event, profile or tag goes out. The object has no state, and its methods
 * ignore their arguments and can be called in any order.
 */
#pragma once

#include "Kv.DataModel/Services/CampaignService/ICampaignService.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

namespace Kestrova::Services::CampaignService {

// Reports nothing; for builds that must not report at all.
class DebugCampaignService final : public ICampaignService
{
public:
    void TrackFormSubmitted(const QString&, const QString&) override {}
    void TrackUser(const QString&, const QString&, std::shared_ptr<const TrackUserSessionData>) override {}
    void AliasUser(const QString&) override {}
    // Accepts a null info, where the interface announces ArgumentNullException, so a caller cannot
    // rely on the exception with this class.
    void IdentifyUser(const QString&, const CampaignUserInfo*) override {}
    void SetTags(const QString&, const QString&, bool) override {}
    void TrackGenericEvent(const QString&, const QString&, const QString&) override {}
    void TrackSaveEvent(const QString&, const QString&, const std::optional<CampaignSaveOptions>&, const QString&) override {}
    void TrackCreateDocumentEvent(const QString&, const QString&, const QString&) override {}
    void TrackMakeAppDefaultEvent(const QString&, const QString&, const QString&, const QString&) override {}
    void TrackPageAnnotationCountEvent(const QString&, const QString&, std::int32_t, const QString&) override {}
    void TrackShareLinkCopiedEvent(const QString&, const QString&, const QString&) override {}
    void TrackBannerClickEvent(const QString&, const QString&, const QString&) override {}
    void TrackInstalledEvent(const QString&, const QString&, const QString&) override {}
    Shared::Types::Async::SharedTask<void> Flush() override
    {
        // Nothing is ever pending, so the result is set before the task is handed out. Without
        // TrySetResult a caller awaiting Flush would wait forever.
        Shared::Types::Async::TaskCompletionSource<void> done;
        done.TrySetResult();
        return done.Task();
    }
    void TrackAbTest(const QString&, const QString&, const QString&, const QVariantMap&) override {}
    void TrackCloudToolRequest(const QString&, const QString&, Shared::Canvas::Tools::Model::KvPdfToolType) override {}
    void TrackChromeSettingsChanged(const QString&, const QString&, const QString&) override {}
    void TrackLoginPromptLaunched(const QString&, const QString&) override {}
};

} // namespace Kestrova::Services::CampaignService
