/*
 * Keeps what elements of an engine page share: a weak link back to the page and a cached bounding
 * rectangle, each under its own mutex. Document is found through the page, so it is null once the
 * page is gone or is no SdkPage. Transform goes through the virtual UpdateBounds, so an override
 * of that also serves transforms.
 */
#include "Kv.Document.Sdk/SdkElements/SdkElement.h"

#include "Kv.Document.Sdk/SdkDocument.h"
#include "Kv.Document.Sdk/SdkPage.h"

#include "Kv.Shared.Diagnostics/NotSupportedException.h"
#include "Kv.Shared.Diagnostics/TypeNames.h"
#include "Kv.Shared.Document/Data/DataPageElementBase.h"
#include "Kv.Shared.Types/Geometry/Polygon2D.h"

namespace Kestrova::Sdk {

SdkElement::SdkElement(PdsObject sdkObject, const std::shared_ptr<IPage>& page, std::int32_t index)
    : SdkObjectBase(std::move(sdkObject))
    , _page(page)
    , _index(index)
{
}

std::shared_ptr<SdkElement::IPage> SdkElement::Page() const
{
    std::lock_guard hold(_pageMutex);
    return _page.lock();
}

std::shared_ptr<SdkPage> SdkElement::SdkPageRef() const
{
    return std::dynamic_pointer_cast<SdkPage>(Page());
}

std::shared_ptr<SdkDocument> SdkElement::Document() const
{
    const auto page = SdkPageRef();
    return page ? page->SdkDocumentRef() : nullptr;
}

void SdkElement::SetPage(const std::shared_ptr<IPage>& page)
{
    std::lock_guard hold(_pageMutex);
    _page = page;
}

SdkElement::Rectangle2D SdkElement::Bounds() const
{
    std::lock_guard hold(_boundsMutex);
    return _bounds;
}

void SdkElement::SetBoundsValue(const Rectangle2D& bounds)
{
    std::lock_guard hold(_boundsMutex);
    _bounds = bounds;
}

void SdkElement::UpdateBounds(const Rectangle2D& bounds) { SetBoundsValue(bounds); }

// The result is an axis-aligned box, so turns do not cancel out: a 10 by 10 box turned by 45
// degrees becomes about 14.14 square, and turning it back gives 20 by 20.
void SdkElement::Transform(const Matrix2D& matrix) { UpdateBounds(Bounds().Transform(matrix).Bounds()); }

void SdkElement::Update(const Shared::Document::Data::DataPageElementBase& element)
{
    throw Shared::Diagnostics::NotSupportedException(
        QStringLiteral("Update elements not implemented for %1").arg(Shared::Diagnostics::TypeNames::Name(typeid(element))));
}

} // namespace Kestrova::Sdk
