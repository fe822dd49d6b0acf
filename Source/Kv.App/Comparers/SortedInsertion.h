#pragma once

#include <QList>

#include <algorithm>
#include <vector>

namespace Kestrova::Comparers {

// Puts newcomers, one after another in their order, into list at the
// first place whose item does not compare lower (compare(item, newcomer)
// >= 0): the place a binary search finds.
//
// When list is in order (no neighbour compares higher than the next one),
// the result comes from one sort of the newcomers and one merge, without
// moving the list's items once per newcomer; otherwise each newcomer is
// put in by its own search, as the order cannot be relied on.
template <typename T, typename Compare>
QList<T> InsertEachSorted(const QList<T>& list, const QList<T>& newcomers, Compare compare)
{
    const auto searched = [&compare](const QList<T>& items, const T& newcomer) {
        qsizetype low = 0;
        qsizetype high = items.size();
        while (low < high) {
            const qsizetype middle = low + (high - low) / 2;
            if (compare(items[middle], newcomer) >= 0)
                high = middle;
            else
                low = middle + 1;
        }
        return low;
    };
    bool ordered = true;
    for (qsizetype i = 1; i < list.size() && ordered; ++i)
        ordered = compare(list[i - 1], list[i]) <= 0;
    if (!ordered || newcomers.size() < 2) {
        QList<T> result = list;
        for (const T& newcomer : newcomers)
            result.insert(searched(result, newcomer), newcomer);
        return result;
    }
    // Where each newcomer ends up among the others: an earlier one stays
    // before a later one that compares higher; a later one goes before an
    // earlier one that does not compare lower.
    std::vector<qsizetype> order(static_cast<std::size_t>(newcomers.size()));
    for (qsizetype i = 0; i < newcomers.size(); ++i)
        order[static_cast<std::size_t>(i)] = i;
    std::sort(order.begin(), order.end(), [&newcomers, &compare](qsizetype a, qsizetype b) {
        return a < b ? compare(newcomers[a], newcomers[b]) < 0 : compare(newcomers[b], newcomers[a]) >= 0;
    });
    QList<T> result;
    result.reserve(list.size() + newcomers.size());
    qsizetype at = 0;
    for (const qsizetype index : order) {
        const T& newcomer = newcomers[index];
        while (at < list.size() && compare(list[at], newcomer) < 0)
            result.append(list[at++]);
        result.append(newcomer);
    }
    while (at < list.size())
        result.append(list[at++]);
    return result;
}

} // namespace Kestrova::Comparers
