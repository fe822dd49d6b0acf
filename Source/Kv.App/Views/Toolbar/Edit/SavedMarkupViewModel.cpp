/*
 * Presents one saved markup to QML, with data that must not be null and a bitmap that can be set
 * later.
 */
#include "Kv.App/Views/Toolbar/Edit/SavedMarkupViewModel.h"

#include "Kv.Shared.Diagnostics/Guard.h"

namespace Kestrova::Views::Toolbar::Edit {

SavedMarkupViewModel::SavedMarkupViewModel(std::shared_ptr<::Kestrova::SavedMarkup> data) : _data(std::move(data))
{
    Shared::Diagnostics::Guard::IsNotNull(_data, "data");
}

void SavedMarkupViewModel::SetBitmap(QImage value)
{
    _bitmap = std::move(value);
    RaisePropertyChanged("Bitmap");
}

const Shared::Foundation::Qml::BindingTable<SavedMarkupViewModel>& SavedMarkupViewModel::Bindings()
{
    using VM = SavedMarkupViewModel;
    // Built on first use and shared by all instances. HasBitmap is worked out from the image when
    // read, so there is no flag to keep in step.
    static const auto table = Shared::Foundation::Qml::BindingTable<VM>()
                                  .Property("Id", &VM::Id)
                                  .Property("Index", &VM::Index)
                                  .Property("HasBitmap", [](const VM& vm) { return !vm.Bitmap().isNull(); });
    return table;
}

} // namespace Kestrova::Views::Toolbar::Edit
