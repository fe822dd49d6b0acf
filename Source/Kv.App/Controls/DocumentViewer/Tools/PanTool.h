#pragma once

#include "Kv.App/Controls/DocumentViewer/Tools/Helpers/PageTextCache.h"
#include "Kv.App/Controls/DocumentViewer/Tools/Helpers/ToolTimer.h"
#include "Kv.App/Controls/DocumentViewer/Tools/SelectionTools.h"
#include "Kv.App/Controls/DocumentViewer/Tools/TextSelectTool.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentInput.h"

#include <QPointF>

#include <functional>
#include <memory>

namespace Kestrova::Controls {

// Dragging with a mouse or pen scrolls; resting 750 ms turns the next move
// into a rectangle selection; resting 250 ms over text turns the next press
// into a text selection; over a link the viewer shows its destination.
// Touch is left to the viewer's own scrolling. UI thread only.
class PanTool : public Shared::Canvas::Tools::ToolBase,
                public Shared::Canvas::KestrovaCanvas::IToolSupportsHyperlinkSelect,
                public Shared::Canvas::KestrovaCanvas::IToolSupportsSelection,
                public Shared::Canvas::KestrovaCanvas::IToolSupportsFormElements
{
public:
    enum class PanToolCursorState {
        Pan = 0,
        TextSelect = 1,
        RectSelect = 2,
        Link = 3,
        PanHold = 4,
    };

    static constexpr double MouseMovementSensitivity = 10;
    static constexpr std::chrono::milliseconds TextTimerHoldTime{250};
    static constexpr std::chrono::milliseconds HoldTimerHoldTime{750};
    static constexpr double FastScrollFactor = 25;

    using TextSelectToolFactory = std::function<std::shared_ptr<TextSelectTool>()>;
    using RectangleSelectionToolFactory = std::function<std::shared_ptr<RectangleSelectionTool>(bool isSelectionOnly)>;

    // Every service is required (argument-null errors name them).
    PanTool(std::shared_ptr<Shared::Canvas::Tools::Services::ICanvasVisualToolIconService> toolIconService,
            std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI> canvasModelUI,
            TextSelectToolFactory textSelectToolFactory, RectangleSelectionToolFactory rectangleSelectionTool);
    ~PanTool() override;

    // The open and the grabbing hand (32 × 32, hot spots (16, 15) and
    // (16, 17)) as the window's image cursors; false when an image is
    // missing. Start-up calls it once.
    static bool RegisterCursors();

    int ToolCursorType() const override { return ToolCursors::Custom; }
    // Picked while the pointer rests, the tool shows its open hand at once.
    int SelectedCursor() const override { return ToolCursors::PanHand; }
    PanToolCursorState CursorState() const { return _cursorState; }
    bool IsHoldTimerRunning() const { return _holdTimer.IsRunning(); }
    bool IsDragging() const { return _drag != nullptr; }

    bool ProcessPointerPressed(Shared::Canvas::Tools::IToolInput& input) override;
    bool ProcessPointerReleased(Shared::Canvas::Tools::IToolInput& input) override;
    bool ProcessPointerMoved(Shared::Canvas::Tools::IToolInput& input) override;
    bool ProcessPointerEntered(Shared::Canvas::Tools::IToolInput&) override { return false; }
    bool ProcessPointerExited(Shared::Canvas::Tools::IToolInput& input) override;

protected:
    const std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI>& CanvasModelUI() const
    {
        return _canvasModelUI;
    }

private:
    void ChangeCursor(PanToolCursorState state, PointerType type = PointerType::Mouse);
    void SetCursor(int cursor, bool isCustom);
    bool StartDrag(IViewerToolInput& input);
    void DisposeDrag();
    void OnDragDelta(QPointF delta, Qt::KeyboardModifiers modifiers);
    void OnTextTimerTick();
    void OnHoldTimerTick();

    std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI> _canvasModelUI;
    TextSelectToolFactory _textSelectToolFactory;
    RectangleSelectionToolFactory _rectangleSelectionTool;
    std::shared_ptr<IViewerDrag> _drag;
    std::shared_ptr<IToolViewer> _dragViewer;
    bool _isOverText = false;
    bool _isOverTextHover = false;
    ToolTimer _textTimer;
    ToolTimer _holdTimer;
    std::shared_ptr<RectangleSelectionTool> _rectSelect;
    Shared::Types::Framework::EventConnection _rectSelectConnection;
    // The tool a press in text mode handed its drag to.
    std::shared_ptr<TextSelectTool> _textSelect;
    QPointF _startPoint;
    PanToolCursorState _cursorState = PanToolCursorState::Pan;
    PageTextCache _textRoot;
    // Where the timers set the cursor.
    std::shared_ptr<Shared::Canvas::Tools::IToolInput> _cursorInput;
};

// A tap or press picks a whole page, shown in yellow over its crop box; the
// highlight follows the active page while the page selection mode lasts.
// The tool leaves when the edit mode returns to None, and its handlers end
// with it at the latest.
class PageSelectionTool final : public PanTool, public Shared::Canvas::KestrovaCanvas::IToolSupportsHyperlink
{
public:
    static constexpr double HighlightOpacity = 0.3;

    PageSelectionTool(std::shared_ptr<Shared::Canvas::Tools::Services::ICanvasVisualToolIconService> toolIconService,
                      std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI> canvasModelUI,
                      std::shared_ptr<IActivePageDisplay> display, TextSelectToolFactory textSelectToolFactory,
                      RectangleSelectionToolFactory rectangleSelectionToolFactory);

    bool ProcessPointerPressed(Shared::Canvas::Tools::IToolInput& input) override;
    bool ProcessTap(Shared::Canvas::Tools::IToolInput& input) override;
    bool ProcessPointerMoved(Shared::Canvas::Tools::IToolInput& input) override;

    bool HasHighlight() const { return _selectedPageVisual != nullptr; }
    std::uint32_t HighlightedPage() const { return _highlightedPage; }

private:
    void MakePageSelection(Shared::Canvas::Tools::IToolInput& input);
    void OnActivePageChanged();
    void OnCanvasPropertyChanged(const QString& name);
    void Highlight(std::uint32_t pageNumber, const Shared::Types::Geometry::Rectangle2D& crop);

    std::shared_ptr<IActivePageDisplay> _display;
    std::unique_ptr<IViewerHighlight> _selectedPageVisual;
    std::uint32_t _highlightedPage = 0;
    std::shared_ptr<IToolViewer> _viewer;
    std::shared_ptr<void> _displayConnection;
    Shared::Types::Framework::EventConnection _canvasConnection;
};

} // namespace Kestrova::Controls
