#pragma once

#include "Kv.Shared.Document/Enums.h"
#include "Kv.Shared.Document/Objects/Enums.h"

#include "Kv.Shared.Types/Geometry/Matrix2D.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"

#include <cstdint>
#include <memory>

namespace Kestrova::Shared::Document {
class IPage;
}
namespace Kestrova::Shared::Document::Elements {
class IDocumentElement;
}

namespace Kestrova::Shared::Document::Data {

// An engine-independent record of something placed on a page: a plain,
// mutable value holder. Records are copied only explicitly (Clone), and a
// copy owns its lists, measure and appearance; it shares the page and the
// live object it was read from. Not thread-safe.
class DataPageElementBase
{
public:
    virtual ~DataPageElementBase() = default;
    DataPageElementBase& operator=(const DataPageElementBase&) = delete;

    // The record of an annotation (by its kind) or a viewport; other object
    // types are refused.
    static std::shared_ptr<DataPageElementBase> CreateFrom(const std::shared_ptr<Elements::IDocumentElement>& element,
                                                           bool deepCopy = false);
    // As CreateFrom, with a new id, to add as a new element.
    static std::shared_ptr<DataPageElementBase> CreateCopy(const std::shared_ptr<Elements::IDocumentElement>& element,
                                                           bool deepCopy = false);

    const std::shared_ptr<IPage>& Page() const { return _page; }
    void SetPage(std::shared_ptr<IPage> value) { _page = std::move(value); }
    // Page space: points, y up.
    const Types::Geometry::Rectangle2D& Bounds() const { return _bounds; }
    void SetBounds(const Types::Geometry::Rectangle2D& value) { _bounds = value; }
    // -1 while not placed.
    std::int32_t Index() const { return _index; }
    void SetIndex(std::int32_t value) { _index = value; }
    // The page's rotation; None without a page.
    Document::PageRotation PageRotation() const;

    virtual Objects::DocumentObjectType ObjectType() const = 0;
    // Moves, scales or rotates the record in page space.
    virtual void Transform(const Types::Geometry::Matrix2D& matrix);
    // A copy of the record as it is, of its own kind.
    virtual std::shared_ptr<DataPageElementBase> Clone() const = 0;

protected:
    DataPageElementBase() = default;
    explicit DataPageElementBase(const Elements::IDocumentElement& element);
    DataPageElementBase(const DataPageElementBase&) = default;

private:
    std::shared_ptr<IPage> _page;
    Types::Geometry::Rectangle2D _bounds;
    std::int32_t _index = -1;
};

} // namespace Kestrova::Shared::Document::Data
