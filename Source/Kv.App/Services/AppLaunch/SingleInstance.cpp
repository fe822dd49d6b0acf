/*
 * Lets one process of a user own a local socket and passes the activations of later processes to
 * it. Start takes a lock file and tries to connect, then either forwards over a second connection
 * or begins to listen. On the wire an activation is one line of compact JSON, written by Encode
 * and read by Decode, and the reply is a fixed acknowledgement line. The listening side is driven
 * by Qt signals and so needs a running event loop, while Start and Forward block on the socket.
 */
#include "Kv.App/Services/AppLaunch/SingleInstance.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QLoggingCategory>

#include <sys/socket.h>
#include <unistd.h>

namespace Kestrova::Services::AppLaunch {

namespace {

Q_LOGGING_CATEGORY(singleInstanceLog, "kestrova.singleinstance")

const QByteArray Acknowledgement = QByteArrayLiteral("ok\n");

// Whether the process at the other end of the socket runs as this user.
bool IsSameUser(const QLocalSocket& socket)
{
    // The kernel records these credentials when the connection is made, so they do not depend on
    // anything the peer sends. A socket without a descriptor counts as another user's.
    ucred credentials{};
    socklen_t length = sizeof credentials;
    const auto descriptor = static_cast<int>(socket.socketDescriptor());
    if (descriptor < 0 || getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0)
        return false;
    return credentials.uid == getuid();
}

QString LockPath(const QString& serverName)
{
    // A bare server name is placed in the temporary folder, as QLocalServer does with it; a full
    // path just gains the suffix.
    const QString base = serverName.contains(QLatin1Char('/')) ? serverName : QDir::temp().filePath(serverName);
    return base + QStringLiteral(".lock");
}

} // namespace

SingleInstance::SingleInstance(QString serverName, QObject* parent)
    : QObject(parent)
    , _serverName(std::move(serverName))
{
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::DefaultServerName()
{
    // The uid keeps users apart where they share a folder: uid 1000 gives "kestrovapdf-1000".
    const QString name = QStringLiteral("kestrovapdf-%1").arg(getuid());
    // The session's runtime folder is the user's own; the shared temporary
    // folder is the fallback, where the peer check keeps others out.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && QFileInfo(runtime).isDir())
        return QDir(runtime).filePath(name);
    return name;
}

// The timeout applies to each wait by itself (lock, probe, connection, write, answer), so a start
// can block for longer than one timeout in all.
SingleInstance::Role SingleInstance::Start(const CommandLineActivation& activation, int timeoutMs)
{
    // Racing first starts take turns here, so only one of them listens.
    QLockFile lock(LockPath(_serverName));
    // A lock file older than the timeout counts as stale, so a start that died while holding it
    // does not block the later ones.
    lock.setStaleLockTime(timeoutMs);
    if (!lock.tryLock(timeoutMs)) {
        qCWarning(singleInstanceLog) << "Could not take the start-up lock" << lock.fileName();
        return Role::Failed;
    }

    QLocalSocket probe;
    probe.connectToServer(_serverName);
    if (probe.waitForConnected(timeoutMs)) {
        // The probe only shows that somebody listens; the listener sees it as a connection that
        // closes without a message. The lock is given up before forwarding, so other starts need
        // not wait for the acknowledgement.
        probe.abort();
        lock.unlock();
        return Forward(activation, timeoutMs) ? Role::Forwarded : Role::Failed;
    }

    // Nobody answers: whatever socket file is left belongs to a dead process.
    QLocalServer::removeServer(_serverName);
    _server = std::make_unique<QLocalServer>();
    // The option takes effect only if it is set before listen, which creates the socket file.
    _server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!_server->listen(_serverName)) {
        qCWarning(singleInstanceLog) << "Could not listen on" << _serverName << _server->errorString();
        _server.reset();
        return Role::Failed;
    }
    connect(_server.get(), &QLocalServer::newConnection, this, &SingleInstance::OnNewConnection);
    // The lock is released on return, when the server already listens, so a start that waited for
    // it finds the server with its probe.
    return Role::Primary;
}

void SingleInstance::Release()
{
    // Accepted sockets are children of the server and are deleted with it. Without a server the
    // call does nothing.
    if (_server) {
        _server->close();
        _server.reset();
    }
}

bool SingleInstance::IsListening() const
{
    return _server && _server->isListening();
}

bool SingleInstance::Forward(const CommandLineActivation& activation, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(_serverName);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    if (!IsSameUser(socket)) {
        qCWarning(singleInstanceLog) << "The running instance belongs to another user";
        return false;
    }
    socket.write(Encode(activation));
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;

    QByteArray answer;
    // The answer may come in pieces, so reading goes on until a newline. The size limit ends the
    // loop for a peer that never sends one: four bytes already exceed the three of "ok\n" and fail
    // the comparison below.
    while (!answer.contains('\n') && answer.size() <= Acknowledgement.size()) {
        if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(timeoutMs))
            break;
        answer += socket.readAll();
    }
    return answer == Acknowledgement;
}

