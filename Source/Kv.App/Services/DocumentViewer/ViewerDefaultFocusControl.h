#pragma once

#include "Kv.Shared.Services/Keyboard/IKeyboardManagerDefaultFocusControl.h"

#include <QPointer>

namespace Kestrova::Services::DocumentViewer {

// Remembers the control that takes keyboard focus back (the viewer of the
// shown document) and gives it focus when asked. Held weakly: the control
// belongs to its view.
class ViewerDefaultFocusControl final : public Shared::Services::Keyboard::IKeyboardManagerDefaultFocusControl
{
public:
    void SetDefaultFocusControl(QObject* focusControl) override { _control = focusControl; }
    QObject* DefaultFocusControl() const { return _control.data(); }
    // False when the control is gone or cannot take focus.
    bool FocusDefaultControl() const;

private:
    QPointer<QObject> _control;
};

} // namespace Kestrova::Services::DocumentViewer
