/*
 * Gives the keyboard code its shared vocabulary: key numbers, key-state bits and the kinds of
 * focused control. The key codes are plain integers, the states combine as bits through the
 * operators below, and the control kinds are exclusive. The Qt macros register the enumerations
 * with the namespace's meta-object, so their names can be looked up at run time.
 */
#pragma once

// Enumerations of the Keyboard namespace. Q_NAMESPACE may appear once per
// namespace, so every named enumeration of Keyboard is declared here.

#include <QObject>

#include <cstdint>

namespace Kestrova::Shared::Services::Keyboard {
// Declares the meta-object that the Q_ENUM_NS and Q_FLAG_NS lines below register with; it has to
// stand in the same namespace as they do.
Q_NAMESPACE

// The platform's virtual-key codes with their names. Shortcut signatures
// carry these numbers, so they never change. Codes without a name (the
// punctuation keys, 186-192 and 219-222) are still valid values.
enum class VirtualKey : int32_t {
    None = 0,
    LeftButton = 1,
    RightButton = 2,
    Cancel = 3,
    MiddleButton = 4,
    XButton1 = 5,
    XButton2 = 6,
    Back = 8,
    Tab = 9,
    Clear = 12,
    Enter = 13,
    Shift = 16,
    Control = 17,
    // The Alt key. The shortcut manager reads it as a modifier next to Control and Shift.
    Menu = 18,
    Pause = 19,
    CapitalLock = 20,
    Kana = 21,
    // Shares 21 with Kana, as Kanji shares 25 with Hanja. The two names of a pair compare equal,
    // so a switch cannot list both as cases.
    Hangul = 21,
    ImeOn = 22,
    Junja = 23,
    Final = 24,
    Hanja = 25,
    Kanji = 25,
    ImeOff = 26,
    Escape = 27,
    Convert = 28,
    NonConvert = 29,
    Accept = 30,
    ModeChange = 31,
    Space = 32,
    PageUp = 33,
    PageDown = 34,
    End = 35,
    Home = 36,
    Left = 37,
    Up = 38,
    Right = 39,
    Down = 40,
    Select = 41,
    Print = 42,
    // A key of its own, which the shortcut manager lists next to Enter for combo boxes, toggle
    // controls and buttons.
    Execute = 43,
    Snapshot = 44,
    Insert = 45,
    Delete = 46,
    Help = 47,
    // The digit keys equal the ASCII codes of '0' to '9' and the letter keys those of 'A' to 'Z',
    // so digit n is 48 + n: 5 is 53.
    Number0 = 48,
    Number1 = 49,
    Number2 = 50,
    Number3 = 51,
    Number4 = 52,
    Number5 = 53,
    Number6 = 54,
    Number7 = 55,
    Number8 = 56,
    Number9 = 57,
    A = 65,
    B = 66,
    C = 67,
    D = 68,
    E = 69,
    F = 70,
    G = 71,
    H = 72,
    I = 73,
    J = 74,
    K = 75,
    L = 76,
    M = 77,
    N = 78,
    O = 79,
    P = 80,
    Q = 81,
    R = 82,
    S = 83,
    T = 84,
    U = 85,
    V = 86,
    W = 87,
    X = 88,
    Y = 89,
    Z = 90,
    LeftWindows = 91,
    RightWindows = 92,
    Application = 93,
    Sleep = 95,
    // The number pad's digits have codes apart from the top row's: digit n is 96 + n, so a
    // shortcut on 5 (53) does not match number pad 5 (101).
    NumberPad0 = 96,
    NumberPad1 = 97,
    NumberPad2 = 98,
    NumberPad3 = 99,
    NumberPad4 = 100,
    NumberPad5 = 101,
    NumberPad6 = 102,
    NumberPad7 = 103,
    NumberPad8 = 104,
    NumberPad9 = 105,
    Multiply = 106,
    Add = 107,
    Separator = 108,
    Subtract = 109,
    Decimal = 110,
    Divide = 111,
    // The function keys run without a gap: Fn is 111 + n, so F5 is 116 and F24 is 135.
    F1 = 112,
    F2 = 113,
    F3 = 114,
    F4 = 115,
    F5 = 116,
    F6 = 117,
    F7 = 118,
    F8 = 119,
    F9 = 120,
    F10 = 121,
    F11 = 122,
    F12 = 123,
    F13 = 124,
    F14 = 125,
    F15 = 126,
    F16 = 127,
    F17 = 128,
    F18 = 129,
    F19 = 130,
    F20 = 131,
    F21 = 132,
    F22 = 133,
    F23 = 134,
    F24 = 135,
    NavigationView = 136,
    NavigationMenu = 137,
    NavigationUp = 138,
    NavigationDown = 139,
    NavigationLeft = 140,
    NavigationRight = 141,
    NavigationAccept = 142,
    NavigationCancel = 143,
    NumberKeyLock = 144,
    Scroll = 145,
    // The sided modifier codes differ from the general Shift, Control and Menu codes 16 to 18, so
    // comparing with one does not match the other.
    LeftShift = 160,
    RightShift = 161,
    LeftControl = 162,
    RightControl = 163,
    LeftMenu = 164,
    RightMenu = 165,
    GoBack = 166,
    GoForward = 167,
    Refresh = 168,
    Stop = 169,
    Search = 170,
    Favorites = 171,
    GoHome = 172,
    GamepadA = 195,
    GamepadB = 196,
    GamepadX = 197,
    GamepadY = 198,
    GamepadRightShoulder = 199,
    GamepadLeftShoulder = 200,
    GamepadLeftTrigger = 201,
    GamepadRightTrigger = 202,
    GamepadDPadUp = 203,
    GamepadDPadDown = 204,
    GamepadDPadLeft = 205,
    GamepadDPadRight = 206,
    GamepadMenu = 207,
    GamepadView = 208,
    GamepadLeftThumbstickButton = 209,
    GamepadRightThumbstickButton = 210,
    GamepadLeftThumbstickUp = 211,
    GamepadLeftThumbstickDown = 212,
    GamepadLeftThumbstickRight = 213,
    GamepadLeftThumbstickLeft = 214,
    GamepadRightThumbstickUp = 215,
    GamepadRightThumbstickDown = 216,
    GamepadRightThumbstickRight = 217,
    GamepadRightThumbstickLeft = 218,
};
Q_ENUM_NS(VirtualKey)

// A key's state in a window: Down while pressed, Locked while a toggle key
// (Caps Lock) is on.
enum class CoreVirtualKeyStates : uint32_t { None = 0, Down = 1, Locked = 2 };
Q_FLAG_NS(CoreVirtualKeyStates)

constexpr CoreVirtualKeyStates operator|(CoreVirtualKeyStates a, CoreVirtualKeyStates b)
{
    // A scoped enumeration has no bit operators, so the work is done on the underlying numbers:
    // Down | Locked is 1 | 2 = 3.
    return static_cast<CoreVirtualKeyStates>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}

constexpr CoreVirtualKeyStates operator&(CoreVirtualKeyStates a, CoreVirtualKeyStates b)
{
    return static_cast<CoreVirtualKeyStates>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}

constexpr bool HasFlag(CoreVirtualKeyStates value, CoreVirtualKeyStates flag)
{
    // True when all bits of flag are set: for the value 3 and Locked, 3 & 2 = 2 matches. Asking
    // for None gives true for every value, since 0 == 0.
    return (value & flag) == flag;
}

// How the shortcut engine treats a focused element: which keys it keeps for
// itself.
enum class FocusedElementKind : uint8_t { Other, TextInput, Slider, ComboBox, ToggleControl, Button };
Q_ENUM_NS(FocusedElementKind)

} // namespace Kestrova::Shared::Services::Keyboard
