/*
 * Keeps the modal frame's size in step with the content its view model shows. The constructor
 * takes the first size from the content, subscribes to the view model and only then navigates, so
 * later content changes arrive through the same handler.
 */
#include "Kv.App/Services/Modal/ClosableModalView.h"

#include "Kv.Shared.Diagnostics/Guard.h"

namespace Kestrova::Services::Modal {

ClosableModalView::ClosableModalView(std::shared_ptr<ClosableModalViewModel> viewModel,
                                     std::shared_ptr<IModalContent> content)
    : _viewModel(std::move(viewModel))
{
    Shared::Diagnostics::Guard::IsNotNull(_viewModel, "viewModel");
    // Must be read before NavigateTo takes the content. NavigateTo then yields equal properties,
    // and SetViewProperties raises nothing.
    if (const auto* sized = dynamic_cast<const IModalHasViewProperties*>(content.get()))
        _viewProperties = sized->ViewProperties();
    _activeControlChanged = _viewModel->PropertyChanged.Subscribe([this](const QString& name) {
        if (name != u"ActiveControl")
            return;
        const auto* sized = dynamic_cast<const IModalHasViewProperties*>(_viewModel->ActiveControl().get());
        // Content that gives no size resets the frame to the defaults, so the previous content's
        // size does not linger.
        SetViewProperties(sized ? sized->ViewProperties() : AppData::UI::ModalViewProperties{});
    });
    _viewModel->NavigateTo(std::move(content));
}

void ClosableModalView::SetViewProperties(AppData::UI::ModalViewProperties value)
{
    if (value.IsStretchModal == _viewProperties.IsStretchModal && value.MaxWidth == _viewProperties.MaxWidth
        && value.MaxHeight == _viewProperties.MaxHeight && value.OffsetX == _viewProperties.OffsetX
        && value.OffsetY == _viewProperties.OffsetY)
        return;
    _viewProperties = value;
    ViewPropertiesChanged.Raise();
}

} // namespace Kestrova::Services::Modal
