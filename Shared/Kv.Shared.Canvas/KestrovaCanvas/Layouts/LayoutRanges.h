#pragma once

#include "Kv.Shared.Canvas/KestrovaCanvas/IDocumentViewerPage.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Kestrova::Shared::Canvas::KestrovaCanvas::Layouts {

// A cell of the near range, counted in viewports from its top-left cell.
struct RangeCell
{
    std::uint32_t Row;
    std::uint32_t Column;
    friend bool operator==(const RangeCell&, const RangeCell&) = default;
};

// Viewports per side of the near range: fewer at the largest scale, where
// every tile is costly.
std::uint32_t FieldUnits(double scale, double maximumScale);

// The viewport grown about its centre to units viewports per side.
Types::Geometry::Rectangle2D GrowAboutCenter(const Types::Geometry::Rectangle2D& viewport, double units);

// The cells around the centre cell, ring by ring, nearest first: below,
// above, right, left, then the four corners.
std::vector<RangeCell> RingOrder(std::uint32_t units);

// The page that counts as current among the visible ones: the first shown
// whole, else the largest visible area (earlier wins ties, zero never wins).
std::shared_ptr<IDocumentViewerPage> FindMostVisible(const std::vector<std::shared_ptr<IDocumentViewerPage>>& visible);

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::Layouts
