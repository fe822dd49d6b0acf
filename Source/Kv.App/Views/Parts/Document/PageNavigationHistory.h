#pragma once

#include "Kv.Shared.Types/Collections/NavigationCollection.h"

#include <cstdint>
#include <mutex>

namespace Kestrova::Views::Parts::Document {

// Shows the page the history moved to.
class IPageNavigationHistoryDelegate
{
public:
    virtual ~IPageNavigationHistoryDelegate() = default;
    virtual void ChangePage(std::uint32_t pageNumber) = 0;
};

// The pages a document view jumped between, so that back and forward
// return along the jumps. Plain paging is not recorded. Unbounded, like a
// browser's history of one tab. The delegate is called after the lock is
// released, so it may read the history again.
class PageNavigationHistory
{
public:
    // The delegate must outlive the history.
    explicit PageNavigationHistory(IPageNavigationHistoryDelegate& navDelegate);

    bool CanMovePageBack() const;
    bool CanMovePageForward() const;

    // A jump to 0 or onto the same page records nothing; from 0 records
    // only the target.
    void AddPageJump(std::uint32_t fromPage, std::uint32_t toPage);
    void UndoChange();
    void RedoChange();
    // Keeps only the current page.
    void ClearPageHistory();

private:
    IPageNavigationHistoryDelegate& _navDelegate;
    mutable std::mutex _pageLocker;
    Shared::Types::Collections::NavigationCollection<std::uint32_t> _navHistory;
};

} // namespace Kestrova::Views::Parts::Document
