/*
 * Builds the Annotation page's visual item from its markup and view model, and retires that item
 * when the page is destroyed.
 */
#include "Kv.App/Views/Parts/Settings/Annotation.h"

#include "Kv.App/Views/BoundFace.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Services.UI/Controls/RetiredItem.h"

namespace Kestrova::Views::Parts::Settings {

Annotation::Annotation(std::shared_ptr<AnnotationViewModel> viewModel) : _viewModel(std::move(viewModel))
{
    // Tests the member, because the parameter was already moved from; a null stops construction
    // before the markup is loaded.
    Shared::Diagnostics::Guard::IsNotNull(_viewModel, "viewModel");
    _face = CreateBoundFace(QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Parts/Settings/Annotation.qml")),
                            Shared::Foundation::Qml::BoundViewModel::From(_viewModel), QStringLiteral("annotation page"));
}

Annotation::~Annotation()
{
    Shared::Services::Controls::RetireItem(_face);
}

} // namespace Kestrova::Views::Parts::Settings
