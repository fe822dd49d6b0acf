/*
 * Keeps the state of a signature form and decides when it may be saved. The name, company and
 * drawing setters refresh the commands after a change, so the Save button follows the inputs.
 * Saving and cancelling only record an answer; the signature itself is built separately by
 * ExtractSignature.
 */
#include "Kv.App/Views/Parts/Dialogs/CreateSignatureViewModel.h"

#include "Kv.App/Framework/Views/Enums.h"
#include "Kv.App/Services/Signatures/SignatureService.h"

#include "Kv.DataModel/Cloud/Signatures/Signature.h"

namespace Kestrova::Views::Parts::Dialogs {

int CreateSignatureViewModel::Id() const
{
    return static_cast<int>(Framework::Views::ViewType::SignatureModal);
}

void CreateSignatureViewModel::SetName(const QString& value)
{
    SetValue(_name, value, "Name");
    RefreshCommands();
}

void CreateSignatureViewModel::SetCompany(const QString& value)
{
    SetValue(_company, value, "Company");
    RefreshCommands();
}

void CreateSignatureViewModel::SetPathData(Geometry value)
{
    // Compares pointers, not shapes: a drawing edited in place and set again goes unnoticed, while
    // an equal copy counts as a change.
    if (_pathData == value)
        return;
    _pathData = std::move(value);
    RaisePropertyChanged("PathData");
    RefreshCommands();
}

bool CreateSignatureViewModel::HasInk(const Geometry& geometry)
{
    return geometry && !geometry->Figures().empty();
}

bool CreateSignatureViewModel::CanSave() const
{
    // Trimming serves the test only. A name of two spaces counts as blank, but " Ann " passes and
    // is kept with its spaces.
    return !IsAnswered() && !_name.trimmed().isEmpty() && !_company.trimmed().isEmpty() && HasInk(_pathData);
}

void CreateSignatureViewModel::OnSave()
{
    // OnSave is public and can be called without the command, so the condition is tested again.
    if (CanSave())
        Complete(true);
}

void CreateSignatureViewModel::OnCancel()
{
    Complete(false);
}

void CreateSignatureViewModel::OnReset()
{
    SetName(QString());
    SetCompany(QString());
    // A fresh empty geometry is a different pointer from the current one, so SetPathData raises
    // its change even if the drawing was already empty.
    SetPathData(std::make_shared<Shared::Types::Geometry::PathGeometry2D>());
}

Services::Signatures::ISignatureService::SignaturePtr CreateSignatureViewModel::ExtractSignature() const
{
    // The clone keeps later changes to the form's drawing out of the record. CanSave is not
    // consulted here, so a null drawing is passed on as null.
    const auto record = ::Kestrova::Signature::Create(_name, _company, _pathData ? _pathData->Clone() : nullptr);
    return Services::Signatures::SignatureService::FromRecord(*record);
}

void CreateSignatureViewModel::RefreshCommands()
{
    CommandSave.Refresh();
    CommandCancel.Refresh();
    CommandReset.Refresh();
}

const Shared::Foundation::Qml::BindingTable<CreateSignatureViewModel>& CreateSignatureViewModel::Bindings()
{
    using VM = CreateSignatureViewModel;
    // Built on the first call and shared by all instances, which is why the accessors take the
    // view model as an argument.
    static const auto table = Shared::Foundation::Qml::BindingTable<VM>()
                                  .Property("Name", &VM::Name, &VM::SetName)
                                  .Property("Company", &VM::Company, &VM::SetCompany)
                                  .Property("Width", &VM::Width, &VM::SetWidth)
                                  .Property("Height", &VM::Height, &VM::SetHeight)
                                  .Property("HasDrawing", [](const VM& vm) { return HasInk(vm.PathData()); })
                                  .Command("CommandSave", &VM::CommandSave)
                                  .Command("CommandCancel", &VM::CommandCancel)
                                  .Command("CommandReset", &VM::CommandReset);
    return table;
}

} // namespace Kestrova::Views::Parts::Dialogs
