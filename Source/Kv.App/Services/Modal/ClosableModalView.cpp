#include "Kv.App/Services/Modal/ClosableModalView.h"

#include "Kv.Shared.Diagnostics/Guard.h"

namespace Kestrova::Services::Modal {

ClosableModalView::ClosableModalView(std::shared_ptr<ClosableModalViewModel> viewModel,
                                     std::shared_ptr<IModalContent> content)
    : _viewModel(std::move(viewModel))
{
    Shared::Diagnostics::Guard::IsNotNull(_viewModel, "viewModel");
    if (const auto* sized = dynamic_cast<const IModalHasViewProperties*>(content.get()))
        _viewProperties = sized->ViewProperties();
    _viewModel->NavigateTo(std::move(content));
}

} // namespace Kestrova::Services::Modal
