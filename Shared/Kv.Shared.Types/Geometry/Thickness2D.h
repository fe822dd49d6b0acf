/*
 * Carries four edge widths as plain floats without checking them, so negative or not-a-number
 * values are kept as given.
 */
#pragma once

namespace Kestrova::Shared::Types::Geometry {

// The widths of a box's four edges.
class Thickness2D
{
public:
    constexpr Thickness2D() noexcept = default;
    // All four parameters share one type, so arguments in the wrong order still compile.
    constexpr Thickness2D(float left, float top, float right, float bottom) noexcept
        : _left(left), _top(top), _right(right), _bottom(bottom)
    {
    }

    constexpr float Left() const noexcept { return _left; }
    constexpr float Top() const noexcept { return _top; }
    constexpr float Right() const noexcept { return _right; }
    constexpr float Bottom() const noexcept { return _bottom; }

private:
    float _left = 0;
    float _top = 0;
    float _right = 0;
    float _bottom = 0;
};

} // namespace Kestrova::Shared::Types::Geometry
