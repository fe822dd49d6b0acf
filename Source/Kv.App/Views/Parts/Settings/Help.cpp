/*
 * Builds the help page's item from its markup, bound to the given view model, and retires that
 * item on destruction.
 */
#include "Kv.App/Views/Parts/Settings/Help.h"

#include "Kv.App/Views/BoundFace.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Services.UI/Controls/RetiredItem.h"

namespace Kestrova::Views::Parts::Settings {

Help::Help(std::shared_ptr<HelpViewModel> viewModel) : _viewModel(std::move(viewModel))
{
    // A null view model throws here, before any markup is loaded.
    Shared::Diagnostics::Guard::IsNotNull(_viewModel, "viewModel");
    _face = CreateBoundFace(QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Parts/Settings/Help.qml")),
                            Shared::Foundation::Qml::BoundViewModel::From(_viewModel), QStringLiteral("help page"));
}

Help::~Help()
{
    // The QPointer is null if the item is already gone.
    Shared::Services::Controls::RetireItem(_face);
}

} // namespace Kestrova::Views::Parts::Settings
