#pragma once

#include "Kv.Shared.Types/Numerics/Range.h"

#include <QList>
#include <QUuid>

#include <cstdint>

namespace Kestrova::Shared::Document {

// PagesBefore lists the positions of the changed range, ascending;
// PagesAfter, for each of them, the number the page placed there had before.
class PagesReorderArgs
{
public:
    // pagesBefore must not be empty: the range is computed from it.
    PagesReorderArgs(QList<std::uint32_t> pagesBefore, QList<std::uint32_t> pagesAfter);

    const QUuid& Id() const { return _id; }
    const QList<std::uint32_t>& PagesBefore() const { return _pagesBefore; }
    const QList<std::uint32_t>& PagesAfter() const { return _pagesAfter; }
    // The smallest to the largest number of PagesBefore.
    const Types::Numerics::Range<std::uint32_t>& ChangedRange() const { return _changedRange; }

private:
    QUuid _id;
    QList<std::uint32_t> _pagesBefore;
    QList<std::uint32_t> _pagesAfter;
    Types::Numerics::Range<std::uint32_t> _changedRange;
};

} // namespace Kestrova::Shared::Document
