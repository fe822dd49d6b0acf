#pragma once

#include "Kv.App/Services/Signatures/ISignatureService.h"

#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/ViewModelBase2.h"

#include <memory>

namespace Kestrova::Views::Parts::Dialogs {

// One banked signature as a list shows it. Only what its callers use so far
// is declared; the signature forms' owner declares the rest.
class SignatureViewModel : public Shared::Foundation::ViewModelBase2
{
public:
    using Signature = Services::Signatures::Signature;

    // Throws ArgumentNullException ("signature").
    explicit SignatureViewModel(std::shared_ptr<const Signature> signature);

    const std::shared_ptr<const Signature>& Data() const { return _data; }
    const QString& Name() const { return _name; }
    void SetName(const QString& value);
    bool IsDisplayName() const { return _isDisplayName; }
    const QString& Company() const { return _company; }
    void SetCompany(const QString& value) { SetValue(_company, value, "Company"); }
    // The position the owning list gives it.
    int Index() const { return _index; }
    void SetIndex(int value) { SetValue(_index, value, "Index"); }
    // None for a signature without ink.
    const std::shared_ptr<Shared::Document::Geometry::Elements::Path2D>& PathGeometry() const { return _data->Path; }

    static const Shared::Foundation::Qml::BindingTable<SignatureViewModel>& Bindings();

private:
    std::shared_ptr<const Signature> _data;
    QString _name;
    QString _company;
    bool _isDisplayName = false;
    int _index = 0;
};

} // namespace Kestrova::Views::Parts::Dialogs
