#pragma once

// First: the viewer's headers name Services:: relative to the canvas namespaces.
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentInput.h"

#include "Kv.Shared.Canvas.Tools.Model/KvPdfTool.h"
#include "Kv.Shared.Canvas.Tools/Services/ToolServices.h"
#include "Kv.Shared.Canvas.Tools/ToolPathBase.h"
#include "Kv.Shared.Types/Color/ColorComponents.h"

#include <functional>
#include <map>
#include <memory>
#include <set>

namespace Kestrova::Shared::Canvas::Tools::ViewerInput {

// Turns the canvas model's current tool record into the viewer's input
// handler: a new tool object per call, its Type set to the record's, wrapped
// as a ToolInputHandler. The pens: Pen1 and Pen2 draw, HighlightPen
// highlights; UseLegacyInk, read at every call, picks the own pressure pen
// (true) or the pen on the platform's ink canvas (false). The kinds whose
// tools live above this library get their rows from SetHandlerCreator;
// the others give none, logged once per kind. One per window; UI thread
// only.
class DocumentInputHandlerFactory final : public KestrovaCanvas::IDocumentInputHandlerFactory
{
public:
    // A new pen for the record, drawing or highlighting.
    using PenCreator =
        std::function<std::shared_ptr<ToolBase>(std::shared_ptr<Model::KvPdfTool> tool, bool isHighlightMode)>;

    // The fixed colours of the rows: the text tools' selection and the
    // calibration line's background (a translucent blue), and the
    // calibration line's foreground (black at 80 %).
    static constexpr Types::Color::ColorComponents SelectionColor{0x34, 0x8F, 0xC3, 77};
    static constexpr Types::Color::ColorComponents CalibrationForeground{0, 0, 0, 204};

    // Every argument is required; a missing one fails naming it.
    DocumentInputHandlerFactory(std::shared_ptr<KestrovaCanvas::IViewerCanvasSettings> canvasSettings,
                                PenCreator penWithPressureTool, PenCreator microsoftInkTool);

    // Fails naming "tool" without a record, and with "ToolType.{0}'s
    // conversion requires an explicit implementation." for a type that is
    // no tool kind. A creator's failure passes through.
    std::shared_ptr<KestrovaCanvas::IDocumentInputHandler> Create(const std::shared_ptr<Model::KvPdfTool>& tool) override;

    // The creator of the own pressure pen over a window's services; touch on
    // it goes to a PenTool of the same record. maximumScale is the upper end
    // of the viewer's zoom range.
    static PenCreator PressurePenCreator(std::shared_ptr<Services::ICanvasVisualToolIconService> toolIconService,
                                         std::shared_ptr<Services::IInkToolSettings> inkToolSettings,
                                         std::shared_ptr<Canvas::Services::Input::IInputTransformerService> inputTransformer,
                                         std::shared_ptr<Services::IToolAnalytics> toolAnalytics,
                                         ToolPathBase::EraserFactory eraserFactory, double maximumScale = 10.0);

    // The handler of one tool kind whose tools live above this library (the
    // shape tools): called with the record, a new handler per call.
    using HandlerCreator = std::function<std::shared_ptr<KestrovaCanvas::IDocumentInputHandler>(
        const std::shared_ptr<Model::KvPdfTool>& tool)>;
    // Makes the rows of those kinds; a later creator for a kind replaces the
    // earlier one, an empty one removes the row. The pens' rows stay.
    void SetHandlerCreator(Model::KvPdfToolType type, HandlerCreator creator);

private:
    std::shared_ptr<KestrovaCanvas::IDocumentInputHandler> CreatePen(const std::shared_ptr<Model::KvPdfTool>& tool,
                                                                    bool isHighlightMode);

    std::shared_ptr<KestrovaCanvas::IViewerCanvasSettings> _canvasSettings;
    PenCreator _penWithPressureTool;
    PenCreator _microsoftInkTool;
    // The kinds already reported as having no handler.
    std::set<Model::KvPdfToolType> _reported;
    std::map<Model::KvPdfToolType, HandlerCreator> _creators;
};

} // namespace Kestrova::Shared::Canvas::Tools::ViewerInput
