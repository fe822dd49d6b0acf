#pragma once

#include "Kv.App/Views/Screens/SectionType.h"

#include "Kv.Shared.Foundation/ViewModelBase.h"

#include <QHash>

#include <functional>
#include <memory>

namespace Kestrova::Views::Screens {

class SettingsViewModel;

// The makers of the settings screen's pages, one per section; the page's
// owner registers its own. A maker is called at most once per screen and
// gets the screen, whose template editors and actions a page may take.
class SettingsSectionFactories
{
public:
    using PagePtr = std::shared_ptr<Shared::Foundation::ViewModelBase>;
    using Factory = std::function<PagePtr(SettingsViewModel& screen)>;

    // A later registration of the same section replaces the earlier one.
    // Throws ArgumentNullException ("factory") and ArgumentOutOfRangeException
    // ("section").
    void Register(SectionType section, Factory factory);
    // Empty when the section has no maker.
    Factory Find(SectionType section) const;
    bool Contains(SectionType section) const { return _factories.contains(static_cast<int>(section)); }

private:
    QHash<int, Factory> _factories;
};

} // namespace Kestrova::Views::Screens
