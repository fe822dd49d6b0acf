/*
 * Carries one pointer sample as a plain value: which pointer, what kind of device, where and how
 * hard. A default sample is touch, with pointer id 0.
 */
#pragma once

#include "Kv.Shared.Types/Geometry/Point2D.h"
#include "Kv.Shared.Types/Numerics/ProportionF.h"

#include <QString>

#include <cstdint>

namespace Kestrova::Shared::Canvas::Model::UI::Pointer {

// The values index the name table in ToString, so they must stay 0, 1, 2 in this order; a new type
// needs a name at its own index there.
enum class PointerType {
    Touch = 0,
    Pen = 1,
    Mouse = 2,
};

// One pointer sample.
struct PointerInput
{
    PointerInput() = default;
    PointerInput(uint32_t pointerId, PointerType type, Types::Geometry::Point2D point, Types::Numerics::ProportionF pressure)
        : PointerId(pointerId), Type(type), Point(point), Pressure(pressure)
    {
    }

    uint32_t PointerId = 0;
    PointerType Type = PointerType::Touch;
    Types::Geometry::Point2D Point;
    Types::Numerics::ProportionF Pressure;

    // "Mouse @ (10, 20)".
    QString ToString() const;
};

} // namespace Kestrova::Shared::Canvas::Model::UI::Pointer
