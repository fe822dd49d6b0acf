/*
 * Builds the records that need more than an inline constructor, converts a base pointer to its
 * concrete kind and works out which pages survive a deletion. The conversions rest on the record's
 * real type, not on ChangeType. The index map needs no document, just the deleted numbers and the
 * count left.
 */
#include "Kv.DataModel/Concepts/DocumentManagement/DocumentPageStructureChangedArgs.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"

#include <algorithm>

namespace Kestrova::DocumentManagement {

PagesInsertedArgs::PagesInsertedArgs(std::int32_t pageNumber, std::int32_t count, Shared::Document::PaperSize size,
                                     Shared::Types::Color::ColorComponents colour,
                                     std::optional<Pattern> ruledLinePattern)
    : _pageNumber(pageNumber), _count(count), _size(size), _colour(colour), _ruledLinePattern(std::move(ruledLinePattern))
{
}

PagesDuplicatedArgs::PagesDuplicatedArgs(QList<std::int32_t> duplicatedPageNumbers,
                                         std::int32_t pageNumberToInsertBefore)
    : _duplicatedPageNumbers(std::move(duplicatedPageNumbers)), _pageNumberToInsertBefore(pageNumberToInsertBefore)
{
    // Runs after the members are filled, but a throw here still means that no record comes into
    // being. The upper end is not checked, because the record does not know the page count.
    if (pageNumberToInsertBefore < 1)
        throw Shared::Diagnostics::ArgumentOutOfRangeException(QStringLiteral("pageNumberToInsertBefore"),
                                                               pageNumberToInsertBefore, QString());
}

const PagesInsertedArgs* DocumentStructureChangedExtensions::AsPagesInsertedArgs(const DocumentPageStructureChangedArgs* args)
{
    // A null argument gives null too, so callers need one test for both cases. The result points
    // into the caller's record and lives no longer than it does.
    return dynamic_cast<const PagesInsertedArgs*>(args);
}

const PagesImportedArgs* DocumentStructureChangedExtensions::AsPagesImportedArgs(const DocumentPageStructureChangedArgs* args)
{
    return dynamic_cast<const PagesImportedArgs*>(args);
}

const PagesDeletedArgs* DocumentStructureChangedExtensions::AsPagesDeletedArgs(const DocumentPageStructureChangedArgs* args)
{
    return dynamic_cast<const PagesDeletedArgs*>(args);
}

const PagesRearrangedArgs*
DocumentStructureChangedExtensions::AsPagesRearrangedArgs(const DocumentPageStructureChangedArgs* args)
{
    return dynamic_cast<const PagesRearrangedArgs*>(args);
}

const PagesDuplicatedArgs*
DocumentStructureChangedExtensions::AsPagesDuplicatedArgs(const DocumentPageStructureChangedArgs* args)
{
    return dynamic_cast<const PagesDuplicatedArgs*>(args);
}

const PagesRotatedArgs* DocumentStructureChangedExtensions::AsPagesRotatedArgs(const DocumentPageStructureChangedArgs* args)
{
    return dynamic_cast<const PagesRotatedArgs*>(args);
}

QList<std::int32_t> DocumentStructureChangedExtensions::CalculateIndexMapOfNonDeletedPages(
    QList<std::int32_t> deletedPageNumbers, std::int32_t remainingCount)
{
    // The list is taken by value, so sorting leaves the caller's order alone. The walk below needs
    // ascending numbers.
    std::sort(deletedPageNumbers.begin(), deletedPageNumbers.end());
    QList<std::int32_t> map;
    if (remainingCount <= 0)
        return map;
    map.reserve(remainingCount);
    qsizetype next = 0;
    // Stops on the number of survivors found, not on the document's length, so remainingCount must
    // be the true count left: deleting 2 of 3 pages with a count of 3 would give [0, 2, 3], and
    // index 3 does not exist.
    for (std::int32_t number = 1; map.size() < remainingCount; ++number) {
        // Steps over numbers already passed, which covers repeats and values below 1. Deleting [3,
        // 1, 3] with 2 left sorts to [1, 3, 3]: 1 is skipped, 2 gives index 1, 3 is skipped, both
        // 3s are passed and 4 gives index 3.
        while (next < deletedPageNumbers.size() && deletedPageNumbers[next] < number)
            ++next;
        if (next < deletedPageNumbers.size() && deletedPageNumbers[next] == number)
            continue;
        map.append(number - 1);
    }
    return map;
}

} // namespace Kestrova::DocumentManagement
