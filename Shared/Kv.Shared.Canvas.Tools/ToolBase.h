#pragma once

#include "Kv.Shared.Canvas.Tools.Model/Enums.h"
#include "Kv.Shared.Canvas.Tools/Services/ToolServices.h"
#include "Kv.Shared.Canvas.Tools/ToolInput.h"
#include "Kv.Shared.Types/Framework/Event.h"

#include <functional>
#include <memory>

namespace Kestrova::Shared::Canvas::KestrovaCanvas::Helpers {
class IInkProvider;
}

namespace Kestrova::Shared::Canvas::Tools {

class IEraser;

// The tool's side of the viewer's input contract: every operation answers
// "not handled" unless a tool overrides it. UI thread only.
class ToolBase : public std::enable_shared_from_this<ToolBase>
{
public:
    static constexpr double ScaleTolerance = 0.00001;
    // Cursor kinds, numbered as the platform's: the arrow, the cross, a
    // tool's own image cursor, the hand, the text beam and the pin. Image
    // cursors are numbered by their CustomCursorType.
    static constexpr int ArrowCursor = 0;
    static constexpr int CrossCursor = 1;
    static constexpr int CustomCursor = 2;
    static constexpr int HandCursor = 3;
    static constexpr int IBeamCursor = 5;
    static constexpr int PinCursor = 14;

    explicit ToolBase(std::shared_ptr<Services::ICanvasVisualToolIconService> toolIconService);
    virtual ~ToolBase() = default;
    ToolBase(const ToolBase&) = delete;
    ToolBase& operator=(const ToolBase&) = delete;

    bool TouchEnabledOverride() const { return _touchEnabledOverride; }
    void SetTouchEnabledOverride(bool value) { _touchEnabledOverride = value; }
    Model::KvPdfToolType Type() const { return _type; }
    void SetType(Model::KvPdfToolType value) { _type = value; }
    double Scale() const { return _scale; }
    // Changes smaller than ScaleTolerance are ignored and keep the old value.
    void SetScale(double value);

    Types::Framework::Event<ToolBase&> InputOperationCompleted;

    // The platform-ink provider the viewer hands its pages; none here.
    virtual std::shared_ptr<KestrovaCanvas::Helpers::IInkProvider> InkProvider() const { return nullptr; }
    virtual int ToolCursorType() const { return ArrowCursor; }
    // The cursor shown the moment the tool becomes current: its own kind,
    // or for a tool whose kind is CustomCursor the image it starts with;
    // CustomCursor here leaves the window's cursor as it is.
    virtual int SelectedCursor() const { return ToolCursorType(); }
    virtual bool ProcessPointerPressed(IToolInput&) { return false; }
    virtual bool ProcessPointerReleased(IToolInput&) { return false; }
    virtual bool ProcessPointerMoved(IToolInput&) { return false; }
    virtual bool ProcessTap(IToolInput&) { return false; }
    virtual bool ProcessDoubleTap(IToolInput&) { return false; }
    virtual bool ProcessPointerEntered(IToolInput& input);
    virtual bool ProcessPointerExited(IToolInput& input);
    virtual bool ProcessPointerCanceled(IToolInput&) { return false; }
    virtual bool ProcessPointerCaptureLost(IToolInput&) { return false; }
    virtual void Cancel() {}
    virtual void OnEraserCreated(IEraser&, bool /*isEraseAll*/) {}
    virtual void OnScaleChanged(double /*oldScale*/, double /*newScale*/) {}
    // Reports the completed operation; CompleteToolOperation runs its task
    // on a pool thread.
    virtual void AddAnalytics()
    {
        if (auto task = CreateAnalyticsTask())
            task();
    }
    // What AddAnalytics reports, taken on the UI thread when an operation
    // completes, so that the pool never touches the tool itself.
    virtual std::function<void()> CreateAnalyticsTask() const { return {}; }

    // A scale floor(clamp(log2(thickness) + 5, 1, 5)); 1 for a thickness
    // that is not a positive number.
    static double CalculateScale(double thickness);
    // The constrain modifier: Shift with a mouse, the barrel button with a
    // pen, never touch.
    static bool GetIsConstrained(PointerType type, bool shiftHeld, bool barrelButtonPressed);

protected:
    // Raises InputOperationCompleted, then runs AddAnalytics on the pool. A
    // handler may switch tools and let go of this one: a caller that goes on
    // afterwards and was not reached through the viewer's handler chain (a
    // gesture's or capture's callback, a timer) holds the tool itself first.
    void CompleteToolOperation();
    const std::shared_ptr<Services::ICanvasVisualToolIconService>& ToolIconService() const { return _toolIconService; }

private:
    std::shared_ptr<Services::ICanvasVisualToolIconService> _toolIconService;
    bool _touchEnabledOverride = false;
    double _scale = 1.0;
    Model::KvPdfToolType _type = static_cast<Model::KvPdfToolType>(0);
};

// What a path tool shapes on the eraser that its pen's eraser end makes.
class IEraser
{
public:
    virtual ~IEraser() = default;
    virtual ToolBase& Handler() = 0;
    virtual void SetIsPartialErase(bool value) = 0;
    // Annotation type number, or -1 for every kind.
    virtual void SetTargetType(int annotationType) = 0;
    virtual void SetUseRelativeRadius(bool value) = 0;
    virtual void SetThickness(float value) = 0;
    // Called at the end of each of its strokes; an eraser that never
    // reports completion keeps the default.
    virtual Types::Framework::EventConnection SubscribeEraseComplete(std::function<void()> /*handler*/) { return {}; }
};

} // namespace Kestrova::Shared::Canvas::Tools
