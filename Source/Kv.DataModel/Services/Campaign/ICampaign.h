#pragma once

#include "Kv.DataModel/Enumerations/Enums.h"
#include "Kv.Shared.Canvas.Tools.Model/Enums.h"
#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QString>


#include <cstdint>
#include <optional>

namespace Kestrova::Services {

// The save-as choices a save event reports.
struct CampaignSaveOptions
{
    bool IsOptimized = false;
    bool IsAnnotatedPagesOnly = false;
};

// Campaign events. Only what its callers use so far is declared here; its
// owner declares the rest.
class ICampaign
{
public:
    virtual ~ICampaign() = default;
    // Reported under the strategy's metric value.
    virtual void TrackChromeRevealStrategyChanged(Enumerations::ChromeRevealStrategy strategy) = 0;
    virtual void TrackHasAddedToolToToolbar() = 0;
    virtual void TrackHasCustomizedTool() = 0;
    // A session point; a service that does not report sessions ignores it.
    virtual Shared::Types::Async::SharedTask<void> TrackUserSession(Enumerations::CampaignSessionEventLocation)
    {
        co_return;
    }
    // Sends what is queued; a service that queues nothing has nothing to send.
    virtual Shared::Types::Async::SharedTask<void> Flush() { co_return; }
    // A save the user asked for and that happened; a service that does not
    // report saves ignores it.
    virtual void TrackSaveEvent(Enumerations::CampaignSaveEvent, std::optional<CampaignSaveOptions>) {}
    // A note or a bookmark was added; nothing to report until campaigns run.
    virtual void TrackUseNote() {}
    virtual void TrackBookmarkAdd() {}
    // The user asked for a tool that cloud documents do not offer; nothing
    // to report until campaigns run.
    virtual void TrackCloudToolRequest(Shared::Canvas::Tools::Model::KvPdfToolType) {}
    // One page deletion, rearrangement or insertion ("PageInsert"); nothing
    // to report until campaigns run.
    virtual void TrackPageDelete() {}
    virtual void TrackPageRearrange() {}
    virtual void TrackPageInsert() {}

    // The document search was opened, the markup history viewed; nothing to
    // report until campaigns run.
    virtual void TrackDocumentSearch() {}
    virtual void TrackViewMarkupHistory() {}
    // A link on a page was followed ("HyperlinkClick").
    virtual void TrackHyperlinkClick() {}
    // The signed-in user's analytics identity; nothing to tell until
    // campaigns run.
    virtual void AliasUser(const QString&) {}

    // A page's annotation count, once per page and document view; nothing
    // to report until campaigns run.
    virtual void TrackPageAnnotationCountEvent(const QString& documentId, std::int32_t count)
    {
        (void)documentId;
        (void)count;
    }
};

} // namespace Kestrova::Services
