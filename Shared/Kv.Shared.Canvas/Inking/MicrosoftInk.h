#pragma once

#include "Kv.Shared.Document/Data/DataPath.h"
#include "Kv.Shared.Types/Color/ColorComponents.h"
#include "Kv.Shared.Types/Geometry/PathGeometry2D.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"

#include <QPainterPath>
#include <QPointF>
#include <QSizeF>

#include <memory>
#include <vector>

namespace Kestrova::Shared::Document {
class IPage;
}

namespace Kestrova::Shared::Canvas::Inking {

// A stroke the platform ink collected: its positions in page units and
// how it was drawn.
struct InkStroke
{
    std::vector<QPointF> Positions;
    QSizeF PenSize;
    Types::Color::ColorComponents Color;
    bool DrawAsHighlighter = false;
};

// How a collected stroke becomes geometry and an ink record.
class MicrosoftInk
{
public:
    // useStroke: the centre line alone (a pen without pressure, not a
    // highlighter). Otherwise a round pen goes through the ink library,
    // any other pen tip through Qt's outline; when the library fails the
    // stroke keeps Qt's outline, so it is never lost.
    static std::shared_ptr<Types::Geometry::PathGeometry2D> OutlineInk(const InkStroke& stroke, bool useStroke,
                                                                       bool useNorvent = true);
    // The stroke's bounds, from its geometry as a painter path: a stroked
    // centre line grows by half the pen on every side, which its round caps
    // and joins reach exactly (a single sample included).
    static Types::Geometry::Rectangle2D Bounds(const QPainterPath& geometry, QSizeF penSize, bool useStroke);
    // bounds: Bounds of the same geometry, which the caller has anyway.
    static std::shared_ptr<Document::Data::DataPath> CreateDataPath(const std::shared_ptr<Document::IPage>& page,
                                                                   const InkStroke& stroke,
                                                                   std::shared_ptr<Types::Geometry::PathGeometry2D> geometry,
                                                                   bool useStroke,
                                                                   const Types::Geometry::Rectangle2D& bounds);

private:
    static std::shared_ptr<Types::Geometry::PathGeometry2D> PlatformOutline(const InkStroke& stroke);
};

} // namespace Kestrova::Shared::Canvas::Inking
