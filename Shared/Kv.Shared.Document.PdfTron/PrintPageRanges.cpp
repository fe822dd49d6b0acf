/*
 * Turns typed page text into ranges, checks them against a page count and expands them into a list
 * of pages. Parse knows nothing of the document, so FitIn has to be asked before the result of
 * Pages is used as page numbers.
 */
#include "Kv.Shared.Document.PdfTron/PrintPageRanges.h"

#include <QStringList>

#include <algorithm>

namespace Kestrova::Shared::Document::PdfTron {

namespace {

// A page number as typed: digits only, from 1, and not absurdly long.
std::optional<int> PageNumber(const QString& text)
{
    const QString trimmed = text.trimmed();
    // Six digits at most keep toInt from overflowing.
    if (trimmed.isEmpty() || trimmed.size() > 6)
        return std::nullopt;
    for (const QChar c : trimmed) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    const int number = trimmed.toInt();
    return number >= 1 ? std::optional<int>(number) : std::nullopt;
}

} // namespace

std::optional<PrintPageRanges> PrintPageRanges::Parse(const QString& text)
{
    PrintPageRanges parsed;
    if (text.trimmed().isEmpty())
        return parsed;
    for (const QString& item : text.split(u',')) {
        // Only the first dash splits, so "5-7-9" fails on "7-9", and "-3" or an empty item fails
        // on the missing number.
        const auto dash = item.indexOf(u'-');
        const auto first = PageNumber(dash < 0 ? item : item.left(dash));
        const auto last = dash < 0 ? first : PageNumber(item.mid(dash + 1));
        if (!first || !last || *last < *first)
            return std::nullopt;
        parsed._ranges.emplace_back(*first, *last);
    }
    return parsed;
}

PrintPageRanges::Fit PrintPageRanges::FitIn(int pageCount) const
{
    const auto startsIn = [pageCount](const std::pair<int, int>& range) { return range.first <= pageCount; };
    const auto liesIn = [pageCount](const std::pair<int, int>& range) { return range.second <= pageCount; };
    if (_ranges.empty() || std::all_of(_ranges.begin(), _ranges.end(), liesIn))
        return Fit::Whole;
    // With 10 pages, "8-12" alone is PartlyOutside, since it starts inside.
    return std::any_of(_ranges.begin(), _ranges.end(), startsIn) ? Fit::PartlyOutside : Fit::Outside;
}

std::vector<int> PrintPageRanges::Pages() const
{
    std::vector<int> pages;
    for (const auto& [first, last] : _ranges) {
        // Repeats are kept: "3, 1-3" gives 3, 1, 2, 3.
        for (int page = first; page <= last; ++page)
            pages.push_back(page);
    }
    return pages;
}

} // namespace Kestrova::Shared::Document::PdfTron
