#pragma once

#include "Kv.App/Services/Signatures/ISignatureService.h"

#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/ViewModelBase2.h"

#include <QPainterPath>

#include <memory>

namespace Kestrova::Views::Parts::Dialogs {

// One banked signature as a list shows it.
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
    // The ink for display; empty without ink.
    QPainterPath SignaturePath() const;
    // The same as SVG path data, for QML shapes.
    QString SvgPath() const;
    Shared::Types::Color::ColorComponents Fill() const;
    Shared::Types::Color::ColorComponents Stroke() const;
    double StrokeThickness() const;

    static QString ToSvgPath(const QPainterPath& path);

    static const Shared::Foundation::Qml::BindingTable<SignatureViewModel>& Bindings();

private:
    std::shared_ptr<const Signature> _data;
    QString _name;
    QString _company;
    bool _isDisplayName = false;
    int _index = 0;
};

} // namespace Kestrova::Views::Parts::Dialogs
