/*
 * Translates a Qt key code and its modifiers into a VirtualKey. Digits, letters and F1 to F24 are
 * computed by offset, since both sides are numbered in sequence there; the rest is looked up in
 * two constant tables. The keypad table is tried first for keypad events, then the general one,
 * and a key in neither gives None. Shifted characters map to the same key as the unshifted ones,
 * by US layout, so Shift with 1, which arrives as an exclamation mark, still gives Number1.
 */
#include "Kv.Shared.Services.UI/Keyboard/VirtualKeyTable.h"

#include <algorithm>
#include <array>
#include <utility>

namespace Kestrova::Shared::Services::Keyboard {

namespace {

using Entry = std::pair<int, VirtualKey>;

// Converts without a range check, so the caller must pass a code that is meaningful as a
// VirtualKey, whether or not it has a named enumerator.
constexpr auto Vk(int code)
{
    return static_cast<VirtualKey>(code);
}

// Keys outside the contiguous letter, digit and function-key ranges.
constexpr std::array NamedKeys = std::to_array<Entry>({
    {Qt::Key_Escape, VirtualKey::Escape},
    {Qt::Key_Tab, VirtualKey::Tab},
    {Qt::Key_Backtab, VirtualKey::Tab},
    {Qt::Key_Backspace, VirtualKey::Back},
    {Qt::Key_Return, VirtualKey::Enter},
    {Qt::Key_Enter, VirtualKey::Enter},
    {Qt::Key_Insert, VirtualKey::Insert},
    {Qt::Key_Delete, VirtualKey::Delete},
    {Qt::Key_Pause, VirtualKey::Pause},
    {Qt::Key_Print, VirtualKey::Snapshot},
    {Qt::Key_Clear, VirtualKey::Clear},
    {Qt::Key_Home, VirtualKey::Home},
    {Qt::Key_End, VirtualKey::End},
    {Qt::Key_Left, VirtualKey::Left},
    {Qt::Key_Up, VirtualKey::Up},
    {Qt::Key_Right, VirtualKey::Right},
    {Qt::Key_Down, VirtualKey::Down},
    {Qt::Key_PageUp, VirtualKey::PageUp},
    {Qt::Key_PageDown, VirtualKey::PageDown},
    {Qt::Key_Shift, VirtualKey::Shift},
    {Qt::Key_Control, VirtualKey::Control},
    {Qt::Key_Alt, VirtualKey::Menu},
    {Qt::Key_AltGr, VirtualKey::RightMenu},
    {Qt::Key_Meta, VirtualKey::LeftWindows},
    {Qt::Key_Super_L, VirtualKey::LeftWindows},
    {Qt::Key_Super_R, VirtualKey::RightWindows},
    {Qt::Key_Menu, VirtualKey::Application},
    {Qt::Key_CapsLock, VirtualKey::CapitalLock},
    {Qt::Key_NumLock, VirtualKey::NumberKeyLock},
    {Qt::Key_ScrollLock, VirtualKey::Scroll},
    {Qt::Key_Space, VirtualKey::Space},
    {Qt::Key_Help, VirtualKey::Help},
    {Qt::Key_Select, VirtualKey::Select},
    {Qt::Key_Execute, VirtualKey::Execute},
    {Qt::Key_Printer, VirtualKey::Print},
    {Qt::Key_Cancel, VirtualKey::Cancel},
    {Qt::Key_Sleep, VirtualKey::Sleep},
    {Qt::Key_Back, VirtualKey::GoBack},
    {Qt::Key_Forward, VirtualKey::GoForward},
    {Qt::Key_Refresh, VirtualKey::Refresh},
    {Qt::Key_Stop, VirtualKey::Stop},
    {Qt::Key_Search, VirtualKey::Search},
    {Qt::Key_Favorites, VirtualKey::Favorites},
    {Qt::Key_HomePage, VirtualKey::GoHome},
    {Qt::Key_Hangul, VirtualKey::Hangul},
    {Qt::Key_Kanji, VirtualKey::Kanji},
    {Qt::Key_Henkan, VirtualKey::Convert},
    {Qt::Key_Muhenkan, VirtualKey::NonConvert},
    {Qt::Key_Mode_switch, VirtualKey::ModeChange},
    // Shifted digits of a US layout.
    {Qt::Key_ParenRight, VirtualKey::Number0},
    {Qt::Key_Exclam, VirtualKey::Number1},
    {Qt::Key_At, VirtualKey::Number2},
    {Qt::Key_NumberSign, VirtualKey::Number3},
    {Qt::Key_Dollar, VirtualKey::Number4},
    {Qt::Key_Percent, VirtualKey::Number5},
    {Qt::Key_AsciiCircum, VirtualKey::Number6},
    {Qt::Key_Ampersand, VirtualKey::Number7},
    {Qt::Key_Asterisk, VirtualKey::Number8},
    {Qt::Key_ParenLeft, VirtualKey::Number9},
    // Punctuation keys have codes but no names.
    {Qt::Key_Semicolon, Vk(186)},
    {Qt::Key_Colon, Vk(186)},
    {Qt::Key_Equal, Vk(187)},
    {Qt::Key_Plus, Vk(187)},
    {Qt::Key_Comma, Vk(188)},
    {Qt::Key_Less, Vk(188)},
    {Qt::Key_Minus, Vk(189)},
    {Qt::Key_Underscore, Vk(189)},
    {Qt::Key_Period, Vk(190)},
    {Qt::Key_Greater, Vk(190)},
    {Qt::Key_Slash, Vk(191)},
    {Qt::Key_Question, Vk(191)},
    {Qt::Key_QuoteLeft, Vk(192)},
    {Qt::Key_AsciiTilde, Vk(192)},
    {Qt::Key_BracketLeft, Vk(219)},
    {Qt::Key_BraceLeft, Vk(219)},
    {Qt::Key_Backslash, Vk(220)},
    {Qt::Key_Bar, Vk(220)},
    {Qt::Key_BracketRight, Vk(221)},
    {Qt::Key_BraceRight, Vk(221)},
    {Qt::Key_Apostrophe, Vk(222)},
    {Qt::Key_QuoteDbl, Vk(222)},
});

// All six Qt codes here also occur in NamedKeys with another meaning: an asterisk is Multiply on
// the keypad but Number8 on the main block. Period and comma both give Decimal, because the
// keypad's separator depends on the layout.
constexpr std::array KeypadKeys = std::to_array<Entry>({
    {Qt::Key_Asterisk, VirtualKey::Multiply},
    {Qt::Key_Plus, VirtualKey::Add},
    {Qt::Key_Minus, VirtualKey::Subtract},
    {Qt::Key_Period, VirtualKey::Decimal},
    {Qt::Key_Comma, VirtualKey::Decimal},
    {Qt::Key_Slash, VirtualKey::Divide},
});

// Linear search in which the first match wins, so a second entry for the same Qt code in one table
// would have no effect. None doubles as the not-found result, which is why no entry should map to
// None.
template <std::size_t N>
VirtualKey Find(const std::array<Entry, N>& table, int qtKey)
{
    const auto found = std::find_if(table.begin(), table.end(), [qtKey](const Entry& e) { return e.first == qtKey; });
    return found == table.end() ? VirtualKey::None : found->second;
}

} // namespace

VirtualKey VirtualKeyTable::FromQtKey(int qtKey, Qt::KeyboardModifiers modifiers)
{
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) {
        // The offset is 0 to 9. Qt::Key_7 gives 7, hence NumberPad0 + 7 when the event carries the
        // keypad modifier and Number0 + 7 otherwise.
        const int digit = qtKey - Qt::Key_0;
        return Vk((keypad ? static_cast<int>(VirtualKey::NumberPad0) : static_cast<int>(VirtualKey::Number0)) + digit);
    }
    // Qt reports the same code for a letter with or without Shift, so case needs no handling:
    // Qt::Key_C is offset 2 and gives A + 2.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return Vk(static_cast<int>(VirtualKey::A) + (qtKey - Qt::Key_A));
    // Qt has function keys beyond F24; those fail this test, are in neither table and end up as
    // None.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return Vk(static_cast<int>(VirtualKey::F1) + (qtKey - Qt::Key_F1));
    // This must come before the NamedKeys lookup, or keypad plus and minus would come out as the
    // punctuation keys. A keypad key that is not in KeypadKeys, such as Enter, falls through and
    // is found in the general table.
    if (keypad) {
        if (const VirtualKey key = Find(KeypadKeys, qtKey); key != VirtualKey::None)
            return key;
    }
    return Find(NamedKeys, qtKey);
}

} // namespace Kestrova::Shared::Services::Keyboard
