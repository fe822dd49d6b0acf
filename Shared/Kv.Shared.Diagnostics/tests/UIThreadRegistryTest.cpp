/*
 * Tests that UI-thread registration is counted and belongs to the calling thread, so each Register
 * needs a matching Unregister.
 */
#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"

#include <gtest/gtest.h>

#include <thread>

namespace Kestrova::Shared::Diagnostics {
namespace ui_thread_registry_test {

namespace {

TEST(UIThreadRegistryTest, ARegisteredThreadIsAUIThreadUntilUnregisteredAsOftenAsRegistered)
{
    EXPECT_FALSE(UIThreadRegistry::IsUIThread());
    UIThreadRegistry::Register();
    UIThreadRegistry::Register();
    EXPECT_TRUE(UIThreadRegistry::IsUIThread());
    // Starts as true so that the check after the join fails unless the other thread really wrote
    // false.
    bool otherIsUI = true;
    std::thread([&] { otherIsUI = UIThreadRegistry::IsUIThread(); }).join();
    EXPECT_FALSE(otherIsUI);
    UIThreadRegistry::Unregister();
    EXPECT_TRUE(UIThreadRegistry::IsUIThread());
    UIThreadRegistry::Unregister();
    EXPECT_FALSE(UIThreadRegistry::IsUIThread());
}

} // namespace

} // namespace ui_thread_registry_test
} // namespace Kestrova::Shared::Diagnostics
