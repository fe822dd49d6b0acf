#pragma once

#include <QString>

namespace Kestrova::Services {

// The argument check of cache keys: a key names one file inside its folder.
class CacheKeys
{
public:
    // ArgumentException naming "key" with message for a blank key, and for
    // one with a separator or "..".
    static void Check(const QString& key, const char* message);
};

} // namespace Kestrova::Services
