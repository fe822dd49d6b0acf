#include "Kv.App/Services/DocumentViewer/ViewerCanvasSettings.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.Shared.Diagnostics/Guard.h"

namespace Kestrova::Services::DocumentViewer {

namespace Keys = AppData::Settings::Keys;

ViewerCanvasSettings::ViewerCanvasSettings(std::shared_ptr<AppData::Settings::AppSettings> appSettings)
    : _appSettings(std::move(appSettings))
{
    Shared::Diagnostics::Guard::IsNotNull(_appSettings, "appSettings");
    // The setting changes through its observable (the settings page) or a
    // plain write; either way the viewer picks its tool again.
    if (const auto observable = _appSettings->ObservableBool(Keys::UseLegacyInk.Property)) {
        _connections.push_back(observable->Changed.Subscribe(
            [this](AppData::Settings::AppSettings* const&, const auto&) { UseLegacyInkChanged.Raise(); }));
    }
    _connections.push_back(_appSettings->PropertyChanged.Subscribe([this](const QString& name) {
        if (name == QLatin1String(Keys::UseLegacyInk.Property))
            UseLegacyInkChanged.Raise();
    }));
}

bool ViewerCanvasSettings::UseTouchToAnnotate() const
{
    return _appSettings->Get(Keys::UseTouchToAnnotate);
}

ViewerCanvasSettings::DoubleTapAction ViewerCanvasSettings::GetDoubleTapAction() const
{
    const auto stored = _appSettings->Get(Keys::DoubleTapAction);
    switch (stored) {
    case static_cast<int32_t>(DoubleTapAction::None):
    case static_cast<int32_t>(DoubleTapAction::Zoom):
    case static_cast<int32_t>(DoubleTapAction::Bookmark):
    case static_cast<int32_t>(DoubleTapAction::Menu):
        return static_cast<DoubleTapAction>(stored);
    default:
        return static_cast<DoubleTapAction>(Keys::DoubleTapAction.Default);
    }
}

bool ViewerCanvasSettings::UseLegacyInk() const
{
    return _appSettings->Get(Keys::UseLegacyInk);
}

void ViewerCanvasSettings::SetLastFreeTextWidth(double value)
{
    _appSettings->Set(Keys::LastFreeTextWidth, value);
}

void ViewerCanvasSettings::SetLastFreeTextHeight(double value)
{
    _appSettings->Set(Keys::LastFreeTextHeight, value);
}

} // namespace Kestrova::Services::DocumentViewer
