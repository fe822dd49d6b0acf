/*
 * Refuses a page edit by throwing, so a call that returns means the whole set passed. Deletion,
 * duplication and rotation share one check of the listed numbers, and the first two then add a
 * rule of their own. Reorder has two lists to compare and checks both itself. No state is kept
 * between calls, and the page count is the one the caller passes in.
 */
#include "Kv.DataModel/Concepts/DocumentManagement/PageSetChecks.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Document/PagesDeleteArgs.h"
#include "Kv.Shared.Document/PagesDuplicateArgs.h"
#include "Kv.Shared.Document/PagesReorderArgs.h"
#include "Kv.Shared.Document/PagesRotateArgs.h"

#include <algorithm>
#include <set>

namespace Kestrova::DocumentManagement {

using Shared::Diagnostics::ArgumentOutOfRangeException;

namespace {

// Signed: a count of none must not wrap around.
void CheckListedPages(const QList<std::uint32_t>& numbers, std::int32_t pageCount)
{
    if (numbers.isEmpty())
        throw ArgumentOutOfRangeException(QStringLiteral("pageNumbers"), QStringLiteral("At least 1 page is required"));
    // The whole list is searched for low numbers before any high one is looked for, so [9, 0] in a
    // document of 5 pages reports the 0.
    for (const auto number : numbers) {
        if (number < 1)
            throw ArgumentOutOfRangeException(QStringLiteral("pageNumbers"), number,
                                              QStringLiteral("Invalid page number [%1]").arg(PageSetChecks::NumbersText(numbers)));
    }
    for (const auto number : numbers) {
        // Widened to a signed 64-bit value because comparing the unsigned number with pageCount
        // directly would turn a count of -1 into 4294967295 and let every number pass.
        if (static_cast<std::int64_t>(number) > pageCount)
            throw ArgumentOutOfRangeException(QStringLiteral("pageNumbers"), number,
                                              QStringLiteral("Not that many pages [%1]").arg(PageSetChecks::NumbersText(numbers)));
    }
}

} // namespace

void PageSetChecks::Deletion(const Shared::Document::PagesDeleteArgs& args, std::int32_t pageCount)
{
    CheckListedPages(args.PageNumbers(), pageCount);
    // A page listed twice is deleted once, so distinct pages are counted: [2, 2] in a document of
    // 2 pages passes, while [1, 2, 2] throws.
    const std::set<std::uint32_t> distinct(args.PageNumbers().begin(), args.PageNumbers().end());
    if (static_cast<std::int64_t>(distinct.size()) >= pageCount)
        throw ArgumentOutOfRangeException(QStringLiteral("pageNumbers"),
                                          QStringLiteral("A document keeps at least one page [%1]")
                                              .arg(PageSetChecks::NumbersText(args.PageNumbers())));
}

void PageSetChecks::Duplication(const Shared::Document::PagesDuplicateArgs& args, std::int32_t pageCount)
{
    CheckListedPages(args.PageNumbers(), pageCount);
    const auto before = args.InsertBeforePage();
    if (before < 1)
        throw ArgumentOutOfRangeException(QStringLiteral("insertBeforePage"), before,
                                          QStringLiteral("Value too low [%1]").arg(before));
    // One past the last page means after the end: with 5 pages, 6 is accepted and 7 refused. The
    // sum is made in 64 bits so the largest page count cannot overflow.
    if (static_cast<std::int64_t>(before) > static_cast<std::int64_t>(pageCount) + 1)
        throw ArgumentOutOfRangeException(QStringLiteral("insertBeforePage"), before,
                                          QStringLiteral("Value too high [%1]").arg(before));
}

void PageSetChecks::Rotation(const Shared::Document::PagesRotateArgs& args, std::int32_t pageCount)
{
    CheckListedPages(args.PageNumbers(), pageCount);
}

void PageSetChecks::Reorder(const Shared::Document::PagesReorderArgs& args, std::int32_t pageCount)
{
    // These are copies, so sorting them leaves the order held by args untouched.
    auto before = args.PagesBefore();
    auto after = args.PagesAfter();
    if (before.size() < 2 || after.size() < 2)
        throw ArgumentOutOfRangeException(QStringLiteral("pagesAfter"), QStringLiteral("At least 2 pages are required"));
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    if (before.first() < 1 || after.first() < 1)
        throw ArgumentOutOfRangeException(QStringLiteral("pagesAfter"),
                                          QStringLiteral("One or more page numbers are too low"));
    if (static_cast<std::int64_t>(before.last()) > pageCount || static_cast<std::int64_t>(after.last()) > pageCount)
        throw ArgumentOutOfRangeException(QStringLiteral("pagesAfter"),
                                          QStringLiteral("One or more page numbers are too high"));
    // Once sorted, equal lists hold the same pages, and steps of exactly one rule out gaps and
    // repeats. Moving [2, 3, 4] to [4, 2, 3] passes, [2, 4] fails because 4 is not 2 + 1, and [2,
    // 2] fails the same way.
    bool run = before == after;
    for (qsizetype i = 1; run && i < before.size(); ++i)
        run = before[i] == before[i - 1] + 1;
    if (!run)
        throw ArgumentOutOfRangeException(QStringLiteral("pagesAfter"),
                                          QStringLiteral("page subset must be a complete sequence"));
}

} // namespace Kestrova::DocumentManagement
