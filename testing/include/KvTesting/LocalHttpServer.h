#pragma once

#include <gtest/gtest.h>

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include <deque>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace Kestrova::Testing {

// An HTTP/1.1 server on the loopback that answers each request with the next
// canned answer, in order, and closes the connection. An answer marked Silent
// is never sent; with no answer left the server stays silent too.
//
// An answer given a Target answers every request for that target instead,
// however many come, and takes no place in the order: an HTTP client may send
// a request again by itself on a new connection (Qt's does, after a
// connection closed early), and that copy must not take the answer meant for
// the next request.
class LocalHttpServer
{
public:
    struct Answer
    {
        int Status = 200;
        QByteArray Reason = "OK";
        QByteArray Body;
        std::vector<std::pair<QByteArray, QByteArray>> Headers;
        bool Silent = false;
        // Sent as the Content-Length instead of the body's size (when not negative).
        qint64 AnnouncedLength = -1;
        // No Content-Length: the body ends where the connection does.
        bool Unannounced = false;
        // The connection is closed as soon as the request is in, unanswered.
        bool Dropped = false;
        // When set (the request line's target, "/a.pdf?x=1"), the answer to
        // every request for it.
        QByteArray Target;
    };

    struct Request
    {
        QByteArray Method;
        QByteArray Target;
        // Names lower-cased.
        std::map<QByteArray, QByteArray> Headers;
        QByteArray Body;
    };

    LocalHttpServer()
    {
        if (!_server.listen(QHostAddress::LocalHost, 0))
            ADD_FAILURE() << "the local HTTP server cannot listen: " << _server.errorString().toStdString();
        QObject::connect(&_server, &QTcpServer::newConnection, &_server, [this] {
            while (QTcpSocket* socket = _server.nextPendingConnection()) {
                auto received = std::make_shared<QByteArray>();
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                QObject::connect(socket, &QTcpSocket::readyRead, socket,
                                 [this, socket, received] { Read(socket, *received); });
            }
        });
    }

    void Enqueue(Answer answer)
    {
        if (answer.Target.isEmpty())
            _answers.push_back(std::move(answer));
        else
            _routes[answer.Target] = std::move(answer);
    }
    void Enqueue(int status, QByteArray reason, QByteArray body = {})
    {
        Answer answer;
        answer.Status = status;
        answer.Reason = std::move(reason);
        answer.Body = std::move(body);
        Enqueue(std::move(answer));
    }
    // Answers not given yet are dropped, and what was received forgotten.
    void Reset()
    {
        _answers.clear();
        _routes.clear();
        Requests.clear();
    }

    QUrl Url(const QString& pathAndQuery = QStringLiteral("/")) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(_server.serverPort()).arg(pathAndQuery));
    }

    std::vector<Request> Requests;

private:
    void Read(QTcpSocket* socket, QByteArray& received)
    {
        received += socket->readAll();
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
        const qsizetype length = request.Headers.count("content-length") ? request.Headers["content-length"].toLongLong() : 0;
        if (received.size() < headerEnd + 4 + length)
            return;
        request.Body = received.mid(headerEnd + 4, length);
        received.clear();
        const QByteArray target = request.Target;
        Requests.push_back(std::move(request));

        Answer answer;
        if (const auto route = _routes.find(target); route != _routes.end()) {
            answer = route->second;
        } else if (!_answers.empty()) {
            answer = std::move(_answers.front());
            _answers.pop_front();
        } else {
            return;
        }
        if (answer.Silent)
            return;
        if (answer.Dropped) {
            socket->disconnectFromHost();
            return;
        }
        QByteArray text = "HTTP/1.1 " + QByteArray::number(answer.Status) + ' ' + answer.Reason + "\r\n";
        for (const auto& [name, value] : answer.Headers)
            text += name + ": " + value + "\r\n";
        const qint64 announced = answer.AnnouncedLength >= 0 ? answer.AnnouncedLength : answer.Body.size();
        if (!answer.Unannounced)
            text += "Content-Length: " + QByteArray::number(announced) + "\r\n";
        text += "Connection: close\r\n\r\n";
        text += answer.Body;
        socket->write(text);
        socket->disconnectFromHost();
    }

    QTcpServer _server;
    std::deque<Answer> _answers;
    std::map<QByteArray, Answer> _routes;
};

} // namespace Kestrova::Testing
