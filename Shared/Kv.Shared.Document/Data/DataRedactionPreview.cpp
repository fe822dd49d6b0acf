#include "Kv.Shared.Document/Data/DataRedactionPreview.h"

#include "Kv.Shared.Document/Data/DataAppearance.h"

namespace Kestrova::Shared::Document::Data {

std::shared_ptr<DataRedactionPreview> DataRedactionPreview::CreateNew(std::shared_ptr<IPage> page,
                                                                      const Types::Geometry::Rectangle2D& bounds,
                                                                      Types::Numerics::UFloat strokeThickness,
                                                                      Types::Color::ColorComponents strokeColor,
                                                                      Types::Color::ColorComponents fillColor,
                                                                      QList<double> dashedPattern,
                                                                      Types::Geometry::Enumerations::BorderStyle borderStyle)
{
    auto record = std::make_shared<DataRedactionPreview>();
    record->SetBounds(bounds);
    record->SetStrokeThickness(strokeThickness);
    record->SetStrokeColor(strokeColor);
    record->SetFillColor(fillColor);
    record->SetPage(std::move(page));
    record->SetDashedPattern(std::move(dashedPattern));
    record->SetBorderStyle(borderStyle);
    record->SetAppearance(DataAppearance::From(*record));
    return record;
}

} // namespace Kestrova::Shared::Document::Data
