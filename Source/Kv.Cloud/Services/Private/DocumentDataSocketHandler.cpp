/*
 * Keeps one document's subscription to the hub alive and sends incoming messages to registered
 * callbacks. Start hooks up the reconnect and receive callbacks, then asks the hub to begin; a
 * reconnect repeats that request, and Dispose sends the opposite one and unhooks both. The
 * callbacks and the started and disposed flags sit in a shared block under one mutex. Hub
 * callbacks hold that block weakly, so a message that arrives after the handler is gone finds
 * nothing to run.
 */
#include "Kv.Cloud/Services/Private/DocumentDataSocketHandler.h"

#include "Kv.DataModel/AppData/User/IAppCloudState.h"
#include "Kv.DataModel/Cloud/Extensions/RootSocketDtoExtensions.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

namespace Kestrova::Cloud::Services::Private {

using Data::RootSocketDto;
using Data::RootSocketDtoExtensions;
using Enumerations::SocketNotificationType;
using Shared::Diagnostics::Logging::Logger;
using Shared::Diagnostics::Logging::SeverityLevel;
using Shared::Types::Async::SharedTask;

namespace {

// With no user present the hub gets a JSON null in place of the id, so the argument count stays
// the same.
nlohmann::json UserIdOf(const AppData::User::IAppCloudState& state)
{
    const auto user = state.User();
    if (!user)
        return nullptr;
    return user->Id().toStdString();
}

} // namespace

DocumentDataSocketHandler::DocumentDataSocketHandler(std::shared_ptr<ISocketHandler> socketHandler,
                                                     std::shared_ptr<AppData::User::IAppCloudState> appCloudState,
                                                     QString documentId)
    : _documentId(std::move(documentId)), _appCloudState(std::move(appCloudState)),
      _socketHandler(std::move(socketHandler))
{
    Shared::Diagnostics::Guard::IsNotNull(_socketHandler, "socketHandler");
    Shared::Diagnostics::Guard::IsNotNull(_appCloudState, "appCloudState");
}

// Sends no stop request to the hub; that takes a call to Dispose beforehand.
DocumentDataSocketHandler::~DocumentDataSocketHandler()
{
    _reconnected.Disconnect();
}

SharedTask<void> DocumentDataSocketHandler::Start()
{
    {
        std::lock_guard lock(_actions->Mutex);
        if (_actions->Started)
            co_return;
    }
    // Weak references keep the callbacks from prolonging the life of the action tables or of the
    // socket whose event they are attached to. Each callback locks them first and ends quietly if
    // either is gone.
    const std::weak_ptr<Actions> weak = _actions;
    _reconnected = _socketHandler->Reconnected().Subscribe(
        [weak, socket = std::weak_ptr<ISocketHandler>(_socketHandler), state = _appCloudState,
         documentId = _documentId]() -> SharedTask<void> {
            const auto actions = weak.lock();
            const auto hub = socket.lock();
            if (!actions || !hub)
                co_return;
            {
                std::lock_guard lock(actions->Mutex);
                if (!actions->Started || actions->Disposed)
                    co_return;
            }
            const auto listening = Listen(hub, state, StartListeningCommand, documentId);
            co_await listening;
        });
    std::exception_ptr failure;
    try {
        // Subscribed before the listen request goes out, so messages the hub sends as soon as it
        // accepts the request already have a receiver.
        _subscription = _socketHandler->On<RootSocketDto>(ReceiveCommand, [weak](RootSocketDto message) {
            if (const auto actions = weak.lock())
                Route(actions, message);
        });
        const auto listening = Listen(_socketHandler, _appCloudState, StartListeningCommand, _documentId);
        co_await listening;
    } catch (...) {
        // Held rather than thrown at once, because Started must be set first. With it set, a later
        // reconnect sends the listen request again and Dispose still sends the stop request; the
        // caller gets the error afterwards.
        failure = std::current_exception();
    }
    {
        std::lock_guard lock(_actions->Mutex);
        _actions->Started = true;
    }
    if (failure)
        std::rethrow_exception(failure);
}

// Does the same as the reconnect callback made in Start, but through this object's own members, so
// the handler must be alive when it runs.
SharedTask<void> DocumentDataSocketHandler::OnReconnected()
{
    {
        std::lock_guard lock(_actions->Mutex);
        if (!_actions->Started || _actions->Disposed)
            co_return;
    }
    const auto listening = Listen(_socketHandler, _appCloudState, StartListeningCommand, _documentId);
    co_await listening;
}

// Static, with its arguments taken by value, so the coroutine owns what it uses and can outlive
// the handler, as it may when Dispose starts it. The user id is read on each call, so a reconnect
// sends the user of that moment.
SharedTask<void> DocumentDataSocketHandler::Listen(std::shared_ptr<ISocketHandler> socket,
                                                   std::shared_ptr<AppData::User::IAppCloudState> state,
                                                   QString method, QString documentId)
{
    const auto invoked = socket->InvokeAsync(std::move(method), documentId.toStdString(), UserIdOf(*state));
    co_await invoked;
}

bool DocumentDataSocketHandler::SetAnnotationAction(const QString& pageId, AnnotationAction action)
{
    {
        std::lock_guard lock(_actions->Mutex);
        if (action)
            _actions->Annotations.insert(pageId, std::move(action));
        else
            _actions->Annotations.remove(pageId);
    }
    // The lock above has to be released first: IsEmpty takes the same mutex, which is not
    // recursive, and would deadlock. Clearing the last annotation returns true here only if no
    // calibration or bookmark action is left either.
    return IsEmpty();
}

bool DocumentDataSocketHandler::SetCalibrationAction(const QString& pageId, CalibrationAction action)
{
    {
        std::lock_guard lock(_actions->Mutex);
        if (action)
            _actions->Calibrations.insert(pageId, std::move(action));
        else
            _actions->Calibrations.remove(pageId);
    }
    return IsEmpty();
}

bool DocumentDataSocketHandler::SetBookmarkAction(BookmarkAction action)
{
    {
        std::lock_guard lock(_actions->Mutex);
        _actions->Bookmark = std::move(action);
    }
    return IsEmpty();
}

bool DocumentDataSocketHandler::IsEmpty() const
{
    std::lock_guard lock(_actions->Mutex);
    return !_actions->Bookmark && _actions->Annotations.isEmpty() && _actions->Calibrations.isEmpty();
}

void DocumentDataSocketHandler::HandleReceivePageData(const RootSocketDto& message)
{
    Route(_actions, message);
}

// Copies the matching action under the lock and calls it after the lock is released, so an action
// may itself register or remove actions without deadlocking. Messages whose payload cannot be
// read, or that have no action registered, are dropped silently.
void DocumentDataSocketHandler::Route(const std::shared_ptr<Actions>& actions, const RootSocketDto& message)
{
    switch (message.NotificationType) {
    case SocketNotificationType::Annotation: {
        const auto payload = RootSocketDtoExtensions::ToPayload<Data::Annotation::AnnotationSocketDto>(message);
        if (!payload)
            return;
        AnnotationAction action;
        {
            std::lock_guard lock(actions->Mutex);
            // For a page without an entry, value() returns an empty function and adds nothing to
            // the table.
            action = actions->Annotations.value(payload->PageId);
        }
        // Outside the lock: an action may still run once just after it was removed.
        if (action)
            action(message, *payload);
        return;
    }
    case SocketNotificationType::Bookmark: {
        // There is one bookmark action for the whole document, so no payload is read to find a
        // page; the action gets the raw message.
        BookmarkAction action;
        {
            std::lock_guard lock(actions->Mutex);
            action = actions->Bookmark;
        }
        if (action)
            action(message);
        return;
    }
    case SocketNotificationType::Calibration: {
        const auto payload = RootSocketDtoExtensions::ToPayload<Data::Callibration::CalibrationSocketDto>(message);
        if (!payload)
            return;
        CalibrationAction action;
        {
            std::lock_guard lock(actions->Mutex);
            action = actions->Calibrations.value(payload->PageId);
        }
        if (action)
            action(message, *payload);
        return;
    }
    default: return;
    }
}

SharedTask<void> DocumentDataSocketHandler::StopListening(std::shared_ptr<ISocketHandler> socket,
                                                          std::shared_ptr<AppData::User::IAppCloudState> state,
                                                          QString documentId)
{
    // Failures end here as a warning, since Dispose does not wait for the result and has no caller
    // to hand an error to.
    try {
        const auto stopping = Listen(socket, state, StopListeningCommand, std::move(documentId));
        co_await stopping;
    } catch (...) {
        Logger::Write(SeverityLevel::Warning, QStringLiteral("Failed to stop listening to document"));
    }
}

void DocumentDataSocketHandler::Dispose()
{
    bool started;
    {
        std::lock_guard lock(_actions->Mutex);
        if (_actions->Disposed)
            return;
        // Copied out so that the calls below run without the mutex; Route and the reconnect
        // callback need it as well.
        started = _actions->Started;
    }
    // A handler that was never started has nothing to stop, and without a connection the request
    // could not reach the hub.
    if (started && _socketHandler->IsConnected())
        Shared::Types::Async::FireAndForget(StopListening(_socketHandler, _appCloudState, _documentId),
                                            QStringLiteral("Failed to stop listening to document"));
    if (_subscription)
        _subscription->Dispose();
    _subscription.reset();
    _reconnected.Disconnect();
    std::lock_guard lock(_actions->Mutex);
    // Started stays true after this, so it is this flag that makes a late reconnect callback end
    // without listening again, and a second Dispose return early.
    _actions->Disposed = true;
}

} // namespace Kestrova::Cloud::Services::Private
