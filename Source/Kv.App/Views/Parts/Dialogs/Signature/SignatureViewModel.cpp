#include "Kv.App/Views/Parts/Dialogs/Signature/SignatureViewModel.h"

#include "Kv.Shared.Diagnostics/Guard.h"

namespace Kestrova::Views::Parts::Dialogs {

SignatureViewModel::SignatureViewModel(std::shared_ptr<const Signature> signature) : _data(std::move(signature))
{
    Shared::Diagnostics::Guard::IsNotNull(_data, "signature");
    SetName(_data->Name);
    _company = _data->Company;
}

void SignatureViewModel::SetName(const QString& value)
{
    SetValue(_name, value, "Name");
    SetValue(_isDisplayName, !_name.isEmpty(), "IsDisplayName");
}

const Shared::Foundation::Qml::BindingTable<SignatureViewModel>& SignatureViewModel::Bindings()
{
    using VM = SignatureViewModel;
    static const auto table = Shared::Foundation::Qml::BindingTable<VM>()
                                  .Property("Name", &VM::Name)
                                  .Property("IsDisplayName", &VM::IsDisplayName)
                                  .Property("Company", &VM::Company)
                                  .Property("Index", &VM::Index);
    return table;
}

} // namespace Kestrova::Views::Parts::Dialogs
