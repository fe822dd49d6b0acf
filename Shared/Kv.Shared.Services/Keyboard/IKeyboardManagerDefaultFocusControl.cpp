/*
 * Defines the interface's virtual destructor out of line, in a single translation unit.
 */
#include "Kv.Shared.Services/Keyboard/IKeyboardManagerDefaultFocusControl.h"

namespace Kestrova::Shared::Services::Keyboard {

IKeyboardManagerDefaultFocusControl::~IKeyboardManagerDefaultFocusControl() = default;

} // namespace Kestrova::Shared::Services::Keyboard
