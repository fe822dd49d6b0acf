#pragma once

#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/ThemeSystemTheme.h"
#include "Kv.Shared.Types/Framework/Event.h"

#include <QObject>

namespace Kestrova::Themes::Rebrand::ThemeSystem::Services::UI {

class IThemeApplicatorService
{
public:
    virtual ~IThemeApplicatorService() = default;

    Shared::Types::Framework::Event<IThemeApplicatorService*, ThemeSystemTheme> ThemeChangeCompleted;

    virtual void ApplyCurrentTheme() = 0;
    // Held weakly; the element's theme is set at once. The customised dark
    // setting of the design is never passed by a view, so it has no form here.
    virtual void Register(QObject* rootElement, ThemeSystemElementThemePalette classicThemeValue) = 0;
};

} // namespace Kestrova::Themes::Rebrand::ThemeSystem::Services::UI
