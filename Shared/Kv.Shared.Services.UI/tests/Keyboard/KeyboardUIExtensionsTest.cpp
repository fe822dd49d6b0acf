#include "Kv.Shared.Services.UI/Keyboard/KeyboardUIExtensions.h"

#include <gtest/gtest.h>

#include <map>

namespace keyboard_ui_extensions_test {

using namespace Kestrova::Shared::Services::Keyboard;

namespace {

class KeyStates final : public IKeyStateSource
{
public:
    std::map<VirtualKey, CoreVirtualKeyStates> States;

    CoreVirtualKeyStates GetKeyState(VirtualKey key) const override
    {
        const auto found = States.find(key);
        return found == States.end() ? CoreVirtualKeyStates::None : found->second;
    }
};

TEST(KeyboardUIExtensionsTest, DownFlagDecidesAndLockedIsIgnored)
{
    KeyStates window;
    window.States[VirtualKey::CapitalLock] = CoreVirtualKeyStates::Locked;
    window.States[VirtualKey::Shift] = CoreVirtualKeyStates::Down | CoreVirtualKeyStates::Locked;
    window.States[VirtualKey::A] = CoreVirtualKeyStates::Down;

    EXPECT_FALSE(KeyboardUIExtensions::IsKeyDown(window, VirtualKey::CapitalLock));
    EXPECT_TRUE(KeyboardUIExtensions::IsKeyDown(window, VirtualKey::A));
    EXPECT_TRUE(KeyboardUIExtensions::IsShiftDown(window));
    EXPECT_FALSE(KeyboardUIExtensions::IsControlDown(window));
    window.States[VirtualKey::Control] = CoreVirtualKeyStates::Down;
    EXPECT_TRUE(KeyboardUIExtensions::IsControlDown(window));
}

} // namespace

} // namespace keyboard_ui_extensions_test
