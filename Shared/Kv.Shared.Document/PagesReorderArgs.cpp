/*
 * Records a page reorder as the page lists before and after, and derives the changed range from
 * the first list.
 */
#include "Kv.Shared.Document/PagesReorderArgs.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"

#include <algorithm>

namespace Kestrova::Shared::Document {

namespace {

Types::Numerics::Range<std::uint32_t> RangeOf(const QList<std::uint32_t>& pages)
{
    // minmax_element returns end iterators for an empty list, and those must not be dereferenced.
    // Pages 7, 3, 5 give the range 3 to 7.
    if (pages.isEmpty())
        throw Diagnostics::ArgumentException(QStringLiteral("Sequence contains no elements"), QStringLiteral("pagesBefore"));
    const auto [min, max] = std::minmax_element(pages.begin(), pages.end());
    return {*min, *max};
}

} // namespace

// The range is computed from the member because the parameter has been moved from; _pagesBefore
// must therefore be declared before _changedRange.
PagesReorderArgs::PagesReorderArgs(QList<std::uint32_t> pagesBefore, QList<std::uint32_t> pagesAfter)
    : _id(QUuid::createUuid())
    , _pagesBefore(std::move(pagesBefore))
    , _pagesAfter(std::move(pagesAfter))
    , _changedRange(RangeOf(_pagesBefore))
{
}

} // namespace Kestrova::Shared::Document
