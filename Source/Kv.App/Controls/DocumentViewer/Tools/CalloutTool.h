#pragma once

#include "Kv.App/Controls/DocumentViewer/Tools/Helpers/TextInputFactory.h"
#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/ToolSingleLineBase.h"

#include "Kv.Shared.Canvas.Tools.Model/KvPdfTool.h"
#include "Kv.Shared.Document/Data/DataFreeTextCallout.h"
#include "Kv.Shared.Types/Numerics/Angle.h"

#include <functional>
#include <optional>

namespace Kestrova::Controls {

// Draws a callout by a drag from the arrow's tip to the leader's knee,
// then opens the viewer's text input in its box; a drag under 8 units
// edits the text or callout under it.
class CalloutTool final : public ToolSingleLineBase
{
public:
    using Rectangle2D = Shared::Types::Geometry::Rectangle2D;

    static constexpr double MinimumLength = 8;
    static constexpr float PaddingFactor = 0.35f;
    static Shared::Types::Numerics::Angle SnapIntervals();

    CalloutTool(std::shared_ptr<Shared::Canvas::Tools::Services::ICanvasVisualToolIconService> toolIconService,
                std::shared_ptr<Shared::Canvas::Tools::Services::IEraserSettings> eraserSettings,
                EraserFactory eraserFactory, std::shared_ptr<ITextInputFactory> textInputFactory,
                std::function<QString(const QString&)> usableFontFamily);
    ~CalloutTool() override;

    const std::shared_ptr<Shared::Canvas::Tools::Model::KvPdfTool>& Tool() const { return _tool; }
    void SetTool(std::shared_ptr<Shared::Canvas::Tools::Model::KvPdfTool> value) { _tool = std::move(value); }
    void OnEraserCreated(Shared::Canvas::Tools::IEraser& eraser, bool isEraseAll) override;

    // The callout of line (tip to knee) in the tool's style; without a box
    // it gets the default box beyond the knee.
    std::shared_ptr<Shared::Document::Data::DataFreeTextCallout>
    CreateData(const Line2D& line, const QString& text, const std::optional<Rectangle2D>& textBox,
               const std::shared_ptr<Shared::Document::IPage>& page) const;
    // box grown by height/2 from its top edge as the page is displayed.
    static Rectangle2D GrowFromTop(const Rectangle2D& box, double height, int rotation);
    // The editor the tool opened, while it runs.
    const std::shared_ptr<Shared::Canvas::KestrovaCanvas::Helpers::TextInput>& ActiveInput() const { return _input; }
    const std::shared_ptr<IShapePreviewLayer>& Layer() const { return _layerManager; }

protected:
    void OnDragStarted(Point2D& start) override;
    void OnDragUpdated(Line2D& line, bool constrained) override;
    Shared::Types::Async::SharedTask<bool> OnDragCompleted(Line2D line, bool constrained) override;
    void OnDragCanceled() override;

private:
    using UsableFontFamily = std::function<QString(const QString&)>;

    static std::shared_ptr<Shared::Document::Data::DataFreeTextCallout>
    MakeData(const Shared::Canvas::Tools::Model::KvPdfTool& tool, const UsableFontFamily& usableFontFamily,
             const Line2D& line, const QString& text, const std::optional<Rectangle2D>& textBox,
             const std::shared_ptr<Shared::Document::IPage>& page);
    static void ShowOn(IShapePreviewLayer* layer, const Shared::Document::Data::DataFreeTextCallout& record);
    void Show(const Shared::Document::Data::DataFreeTextCallout& record);
    void FinishLayer();

    std::shared_ptr<ITextInputFactory> _textInputFactory;
    UsableFontFamily _usableFontFamily;
    std::shared_ptr<Shared::Canvas::Tools::Model::KvPdfTool> _tool;
    std::shared_ptr<IShapePreviewLayer> _layerManager;
    std::shared_ptr<Shared::Canvas::KestrovaCanvas::Helpers::TextInput> _input;
    bool _keepLayerAlive = false;
};

} // namespace Kestrova::Controls
