/*
 * Builds a menu entry with its device counterpart and tracks whether it is selected.
 */
#include "Kv.App/Services/Dial/DialInputDeviceMenuItem.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"

namespace Kestrova::Services::Dial {

DialInputDeviceMenuItem::DialInputDeviceMenuItem(const QString& label, const QString& iconAddress, Angle resolution,
                                                 bool useFeedback)
    : _wrapped(std::make_shared<RadialControllerMenuItem>(label, iconAddress)), _resolution(resolution),
      _useFeedback(useFeedback)
{
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
    if (!(resolution.Radians() > 0))
        throw Shared::Diagnostics::ArgumentOutOfRangeException(QStringLiteral("resolution"),
                                                               QStringLiteral("Must be greater than zero."));
    // The tag is this object's address, by which DialInputDeviceService finds the entry again from
    // the device's item.
    _wrapped->SetTag(this);
}

void DialInputDeviceMenuItem::NotifySelectionChanged(bool selected)
{
    if (_isSelected == selected)
        return;
    // Stored before the event, so handlers reading IsSelected see the new value.
    _isSelected = selected;
    IsSelectedChanged.Raise();
}

} // namespace Kestrova::Services::Dial
