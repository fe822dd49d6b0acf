#pragma once

#include <QList>

#include <optional>
#include <utility>

namespace Kestrova::Views::Parts::Document {

// Where a selection goes when it is spread between the floating z-indices
// of a cloud page. Lists keep the order the page gave; nothing is sorted.
class ZIndexArrange
{
public:
    // (lower, upper); (0, 0) when nothing moves.
    using Range = std::pair<float, float>;

    // The gap opened above the top or below the bottom of the page.
    static constexpr int IncrementStep = 1024;

    ZIndexArrange(QList<float> intersectZIndexList, QList<float> pageAnnotsZIndexList,
                  QList<float> selectedElementZIndexList);

    // Another annotation overlaps the selection.
    bool IsIntersected() const { return _intersectZIndexList.size() > _selectedElementZIndexList.size(); }

    Range Get_BringToFront_ZIndexRange() const;
    Range Get_BringForward_ZIndexRange() const;
    Range Get_SendBackward_ZIndexRange() const;
    Range Get_SendToBack_ZIndexRange() const;

    const QList<float>& PageUnselectedElementZIndexList() const { return _pageUnselectedElementZIndexList; }

private:
    // Hit or page list without the selected values.
    QList<float> Candidates() const;
    // The page entry next to the first one equal to value; none off the list.
    std::optional<float> PageEntryBefore(float value) const;
    std::optional<float> PageEntryAfter(float value) const;

    QList<float> _intersectZIndexList;
    QList<float> _pageAnnotsZIndexList;
    QList<float> _selectedElementZIndexList;
    QList<float> _pageUnselectedElementZIndexList;
};

} // namespace Kestrova::Views::Parts::Document
