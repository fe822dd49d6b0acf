#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <memory>

namespace Kestrova::Services {

// The body of an HTTP request: its bytes and their media type.
class HttpContent
{
public:
    virtual ~HttpContent() = default;

    virtual QByteArray Bytes() const = 0;
    // The Content-Type header's value.
    virtual QByteArray ContentType() const = 0;

    // A streamed body is sent from Open, never held whole as Bytes.
    virtual bool IsStreamed() const { return false; }
    // A new reader at the body's start; null once the body cannot be read again.
    virtual std::unique_ptr<QIODevice> Open() const { return {}; }
    // False when the body can be sent only once.
    virtual bool CanReopen() const { return true; }
};

// Text sent encoded as UTF-8.
class StringContent final : public HttpContent
{
public:
    explicit StringContent(QString text, QByteArray mediaType = QByteArrayLiteral("text/plain"))
        : _text(std::move(text)), _mediaType(std::move(mediaType))
    {
    }

    const QString& Text() const { return _text; }
    const QByteArray& MediaType() const { return _mediaType; }
    QByteArray Bytes() const override { return _text.toUtf8(); }
    QByteArray ContentType() const override { return _mediaType + QByteArrayLiteral("; charset=utf-8"); }

private:
    QString _text;
    QByteArray _mediaType;
};

} // namespace Kestrova::Services
