#include "Kv.Shared.Services.UI/Keyboard/ShortcutKey.h"

#include <gtest/gtest.h>

#include <vector>

namespace shortcut_key_test {

using namespace Kestrova::Shared::Services::Keyboard;

namespace {

struct SignatureCase
{
    int32_t signature;
    bool release, hold, control, shift, alt;
    VirtualKey key;
    const char* text;
};

// Custom shortcuts are stored as these numbers: both directions must hold.
const SignatureCase SignatureCases[] = {
    {0, false, false, false, false, false, VirtualKey::None, ""},
    {4096 + 65, false, false, true, false, false, VirtualKey::A, "CTRL + A"},
    {65536 + 32768 + 32, true, true, false, false, false, VirtualKey::Space, "Release + Hold + Space"},
    {4096 + 8192 + 83, false, false, true, true, false, VirtualKey::S, "CTRL + SHIFT + S"},
    {16384 + 115, false, false, false, false, true, VirtualKey::F4, "ALT + F4"},
    {8192 + 188, false, false, false, true, false, static_cast<VirtualKey>(188), "SHIFT + 188"},
    {32768 + 32, false, true, false, false, false, VirtualKey::Space, "Hold + Space"},
    {49, false, false, false, false, false, VirtualKey::Number1, "Number1"},
    {37, false, false, false, false, false, VirtualKey::Left, "Left"},
    {113, false, false, false, false, false, VirtualKey::F2, "F2"},
    {17, false, false, false, false, false, VirtualKey::Control, "Control"},
    {65536 + 32768 + 16384 + 8192 + 4096 + 46, true, true, true, true, true, VirtualKey::Delete,
     "Release + Hold + CTRL + SHIFT + ALT + Delete"},
};

TEST(ShortcutKeyTest, SignaturesDecodeEncodeAndRead)
{
    for (const auto& c : SignatureCases) {
        SCOPED_TRACE(c.signature);
        const ShortcutKey key(c.signature);
        EXPECT_EQ(key.IsRelease(), c.release);
        EXPECT_EQ(key.IsHold(), c.hold);
        EXPECT_EQ(key.IsControl(), c.control);
        EXPECT_EQ(key.IsShift(), c.shift);
        EXPECT_EQ(key.IsAlt(), c.alt);
        EXPECT_EQ(key.Key(), c.key);
        EXPECT_EQ(key.ToKeycode(), c.signature);
        EXPECT_EQ(key.ToString(), QString::fromLatin1(c.text));
    }
}

TEST(ShortcutKeyTest, ModifierAsMainKeyBecomesNoneOnlyWhenBuiltFromParts)
{
    for (VirtualKey modifier : {VirtualKey::Shift, VirtualKey::Control, VirtualKey::Menu}) {
        const ShortcutKey key(modifier, true, false, false);
        EXPECT_EQ(key.Key(), VirtualKey::None);
        EXPECT_EQ(ShortcutKey(static_cast<int32_t>(modifier)).Key(), modifier);
    }
    EXPECT_EQ(ShortcutKey(VirtualKey::LeftControl, false, false, false).Key(), VirtualKey::LeftControl);
}

TEST(ShortcutKeyTest, PartsRoundTripThroughTheSignature)
{
    const ShortcutKey key(VirtualKey::Z, true, true, true, false, true);
    EXPECT_EQ(ShortcutKey(key.ToKeycode()), key);
    EXPECT_EQ(key.ToKeycode(), 90 + 4096 + 8192 + 16384 + 32768);
}

TEST(ShortcutKeyTest, EmptyIsTheDefault)
{
    EXPECT_TRUE(ShortcutKey().IsEmpty());
    EXPECT_TRUE(ShortcutKey(0).IsEmpty());
    EXPECT_EQ(ShortcutKey::Empty.ToString(), QString());
    EXPECT_FALSE(ShortcutKey(VirtualKey::None, true, false, false).IsEmpty());
}

TEST(ShortcutKeyTest, VirtualKeysListModifiersThenKey)
{
    using Keys = std::vector<VirtualKey>;
    EXPECT_EQ(ShortcutKey::Empty.GetVirtualKeys(), Keys{});
    EXPECT_EQ(ShortcutKey(VirtualKey::None, true, false, false).GetVirtualKeys(),
              (Keys{VirtualKey::Control, VirtualKey::None}));
    EXPECT_EQ(ShortcutKey(VirtualKey::Delete, true, true, true).GetVirtualKeys(),
              (Keys{VirtualKey::Control, VirtualKey::Shift, VirtualKey::Menu, VirtualKey::Delete}));
    EXPECT_EQ(ShortcutKey(VirtualKey::Space, false, false, false, true, true).GetVirtualKeys(),
              Keys{VirtualKey::Space});
}

TEST(ShortcutKeyTest, HashLeavesOutAltHoldAndRelease)
{
    const ShortcutKey plain(VirtualKey::A, true, false, false);
    const ShortcutKey alt(VirtualKey::A, true, false, true);
    const ShortcutKey hold(VirtualKey::A, true, false, false, false, true);
    EXPECT_EQ(plain.GetHashCode(), alt.GetHashCode());
    EXPECT_EQ(plain.GetHashCode(), hold.GetHashCode());
    EXPECT_NE(plain, alt);
    EXPECT_NE(plain, hold);

    // ((c * 397) ^ s) * 397 ^ k
    EXPECT_EQ(ShortcutKey(VirtualKey::S, true, true, false).GetHashCode(), ((1 * 397) ^ 1) * 397 ^ 83);
    EXPECT_EQ(ShortcutKey(VirtualKey::S, false, false, false).GetHashCode(), 83);
    EXPECT_EQ(ShortcutKey(VirtualKey::S, false, true, false).GetHashCode(), 397 ^ 83);
}

TEST(ShortcutKeyTest, EqualityComparesAllParts)
{
    EXPECT_EQ(ShortcutKey(VirtualKey::A, true, false, false), ShortcutKey(4096 + 65));
    EXPECT_NE(ShortcutKey(VirtualKey::A, true, false, false), ShortcutKey(VirtualKey::A, false, true, false));
    EXPECT_NE(ShortcutKey(VirtualKey::A, false, false, false), ShortcutKey(VirtualKey::B, false, false, false));
}

} // namespace

} // namespace shortcut_key_test
