#pragma once

#include "Kv.Shared.Services/DependencyInjection/Container.h"

namespace Kestrova::Services::AppLaunch {

// Registers the document viewer's services, one per window, and the
// viewer's bag of them (DocumentViewerViewModel), a new one per request.
// Their factories resolve from the window: the display
// (AppData::UI::DocumentHostDisplay), the settings store
// (AppData::Settings::AppSettings), the window's UI state
// (AppData::UI::AppModelUI) and the input-handler factory
// (IDocumentInputHandlerFactory), which others register.
void RegisterDocumentViewerServices(Shared::Services::DependencyInjection::Container& container);

} // namespace Kestrova::Services::AppLaunch
