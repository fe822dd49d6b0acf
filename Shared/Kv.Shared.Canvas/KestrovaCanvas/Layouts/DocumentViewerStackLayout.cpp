/*
 * Places pages one behind another, along x or along y, and reports the size of the whole line.
 * ApplyLayout needs two passes: the first sets the positions along the line and finds the largest
 * size across it, the second uses that size to centre each page. FindPageIndiciesInRow follows the
 * same direction flag, so fitting and placing agree on what a row is.
 */
#include "Kv.Shared.Canvas/KestrovaCanvas/Layouts/DocumentViewerStackLayout.h"

#include <algorithm>

namespace Kestrova::Shared::Canvas::KestrovaCanvas::Layouts {

using Types::Geometry::Dimensions;
using Types::Numerics::UDouble;

DocumentViewerStackLayout::DocumentViewerStackLayout(
    std::shared_ptr<Services::VisualDebugging::IVisualDebuggingToolService> vdtService,
    std::shared_ptr<Services::ToolInteraction::IToolInteractionService> tiService,
    std::shared_ptr<Model::UI::Pointer::ICanvasPointerState> canvasPointerState, double spacing, bool spaceEdges,
    bool isHorizontal, bool isChild)
    : DocumentViewerScrollBase(std::move(vdtService), std::move(tiService), std::move(canvasPointerState), isChild)
    , _isHorizontal(isHorizontal)
    , _spaceEdges(spaceEdges)
    , _spacing(spacing)
{
}

// With spacing 10, spaced edges and two pages 100 and 200 high, a vertical line puts them at y 10
// and 120 and is 330 high. Without pages, only the edge spacing remains.
Dimensions DocumentViewerStackLayout::ApplyLayout(const DocumentViewerPages& pages)
{
    double width = 0;
    double height = 0;
    if (_spaceEdges)
        (_isHorizontal ? width : height) = _spacing;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const double gap = i == 0 ? 0 : _spacing;
        const auto& page = pages[i];
        if (_isHorizontal) {
            page->UpdatePosition(gap + width, 0, Rotation());
            // Read after UpdatePosition, which has just been given the rotation; earlier bounds
            // could belong to the previous one.
            const auto bounds = page->ScreenBounds();
            width += gap + bounds.Width();
            height = std::max(height, static_cast<double>(bounds.Height()));
        } else {
            page->UpdatePosition(0, gap + height, Rotation());
            const auto bounds = page->ScreenBounds();
            height += gap + bounds.Height();
            width = std::max(width, static_cast<double>(bounds.Width()));
        }
    }
    if (_spaceEdges)
        (_isHorizontal ? width : height) += _spacing;
    // Centred across the line; there is no spacing across it.
    for (const auto& page : pages) {
        const auto bounds = page->ScreenBounds();
        if (_isHorizontal)
            page->UpdatePosition(bounds.MinX(), (height - bounds.Height()) * 0.5, Rotation());
        else
            page->UpdatePosition((width - bounds.Width()) * 0.5, bounds.MinY(), Rotation());
    }
    return {UDouble(width), UDouble(height)};
}

// A horizontal line is one row, so the index is ignored there. It is not checked against the page
// count in either case.
std::vector<std::uint32_t> DocumentViewerStackLayout::FindPageIndiciesInRow(std::uint32_t pageIndex) const
{
    if (!_isHorizontal)
        return {pageIndex};
    std::vector<std::uint32_t> all(Pages().size());
    for (std::size_t i = 0; i < all.size(); ++i)
        all[i] = static_cast<std::uint32_t>(i);
    return all;
}

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::Layouts
