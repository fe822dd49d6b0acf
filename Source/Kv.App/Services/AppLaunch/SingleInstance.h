#pragma once

#include "Kv.App/Services/AppLaunch/ActivationArguments.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class QLocalServer;
class QLocalSocket;

namespace Kestrova::Services::AppLaunch {

// One running process per user: the first start listens on a per-user,
// owner-only local socket; a later start hands its activation to it and
// exits. Peers of another user are refused on both ends.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    enum class Role {
        // This process owns the channel and runs the application.
        Primary,
        // The running process acknowledged this activation.
        Forwarded,
        // Neither listening nor forwarding worked.
        Failed,
    };

    // Messages larger than this are dropped unread.
    static constexpr qsizetype MaximumMessageSize = 64 * 1024;

    explicit SingleInstance(QString serverName = DefaultServerName(), QObject* parent = nullptr);
    ~SingleInstance() override;

    // The channel of the current user.
    static QString DefaultServerName();

    // Forwards `activation` to a running process or becomes the one; a stale
    // socket left by a crashed process is replaced. Blocks up to `timeoutMs`
    // for the running process's acknowledgement.
    Role Start(const CommandLineActivation& activation, int timeoutMs = 5000);

    // Stops listening, so that a restarted process can take over.
    void Release();

    bool IsListening() const;

    // The wire form of an activation and its reading; nullopt for anything
    // malformed.
    static QByteArray Encode(const CommandLineActivation& activation);
    static std::optional<CommandLineActivation> Decode(const QByteArray& message);

signals:
    // A later process's activation, on the thread that owns this object.
    void ActivationReceived(const Kestrova::Services::AppLaunch::CommandLineActivation& activation);

private:
    bool Forward(const CommandLineActivation& activation, int timeoutMs);
    void OnNewConnection();
    void OnReadyRead(QLocalSocket* socket);

    QString _serverName;
    std::unique_ptr<QLocalServer> _server;
};

} // namespace Kestrova::Services::AppLaunch
