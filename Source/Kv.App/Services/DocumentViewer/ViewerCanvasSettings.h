#pragma once

#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerServices.h"

#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <memory>
#include <vector>

namespace Kestrova::AppData::Settings {
class AppSettings;
}

namespace Kestrova::Services::DocumentViewer {

// The viewer's canvas settings, read from and written to the application's
// settings store as they stand at each call.
class ViewerCanvasSettings final : public Shared::Canvas::KestrovaCanvas::IViewerCanvasSettings
{
public:
    using DoubleTapAction = Shared::Canvas::KestrovaCanvas::DoubleTapAction;

    // Throws ArgumentNullException ("appSettings").
    explicit ViewerCanvasSettings(std::shared_ptr<AppData::Settings::AppSettings> appSettings);

    bool UseTouchToAnnotate() const override;
    // A stored number outside the known actions reads as Zoom, the default.
    DoubleTapAction GetDoubleTapAction() const override;
    bool UseLegacyInk() const override;
    bool AnimatePageTransitions() const override;
    void SetLastFreeTextWidth(double value) override;
    void SetLastFreeTextHeight(double value) override;

private:
    std::shared_ptr<AppData::Settings::AppSettings> _appSettings;
    std::vector<Shared::Types::Framework::EventConnection> _connections;
};

} // namespace Kestrova::Services::DocumentViewer
