#include "Kv.App/Views/Parts/Dialogs/Signature/SignatureViewModel.h"

#include "Kv.Shared.Canvas/Services/Geometry/PainterPathConversion.h"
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

QPainterPath SignatureViewModel::SignaturePath() const
{
    if (!_data->Path || !_data->Path->Data())
        return {};
    return Shared::Canvas::Services::Geometry::PainterPathConversion::ToPainterPath(*_data->Path->Data());
}

QString SignatureViewModel::SvgPath() const
{
    return ToSvgPath(SignaturePath());
}

Shared::Types::Color::ColorComponents SignatureViewModel::Fill() const
{
    return _data->Path ? _data->Path->Fill() : Shared::Types::Color::ColorComponents();
}

Shared::Types::Color::ColorComponents SignatureViewModel::Stroke() const
{
    return _data->Path ? _data->Path->Stroke() : Shared::Types::Color::ColorComponents();
}

double SignatureViewModel::StrokeThickness() const
{
    return _data->Path ? static_cast<double>(_data->Path->StrokeThickness().Value()) : 0.0;
}

QString SignatureViewModel::ToSvgPath(const QPainterPath& path)
{
    QString d;
    const auto number = [](double v) { return QString::number(v, 'f', 2); };
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement: d += QStringLiteral("M%1 %2 ").arg(number(e.x), number(e.y)); break;
        case QPainterPath::LineToElement: d += QStringLiteral("L%1 %2 ").arg(number(e.x), number(e.y)); break;
        case QPainterPath::CurveToElement:
            if (i + 2 < path.elementCount()) {
                const auto c2 = path.elementAt(i + 1);
                const auto end = path.elementAt(i + 2);
                d += QStringLiteral("C%1 %2 %3 %4 %5 %6 ")
                         .arg(number(e.x), number(e.y), number(c2.x), number(c2.y), number(end.x), number(end.y));
                i += 2;
            }
            break;
        case QPainterPath::CurveToDataElement: break;
        }
    }
    return d.trimmed();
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
