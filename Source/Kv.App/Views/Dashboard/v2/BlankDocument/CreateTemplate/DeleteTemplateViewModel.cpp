/*
 * Fills the delete question from one template and passes the answer back through the opener's two
 * callbacks. Both callbacks start out empty, so the commands do nothing until Initialize has run.
 * No template is deleted here and IsBusy is not touched.
 */
#include "Kv.App/Views/Dashboard/v2/BlankDocument/CreateTemplate/DeleteTemplateViewModel.h"

namespace Kestrova::Views::Dashboard::v2::BlankDocument::CreateTemplate {

using Shared::Foundation::RelayCommand;

DeleteTemplateViewModel::DeleteTemplateViewModel(std::shared_ptr<ThemeApplicator> themeApplicatorService)
    : _themeApplicatorService(std::move(themeApplicatorService))
{
    // The lambdas capture this; the model owns both commands, so the pointer stays valid while
    // they exist.
    _cancelCommand = std::make_unique<RelayCommand<void>>([this] { DoCancel(); });
    _updateCommand = std::make_unique<RelayCommand<void>>([this] { DoUpdate(); });
}

void DeleteTemplateViewModel::Initialize(const std::shared_ptr<OverlayHolder>& holder, Action confirmAction,
                                         Action cancelAction)
{
    // A null holder clears the picture and the name, so nothing is left over from an earlier
    // template.
    SetPreviewPage(holder ? holder->ListImage() : QUrl());
    SetValue(_templateName, holder ? holder->Title() : QString(), "TemplateName");
    _confirmDeleteAction = std::move(confirmAction);
    _cancelDeleteAction = std::move(cancelAction);
}

void DeleteTemplateViewModel::DoUpdate()
{
    // Calling an empty std::function throws std::bad_function_call, hence the test.
    if (_confirmDeleteAction)
        _confirmDeleteAction();
}

void DeleteTemplateViewModel::DoCancel()
{
    if (_cancelDeleteAction)
        _cancelDeleteAction();
}

const Shared::Foundation::Qml::BindingTable<DeleteTemplateViewModel>& DeleteTemplateViewModel::Bindings()
{
    using VM = DeleteTemplateViewModel;
    // Built on the first call and then shared by every instance.
    static const auto table = Shared::Foundation::Qml::BindingTable<VM>()
                                  .Property("IsBusy", &VM::IsBusy)
                                  .Property("PreviewPage", &VM::PreviewPage)
                                  .Property("TemplateName", &VM::TemplateName)
                                  .Command("UpdateCommand", &VM::UpdateCommand)
                                  .Command("CancelCommand", &VM::CancelCommand);
    return table;
}

} // namespace Kestrova::Views::Dashboard::v2::BlankDocument::CreateTemplate
