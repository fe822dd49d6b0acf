#pragma once

#include "Kv.Shared.Types/Geometry/Point2D.h"

#include <cstdint>
#include <memory>

namespace Kestrova::Shared::Document::Elements {

class IDocumentElement;

// Move an element to a page, by an offset, to a z-order position; a
// fractional index places it between two neighbours.
class ElementMoveRequest
{
public:
    ElementMoveRequest(std::shared_ptr<IDocumentElement> element, std::uint32_t targetPageNumber,
                       Types::Geometry::Point2D offset, float targetIndex)
        : _element(std::move(element)), _targetPage(targetPageNumber), _targetIndex(targetIndex), _offset(offset)
    {
    }
    // The element is filled in later.
    ElementMoveRequest(std::uint32_t targetPageNumber, Types::Geometry::Point2D offset, float targetIndex)
        : ElementMoveRequest(nullptr, targetPageNumber, offset, targetIndex)
    {
    }

    const std::shared_ptr<IDocumentElement>& Element() const { return _element; }
    void SetElement(std::shared_ptr<IDocumentElement> value) { _element = std::move(value); }
    std::uint32_t TargetPage() const { return _targetPage; }
    float TargetIndex() const { return _targetIndex; }
    Types::Geometry::Point2D Offset() const { return _offset; }
    void SetOffset(Types::Geometry::Point2D value) { _offset = value; }

private:
    std::shared_ptr<IDocumentElement> _element;
    std::uint32_t _targetPage;
    float _targetIndex;
    Types::Geometry::Point2D _offset;
};

} // namespace Kestrova::Shared::Document::Elements
