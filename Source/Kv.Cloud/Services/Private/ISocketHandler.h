/*
 * Declares the contract for talking to a hub and the typed way of listening to it. A caller
 * connects, then registers handlers through the On template, which turns a message's JSON
 * arguments into one C++ value before calling the handler. Implementations supply only the untyped
 * OnArguments, so the conversion and its error handling stay in one place.
 */
#pragma once

#include "Kv.Cloud/Services/Private/AsyncEvent.h"

#include "Kv.DataModel/Cloud/Serialization/CloudRecordJson.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/IDisposable.h"

#include <nlohmann/json.hpp>

#include <QString>

#include <functional>
#include <memory>
#include <stop_token>

namespace Kestrova::Cloud::Services::Private {

// Shared by both hubs' handlers: a handler of one typed argument.
class HubHandlerRegistrations
{
public:
    virtual ~HubHandlerRegistrations() = default;

    // The message's first argument read as a T; one that does not read is
    // logged and dropped. Fails with "Socket is not connected" without a
    // connection; the registration ends with the connection.
    template <typename T>
    std::unique_ptr<Shared::Types::IDisposable> On(const QString& method, std::function<void(T)> handler)
    {
        // The method name is captured by copy because the log line below needs it long after the
        // caller's reference may have gone.
        return OnArguments(method, [method, handler = std::move(handler)](const nlohmann::json& arguments) {
            // The optional lets the value be filled inside the try and used after it, without T
            // needing a default constructor.
            std::optional<T> value;
            try {
                // Raw JSON bypasses the record reader. Either way a message without arguments is
                // read as JSON null, not as an index error.
                if constexpr (std::is_same_v<T, nlohmann::json>)
                    value = arguments.empty() ? nlohmann::json() : arguments.at(0);
                else
                    value = Serialization::RecordReader::Value<T>(arguments.empty() ? nlohmann::json() : arguments.at(0),
                                                                   "argument");
            } catch (...) {
                Shared::Diagnostics::Logging::Logger::Write(std::current_exception(), true,
                                                            QStringLiteral("Unreadable hub message of ") + method);
                return;
            }
            // Called outside the try, so an exception thrown by the handler itself is not logged
            // as an unreadable message but goes on to whoever delivered it.
            handler(std::move(*value));
        });
    }

protected:
    virtual std::unique_ptr<Shared::Types::IDisposable> OnArguments(const QString& method,
                                                                    std::function<void(const nlohmann::json&)> handler) = 0;
};

// The signed-in user's notification hub.
class ISocketHandler : public HubHandlerRegistrations
{
public:
    virtual bool IsConnected() const = 0;
    virtual Shared::Types::Async::SharedTask<void> Connect() = 0;
    virtual Shared::Types::Async::SharedTask<void> Close() = 0;
    virtual Shared::Types::Async::SharedTask<void> InvokeAsync(QString method, std::stop_token cancellation = {}) = 0;
    virtual Shared::Types::Async::SharedTask<void> InvokeAsync(QString method, nlohmann::json argument1,
                                                               nlohmann::json argument2,
                                                               std::stop_token cancellation = {}) = 0;
    virtual const AsyncEvent& Reconnecting() const = 0;
    virtual const AsyncEvent& Reconnected() const = 0;
    virtual const AsyncEvent& Disconnected() const = 0;
};

} // namespace Kestrova::Cloud::Services::Private
