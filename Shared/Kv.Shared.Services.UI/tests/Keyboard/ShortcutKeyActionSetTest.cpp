#include "Kv.Shared.Services.UI/Keyboard/ShortcutKeyActionSet.h"
#include "Kv.Shared.Services/Keyboard/ShortcutCommandActionSet.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"

#include <gtest/gtest.h>

#include <memory>

namespace shortcut_key_action_set_test {

using namespace Kestrova::Shared::Services::Keyboard;
using Kestrova::Shared::Diagnostics::ArgumentNullException;
using Kestrova::Shared::Diagnostics::InvalidOperationException;

namespace {

using Set = ShortcutKeyActionSet<int>;

const ShortcutKey Space(VirtualKey::Space, false, false, false);
const ShortcutKey ControlSpace(VirtualKey::Space, true, false, false);
const ShortcutKey HoldSpace(32768 + 32);
const ShortcutKey ReleaseSpace(65536 + 32);

QString ParamNameOf(const auto& construct)
{
    try {
        construct();
    } catch (const ArgumentNullException& e) {
        return e.ParamName();
    }
    return {};
}

TEST(ShortcutKeyActionSetTest, RefusesMissingMapsInParameterOrder)
{
    auto actions = std::make_shared<const Set::KeyActions>();
    auto flags = std::make_shared<const Set::KeyFlags>();
    EXPECT_EQ(ParamNameOf([&] { Set(1, nullptr, nullptr, nullptr, false); }), "shortcutKeyActions");
    EXPECT_EQ(ParamNameOf([&] { Set(1, actions, nullptr, nullptr, false); }), "shortcutKeyAllowsRepeatKeys");
    EXPECT_EQ(ParamNameOf([&] { Set(1, actions, flags, nullptr, false); }), "shortcutKeyHasHoldAction");
    EXPECT_EQ(ParamNameOf([] { ShortcutCommandActionSet<int, int>(1, nullptr); }), "shortcutCommandActions");
}

TEST(ShortcutKeyActionSetTest, LooksUpActionsAndFlags)
{
    int fired = 0;
    auto actions = std::make_shared<const Set::KeyActions>(Set::KeyActions{
        {Space, [&] { fired = 1; }}, {HoldSpace, [&] { fired = 2; }}, {ReleaseSpace, [&] { fired = 3; }}});
    auto repeat = std::make_shared<const Set::KeyFlags>(Set::KeyFlags{{Space, true}});
    auto hold = std::make_shared<const Set::KeyFlags>(Set::KeyFlags{{Space, false}, {ControlSpace, true}});
    const Set set(7, actions, repeat, hold, true);

    EXPECT_EQ(set.Context(), 7);
    EXPECT_TRUE(set.AllowFallback());
    EXPECT_EQ(set.ShortcutKeyActions(), actions);
    EXPECT_TRUE(set.GetAllowsRepeatKeysForShortcut(Space));
    EXPECT_FALSE(set.GetAllowsRepeatKeysForShortcut(ControlSpace));
    EXPECT_FALSE(set.GetHasHoldActionForShortcut(Space));
    EXPECT_TRUE(set.GetHasHoldActionForShortcut(ControlSpace));

    set.GetActionForShortcut(Space)();
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(set.GetActionForShortcut(ControlSpace));

    // The hold and release variants drop the modifiers.
    set.GetActionForShortcutOnHold(ControlSpace)();
    EXPECT_EQ(fired, 2);
    set.GetActionForShortcutOnRelease(ControlSpace)();
    EXPECT_EQ(fired, 3);
    EXPECT_FALSE(set.GetActionForShortcutOnHold(ShortcutKey(VirtualKey::A, false, false, false)));
}

TEST(ShortcutKeyActionSetTest, DefaultSetAnswersFalseAndRefusesActionLookups)
{
    const Set set;
    EXPECT_FALSE(set.GetAllowsRepeatKeysForShortcut(Space));
    EXPECT_FALSE(set.GetHasHoldActionForShortcut(Space));
    EXPECT_THROW(set.GetActionForShortcut(Space), InvalidOperationException);
}

TEST(ShortcutCommandActionSetTest, KeepsTheActionsItWasGiven)
{
    auto actions = std::make_shared<const ShortcutCommandActionSet<int, int>::CommandActions>();
    const ShortcutCommandActionSet<int, int> set(3, actions);
    EXPECT_EQ(set.Context(), 3);
    EXPECT_EQ(set.ShortcutCommandActions(), actions);
}

} // namespace

} // namespace shortcut_key_action_set_test
