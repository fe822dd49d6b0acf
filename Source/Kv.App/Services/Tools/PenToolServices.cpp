#include "Kv.App/Services/Tools/PenToolServices.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/Services/Tools/VisualToolIconService.h"

#include "Kv.Shared.Diagnostics/Guard.h"

namespace Kestrova::Services::Tools {

using Shared::Diagnostics::Guard;

AppInkToolSettings::AppInkToolSettings(std::shared_ptr<AppData::Settings::AppSettings> appSettings)
    : _appSettings(std::move(appSettings))
{
    Guard::IsNotNull(_appSettings, "appSettings");
}

bool AppInkToolSettings::EraserErasesAllAnnotations() const
{
    return _appSettings->Get(AppData::Settings::Keys::EraserErasesAllAnnotations);
}

bool AppInkToolSettings::GlobalPartialErase() const { return _appSettings->Get(AppData::Settings::Keys::GlobalPartialErase); }

bool AppInkToolSettings::IsGroupInkStrokesEnable() const
{
    return _appSettings->Get(AppData::Settings::Keys::IsGroupInkStrokesEnable);
}

int AppInkToolSettings::GroupInkStrokesTime() const
{
    return _appSettings->Get(AppData::Settings::Keys::GroupInkStrokesTime);
}

bool AppInkToolSettings::IsInkSmoothing() const { return _appSettings->Get(AppData::Settings::Keys::IsInkSmoothing); }

CanvasToolIcon::CanvasToolIcon(std::shared_ptr<VisualToolIconService> toolIconService)
    : _toolIconService(std::move(toolIconService))
{
    Guard::IsNotNull(_toolIconService, "toolIconService");
}

void CanvasToolIcon::SetState(Shared::Canvas::Tools::Services::VisualToolIconState state)
{
    using Canvas = Shared::Canvas::Tools::Services::VisualToolIconState;
    switch (state) {
    case Canvas::Hidden:
        _toolIconService->Set(VisualToolIconState::Exited);
        break;
    case Canvas::WaitingForInput:
        _toolIconService->Set(VisualToolIconState::WaitingForInput);
        break;
    case Canvas::Annotating:
        _toolIconService->Set(VisualToolIconState::Annotating);
        break;
    }
}

} // namespace Kestrova::Services::Tools
