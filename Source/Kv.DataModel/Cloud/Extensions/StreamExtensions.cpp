/*
 * Reads a byte stream whole and decodes it into a QImage on a pool thread, scaled to a box if one
 * is given. Both public coroutines check their arguments and then pass the shared stream to
 * DecodeOnPool, which changes threads before it reads and calls Decode. Decode asks FitSize for
 * the target size.
 */
#include "Kv.DataModel/Cloud/Extensions/StreamExtensions.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/FormatException.h"
#include "Kv.Shared.Types/Async/ResumeOnThreadPool.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>

namespace Kestrova::Extensions {

using Shared::Diagnostics::ArgumentNullException;
using Shared::Diagnostics::FormatException;
using Shared::Services::Storage::ByteStream;

namespace {

QImage Decode(QByteArray bytes, std::optional<std::pair<uint32_t, uint32_t>> box)
{
    // The buffer refers to bytes rather than copying it, so the by-value parameter must outlive
    // the reader.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    if (box) {
        // The size is asked for before decoding because scaling must be set before read(). If the
        // format cannot report one, the image keeps its own size; the check also keeps FitSize
        // from dividing by zero.
        const QSize size = reader.size();
        if (size.isValid() && !size.isEmpty())
            reader.setScaledSize(StreamExtensions::FitSize(size, box->first, box->second));
    }
    QImage image = reader.read();
    if (image.isNull())
        throw FormatException(QStringLiteral("Unable to decode the image: %1").arg(reader.errorString()));
    return image;
}

Shared::Types::Async::SharedTask<QImage> DecodeOnPool(std::shared_ptr<ByteStream> stream,
                                                      std::optional<std::pair<uint32_t, uint32_t>> box)
{
    co_await Shared::Types::Async::ResumeOnThreadPool();
    // A stream that cannot seek cannot be decoded a second time at the box size.
    const bool sized = box && stream->CanSeek();
    co_return Decode(stream->ReadAll(), sized ? box : std::nullopt);
}

} // namespace

QSize StreamExtensions::FitSize(QSize image, uint32_t maxWidth, uint32_t maxHeight)
{
    // The smaller ratio keeps both sides within the box: 400 x 200 in 100 x 100 gives 0.25 and
    // 0.5, so 0.25 wins and the result is 100 x 50.
    const double scale = std::min(double(maxWidth) / image.width(), double(maxHeight) / image.height());
    return QSize(int(scale * image.width()), int(scale * image.height()));
}

Shared::Types::Async::SharedTask<QImage> StreamExtensions::CreateSizedBitmapFromStream(std::shared_ptr<ByteStream> imageStream,
                                                                  uint32_t maxWidth, uint32_t maxHeight)
{
    // Checked before the stream, so a zero box with a null stream reports the box.
    if (maxWidth == 0 || maxHeight == 0)
        throw FormatException(QStringLiteral("Image must have a non-zero, positive requested size"));
    if (!imageStream)
        throw ArgumentNullException("imageStream");
    auto decoding = DecodeOnPool(std::move(imageStream), std::pair{maxWidth, maxHeight});
    co_return co_await std::move(decoding);
}

Shared::Types::Async::SharedTask<QImage> StreamExtensions::CreateUnsizedBitmapFromStream(std::shared_ptr<ByteStream> imageStream)
{
    if (!imageStream)
        throw ArgumentNullException("imageStream");
    auto decoding = DecodeOnPool(std::move(imageStream), std::nullopt);
    co_return co_await std::move(decoding);
}

} // namespace Kestrova::Extensions
