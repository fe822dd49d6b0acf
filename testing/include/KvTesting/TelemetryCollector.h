/*
 * A scripted HTTP server for tests. All socket work happens on the collector's thread: bytes
 * gather in a buffer per connection, each complete request is cut out, paired with the next
 * scripted reply and recorded, and a timer sends the answer. The test's thread only fills the
 * script and reads counts and copies, under one mutex, and can sleep on a condition variable until
 * enough requests are in. The constructor returns once the server has been set up, and the
 * destructor takes the sockets down on their own thread before ending it.
 */
#pragma once

#include <QHostAddress>
#include <QMetaObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace Kestrova::Testing {

// An HTTP/1.1 collector on 127.0.0.1 (port 0 only) running on its own
// thread, so code under test may block or run its own threads while it
// answers. It counts connections and bytes, keeps every request (multipart
// parts split by name, quoted or bare) and answers from a script: a status,
// a delay before answering, or silence. With the script used up it answers
// the default reply.
class TelemetryCollector
{
public:
    struct Reply
    {
        int Status = 200;
        QByteArray Body;
        // Before the answer goes out; the collector's own timer, not the test's.
        std::chrono::milliseconds Delay{0};
        // Never answered; the connection stays open.
        bool Silent = false;
    };

    struct Part
    {
        QByteArray Name;
        QByteArray Body;
    };

    struct Request
    {
        QByteArray Method;
        QByteArray Target;
        // Names lower-cased.
        std::map<QByteArray, QByteArray> Headers;
        QByteArray Body;
        std::vector<Part> Parts;
    };

    TelemetryCollector()
    {
        _thread.setObjectName(QStringLiteral("TelemetryCollector"));
        // Has no parent, because a QObject with one cannot be moved to another thread. It serves
        // as the target for calls that must run on the collector's thread.
        _context = new QObject();
        _context->moveToThread(&_thread);
        _thread.start();
        // Blocks until Start has run, so the port is known before anyone can ask for the address.
        QMetaObject::invokeMethod(_context, [this] { Start(); }, Qt::BlockingQueuedConnection);
    }

    ~TelemetryCollector()
    {
        // The server and its sockets must be deleted on the thread they live on, while its event
        // loop still runs; quitting first would leave this blocking call waiting forever. For the
        // same reason the collector must not be destroyed from its own thread.
        QMetaObject::invokeMethod(
            _context,
            [this] {
                delete _server;
                delete _context;
            },
            Qt::BlockingQueuedConnection);
        _thread.quit();
        _thread.wait();
    }

    TelemetryCollector(const TelemetryCollector&) = delete;
    TelemetryCollector& operator=(const TelemetryCollector&) = delete;

    // "http://127.0.0.1:<port>/".
    QString Address() const { return QStringLiteral("http://127.0.0.1:%1/").arg(_port); }

    void Script(std::vector<Reply> replies)
    {
        std::lock_guard lock(_mutex);
        // Adds to what is left of the script, so several calls queue up one after another.
        _script.insert(_script.end(), replies.begin(), replies.end());
    }
    void SetDefault(Reply reply)
    {
        std::lock_guard lock(_mutex);
        _default = std::move(reply);
    }

    int Connections() const
    {
        std::lock_guard lock(_mutex);
        return _connections;
    }
    qint64 BytesReceived() const
    {
        std::lock_guard lock(_mutex);
        return _bytes;
    }
    std::vector<Request> Requests() const
    {
        std::lock_guard lock(_mutex);
        return _requests;
    }
    // True once count requests arrived, within a generous bound.
    bool WaitForRequests(std::size_t count, std::chrono::milliseconds bound = std::chrono::seconds(20)) const
    {
        std::unique_lock lock(_mutex);
        // The predicate is checked before sleeping, so requests that came earlier count too. False
        // means the bound passed first.
        return _arrived.wait_for(lock, bound, [&] { return _requests.size() >= count; });
    }

