/*
 * Records page jumps and walks back and forth along them, handing each page reached to the
 * delegate. One mutex guards the history in every method that touches it.
 */
#include "Kv.App/Views/Parts/Document/PageNavigationHistory.h"

#include <optional>

namespace Kestrova::Views::Parts::Document {

PageNavigationHistory::PageNavigationHistory(IPageNavigationHistoryDelegate& navDelegate) : _navDelegate(navDelegate) {}

bool PageNavigationHistory::CanMovePageBack() const
{
    std::lock_guard lock(_pageLocker);
    return _navHistory.CanGoBack();
}

bool PageNavigationHistory::CanMovePageForward() const
{
    std::lock_guard lock(_pageLocker);
    return _navHistory.CanGoForward();
}

void PageNavigationHistory::AddPageJump(std::uint32_t fromPage, std::uint32_t toPage)
{
    if (toPage == 0 || fromPage == toPage)
        return;
    std::lock_guard lock(_pageLocker);
    // Plain paging may have moved the view since the last jump. With 5 current, a jump from 8 to
    // 20 pushes 8 and then 20; a jump from 5 pushes only 20.
    if (fromPage != 0 && (!_navHistory.HasCurrent() || _navHistory.Current() != fromPage))
        _navHistory.Push(fromPage);
    if (!_navHistory.HasCurrent() || _navHistory.Current() != toPage)
        _navHistory.Push(toPage);
}

void PageNavigationHistory::UndoChange()
{
    std::optional<std::uint32_t> page;
    {
        // The test and the move share one lock, so no other thread can change the history between
        // them. The mutex is not recursive, hence the narrow scope.
        std::lock_guard lock(_pageLocker);
        if (_navHistory.CanGoBack())
            page = _navHistory.GoBack();
    }
    if (page)
        _navDelegate.ChangePage(*page);
}

void PageNavigationHistory::RedoChange()
{
    std::optional<std::uint32_t> page;
    {
        std::lock_guard lock(_pageLocker);
        if (_navHistory.CanGoForward())
            page = _navHistory.GoForward();
    }
    if (page)
        _navDelegate.ChangePage(*page);
}

void PageNavigationHistory::ClearPageHistory()
{
    std::lock_guard lock(_pageLocker);
    _navHistory.Clear();
}

} // namespace Kestrova::Views::Parts::Document
