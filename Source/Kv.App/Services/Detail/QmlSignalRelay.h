#pragma once

#include <QByteArray>
#include <QObject>

#include <functional>

namespace Kestrova::Services::Detail {

// Calls a function when a signal declared in QML is raised; it lives as a
// child of the QML object. The function must not throw.
class QmlSignalRelay final : public QObject
{
    Q_OBJECT

public:
    QmlSignalRelay(std::function<void()> relayed, QObject* parent) : QObject(parent), _relayed(std::move(relayed)) {}

    // signature as "closed()".
    static void Connect(QObject* source, const char* signature, std::function<void()> relayed)
    {
        auto* relay = new QmlSignalRelay(std::move(relayed), source);
        QObject::connect(source, QByteArray("2") + signature, relay, SLOT(Relay()));
    }

public Q_SLOTS:
    void Relay() { _relayed(); }

private:
    std::function<void()> _relayed;
};

// The same for a dialog's answered(int result, bool checked).
class QmlAnswerRelay final : public QObject
{
    Q_OBJECT

public:
    QmlAnswerRelay(std::function<void(int, bool)> answered, QObject* parent)
        : QObject(parent), _answered(std::move(answered))
    {
        QObject::connect(parent, SIGNAL(answered(int, bool)), this, SLOT(Relay(int, bool)));
    }

public Q_SLOTS:
    void Relay(int result, bool checked) { _answered(result, checked); }

private:
    std::function<void(int, bool)> _answered;
};

} // namespace Kestrova::Services::Detail
