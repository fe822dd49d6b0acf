#include "Kv.App/Extensions/Hasher.h"

namespace Kestrova {

std::int64_t Hasher::Hash(const QString& text)
{
    std::uint64_t hash = 0; // unsigned: overflow wraps instead of being undefined
    for (const QChar c : text)
        hash = hash * 65599u + c.unicode();
    return static_cast<std::int64_t>(hash);
}

} // namespace Kestrova
