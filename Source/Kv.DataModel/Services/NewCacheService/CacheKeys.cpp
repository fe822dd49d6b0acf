/*
 * Refuses a cache key that is blank or not a plain file name, before it is used; the key itself is
 * never altered.
 */
#include "Kv.DataModel/Services/NewCacheService/CacheKeys.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Services/Storage/StoragePaths.h"

namespace Kestrova::Services {

void CacheKeys::Check(const QString& key, const char* message)
{
    if (key.trimmed().isEmpty())
        throw Shared::Diagnostics::ArgumentException(QString::fromLatin1(message), QStringLiteral("key"));
    // The separate backslash test refuses "a\b" whatever IsPlainName answers for it.
    if (!Shared::Services::Storage::StoragePaths::IsPlainName(key) || key.contains(QLatin1Char('\\')))
        throw Shared::Diagnostics::ArgumentException(QStringLiteral("key must be a plain file name"),
                                                     QStringLiteral("key"));
}

} // namespace Kestrova::Services
