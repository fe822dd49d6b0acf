/*
 * Encodes an image as an in-memory PNG and returns it as a base64 data URL; a null image or a
 * failed encoding gives an empty string.
 */
#include "Kv.App/Views/Workspace/Chrome/PictureSource.h"

#include <QBuffer>

namespace Kestrova::Views::Workspace::Chrome {

QString PictureSource(const QImage& picture)
{
    if (picture.isNull())
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "PNG"))
        return {};
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64());
}

} // namespace Kestrova::Views::Workspace::Chrome
