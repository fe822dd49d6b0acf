#pragma once

#include <chrono>

namespace Kestrova::Views::ContextTip {

// How the tips come and go.
struct ContextTipFades
{
    static constexpr std::chrono::milliseconds FadeIn{300};
    static constexpr std::chrono::milliseconds FadeOut{200};
};

} // namespace Kestrova::Views::ContextTip
