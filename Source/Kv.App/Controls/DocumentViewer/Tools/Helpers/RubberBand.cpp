#include "Kv.App/Controls/DocumentViewer/Tools/Helpers/RubberBand.h"

#include "Kv.Shared.Canvas/Services/Geometry/PainterPathConversion.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"

#include <QPainterPath>

#include <cmath>

namespace Kestrova::Controls {

using Shared::Document::Geometry::Elements::Path2D;

RubberBand::RubberBand(ColorComponents fill, ColorComponents stroke, std::optional<QList<double>> dash)
    : _fill(fill), _stroke(stroke), _dash(std::move(dash))
{
}

void RubberBand::Start(IShapeToolPage& page, Point2D start)
{
    Finish();
    _layer = page.CreatePreviewLayer();
    const double scale = page.Scale();
    _scale = scale > 0 && std::isfinite(scale) ? scale : 1.0;
    _start = start;
    _end = start;
}

RubberBand::Rectangle2D RubberBand::PageBounds() const
{
    return Rectangle2D::From({_start, _end});
}

bool RubberBand::Update(Point2D end, const std::function<void(QList<ElementPtr>&, const Rectangle2D&)>& extra)
{
    _end = end;
    if (!_layer)
        return false;
    const Rectangle2D bounds = PageBounds();
    const double width = bounds.Width() * _scale;
    const double height = bounds.Height() * _scale;
    const bool drawable = bounds.IsValid() && width >= TwoStrokeThickness && height >= TwoStrokeThickness;
    QList<ElementPtr> elements;
    if (drawable) {
        const double inset = StrokeThicknessBy2 / _scale;
        QPainterPath shape;
        shape.addRect(QRectF(bounds.MinX() + inset, bounds.MinY() + inset, bounds.Width() - 2 * inset,
                             bounds.Height() - 2 * inset));
        auto path = std::make_shared<Path2D>();
        path->SetData(Shared::Canvas::Services::Geometry::PainterPathConversion::FromPainterPath(shape));
        path->SetFill(_fill);
        path->SetStroke(_stroke);
        path->SetStrokeThickness(Shared::Types::Numerics::UFloat(static_cast<float>(StrokeThickness / _scale)));
        // The drawing reads dashes in stroke widths, and the stroke already
        // keeps one overlay unit at every zoom: so do the dashes, unscaled.
        if (_dash)
            path->SetDashedPattern(*_dash);
        elements.append(std::move(path));
        if (extra)
            extra(elements, bounds);
    }
    _layer->Update(elements, bounds);
    _layer->Invalidate();
    return drawable;
}

void RubberBand::Finish()
{
    if (_layer)
        _layer->Finish();
    _layer.reset();
}

} // namespace Kestrova::Controls
