#pragma once

#include <functional>
#include <memory>

namespace Kestrova::AppData::Window {
class AppModelWindow;
class AppModelWindows;
} // namespace Kestrova::AppData::Window

namespace Kestrova::Shared::Canvas::Model::UI::State {
class ICanvasModelUI;
}

namespace Kestrova {

// Each window's canvas model, found from its window record, so a setting can
// reach every open window.
class WindowCanvasModels
{
public:
    using CanvasModel = Shared::Canvas::Model::UI::State::ICanvasModelUI;
    using CanvasModelSource = std::function<std::shared_ptr<CanvasModel>()>;

    // The window's scope calls it when it makes the window's record; the
    // source is asked on each use and may answer none.
    static void SetCanvasModelSource(const std::shared_ptr<AppData::Window::AppModelWindow>& window,
                                     CanvasModelSource source);
    static std::shared_ptr<CanvasModel> CanvasModelOf(const AppData::Window::AppModelWindow& window);

    // Runs action over the canvas model of every window in the list that has one.
    static void ApplySettingOnAllWindows(const AppData::Window::AppModelWindows& windows,
                                         const std::function<void(CanvasModel&)>& action);
};

} // namespace Kestrova
