/*
 * Replays page jumps, back steps and forward steps on a PageNavigationHistory and checks which
 * pages it asks its delegate to show. Jumps only record; the delegate hears of a page when a back
 * or forward step succeeds. The last two tests cover clearing and a delegate that calls back into
 * the history.
 */
#include "Kv.App/Views/Parts/Document/PageNavigationHistory.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace Kestrova::Views::Parts::Document::Testing {
namespace page_navigation_history_test {

namespace {

class Shown final : public IPageNavigationHistoryDelegate
{
public:
    void ChangePage(std::uint32_t pageNumber) override
    {
        Pages.push_back(pageNumber);
        if (OnChange)
            OnChange();
    }
    std::vector<std::uint32_t> Pages;
    std::function<void()> OnChange;
};

// A step: jump (from, to), back ('<') or forward ('>').
struct Step
{
    char Kind;
    std::uint32_t From = 0;
    std::uint32_t To = 0;
};

struct HistoryCase
{
    const char* Name;
    std::vector<Step> Steps;
    std::vector<std::uint32_t> Shown;
    bool CanBack;
    bool CanForward;
};

class PageNavigationHistoryTable : public ::testing::TestWithParam<HistoryCase>
{};

TEST_P(PageNavigationHistoryTable, FollowsTheJumps)
{
    // Declared before the history, so it is destroyed after the object that calls back into it.
    Shown shown;
    PageNavigationHistory history(shown);
    for (const auto& step : GetParam().Steps) {
        if (step.Kind == 'j')
            history.AddPageJump(step.From, step.To);
        else if (step.Kind == '<')
            history.UndoChange();
        else
            history.RedoChange();
    }
    EXPECT_EQ(shown.Pages, GetParam().Shown);
    EXPECT_EQ(history.CanMovePageBack(), GetParam().CanBack);
    EXPECT_EQ(history.CanMovePageForward(), GetParam().CanForward);
}

// BackBackBackForward records 1, 5, 9: two steps back show 5 and 1, the third has nowhere to go
// and shows nothing, and forward shows 5 again. In AlreadyOnTheSource page 2 is already the
// current entry when the second jump starts, so it is not stored twice and two steps back show 2
// and 1.
INSTANTIATE_TEST_SUITE_P(
    Jumps, PageNavigationHistoryTable,
    ::testing::Values(
        HistoryCase{"BackBackBackForward", {{'j', 1, 5}, {'j', 5, 9}, {'<'}, {'<'}, {'<'}, {'>'}}, {5, 1, 5}, true,
                    true},
        HistoryCase{"NewJumpDropsTheFuture", {{'j', 1, 5}, {'j', 5, 9}, {'<'}, {'j', 5, 7}, {'>'}, {'<'}}, {5, 5},
                    true, true},
        HistoryCase{"FromNothing", {{'j', 0, 4}}, {}, false, false},
        HistoryCase{"SamePage", {{'j', 3, 3}, {'j', 3, 0}}, {}, false, false},
        HistoryCase{"AlreadyOnTheSource", {{'j', 1, 2}, {'j', 2, 6}, {'<'}, {'<'}}, {2, 1}, false, true}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(PageNavigationHistory, ClearKeepsOnlyTheCurrentPage)
{
    Shown shown;
    PageNavigationHistory history(shown);
    history.AddPageJump(1, 5);
    history.AddPageJump(5, 9);
    history.UndoChange();
    history.ClearPageHistory();
    EXPECT_FALSE(history.CanMovePageBack());
    EXPECT_FALSE(history.CanMovePageForward());
    // Leaves from 5, the page the history stood on when cleared, so one step back must land there.
    history.AddPageJump(5, 6);
    history.UndoChange();
    EXPECT_EQ(shown.Pages.back(), 5u);
}

TEST(PageNavigationHistory, TheDelegateMayReadTheHistoryAgain)
{
    // The delegate runs outside the lock: reading back here must not deadlock.
    Shown shown;
    PageNavigationHistory history(shown);
    // Starts as true so that the false below proves the callback ran, and that the position had
    // already moved to page 1 when it did.
    bool back = true;
    shown.OnChange = [&] { back = history.CanMovePageBack(); };
    history.AddPageJump(1, 2);
    history.UndoChange();
    EXPECT_FALSE(back);
}

} // namespace

} // namespace page_navigation_history_test
} // namespace Kestrova::Views::Parts::Document::Testing
