// First: the viewer's headers name Services:: relative to the canvas namespaces.
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewer.h"

#include "Kv.Shared.Canvas.Tools/ViewerInput/ToolInputHandler.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

namespace Kestrova::Shared::Canvas::Tools::ViewerInput {

using KestrovaCanvas::DocumentInputPtr;

ToolInputHandler::ToolInputHandler(std::shared_ptr<ToolBase> tool) : _tool(std::move(tool))
{
    if (!_tool)
        throw Diagnostics::ArgumentNullException(QStringLiteral("tool"));
    // The callback holds a bare this, which is valid only while the handler lives. The destructor
    // has to end the subscription.
    _completed = _tool->InputOperationCompleted.Subscribe([this](ToolBase&) { InputOperationCompleted.Raise(); });
}

ToolInputHandler::~ToolInputHandler()
{
    // The tool is shared and can outlive this handler; a completion raised later must not call
    // into a destroyed object.
    _completed.Disconnect();
}

// Common path of all the input methods: wraps the record, passes it to the tool and returns the
// tool's answer. A null record counts as not handled. The wrapper lives on the stack, so a tool
// must not keep a reference to it after the call. _cursor is shared by the wrappers, which is how
// a cursor set during one input is still known at the next.
template <typename F>
bool ToolInputHandler::Hand(const DocumentInputPtr& e, F&& process)
{
    if (!e)
        return false;
    ViewerToolInput input(e, _cursor);
    return process(*_tool, input);
}

bool ToolInputHandler::ProcessPointerPressed(const DocumentInputPtr& e)
{
    return Hand(e, [](ToolBase& tool, IToolInput& input) { return tool.ProcessPointerPressed(input); });
}

bool ToolInputHandler::ProcessPointerReleased(const DocumentInputPtr& e)
{
    return Hand(e, [](ToolBase& tool, IToolInput& input) { return tool.ProcessPointerReleased(input); });
}

bool ToolInputHandler::ProcessPointerEntered(const DocumentInputPtr& e)
{
    return Hand(e, [](ToolBase& tool, IToolInput& input) { return tool.ProcessPointerEntered(input); });
}

bool ToolInputHandler::ProcessPointerExited(const DocumentInputPtr& e)
{
    return Hand(e, [](ToolBase& tool, IToolInput& input) { return tool.ProcessPointerExited(input); });
}

bool ToolInputHandler::ProcessPointerCanceled(const DocumentInputPtr& e)
{
    return Hand(e, [](ToolBase& tool, IToolInput& input) { return tool.ProcessPointerCanceled(input); });
}

bool ToolInputHandler::ProcessPointerCaptureLost(const DocumentInputPtr& e)
{
    return Hand(e, [](ToolBase& tool, IToolInput& input) { return tool.ProcessPointerCaptureLost(input); });
}

bool ToolInputHandler::ProcessPointerMoved(const DocumentInputPtr& e)
{
    return Hand(e, [](ToolBase& tool, IToolInput& input) { return tool.ProcessPointerMoved(input); });
}

// For a tool built on ToolPathBase that does not override it, the answer comes from SwallowsTap:
// true except for a touch tap while touch is disabled.
bool ToolInputHandler::ProcessTap(const DocumentInputPtr& e)
{
    return Hand(e, [](ToolBase& tool, IToolInput& input) { return tool.ProcessTap(input); });
}

bool ToolInputHandler::ProcessDoubleTap(const DocumentInputPtr& e)
{
    return Hand(e, [](ToolBase& tool, IToolInput& input) { return tool.ProcessDoubleTap(input); });
}

} // namespace Kestrova::Shared::Canvas::Tools::ViewerInput
