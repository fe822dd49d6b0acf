#pragma once

#include <QByteArray>

#include <cstdint>

namespace Kestrova::Shared::Foundation {

// Pixels handed between views without a platform image: blue, green, red,
// alpha, 8 bits each, rows top to bottom.
struct LightweightBitmap
{
    QByteArray Bytes;
    int32_t Width = 0;
    int32_t Height = 0;
};

} // namespace Kestrova::Shared::Foundation
