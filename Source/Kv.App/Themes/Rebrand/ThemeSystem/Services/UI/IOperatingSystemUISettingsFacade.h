#pragma once

#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/ThemeSystemTheme.h"
#include "Kv.Shared.Foundation/INotifyPropertyChanged.h"

#include <QColor>

namespace Kestrova::Themes::Rebrand::ThemeSystem::Services::UI {

// The desktop's light or dark choice, its accent and its contrast wish;
// each change is announced under the property's name.
class IOperatingSystemUISettingsFacade : public virtual Shared::Foundation::INotifyPropertyChanged
{
public:
    virtual QColor AccentColour() const = 0;
    virtual void SetAccentColour(QColor value) = 0;
    virtual ApplicationTheme DefaultAppMode() const = 0;
    virtual void SetDefaultAppMode(ApplicationTheme value) = 0;
    // Only read (for the settings page); no palette of its own is built.
    virtual bool IsHighContrast() const = 0;
    // Asks the desktop again: the choice may have changed while no change
    // reached the application. The answer arrives as a change.
    virtual void Refresh() {}
};

} // namespace Kestrova::Themes::Rebrand::ThemeSystem::Services::UI
