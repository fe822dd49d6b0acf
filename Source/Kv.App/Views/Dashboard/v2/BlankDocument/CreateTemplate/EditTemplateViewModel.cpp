/*
 * Runs a rename dialog: it cuts the typed name to a limit, keeps its length and switches the
 * update command as the name turns blank or not. Initialize sends the template's title through the
 * same setter as typed text. The update action takes no arguments, so its owner has to read the
 * new name from TemplateName.
 */
#include "Kv.App/Views/Dashboard/v2/BlankDocument/CreateTemplate/EditTemplateViewModel.h"

#include "Kv.App/Services/CustomTemplate/IDocumentTemplateService.h"

namespace Kestrova::Views::Dashboard::v2::BlankDocument::CreateTemplate {

using Shared::Foundation::RelayCommand;

EditTemplateViewModel::EditTemplateViewModel(
    std::shared_ptr<ThemeApplicator> themeApplicatorService,
    std::shared_ptr<Services::CustomTemplate::IDocumentTemplateService> documentTemplateService)
    : _themeApplicatorService(std::move(themeApplicatorService))
{
    // The service is asked once and not kept; without it the member's default limit stays.
    if (documentTemplateService)
        _maxTemplateNameLength = documentTemplateService->MaxTemplateNameLength();
    _cancelCommand = std::make_unique<RelayCommand<void>>([this] { DoCancel(); });
    // SetTemplateName may refresh this command, so it has to exist before the first name is set.
    _updateCommand = std::make_unique<RelayCommand<void>>([this] { DoUpdate(); }, [this] { return CanUpdate(); });
}

void EditTemplateViewModel::SetTemplateName(const QString& value)
{
    // With a limit of 150, a name of 160 UTF-16 units keeps its first 150; a shorter one is
    // unchanged.
    const QString name = value.left(_maxTemplateNameLength);
    // Taken before the name changes, for the comparison below: going from empty to "A" refreshes
    // the command, going from "A" to "AB" does not.
    const bool could = CanUpdate();
    SetValue(_templateName, name, "TemplateName");
    SetValue(_templateNameLength, static_cast<int>(_templateName.size()), "TemplateNameLength");
    if (could != CanUpdate())
        _updateCommand->Refresh();
}

void EditTemplateViewModel::Initialize(const std::shared_ptr<OverlayHolder>& holder, Action updateAction,
                                       Action closeAction)
{
    SetPreviewPage(holder ? holder->ListImage() : QUrl());
    // A null holder gives an empty name, which also makes the update command unavailable.
    SetTemplateName(holder ? holder->Title() : QString());
    _updateAction = std::move(updateAction);
    _closeAction = std::move(closeAction);
}

void EditTemplateViewModel::DoUpdate()
{
    // Tested again because DoUpdate is public and can be called without going through the command.
    if (_updateAction && CanUpdate())
        _updateAction();
}

void EditTemplateViewModel::DoCancel()
{
    if (_closeAction)
        _closeAction();
}

const Shared::Foundation::Qml::BindingTable<EditTemplateViewModel>& EditTemplateViewModel::Bindings()
{
    using VM = EditTemplateViewModel;
    static const auto table = Shared::Foundation::Qml::BindingTable<VM>()
                                  .Property("IsBusy", &VM::IsBusy)
                                  .Property("PreviewPage", &VM::PreviewPage)
                                  .Property("TemplateName", &VM::TemplateName, &VM::SetTemplateName)
                                  .Property("TemplateNameLength", &VM::TemplateNameLength)
                                  .Property("MaxTemplateNameLength", &VM::MaxTemplateNameLength)
                                  .Command("UpdateCommand", &VM::UpdateCommand)
                                  .Command("CancelCommand", &VM::CancelCommand);
    return table;
}

} // namespace Kestrova::Views::Dashboard::v2::BlankDocument::CreateTemplate
