/*
 * Turns the typed page filter into a set of page numbers and sorts markup history entries by three
 * ranked keys.
 */
#include "Kv.App/Views/Parts/MainMenu/Navigation/MarkupHistory/MarkupHistoryFilterText.h"

#include <QLocale>

#include <algorithm>

namespace Kestrova::Views::Parts::MainMenu::MarkupHistory {

namespace {

using MarkupEntry = std::shared_ptr<MarkupHistoryItemViewModel>;

// Without two dates to compare, the entry that has one counts as the larger: undated against dated
// gives 0 - 1 = -1, and two undated entries tie.
int CompareMarkupDates(const MarkupEntry& a, const MarkupEntry& b)
{
    const auto& x = a->Date();
    const auto& y = b->Date();
    if (!x || !y)
        return (x ? 1 : 0) - (y ? 1 : 0);
    return *x < *y ? -1 : (*y < *x ? 1 : 0);
}

int CompareMarkupAuthors(const MarkupEntry& a, const MarkupEntry& b)
{
    return QString::localeAwareCompare(a->Author(), b->Author());
}

int CompareMarkupPages(const MarkupEntry& a, const MarkupEntry& b)
{
    return a->PageNumber() < b->PageNumber() ? -1 : (a->PageNumber() > b->PageNumber() ? 1 : 0);
}

} // namespace

QSet<std::uint32_t> MarkupHistoryFilterText::ExtractPagesFromFilter(const QString& pages, std::uint32_t pageCount)
{
    QSet<std::uint32_t> result;
    const QLocale locale;
    for (const QString& part : pages.split(QLatin1Char(','))) {
        std::uint32_t low = 0;
        std::uint32_t high = 0;
        // Order does not matter within a part: "9-8" first sets both bounds to 9, then lowers low
        // to 8. An unreadable bound is skipped, so "5-" means page 5 alone.
        for (const QString& bound : part.split(QLatin1Char('-'))) {
            bool ok = false;
            const std::uint32_t value = locale.toUInt(bound.trimmed(), &ok);
            if (!ok)
                continue;
            low = low == 0 ? value : std::min(low, value);
            high = std::max(high, value);
        }
        // Still 0 when the part held no usable number, as with an empty part between two commas.
        if (low == 0 || high == 0 || low > high)
            continue;
        // Pages past the document's end match nothing; listing them would
        // only cost time.
        const std::uint32_t last = std::min(high, std::max(pageCount, low));
        // With 12 pages, "5-900" inserts 5 to 12, while "50-60" inserts just 50, which matches
        // nothing but keeps the set from being empty.
        for (std::uint32_t page = low; page <= last; ++page) {
            result.insert(page);
            // Leaves before the increment: at the largest 32-bit value ++page would wrap to 0 and
            // the loop would never end.
            if (page == last)
                break;
        }
    }
    return result;
}

QList<MarkupEntry> MarkupHistoryFilterText::Sort(QList<MarkupEntry> entries, int sortOption)
{
    using Compare = int (*)(const MarkupEntry&, const MarkupEntry&);
    struct Key
    {
        Compare compare;
        bool descending;
    };
    Key keys[3];
    switch (sortOption) {
    case 1:
        keys[0] = {CompareMarkupDates, false}, keys[1] = {CompareMarkupAuthors, false}, keys[2] = {CompareMarkupPages, false};
        break;
    case 2:
        keys[0] = {CompareMarkupAuthors, false}, keys[1] = {CompareMarkupDates, false}, keys[2] = {CompareMarkupPages, false};
        break;
    case 3:
        keys[0] = {CompareMarkupAuthors, true}, keys[1] = {CompareMarkupDates, false}, keys[2] = {CompareMarkupPages, false};
        break;
    case 4:
        keys[0] = {CompareMarkupPages, false}, keys[1] = {CompareMarkupDates, false}, keys[2] = {CompareMarkupAuthors, false};
        break;
    case 5:
        keys[0] = {CompareMarkupPages, true}, keys[1] = {CompareMarkupDates, false}, keys[2] = {CompareMarkupAuthors, false};
        break;
    default:
        // This date key is descending, so undated entries come last here, while the ascending date
        // keys put them first.
        keys[0] = {CompareMarkupDates, true}, keys[1] = {CompareMarkupAuthors, false}, keys[2] = {CompareMarkupPages, false};
        break;
    }
    // The first key that tells two entries apart decides. Descending flips the test instead of
    // negating the result, so equal entries still compare as false, which the sort requires.
    std::stable_sort(entries.begin(), entries.end(), [&keys](const MarkupEntry& a, const MarkupEntry& b) {
        for (const Key& key : keys) {
            const int order = key.compare(a, b);
            if (order != 0)
                return key.descending ? order > 0 : order < 0;
        }
        return false;
    });
    // The list was taken by value, so the caller's own list keeps its order.
    return entries;
}

} // namespace Kestrova::Views::Parts::MainMenu::MarkupHistory
