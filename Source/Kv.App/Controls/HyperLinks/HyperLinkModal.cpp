/*
 * Wraps the link editing panel's view model and its QML item as modal content with a fixed offset,
 * creating the item on construction and retiring it on destruction.
 */
#include "Kv.App/Controls/HyperLinks/HyperLinkModal.h"

#include "Kv.App/Controls/HyperLinks/HyperLinkPanelViewModel.h"
#include "Kv.App/Controls/HyperLinks/HyperLinkQml.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Services.UI/Controls/RetiredItem.h"

namespace Kestrova::Controls::HyperLinks {

HyperLinkModal::HyperLinkModal(std::shared_ptr<HyperLinkPanelViewModel> viewModel) : _viewModel(std::move(viewModel))
{
    // Checks the member, because the parameter is already empty after the move.
    Shared::Diagnostics::Guard::IsNotNull(_viewModel, "viewModel");
    _item = CreateHyperLinkItem("HyperLinkModal.qml", _viewModel);
}

AppData::UI::ModalViewProperties HyperLinkModal::ViewProperties() const
{
    AppData::UI::ModalViewProperties properties;
    properties.OffsetX = OffsetX;
    properties.OffsetY = OffsetY;
    return properties;
}

HyperLinkModal::~HyperLinkModal()
{
    // The QPointer turns null by itself if the item was deleted earlier.
    Shared::Services::Controls::RetireItem(_item);
}

} // namespace Kestrova::Controls::HyperLinks
