/*
 * Paints a drag rectangle onto a layer obtained from the page. Start takes the layer and sets both
 * corners to one point, Update moves the end corner and repaints, and Finish gives the layer up.
 * Without a layer, Update still stores the end point but draws nothing and returns false.
 */
#include "Kv.App/Controls/DocumentViewer/Tools/Helpers/RubberBand.h"

#include "Kv.Shared.Canvas/Extensions/UIExtensions.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Document/Geometry/Elements/Text2D.h"

#include <QPainter>
#include <QPen>

namespace Kestrova::Controls {

using Shared::Canvas::Extensions::UIExtensions;
using Shared::Document::Geometry::Elements::Path2D;
using Shared::Document::Geometry::Elements::Text2D;

RubberBand::RubberBand(ColorComponents fill, ColorComponents stroke, std::optional<QList<double>> dash)
    : _fill(fill), _stroke(stroke), _dash(std::move(dash))
{
}

void RubberBand::Start(IShapeToolPage& page, Point2D start)
{
    Finish();
    _layer = page.CreateBandLayer();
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
    bool drawn = false;
    // The callback refers to locals of this call, so Paint must run it before returning.
    _layer->Paint(_start, _end, [&](QPainter& painter, QSizeF size, const QTransform& pageToBitmap) {
        if (!bounds.IsValid() || size.width() < TwoStrokeThickness || size.height() < TwoStrokeThickness)
            return;
        drawn = true;
        // Inset by half the stroke, so the whole outline is on the bitmap.
        QPen pen(UIExtensions::ToColor(_stroke), StrokeThickness);
        if (_dash)
            pen.setDashPattern(QVector<qreal>(_dash->begin(), _dash->end()));
        // Qt's default square cap adds half a stroke at each dash end: a 2 on, 2 off pattern would
        // show as 3 on, 1 off.
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        painter.setBrush(UIExtensions::ToColor(_fill));
        // On a 100 by 60 bitmap the rectangle is 99 by 59 at (0.5, 0.5), and its stroke reaches
        // exactly to the edges.
        painter.drawRect(QRectF(StrokeThicknessBy2, StrokeThicknessBy2, size.width() - 2 * StrokeThicknessBy2,
                                size.height() - 2 * StrokeThicknessBy2));
        if (!extra)
            return;
        QList<ElementPtr> elements;
        extra(elements, bounds);
        // Set only after the outline, which is measured in bitmap units; the extra elements are in
        // page units.
        painter.setTransform(pageToBitmap);
        for (const auto& element : elements) {
            if (const auto* path = dynamic_cast<const Path2D*>(element.get()))
                UIExtensions::Draw(painter, *path);
            else if (const auto* text = dynamic_cast<const Text2D*>(element.get()))
                UIExtensions::Draw(painter, *text);
        }
    });
    return drawn;
}

void RubberBand::Finish()
{
    if (_layer)
        _layer->Finish();
    _layer.reset();
}

} // namespace Kestrova::Controls