void SingleInstance::OnNewConnection()
{
    while (QLocalSocket* socket = _server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!IsSameUser(*socket)) {
            qCWarning(singleInstanceLog) << "Refused an activation from another user";
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // One byte above the limit, so that OnReadyRead can tell a message that is too long from
        // one that just fits.
        socket->setReadBufferSize(MaximumMessageSize + 1);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { OnReadyRead(socket); });
        // Bytes that arrived before the connection to readyRead may bring no further signal, so
        // they are handled at once.
        if (socket->bytesAvailable() > 0)
            OnReadyRead(socket);
    }
}

void SingleInstance::OnReadyRead(QLocalSocket* socket)
{
    // Without a newline the message is incomplete, and its bytes stay buffered until the next
    // readyRead.
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() > MaximumMessageSize) {
            qCWarning(singleInstanceLog) << "Ignored an oversized activation message";
            socket->abort();
        }
        return;
    }
    const QByteArray line = socket->readLine(MaximumMessageSize + 1);
    std::optional<CommandLineActivation> activation = Decode(line);
    if (!activation) {
        qCWarning(singleInstanceLog) << "Ignored a malformed activation message";
        socket->abort();
        return;
    }
    // The acknowledgement goes out before the signal, so the sender, which is blocked in Forward,
    // does not wait for the slots to open files or windows.
    socket->write(Acknowledgement);
    socket->flush();
    socket->disconnectFromServer();
    emit ActivationReceived(*activation);
}

QByteArray SingleInstance::Encode(const CommandLineActivation& activation)
{
    QJsonObject object;
    switch (activation.ActivationKind) {
    case CommandLineActivation::Kind::Launch:
        object[QStringLiteral("kind")] = QStringLiteral("launch");
        object[QStringLiteral("arguments")] = activation.LaunchString;
        break;
    case CommandLineActivation::Kind::Protocol:
        object[QStringLiteral("kind")] = QStringLiteral("protocol");
        object[QStringLiteral("address")] = activation.ProtocolAddress.toString(QUrl::FullyEncoded);
        break;
    case CommandLineActivation::Kind::File:
        object[QStringLiteral("kind")] = QStringLiteral("file");
        object[QStringLiteral("files")] = QJsonArray::fromStringList(activation.Files);
        break;
    }
    // JSON escapes line breaks inside strings, so the newline added here is the only one and can
    // mark the end. A launch with the arguments "a" becomes {"arguments":"a","kind":"launch"} and
    // a newline.
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

std::optional<CommandLineActivation> SingleInstance::Decode(const QByteArray& message)
{
    // The size counts the newline too, so a line of 65537 bytes, which OnReadyRead can still pass
    // on, is refused here.
    if (message.size() > MaximumMessageSize)
        return std::nullopt;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(message.trimmed(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    const QString kind = object.value(QStringLiteral("kind")).toString();

    CommandLineActivation activation;
    if (kind == QLatin1String("launch")) {
        const QJsonValue arguments = object.value(QStringLiteral("arguments"));
        if (!arguments.isString())
            return std::nullopt;
        activation.LaunchString = arguments.toString();
    } else if (kind == QLatin1String("protocol")) {
        const QUrl address(object.value(QStringLiteral("address")).toString(), QUrl::StrictMode);
        if (!address.isValid() || address.scheme().compare(QLatin1String("kestrovapdf"), Qt::CaseInsensitive) != 0)
            return std::nullopt;
        activation.ActivationKind = CommandLineActivation::Kind::Protocol;
        activation.ProtocolAddress = address;
    } else if (kind == QLatin1String("file")) {
        const QJsonValue files = object.value(QStringLiteral("files"));
        // An empty list is malformed, and one bad entry below refuses the whole message rather
        // than opening part of it.
        if (!files.isArray() || files.toArray().isEmpty())
            return std::nullopt;
        for (const QJsonValue& file : files.toArray()) {
            // The sender resolved its paths; anything relative is not ours.
            if (!file.isString() || !QDir::isAbsolutePath(file.toString()))
                return std::nullopt;
            activation.Files.append(QDir::cleanPath(file.toString()));
        }
        activation.ActivationKind = CommandLineActivation::Kind::File;
    } else {
        return std::nullopt;
    }
    return activation;
}

} // namespace Kestrova::Services::AppLaunch
