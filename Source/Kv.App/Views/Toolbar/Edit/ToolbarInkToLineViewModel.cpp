/*
 * Links two ink switches to a tool and works out whether the shape switch is hidden. The switches
 * travel both ways between tool and editor, while the hidden state is derived from the tool's type
 * and a setting of the app model, and is worked out again when either reports a change. The app
 * model is watched from construction until OnDispose.
 */
#include "Kv.App/Views/Toolbar/Edit/ToolbarInkToLineViewModel.h"

#include "Kv.DataModel/AppData/App/AppModelApp.h"

#include "Kv.Shared.Diagnostics/Guard.h"

namespace Kestrova::Views::Toolbar::Edit {

ToolbarInkToLineViewModel::ToolbarInkToLineViewModel(std::shared_ptr<AppData::IAppModelApp> appModelApp,
                                                     std::shared_ptr<KvPdfTool> tool)
    : ToolEditorViewModel(std::move(tool)), _appModelApp(std::move(appModelApp))
{
    // Must come before the read below, which already asks the app model through
    // ReadIsHideInkToShape.
    Shared::Diagnostics::Guard::IsNotNull(_appModelApp, "appModelApp");
    ReadFromTool([this] {
        ReadIsHideInkToShape();
        SetIsInkToLine(Tool()->IsInkToLine());
        SetIsInkToShape(Tool()->IsInkToShape());
    });
    _appChanged = _appModelApp->PropertyChanged.Subscribe([this](const QString& name) {
        if (name == QLatin1String("IsInkToShapeEnabled"))
            ReadIsHideInkToShape();
    });
}

void ToolbarInkToLineViewModel::ReadIsHideInkToShape()
{
    // Either reason is enough: a HighlightPen hides the switch even with the setting on, and
    // another type shows it only while the setting is on. OnEditorPropertyChanged ignores this
    // property, so the app model's handler can call this method without ReadFromTool.
    const bool hide =
        Tool()->Type() == Shared::Canvas::Tools::Model::KvPdfToolType::HighlightPen || !_appModelApp->IsInkToShapeEnabled();
    SetValue(_isHideInkToShape, hide, "IsHideInkToShape");
}

void ToolbarInkToLineViewModel::OnToolPropertyChanged(const QString& name)
{
    ReadFromTool([&] {
        if (name == QLatin1String("IsInkToShape")) {
            // Shape recognition may have changed the line flag with it.
            SetIsInkToShape(Tool()->IsInkToShape());
            SetIsInkToLine(Tool()->IsInkToLine());
        } else if (name == QLatin1String("IsInkToLine")) {
            SetIsInkToLine(Tool()->IsInkToLine());
        } else if (name == QLatin1String("Type")) {
            ReadIsHideInkToShape();
        }
    });
}

void ToolbarInkToLineViewModel::OnEditorPropertyChanged(const QString& name)
{
    if (name == QLatin1String("IsInkToLine"))
        Tool()->SetIsInkToLine(_isInkToLine);
    else if (name == QLatin1String("IsInkToShape"))
        Tool()->SetIsInkToShape(_isInkToShape);
}

void ToolbarInkToLineViewModel::OnDispose()
{
    // The handler holds a plain this, and the shared app model can outlive this object, so later
    // notifications must not reach it.
    _appChanged.Disconnect();
}

Shared::Foundation::Qml::BoundViewModel ToolbarInkToLineViewModel::Bound()
{
    return Shared::Foundation::Qml::BoundViewModel::From(*this);
}

const Shared::Foundation::Qml::BindingTable<ToolbarInkToLineViewModel>& ToolbarInkToLineViewModel::Bindings()
{
    using VM = ToolbarInkToLineViewModel;
    static const auto table = Shared::Foundation::Qml::BindingTable<VM>()
                                  .Property("IsInkToLine", &VM::IsInkToLine, &VM::SetIsInkToLine)
                                  .Property("IsInkToShape", &VM::IsInkToShape, &VM::SetIsInkToShape)
                                  .Property("IsHideInkToShape", &VM::IsHideInkToShape);
    return table;
}

} // namespace Kestrova::Views::Toolbar::Edit
