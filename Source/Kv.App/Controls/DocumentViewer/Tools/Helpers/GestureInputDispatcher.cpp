// First: the viewer's headers name Services:: relative to the canvas namespaces.
#include "Kv.App/Controls/DocumentViewer/Tools/ViewerAdapters/ShapeToolViewerInput.h"

#include "Kv.App/Controls/DocumentViewer/Tools/Helpers/GestureInputDispatcher.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

namespace Kestrova::Controls {

using Shared::Canvas::KestrovaCanvas::DocumentInputPtr;
using Shared::Canvas::Tools::IToolInput;
using Shared::Canvas::Tools::ToolBase;

// The null check comes before the subscription, which is the first statement to dereference the
// tool.
GestureInputDispatcher::GestureInputDispatcher(std::shared_ptr<ToolBase> tool)
    : _tool(std::move(tool)), _cursor(std::make_shared<Shared::Canvas::Tools::ViewerInput::ToolCursorState>()),
      _gestures(std::make_shared<ViewerGestureTable>())
{
    if (!_tool)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("tool"));
    // The lambda holds a bare this, so the subscription must not outlive the dispatcher; the
    // destructor disconnects it.
    _completed = _tool->InputOperationCompleted.Subscribe([this](ToolBase&) { InputOperationCompleted.Raise(); });
}

GestureInputDispatcher::~GestureInputDispatcher()
{
    _completed.Disconnect();
}

// Uses the same cursor state that derived classes reach through CursorState(), so the inputs they
// make can share it.
void GestureInputDispatcher::UpdateCursor()
{
    Shared::Canvas::Tools::ViewerInput::UpdateToolCursor(*_tool, *_cursor);
}

// Builds a fresh input for one call and destroys it on return, so a tool must not keep the
// reference it is given. A null record gives false without reaching the tool.
template <typename F>
bool GestureInputDispatcher::Hand(const DocumentInputPtr& e, F&& process)
{
    if (!e)
        return false;
    const auto input = MakeInput(e);
    return input && process(*_tool, *input);
}

// Ends the gesture that holds this pointer, if there is one; the result tells whether one was
// found.
bool GestureInputDispatcher::Lose(const DocumentInputPtr& e)
{
    if (!e)
        return false;
    auto gesture = _gestures->Find(e->PointerId());
    if (!gesture)
        return false;
    gesture->Lose();
    return true;
}

bool GestureInputDispatcher::ProcessPointerPressed(const DocumentInputPtr& e)
{
    return Hand(e, [](ToolBase& tool, IToolInput& input) { return tool.ProcessPointerPressed(input); });
}

bool GestureInputDispatcher::ProcessPointerMoved(const DocumentInputPtr& e)
{
    if (e) {
        // A gesture that declines the move by returning false does not swallow it: the record then
        // goes on to the tool.
        if (auto gesture = _gestures->Find(e->PointerId()); gesture && gesture->Move(*e))
            return true;
    }
    return Hand(e, [](ToolBase& tool, IToolInput& input) { return tool.ProcessPointerMoved(input); });
}

bool GestureInputDispatcher::ProcessPointerReleased(const DocumentInputPtr& e)
{
    if (e) {
        // Same rule as for moves: a release the gesture does not take still reaches the tool.
        if (auto gesture = _gestures->Find(e->PointerId()); gesture && gesture->Release(*e))
            return true;
    }
    return Hand(e, [](ToolBase& tool, IToolInput& input) { return tool.ProcessPointerReleased(input); });
}

bool GestureInputDispatcher::ProcessPointerEntered(const DocumentInputPtr& e)
{
    return Hand(e, [](ToolBase& tool, IToolInput& input) { return tool.ProcessPointerEntered(input); });
}

bool GestureInputDispatcher::ProcessPointerExited(const DocumentInputPtr& e)
{
    return Hand(e, [](ToolBase& tool, IToolInput& input) { return tool.ProcessPointerExited(input); });
}

// Both steps run before their results are combined. Written as Lose(e) || Hand(...), a found
// gesture would keep the tool from hearing of the cancel.
bool GestureInputDispatcher::ProcessPointerCanceled(const DocumentInputPtr& e)
{
    const bool lost = Lose(e);
    const bool handled = Hand(e, [](ToolBase& tool, IToolInput& input) { return tool.ProcessPointerCanceled(input); });
    return lost || handled;
}

// Handled if either side took it: with a gesture ended and a tool that returns false, the result
// is still true.
bool GestureInputDispatcher::ProcessPointerCaptureLost(const DocumentInputPtr& e)
{
    const bool lost = Lose(e);
    const bool handled =
        Hand(e, [](ToolBase& tool, IToolInput& input) { return tool.ProcessPointerCaptureLost(input); });
    return lost || handled;
}

bool GestureInputDispatcher::ProcessTap(const DocumentInputPtr& e)
{
    return Hand(e, [](ToolBase& tool, IToolInput& input) { return tool.ProcessTap(input); });
}

bool GestureInputDispatcher::ProcessDoubleTap(const DocumentInputPtr& e)
{
    return Hand(e, [](ToolBase& tool, IToolInput& input) { return tool.ProcessDoubleTap(input); });
}

} // namespace Kestrova::Controls
