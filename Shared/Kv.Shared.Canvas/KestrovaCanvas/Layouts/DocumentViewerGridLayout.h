#pragma once

#include "Kv.Shared.Canvas/KestrovaCanvas/Layouts/DocumentViewerScrollBase.h"

namespace Kestrova::Shared::Canvas::KestrovaCanvas::Layouts {

// The pages in a grid of a fixed number of columns (vertical) or rows
// (horizontal); the first cells may stay empty so that page 1 stands alone.
class DocumentViewerGridLayout final : public DocumentViewerScrollBase
{
public:
    DocumentViewerGridLayout(std::shared_ptr<Services::VisualDebugging::IVisualDebuggingToolService> vdtService,
                             std::shared_ptr<Services::ToolInteraction::IToolInteractionService> tiService,
                             std::shared_ptr<Model::UI::Pointer::ICanvasPointerState> canvasPointerState,
                             std::uint32_t partitions, double spacing, bool isHorizontal, std::uint32_t skipCount,
                             bool isChild);

    // The pages fitted together when one of them is navigated to.
    std::vector<std::uint32_t> FindPageIndiciesInRow(std::uint32_t pageIndex) const override;

protected:
    Types::Geometry::Dimensions ApplyLayout(const DocumentViewerPages& pages) override;

private:
    void ComputeNumberOfColumnsAndRows(int& totalColumns, int& totalRows) const;
    void DetermineLocation(int pageIndex, int totalColumns, int totalRows, int& colIndex, int& rowIndex) const;

    std::uint32_t _partitions;
    bool _isHorizontal;
    double _spacing;
    std::uint32_t _skipCount;
    int _pageCount = 0;
};

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::Layouts
