#pragma once

#include <QByteArray>
#include <QImage>

namespace Kestrova::Cloud::Services {

// Enough for any picture of a page or a profile; a hostile file cannot ask
// the decoder for more.
inline constexpr int CloudImageAllocationLimitMb = 256;

// Decodes on the calling thread under that limit; FormatException for bytes
// that give no image.
QImage DecodeCloudImage(const QByteArray& bytes);

} // namespace Kestrova::Cloud::Services
