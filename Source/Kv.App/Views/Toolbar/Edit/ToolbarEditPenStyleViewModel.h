#pragma once

#include "Kv.App/Views/Toolbar/Edit/ToolEditorViewModel.h"

#include "Kv.Shared.Canvas.Tools.Model/Enums.h"

namespace Kestrova::Views::Toolbar::Edit {

// How a pen draws: standard, pressure-sensitive or calligraphy; a precision
// pen is shown with no style chosen. One flag per style for the tiles.
class ToolbarEditPenStyleViewModel : public ToolEditorViewModel
{
public:
    using PenTypes = Shared::Canvas::Tools::Model::PenType;

    // Throws ArgumentNullException ("tool").
    explicit ToolbarEditPenStyleViewModel(std::shared_ptr<KvPdfTool> tool);

    PenTypes PenType() const { return _penType; }
    void SetPenType(PenTypes value) { SetValue(_penType, value, "PenType"); }
    bool IsStandardPen() const { return _isStandardPen; }
    bool IsPressureSensitive() const { return _isPressureSensitive; }
    bool IsCalligraphyPen() const { return _isCalligraphyPen; }
    bool IsPrecisionPen() const { return _isPrecisionPen; }

    Shared::Foundation::Qml::BoundViewModel Bound() override;
    static const Shared::Foundation::Qml::BindingTable<ToolbarEditPenStyleViewModel>& Bindings();

protected:
    void OnToolPropertyChanged(const QString& name) override;
    void OnEditorPropertyChanged(const QString& name) override;

private:
    void SynchroniseFlags();

    PenTypes _penType = PenTypes::Standard;
    bool _isStandardPen = false;
    bool _isPressureSensitive = false;
    bool _isCalligraphyPen = false;
    bool _isPrecisionPen = false;
};

} // namespace Kestrova::Views::Toolbar::Edit
