/*
 * Computes the interval of z-indices into which a selection is to be placed for the four arrange
 * commands. Each command works against the overlapping annotations when there are any, and against
 * the whole page otherwise. Bounds come from Min and Max by value, but neighbours come from
 * positions in the page list, so the order of that list affects the result. The lists are set in
 * the constructor and only read afterwards.
 */
#include "Kv.App/Views/Parts/Document/ZIndexArrange.h"

#include <algorithm>

namespace Kestrova::Views::Parts::Document {

namespace {

constexpr ZIndexArrange::Range NoMove{0.0f, 0.0f};

// Every caller checks for an empty list first.
float Min(const QList<float>& values)
{
    return *std::min_element(values.begin(), values.end());
}

float Max(const QList<float>& values)
{
    return *std::max_element(values.begin(), values.end());
}

} // namespace

ZIndexArrange::ZIndexArrange(QList<float> intersectZIndexList, QList<float> pageAnnotsZIndexList,
                             QList<float> selectedElementZIndexList)
    : _intersectZIndexList(std::move(intersectZIndexList))
    , _pageAnnotsZIndexList(std::move(pageAnnotsZIndexList))
    , _selectedElementZIndexList(std::move(selectedElementZIndexList))
{
    // Selected entries are recognised by exact float equality, so the lists must carry identical
    // values for the same annotation.
    for (float value : _pageAnnotsZIndexList) {
        if (!_selectedElementZIndexList.contains(value))
            _pageUnselectedElementZIndexList.append(value);
    }
}

QList<float> ZIndexArrange::Candidates() const
{
    QList<float> result;
    for (float value : IsIntersected() ? _intersectZIndexList : _pageAnnotsZIndexList) {
        if (!_selectedElementZIndexList.contains(value))
            result.append(value);
    }
    return result;
}

std::optional<float> ZIndexArrange::PageEntryBefore(float value) const
{
    const auto index = _pageAnnotsZIndexList.indexOf(value);
    // indexOf gives -1 for a missing value and 0 for the first entry; neither has a predecessor.
    if (index <= 0)
        return std::nullopt;
    return _pageAnnotsZIndexList[index - 1];
}

std::optional<float> ZIndexArrange::PageEntryAfter(float value) const
{
    const auto index = _pageAnnotsZIndexList.indexOf(value);
    if (index < 0 || index + 1 >= _pageAnnotsZIndexList.size())
        return std::nullopt;
    return _pageAnnotsZIndexList[index + 1];
}

ZIndexArrange::Range ZIndexArrange::Get_BringToFront_ZIndexRange() const
{
    if (_pageAnnotsZIndexList.isEmpty())
        return NoMove;
    // An intersecting list is longer than the selection and so never empty, which makes Max on it
    // valid.
    if (IsIntersected()) {
        const float lower = Max(_intersectZIndexList);
        // With page {1024, 2048, 3072} and hits {1024, 2048} the range is (2048, 3072). If the
        // hits reach 3072, nothing lies above and it becomes (3072, 4096).
        const auto above = std::find_if(_pageAnnotsZIndexList.begin(), _pageAnnotsZIndexList.end(),
                                        [lower](float value) { return value > lower; });
        const float upper = above != _pageAnnotsZIndexList.end()
                                ? *above
                                : Max(_pageAnnotsZIndexList) + static_cast<float>(IncrementStep);
        return {lower, upper};
    }
    const float lower = Max(_pageAnnotsZIndexList);
    // The gap widens with the selection: two elements above a top of 3072 get (3072, 5120).
    return {lower, lower + static_cast<float>(IncrementStep) * static_cast<float>(_selectedElementZIndexList.size())};
}

ZIndexArrange::Range ZIndexArrange::Get_SendToBack_ZIndexRange() const
{
    if (_pageAnnotsZIndexList.isEmpty())
        return NoMove;
    if (IsIntersected()) {
        const float upper = Min(_intersectZIndexList);
        // Compared by value, because the smallest entry need not stand first in the list. For page
        // {1024, 2048, 3072}, a lowest hit of 2048 gives (1024, 2048), and one of 1024 gives (0,
        // 1024).
        if (upper == Min(_pageAnnotsZIndexList))
            return {upper - static_cast<float>(IncrementStep), upper};
        const auto before = PageEntryBefore(upper);
        return {before ? *before : upper - static_cast<float>(IncrementStep), upper};
    }
    const float upper = Min(_pageAnnotsZIndexList);
    return {upper - static_cast<float>(IncrementStep), upper};
}

ZIndexArrange::Range ZIndexArrange::Get_BringForward_ZIndexRange() const
{
    if (_selectedElementZIndexList.isEmpty() || _pageAnnotsZIndexList.isEmpty())
        return NoMove;
    const float top = Max(_selectedElementZIndexList);
    const auto candidates = Candidates();
    // A real 0 above the selection is a place to go, not "none".
    const auto above =
        std::find_if(candidates.begin(), candidates.end(), [top](float value) { return value > top; });
    if (above == candidates.end())
        return NoMove;
    const float lower = *above;
    const auto next = PageEntryAfter(lower);
    // For page {1, 2, 3} with 1 selected and no overlap the range is (2, 3). With 2 selected, 3
    // has no successor and the range is (3, 4).
    return {lower, next ? *next : Max(_pageAnnotsZIndexList) + 1.0f};
}

ZIndexArrange::Range ZIndexArrange::Get_SendBackward_ZIndexRange() const
{
    // No move when no unselected entry lies below the highest selected one. The empty tests must
    // come first, since Min and Max dereference an iterator.
    if (_selectedElementZIndexList.isEmpty() || _pageUnselectedElementZIndexList.isEmpty() ||
        !(Min(_pageUnselectedElementZIndexList) < Max(_selectedElementZIndexList)))
        return NoMove;
    const float bottom = Min(_selectedElementZIndexList);
    const auto candidates = Candidates();
    std::optional<float> upper;
    // Keeps the last match in list order, which in an ascending list is the nearest entry below
    // the selection. For page {1, 2, 3} with 3 selected, upper is 2 and the range (1, 2); with 2
    // selected it is (-1023, 1).
    for (float value : candidates) {
        if (value < bottom)
            upper = value;
    }
    if (!upper)
        return NoMove;
    const auto before = PageEntryBefore(*upper);
    return {before ? *before : *upper - static_cast<float>(IncrementStep), *upper};
}

} // namespace Kestrova::Views::Parts::Document
