/*
 * Adds the eraser, laser pen and link rows, which it builds itself, and then a row for each tool
 * whose creator the caller has injected. The services are checked first and copied into the rows,
 * which run later, when the factory asks for a tool. The built-in rows choose their own wrapper;
 * the injected ones share one that the caller can replace. An injected creator that is absent
 * simply leaves its tool without a row from here.
 */
#include "Kv.App/Services/Tools/ToolTableServices.h"

#include "Kv.App/Controls/DocumentViewer/Tools/LaserInkTool.h"
#include "Kv.App/Controls/DocumentViewer/Tools/ViewerAdapters/SelectionToolViewerInput.h"
#include "Kv.App/Services/Modal/IModalService.h"

#include "Kv.Shared.Canvas.Tools/EraserTool.h"
#include "Kv.Shared.Canvas.Tools/ViewerInput/ToolInputHandler.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Guard.h"

namespace Kestrova::Services::Tools {

using Shared::Canvas::KestrovaCanvas::IDocumentInputHandler;
using Shared::Canvas::Tools::ToolBase;
using Shared::Canvas::Tools::Model::KvPdfTool;
using Shared::Canvas::Tools::Model::KvPdfToolType;
using Shared::Diagnostics::Guard;
using ToolRecord = std::shared_ptr<KvPdfTool>;

void AddToolTableRows(Shared::Canvas::Tools::ViewerInput::DocumentInputHandlerFactory& factory,
                      const ToolTableServices& services)
{
    Guard::IsNotNull(services.ToolIconService, "toolIconService");
    Guard::IsNotNull(services.EraserSettings, "eraserSettings");
    Guard::IsNotNull(services.EraserAnalytics, "eraserAnalytics");
    Guard::IsNotNull(services.InputTransformer, "inputTransformer");
    Guard::IsNotNull(services.CanvasModelUI, "canvasModelUI");
    Guard::IsNotNull(services.Settings, "canvasSettings");
    Guard::IsNotNull(services.GeometryService, "geometryService");
    Guard::IsNotNull(services.ModalService, "modalService");
    // A missing panel factory fails with the same exception type as the guards, under a name that
    // differs from the field.
    if (!services.HyperLinkPanelFactory)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("hyperlinkPanelViewModelFactory"));
    Guard::IsNotNull(services.LinkHelper, "linkHelper");
    const ToolTableServices s = services;
    // Applies to the injected rows only. The caller's Wrap is used if there is one, otherwise the
    // standard viewer wrapper; the Link row always uses the standard one.
    const auto wrap = s.Wrap ? s.Wrap : [](std::shared_ptr<ToolBase> tool) -> std::shared_ptr<IDocumentInputHandler> {
        return Controls::ViewerToolInputHandler::Wrap(std::move(tool));
    };

    // The eraser and the laser pen go into ToolInputHandler, not into the viewer wrapper that Link
    // and, by default, the injected tools get.
    factory.SetHandlerCreator(KvPdfToolType::Eraser, [s](const ToolRecord& record) {
        auto tool = std::make_shared<Shared::Canvas::Tools::EraserTool>(s.ToolIconService, s.EraserSettings,
                                                                        s.EraserAnalytics, s.InputTransformer, s.Eraser);
        tool->SetTool(record);
        tool->SetType(record->Type());
        return std::make_shared<Shared::Canvas::Tools::ViewerInput::ToolInputHandler>(tool);
    });
    factory.SetHandlerCreator(KvPdfToolType::LaserPen, [s](const ToolRecord& record) {
        auto tool = std::make_shared<Controls::LaserInkTool>(s.ToolIconService, s.EraserSettings, s.InputTransformer,
                                                             s.Eraser);
        tool->SetTool(record);
        tool->SetType(record->Type());
        return std::make_shared<Shared::Canvas::Tools::ViewerInput::ToolInputHandler>(tool);
    });
    factory.SetHandlerCreator(KvPdfToolType::Link, [s](const ToolRecord& record) {
        auto tool = std::make_shared<Controls::LinkTool>(s.ToolIconService, s.GeometryService, s.CanvasModelUI,
                                                         s.Settings, s.EraserSettings, s.Eraser, s.ModalService,
                                                         s.HyperLinkPanelFactory, s.LinkHelper, true);
        tool->SetTool(record);
        tool->SetType(record->Type());
        return Controls::ViewerToolInputHandler::Wrap(tool);
    });

    // Adds a row for one injected creator. It does not call SetTool, so a creator whose tool needs
    // the record must set it from the argument it is given.
    const auto add = [&](KvPdfToolType type, const ToolCreator& creator, bool setType = true) {
        if (!creator)
            return;
        // The creator and the wrapper are captured by value because the row outlives both this
        // function and the reference captures of add.
        factory.SetHandlerCreator(type, [creator, setType, wrap](const ToolRecord& record) {
            auto tool = creator(record);
            // A creator may decline by returning null, and the row then returns an empty handler.
            // It is spelled out with its type so that both returns of the lambda deduce the same
            // one.
            if (!tool)
                return std::shared_ptr<IDocumentInputHandler>();
            if (setType)
                tool->SetType(record->Type());
            return wrap(std::move(tool));
        });
    };
    // The struct is part of the local copy s, so this reference is good for the calls below; each
    // row copies the creator it needs.
    const InjectedToolCreators& c = s.Injected;
    add(KvPdfToolType::Signature, c.Signature);
    add(KvPdfToolType::TextInsert, c.TextInsert);
    add(KvPdfToolType::ImageInsertFromCamera, c.ImageInsertFromCamera);
    add(KvPdfToolType::ImageInsertFromFile, c.ImageInsertFromFile);
    add(KvPdfToolType::NoteInsert, c.NoteInsert);
    // A sound note's tool keeps the initial type.
    add(KvPdfToolType::SoundInsert, c.SoundTool, false);
    add(KvPdfToolType::Bookmark, c.Bookmark);
    add(KvPdfToolType::LassoSelect, c.LassoSelect);
    add(KvPdfToolType::Callout, c.Callout);
    add(KvPdfToolType::MarkupLibrary, c.MarkupLibrary);
}

} // namespace Kestrova::Services::Tools
