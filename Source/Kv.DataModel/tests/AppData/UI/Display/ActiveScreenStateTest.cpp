/*
 * Checks the state that holds a window's one modal view, and the window actions that are called
 * through it. Showing a view returns a task that stays pending until the view is closed, which is
 * how a caller waits for its end. A different view offered meanwhile is not shown, and its task is
 * complete from the start. The actions are independent of the view and do nothing until they are
 * set.
 */
#include "Kv.DataModel/AppData/UI/Display/ActiveScreenState.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

#include <gtest/gtest.h>

namespace Kestrova::AppData::UI {
namespace active_screen_state_test {

namespace {

// Has no state of its own; the tests tell views apart by their address.
class View final : public IModalView
{
public:
    bool HasKeyboardShortcuts() const override { return false; }
    ModalViewProperties ViewProperties() const override { return {}; }
};

TEST(AppModelUIScreenTest, SecondViewIsRefusedAndCloseEndsTheFirstWait)
{
    ActiveScreenState screen;
    auto first = std::make_shared<View>();
    const auto wait = screen.SetActiveModalView(first);
    EXPECT_FALSE(wait.IsCompleted());
    const auto refused = screen.SetActiveModalView(std::make_shared<View>());
    EXPECT_TRUE(refused.IsCompleted());
    EXPECT_EQ(screen.ActiveModalView(), first);
    // Null leaves nothing to wait for, so this task is complete at once. The first wait is checked
    // after the explicit close.
    EXPECT_TRUE(screen.SetActiveModalView(nullptr).IsCompleted());
    screen.CloseActiveModalView();
    EXPECT_TRUE(wait.IsCompleted());
    EXPECT_EQ(screen.ActiveModalView(), nullptr);
}

TEST(AppModelUIScreenTest, ShowingTheShownViewAgainEndsBothWaitsAtClose)
{
    ActiveScreenState screen;
    auto view = std::make_shared<View>();
    const auto earlier = screen.SetActiveModalView(view);
    // The same object is not refused as a second view would be. It gets a further pending wait,
    // and one close must complete both.
    const auto later = screen.SetActiveModalView(view);
    EXPECT_FALSE(earlier.IsCompleted());
    EXPECT_FALSE(later.IsCompleted());
    screen.CloseActiveModalView();
    EXPECT_TRUE(earlier.IsCompleted());
    EXPECT_TRUE(later.IsCompleted());
}

TEST(AppModelUIScreenTest, ShowingAndClosingAViewAreAnnouncedOnlyWhenTheViewChanges)
{
    ActiveScreenState screen;
    QStringList changes;
    auto connection = screen.PropertyChanged.Subscribe([&](const QString& name) { changes.append(name); });
    const auto view = std::make_shared<View>();
    const auto first = screen.SetActiveModalView(view);
    const auto again = screen.SetActiveModalView(view);
    const auto refused = screen.SetActiveModalView(std::make_shared<View>());
    // Three calls give one entry: showing the same view again and refusing another both leave the
    // property unchanged.
    EXPECT_EQ(changes, QStringList{"ActiveModalView"});
    screen.CloseActiveModalView();
    // Nothing is shown any more, so this second close must not add a third entry.
    screen.CloseActiveModalView();
    EXPECT_EQ(changes, (QStringList{"ActiveModalView", "ActiveModalView"}));
}

TEST(AppModelUIScreenTest, TheWindowsActionsRunOnceSetAndAnEmptyOneIsRefusedByName)
{
    ActiveScreenState screen;
    EXPECT_NO_THROW(screen.ShowPageManager());
    EXPECT_NO_THROW(screen.CycleChromeItemState());
    QStringList calls;
    screen.SetActionShowPageManager([&] { calls << QStringLiteral("page manager"); });
    screen.SetActionCycleChromeItemState([&] { calls << QStringLiteral("chrome"); });
    // Called in the opposite order to the registrations, so that two actions wired the wrong way
    // round would show.
    screen.CycleChromeItemState();
    screen.ShowPageManager();
    EXPECT_EQ(calls, (QStringList{QStringLiteral("chrome"), QStringLiteral("page manager")}));
    // Pairs a setter with the parameter name its exception must carry.
    struct Case
    {
        const char* parameter;
        std::function<void()> set;
    };
    for (const Case& c : {Case{"doShowPageManager", [&] { screen.SetActionShowPageManager({}); }},
                          Case{"doCycleChromeItemState", [&] { screen.SetActionCycleChromeItemState({}); }}}) {
        try {
            c.set();
            // Reached when the setter did not throw. It records the failure without leaving the
            // loop, so the other case still runs.
            ADD_FAILURE() << c.parameter << " was taken empty";
        } catch (const Shared::Diagnostics::ArgumentNullException& error) {
            EXPECT_EQ(error.ParamName(), QString::fromLatin1(c.parameter));
        }
    }
    // An empty action keeps the one set before.
    calls.clear();
    screen.CycleChromeItemState();
    EXPECT_EQ(calls, QStringList{QStringLiteral("chrome")});
}

} // namespace

} // namespace active_screen_state_test
} // namespace Kestrova::AppData::UI
