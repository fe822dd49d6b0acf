#pragma once

#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>
#include <optional>

namespace Kestrova::Shared::Services::Extensions {

// A one-shot wait armed before the request that raises its event, so an
// event raised inside the request is seen; it answers false after the
// time-out, so no wait hangs.
class SignalWait : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds DefaultTimeout{5000};

    explicit SignalWait(std::chrono::milliseconds timeout = DefaultTimeout);

    void Complete(bool value);
    bool IsCompleted() const { return _result.has_value(); }
    QCoro::Task<bool> Result();
    // What Notify does: for sources reached only by a signal's signature.
    void OnNotify(std::function<void()> handler) { _notify = std::move(handler); }

public Q_SLOTS:
    void Notify()
    {
        if (_notify)
            _notify();
    }

Q_SIGNALS:
    void completed(bool value);

private:
    std::optional<bool> _result;
    std::function<void()> _notify;
    QTimer _timer;
};

} // namespace Kestrova::Shared::Services::Extensions
