/*
 * Compares and hashes number formats by the same seven fields, so formats that are equal also hash
 * alike. A field that enters the hash must be compared in Equals too, or two equal formats could
 * land in different hash buckets.
 */
#include "Kv.Shared.Document/Data/DataNumberFormat.h"

#include "Kv.Shared.Document/Data/RecordHash.h"

#include "Kv.Shared.Types/Numerics/FloatHash.h"
#include "Kv.Shared.Types/Numerics/TotalOrder.h"

namespace Kestrova::Shared::Document::Data {

using Types::Numerics::CombineHash;

namespace {

bool SameAffix(const QString& a, const QString& b)
{
    return (a.isEmpty() && b.isEmpty()) || a == b;
}

} // namespace

bool DataNumberFormat::Equals(const DataNumberFormat& other) const
{
    if (this == &other)
        return true;
    // QString's == takes null and empty for the same, so the isNull test is what keeps a null unit
    // label apart from an empty one.
    return Types::Numerics::FloatEquals(_multiplier, other._multiplier) && _units == other._units
        && _units.isNull() == other._units.isNull() && SameAffix(_prefix, other._prefix)
        && SameAffix(_suffix, other._suffix) && _isPrefix == other._isPrefix && _format == other._format
        && _precision == other._precision;
}

std::int32_t DataNumberFormat::GetHashCode() const
{
    // Null and empty affixes are equal, so both hash as 0.
    std::int32_t hash = Types::Numerics::HashOf(_multiplier);
    hash = CombineHash(hash, RecordHash::Of(_units));
    hash = CombineHash(hash, RecordHash::Of(_prefix));
    hash = CombineHash(hash, RecordHash::Of(_suffix));
    hash = CombineHash(hash, _isPrefix ? 1 : 0);
    // The enum enters as its number, so renumbering NumberFormatType changes the hash.
    hash = CombineHash(hash, static_cast<std::int32_t>(_format));
    hash = CombineHash(hash, _precision);
    return hash;
}

} // namespace Kestrova::Shared::Document::Data
