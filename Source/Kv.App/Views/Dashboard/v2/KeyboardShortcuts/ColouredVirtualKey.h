#pragma once

#include "Kv.Shared.Services.UI/Keyboard/Enums.h"

#include <QColor>

namespace Kestrova::Views::Dashboard::v2::KeyboardShortcuts {

// One caption of a shortcut row; the key None stands for the plus sign
// drawn between two captions.
class ColouredVirtualKey
{
public:
    using VirtualKey = Shared::Services::Keyboard::VirtualKey;

    ColouredVirtualKey() = default;
    explicit ColouredVirtualKey(VirtualKey key, QColor keyColour = QColor(0xFF, 0xFF, 0xFF, 0xFF))
        : _keyColour(keyColour), _key(key)
    {
    }

    const QColor& KeyColour() const { return _keyColour; }
    void SetKeyColour(const QColor& value) { _keyColour = value; }
    VirtualKey Key() const { return _key; }
    void SetKey(VirtualKey value) { _key = value; }

private:
    QColor _keyColour = QColor(0xFF, 0xFF, 0xFF, 0xFF);
    VirtualKey _key = VirtualKey::None;
};

} // namespace Kestrova::Views::Dashboard::v2::KeyboardShortcuts
