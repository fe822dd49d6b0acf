/*
 * Builds the discover page's item from its markup, bound to the given view model, and retires that
 * item on destruction.
 */
#include "Kv.App/Views/Parts/Settings/DiscoverFerntack.h"

#include "Kv.App/Views/BoundFace.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Services.UI/Controls/RetiredItem.h"

namespace Kestrova::Views::Parts::Settings {

DiscoverFerntack::DiscoverFerntack(std::shared_ptr<DiscoverFerntackViewModel> viewModel) : _viewModel(std::move(viewModel))
{
    // Checked before the markup is loaded; the field is tested because the parameter has been
    // moved from.
    Shared::Diagnostics::Guard::IsNotNull(_viewModel, "viewModel");
    _face = CreateBoundFace(QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Parts/Settings/DiscoverFerntack.qml")),
                            Shared::Foundation::Qml::BoundViewModel::From(_viewModel), QStringLiteral("discover page"));
}

DiscoverFerntack::~DiscoverFerntack()
{
    // The QPointer reads null if the item was destroyed earlier.
    Shared::Services::Controls::RetireItem(_face);
}

} // namespace Kestrova::Views::Parts::Settings