    // Splits a multipart body by its boundary; names quoted or bare.
    static std::vector<Part> SplitMultipart(const QByteArray& contentType, const QByteArray& body)
    {
        std::vector<Part> parts;
        const qsizetype at = contentType.indexOf("boundary=");
        if (at < 0)
            return parts;
        // Skips the 9 characters of "boundary=". From boundary="ab"; x=1 the steps below leave ab,
        // and the delimiter becomes --ab.
        QByteArray boundary = contentType.mid(at + 9).trimmed();
        if (const qsizetype semicolon = boundary.indexOf(';'); semicolon >= 0)
            boundary = boundary.left(semicolon);
        if (boundary.startsWith('"') && boundary.endsWith('"') && boundary.size() >= 2)
            boundary = boundary.mid(1, boundary.size() - 2);
        const QByteArray delimiter = "--" + boundary;
        qsizetype from = body.indexOf(delimiter);
        while (from >= 0) {
            from += delimiter.size();
            // Two dashes after the delimiter mark the end of the body.
            if (body.mid(from, 2) == "--")
                break;
            const qsizetype next = body.indexOf(delimiter, from);
            // A section with no delimiter after it is incomplete and is not returned.
            if (next < 0)
                break;
            QByteArray section = body.mid(from, next - from);
            // The line break after the delimiter and the one before the next belong to the
            // framing; left in, the latter would end up in the part's body.
            if (section.startsWith("\r\n"))
                section = section.mid(2);
            if (section.endsWith("\r\n"))
                section.chop(2);
            const qsizetype headerEnd = section.indexOf("\r\n\r\n");
            Part part;
            // A section without a blank line counts as headers only, with an empty body.
            const QByteArray headers = headerEnd < 0 ? section : section.left(headerEnd);
            part.Body = headerEnd < 0 ? QByteArray() : section.mid(headerEnd + 4);
            const qsizetype name = headers.indexOf("name=");
            if (name >= 0) {
                QByteArray value = headers.mid(name + 5);
                if (value.startsWith('"')) {
                    value = value.mid(1);
                    value = value.left(value.indexOf('"'));
                } else {
                    qsizetype end = 0;
                    while (end < value.size() && value[end] != ';' && value[end] != '\r' && value[end] != '\n')
                        ++end;
                    value = value.left(end).trimmed();
                }
                part.Name = value;
            }
            parts.push_back(std::move(part));
            // The delimiter that closed this part opens the next one.
            from = next;
        }
        return parts;
    }

private:
    void Start()
    {
        _server = new QTcpServer();
        // Port 0 lets the system pick a free port, so collectors running side by side do not
        // clash.
        _server->listen(QHostAddress(QHostAddress::LocalHost), 0);
        _port = _server->serverPort();
        QObject::connect(_server, &QTcpServer::newConnection, _server, [this] {
            while (QTcpSocket* socket = _server->nextPendingConnection()) {
                {
                    std::lock_guard lock(_mutex);
                    ++_connections;
                }
                // Shared with the readyRead handler, so a request split over several reads
                // survives between them for as long as the connection does.
                auto received = std::make_shared<QByteArray>();
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, received] { Read(socket, *received); });
            }
        });
    }

    void Read(QTcpSocket* socket, QByteArray& received)
    {
        const QByteArray chunk = socket->readAll();
        {
            std::lock_guard lock(_mutex);
            // Counts raw bytes, headers and unfinished requests included.
            _bytes += chunk.size();
        }
        received += chunk;
        // One read may hold several requests or part of one: the loop takes out the complete ones
        // and leaves the rest in the buffer for the next read.
        while (true) {
            const qsizetype headerEnd = received.indexOf("\r\n\r\n");
            if (headerEnd < 0)
                return;
            Request request;
            const QList<QByteArray> lines = received.left(headerEnd).split('\n');
            const QList<QByteArray> start = lines.value(0).trimmed().split(' ');
            request.Method = start.value(0);
            request.Target = start.value(1);
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const qsizetype colon = lines[i].indexOf(':');
                if (colon > 0)
                    request.Headers[lines[i].left(colon).trimmed().toLower()] = lines[i].mid(colon + 1).trimmed();
            }
            // No Content-Length means an empty body.
            const qsizetype length = request.Headers.count("content-length") ? request.Headers["content-length"].toLongLong() : 0;
            // With "POST / HTTP/1.1" and "Content-Length: 3" the headers end at 34, so 34 + 4 + 3
            // = 41 bytes must be there before the request is taken.
            if (length < 0 || received.size() < headerEnd + 4 + length)
                return;
            request.Body = received.mid(headerEnd + 4, length);
            received.remove(0, headerEnd + 4 + length);
            if (request.Headers.count("content-type") && request.Headers["content-type"].startsWith("multipart/"))
                request.Parts = SplitMultipart(request.Headers["content-type"], request.Body);

            Reply reply;
            {
                // Choosing the reply and recording the request under one lock keeps them in step:
                // with the script filled beforehand, the nth request gets the nth reply, across
                // connections.
                std::lock_guard lock(_mutex);
                if (!_script.empty()) {
                    reply = _script.front();
                    _script.pop_front();
                } else {
                    reply = _default;
                }
                _requests.push_back(std::move(request));
            }
            _arrived.notify_all();
            if (reply.Silent)
                continue;
            QByteArray text = "HTTP/1.1 " + QByteArray::number(reply.Status) + " Status\r\nContent-Length: "
                              + QByteArray::number(reply.Body.size()) + "\r\nConnection: close\r\n\r\n" + reply.Body;
            QPointer<QTcpSocket> target(socket);
            // The socket is the timer's context, so a connection deleted during the delay drops
            // its answer. Disconnecting after the write still lets the queued bytes go out.
            QTimer::singleShot(reply.Delay, socket, [target, text] {
                if (!target)
                    return;
                target->write(text);
                target->disconnectFromHost();
            });
        }
    }

    QThread _thread;
    QObject* _context = nullptr;
    QTcpServer* _server = nullptr;
    // Written once in Start, before the constructor returns, and only read afterwards, so it needs
    // no lock.
    quint16 _port = 0;

    // Guards the script, the default reply, the counters and the requests; mutable so that the
    // const readers can lock it.
    mutable std::mutex _mutex;
    mutable std::condition_variable _arrived;
    std::deque<Reply> _script;
    Reply _default;
    int _connections = 0;
    qint64 _bytes = 0;
    std::vector<Request> _requests;
};

} // namespace Kestrova::Testing
