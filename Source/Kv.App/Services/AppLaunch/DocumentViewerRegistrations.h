#pragma once

#include "Kv.Shared.Services/DependencyInjection/Container.h"

namespace Kestrova::Services::AppLaunch {

// Registers the document viewer's services, one per window, and the
// viewer's bag of them (DocumentViewerViewModel), a new one per request.
// Their factories resolve what others register: the display
// (AppData::UI::DocumentHostDisplay), the settings store
// (AppData::Settings::AppSettings), the canvas state (ICanvasModelUI), the
// pointer state (ICanvasPointerState), the thread dispatcher
// (IThreadDispatcher), the input-handler factory
// (IDocumentInputHandlerFactory), and for the selection the canvas settings
// (ICanvasSettings), the window's registrar (IAppModelWindowRegistrar),
// legacy modals (ILegacyModalService), keys (KeyboardShortcutManager) and
// sound service (ISoundService).
void RegisterDocumentViewerServices(Shared::Services::DependencyInjection::Container& container);
// The viewer's features (forms, bookmarks by double tap, the recording
// icon, tool switching, usage counts), each an IDocumentViewerFeature, one
// per window; the tools state, the campaign and the window's AppModelUI
// are resolved from others.
void RegisterDocumentViewerFeatures(Shared::Services::DependencyInjection::Container& container);

} // namespace Kestrova::Services::AppLaunch
