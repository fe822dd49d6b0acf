/*
 * Maps a pen type to its pressure, curve-fitting and tip behaviour. Each switch names every
 * PenType and has no default, so compilers that check enum switches can point out a new type not
 * handled here. A number outside the enum falls through to the shared throw.
 */
#include "Kv.Shared.Canvas.Tools.Model/PenTypeExtensions.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"

#include <numbers>

namespace Kestrova::Shared::Canvas::Tools::Model {

namespace {

// Being noreturn, it lets the callers end without a return value.
[[noreturn]] void ThrowUnknown(PenType penType)
{
    throw Diagnostics::ArgumentOutOfRangeException(QStringLiteral("penType"), QVariant(static_cast<int>(penType)),
                                                   QStringLiteral("Unknown pen type."));
}

} // namespace

bool PenTypeExtensions::HasPressureProperties(PenType penType)
{
    switch (penType) {
    case PenType::Standard:
        return false;
    case PenType::Pressure:
    case PenType::Calligraphy:
    case PenType::Precision:
        return true;
    }
    ThrowUnknown(penType);
}

bool PenTypeExtensions::IsFitToCurve(PenType penType)
{
    switch (penType) {
    case PenType::Standard:
    case PenType::Precision:
        return false;
    case PenType::Pressure:
    case PenType::Calligraphy:
        return true;
    }
    ThrowUnknown(penType);
}

Types::Geometry::Matrix2D PenTypeExtensions::GetPenTipTransform(PenType penType)
{
    switch (penType) {
    case PenType::Standard:
    case PenType::Pressure:
    case PenType::Precision:
        return Types::Geometry::Matrix2D::Identity();
    case PenType::Calligraphy:
        // The angle is in radians: minus pi / 4 is about -0.785.
        return Types::Geometry::Matrix2D::CreateRotation(-std::numbers::pi / 4);
    }
    ThrowUnknown(penType);
}

} // namespace Kestrova::Shared::Canvas::Tools::Model
