/*
 * Declares the base for shapes that are built press by press. A derived class overrides the empty
 * hooks it needs and calls Reset when its shape is finished, since nothing here decides which
 * vertex is the last. Page and last input are set together by the first press and cleared together
 * by Reset.
 */
#pragma once

#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/ShapeToolPorts.h"

#include "Kv.Shared.Canvas.Tools/Services/ToolServices.h"
#include "Kv.Shared.Canvas.Tools/ToolBase.h"

#include <numbers>

namespace Kestrova::Controls {

// Places a shape's vertices one press at a time on one page and reports
// started, point added, hovering and cancel. UI thread only; held by a
// shared_ptr.
class ToolMultiLineBase : public Shared::Canvas::Tools::ToolBase
{
public:
    using Point2D = Shared::Types::Geometry::Point2D;
    // The step is pi / 8, which is 22.5 degrees, so there are 16 directions in a full turn.
    static constexpr Shared::Types::Numerics::Angle SnapInterval{std::numbers::pi / 8};

    // Every argument is required.
    ToolMultiLineBase(std::shared_ptr<Shared::Canvas::Tools::Services::ICanvasVisualToolIconService> toolIconService,
                      std::shared_ptr<Shared::Canvas::Tools::Services::IEraserSettings> eraserSettings,
                      EraserFactory eraserFactory);

    bool AllowEraser() const { return _allowEraser; }
    // When true, an eraser press is not passed to a separate eraser but starts a shape like any
    // other press, and the derived class can tell by IsEraser.
    void SetAllowEraser(bool value) { _allowEraser = value; }
    // Describes the last press that reached a usable page; moves and taps do not update it.
    bool IsEraser() const { return _isEraser; }
    Qt::KeyboardModifiers KeyModifiers() const { return _modifiers; }
    // A shape is in progress.
    bool IsInProgress() const { return _lastInput != nullptr; }

    bool ProcessPointerPressed(Shared::Canvas::Tools::IToolInput& input) override;
    bool ProcessPointerMoved(Shared::Canvas::Tools::IToolInput& input) override;
    bool ProcessTap(Shared::Canvas::Tools::IToolInput& input) override;
    bool ProcessDoubleTap(Shared::Canvas::Tools::IToolInput& input) override;
    // Calls the hook even when no shape is in progress, so OnCancel has to cope with that.
    void Cancel() override;

protected:
    virtual void OnStarted(const std::shared_ptr<IShapeToolPage>& /*page*/, Point2D /*start*/) {}
    virtual void OnPointAdded(Point2D /*point*/) {}
    virtual void OnHovering(Point2D /*point*/) {}
    virtual void OnCancel() {}
    // Ends the shape without calling OnCancel.
    void Reset();
    const std::shared_ptr<Shared::Canvas::Tools::Services::ICanvasVisualToolIconService>& IconService() const
    {
        return _toolIconService;
    }
    // Null between shapes. After the first vertex it is the snapped input and not the raw one.
    const std::shared_ptr<IShapeToolInput>& LastInput() const { return _lastInput; }

private:
    // Tells whether a tap is to be treated as handled: true for any pointer but touch, true when
    // touch input is enabled, and otherwise true only while a shape is in progress.
    bool SwallowsTap(Shared::Canvas::Tools::IToolInput& input);
    bool IsOnShapePage(const IShapeToolInput& input) const;

    std::shared_ptr<Shared::Canvas::Tools::Services::ICanvasVisualToolIconService> _toolIconService;
    std::shared_ptr<Shared::Canvas::Tools::Services::IEraserSettings> _canvasSettings;
    EraserFactory _eraserFactory;
    std::shared_ptr<IShapeToolPage> _page;
    std::shared_ptr<IShapeToolInput> _lastInput;
    // Replaced by a new eraser at each eraser press that is handed on.
    std::shared_ptr<Shared::Canvas::Tools::IEraser> _eraser;
    Qt::KeyboardModifiers _modifiers;
    bool _allowEraser = false;
    bool _isEraser = false;
};

} // namespace Kestrova::Controls
