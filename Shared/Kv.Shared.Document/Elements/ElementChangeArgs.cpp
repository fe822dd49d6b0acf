/*
 * Gathers the elements touched by one change and grows a single region around them, the batch call
 * going through the single-element one.
 */
#include "Kv.Shared.Document/Elements/ElementChangeArgs.h"

#include "Kv.Shared.Document/Elements/IDocumentElement.h"

#include "Kv.Shared.Diagnostics/Guard.h"

namespace Kestrova::Shared::Document::Elements {

void ElementChangeArgs::AddElement(const std::shared_ptr<IDocumentElement>& element)
{
    // Comes first because the bounds are read through the pointer below.
    Diagnostics::Guard::IsNotNull(element, "element");
    _elements.append(element);
    _region = _region.Union(element->Bounds());
}

void ElementChangeArgs::AddElements(const QList<std::shared_ptr<IDocumentElement>>& elements)
{
    for (const auto& element : elements)
        AddElement(element);
}

void ElementChangeArgs::AddRegion(const Types::Geometry::Rectangle2D& region)
{
    _region = _region.Union(region);
}

} // namespace Kestrova::Shared::Document::Elements
