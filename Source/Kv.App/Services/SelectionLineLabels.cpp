/*
 * Shows the length of a selected line by driving a ShapeGuidesView with the measure of the page's
 * first viewport. Creating and updating a label share one drawing step, which turns the line from
 * pixels into page units.
 */
#include "Kv.App/Services/SelectionLineLabels.h"

#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/ShapeGuidesView.h"

#include "Kv.Shared.Document/Elements/IDocumentViewport.h"
#include "Kv.Shared.Document/IPage.h"

#include <cmath>

namespace Kestrova::Services {

using ::Kestrova::Controls::ShapeGuidesView;
using ::Kestrova::Shared::Types::Geometry::Line2D;
using ::Kestrova::Shared::Types::Geometry::Point2D;

namespace {

void Show(ShapeGuidesView& view, const std::optional<::Kestrova::Shared::Document::Data::DataMeasure>& measure,
          double pageScale, const Line2D& line)
{
    // Zero, negative, infinite and NaN scales become 1, which keeps the divisions below defined.
    const double scale = pageScale > 0 && std::isfinite(pageScale) ? pageScale : 1.0;
    // The view lies in page units from the line's end, where its holder
    // stands.
    view.setTransformOrigin(QQuickItem::TopLeft);
    view.setScale(scale);
    // With scale 2, a line from (30, 50) to (10, 10) starts at (10, 20) and ends at (0, 0). The
    // view's own scale brings that back to 20 by 40 pixels, and its top-left origin keeps the end
    // point fixed.
    const Point2D start((line.Point1().X() - line.Point2().X()) / scale,
                        (line.Point1().Y() - line.Point2().Y()) / scale);
    view.ShowMeasurementLabels(Line2D(start, Point2D(0, 0)), true, scale, 0, measure);
}

} // namespace

std::optional<::Kestrova::Shared::Document::Data::DataMeasure> SelectionLineLabels::PageMeasure(const PagePtr& page)
{
    if (!page)
        return std::nullopt;
    const auto viewports = page->SearchViewports();
    if (viewports.isEmpty() || !viewports.first())
        return std::nullopt;
    return viewports.first()->Measurement();
}

QQuickItem* SelectionLineLabels::CreateLineMeasurementLabel(const PagePtr& page, double pageScale,
                                                            ::Kestrova::Shared::Types::Numerics::Angle,
                                                            const Line2D& line)
{
    const auto measure = PageMeasure(page);
    if (!measure)
        return nullptr;
    // Made without a parent item, so the caller has to take charge of it.
    auto* view = new ShapeGuidesView();
    Show(*view, measure, pageScale, line);
    return view;
}

void SelectionLineLabels::UpdateLineMeasurementLabel(QQuickItem* label, const PagePtr& page, double pageScale,
                                                     const Line2D& line)
{
    // A null label or an item of another type is ignored. Unlike creation, an absent measure is
    // passed on to the view.
    if (auto* view = qobject_cast<ShapeGuidesView*>(label))
        Show(*view, PageMeasure(page), pageScale, line);
}

} // namespace Kestrova::Services
