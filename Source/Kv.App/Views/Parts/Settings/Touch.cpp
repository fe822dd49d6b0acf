/*
 * Loads the Touch page's markup over its view model and keeps both for the page's life, retiring
 * the face at the end.
 */
#include "Kv.App/Views/Parts/Settings/Touch.h"

#include "Kv.App/Views/BoundFace.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Services.UI/Controls/RetiredItem.h"

namespace Kestrova::Views::Parts::Settings {

Touch::Touch(std::shared_ptr<TouchViewModel> viewModel) : _viewModel(std::move(viewModel))
{
    // Tests the member, because the parameter has already been moved from and is empty here.
    Shared::Diagnostics::Guard::IsNotNull(_viewModel, "viewModel");
    _face = CreateBoundFace(QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Parts/Settings/Touch.qml")),
                            Shared::Foundation::Qml::BoundViewModel::From(_viewModel), QStringLiteral("touch page"));
}

Touch::~Touch()
{
    Shared::Services::Controls::RetireItem(_face);
}

} // namespace Kestrova::Views::Parts::Settings
