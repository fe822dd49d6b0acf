/*
 * Lets the page ink managers read and change application state through one object. Reads go
 * straight to the UI model and the settings with nothing cached here, and writes go to the UI
 * model, the input counter or the optional callbacks. The constructor also relays changes from the
 * UI model and the settings as this object's own PropertyChanged, so listeners need to subscribe
 * only here.
 */
#include "Kv.Shared.Canvas/KestrovaCanvas/Helpers/CanvasPageInkState.h"

#include "Kv.Shared.Canvas.Model/UI/State/ICanvasModelUI.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerServices.h"
#include "Kv.Shared.Canvas/Services/Input/IInputCounterService.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

namespace Kestrova::Shared::Canvas::KestrovaCanvas::Helpers {

using Model::UI::State::EditMode;

CanvasPageInkState::CanvasPageInkState(std::shared_ptr<Model::UI::State::ICanvasModelUI> canvasModelUI,
                                       std::shared_ptr<IViewerCanvasSettings> canvasSettings,
                                       std::shared_ptr<Services::Input::IInputCounterService> inputCounterService,
                                       std::function<void()> incrementInkToLineUseCount,
                                       std::function<void()> hideToolIcon)
    : _canvasModelUI(std::move(canvasModelUI)), _canvasSettings(std::move(canvasSettings)),
      _inputCounterService(std::move(inputCounterService)),
      _incrementInkToLineUseCount(std::move(incrementInkToLineUseCount)), _hideToolIcon(std::move(hideToolIcon))
{
    // The members are tested because the parameters were moved from, and before the subscriptions
    // below, which dereference two of them.
    if (!_canvasModelUI)
        throw Diagnostics::ArgumentNullException(QStringLiteral("canvasModelUI"));
    if (!_canvasSettings)
        throw Diagnostics::ArgumentNullException(QStringLiteral("canvasSettings"));
    if (!_inputCounterService)
        throw Diagnostics::ArgumentNullException(QStringLiteral("inputCounterService"));
    _uiConnection = _canvasModelUI->PropertyChanged.Subscribe([this](const QString& name) {
        // Other UI properties are dropped; these two pass on under the same name.
        if (name == QStringLiteral("CurrentTool") || name == QStringLiteral("IsLightDismissMenuPresent"))
            PropertyChanged.Raise(name);
    });
    // The settings event carries no name, so one is supplied here.
    _settingsConnection = _canvasSettings->UseTouchToAnnotateChanged.Subscribe(
        [this] { PropertyChanged.Raise(QStringLiteral("UseTouchToAnnotate")); });
}

bool CanvasPageInkState::UseTouchToAnnotate() const
{
    return _canvasSettings->UseTouchToAnnotate();
}

bool CanvasPageInkState::IsLightDismissMenuPresent() const
{
    return _canvasModelUI->IsLightDismissMenuPresent();
}

void CanvasPageInkState::SetInkCanvasInUse(bool value)
{
    // False sets None whatever mode was active before, since the earlier mode is not remembered.
    _canvasModelUI->SetActiveEditMode(value ? EditMode::MicrosoftInkCanvasInUse : EditMode::None);
}

void CanvasPageInkState::IncrementInkToLineUseCount()
{
    // An empty callback makes this do nothing, whereas calling an empty std::function would throw.
    if (_incrementInkToLineUseCount)
        _incrementInkToLineUseCount();
}

void CanvasPageInkState::HideToolIcon()
{
    if (_hideToolIcon)
        _hideToolIcon();
}

void CanvasPageInkState::AddPenInput(int count)
{
    _inputCounterService->AddPenInput(count);
}

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::Helpers
