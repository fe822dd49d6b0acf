#pragma once

// First: the viewer's headers name Services:: relative to the canvas namespaces.
#include "Kv.Shared.Canvas.Tools/ViewerInput/DocumentInputHandlerFactory.h"

#include "Kv.Shared.Canvas.Tools/ToolPathBase.h"
#include "Kv.Shared.Services/DependencyInjection/Container.h"

#include <memory>

namespace Kestrova::Shared::Canvas::Services::Input {
class IInputTransformerService;
}

namespace Kestrova::Services::Tools {

// Registers what the window's note, sound, bookmark and markup library
// tools need beyond the window's other services: the window's sound service
// (ISoundService, its dialogs over the process's template engine), and for
// the process the cache service (ICacheService), the clipboard
// (ClipboardService) and the markup library (IMarkupLibraryService). The
// library reads its file once the file system service is initialised.
void RegisterWindowToolServices(::Kestrova::Shared::Services::DependencyInjection::Container& container);

// What the window's factory already made for its other rows; all required.
struct WindowToolRowServices
{
    std::shared_ptr<::Kestrova::Shared::Canvas::Tools::Services::ICanvasVisualToolIconService> ToolIconService;
    std::shared_ptr<::Kestrova::Shared::Canvas::Tools::Services::IEraserSettings> EraserSettings;
    std::shared_ptr<::Kestrova::Shared::Canvas::Services::Input::IInputTransformerService> InputTransformer;
    ::Kestrova::Shared::Canvas::Tools::ToolPathBase::EraserFactory Eraser;
};

// Gives the window's factory the note, sound, bookmark, markup library and
// lasso rows, over the window's services resolved through resolver (those
// RegisterWindowToolServices adds among them). Fails naming the first
// missing service.
void AddWindowToolRows(::Kestrova::Shared::Canvas::Tools::ViewerInput::DocumentInputHandlerFactory& factory,
                       const ::Kestrova::Shared::Services::DependencyInjection::Resolver& resolver,
                       const WindowToolRowServices& services);

} // namespace Kestrova::Services::Tools
