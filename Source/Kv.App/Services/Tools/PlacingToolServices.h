#pragma once

// First: the viewer's headers name Services:: relative to the canvas namespaces.
#include "Kv.Shared.Canvas.Tools/ViewerInput/DocumentInputHandlerFactory.h"

#include "Kv.App/Controls/DocumentViewer/Tools/Helpers/FreeTextInputFactory.h"
#include "Kv.App/Controls/DocumentViewer/Tools/Helpers/TextInputFactory.h"
#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/ShapeToolPorts.h"
#include "Kv.App/Services/Camera/CameraService.h"
#include "Kv.App/Services/IDialogService.h"
#include "Kv.App/Services/Signatures/ISignatureService.h"

#include "Kv.DataModel.Win10/Services/FileSystemService/IFileSystemService.h"
#include "Kv.DataModel/AppData/UI/IToolbarState.h"
#include "Kv.Shared.Document/Services/Geometry/IGeometryService.h"

#include <functional>
#include <memory>

namespace Kestrova::Shared::Canvas::Model::UI::State {
class ICanvasModelUI;
}

namespace Kestrova::Services::Tools {

// What every placing tool of a window is made with; all required.
struct PlacingToolServices
{
    std::shared_ptr<::Kestrova::Shared::Canvas::Tools::Services::ICanvasVisualToolIconService> ToolIconService;
    std::shared_ptr<::Kestrova::Shared::Canvas::Tools::Services::IEraserSettings> EraserSettings;
    ::Kestrova::Controls::EraserFactory Eraser;
    std::shared_ptr<::Kestrova::Shared::Canvas::Model::UI::State::ICanvasModelUI> CanvasModelUI;
    std::shared_ptr<::Kestrova::Services::Signatures::ISignatureService> SignatureService;
    std::shared_ptr<::Kestrova::AppData::UI::IToolbarState> Toolbar;
    std::shared_ptr<::Kestrova::Shared::Document::Services::Geometry::IGeometryService> GeometryService;
    std::shared_ptr<::Kestrova::Services::IFileSystemService> FileSystemService;
    std::shared_ptr<::Kestrova::Services::IDialogService> DialogService;
    std::shared_ptr<::Kestrova::Services::ICameraService> CameraService;
    std::shared_ptr<::Kestrova::Controls::IFreeTextInputFactory> FreeTextInputFactory;
    std::shared_ptr<::Kestrova::Controls::ITextInputFactory> TextInputFactory;
    // The family to show for a tool's family (the text-box container's).
    std::function<QString(const QString&)> UsableFontFamily;
};

// Gives the factory its rows for the signature, text insert, callout and
// the two image tools: a new tool per call with the record set, wrapped
// for the viewer. Fails naming the first missing service.
void AddPlacingToolRows(::Kestrova::Shared::Canvas::Tools::ViewerInput::DocumentInputHandlerFactory& factory,
                        const PlacingToolServices& services);

} // namespace Kestrova::Services::Tools
