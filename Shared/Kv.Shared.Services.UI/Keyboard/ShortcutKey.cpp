/*
 * Packs a key combination into one integer and back, and derives its text, key list and hash.
 * ToKeycode adds one power-of-two bit per set flag to the key code; the integer constructor takes
 * those bits out again and keeps the rest as the key. The round trip holds for key codes from 0 to
 * 4095, below the lowest flag bit.
 */
#include "Kv.Shared.Services.UI/Keyboard/ShortcutKey.h"

#include "Kv.Shared.Types/EnumName.h"

#include <QStringList>

namespace Kestrova::Shared::Services::Keyboard {

// The default constructor is constexpr, so this value is ready before any dynamic initializer runs
// and compares with Empty.
const ShortcutKey ShortcutKey::Empty{};

namespace {

bool IsModifier(VirtualKey key)
{
    return key == VirtualKey::Shift || key == VirtualKey::Control || key == VirtualKey::Menu;
}

} // namespace

ShortcutKey::ShortcutKey(VirtualKey key, bool isControl, bool isShift, bool isAlt, bool isRelease, bool isHold)
    : _isRelease(isRelease)
    , _isHold(isHold)
    , _isControl(isControl)
    , _isShift(isShift)
    , _isAlt(isAlt)
    , _key(IsModifier(key) ? VirtualKey::None : key)
{
}

ShortcutKey::ShortcutKey(int32_t keySignature)
{
    // Each flag found is subtracted, so the key code is what remains. For 4161 only the 4096 bit
    // is set: Control becomes true and 65 is left.
    int32_t value = keySignature;
    auto take = [&value](int32_t bit) {
        if ((value & bit) == 0)
            return false;
        value -= bit;
        return true;
    };
    _isRelease = take(RELEASE);
    _isHold = take(HOLD);
    _isControl = take(CTRL);
    _isShift = take(SHIFT);
    _isAlt = take(ALT);
    _key = static_cast<VirtualKey>(value);
}

int32_t ShortcutKey::ToKeycode() const
{
    int32_t signature = static_cast<int32_t>(_key);
    if (_isAlt)
        signature += ALT;
    if (_isShift)
        signature += SHIFT;
    if (_isControl)
        signature += CTRL;
    if (_isHold)
        signature += HOLD;
    if (_isRelease)
        signature += RELEASE;
    return signature;
}

QString ShortcutKey::ToString() const
{
    QStringList parts;
    if (_isRelease)
        parts.append(QStringLiteral("Release"));
    if (_isHold)
        parts.append(QStringLiteral("Hold"));
    if (_isControl)
        parts.append(QStringLiteral("CTRL"));
    if (_isShift)
        parts.append(QStringLiteral("SHIFT"));
    if (_isAlt)
        parts.append(QStringLiteral("ALT"));
    if (_key != VirtualKey::None)
        parts.append(Types::EnumName(_key));
    return parts.join(QStringLiteral(" + "));
}

std::vector<VirtualKey> ShortcutKey::GetVirtualKeys() const
{
    std::vector<VirtualKey> keys;
    if (_isControl)
        keys.push_back(VirtualKey::Control);
    if (_isShift)
        keys.push_back(VirtualKey::Shift);
    if (_isAlt)
        keys.push_back(VirtualKey::Menu);
    if (!IsEmpty())
        keys.push_back(_key);
    return keys;
}

int32_t ShortcutKey::GetHashCode() const
{
    // 32-bit arithmetic that wraps on overflow; Alt, hold and release do not enter.
    const uint32_t c = _isControl ? 1u : 0u;
    const uint32_t s = _isShift ? 1u : 0u;
    const auto k = static_cast<uint32_t>(_key);
    // Control and Shift with key code 65 give 397 ^ 1 = 396, then 396 * 397 = 157212, then 157212
    // ^ 65 = 157277. Combinations that collide are told apart by operator==.
    return static_cast<int32_t>((((c * 397u) ^ s) * 397u) ^ k);
}

} // namespace Kestrova::Shared::Services::Keyboard
