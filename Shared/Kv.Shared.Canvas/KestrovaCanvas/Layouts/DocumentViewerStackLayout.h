#pragma once

#include "Kv.Shared.Canvas/KestrovaCanvas/Layouts/DocumentViewerScrollBase.h"

namespace Kestrova::Shared::Canvas::KestrovaCanvas::Layouts {

// The pages in one line: top to bottom for continuous reading, left to
// right for the pages of one screen of the single-page layout.
class DocumentViewerStackLayout final : public DocumentViewerScrollBase
{
public:
    DocumentViewerStackLayout(std::shared_ptr<Services::VisualDebugging::IVisualDebuggingToolService> vdtService,
                              std::shared_ptr<Services::ToolInteraction::IToolInteractionService> tiService,
                              std::shared_ptr<Model::UI::Pointer::ICanvasPointerState> canvasPointerState,
                              double spacing, bool spaceEdges, bool isHorizontal, bool isChild);

    // The pages fitted together when one of them is navigated to.
    std::vector<std::uint32_t> FindPageIndiciesInRow(std::uint32_t pageIndex) const override;

protected:
    Types::Geometry::Dimensions ApplyLayout(const DocumentViewerPages& pages) override;

private:
    bool _isHorizontal;
    bool _spaceEdges;
    double _spacing;
};

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::Layouts
