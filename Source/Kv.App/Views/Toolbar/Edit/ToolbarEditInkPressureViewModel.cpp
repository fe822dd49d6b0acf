/*
 * Shows the tool's ink pressure as a percent, and whether its pen type uses pressure at all. The
 * constructor checks the pen type and then reads both values; later tool changes reread the one
 * concerned. Of the two, the pressure alone is written back.
 */
#include "Kv.App/Views/Toolbar/Edit/ToolbarEditInkPressureViewModel.h"

#include "Kv.App/Views/Toolbar/Edit/ToolEditorWrites.h"

#include "Kv.Shared.Canvas.Tools.Model/PenTypeExtensions.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"

namespace Kestrova::Views::Toolbar::Edit {

using Shared::Canvas::Tools::Model::PenType;

ToolbarEditInkPressureViewModel::ToolbarEditInkPressureViewModel(std::shared_ptr<KvPdfTool> tool)
    : ToolEditorViewModel(std::move(tool))
{
    // This comes before the first read, so an unknown pen type never reaches
    // HasPressureProperties. The test relies on the known types being numbered without gaps from
    // Standard to Precision.
    const int penType = static_cast<int>(Tool()->PenType());
    if (penType < static_cast<int>(PenType::Standard) || penType > static_cast<int>(PenType::Precision))
        throw Shared::Diagnostics::ArgumentOutOfRangeException("penType", penType, "The pen type is not known.");
    ReadFromTool([this] {
        ReadPressure();
        ReadIsPressureSensitiveEnabled();
    });
}

void ToolbarEditInkPressureViewModel::ReadPressure()
{
    SetPressure(ToPercent(Tool()->InkPressure().Value()));
}

// Derived from the pen type, so it has to be worked out again whenever PenType changes. The
// pressure value itself is left alone.
void ToolbarEditInkPressureViewModel::ReadIsPressureSensitiveEnabled()
{
    SetValue(_isPressureSensitiveEnabled,
             Shared::Canvas::Tools::Model::PenTypeExtensions::HasPressureProperties(Tool()->PenType()),
             "IsPressureSensitiveEnabled");
}

void ToolbarEditInkPressureViewModel::OnToolPropertyChanged(const QString& name)
{
    ReadFromTool([&] {
        if (name == QLatin1String("InkPressure"))
            ReadPressure();
        else if (name == QLatin1String("PenType"))
            ReadIsPressureSensitiveEnabled();
    });
}

void ToolbarEditInkPressureViewModel::OnEditorPropertyChanged(const QString& name)
{
    // IsPressureSensitiveEnabled is announced through SetValue as well, but it follows from the
    // pen type and has nothing to write.
    if (name != QLatin1String("Pressure"))
        return;
    // SetPressure stores any number unchecked. If 120 is entered, the field holds 120 until
    // ReadPressure brings back the percent the tool kept.
    ToolEditorWrites::Write([this] { Tool()->SetInkPressure(FromPercent(_pressure)); },
                            [this] { ReadFromTool([this] { ReadPressure(); }); });
}

Shared::Foundation::Qml::BoundViewModel ToolbarEditInkPressureViewModel::Bound()
{
    return Shared::Foundation::Qml::BoundViewModel::From(*this);
}

const Shared::Foundation::Qml::BindingTable<ToolbarEditInkPressureViewModel>& ToolbarEditInkPressureViewModel::Bindings()
{
    using VM = ToolbarEditInkPressureViewModel;
    static const auto table = Shared::Foundation::Qml::BindingTable<VM>()
                                  .Property("Pressure", &VM::Pressure, &VM::SetPressure)
                                  .Property("IsPressureSensitiveEnabled", &VM::IsPressureSensitiveEnabled);
    return table;
}

} // namespace Kestrova::Views::Toolbar::Edit
