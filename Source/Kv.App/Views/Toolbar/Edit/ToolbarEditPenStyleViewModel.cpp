/*
 * Keeps the editor's pen type and the tool's in step and derives one flag per style from it. A
 * choice in the editor reaches the tool through OnEditorPropertyChanged; a change on the tool
 * comes back through OnToolPropertyChanged, inside ReadFromTool. Both paths end in
 * SynchroniseFlags, so the tiles follow whichever side moved.
 */
#include "Kv.App/Views/Toolbar/Edit/ToolbarEditPenStyleViewModel.h"

namespace Kestrova::Views::Toolbar::Edit {

ToolbarEditPenStyleViewModel::ToolbarEditPenStyleViewModel(std::shared_ptr<KvPdfTool> tool)
    : ToolEditorViewModel(std::move(tool))
{
    ReadFromTool([this] { SetPenType(Tool()->PenType()); });
    // The flags start false while the type starts as Standard, so they are computed here even when
    // the tool's type equals that default.
    SynchroniseFlags();
}

void ToolbarEditPenStyleViewModel::SynchroniseFlags()
{
    // Every flag is compared with the same field, so at most one is true: Precision sets
    // IsPrecisionPen and turns the other three off.
    SetValue(_isCalligraphyPen, _penType == PenTypes::Calligraphy, "IsCalligraphyPen");
    SetValue(_isStandardPen, _penType == PenTypes::Standard, "IsStandardPen");
    SetValue(_isPressureSensitive, _penType == PenTypes::Pressure, "IsPressureSensitive");
    SetValue(_isPrecisionPen, _penType == PenTypes::Precision, "IsPrecisionPen");
}

void ToolbarEditPenStyleViewModel::OnToolPropertyChanged(const QString& name)
{
    if (name != QLatin1String("PenType"))
        return;
    ReadFromTool([this] {
        SetPenType(Tool()->PenType());
        SynchroniseFlags();
    });
}

void ToolbarEditPenStyleViewModel::OnEditorPropertyChanged(const QString& name)
{
    // The flag names raised by SynchroniseFlags stop here.
    if (name != QLatin1String("PenType"))
        return;
    Tool()->SetPenType(_penType);
    SynchroniseFlags();
}

Shared::Foundation::Qml::BoundViewModel ToolbarEditPenStyleViewModel::Bound()
{
    return Shared::Foundation::Qml::BoundViewModel::From(*this);
}

const Shared::Foundation::Qml::BindingTable<ToolbarEditPenStyleViewModel>& ToolbarEditPenStyleViewModel::Bindings()
{
    using VM = ToolbarEditPenStyleViewModel;
    static const auto table = Shared::Foundation::Qml::BindingTable<VM>()
                                  .Property("PenType", &VM::PenType, &VM::SetPenType)
                                  .Property("IsStandardPen", &VM::IsStandardPen)
                                  .Property("IsPressureSensitive", &VM::IsPressureSensitive)
                                  .Property("IsCalligraphyPen", &VM::IsCalligraphyPen)
                                  .Property("IsPrecisionPen", &VM::IsPrecisionPen);
    return table;
}

} // namespace Kestrova::Views::Toolbar::Edit
