/*
 * Declares a tool that holds two others and looks like one from outside. The state says which of
 * them owns the current gesture, and the two connections exist only while a gesture runs. Input
 * reaches the inner tools through the overridden handlers, and their completion comes back through
 * the connections.
 */
#pragma once

#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/ShapeToolPorts.h"

#include "Kv.Shared.Canvas.Tools/Services/ToolServices.h"
#include "Kv.Shared.Canvas.Tools/ToolBase.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <memory>

namespace Kestrova::Controls {

// One tool made of two: a press-drag-release goes to the single-line tool,
// a tap sequence to the multi-line tool, decided per gesture.
class ToolMultiplex final : public Shared::Canvas::Tools::ToolBase
{
public:
    // Initial means no gesture is running. Single is entered by the first press, Multi only from
    // Single by a tap, and both lead back to Initial.
    enum class State {
        Initial = 0,
        Single = 1,
        Multi = 2,
    };

    // Both tools are required.
    ToolMultiplex(std::shared_ptr<Shared::Canvas::Tools::Services::ICanvasVisualToolIconService> vtiService,
                  std::shared_ptr<Shared::Canvas::Tools::ToolBase> singleLineTool,
                  std::shared_ptr<Shared::Canvas::Tools::ToolBase> multiLineTool);

    State CurrentState() const { return _state; }
    const std::shared_ptr<Shared::Canvas::Tools::ToolBase>& SingleLineTool() const { return _singleLineTool; }
    const std::shared_ptr<Shared::Canvas::Tools::ToolBase>& MultiLineTool() const { return _multiLineTool; }

    // Returns true in each of the three states, even when the inner tool declines the press.
    bool ProcessPointerPressed(Shared::Canvas::Tools::IToolInput& input) override;
    bool ProcessPointerReleased(Shared::Canvas::Tools::IToolInput& input) override;
    bool ProcessPointerMoved(Shared::Canvas::Tools::IToolInput& input) override;
    bool ProcessTap(Shared::Canvas::Tools::IToolInput& input) override;
    bool ProcessDoubleTap(Shared::Canvas::Tools::IToolInput& input) override;
    bool ProcessPointerCanceled(Shared::Canvas::Tools::IToolInput& input) override;
    bool ProcessPointerCaptureLost(Shared::Canvas::Tools::IToolInput& input) override;
    // Cancels the inner tool that owns the gesture; in Initial neither tool is called.
    void Cancel() override;
    void OnScaleChanged(double, double) override {}
    void OnEraserCreated(Shared::Canvas::Tools::IEraser&, bool) override {}

private:
    void Subscribe();
    void Unsubscribe();
    // Expects a gesture to be running and throws std::logic_error in the Initial state.
    void OnCompleted();
    // Sets and logs the state only; connections have to be made or dropped by the caller.
    void GoToState(State state);

    std::shared_ptr<Shared::Canvas::Tools::ToolBase> _singleLineTool;
    std::shared_ptr<Shared::Canvas::Tools::ToolBase> _multiLineTool;
    // Dropped earlier than its partner when a gesture moves to Multi.
    Shared::Types::Framework::EventConnection _singleCompleted;
    Shared::Types::Framework::EventConnection _multiCompleted;
    State _state = State::Initial;
};

} // namespace Kestrova::Controls
