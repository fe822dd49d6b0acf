#pragma once

#include <QObject>

namespace Kestrova::Shared::Services::Keyboard {

// The control that gets keyboard focus back whenever a shortcut context
// closes (the document viewer).
class IKeyboardManagerDefaultFocusControl
{
public:
    virtual ~IKeyboardManagerDefaultFocusControl();
    virtual void SetDefaultFocusControl(QObject* focusControl) = 0;
};

} // namespace Kestrova::Shared::Services::Keyboard
