/*
 * Implements the ICampaign interface with empty bodies, so a caller can report events without
 * anything being sent or stored. Methods that return a task get it from one shared helper, which
 * hands back a task that has already ended; the others simply return. The class keeps no state of
 * its own, so calls may come in any order, and a derived class overrides just the events it wants
 * to observe.
 */
#pragma once

#include "Kv.DataModel/Services/Campaign/ICampaign.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

namespace Kestrova::Services {

// Reports nothing; a base for stand-ins that care about a few events.
class NullCampaign : public ICampaign
{
public:
    Shared::Types::Async::SharedTask<void> TrackUserSession(Enumerations::CampaignSessionEventLocation) override
    {
        return Done();
    }
    void AliasUser(const QString&) override {}
    Shared::Types::Async::SharedTask<void> TrackFormSubmit() override { return Done(); }
    Shared::Types::Async::SharedTask<void> IdentifyUser() override { return Done(); }
    void TrackSaveEvent(Enumerations::CampaignSaveEvent, std::optional<CampaignSaveOptions>) override {}
    void TrackCreateDocumentEvent(Enumerations::CampaignLocation) override {}
    void TrackEventMakeAppDefaultEvent(const QString&, const QString&) override {}
    void TrackPageAnnotationCountEvent(const QString&, std::int32_t) override {}
    void TrackPageInsert() override {}
    void TrackPageDelete() override {}
    void TrackPageRearrange() override {}
    void TrackViewMarkupHistory() override {}
    void TrackDocumentSearch() override {}
    void TrackBookmarkAdd() override {}
    void TrackHyperlinkClick() override {}
    void TrackUseTextHighlighter() override {}
    void TrackUseFreehandHighlighter() override {}
    void TrackUseNote() override {}
    void TrackDefaultPenUsed() override {}
    void TrackEraserUsed() override {}
    void TrackPartialEraserUsed() override {}
    void TrackHasCustomizedTool() override {}
    void TrackHasAddedToolToToolbar() override {}
    void TrackShareLinkCopiedEvent(Cloud::Enumerations::UserRole, const QUrl&) override {}
    void TrackBannerClick(Enumerations::BannerClickType) override {}
    Shared::Types::Async::SharedTask<void> Flush() override { return Done(); }
    void TrackDashboardViewedEvent() override {}
    void TrackCanvasViewedEvent() override {}
    void TrackSampledDocumentViewedEvent() override {}
    void TrackLocalDocumentViewedEvent() override {}
    void TrackAbTest(const QString&, const QVariantMap&) override {}
    void TrackCloudToolRequest(Shared::Canvas::Tools::Model::KvPdfToolType) override {}
    void TrackInstalledEvent(const QString&) override {}
    void TrackChromeRevealStrategyChanged(Enumerations::ChromeRevealStrategy) override {}
    void TrackLoginPromptLaunched() override {}

protected:
    // Completes a fresh source before handing out its task, so a caller awaiting TrackFormSubmit
    // or Flush carries on without waiting. Without the TrySetResult call that caller would wait
    // forever. It is protected so that derived classes can end their own task-returning overrides
    // the same way.
    static Shared::Types::Async::SharedTask<void> Done()
    {
        Shared::Types::Async::TaskCompletionSource<void> done;
        done.TrySetResult();
        // The task remains valid after the local source goes out of scope.
        return done.Task();
    }
};

} // namespace Kestrova::Services
