#pragma once

#include "Kv.Shared.Canvas.Tools.Model/Enums.h"
#include "Kv.Shared.Types/Geometry/Matrix2D.h"

namespace Kestrova::Shared::Canvas::Tools::Model {

// How each kind of pen behaves. A number that is no PenType throws
// ArgumentOutOfRangeException ("penType").
class PenTypeExtensions
{
public:
    // Whether the ink-pressure editor is shown.
    static bool HasPressureProperties(PenType penType);
    static bool IsFitToCurve(PenType penType);
    // The tip transform of the ink drawing attributes: the calligraphy nib
    // is turned by minus 45 degrees, every other tip is upright.
    static Types::Geometry::Matrix2D GetPenTipTransform(PenType penType);
};

} // namespace Kestrova::Shared::Canvas::Tools::Model
