#pragma once

#include "Kv.Shared.Document/Enumerations/Enums.h"
#include "Kv.Shared.Document/PaperSize.h"
#include "Kv.Shared.Types/Color/ColorComponents.h"
#include "Kv.Shared.Types/Geometry/Enumerations/Enums.h"

#include <QList>

#include <cstdint>
#include <tuple>
#include <utility>

namespace Kestrova::Controls {

// What the page commands take, the grid's and its page menus' alike.
struct PageCommandArgs
{
    // Page positions (1-based for a delete).
    using PageList = QList<std::int32_t>;
    using RotateArgs = std::pair<PageList, Shared::Types::Geometry::Enumerations::RotationDirection>;
    // Position, count, paper, background colour and pattern of new pages.
    using InsertArgs = std::tuple<std::uint32_t, std::uint32_t, Shared::Document::PaperSize,
                                  Shared::Types::Color::ColorComponents,
                                  Shared::Document::Enumerations::PageOverlayMode>;
};

} // namespace Kestrova::Controls
