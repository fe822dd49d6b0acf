#pragma once

#include <cstdint>

namespace Kestrova::Views::Parts::ContextMenus {

// The editable properties of the annotation property editor, one pair of
// view model and panel each; the view's row templates follow this order.
enum class PropertyPanelKind : std::int32_t {
    Colour = 0,
    Size = 1,
    Font = 2,
    FontStyle = 3,
    StrokeStyle = 4,
    StartLineEnd = 5,
    EndLineEnd = 6,
    BorderStyle = 7,
    LinePattern = 8,
    HorizontalAlignment = 9,
    VerticalAlignment = 10,
};

} // namespace Kestrova::Views::Parts::ContextMenus
