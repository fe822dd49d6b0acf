#pragma once

#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/ShapeToolPorts.h"

#include "Kv.Shared.Canvas.Tools/Services/ToolServices.h"
#include "Kv.Shared.Canvas.Tools/ToolBase.h"

#include <cstdint>
#include <memory>

namespace Kestrova::Controls {

// Turns one press-drag-release of one pointer on one page into drag
// started, updated and completed (or cancelled when the capture is lost).
// The moves and the release come straight from the page's element while
// the gesture runs. UI thread only; held by a shared_ptr.
class ToolSingleLineBase : public Shared::Canvas::Tools::ToolBase
{
public:
    using Line2D = Shared::Types::Geometry::Line2D;
    using Point2D = Shared::Types::Geometry::Point2D;

    ToolSingleLineBase(std::shared_ptr<Shared::Canvas::Tools::Services::ICanvasVisualToolIconService> toolIconService,
                       std::shared_ptr<Shared::Canvas::Tools::Services::IEraserSettings> eraserSettings,
                       EraserFactory eraserFactory);
    ~ToolSingleLineBase() override;

    virtual bool IsEraserPrevented() const { return _isEraserPrevented; }
    virtual void SetIsEraserPrevented(bool value) { _isEraserPrevented = value; }
    virtual bool IsEraser() const { return _isEraser; }
    bool DisableTap() const { return _disableTap; }
    void SetDisableTap(bool value) { _disableTap = value; }
    bool EnableConstraining() const { return _enableConstraining; }
    void SetEnableConstraining(bool value) { _enableConstraining = value; }

    // The running (or completing) gesture's page, editor and input; none
    // when idle.
    std::shared_ptr<IShapeToolPage> Page() const;
    std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::IDataEditor> Editor() const { return _editor; }
    const std::shared_ptr<IShapeToolInput>& CurrentInput() const { return _currentInput; }
    Qt::KeyboardModifiers KeyModifiers() const { return _modifiers; }
    // A pointer is captured and followed.
    bool IsDragging() const { return _gesture != nullptr; }

    bool ProcessPointerPressed(Shared::Canvas::Tools::IToolInput& input) override;
    bool ProcessTap(Shared::Canvas::Tools::IToolInput& input) override;
    bool ProcessDoubleTap(Shared::Canvas::Tools::IToolInput& input) override;

protected:
    virtual void OnDragStarted(Point2D& /*start*/) {}
    virtual void OnDragUpdated(Line2D& /*line*/, bool /*constrained*/) {}
    // True completes the tool operation.
    virtual Shared::Types::Async::SharedTask<bool> OnDragCompleted(Line2D line, bool constrained);
    virtual void OnDragCanceled() {}

    std::shared_ptr<Shared::Canvas::Tools::IEraser> CreateEraser();
    const std::shared_ptr<Shared::Canvas::Tools::Services::IEraserSettings>& EraserSettings() const
    {
        return _eraserSettings;
    }

private:
    bool StartToolWorker(IShapeToolInput& input);
    bool IsConstrained(const PageGestureEvent& e) const;
    void OnMoved(std::uint64_t token, const PageGestureEvent& e);
    void OnReleased(std::uint64_t token, const PageGestureEvent& e);
    void OnCaptureLost(std::uint64_t token);
    void ClearGesture();
    bool SwallowsTap(const Shared::Canvas::Tools::IToolInput& input) const;
    static Shared::Types::Async::SharedTask<void> CompleteGesture(std::shared_ptr<ToolSingleLineBase> self,
                                                                  std::uint64_t token, Line2D line, bool constrained);

    std::shared_ptr<Shared::Canvas::Tools::Services::IEraserSettings> _eraserSettings;
    EraserFactory _eraserFactory;
    Line2D _line;
    std::shared_ptr<IShapeToolInput> _currentInput;
    std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::IDataEditor> _editor;
    std::shared_ptr<IPageGesture> _gesture;
    std::shared_ptr<Shared::Canvas::Tools::IEraser> _eraser;
    Qt::KeyboardModifiers _modifiers;
    // One per gesture: a completion clears only its own gesture's state.
    std::uint64_t _token = 0;
    bool _isEraserPrevented = false;
    bool _isEraser = false;
    bool _disableTap = true;
    bool _enableConstraining = true;
};

} // namespace Kestrova::Controls
