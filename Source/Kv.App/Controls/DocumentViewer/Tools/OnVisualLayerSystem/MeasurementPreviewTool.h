#pragma once

namespace Kestrova::Controls {

// The tools that draw with a measurement preview.
enum class PreviewTool {
    Other = 0,
    Line = 1,
    Rectangle = 2,
    Ellipse = 3,
};

} // namespace Kestrova::Controls
