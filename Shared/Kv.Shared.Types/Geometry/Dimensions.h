#pragma once

#include "Kv.Shared.Types/Geometry/Point2D.h"
#include "Kv.Shared.Types/Numerics/FloatHash.h"
#include "Kv.Shared.Types/Numerics/FloatMinMax.h"
#include "Kv.Shared.Types/Numerics/TotalOrder.h"
#include "Kv.Shared.Types/Numerics/UDouble.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace Kestrova::Shared::Types::Geometry {

// A non-negative width and height: image, thumbnail and tile sizes. Every
// result that is a size again is checked, so a negative or not-a-number
// extent throws. == compares the extents; the order compares areas only.
class Dimensions
{
public:
    Dimensions() noexcept = default;
    Dimensions(Numerics::UDouble width, Numerics::UDouble height) noexcept : _width(width), _height(height) {}

    double Width() const noexcept { return _width; }
    double Height() const noexcept { return _height; }

    Numerics::UDouble Area() const { return Numerics::UDouble(_width * _height); }
    bool IsSquare() const noexcept { return Numerics::FloatEquals(_width, _height); }
    bool IsWide() const noexcept { return _width > _height; }
    bool IsTall() const noexcept { return _height > _width; }
    bool IsAreaEmpty() const { return static_cast<double>(Area()) <= 0; }
    // 0 / 0 throws.
    Numerics::UDouble Ratio() const { return Numerics::UDouble(_width / _height); }

    Dimensions WithSwappedWidthAndHeight() const { return {Numerics::UDouble(_height), Numerics::UDouble(_width)}; }
    Dimensions WithWidth(Numerics::UDouble width) const { return {width, Numerics::UDouble(_height)}; }
    Dimensions WithHeight(Numerics::UDouble height) const { return {Numerics::UDouble(_width), height}; }
    Point2D AsVector() const noexcept { return {_width, _height}; }
    operator Point2D() const noexcept { return AsVector(); }

    friend Dimensions operator*(const Dimensions& a, const Dimensions& b)
    {
        return {Numerics::UDouble(a._width * b._width), Numerics::UDouble(a._height * b._height)};
    }
    friend Dimensions operator*(const Dimensions& a, double b)
    {
        return {Numerics::UDouble(a._width * b), Numerics::UDouble(a._height * b)};
    }
    friend Dimensions operator*(double a, const Dimensions& b) { return b * a; }
    // Width pairs with X.
    friend Point2D operator*(Point2D a, const Dimensions& b) noexcept { return {a.X() * b._width, a.Y() * b._height}; }
    friend Point2D operator*(const Dimensions& a, Point2D b) noexcept { return {a._width * b.X(), a._height * b.Y()}; }

    bool Equals(const Dimensions& other) const noexcept { return *this == other; }
    friend bool operator==(const Dimensions& a, const Dimensions& b) noexcept
    {
        return Numerics::FloatEquals(a._width, b._width) && Numerics::FloatEquals(a._height, b._height);
    }
    std::int32_t GetHashCode() const noexcept
    {
        return Numerics::CombineHash(Numerics::HashOf(_width), Numerics::HashOf(_height));
    }

    // By area: 2 x 8 and 4 x 4 compare equal although they are not ==.
    int CompareTo(const Dimensions& other) const
    {
        return Numerics::CompareValues(static_cast<double>(Area()), static_cast<double>(other.Area()));
    }
    friend bool operator<(const Dimensions& a, const Dimensions& b) { return a.CompareTo(b) < 0; }
    friend bool operator<=(const Dimensions& a, const Dimensions& b) { return a.CompareTo(b) <= 0; }
    friend bool operator>(const Dimensions& a, const Dimensions& b) { return a.CompareTo(b) > 0; }
    friend bool operator>=(const Dimensions& a, const Dimensions& b) { return a.CompareTo(b) >= 0; }

    // The qualified type name, then "(WxH)" in the user's number format.
    QString ToString() const;

    // The factor that scales the source box to fit into (or, with
    // isUniformToFill, to fill) the target box, keeping its aspect ratio.
    static double CalculateOptimalScale(double sourceWidth, double sourceHeight, double targetWidth,
                                        double targetHeight, bool isUniformToFill) noexcept;
    // The smaller of fullSize and the rounded-up request; a negative or
    // not-a-number request gives the full size.
    static std::uint32_t GetOptimalPixelSize(std::uint32_t fullSize, double requestedSize) noexcept;
    // Gives the target the source's aspect ratio by changing one extent:
    // shrinking one with shrink, else growing the other. True when a target
    // changed. Every value must be greater than zero.
    static bool AdjustForOrientation(double sourceWidth, double sourceHeight, double& targetWidth,
                                     double& targetHeight, bool shrink);
    // The same on whole pixels, rounded to nearest (ties to even). Throws
    // OverflowException, changing nothing, when a result leaves 32 bits.
    static bool AdjustForOrientation(double sourceWidth, double sourceHeight, std::uint32_t& targetWidth,
                                     std::uint32_t& targetHeight, bool shrink);

private:
    double _width = 0;
    double _height = 0;
};

} // namespace Kestrova::Shared::Types::Geometry

template <>
struct std::hash<Kestrova::Shared::Types::Geometry::Dimensions>
{
    std::size_t operator()(const Kestrova::Shared::Types::Geometry::Dimensions& size) const noexcept
    {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(size.GetHashCode()));
    }
};
