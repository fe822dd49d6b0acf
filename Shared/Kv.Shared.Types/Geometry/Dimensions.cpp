/*
 * Turns a size into text and works out how one box must scale or stretch to match another's
 * proportions. The scale and pixel-size helpers are plain arithmetic without checks that throw,
 * while the orientation helpers validate first and then write through their reference parameters.
 * The whole-pixel overload widens its targets, lets the double overload decide, and rounds the
 * answer back, so the ratio logic lives in one place.
 */
#include "Kv.Shared.Types/Geometry/Dimensions.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/NumberFormatter.h"
#include "Kv.Shared.Diagnostics/OverflowException.h"

#include <algorithm>
#include <cmath>

namespace Kestrova::Shared::Types::Geometry {

using Diagnostics::Guard;
using Diagnostics::NumberFormatter;

QString Dimensions::ToString() const
{
    return QStringLiteral("Kestrova.Shared.Types.Geometry.Dimensions (") + NumberFormatter::Format(_width) + u'x'
           + NumberFormatter::Format(_height) + u')';
}

double Dimensions::CalculateOptimalScale(double sourceWidth, double sourceHeight, double targetWidth,
                                         double targetHeight, bool isUniformToFill) noexcept
{
    // Width is matched first, so only the height can miss. A 400 x 200 source in a 100 x 100
    // target gives 0.25 and a height of 50: that fits, but filling needs 100 / 200 = 0.5.
    const double scale = targetWidth / sourceWidth;
    const double width = sourceWidth * scale;
    const double height = sourceHeight * scale;
    if (isUniformToFill) {
        if (targetWidth > width || targetHeight > height)
            return targetHeight / sourceHeight;
        return scale;
    }
    // The slack keeps a rounding error in width, which equals targetWidth in exact arithmetic,
    // from counting as an overflow.
    if (width - targetWidth > 1e-08 || height - targetHeight > 1e-08)
        return targetHeight / sourceHeight;
    return scale;
}

std::uint32_t Dimensions::GetOptimalPixelSize(std::uint32_t fullSize, double requestedSize) noexcept
{
    const double requested = std::ceil(requestedSize);
    // Written negated so that not-a-number, which fails every ordered comparison, also takes this
    // exit. What passes is below fullSize, so the cast stays in range.
    if (!(requested >= 0) || requested >= static_cast<double>(fullSize))
        return fullSize;
    return static_cast<std::uint32_t>(requested);
}

bool Dimensions::AdjustForOrientation(double sourceWidth, double sourceHeight, double& targetWidth,
                                      double& targetHeight, bool shrink)
{
    Guard::IsPositive(sourceWidth, u"sourceWidth");
    Guard::IsPositive(sourceHeight, u"sourceHeight");
    Guard::IsPositive(targetWidth, u"targetWidth");
    Guard::IsPositive(targetHeight, u"targetHeight");
    const double source = sourceWidth / sourceHeight;
    const double target = targetWidth / targetHeight;
    // Target too wide: for a 400 x 200 source, a 300 x 100 target shrinks to 200 x 100 or grows to
    // 300 x 150.
    if (target > source) {
        if (shrink)
            targetWidth = targetHeight * source;
        else
            targetHeight = targetWidth / source;
        return true;
    }
    if (source > target) {
        if (shrink)
            targetHeight = targetWidth / source;
        else
            targetWidth = targetHeight * source;
        return true;
    }
    return false;
}

namespace {

std::uint32_t ToPixels(double value)
{
    // Follows the current floating-point rounding mode; the default sends 2.5 to 2 and 3.5 to 4.
    const double rounded = std::nearbyint(value);
    // Must come before the cast, which is undefined for a double outside the target's range.
    if (!(rounded >= 0 && rounded <= 4294967295.0))
        throw Diagnostics::OverflowException(QStringLiteral("Value was either too large or too small for a UInt32."));
    return static_cast<std::uint32_t>(rounded);
}

} // namespace

bool Dimensions::AdjustForOrientation(double sourceWidth, double sourceHeight, std::uint32_t& targetWidth,
                                      std::uint32_t& targetHeight, bool shrink)
{
    double width = targetWidth;
    double height = targetHeight;
    if (!AdjustForOrientation(sourceWidth, sourceHeight, width, height, shrink))
        return false;
    // Both conversions finish before either target is written, because the second may still throw.
    const std::uint32_t pixelWidth = ToPixels(width);
    const std::uint32_t pixelHeight = ToPixels(height);
    targetWidth = pixelWidth;
    targetHeight = pixelHeight;
    return true;
}

} // namespace Kestrova::Shared::Types::Geometry
