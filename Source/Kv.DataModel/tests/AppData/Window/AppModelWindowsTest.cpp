/*
 * Checks the registry of open windows: creating a window gives it the next id and adds it to the
 * list, and disposing of it takes it out again. It also checks how the most recently used window
 * is picked from a given set.
 */
#include "Kv.DataModel/AppData/Window/AppModelWindows.h"

#include <gtest/gtest.h>

namespace Kestrova::AppData::Window {
namespace app_model_windows_test {

namespace {

TEST(AppModelWindowsTest, IdsCountUpAndAreNeverReused)
{
    auto windows = std::make_shared<AppModelWindows>();
    // The id counter outlives a single test, so the test reads where it stands and does not assume
    // a first value.
    const int32_t start = AppModelWindow::PeekNextWindowId();
    auto first = AppModelWindow::Create(windows);
    auto second = AppModelWindow::Create(windows);
    EXPECT_EQ(first->Id(), start);
    EXPECT_EQ(second->Id(), start + 1);
    ASSERT_EQ(windows->Windows().size(), 2u);
    first->Dispose();
    auto third = AppModelWindow::Create(windows);
    // The first window's id is free by now, yet the count goes on to start plus 2.
    EXPECT_EQ(third->Id(), start + 2);
    EXPECT_EQ(windows->Windows(), (std::vector<std::shared_ptr<AppModelWindow>>{second, third}));
}

TEST(AppModelWindowsTest, MostRecentlyUsedWindowPrefersLastActiveInTheSet)
{
    auto windows = std::make_shared<AppModelWindows>();
    auto a = AppModelWindow::Create(windows);
    auto b = AppModelWindow::Create(windows);
    auto c = AppModelWindow::Create(windows);
    int activated = 0;
    auto connection = windows->WindowActivated.Subscribe([&] { ++activated; });
    windows->OnWindowActivated(c);
    EXPECT_EQ(activated, 1);
    EXPECT_EQ(MostRecentlyUsedWindow({a, c}, *windows), c);
    // The last active window, c, is not in this set, so the answer has to come from the windows
    // given.
    EXPECT_EQ(MostRecentlyUsedWindow({b, a}, *windows), b);
    EXPECT_EQ(MostRecentlyUsedWindow({}, *windows), nullptr);
}

} // namespace

} // namespace app_model_windows_test
} // namespace Kestrova::AppData::Window
