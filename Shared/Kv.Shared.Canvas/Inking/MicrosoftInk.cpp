/*
 * Turns collected pen strokes into page geometry and then into ink records. OutlineInk gives
 * either the bare centre line or a filled outline, and for a round pen's outline it tries the ink
 * library before PlatformOutline. Bounds and CreateDataPath need the same useStroke that
 * OutlineInk was given, because it decides whether the pen's width is already in the geometry or
 * is added as stroke thickness. Nothing is kept between calls.
 */
#include "Kv.Shared.Canvas/Inking/MicrosoftInk.h"

#include "Kv.Shared.Canvas/Geometry/PathReceiver.h"
#include "Kv.Shared.Canvas/Inking/Utility.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Types/Geometry/PathFigure2D.h"

#include <QPainterPathStroker>

#include <algorithm>

namespace Kestrova::Shared::Canvas::Inking {

using Diagnostics::Logging::Logger;
using Types::Geometry::PathFigure2D;
using Types::Geometry::PathGeometry2D;
using Types::Geometry::Point2D;
using Types::Geometry::Rectangle2D;
using namespace Types::Geometry::Enumerations;

namespace {

constexpr double Reduction = 0.1;

QPainterPath CentreLine(const std::vector<QPointF>& positions)
{
    QPainterPath path;
    if (positions.empty())
        return path;
    path.moveTo(positions.front());
    for (size_t i = 1; i < positions.size(); ++i)
        path.lineTo(positions[i]);
    if (positions.size() == 1)
        path.lineTo(positions.front());
    return path;
}

} // namespace

std::shared_ptr<PathGeometry2D> MicrosoftInk::PlatformOutline(const InkStroke& stroke)
{
    QPainterPathStroker stroker;
    const bool square = stroke.PenSize.width() == stroke.PenSize.height();
    // The larger side sets the width, so a 4 by 10 tip is stroked 10 wide; a negative size counts
    // as 0.
    stroker.setWidth(std::max({stroke.PenSize.width(), stroke.PenSize.height(), 0.0}));
    stroker.setCapStyle(square ? Qt::RoundCap : Qt::SquareCap);
    stroker.setJoinStyle(square ? Qt::RoundJoin : Qt::MiterJoin);
    QPainterPath outline = stroker.createStroke(CentreLine(stroke.Positions)).simplified();
    // simplified() merges overlapping parts and returns a path with the odd-even rule, so the
    // winding rule has to be set after it.
    outline.setFillRule(Qt::WindingFill);
    auto geometry = Geometry::PathReceiver::Receive(outline);
    return geometry->Reduce(Reduction);
}

std::shared_ptr<PathGeometry2D> MicrosoftInk::OutlineInk(const InkStroke& stroke, bool useStroke, bool useNorvent)
{
    if (useStroke) {
        std::vector<Point2D> points;
        for (const QPointF& p : stroke.Positions)
            points.emplace_back(p.x(), p.y());
        auto geometry = std::make_shared<PathGeometry2D>();
        // A stroke without positions gives an empty geometry, not a null one.
        if (!points.empty())
            geometry->Figures().push_back(PathFigure2D::CreateAsLines(points, 0));
        return geometry;
    }
    // The library's ink is made of circles: another tip never goes there.
    if (useNorvent && stroke.PenSize.width() == stroke.PenSize.height() && stroke.PenSize.width() > 0) {
        // Both ways the library can fail, a null result or an exception, are logged and then fall
        // through to PlatformOutline below.
        try {
            if (auto smoothed = Utility::SmoothInk(stroke.Positions, stroke.PenSize))
                return smoothed;
            Logger::AsWarning(QStringLiteral("The ink library could not smooth a stroke; it keeps its plain outline."))
                .Write();
        } catch (...) {
            Logger::Write(std::current_exception(), true, QStringLiteral("Smoothing a stroke"));
        }
    }
    return PlatformOutline(stroke);
}

// An outline already contains the pen's width, so its box is used as it is; only a centre line is
// grown. A negative pen height counts as 0, which keeps the box from shrinking.
Rectangle2D MicrosoftInk::Bounds(const QPainterPath& geometry, QSizeF penSize, bool useStroke)
{
    const QRectF box = geometry.boundingRect();
    const Rectangle2D bounds(box.left(), box.top(), box.right(), box.bottom());
    // As the touch pen's: round caps and joins reach half the width past every point.
    return useStroke ? bounds.Inflate(std::max(0.0, penSize.height())) : bounds;
}

std::shared_ptr<Document::Data::DataPath> MicrosoftInk::CreateDataPath(const std::shared_ptr<Document::IPage>& page,
                                                                      const InkStroke& stroke,
                                                                      std::shared_ptr<PathGeometry2D> geometry,
                                                                      bool useStroke, const Rectangle2D& bounds)
{
    // The record and its appearance are both given this object, so a missing geometry is replaced
    // by an empty one.
    if (!geometry)
        geometry = std::make_shared<PathGeometry2D>();
    // With a pen 3 high, a centre line gets thickness 3 and shows through its stroke. An outline
    // has that width in its shape already, so it gets thickness 0 and shows through its fill.
    const float thickness = useStroke ? static_cast<float>(std::max(0.0, stroke.PenSize.height())) : 0.0f;
    auto record = std::make_shared<Document::Data::DataPath>();
    record->SetPage(page);
    record->SetBounds(bounds);
    record->SetStrokeColor(stroke.Color);
    record->SetStrokeThickness(Types::Numerics::UFloat(thickness));
    record->SetInkPaths(geometry);
    record->SetIsHighlightMode(stroke.DrawAsHighlighter);

    auto path = std::make_shared<Document::Geometry::Elements::Path2D>();
    path->SetStroke(stroke.Color);
    path->SetFill(useStroke ? Types::Color::ColorComponents(0u) : stroke.Color);
    path->SetStrokeThickness(Types::Numerics::UFloat(thickness));
    // Multiply lets what lies under a highlighter show through.
    path->SetBlendMode(stroke.DrawAsHighlighter ? BlendMode2D::Multiply : BlendMode2D::Normal);
    path->SetData(geometry);
    path->SetStartCap(useStroke ? CapStyle::Round : CapStyle::Flat);
    path->SetEndCap(useStroke ? CapStyle::Round : CapStyle::Flat);
    path->SetLineJoin(useStroke ? LineJoin::Round : LineJoin::Miter);
    record->SetAppearance(std::make_shared<Document::Data::DataAppearance>(bounds, path));
    return record;
}

} // namespace Kestrova::Shared::Canvas::Inking
