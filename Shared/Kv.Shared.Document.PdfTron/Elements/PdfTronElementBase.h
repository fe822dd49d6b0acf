#pragma once

#include "Kv.Shared.Document.PdfTron/Elements/PdfTronObjectBase.h"

#include "Kv.Shared.Document/Elements/IDocumentElement.h"
#include "Kv.Shared.Types/Geometry/Matrix2D.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"

#include <atomic>
#include <memory>
#include <mutex>

namespace Kestrova::Shared::Document::Data {
class DataPageElementBase;
}

namespace Kestrova::Shared::Document::PdfTron {

// An element of a page over a kit object. The page is held weakly: the page
// owns the cache that owns the element.
class PdfTronElementBase : public PdfTronObjectBase, public virtual Elements::IDocumentElement
{
public:
    std::shared_ptr<IPage> Page() const override;
    // The element no longer belongs to a page (its cache was disposed).
    void ClearPage();
    // The element is back on a page (put back after a removal).
    void SetPage(const std::shared_ptr<IPage>& page) { _page = page; }
    Types::Geometry::Rectangle2D Bounds() const override;
    std::int32_t Index() const override { return _index.load(); }
    void SetIndex(std::int32_t index) { _index = index; }
    float ZIndex() const override { return static_cast<float>(Index()); }

    virtual void UpdateBounds(const Types::Geometry::Rectangle2D& bounds);
    // The bounding rectangle of the transformed bounds, through UpdateBounds.
    virtual void Transform(const Types::Geometry::Matrix2D& matrix);
    // Fails with "Update elements not implemented for {0}".
    virtual void Update(const Data::DataPageElementBase& element);

protected:
    PdfTronElementBase(kit::Obj tronObject, const std::shared_ptr<IPage>& page, std::int32_t index);
    void SetBoundsValue(const Types::Geometry::Rectangle2D& bounds);

private:
    std::weak_ptr<IPage> _page;
    mutable std::mutex _boundsMutex;
    Types::Geometry::Rectangle2D _bounds;
    std::atomic<std::int32_t> _index;
};

} // namespace Kestrova::Shared::Document::PdfTron
