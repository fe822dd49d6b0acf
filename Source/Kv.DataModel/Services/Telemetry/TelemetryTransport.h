#pragma once

#include "Kv.DataModel/Services/Telemetry/TelemetryGate.h"
#include "Kv.DataModel/Services/Telemetry/TelemetryOutbox.h"

#include <QByteArray>
#include <QCoroTask>
#include <QDateTime>
#include <QString>
#include <QUrl>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>
#include <utility>
#include <vector>

class QThread;
class QObject;

namespace Kestrova::Services {
class HttpClientWrapper;
}

namespace Kestrova::Services::Telemetry {

struct TelemetryRequest
{
    TelemetryChannel Channel = TelemetryChannel::Events;
    // Below the channel's address ("events", "crashes", "metrics").
    QString Path;
    QByteArray Body;
    QByteArray ContentType = QByteArrayLiteral("application/json");
    std::vector<std::pair<QByteArray, QByteArray>> Headers;
    // Headers whose values are keys or secrets.
    std::vector<QByteArray> SecretHeaders;
    // "POST" or "PUT".
    QByteArray Method = QByteArrayLiteral("POST");
    // Keys carried in the body itself, masked in the outbox.
    std::vector<QByteArray> SecretTexts;
};

enum class TelemetryDisposition
{
    Sent,
    Failed,
    HeldConsentOff,
    HeldNoAddress,
    Dropped,
};

struct TelemetryResult
{
    TelemetryDisposition Disposition = TelemetryDisposition::Failed;
    int Status = 0;
    // The answer's body of a sent request.
    QByteArray Body;

    bool Delivered() const { return Disposition == TelemetryDisposition::Sent && Status >= 200 && Status <= 299; }
    // Held and dropped requests are not tried again: nothing is to leave.
    bool Retry() const { return Disposition == TelemetryDisposition::Failed || (Disposition == TelemetryDisposition::Sent && !Delivered()); }
};

// The channel's base address, read at each send (deployment settings); empty
// when none is set.
using TelemetryAddresses = std::function<QString(TelemetryChannel)>;

// The one way reports leave: every request is written to the outbox first
// with what became of it, and goes out only with consent and an allowed
// address, from a network thread with its own HTTP client.
class TelemetryTransport
{
public:
    TelemetryTransport(std::shared_ptr<TelemetryGate> gate, std::shared_ptr<TelemetryOutbox> outbox,
                       TelemetryAddresses addresses);
    // Cancels what is in flight and ends the network thread.
    ~TelemetryTransport();

    TelemetryTransport(const TelemetryTransport&) = delete;
    TelemetryTransport& operator=(const TelemetryTransport&) = delete;

    // https, or http to a loopback host.
    static bool IsAllowedAddress(const QUrl& address);

    const std::shared_ptr<TelemetryGate>& Gate() const { return _gate; }
    const std::shared_ptr<TelemetryOutbox>& Outbox() const { return _outbox; }

    // done runs once: at once for a held request, on the network thread for
    // one that was sent. Never throws.
    void Submit(TelemetryRequest request, std::function<void(TelemetryResult)> done = {});
    // What a channel had queued when consent was withdrawn.
    void Drop(const TelemetryRequest& request);
    // True when nothing is in flight within the time.
    bool WaitForIdle(std::chrono::milliseconds timeout);

private:
    void Record(const TelemetryRequest& request, const QString& address, const QString& disposition, int status);
    QCoro::Task<void> SendOnThread(TelemetryRequest request, QString address, std::function<void(TelemetryResult)> done);
    void Finished();

    std::shared_ptr<TelemetryGate> _gate;
    std::shared_ptr<TelemetryOutbox> _outbox;
    TelemetryAddresses _addresses;

    std::unique_ptr<QThread> _thread;
    QObject* _context = nullptr;
    HttpClientWrapper* _client = nullptr;
    std::stop_source _stop;

    std::mutex _flightMutex;
    std::condition_variable _flightChanged;
    int _inFlight = 0;
};

} // namespace Kestrova::Services::Telemetry
