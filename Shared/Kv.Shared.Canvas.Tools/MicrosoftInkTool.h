#pragma once

#include "Kv.Shared.Canvas.Tools/PenWithPressureTool.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/Helpers/IInkProvider.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

namespace Kestrova::Shared::Canvas::Tools {

// The pen that writes on the pages' ink surface: it tells the surface how
// its strokes look and which smart-ink features apply, and ends its tool
// operation when the page has collected the strokes. Input that reaches
// the tool itself (touch, a page without a surface) goes as with the
// pressure pen.
class MicrosoftInkTool final : public PenWithPressureTool, public KestrovaCanvas::Helpers::IInkProvider
{
public:
    // The highlighter's sheared chisel tip.
    static constexpr Types::Geometry::Matrix2D HighlighterTipTransform{0.5, 0, 0.1, 1, 0, 0,
                                                                       Types::Geometry::TransformationMode::None};

    MicrosoftInkTool(std::shared_ptr<Services::ICanvasVisualToolIconService> toolIconService,
                     std::shared_ptr<Services::IInkToolSettings> inkToolSettings,
                     std::shared_ptr<Canvas::Services::Input::IInputTransformerService> inputTransformer,
                     std::shared_ptr<Services::IToolAnalytics> toolAnalytics, std::shared_ptr<Model::KvPdfTool> tool,
                     bool isHighlightMode, PenFactory penFactory, EraserFactory eraserFactory);
    ~MicrosoftInkTool() override;

    // This tool as its IInkProvider: the viewer's pages ink on their
    // surfaces while it is the tool.
    std::shared_ptr<KestrovaCanvas::Helpers::IInkProvider> InkProvider() const override;
    bool IsInkToLine() const override { return Tool()->IsInkToLine(); }
    float InkPressure() const override { return static_cast<float>(Tool()->InkPressure()); }
    bool IsInkToShape() const override { return Tool()->IsInkToShape(); }
    // A pen type outside the four kinds throws ArgumentOutOfRangeException.
    KestrovaCanvas::Helpers::InkDrawingAttributes
    GetDrawingAttributes(const Types::Geometry::Matrix2D& matrix) const override;
    void InkStrokesCompleted() override { CompleteToolOperation(); }

private:
    Types::Framework::EventConnection _toolConnection;
    Types::Framework::EventConnection _settingsConnection;
};

} // namespace Kestrova::Shared::Canvas::Tools
