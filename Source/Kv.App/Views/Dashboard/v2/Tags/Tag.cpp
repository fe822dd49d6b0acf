/*
 * Keeps a tag's zero flag in step with its count, and hashes a tag by its name alone.
 */
#include "Kv.App/Views/Dashboard/v2/Tags/Tag.h"

#include <QHashFunctions>

namespace Kestrova::Views::Dashboard::v2::Tags {

void Tag::SetCount(std::int32_t value)
{
    SetValue(_count, value, "Count");
    // Needed even when the count stays the same: a new tag has count 0 but a false flag.
    SetIsZeroCount(_count == 0);
}

std::int32_t Tag::GetHashCode() const
{
    if (_name.isNull())
        return 0;
    return static_cast<std::int32_t>(qHash(_name));
}

} // namespace Kestrova::Views::Dashboard::v2::Tags
