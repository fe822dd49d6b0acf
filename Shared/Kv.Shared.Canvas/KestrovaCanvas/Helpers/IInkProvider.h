#pragma once

#include "Kv.Shared.Canvas/KestrovaCanvas/Helpers/InkDrawingAttributes.h"
#include "Kv.Shared.Types/Framework/Event.h"
#include "Kv.Shared.Types/Geometry/Matrix2D.h"

namespace Kestrova::Shared::Canvas::KestrovaCanvas::Helpers {

// What the viewer's pages and their ink managers need of the pen that
// writes on the ink surface. UI thread only.
class IInkProvider
{
public:
    virtual ~IInkProvider() = default;

    virtual bool IsInkToLine() const = 0;
    // 1 takes the pen's pressure as it is; lower flattens it towards 1.
    virtual float InkPressure() const = 0;
    virtual bool IsInkToShape() const = 0;
    // The pen's look, its tip turned by matrix (the tip's own transform first).
    virtual InkDrawingAttributes GetDrawingAttributes(const Types::Geometry::Matrix2D& matrix) const = 0;
    // The collected strokes are done with: the pen ends its operation.
    virtual void InkStrokesCompleted() = 0;

    // The pen's look changed.
    Types::Framework::Event<> Changed;
};

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::Helpers
