#pragma once

#include "Kv.Shared.Services.UI/Keyboard/IKeyStateSource.h"

#include "Kv.Shared.Types/Framework/Event.h"

#include <QObject>

namespace Kestrova::Views::Dashboard::v2::KeyboardShortcuts {

// A key press or release that the window's focus and shortcut handling see
// before ordinary key handling (Alt and Tab combinations). A handler that
// takes it marks it handled, and no shortcut of the application runs.
class AcceleratorKeyEventArgs
{
public:
    using VirtualKey = Shared::Services::Keyboard::VirtualKey;

    AcceleratorKeyEventArgs(VirtualKey key, bool isKeyDown) : _key(key), _isKeyDown(isKeyDown) {}

    VirtualKey Key() const { return _key; }
    bool IsKeyDown() const { return _isKeyDown; }
    bool Handled() const { return _handled; }
    void SetHandled(bool value) { _handled = value; }

private:
    VirtualKey _key;
    bool _isKeyDown;
    bool _handled = false;
};

// A window's accelerator keys, with the key state as of the latest one.
class IAcceleratorKeySource : public Shared::Services::Keyboard::IKeyStateSource
{
public:
    Shared::Types::Framework::Event<QObject*, AcceleratorKeyEventArgs&> AcceleratorKeyActivated;
};

} // namespace Kestrova::Views::Dashboard::v2::KeyboardShortcuts
