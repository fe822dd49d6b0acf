/*
 * Decodes image bytes through a QImageReader over an in-memory buffer and turns a failed read into
 * an exception.
 */
#include "Kv.Cloud/Services/Private/ImageDecoding.h"

#include "Kv.Shared.Diagnostics/FormatException.h"

#include <QBuffer>
#include <QImageReader>

namespace Kestrova::Cloud::Services {

QImage DecodeCloudImage(const QByteArray& bytes)
{
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Both settings act on the read that follows, so they must come before it.
    reader.setAllocationLimit(CloudImageAllocationLimitMb);
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull())
        throw Shared::Diagnostics::FormatException(
            QStringLiteral("Unable to decode the image: %1").arg(reader.errorString()));
    return image;
}

} // namespace Kestrova::Cloud::Services
