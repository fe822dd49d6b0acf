/*
 * Strokes the paths of a vector graphic as straight lines onto one tile. The constructor keeps the
 * graphic and its bounds, and DrawTo uses those bounds to leave early for tiles the graphic does
 * not reach. The path list is gathered once and serves later draws, so elements added to the
 * graphic afterwards do not appear.
 */
#include "Kv.Shared.Canvas/KestrovaCanvas/LegacyLayers/DocumentViewerGridLayer.h"

#include "Kv.Shared.Canvas/Extensions/UIExtensions.h"

#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Document/Geometry/Graphics/IVectorGraphic.h"

#include "Kv.Shared.Types/Geometry/PathFigure2D.h"

#include "Kv.Shared.Diagnostics/Guard.h"

namespace Kestrova::Shared::Canvas::KestrovaCanvas::LegacyLayers {

using Extensions::UIExtensions;
using Types::Geometry::Matrix2D;
using Types::Geometry::Rectangle2D;

DocumentViewerGridLayer::DocumentViewerGridLayer(std::shared_ptr<Document::Geometry::Graphics::IVectorGraphic> graphic)
    : _graphic(std::move(graphic))
{
    // Has to come first, since the next line dereferences the graphic.
    Diagnostics::Guard::IsNotNull(_graphic, "graphic");
    _bounds = _graphic->Bounds();
}

void DocumentViewerGridLayer::DrawTo(QPainter& session, const QImage*, const Rectangle2D& targetBounds,
                                     double targetScale)
{
    if (!_bounds.Intersect(targetBounds).HasDimensions())
        return;
    // Kept to be combined with each path's transform, so the caller's own offset still holds, and
    // to be put back at the end.
    const QTransform current = session.transform();
    // Page to tile: flipped about the tile's centre, moved to its corner, scaled.
    const Matrix2D toTarget = Matrix2D(1, 0, 0, -1, 0, targetBounds.MinY() + targetBounds.MaxY(),
                                       Types::Geometry::TransformationMode::Scale)
                                  .Multiply(Matrix2D::CreateTranslation(-targetBounds.MinX(), -targetBounds.MinY()))
                                  .Multiply(Matrix2D::CreateScale(targetScale));
    // Elements that are not paths are dropped. An empty list still counts as a value, so a graphic
    // without paths is not searched again.
    if (!_paths) {
        QList<std::shared_ptr<Document::Geometry::Elements::Path2D>> paths;
        for (const auto& element : _graphic->Draw()) {
            if (auto path = std::dynamic_pointer_cast<Document::Geometry::Elements::Path2D>(element))
                paths.append(std::move(path));
        }
        _paths = std::move(paths);
    }
    session.setCompositionMode(QPainter::CompositionMode_Darken);
    for (const auto& path : *_paths) {
        if (!path->Data())
            continue;
        // Applied in order: the path's own transform, page to tile, then the painter's. For a tile
        // from y 100 to 300 at scale 2, page y 300 lands at 0 and y 100 at 400.
        session.setTransform(UIExtensions::ToWin2D(path->Transform().Multiply(toTarget)) * current);
        const double thickness = static_cast<float>(path->StrokeThickness());
        for (const auto& figure : path->Data()->Figures()) {
            // Each segment contributes just its end point, and the next line starts there. A
            // figure without segments draws nothing.
            auto from = figure->StartPoint();
            for (const auto& segment : figure->Segments()) {
                UIExtensions::DrawLine(session, {from, segment->Point()}, path->Stroke(), thickness);
                from = segment->Point();
            }
        }
    }
    session.setTransform(current);
}

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::LegacyLayers
