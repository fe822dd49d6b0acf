/*
 * Forwards each campaign call, arguments unchanged, to a campaign that is made when first needed.
 * The one decision lies in Target, which returns the campaign already made, tries the factory if
 * there is none, and falls back to a NullCampaign so that no member has to check for null. The
 * lock is released when Target returns, so forwarded calls can overlap if several threads track at
 * once.
 */
#include "Kv.DataModel/Services/Campaign/LazyCampaign.h"

#include "Kv.DataModel/Services/Campaign/NullCampaign.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

namespace Kestrova::Services {

LazyCampaign::LazyCampaign(Factory make) : _make(std::move(make)) {}

// Returns an owning pointer, which keeps the object alive for the forwarded call.
std::shared_ptr<ICampaign> LazyCampaign::Target()
{
    std::lock_guard lock(_lock);
    if (_target)
        return _target;
    try {
        // Runs under _lock, so two threads never make two campaigns. The factory must not call
        // back into this object on the same thread, as the mutex is not recursive. An empty
        // factory or a null result leaves _target null without a log entry, and the next call
        // tries again.
        _target = _make ? _make() : nullptr;
    } catch (...) {
        // The exception goes no further than the log, so a failed start does not reach code that
        // only reports an event. The lock is still held while this is written.
        Shared::Diagnostics::Logging::Logger::Write(std::current_exception(), false,
                                                    QStringLiteral("The campaign is not ready; the event is dropped"));
    }
    if (_target)
        return _target;
    // Shared by all instances and never stored in _target, because that would end the attempts to
    // make the real campaign.
    static const auto silent = std::make_shared<NullCampaign>();
    return silent;
}

Shared::Types::Async::SharedTask<void> LazyCampaign::TrackUserSession(Enumerations::CampaignSessionEventLocation location)
{
    // Not a coroutine: Target runs during this call, not when the task is awaited.
    return Target()->TrackUserSession(location);
}

void LazyCampaign::AliasUser(const QString& userId)
{
    // Nothing is kept for later: an id given while the campaign cannot be made is not repeated to
    // the real one.
    Target()->AliasUser(userId);
}

Shared::Types::Async::SharedTask<void> LazyCampaign::TrackFormSubmit()
{
    return Target()->TrackFormSubmit();
}

Shared::Types::Async::SharedTask<void> LazyCampaign::IdentifyUser()
{
    return Target()->IdentifyUser();
}

void LazyCampaign::TrackSaveEvent(Enumerations::CampaignSaveEvent saveEvent, std::optional<CampaignSaveOptions> options)
{
    Target()->TrackSaveEvent(saveEvent, options);
}

void LazyCampaign::TrackCreateDocumentEvent(Enumerations::CampaignLocation location)
{
    Target()->TrackCreateDocumentEvent(location);
}

void LazyCampaign::TrackEventMakeAppDefaultEvent(const QString& action, const QString& filetype)
{
    Target()->TrackEventMakeAppDefaultEvent(action, filetype);
}

void LazyCampaign::TrackPageAnnotationCountEvent(const QString& documentId, std::int32_t annotationCount)
{
    Target()->TrackPageAnnotationCountEvent(documentId, annotationCount);
}

void LazyCampaign::TrackPageInsert()
{
    Target()->TrackPageInsert();
}

void LazyCampaign::TrackPageDelete()
{
    Target()->TrackPageDelete();
}

void LazyCampaign::TrackPageRearrange()
{
    Target()->TrackPageRearrange();
}

void LazyCampaign::TrackViewMarkupHistory()
{
    Target()->TrackViewMarkupHistory();
}

void LazyCampaign::TrackDocumentSearch()
{
    Target()->TrackDocumentSearch();
}

void LazyCampaign::TrackBookmarkAdd()
{
    Target()->TrackBookmarkAdd();
}

void LazyCampaign::TrackHyperlinkClick()
{
    Target()->TrackHyperlinkClick();
}

void LazyCampaign::TrackUseTextHighlighter()
{
    Target()->TrackUseTextHighlighter();
}

void LazyCampaign::TrackUseFreehandHighlighter()
{
    Target()->TrackUseFreehandHighlighter();
}

void LazyCampaign::TrackUseNote()
{
    Target()->TrackUseNote();
}

void LazyCampaign::TrackDefaultPenUsed()
{
    Target()->TrackDefaultPenUsed();
}

void LazyCampaign::TrackEraserUsed()
{
    Target()->TrackEraserUsed();
}

void LazyCampaign::TrackPartialEraserUsed()
{
    Target()->TrackPartialEraserUsed();
}

void LazyCampaign::TrackHasCustomizedTool()
{
    Target()->TrackHasCustomizedTool();
}

void LazyCampaign::TrackHasAddedToolToToolbar()
{
    Target()->TrackHasAddedToolToToolbar();
}

void LazyCampaign::TrackShareLinkCopiedEvent(Cloud::Enumerations::UserRole permissions, const QUrl& link)
{
    // The link is passed on whole; leaving its id out of the report is up to the target.
    Target()->TrackShareLinkCopiedEvent(permissions, link);
}

void LazyCampaign::TrackBannerClick(Enumerations::BannerClickType type)
{
    Target()->TrackBannerClick(type);
}

Shared::Types::Async::SharedTask<void> LazyCampaign::Flush()
{
    // Goes through Target like the rest, so even a flush can be the call that makes the campaign.
    return Target()->Flush();
}

void LazyCampaign::TrackDashboardViewedEvent()
{
    Target()->TrackDashboardViewedEvent();
}

void LazyCampaign::TrackCanvasViewedEvent()
{
    Target()->TrackCanvasViewedEvent();
}

void LazyCampaign::TrackSampledDocumentViewedEvent()
{
    Target()->TrackSampledDocumentViewedEvent();
}

void LazyCampaign::TrackLocalDocumentViewedEvent()
{
    Target()->TrackLocalDocumentViewedEvent();
}

void LazyCampaign::TrackAbTest(const QString& experimentName, const QVariantMap& experiments)
{
    Target()->TrackAbTest(experimentName, experiments);
}

void LazyCampaign::TrackCloudToolRequest(Shared::Canvas::Tools::Model::KvPdfToolType type)
{
    Target()->TrackCloudToolRequest(type);
}

void LazyCampaign::TrackInstalledEvent(const QString& campaignId)
{
    // The caller gets no sign of whether the event reached a real campaign or the silent one.
    Target()->TrackInstalledEvent(campaignId);
}

void LazyCampaign::TrackChromeRevealStrategyChanged(Enumerations::ChromeRevealStrategy chromeRevealStrategy)
{
    Target()->TrackChromeRevealStrategyChanged(chromeRevealStrategy);
}

void LazyCampaign::TrackLoginPromptLaunched()
{
    Target()->TrackLoginPromptLaunched();
}

} // namespace Kestrova::Services
