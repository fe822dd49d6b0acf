/*
 * Builds the Account page's visual item from its markup and view model, and retires that item when
 * the page is destroyed.
 */
#include "Kv.App/Views/Parts/Settings/Account.h"

#include "Kv.App/Views/BoundFace.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Services.UI/Controls/RetiredItem.h"

namespace Kestrova::Views::Parts::Settings {

Account::Account(std::shared_ptr<AccountViewModel> viewModel) : _viewModel(std::move(viewModel))
{
    // Tests the member, because the parameter was already moved from; a null stops construction
    // before the markup is loaded.
    Shared::Diagnostics::Guard::IsNotNull(_viewModel, "viewModel");
    _face = CreateBoundFace(QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Parts/Settings/Account.qml")),
                            Shared::Foundation::Qml::BoundViewModel::From(_viewModel), QStringLiteral("account page"));
}

Account::~Account()
{
    Shared::Services::Controls::RetireItem(_face);
}

} // namespace Kestrova::Views::Parts::Settings
