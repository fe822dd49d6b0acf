#pragma once

#include "Kv.App/Services/Logging/StructuredLoggingBase.h"
#include "Kv.DataModel/Services/Telemetry/TelemetryTransport.h"
#include "Kv.Shared.Types/Async/ITimeSource.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <chrono>
#include <deque>
#include <memory>

namespace Kestrova::Services::Logging {

// Error and Fatal events, posted in batches to the log-ingestion address
// through the telemetry transport. At most QueueLimit events wait (the rest
// are dropped); a full batch goes at once, the rest every Period. A failed
// post keeps its batch and waits longer each time, from Period doubling up
// to MaxBackoff.
class StructuredLoggingService final : public StructuredLoggingBase
{
public:
    struct Options
    {
        std::size_t QueueLimit = 1000;
        std::size_t BatchLimit = 1000;
        std::chrono::seconds Period{10};
        std::chrono::seconds MaxBackoff{600};
        qsizetype EventBodyLimit = 262144;
    };

    using ApiKey = std::function<QString()>;

    StructuredLoggingService(StructuredLoggingIdentity identity,
                             std::shared_ptr<Telemetry::TelemetryTransport> transport, ApiKey apiKey,
                             std::shared_ptr<Shared::Types::Async::ITimeSource> time, Options options, Clock now = {});
    StructuredLoggingService(StructuredLoggingIdentity identity,
                             std::shared_ptr<Telemetry::TelemetryTransport> transport, ApiKey apiKey);
    ~StructuredLoggingService() override;

    std::size_t QueuedCount() const;
    // The wait before the next post.
    std::chrono::seconds CurrentDelay() const;
    // Posts what waits, once, and waits for it within the bound.
    void FlushFor(std::chrono::milliseconds bound);

    // The event's JSON form in a batch.
    static QByteArray Encode(const StructuredEvent& event, const StructuredLoggingIdentity& identity);

protected:
    void Emit(StructuredEvent&& event) override;
    bool Accepts(StructuredLevel level) const override;

private:
    struct State;
    std::shared_ptr<State> _state;
    Shared::Types::Framework::EventConnection _consentChanged;
};

} // namespace Kestrova::Services::Logging
