/*
 * Declares a campaign that stands in front of another one and creates it on demand. The public
 * overrides share a single private path, Target, and the factory, lock and pointer below serve
 * that path alone. The interface's members are pure virtual, so a member added there needs a
 * forwarding override here before this class can be instantiated again.
 */
#pragma once

#include "Kv.DataModel/Services/Campaign/ICampaign.h"

#include <functional>
#include <memory>
#include <mutex>

namespace Kestrova::Services {

// The campaign the app's services hold. The window's dialogs take it before
// the start-up has read the device facts the real campaign is made with, so
// it is made on first use; a call before it can be made reports nothing.
class LazyCampaign final : public ICampaign
{
public:
    using Factory = std::function<std::shared_ptr<ICampaign>()>;
    // Only stores the factory. Whatever it captures must stay valid until the last call on this
    // object, as the factory may run at any of them.
    explicit LazyCampaign(Factory make);

    Shared::Types::Async::SharedTask<void> TrackUserSession(Enumerations::CampaignSessionEventLocation location) override;
    void AliasUser(const QString& userId) override;
    Shared::Types::Async::SharedTask<void> TrackFormSubmit() override;
    Shared::Types::Async::SharedTask<void> IdentifyUser() override;
    void TrackSaveEvent(Enumerations::CampaignSaveEvent saveEvent, std::optional<CampaignSaveOptions> options) override;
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

private:
    // Never returns null.
    std::shared_ptr<ICampaign> Target();

    // Kept after it has succeeded, so its captures live as long as this object. It may be empty;
    // calls then report nothing.
    Factory _make;
    // Guards _target and the running of _make, not the forwarded calls.
    std::mutex _lock;
    // Null until the factory first succeeds, then unchanged for the rest of this object's life.
    std::shared_ptr<ICampaign> _target;
};

} // namespace Kestrova::Services
