#pragma once

#include "Kv.Shared.Document/Enumerations/Enums.h"

#include "Kv.Shared.Types/Geometry/Rectangle2D.h"

#include <QList>

#include <memory>

namespace Kestrova::Shared::Document::Elements {

class IDocumentElement;

// Which elements of a page changed, how, and the region to redraw.
class ElementChangeArgs
{
public:
    explicit ElementChangeArgs(Enumerations::PageElementAction action) : _action(action) {}

    Enumerations::PageElementAction Action() const { return _action; }
    // In the order added.
    const QList<std::shared_ptr<IDocumentElement>>& Elements() const { return _elements; }
    // The union of the elements' bounds and the regions added; an empty
    // rectangle is neutral.
    const Types::Geometry::Rectangle2D& Region() const { return _region; }
    void SetRegion(const Types::Geometry::Rectangle2D& value) { _region = value; }

    void AddElement(const std::shared_ptr<IDocumentElement>& element);
    void AddElements(const QList<std::shared_ptr<IDocumentElement>>& elements);
    void AddRegion(const Types::Geometry::Rectangle2D& region);

private:
    QList<std::shared_ptr<IDocumentElement>> _elements;
    Enumerations::PageElementAction _action;
    Types::Geometry::Rectangle2D _region;
};

} // namespace Kestrova::Shared::Document::Elements
