/*
 * Runs a window's modal view, context tip and unavailable-tool flags, and raises PropertyChanged
 * when one of them changes. Each accepted SetActiveModalView call adds a completion source to a
 * waiting list, and CloseActiveModalView completes the whole list. A delayed tip waits in a
 * coroutine and then goes through the same immediate path as an undelayed one.
 */
#include "Kv.DataModel/AppData/UI/Display/ActiveScreenState.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Types/Async/Delay.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

namespace Kestrova::AppData::UI {

using Shared::Types::Async::TaskCompletionSource;

Shared::Types::Async::SharedTask<void> ActiveScreenState::SetActiveModalView(std::shared_ptr<IModalView> view)
{
    // A refused view gets a task that is already complete, just like one closed at once; a caller
    // that must know the difference can compare ActiveModalView.
    if (!view || (_activeModalView && _activeModalView != view)) {
        TaskCompletionSource<void> done;
        done.TrySetResult();
        return done.Task();
    }
    const bool changed = _activeModalView != view;
    _activeModalView = std::move(view);
    TaskCompletionSource<void> source;
    // Queued before the notice, so a handler that closes the view straight away completes this
    // caller's task too.
    _waiting.push_back(source);
    if (changed)
        PropertyChanged.Raise(QStringLiteral("ActiveModalView"));
    return source.Task();
}

void ActiveScreenState::CloseActiveModalView()
{
    const bool changed = _activeModalView != nullptr;
    _activeModalView.reset();
    if (changed)
        PropertyChanged.Raise(QStringLiteral("ActiveModalView"));
    // The list is taken out before any task completes. Code resumed by a completion may show a new
    // view, which adds to the member list and leaves this loop undisturbed.
    auto waiting = std::move(_waiting);
    _waiting.clear();
    for (const auto& source : waiting)
        source.TrySetResult();
}

namespace {

// Holds the screen weakly, so a pending tip does not keep a closed window's screen alive; if it is
// gone, the tip is dropped.
Shared::Types::Async::SharedTask<void> SetActiveContextTipLater(std::weak_ptr<ActiveScreenState> screen,
                                                               ContextTipType type, std::chrono::milliseconds delay)
{
    const auto waiting = Shared::Types::Async::Delay(delay);
    co_await waiting;
    if (const auto alive = screen.lock())
        alive->SetActiveContextTip(type);
}

} // namespace

void ActiveScreenState::SetActiveContextTip(ContextTipType type, std::chrono::milliseconds delay)
{
    if (delay > std::chrono::milliseconds(0)) {
        // weak_from_this needs the screen to be owned by a shared pointer; otherwise the weak
        // pointer is empty and the tip is never shown.
        Shared::Types::Async::FireAndForget(SetActiveContextTipLater(weak_from_this(), type, delay),
                                            QStringLiteral("SetActiveContextTip"));
        return;
    }
    try {
        ApplyContextTip(type);
    } catch (...) {
        // Fire-and-forget: the failure is the unhandled failures' log's.
        Shared::Diagnostics::Logging::Logger::WithException(std::current_exception())
            .AsError(QStringLiteral("Unhandled failure"))
            .WithProperty(QStringLiteral("Operation"), QStringLiteral("SetActiveContextTip"))
            .Write();
    }
}

void ActiveScreenState::ApplyContextTip(ContextTipType type)
{
    // The check precedes the assignment, so an undefined number, such as 7 cast to the type,
    // leaves the current tip in place.
    switch (type) {
    case ContextTipType::None:
    case ContextTipType::HyperLink:
    case ContextTipType::HyperLinkArea:
    case ContextTipType::TicketSubmitted:
        break;
    default:
        throw Shared::Diagnostics::ArgumentException(QStringLiteral("The context tip is not a defined value."),
                                                     QStringLiteral("type"));
    }
    if (_activeContextTip == type)
        return;
    _activeContextTip = type;
    PropertyChanged.Raise(QStringLiteral("ActiveContextTip"));
}

void ActiveScreenState::SetUnavailableToolUsed(std::optional<ToolType> value)
{
    // Two empty values compare equal. Reporting the same tool twice gives one notice; to announce
    // it again, clear the flag in between.
    if (_unavailableToolUsed == value)
        return;
    _unavailableToolUsed = value;
    PropertyChanged.Raise(QStringLiteral("UnavailableToolUsed"));
}

void ActiveScreenState::SetUnavailableToolEditUsed(std::optional<ToolType> value)
{
    if (_unavailableToolEditUsed == value)
        return;
    _unavailableToolEditUsed = value;
    PropertyChanged.Raise(QStringLiteral("UnavailableToolEditUsed"));
}

void ActiveScreenState::SetActionShowPageManager(std::function<void()> doShowPageManager)
{
    if (!doShowPageManager)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("doShowPageManager"));
    // A set action can be replaced but not removed, as an empty one is refused above.
    _showPageManager = std::move(doShowPageManager);
}

void ActiveScreenState::SetActionCycleChromeItemState(std::function<void()> doCycleChromeItemState)
{
    if (!doCycleChromeItemState)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("doCycleChromeItemState"));
    _cycleChromeItemState = std::move(doCycleChromeItemState);
}

} // namespace Kestrova::AppData::UI
