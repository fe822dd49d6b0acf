/*
 * Turns the page's two buttons into calls on the modal that hosts it: each command runs a Do
 * method, which locks the weak host pointer and asks the host to move on. SetHostViewModal has to
 * run first for either command to have an effect.
 */
#include "Kv.App/Views/Dashboard/v2/BlankDocument/CreateTemplate/TemplateCreatedSuccessViewModel.h"

#include "Kv.App/Services/Modal/ClosableModalViewModel.h"

namespace Kestrova::Views::Dashboard::v2::BlankDocument::CreateTemplate {

using Shared::Foundation::RelayCommand;

TemplateCreatedSuccessViewModel::TemplateCreatedSuccessViewModel()
    : _addAnotherCommand(std::make_unique<RelayCommand<void>>([this] { DoAddAnother(); }))
    , _finishCommand(std::make_unique<RelayCommand<void>>([this] { DoFinish(); }))
{
}

void TemplateCreatedSuccessViewModel::DoAddAnother()
{
    // The locked pointer keeps the modal alive during the call; with no host, nothing happens.
    if (const auto host = HostViewModal())
        host->DoBack();
}

void TemplateCreatedSuccessViewModel::DoFinish()
{
    if (const auto host = HostViewModal())
        host->DoClose();
}

const Shared::Foundation::Qml::BindingTable<TemplateCreatedSuccessViewModel>& TemplateCreatedSuccessViewModel::Bindings()
{
    using VM = TemplateCreatedSuccessViewModel;
    static const auto table = Shared::Foundation::Qml::BindingTable<VM>()
                                  .Command("AddAnotherCommand", &VM::AddAnotherCommand)
                                  .Command("FinishCommand", &VM::FinishCommand);
    return table;
}

} // namespace Kestrova::Views::Dashboard::v2::BlankDocument::CreateTemplate
