/*
 * Routes the events of one gesture to either of two tools and keeps track of which one owns it.
 * The first press subscribes to both tools and goes to the single-line tool; a tap that arrives
 * while that tool is still active moves the gesture to the multi-line tool. The gesture ends when
 * the owning tool reports completion, or by cancel or capture loss, and each of these ways drops
 * the subscriptions and returns to Initial. Completion is passed on as the multiplex's own, so a
 * listener sees one tool.
 */
#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/ToolMultiplex.h"

#include "Kv.Shared.Diagnostics/Logging/LogProperties.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include <stdexcept>

namespace Kestrova::Controls {

using Shared::Canvas::Tools::IToolInput;
using Shared::Canvas::Tools::ToolBase;
using Shared::Diagnostics::Logging::Logger;
using Shared::Diagnostics::Logging::SeverityLevel;

ToolMultiplex::ToolMultiplex(std::shared_ptr<Shared::Canvas::Tools::Services::ICanvasVisualToolIconService> vtiService,
                             std::shared_ptr<ToolBase> singleLineTool, std::shared_ptr<ToolBase> multiLineTool)
    : ToolBase(std::move(vtiService)), _singleLineTool(Required(std::move(singleLineTool), "singleLineTool")),
      _multiLineTool(Required(std::move(multiLineTool), "multiLineTool"))
{
}

namespace {

// A value outside the enum is written as its number, so the log line still tells what was set.
QString StateName(ToolMultiplex::State state)
{
    switch (state) {
    case ToolMultiplex::State::Initial:
        return QStringLiteral("Initial");
    case ToolMultiplex::State::Single:
        return QStringLiteral("Single");
    case ToolMultiplex::State::Multi:
        return QStringLiteral("Multi");
    }
    return QString::number(static_cast<int>(state));
}

} // namespace

void ToolMultiplex::GoToState(State state)
{
    _state = state;
    Logger::Write(SeverityLevel::Verbose, QStringLiteral("Multi line tool changing state"),
                  Shared::Diagnostics::Logging::LogProperties{{QStringLiteral("state"), StateName(state)}});
}

// Both tools share one handler, so it does not matter which of them completes.
void ToolMultiplex::Subscribe()
{
    // A plain pointer: the connections end with the multiplex.
    auto handler = [this](ToolBase&) { OnCompleted(); };
    _multiCompleted = _multiLineTool->InputOperationCompleted.Subscribe(handler);
    _singleCompleted = _singleLineTool->InputOperationCompleted.Subscribe(handler);
}

void ToolMultiplex::Unsubscribe()
{
    _singleCompleted.Disconnect();
    _multiCompleted.Disconnect();
}

void ToolMultiplex::OnCompleted()
{
    // Dropping both connections first means that the next gesture subscribes afresh, and that one
    // gesture completes once.
    Unsubscribe();
    if (_state == State::Initial)
        throw std::logic_error("Operation should not finished while in initial state");
    // The state is back at Initial before completion is announced, so a listener that starts a new
    // gesture at once finds the multiplex ready.
    GoToState(State::Initial);
    CompleteToolOperation();
}

bool ToolMultiplex::ProcessPointerPressed(IToolInput& input)
{
    switch (_state) {
    case State::Initial:
        // Subscribing comes before the press is passed on, so a completion that follows from it is
        // not missed.
        Subscribe();
        _singleLineTool->ProcessPointerPressed(input);
        GoToState(State::Single);
        // The press counts as handled whatever the single-line tool answers, because it may still
        // become the first tap of a multi-line shape.
        return true;
    case State::Single:
        _singleLineTool->ProcessPointerPressed(input);
        return true;
    case State::Multi:
        _multiLineTool->ProcessPointerPressed(input);
        return true;
    }
    return false;
}

bool ToolMultiplex::ProcessPointerReleased(IToolInput& input)
{
    switch (_state) {
    case State::Initial:
        return false;
    case State::Single:
        return _singleLineTool->ProcessPointerReleased(input);
    case State::Multi:
        return _multiLineTool->ProcessPointerReleased(input);
    }
    return false;
}

bool ToolMultiplex::ProcessPointerMoved(IToolInput& input)
{
    return _state == State::Multi && _multiLineTool->ProcessPointerMoved(input);
}

bool ToolMultiplex::ProcessTap(IToolInput& input)
{
    if (_state == State::Single) {
        // From here the multi-line tool decides when the gesture ends. If the single-line tool
        // stayed connected, a late completion from it would end the gesture too early.
        _singleCompleted.Disconnect();
        GoToState(State::Multi);
        // The press of this tap went to the single-line tool, so it is replayed here and the
        // multi-line tool gets its first point. In Multi the press has already come through
        // ProcessPointerPressed and is not repeated.
        _multiLineTool->ProcessPointerPressed(input);
    }
    return _multiLineTool->ProcessTap(input);
}

bool ToolMultiplex::ProcessDoubleTap(IToolInput& input)
{
    return _multiLineTool->ProcessDoubleTap(input);
}

bool ToolMultiplex::ProcessPointerCanceled(IToolInput& input)
{
    switch (_state) {
    case State::Initial:
        return false;
    case State::Single:
        // Unsubscribing and resetting both come before the event is passed on. A tool that reports
        // completion while it handles the cancel then no longer reaches OnCompleted, which would
        // throw in the Initial state.
        Unsubscribe();
        GoToState(State::Initial);
        return _singleLineTool->ProcessPointerCanceled(input);
    case State::Multi:
        Unsubscribe();
        GoToState(State::Initial);
        return _multiLineTool->ProcessPointerCanceled(input);
    }
    return false;
}

bool ToolMultiplex::ProcessPointerCaptureLost(IToolInput& input)
{
    switch (_state) {
    case State::Initial:
        GoToState(State::Initial);
        return false;
    case State::Single:
        Unsubscribe();
        GoToState(State::Initial);
        return _singleLineTool->ProcessPointerCaptureLost(input);
    case State::Multi:
        Unsubscribe();
        GoToState(State::Initial);
        return _multiLineTool->ProcessPointerCaptureLost(input);
    }
    return false;
}

void ToolMultiplex::Cancel()
{
    // Done first, so a completion raised from within a tool's Cancel is not announced as a
    // finished operation.
    Unsubscribe();
    switch (_state) {
    case State::Initial:
        return;
    case State::Single:
        _singleLineTool->Cancel();
        break;
    case State::Multi:
        _multiLineTool->Cancel();
        break;
    }
    GoToState(State::Initial);
}

} // namespace Kestrova::Controls
