#include "Kv.Shared.Services.UI/Keyboard/VirtualKeyTable.h"

#include <gtest/gtest.h>

namespace virtual_key_table_test {

using namespace Kestrova::Shared::Services::Keyboard;

namespace {

struct KeyCase
{
    int qtKey;
    Qt::KeyboardModifiers modifiers;
    int virtualKey;
};

const KeyCase KeyCases[] = {
    {Qt::Key_A, Qt::NoModifier, 65},
    {Qt::Key_Z, Qt::ShiftModifier, 90},
    {Qt::Key_0, Qt::NoModifier, 48},
    {Qt::Key_9, Qt::NoModifier, 57},
    {Qt::Key_0, Qt::KeypadModifier, 96},
    {Qt::Key_7, Qt::KeypadModifier, 103},
    {Qt::Key_F1, Qt::NoModifier, 112},
    {Qt::Key_F24, Qt::NoModifier, 135},
    {Qt::Key_Space, Qt::NoModifier, 32},
    {Qt::Key_Return, Qt::NoModifier, 13},
    {Qt::Key_Enter, Qt::KeypadModifier, 13},
    {Qt::Key_Escape, Qt::NoModifier, 27},
    {Qt::Key_Tab, Qt::NoModifier, 9},
    {Qt::Key_Backtab, Qt::ShiftModifier, 9},
    {Qt::Key_Backspace, Qt::NoModifier, 8},
    {Qt::Key_Delete, Qt::NoModifier, 46},
    {Qt::Key_Left, Qt::NoModifier, 37},
    {Qt::Key_Up, Qt::NoModifier, 38},
    {Qt::Key_Right, Qt::NoModifier, 39},
    {Qt::Key_Down, Qt::NoModifier, 40},
    {Qt::Key_Home, Qt::NoModifier, 36},
    {Qt::Key_End, Qt::NoModifier, 35},
    {Qt::Key_PageUp, Qt::NoModifier, 33},
    {Qt::Key_PageDown, Qt::NoModifier, 34},
    {Qt::Key_Shift, Qt::NoModifier, 16},
    {Qt::Key_Control, Qt::NoModifier, 17},
    {Qt::Key_Alt, Qt::NoModifier, 18},
    {Qt::Key_Execute, Qt::NoModifier, 43},
    {Qt::Key_Exclam, Qt::ShiftModifier, 49},
    {Qt::Key_ParenRight, Qt::ShiftModifier, 48},
    {Qt::Key_Comma, Qt::NoModifier, 188},
    {Qt::Key_Less, Qt::ShiftModifier, 188},
    {Qt::Key_Plus, Qt::NoModifier, 187},
    {Qt::Key_Plus, Qt::KeypadModifier, 107},
    {Qt::Key_Minus, Qt::KeypadModifier, 109},
    {Qt::Key_Asterisk, Qt::KeypadModifier, 106},
    {Qt::Key_Asterisk, Qt::ShiftModifier, 56},
    {Qt::Key_Slash, Qt::KeypadModifier, 111},
    {Qt::Key_Period, Qt::KeypadModifier, 110},
    {Qt::Key_unknown, Qt::NoModifier, 0},
    {Qt::Key_VolumeUp, Qt::NoModifier, 0},
};

TEST(VirtualKeyTableTest, MapsQtKeys)
{
    for (const auto& c : KeyCases) {
        SCOPED_TRACE(c.qtKey);
        EXPECT_EQ(static_cast<int>(VirtualKeyTable::FromQtKey(c.qtKey, c.modifiers)), c.virtualKey);
    }
}

} // namespace

} // namespace virtual_key_table_test
