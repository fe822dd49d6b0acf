#pragma once

#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QByteArray>
#include <QImage>

#include <optional>

namespace Kestrova::Extensions {

// Images held in memory (template previews, blank pages).
class BytesExtensions
{
public:
    // Decoded on the thread pool. No bytes give an empty image (and an
    // information entry); bytes that do not decode fail with FormatException.
    static Shared::Types::Async::SharedTask<QImage> ToBitmapImage(std::optional<QByteArray> bytes);
};

} // namespace Kestrova::Extensions
