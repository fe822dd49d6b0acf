#pragma once

#include "Kv.Shared.Services/Storage/ByteStream.h"

#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QImage>

#include <cstdint>
#include <memory>

namespace Kestrova::Extensions {

// Thumbnails and images from byte streams. Decoding runs on the thread
// pool; the caller's stream is read but neither closed nor disposed.
class StreamExtensions
{
public:
    // Decoded from the stream's position and scaled, aspect kept, to touch
    // the box (smaller images are scaled up). A stream that cannot seek
    // gives the image at its own size. FormatException for a zero box
    // (before the stream is read) or data that does not decode.
    static Shared::Types::Async::SharedTask<QImage> CreateSizedBitmapFromStream(
        std::shared_ptr<Shared::Services::Storage::ByteStream> imageStream, uint32_t maxWidth, uint32_t maxHeight);
    static Shared::Types::Async::SharedTask<QImage> CreateUnsizedBitmapFromStream(
        std::shared_ptr<Shared::Services::Storage::ByteStream> imageStream);

    // The decode size of an image of w x h in the box: both sides scaled by
    // the smaller of the two ratios, truncated.
    static QSize FitSize(QSize image, uint32_t maxWidth, uint32_t maxHeight);
};

} // namespace Kestrova::Extensions
