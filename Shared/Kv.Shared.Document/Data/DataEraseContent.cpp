/*
 * Creates the record of a white cover box along with its appearance. The bounds are stored as
 * given, because a stroke of no width needs no margin.
 */
#include "Kv.Shared.Document/Data/DataEraseContent.h"

#include "Kv.Shared.Document/Data/DataAppearance.h"

namespace Kestrova::Shared::Document::Data {

std::shared_ptr<DataEraseContent> DataEraseContent::CreateNew(std::shared_ptr<IPage> page,
                                                              const Types::Geometry::Rectangle2D& bounds,
                                                              const QString& author)
{
    // All four bytes are at their maximum, so the colour is full white and opaque. Outline and
    // fill share it.
    const Types::Color::ColorComponents white(0xFFFFFFFFU);
    auto record = std::make_shared<DataEraseContent>();
    record->SetAppearance(DataAppearance::CreateRectangle(bounds, Types::Numerics::UFloat(), white, white, QList<double>()));
    record->SetBounds(bounds);
    record->SetStrokeColor(white);
    record->SetFillColor(white);
    record->SetPage(std::move(page));
    record->SetAuthor(author);
    return record;
}

} // namespace Kestrova::Shared::Document::Data
