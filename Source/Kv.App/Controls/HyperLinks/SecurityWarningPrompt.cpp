/*
 * Builds the prompt's QML item around the view model on construction and retires that item on
 * destruction.
 */
#include "Kv.App/Controls/HyperLinks/SecurityWarningPrompt.h"

#include "Kv.App/Controls/HyperLinks/SecurityWarningPromptViewModel.h"
#include "Kv.App/Controls/HyperLinks/HyperLinkQml.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Services.UI/Controls/RetiredItem.h"

namespace Kestrova::Controls::HyperLinks {

SecurityWarningPrompt::SecurityWarningPrompt(std::shared_ptr<SecurityWarningPromptViewModel> viewModel) : _viewModel(std::move(viewModel))
{
    // Tests the member, because the parameter has been moved from by now, and does so before the
    // item is made from it.
    Shared::Diagnostics::Guard::IsNotNull(_viewModel, "viewModel");
    _item = CreateHyperLinkItem("SecurityWarningPrompt.qml", _viewModel);
}

SecurityWarningPrompt::~SecurityWarningPrompt()
{
    Shared::Services::Controls::RetireItem(_item);
}

} // namespace Kestrova::Controls::HyperLinks
