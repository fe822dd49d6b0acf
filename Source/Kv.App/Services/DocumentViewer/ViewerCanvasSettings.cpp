/*
 * Connects the application's settings store to the canvas. Getters and setters go straight to the
 * store by key and keep no copy, while the constructor ties three of the keys to the change events
 * the viewer listens to.
 */
#include "Kv.App/Services/DocumentViewer/ViewerCanvasSettings.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.Shared.Diagnostics/Guard.h"

namespace Kestrova::Services::DocumentViewer {

namespace Keys = AppData::Settings::Keys;

ViewerCanvasSettings::ViewerCanvasSettings(std::shared_ptr<AppData::Settings::AppSettings> appSettings)
    : _appSettings(std::move(appSettings))
{
    Shared::Diagnostics::Guard::IsNotNull(_appSettings, "appSettings");
    // These settings change through their observables (the settings page)
    // or a plain write; either way the viewer hears of it once. An observable
    // follows every write of its key, so it alone is listened to.
    const auto announce = [this](const char* property, Shared::Types::Framework::Event<>& changed) {
        // One source is chosen for each key: with both subscribed, a single write of an observable
        // key would raise the event twice.
        if (const auto observable = _appSettings->ObservableBool(property)) {
            // The reference points to an event of this object, not to a local, so it stays valid
            // after the constructor returns.
            _connections.push_back(observable->Changed.Subscribe(
                [&changed](AppData::Settings::AppSettings* const&, const auto&) { changed.Raise(); }));
            return;
        }
        // PropertyChanged carries the name of the setting that changed, so the handler has to
        // filter by name. It keeps the bare pointer, so the key's name must live as long as the
        // subscription.
        _connections.push_back(_appSettings->PropertyChanged.Subscribe([property, &changed](const QString& name) {
            if (name == QLatin1String(property))
                changed.Raise();
        }));
    };
    // Only these three are announced; a new double-tap action is picked up the next time it is
    // read.
    announce(Keys::UseLegacyInk.Property, UseLegacyInkChanged);
    announce(Keys::UseTouchToAnnotate.Property, UseTouchToAnnotateChanged);
    announce(Keys::AnimatePageTransitions.Property, AnimatePageTransitionsChanged);
}

bool ViewerCanvasSettings::UseTouchToAnnotate() const
{
    return _appSettings->Get(Keys::UseTouchToAnnotate);
}

ViewerCanvasSettings::DoubleTapAction ViewerCanvasSettings::GetDoubleTapAction() const
{
    const auto stored = _appSettings->Get(Keys::DoubleTapAction);
    // The store holds a plain number, and a cast alone would let an unknown one through as an
    // action without a name. A new action needs its own case here, or it will read as the default.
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

bool ViewerCanvasSettings::AnimatePageTransitions() const
{
    return _appSettings->Get(Keys::AnimatePageTransitions);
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
