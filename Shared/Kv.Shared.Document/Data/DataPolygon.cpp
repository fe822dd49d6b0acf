/*
 * Builds records of closed polygons from a live annotation or from drawing parameters. In the
 * second case the order is fixed: the fields come first, the appearance is generated from them,
 * and the label is then read back from the appearance.
 */
#include "Kv.Shared.Document/Data/DataPolygon.h"

#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Markup/IDocumentPolygon.h"

namespace Kestrova::Shared::Document::Data {

// polygon must not be null, since Shape is read from it unchecked.
DataPolygon::DataPolygon(const std::shared_ptr<Markup::IDocumentPolygon>& polygon, bool populateElements)
    : DataShapeBase(polygon, populateElements), _shape(polygon->Shape())
{
}

std::shared_ptr<DataPolygon> DataPolygon::CreateNew(std::shared_ptr<IPage> page, Types::Geometry::Polygon2D shape,
                                                    Types::Geometry::Enumerations::BorderStyle borderStyle,
                                                    Types::Numerics::UFloat strokeThickness,
                                                    Types::Color::ColorComponents strokeColor,
                                                    Types::Color::ColorComponents fillColor,
                                                    std::optional<DataMeasure> measure, QList<double> dashedPattern,
                                                    bool isCloudy)
{
    auto record = std::make_shared<DataPolygon>();
    record->SetPage(std::move(page));
    record->SetShape(std::move(shape));
    record->SetBorderStyle(borderStyle);
    record->SetStrokeThickness(strokeThickness);
    record->SetStrokeColor(strokeColor);
    record->SetFillColor(fillColor);
    // Must be set before the appearance is built, or the area label would be missing from the
    // drawing and from Contents.
    record->SetMeasure(std::move(measure));
    record->SetDashedPattern(std::move(dashedPattern));
    record->SetIsCloudy(isCloudy);
    record->SetAppearance(DataAppearance::From(*record));
    // Needs the appearance set just above, as that is where the formatted area text comes from.
    record->TakeLabelFromAppearance();
    return record;
}

} // namespace Kestrova::Shared::Document::Data
