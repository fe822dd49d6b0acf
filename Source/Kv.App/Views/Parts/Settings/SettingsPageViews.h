#pragma once

#include "Kv.App/Framework/Views/Enums.h"

#include "Kv.Shared.Foundation/ViewModelBase.h"

#include <QQuickItem>

#include <functional>
#include <memory>

namespace Kestrova::Views::Parts::Settings {

// A settings page's view: what keeps it (it deletes its face when it goes)
// and the face itself.
struct SettingsPageFace
{
    std::shared_ptr<void> Owner;
    QQuickItem* Item = nullptr;
};

// The view of each settings page, chosen by the page's Id. Each page's
// owner adds its row; a section page without a row shows its title only.
class SettingsPageViews
{
public:
    using PagePtr = std::shared_ptr<Shared::Foundation::ViewModelBase>;
    using Maker = std::function<SettingsPageFace(const PagePtr& page)>;

    // A new view over the page every time. Throws ArgumentNullException
    // ("page") and, for an Id that is no settings page,
    // ArgumentOutOfRangeException ("type").
    static SettingsPageFace Make(const PagePtr& page);
    // Replaces the row of that view type.
    static void Register(::Kestrova::Framework::Views::ViewType type, Maker maker);
};

} // namespace Kestrova::Views::Parts::Settings
