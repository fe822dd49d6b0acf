#pragma once

#include "Kv.App/Controls/DocumentViewer/Tools/Helpers/PageTextCache.h"
#include "Kv.App/Controls/DocumentViewer/Tools/Helpers/ToolTimer.h"
#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/ToolShapeBase.h"
#include "Kv.App/Controls/DocumentViewer/Tools/TextReviewTools.h"
#include "Kv.App/Controls/DocumentViewer/Tools/ViewerToolPorts.h"

#include "Kv.Shared.Canvas.Model/UI/State/ICanvasModelUI.h"

#include <functional>
#include <memory>

namespace Kestrova::Controls {

// Places redaction previews: a drag over the page draws a rectangular
// one; resting 250 ms over text switches to text mode, where a press is
// served by a new text redaction tool. The record's OperatingModeType
// mirrors the mode. UI thread only.
class RedactionTool final : public ToolShapeBase
{
public:
    enum class ToolModeType {
        ReadyToRedact = 0,
        TextMode = 1,
        RectangleMode = 2,
    };

    static constexpr std::chrono::milliseconds TimeBeforeSwitchingToTextRedactionMode{250};
    // The preview's fill: the fill colour at 0.15.
    static constexpr std::uint8_t FillAlpha = 38;

    using TextRedactionToolFactory = std::function<std::shared_ptr<TextRedactionTool>()>;
    // The default tool list's text redaction record (never changed here).
    using DefaultTextRedactionRecord = std::function<std::shared_ptr<const Shared::Canvas::Tools::Model::KvPdfTool>()>;

    // Every service is required (argument-null errors name them).
    RedactionTool(std::shared_ptr<Shared::Canvas::Tools::Services::ICanvasVisualToolIconService> toolIconService,
                  std::shared_ptr<IShapeSelection> selection, std::shared_ptr<IShapeToolSettings> shapeSettings,
                  std::shared_ptr<Shared::Canvas::Services::Snapping::ISnappingService> snappingService,
                  std::shared_ptr<Shared::Canvas::Tools::Services::IEraserSettings> eraserSettings,
                  EraserFactory eraserFactory,
                  std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI> canvasModelUI,
                  TextRedactionToolFactory textRedactionToolFactory,
                  DefaultTextRedactionRecord defaultTextRedactionRecord);

    int MinimumSize() const override { return _minimumSize; }
    void SetMinimumSize(int value) override { _minimumSize = value; }
    int DefaultSize() const override { return _defaultSize; }
    void SetDefaultSize(int value) override { _defaultSize = value; }
    int ToolCursorType() const override { return ToolCursors::Cross; }

    ToolModeType CurrentMode() const { return _currentToolMode; }
    bool IsCountdownRunning() const { return _textModeCountdownTimer.IsRunning(); }
    // The text tool the last press in text mode made.
    const std::shared_ptr<TextRedactionTool>& TextTool() const { return _textTool; }

    // The text redaction record of the application's default tool list.
    static std::shared_ptr<const Shared::Canvas::Tools::Model::KvPdfTool> DefaultTextRedactionTool();

    Record CreateData(Line2D& line, bool constrained, const Measure& measure) override;

    bool ProcessPointerPressed(Shared::Canvas::Tools::IToolInput& input) override;
    bool ProcessPointerReleased(Shared::Canvas::Tools::IToolInput& input) override;
    bool ProcessPointerMoved(Shared::Canvas::Tools::IToolInput& input) override;
    bool ProcessPointerEntered(Shared::Canvas::Tools::IToolInput& input) override;
    void OnEraserCreated(Shared::Canvas::Tools::IEraser& eraser, bool isEraseAll) override;

protected:
    // The drag holds the pointer, so its release never reaches
    // ProcessPointerReleased: the drag's end readies the tool again.
    Shared::Types::Async::SharedTask<bool> OnDragCompleted(Line2D line, bool constrained) override;
    void OnDragCanceled() override;

private:
    void SetCurrentMode(ToolModeType mode, bool force = false);
    void ReturnToReady();
    void OnCountdownTick();
    void OnEraseComplete();

    std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI> _canvasModelUI;
    TextRedactionToolFactory _textRedactionToolFactory;
    DefaultTextRedactionRecord _defaultTextRedactionRecord;
    PageTextCache _currentPageTextCache;
    ToolModeType _currentToolMode = ToolModeType::ReadyToRedact;
    ToolTimer _textModeCountdownTimer;
    bool _isPointerOverText = false;
    std::shared_ptr<Shared::Canvas::Tools::IToolInput> _cursorInput;
    Shared::Types::Framework::EventConnection _eraseComplete;
    std::shared_ptr<TextRedactionTool> _textTool;
    int _minimumSize = 1;
    int _defaultSize = 0;
};

} // namespace Kestrova::Controls
