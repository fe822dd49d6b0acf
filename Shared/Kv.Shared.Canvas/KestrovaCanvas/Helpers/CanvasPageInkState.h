#pragma once

#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerPageInkManager.h"

#include <functional>
#include <memory>

namespace Kestrova::Shared::Canvas::Model::UI::State {
class ICanvasModelUI;
}

namespace Kestrova::Shared::Canvas::KestrovaCanvas {
class IViewerCanvasSettings;
}

namespace Kestrova::Shared::Canvas::Services::Input {
class IInputCounterService;
}

namespace Kestrova::Shared::Canvas::KestrovaCanvas::Helpers {

// The application's state as the page ink managers read it: the UI state
// (light-dismiss menus, the current tool, the edit mode), the canvas
// settings and the input counters. incrementInkToLineUseCount counts a
// smart-ink shape or line, hideToolIcon hides the floating tool icon; either
// may be empty.
class CanvasPageInkState final : public IPageInkState
{
public:
    CanvasPageInkState(std::shared_ptr<Model::UI::State::ICanvasModelUI> canvasModelUI,
                       std::shared_ptr<IViewerCanvasSettings> canvasSettings,
                       std::shared_ptr<Services::Input::IInputCounterService> inputCounterService,
                       std::function<void()> incrementInkToLineUseCount = {},
                       std::function<void()> hideToolIcon = {});

    bool UseTouchToAnnotate() const override;
    bool IsLightDismissMenuPresent() const override;
    void SetInkCanvasInUse(bool value) override;
    void IncrementInkToLineUseCount() override;
    void AddPenInput(int count) override;
    void HideToolIcon() override;

private:
    std::shared_ptr<Model::UI::State::ICanvasModelUI> _canvasModelUI;
    std::shared_ptr<IViewerCanvasSettings> _canvasSettings;
    std::shared_ptr<Services::Input::IInputCounterService> _inputCounterService;
    std::function<void()> _incrementInkToLineUseCount;
    std::function<void()> _hideToolIcon;
    Types::Framework::EventConnection _uiConnection;
    Types::Framework::EventConnection _settingsConnection;
};

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::Helpers
