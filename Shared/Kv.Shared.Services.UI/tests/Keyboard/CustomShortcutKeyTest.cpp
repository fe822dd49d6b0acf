/*
 * Checks that a custom shortcut starts with empty keys and the command of value 0, and that its
 * three settable values are kept apart.
 */
#include "Kv.Shared.Services.UI/Keyboard/CustomShortcutKey.h"

#include <gtest/gtest.h>

namespace custom_shortcut_key_test {

using namespace Kestrova::Shared::Services::Keyboard;

namespace {

enum class Command { First = 0, Second = 1 };

TEST(CustomShortcutKeyTest, StartsEmptyAndKeepsWhatIsSet)
{
    CustomShortcutKey<Command> custom;
    EXPECT_TRUE(custom.Shortcut().IsEmpty());
    EXPECT_TRUE(custom.Default().IsEmpty());
    EXPECT_EQ(custom.Command(), Command::First);

    // Different codes, 4161 and 4162, would expose a mix-up of the two keys.
    custom.SetShortcut(ShortcutKey(4096 + 65));
    custom.SetDefault(ShortcutKey(4096 + 66));
    custom.SetCommand(Command::Second);
    EXPECT_EQ(custom.Shortcut().ToKeycode(), 4096 + 65);
    EXPECT_EQ(custom.Default().ToKeycode(), 4096 + 66);
    EXPECT_EQ(custom.Command(), Command::Second);
}

} // namespace

} // namespace custom_shortcut_key_test
