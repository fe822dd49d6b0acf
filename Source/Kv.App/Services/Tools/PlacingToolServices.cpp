/*
 * Registers the tools that place something on a page: signatures, inserted text, callouts and
 * images from a file or the camera. All the services are checked first, then one row per tool type
 * is set on the factory. A row builds a new tool from its captured services when called, gives it
 * the record where the tool needs more than a type, and passes it through a shared helper that
 * sets the type and wraps it for the viewer.
 */
#include "Kv.App/Services/Tools/PlacingToolServices.h"

#include "Kv.App/Controls/DocumentViewer/Tools/CalloutTool.h"
#include "Kv.App/Controls/DocumentViewer/Tools/ImageInsertTools.h"
#include "Kv.App/Controls/DocumentViewer/Tools/SignatureTool.h"
#include "Kv.App/Controls/DocumentViewer/Tools/TextInsertTool.h"
#include "Kv.App/Controls/DocumentViewer/Tools/ViewerAdapters/ShapeToolViewerInput.h"

#include "Kv.Shared.Diagnostics/Guard.h"

namespace Kestrova::Services::Tools {

using Controls::ShapeToolInputHandler;
using Shared::Canvas::Tools::Model::KvPdfTool;
using Shared::Canvas::Tools::Model::KvPdfToolType;
using Shared::Diagnostics::Guard;
using ToolRecord = std::shared_ptr<KvPdfTool>;

namespace {

std::shared_ptr<Shared::Canvas::KestrovaCanvas::IDocumentInputHandler>
Wrap(std::shared_ptr<Shared::Canvas::Tools::ToolBase> tool, const ToolRecord& record)
{
    // The type must be set before the next line, which moves the tool into the handler and leaves
    // this pointer empty. Neither the tool nor the record may be null.
    tool->SetType(record->Type());
    return std::make_shared<ShapeToolInputHandler>(std::move(tool));
}

} // namespace

void AddPlacingToolRows(Shared::Canvas::Tools::ViewerInput::DocumentInputHandlerFactory& factory,
                        const PlacingToolServices& services)
{
    // All the checks come before the first row is set, so a missing service leaves the factory
    // without a partial set of placing tools.
    Guard::IsNotNull(services.ToolIconService, "toolIconService");
    Guard::IsNotNull(services.EraserSettings, "eraserSettings");
    Guard::IsNotNull(services.CanvasModelUI, "canvasModelUI");
    Guard::IsNotNull(services.SignatureService, "signatureService");
    Guard::IsNotNull(services.Toolbar, "toolbar");
    Guard::IsNotNull(services.GeometryService, "geometryService");
    Guard::IsNotNull(services.FileSystemService, "fileSystemService");
    Guard::IsNotNull(services.DialogService, "dialogService");
    Guard::IsNotNull(services.CameraService, "cameraService");
    Guard::IsNotNull(services.FreeTextInputFactory, "freeTextInputFactory");
    Guard::IsNotNull(services.TextInputFactory, "textInputFactory");
    Guard::IsNotNull(services.UsableFontFamily, "textInputUiContainer");
    // Each row captures its own copy of this struct, so the services live as long as the rows do,
    // whatever happens to the caller's struct.
    const PlacingToolServices s = services;
    factory.SetHandlerCreator(KvPdfToolType::Signature, [s](const ToolRecord& record) {
        return Wrap(std::make_shared<Controls::SignatureTool>(s.ToolIconService, s.SignatureService, s.Toolbar,
                                                              s.GeometryService, s.EraserSettings, s.Eraser),
                    record);
    });
    factory.SetHandlerCreator(KvPdfToolType::TextInsert, [s](const ToolRecord& record) {
        auto tool = std::make_shared<Controls::TextInsertTool>(s.ToolIconService, s.EraserSettings, s.Eraser,
                                                               s.CanvasModelUI, s.FreeTextInputFactory,
                                                               s.UsableFontFamily);
        // Text insertion gets the whole record first, then Wrap sets the type, so the record's
        // type is what is applied last.
        tool->SetTool(record);
        return Wrap(tool, record);
    });
    factory.SetHandlerCreator(KvPdfToolType::Callout, [s](const ToolRecord& record) {
        // Callouts use TextInputFactory, while text insertion uses FreeTextInputFactory; the two
        // tools share the font check but not the input factory, so the factories can't be swapped.
        auto tool = std::make_shared<Controls::CalloutTool>(s.ToolIconService, s.EraserSettings, s.Eraser,
                                                            s.TextInputFactory, s.UsableFontFamily);
        tool->SetTool(record);
        return Wrap(tool, record);
    });
    // Image tools are given just the record's type through Wrap, not the record itself.
    factory.SetHandlerCreator(KvPdfToolType::ImageInsertFromFile, [s](const ToolRecord& record) {
        return Wrap(std::make_shared<Controls::ImageInsertFromFileTool>(s.ToolIconService, s.FileSystemService,
                                                                        s.DialogService, s.CanvasModelUI,
                                                                        s.EraserSettings, s.Eraser),
                    record);
    });
    factory.SetHandlerCreator(KvPdfToolType::ImageInsertFromCamera, [s](const ToolRecord& record) {
        // Takes the camera service as its last argument, after the eraser, whereas the file tool
        // takes its file system service second, right after the icon service.
        return Wrap(std::make_shared<Controls::ImageInsertFromCameraTool>(s.ToolIconService, s.DialogService,
                                                                          s.CanvasModelUI, s.EraserSettings, s.Eraser,
                                                                          s.CameraService),
                    record);
    });
}

} // namespace Kestrova::Services::Tools
