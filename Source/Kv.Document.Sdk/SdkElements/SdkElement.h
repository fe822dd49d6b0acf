#pragma once

#include "Kv.Document.Sdk/SdkElements/SdkObjectBase.h"

#include "Kv.Shared.Document/Elements/IDocumentElement.h"
#include "Kv.Shared.Types/Geometry/Matrix2D.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"

#include <atomic>
#include <memory>
#include <mutex>

namespace Kestrova::Shared::Document::Data {
class DataPageElementBase;
}

namespace Kestrova::Sdk {

class SdkDocument;
class SdkPage;

// An element of an engine page. The page is held weakly: the page owns the
// cache that owns the element.
class SdkElement : public SdkObjectBase, public virtual Shared::Document::Elements::IDocumentElement
{
public:
    using IPage = Shared::Document::IPage;
    using Rectangle2D = Shared::Types::Geometry::Rectangle2D;
    using Matrix2D = Shared::Types::Geometry::Matrix2D;

    std::shared_ptr<IPage> Page() const override;
    std::shared_ptr<SdkPage> SdkPageRef() const;
    // The page's document; none when detached.
    std::shared_ptr<SdkDocument> Document() const;
    void ClearPage() { SetPage(nullptr); }
    void SetPage(const std::shared_ptr<IPage>& page);
    Rectangle2D Bounds() const override;
    std::int32_t Index() const override { return _index.load(); }
    void SetIndex(std::int32_t index) { _index = index; }
    float ZIndex() const override { return static_cast<float>(Index()); }

    virtual void UpdateBounds(const Rectangle2D& bounds);
    // The bounding rectangle of the transformed bounds, through UpdateBounds.
    virtual void Transform(const Matrix2D& matrix);
    // Fails with "Update elements not implemented for {0}".
    virtual void Update(const Shared::Document::Data::DataPageElementBase& element);

protected:
    SdkElement(PdsObject sdkObject, const std::shared_ptr<IPage>& page, std::int32_t index);
    void SetBoundsValue(const Rectangle2D& bounds);

private:
    mutable std::mutex _pageMutex;
    std::weak_ptr<IPage> _page;
    mutable std::mutex _boundsMutex;
    Rectangle2D _bounds;
    std::atomic<std::int32_t> _index;
};

} // namespace Kestrova::Sdk
