/*
 * Decodes image bytes held in memory into a QImage away from the calling thread. ToBitmapImage
 * answers absent bytes itself and hands present ones to DecodeOnPool, whose exception reaches the
 * awaiting caller.
 */
#include "Kv.App/Extensions/BytesExtensions.h"

#include "Kv.Shared.Diagnostics/FormatException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Types/Async/ResumeOnThreadPool.h"

#include <QBuffer>
#include <QImageReader>

namespace Kestrova::Extensions {

using Shared::Types::Async::SharedTask;

namespace {

// Takes the bytes by value so that they live in the coroutine's frame; the buffer below points at
// them after the switch of threads.
SharedTask<QImage> DecodeOnPool(QByteArray bytes)
{
    co_await Shared::Types::Async::ResumeOnThreadPool();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Applies the orientation stored in the image's metadata, which the reader ignores by default.
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull())
        throw Shared::Diagnostics::FormatException(
            QStringLiteral("Unable to decode the image: %1").arg(reader.errorString()));
    co_return image;
}

} // namespace

SharedTask<QImage> BytesExtensions::ToBitmapImage(std::optional<QByteArray> bytes)
{
    if (!bytes) {
        Shared::Diagnostics::Logging::Logger::Write(Shared::Diagnostics::Logging::SeverityLevel::Information,
                                                    QStringLiteral("bytes is null, returning empty image"));
        co_return QImage();
    }
    auto decoding = DecodeOnPool(std::move(*bytes));
    co_return co_await std::move(decoding);
}

} // namespace Kestrova::Extensions
