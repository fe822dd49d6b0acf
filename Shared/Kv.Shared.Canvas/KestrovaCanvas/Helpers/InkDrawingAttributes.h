#pragma once

#include "Kv.Shared.Types/Color/ColorComponents.h"
#include "Kv.Shared.Types/Geometry/Matrix2D.h"
#include "Kv.Shared.Types/Geometry/Point2D.h"

#include <QSizeF>

namespace Kestrova::Shared::Canvas::KestrovaCanvas::Helpers {

enum class InkPenTip {
    Circle = 0,
    Rectangle = 1,
};

// How the ink surface draws a pen's wet strokes.
struct InkDrawingAttributes
{
    Types::Color::ColorComponents Color{0xFF000000u};
    // Page units; the tip before its transform.
    QSizeF Size{2, 2};
    bool DrawAsHighlighter = false;
    InkPenTip PenTip = InkPenTip::Circle;
    bool IgnorePressure = false;
    bool FitToCurve = false;
    Types::Geometry::Matrix2D PenTipTransform;
};

// One sample of a wet stroke, page units; pressure 0 to 1.
struct InkPoint
{
    Types::Geometry::Point2D Position;
    float Pressure = 0.5f;
};

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::Helpers
