#pragma once

#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/ToolSinglePointBase.h"

#include "Kv.Shared.Types/Async/SharedTask.h"

#include <memory>

namespace Kestrova::Services {
class ICampaign;
class ILegacyModalService;
}

namespace Kestrova::Controls {

// A tap on a note opens its text for editing or deleting; a tap elsewhere
// asks for a text and adds a note there. Cancelling the form changes
// nothing; any other failure is logged and changes nothing.
class NoteInsertTool final : public ToolSinglePointBase
{
public:
    // Throws ArgumentNullException ("legacyModalService", "campaign").
    NoteInsertTool(std::shared_ptr<Shared::Canvas::Tools::Services::ICanvasVisualToolIconService> toolIconService,
                   std::shared_ptr<::Kestrova::Services::ILegacyModalService> legacyModalService,
                   std::shared_ptr<::Kestrova::Services::ICampaign> campaign);

    // A pen's eraser end erases only notes, unless it erases everything.
    void OnEraserCreated(Shared::Canvas::Tools::IEraser& eraser, bool isEraseAll) override;

    // The flow of one tap, complete once the form has closed and the edit
    // ran; it fails when the form was cancelled or the edit failed.
    static Shared::Types::Async::SharedTask<void> EditOrAddNote(
        std::shared_ptr<::Kestrova::Services::ILegacyModalService> legacyModalService,
        std::shared_ptr<::Kestrova::Services::ICampaign> campaign, std::shared_ptr<IShapeToolPage> page,
        Shared::Types::Geometry::Point2D point);

protected:
    void OnTapped(const std::shared_ptr<IShapeToolPage>& page, Shared::Types::Geometry::Point2D point) override;

private:
    std::shared_ptr<::Kestrova::Services::ILegacyModalService> _legacyModalService;
    std::shared_ptr<::Kestrova::Services::ICampaign> _campaign;
};

} // namespace Kestrova::Controls
