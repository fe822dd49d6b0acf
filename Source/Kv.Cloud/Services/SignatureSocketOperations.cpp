/*
 * Listens for web signatures on a socket group and hands them to a callback. Start connects if
 * needed, subscribes and joins the group; incoming messages go to HandleReceiveSignatureData, a
 * reconnect joins again, and Stop leaves the group and drops the subscriptions. The mutex guards
 * the callback, group id, flags and message subscription, and is released before anything is
 * awaited.
 */
#include "Kv.Cloud/Services/SignatureSocketOperations.h"

#include "Kv.Cloud/Services/Private/ISignatureSocketHandler.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

namespace Kestrova::Cloud::Services {

using Shared::Diagnostics::Logging::Logger;
using Shared::Diagnostics::Logging::SeverityLevel;
using Shared::Types::Async::SharedTask;

SignatureSocketOperations::SignatureSocketOperations(std::shared_ptr<Private::ISignatureSocketHandler> socketHandler)
    : _socketHandler(std::move(socketHandler))
{
}

SignatureSocketOperations::~SignatureSocketOperations()
{
    _reconnected.Disconnect();
}

QString SignatureSocketOperations::GroupId() const
{
    std::lock_guard lock(_mutex);
    return _groupId;
}

// Calling this while already started replaces the callback and group id and returns without a new
// join. An empty group id starts nothing.
SharedTask<void> SignatureSocketOperations::Start(QString groupId, SignatureCallback onReceivedSignature)
{
    auto self = shared_from_this();
    {
        std::lock_guard lock(_mutex);
        _onReceivedSignature = std::move(onReceivedSignature);
        _groupId = groupId;
        if (_isStarted || groupId.isEmpty())
            co_return;
    }
    // Held until the flags below are set, then rethrown. A failed start therefore still counts as
    // started: Stop can clean up what was subscribed, and must run before another Start does any
    // work.
    std::exception_ptr failure;
    try {
        if (!_socketHandler->IsConnected()) {
            const auto connected = _socketHandler->Connect();
            co_await connected;
        }
        // The socket handler keeps these lambdas, and this object keeps the handler; a strong
        // pointer would form a cycle and neither would be freed.
        const std::weak_ptr<SignatureSocketOperations> weak = self;
        _reconnected = _socketHandler->Reconnected().Subscribe([weak]() -> SharedTask<void> {
            if (const auto alive = weak.lock()) {
                const auto joined = alive->OnReconnected();
                co_await joined;
            }
        });
        auto subscription = _socketHandler->On<nlohmann::json>(ReceiveGroupMessage, [weak](nlohmann::json message) {
            if (const auto alive = weak.lock())
                Shared::Types::Async::FireAndForget(alive->HandleReceiveSignatureData(std::move(message)),
                                                    QStringLiteral("Failed to handle a web signature message"));
        });
        {
            std::lock_guard lock(_mutex);
            _subscription = std::move(subscription);
        }
        // Joins only after both subscriptions are in place, so a message sent right after the join
        // finds its handler.
        const auto joined = _socketHandler->InvokeAsync(GroupListenStart, groupId.toStdString());
        co_await joined;
        Logger::Write(SeverityLevel::Information, QStringLiteral("WebSignatureSocket Started, groupId: ") + groupId);
    } catch (...) {
        failure = std::current_exception();
    }
    {
        std::lock_guard lock(_mutex);
        _isStarted = true;
        _isDisposed = false;
    }
    if (failure)
        std::rethrow_exception(failure);
}

SharedTask<void> SignatureSocketOperations::Stop()
{
    auto self = shared_from_this();
    bool disposed;
    bool started;
    QString group;
    {
        std::lock_guard lock(_mutex);
        disposed = _isDisposed;
        started = _isStarted;
        group = _groupId;
    }
    Logger::Write(SeverityLevel::Information, QStringLiteral("WebSignatureSocket stopped, isAlreadyDisposed: %1")
                                                  .arg(disposed ? QStringLiteral("True") : QStringLiteral("False")));
    if (disposed)
        co_return;
    // Leaving the group is best effort: it is skipped without a connection, and a failure is only
    // logged, so the local cleanup below still runs.
    if (started && _socketHandler->IsConnected()) {
        try {
            const auto left = _socketHandler->InvokeAsync(GroupListenStop, group.toStdString());
            co_await left;
            Logger::Write(SeverityLevel::Information, QStringLiteral("WebSignatureSocket Stopped, groupId: ") + group);
        } catch (...) {
            Logger::Write(SeverityLevel::Warning, QStringLiteral("Failed to stop listening to signature"));
        }
    }
    std::unique_ptr<Shared::Types::IDisposable> subscription;
    {
        std::lock_guard lock(_mutex);
        // Moved out under the lock and disposed after it is released, so Dispose does not run
        // while the mutex is held.
        subscription = std::move(_subscription);
        _groupId.clear();
        _isDisposed = true;
        _isStarted = false;
    }
    // Harmless after the connection closed.
    if (subscription)
        subscription->Dispose();
    _reconnected.Disconnect();
}

// Sends the join again for the current group. The flags are checked first because a reconnect may
// arrive after Stop, when the group id is already cleared.
SharedTask<void> SignatureSocketOperations::OnReconnected()
{
    auto self = shared_from_this();
    QString group;
    {
        std::lock_guard lock(_mutex);
        if (!_isStarted || _isDisposed)
            co_return;
        group = _groupId;
    }
    const auto joined = _socketHandler->InvokeAsync(GroupListenStart, group.toStdString());
    co_await joined;
    Logger::Write(SeverityLevel::Information, QStringLiteral("WebSignatureSocket reconnected with groupId: ") + group);
}

// Acts on the status without regard to case, so "Submit" and "submit" are the same. "ready" is
// answered with "ok", "ok" calls back with no annotation, and "submit" calls back with the one
// received. A message that is no object, or has no string status, is ignored.
SharedTask<void> SignatureSocketOperations::HandleReceiveSignatureData(nlohmann::json message)
{
    auto self = shared_from_this();
    if (!message.is_object())
        co_return;
    const auto status = message.find("status");
    if (status == message.end() || !status->is_string())
        co_return;
    const QString text = QString::fromStdString(status->get<std::string>());
    Logger::Write(SeverityLevel::Information, QStringLiteral("Received WebSignature with status: ") + text);
    const QString lower = text.toLower();
    if (lower == QLatin1String("ready")) {
        const auto answered = _socketHandler->InvokeAsync(SendGroupMessage, GroupId().toStdString(), nlohmann::json{{"status", "ok"}});
        co_await answered;
        co_return;
    }
    // Copied under the lock and called outside it, so the callback can call back into this object
    // without blocking on the mutex.
    SignatureCallback callback;
    {
        std::lock_guard lock(_mutex);
        callback = _onReceivedSignature;
    }
    if (lower == QLatin1String("ok")) {
        if (callback)
            callback(std::nullopt);
        co_return;
    }
    if (lower != QLatin1String("submit"))
        co_return;
    if (!callback) {
        Logger::Write(SeverityLevel::Warning, QStringLiteral("A web signature arrived without a callback"));
        co_return;
    }
    const auto annotation = message.find("annotation");
    // The size is that of the annotation written out as JSON text, checked before the record is
    // read; exactly MaxAnnotationBytes still passes. A message without an annotation goes on to
    // the reader.
    if (annotation != message.end() && annotation->dump().size() > MaxAnnotationBytes) {
        Logger::Write(SeverityLevel::Warning, QStringLiteral("A web signature was too large"));
        co_return;
    }
    std::optional<Data::User::RootWebSignatureDto> root;
    try {
        // A message that cannot be read ends here with a warning, and the callback is not called.
        root = Serialization::RecordReader::Value<Data::User::RootWebSignatureDto>(message, "message");
    } catch (...) {
        Logger::Write(SeverityLevel::Warning, QStringLiteral("A web signature did not read"));
        co_return;
    }
    callback(root->Annotation);
}

} // namespace Kestrova::Cloud::Services
