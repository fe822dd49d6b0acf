#pragma once

#include "Kv.Shared.Services.UI/Keyboard/Enums.h"

#include <QObject>

namespace Kestrova::Shared::Services::Keyboard {

// Which kind of control a focused Qt Quick element is, by its class or a
// base class: text inputs (TextInput, TextEdit and the controls built on
// them, password fields included), sliders, combo boxes, check boxes and
// radio buttons, and buttons. Anything else, null included, is Other.
class FocusedElementClassifier
{
public:
    static FocusedElementKind Classify(const QObject* element);
    // Whether the element is an open popup's face or lies in one (flyouts
    // and menus are popups): such an element takes Esc, which closes it.
    static bool IsInPopup(const QObject* element);
};

} // namespace Kestrova::Shared::Services::Keyboard
