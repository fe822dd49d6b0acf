#pragma once

#include "Kv.Shared.Document/Enumerations/Enums.h"

#include <QList>

namespace Kestrova::Controls {

// What the dial's property menu needs of the shown document: its page
// backgrounds and the one in use.
class IDialInputDeviceEditPropertyMenuDelegate
{
public:
    using PageOverlayMode = Shared::Document::Enumerations::PageOverlayMode;

    virtual ~IDialInputDeviceEditPropertyMenuDelegate() = default;

    virtual QList<PageOverlayMode> GetPageOverlayModes() const = 0;
    virtual PageOverlayMode GetSelectedOverlayMode() const = 0;
    // Saves the view settings and records the change.
    virtual void SelectOverlayMode(PageOverlayMode mode) = 0;
};

} // namespace Kestrova::Controls
