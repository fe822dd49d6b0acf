#pragma once

#include "Kv.DataModel/Cloud/Data/SocketRecords.h"

#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"
#include "Kv.Shared.Types/IDisposable.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace Kestrova::Cloud::Services {

namespace Private {
class ISignatureSocketHandler;
}

// Receives a signature drawn on a phone: joins a group of the anonymous
// client-group hub, answers the phone page's greeting and hands what it
// submits to the callback.
class ISignatureSocketOperations
{
public:
    using SignatureCallback = std::function<void(std::optional<Data::SignatureAnnotationDto>)>;

    virtual ~ISignatureSocketOperations() = default;
    virtual Shared::Types::Async::SharedTask<void> Start(QString groupId, SignatureCallback onReceivedSignature) = 0;
    virtual Shared::Types::Async::SharedTask<void> Stop() = 0;
};

class SignatureSocketOperations final : public ISignatureSocketOperations,
                                        public std::enable_shared_from_this<SignatureSocketOperations>
{
public:
    static inline const QString GroupListenStart = QStringLiteral("GroupListenStart");
    static inline const QString GroupListenStop = QStringLiteral("GroupListenStop");
    static inline const QString SendGroupMessage = QStringLiteral("SendGroupMessage");
    static inline const QString ReceiveGroupMessage = QStringLiteral("ReceiveGroupMessage");
    // A drawn signature is small; anything larger from the anonymous hub is refused.
    static constexpr std::size_t MaxAnnotationBytes = 1024 * 1024;

    explicit SignatureSocketOperations(std::shared_ptr<Private::ISignatureSocketHandler> socketHandler);
    ~SignatureSocketOperations() override;

    Shared::Types::Async::SharedTask<void> Start(QString groupId, SignatureCallback onReceivedSignature) override;
    Shared::Types::Async::SharedTask<void> Stop() override;

    // The phone's messages are anonymous input: whatever does not read is logged and dropped.
    Shared::Types::Async::SharedTask<void> HandleReceiveSignatureData(nlohmann::json message);
    Shared::Types::Async::SharedTask<void> OnReconnected();

private:
    QString GroupId() const;

    std::shared_ptr<Private::ISignatureSocketHandler> _socketHandler;
    mutable std::mutex _mutex;
    std::unique_ptr<Shared::Types::IDisposable> _subscription;
    Shared::Types::Framework::EventConnection _reconnected;
    bool _isStarted = false;
    bool _isDisposed = false;
    QString _groupId;
    SignatureCallback _onReceivedSignature;
};

} // namespace Kestrova::Cloud::Services
