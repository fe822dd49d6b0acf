#pragma once

#include "Kv.DataModel/Cloud/Enumerations/Enums.h"
#include "Kv.DataModel/Enumerations/Enums.h"
#include "Kv.Shared.Canvas.Tools.Model/Enums.h"
#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <cstdint>
#include <optional>

namespace Kestrova::Services {

// The save-as choices a save event reports.
struct CampaignSaveOptions
{
    bool IsOptimized = false;
    bool IsAnnotatedPagesOnly = false;
};

// What the user does with the application, reported to the campaign
// services. Which events exist, what they are called and when one is sent
// only once is decided behind this facade; callers only say what happened.
class ICampaign
{
public:
    virtual ~ICampaign() = default;

    virtual Shared::Types::Async::SharedTask<void> TrackUserSession(Enumerations::CampaignSessionEventLocation location) = 0;
    // The signed-in user's new campaign id.
    virtual void AliasUser(const QString& userId) = 0;
    virtual Shared::Types::Async::SharedTask<void> TrackFormSubmit() = 0;
    virtual Shared::Types::Async::SharedTask<void> IdentifyUser() = 0;
    // A save the user asked for and that happened.
    virtual void TrackSaveEvent(Enumerations::CampaignSaveEvent saveEvent, std::optional<CampaignSaveOptions> options) = 0;
    virtual void TrackCreateDocumentEvent(Enumerations::CampaignLocation location) = 0;
    virtual void TrackEventMakeAppDefaultEvent(const QString& action, const QString& filetype) = 0;
    // Built but delivered nowhere: a document id stays on the machine.
    virtual void TrackPageAnnotationCountEvent(const QString& documentId, std::int32_t annotationCount) = 0;
    virtual void TrackPageInsert() = 0;
    virtual void TrackPageDelete() = 0;
    virtual void TrackPageRearrange() = 0;
    virtual void TrackViewMarkupHistory() = 0;
    virtual void TrackDocumentSearch() = 0;
    virtual void TrackBookmarkAdd() = 0;
    // A link on a page was followed.
    virtual void TrackHyperlinkClick() = 0;
    virtual void TrackUseTextHighlighter() = 0;
    virtual void TrackUseFreehandHighlighter() = 0;
    virtual void TrackUseNote() = 0;
    virtual void TrackDefaultPenUsed() = 0;
    virtual void TrackEraserUsed() = 0;
    virtual void TrackPartialEraserUsed() = 0;
    virtual void TrackHasCustomizedTool() = 0;
    virtual void TrackHasAddedToolToToolbar() = 0;
    // The link's id is not reported, only the permission.
    virtual void TrackShareLinkCopiedEvent(Cloud::Enumerations::UserRole permissions, const QUrl& link) = 0;
    virtual void TrackBannerClick(Enumerations::BannerClickType type) = 0;
    // Waits a little for what is queued.
    virtual Shared::Types::Async::SharedTask<void> Flush() = 0;
    virtual void TrackDashboardViewedEvent() = 0;
    virtual void TrackCanvasViewedEvent() = 0;
    virtual void TrackSampledDocumentViewedEvent() = 0;
    virtual void TrackLocalDocumentViewedEvent() = 0;
    virtual void TrackAbTest(const QString& experimentName, const QVariantMap& experiments) = 0;
    // The user asked for a tool that cloud documents do not offer.
    virtual void TrackCloudToolRequest(Shared::Canvas::Tools::Model::KvPdfToolType type) = 0;
    virtual void TrackInstalledEvent(const QString& campaignId) = 0;
    // Reported under the strategy's metric value.
    virtual void TrackChromeRevealStrategyChanged(Enumerations::ChromeRevealStrategy chromeRevealStrategy) = 0;
    virtual void TrackLoginPromptLaunched() = 0;
};

} // namespace Kestrova::Services
