/*
 * Keeps one page maker per section, keyed by the section's number, for the settings view model to
 * look up.
 */
#include "Kv.App/Views/Screens/SettingsSectionFactories.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/Guard.h"

namespace Kestrova::Views::Screens {

void SettingsSectionFactories::Register(SectionType section, Factory factory)
{
    // Checked before storing, so an empty result from Find can mean just one thing: the section
    // has no maker.
    Shared::Diagnostics::Guard::IsNotNull(factory, "factory");
    if (!IsDefinedSection(section))
        throw Shared::Diagnostics::ArgumentOutOfRangeException(
            QStringLiteral("section"), QVariant(static_cast<int>(section)), QStringLiteral("Not a settings section."));
    _factories.insert(static_cast<int>(section), std::move(factory));
}

SettingsSectionFactories::Factory SettingsSectionFactories::Find(SectionType section) const
{
    return _factories.value(static_cast<int>(section));
}

} // namespace Kestrova::Views::Screens
