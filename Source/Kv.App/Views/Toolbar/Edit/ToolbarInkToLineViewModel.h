#pragma once

#include "Kv.App/Views/Toolbar/Edit/ToolEditorViewModel.h"

namespace Kestrova::AppData {
class IAppModelApp;
}

namespace Kestrova::Views::Toolbar::Edit {

// Whether a pen's strokes are straightened into lines or recognised as
// shapes. The shape switch is hidden for the highlighter and wherever the
// application offers no shape recognition.
class ToolbarInkToLineViewModel : public ToolEditorViewModel
{
public:
    // Throws ArgumentNullException ("tool", then "appModelApp").
    ToolbarInkToLineViewModel(std::shared_ptr<AppData::IAppModelApp> appModelApp, std::shared_ptr<KvPdfTool> tool);

    bool IsInkToLine() const { return _isInkToLine; }
    void SetIsInkToLine(bool value) { SetValue(_isInkToLine, value, "IsInkToLine"); }
    bool IsInkToShape() const { return _isInkToShape; }
    void SetIsInkToShape(bool value) { SetValue(_isInkToShape, value, "IsInkToShape"); }
    bool IsHideInkToShape() const { return _isHideInkToShape; }

    Shared::Foundation::Qml::BoundViewModel Bound() override;
    static const Shared::Foundation::Qml::BindingTable<ToolbarInkToLineViewModel>& Bindings();

protected:
    void OnToolPropertyChanged(const QString& name) override;
    void OnEditorPropertyChanged(const QString& name) override;
    void OnDispose() override;

private:
    void ReadIsHideInkToShape();

    std::shared_ptr<AppData::IAppModelApp> _appModelApp;
    Shared::Types::Framework::EventConnection _appChanged;
    bool _isInkToLine = false;
    bool _isInkToShape = false;
    bool _isHideInkToShape = false;
};

} // namespace Kestrova::Views::Toolbar::Edit
