#pragma once

#include <QObject>

#include <functional>

namespace Kestrova::Services {

// Receives a QML dialog's accepted and rejected signals, which are reached by name.
class DialogAnswer final : public QObject
{
    Q_OBJECT

public:
    DialogAnswer(std::function<void()> onAccepted, std::function<void()> onRejected, QObject* parent)
        : QObject(parent), _onAccepted(std::move(onAccepted)), _onRejected(std::move(onRejected))
    {
    }

public Q_SLOTS:
    void Accept() { _onAccepted(); }
    void Reject() { _onRejected(); }

private:
    std::function<void()> _onAccepted;
    std::function<void()> _onRejected;
};

} // namespace Kestrova::Services
