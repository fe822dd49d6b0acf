/*
 * Creates ellipse records together with their appearance, either from a finished ellipse or from a
 * dragged line. The line version only turns the drag into an ellipse and leaves the rest to
 * CreateFromEllipse, so both give the same kind of record.
 */
#include "Kv.Shared.Document/Data/DataEllipse.h"

#include "Kv.Shared.Document/Data/DataAppearance.h"

namespace Kestrova::Shared::Document::Data {

std::shared_ptr<DataEllipse> DataEllipse::CreateFromEllipse(std::shared_ptr<IPage> page,
                                                            const Types::Geometry::Ellipse2D& ellipse,
                                                            Types::Numerics::UFloat strokeThickness,
                                                            Types::Color::ColorComponents strokeColor,
                                                            Types::Color::ColorComponents fillColor,
                                                            QList<double> dashedPattern)
{
    auto record = std::make_shared<DataEllipse>();
    record->SetPage(std::move(page));
    const auto box = ellipse.Bounds();
    // A stroke lies half outside the outline it follows. A box from 10 to 50 with a stroke of 4
    // gives bounds from 8 to 52.
    const double half = strokeThickness / 2.0;
    record->SetBounds(Types::Geometry::Rectangle2D(box.MinX() - half, box.MinY() - half, box.MaxX() + half,
                                                   box.MaxY() + half));
    record->SetStrokeThickness(strokeThickness);
    record->SetStrokeColor(strokeColor);
    record->SetFillColor(fillColor);
    record->SetDashedPattern(dashedPattern);
    // Needs the bounds set above, since it draws into the grown box. The pattern is moved only
    // here, after the record has taken its own copy.
    record->SetAppearance(DataAppearance::CreateEllipse(record->Bounds(), strokeThickness, strokeColor, fillColor,
                                                        std::move(dashedPattern)));
    return record;
}

std::shared_ptr<DataEllipse> DataEllipse::CreateFromLineDrag(std::shared_ptr<IPage> page,
                                                             const Types::Geometry::Line2D& line,
                                                             Types::Numerics::UFloat strokeThickness,
                                                             Types::Color::ColorComponents strokeColor,
                                                             Types::Color::ColorComponents fillColor,
                                                             QList<double> dashedPattern)
{
    // The thickness is used twice, once to shape the ellipse from the drag and once to grow its
    // bounds.
    return CreateFromEllipse(std::move(page), Types::Geometry::Ellipse2D::FromLineDrag(line, strokeThickness),
                             strokeThickness, strokeColor, fillColor, std::move(dashedPattern));
}

} // namespace Kestrova::Shared::Document::Data
