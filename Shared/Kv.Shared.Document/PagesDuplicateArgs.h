/*
 * Describes a page duplication by its source pages and insertion point, with a new id for each
 * construction. The constructor takes over the list and orders it, so the caller's selection order
 * is not kept.
 */
#pragma once

#include <QList>
#include <QUuid>

#include <algorithm>
#include <cstdint>

namespace Kestrova::Shared::Document {

// Copies of PageNumbers, ascending, go in before InsertBeforePage.
class PagesDuplicateArgs
{
public:
    PagesDuplicateArgs(QList<std::uint32_t> pageNumbers, std::uint32_t insertBeforePage)
        : _id(QUuid::createUuid()), _insertBeforePage(insertBeforePage), _pageNumbers(std::move(pageNumbers))
    {
        // Given 5, 2, 5 the list becomes 2, 5, 5: repeated numbers stay.
        std::stable_sort(_pageNumbers.begin(), _pageNumbers.end());
    }

    const QUuid& Id() const { return _id; }
    std::uint32_t InsertBeforePage() const { return _insertBeforePage; }
    // Sorted ascending.
    const QList<std::uint32_t>& PageNumbers() const { return _pageNumbers; }

private:
    QUuid _id;
    std::uint32_t _insertBeforePage;
    QList<std::uint32_t> _pageNumbers;
};

} // namespace Kestrova::Shared::Document
