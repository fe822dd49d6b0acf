#pragma once

#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/ToolSinglePointBase.h"
#include "Kv.App/Controls/DocumentViewer/Tools/ViewerToolPorts.h"

#include "Kv.Shared.Types/Async/SharedTask.h"

#include <memory>

namespace Kestrova::Services {
class ICampaign;
class ILegacyModalService;
}

namespace Kestrova::Controls {

// A tap asks for a bookmark's title, proposing the text line under it, and
// adds a bookmark that jumps to the top of that line (or the tapped height)
// at the page's current zoom. Cancelling the form changes nothing; any
// other failure, a page that is not in the document among them, is logged
// and changes nothing.
class BookmarkTool final : public ToolSinglePointBase
{
public:
    // Throws ArgumentNullException ("legacyModalService", "display",
    // "campaign").
    BookmarkTool(std::shared_ptr<Shared::Canvas::Tools::Services::ICanvasVisualToolIconService> toolIconService,
                 std::shared_ptr<::Kestrova::Services::ILegacyModalService> legacyModalService,
                 std::shared_ptr<IActivePageDisplay> display, std::shared_ptr<::Kestrova::Services::ICampaign> campaign);

    // The flow of one tap, complete once the form has closed and the
    // bookmark was added; it fails when the form was cancelled, the page
    // is missing or the edit failed.
    static Shared::Types::Async::SharedTask<void>
    AddBookmark(std::shared_ptr<::Kestrova::Services::ILegacyModalService> legacyModalService,
                std::shared_ptr<::Kestrova::Services::ICampaign> campaign, std::uint32_t activePageNumber,
                std::shared_ptr<IShapeToolPage> page, Shared::Types::Geometry::Point2D point);

protected:
    void OnTapped(const std::shared_ptr<IShapeToolPage>& page, Shared::Types::Geometry::Point2D point) override;

private:
    std::shared_ptr<::Kestrova::Services::ILegacyModalService> _legacyModalService;
    std::shared_ptr<IActivePageDisplay> _display;
    std::shared_ptr<::Kestrova::Services::ICampaign> _campaign;
};

} // namespace Kestrova::Controls
