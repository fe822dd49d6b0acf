/*
 * Builds the pair of light and dark title bar colours and refuses a null for either.
 */
#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/TitleBarColourResources.h"

#include "Kv.Shared.Diagnostics/Guard.h"

namespace Kestrova::Themes::Rebrand::ThemeSystem::Services::UI {

namespace {

// Called from the initialiser list because the const members cannot be assigned in the body. Light
// is declared first, so two nulls are reported as "light".
std::shared_ptr<const TitleBarColourResources> Checked(std::shared_ptr<const TitleBarColourResources> colours,
                                                       const char* name)
{
    Shared::Diagnostics::Guard::IsNotNull(colours, name);
    return colours;
}

} // namespace

OperatingSystemTitleBarThemeColourResources::OperatingSystemTitleBarThemeColourResources(
    std::shared_ptr<const TitleBarColourResources> light, std::shared_ptr<const TitleBarColourResources> dark)
    : Light(Checked(std::move(light), "light")), Dark(Checked(std::move(dark), "dark"))
{
}

} // namespace Kestrova::Themes::Rebrand::ThemeSystem::Services::UI
