#pragma once

#include "Kv.DataModel/Cloud/Http/HttpContent.h"

#include "Kv.Shared.Services/Storage/ByteStream.h"

#include <memory>
#include <optional>
#include <vector>

namespace Kestrova::Services {

// A multipart/form-data body whose parts are bytes or a caller's stream; the
// stream is read while the body is sent, from where it stood when added.
// A seekable stream can be sent again; another only once.
class MultipartFormDataContent final : public HttpContent
{
public:
    MultipartFormDataContent();
    // For tests that need a fixed boundary.
    explicit MultipartFormDataContent(QByteArray boundary);

    // The part's own headers (such as Content-Type) follow its disposition.
    // A file name may hold any text: quotes, backslashes and line breaks
    // are replaced in the plain parameter, and the exact name goes as
    // RFC 5987 "filename*".
    void AddBytes(QString name, QByteArray bytes, QByteArray contentType, std::optional<QString> fileName = {});
    void AddStream(QString name, std::shared_ptr<Shared::Services::Storage::ByteStream> stream, QByteArray contentType,
                   std::optional<QString> fileName = {}, QByteArray contentEncoding = {});

    const QByteArray& Boundary() const { return _boundary; }
    // The part headers as sent, for tests.
    static QByteArray Disposition(const QString& name, const std::optional<QString>& fileName);

    QByteArray Bytes() const override;
    QByteArray ContentType() const override;
    bool IsStreamed() const override { return true; }
    std::unique_ptr<QIODevice> Open() const override;
    bool CanReopen() const override;

private:
    struct Part
    {
        QByteArray Head;
        QByteArray Bytes;
        std::shared_ptr<Shared::Services::Storage::ByteStream> Stream;
        qint64 StreamStart = 0;
    };

    QByteArray _boundary;
    std::vector<Part> _parts;
    mutable bool _opened = false;
};

} // namespace Kestrova::Services
