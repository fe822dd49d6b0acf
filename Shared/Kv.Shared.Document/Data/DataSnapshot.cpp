#include "Kv.Shared.Document/Data/DataSnapshot.h"

#include "Kv.Shared.Document/Data/DataAppearance.h"

namespace Kestrova::Shared::Document::Data {

std::shared_ptr<DataSnapshot> DataSnapshot::CreateNew(std::shared_ptr<IPage> page, const Types::Geometry::Rectangle2D& bounds,
                                                      const QString& author,
                                                      std::shared_ptr<Objects::IDocumentObject> referenceContent)
{
    auto appearance = std::make_shared<DataAppearance>(bounds, std::move(referenceContent));
    appearance->SetPage(page);
    auto record = std::make_shared<DataSnapshot>();
    record->SetPage(std::move(page));
    record->SetBounds(bounds);
    record->SetAppearance(std::move(appearance));
    record->SetAuthor(author);
    return record;
}

} // namespace Kestrova::Shared::Document::Data
