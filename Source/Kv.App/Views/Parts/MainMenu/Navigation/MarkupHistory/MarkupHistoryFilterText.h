#pragma once

#include "Kv.App/Views/Parts/MainMenu/Navigation/MarkupHistory/MarkupHistoryItemViewModel.h"

#include <QList>
#include <QSet>
#include <QString>

#include <cstdint>
#include <memory>

namespace Kestrova::Views::Parts::MainMenu::MarkupHistory {

// The markup history's page text and its orders.
class MarkupHistoryFilterText
{
public:
    // "2, 5-7, 9-8" gives 2, 5 to 9: each comma part's numbers (unsigned,
    // unreadable ones skipped) span from their least nonzero to their
    // largest. Ranges end at pageCount, so a range ending at the largest
    // number enumerates no more than the document's pages.
    static QSet<std::uint32_t> ExtractPagesFromFilter(const QString& pages, std::uint32_t pageCount);

    // The entries in the order of the sort option (0 to 5, any other value
    // as 0): newer first, older first, author A to Z, Z to A, page low to
    // high, high to low; ties by the other keys ascending, then kept in the
    // document's order. Undated entries sort before dated ones.
    static QList<std::shared_ptr<MarkupHistoryItemViewModel>>
    Sort(QList<std::shared_ptr<MarkupHistoryItemViewModel>> entries, int sortOption);
};

} // namespace Kestrova::Views::Parts::MainMenu::MarkupHistory
