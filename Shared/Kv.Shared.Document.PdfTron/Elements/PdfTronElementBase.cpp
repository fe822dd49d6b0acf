/*
 * Keeps the page, index and bounds that page elements share. Bounds are read and replaced whole
 * under a mutex, so a reader on another thread sees no half-written rectangle. Changes pass
 * through the virtual UpdateBounds, which here touches memory only; a subclass overrides it to
 * write its kit object too.
 */
#include "Kv.Shared.Document.PdfTron/Elements/PdfTronElementBase.h"

#include "Kv.Shared.Diagnostics/NotSupportedException.h"
#include "Kv.Shared.Diagnostics/TypeNames.h"
#include "Kv.Shared.Document/Data/DataPageElementBase.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Types/Geometry/Polygon2D.h"

namespace Kestrova::Shared::Document::PdfTron {

PdfTronElementBase::PdfTronElementBase(kit::Obj tronObject, const std::shared_ptr<IPage>& page, std::int32_t index)
    : PdfTronObjectBase(std::move(tronObject))
    , _page(page)
    , _index(index)
{
}

std::shared_ptr<IPage> PdfTronElementBase::Page() const
{
    return _page.lock();
}

void PdfTronElementBase::ClearPage()
{
    _page.reset();
}

Types::Geometry::Rectangle2D PdfTronElementBase::Bounds() const
{
    std::lock_guard lock(_boundsMutex);
    return _bounds;
}

void PdfTronElementBase::SetBoundsValue(const Types::Geometry::Rectangle2D& bounds)
{
    std::lock_guard lock(_boundsMutex);
    _bounds = bounds;
}

void PdfTronElementBase::UpdateBounds(const Types::Geometry::Rectangle2D& bounds)
{
    SetBoundsValue(bounds);
}

// The result is an upright box, so turns do not undo each other: a 10 by 10 square turned by 45
// degrees becomes about 14.14 wide, and turned back it is 20.
void PdfTronElementBase::Transform(const Types::Geometry::Matrix2D& matrix)
{
    UpdateBounds(Bounds().Transform(matrix).Bounds());
}

void PdfTronElementBase::Update(const Data::DataPageElementBase& element)
{
    // typeid on the reference names the record's actual class, not the base.
    throw Diagnostics::NotSupportedException(
        QStringLiteral("Update elements not implemented for %1").arg(Diagnostics::TypeNames::Name(typeid(element))));
}

} // namespace Kestrova::Shared::Document::PdfTron
