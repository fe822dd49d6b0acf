#include "Kv.Shared.Document/Data/DataPolygon.h"

#include "Kv.Shared.Document/Markup/IDocumentPolygon.h"

namespace Kestrova::Shared::Document::Data {

DataPolygon::DataPolygon(const std::shared_ptr<Markup::IDocumentPolygon>& polygon, bool populateElements)
    : DataShapeBase(polygon, populateElements), _shape(polygon->Shape())
{
}

} // namespace Kestrova::Shared::Document::Data
