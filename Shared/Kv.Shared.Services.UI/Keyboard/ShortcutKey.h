#pragma once

#include "Kv.Shared.Services.UI/Keyboard/Enums.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace Kestrova::Shared::Services::Keyboard {

// One key combination: a main key, the modifiers and whether it stands for a
// hold or the release of a held key. Custom shortcuts are stored as the
// integer signature (key code plus the flag bits below), so the bits must
// never change.
class ShortcutKey
{
public:
    static constexpr int32_t CTRL = 4096;
    static constexpr int32_t SHIFT = 8192;
    static constexpr int32_t ALT = 16384;
    static constexpr int32_t HOLD = 32768;
    static constexpr int32_t RELEASE = 65536;

    static const ShortcutKey Empty;

    constexpr ShortcutKey() = default;
    // A modifier given as the key becomes None: it is never the main key.
    ShortcutKey(VirtualKey key, bool isControl, bool isShift, bool isAlt, bool isRelease = false,
                bool isHold = false);
    // Decodes a signature; the key code is taken as it remains.
    explicit ShortcutKey(int32_t keySignature);

    bool IsRelease() const { return _isRelease; }
    bool IsHold() const { return _isHold; }
    bool IsControl() const { return _isControl; }
    bool IsShift() const { return _isShift; }
    bool IsAlt() const { return _isAlt; }
    VirtualKey Key() const { return _key; }
    bool IsEmpty() const { return *this == Empty; }

    int32_t ToKeycode() const;
    // "Release + Hold + CTRL + SHIFT + ALT + <key name>", the parts present.
    QString ToString() const;
    // The key caps to show: the modifiers, then the key.
    std::vector<VirtualKey> GetVirtualKeys() const;
    int32_t GetHashCode() const;

    friend bool operator==(const ShortcutKey& a, const ShortcutKey& b) = default;

private:
    bool _isRelease = false;
    bool _isHold = false;
    bool _isControl = false;
    bool _isShift = false;
    bool _isAlt = false;
    VirtualKey _key = VirtualKey::None;
};

} // namespace Kestrova::Shared::Services::Keyboard

template <>
struct std::hash<Kestrova::Shared::Services::Keyboard::ShortcutKey>
{
    std::size_t operator()(const Kestrova::Shared::Services::Keyboard::ShortcutKey& key) const noexcept
    {
        return static_cast<std::size_t>(static_cast<uint32_t>(key.GetHashCode()));
    }
};
