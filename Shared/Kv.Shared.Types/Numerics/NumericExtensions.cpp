/*
 * Stateless helpers for count labels, byte sizes, tolerant comparison, snapping, day bounds and
 * integer arithmetic. The byte methods pass straight through to ULongExtensions, so sizes and
 * their texts are decided there. The tolerant IsBetween combines the two one-sided comparisons,
 * and the UFloat and ProportionF snaps run the float version and then construct their own type
 * from its result.
 */
#include "Kv.Shared.Types/Numerics/NumericExtensions.h"

#include "Kv.Shared.Types/Numerics/CompositeFormatter.h"
#include "Kv.Shared.Diagnostics/ULongExtensions.h"
#include "Kv.Shared.Diagnostics/OverflowException.h"

#include <QTimeZone>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Kestrova::Shared::Types::Numerics {

using Diagnostics::OverflowException;

using Diagnostics::ULongExtensions;

QString NumericExtensions::CreateCountLabel(int32_t count, const QString& emptyFormat, const QString& singularFormat,
                                            const QString& pluralFormat)
{
    const QString& format = count == 0 ? emptyFormat : (count == 1 || count == -1 ? singularFormat : pluralFormat);
    return CompositeFormatter::Format(format, count);
}

double NumericExtensions::BytesToKiloBytes(uint64_t bytes)
{
    return ULongExtensions::BytesToKiloBytes(bytes);
}

double NumericExtensions::BytesToMegaBytes(uint64_t bytes)
{
    return ULongExtensions::BytesToMegaBytes(bytes);
}

double NumericExtensions::BytesToGigaBytes(uint64_t bytes)
{
    return ULongExtensions::BytesToGigaBytes(bytes);
}

QString NumericExtensions::ReadableBytes(uint64_t bytes)
{
    return ULongExtensions::ReadableBytes(bytes);
}

QString NumericExtensions::ReadableKiloBytes(uint64_t bytes)
{
    return ULongExtensions::ReadableKiloBytes(bytes);
}

QString NumericExtensions::ReadableMegaBytes(uint64_t bytes)
{
    return ULongExtensions::ReadableMegaBytes(bytes);
}

QString NumericExtensions::ReadableGigaBytes(uint64_t bytes)
{
    return ULongExtensions::ReadableGigaBytes(bytes);
}

QString NumericExtensions::ReadableFileSize(uint64_t bytes)
{
    return ULongExtensions::ReadableFileSize(bytes);
}

// With a relative epsilon of 0.001, 1000 and 1001 are equal, since the tolerance is 1.001. Near
// zero a relative tolerance shrinks to almost nothing. Not-a-number equals nothing.
bool NumericExtensions::EqualTo(double a, double b, double epsilon, bool isRelative)
{
    const double tolerance = isRelative ? epsilon * std::max(std::abs(a), std::abs(b)) : epsilon;
    return std::abs(a - b) <= tolerance;
}

// The direct comparison comes first because two equal infinities differ by not-a-number, which the
// tolerance test would reject.
bool NumericExtensions::GreaterThanOrEqualTo(double value, double otherValue, double tolerance)
{
    return value >= otherValue || std::abs(value - otherValue) <= tolerance;
}

bool NumericExtensions::LessThanOrEqualTo(double value, double otherValue, double tolerance)
{
    return value <= otherValue || std::abs(value - otherValue) <= tolerance;
}

// The tolerance widens both ends: 10.05 lies between 0 and 10 at a tolerance of 0.1.
bool NumericExtensions::IsBetween(double value, double min, double max, double tolerance)
{
    return GreaterThanOrEqualTo(value, min, tolerance) && LessThanOrEqualTo(value, max, tolerance);
}

// With increment 5, 7.5 leaves 2.5, a ratio of 0.5, and goes up to 10. For -7 the remainder is -2
// and the ratio negative, so it becomes -5. A zero increment gives not-a-number.
float NumericExtensions::SnapTo(float value, float increment)
{
    const float remainder = std::fmod(value, increment);
    const float ratio = remainder / increment;
    return ratio >= 0.5f ? value - remainder + increment : value - remainder;
}

UFloat NumericExtensions::SnapTo(UFloat value, UFloat increment)
{
    return UFloat(SnapTo(value.Value(), increment.Value()));
}

ProportionF NumericExtensions::SnapTo(ProportionF value, ProportionF increment)
{
    return ProportionF(SnapTo(value.Value(), increment.Value()));
}

namespace {

// A named zone needs its own constructor: the one taking a spec and an offset would turn
// Qt::TimeZone into local time. The offset matters only for a fixed-offset date.
QDateTime AtTime(const QDateTime& date, QTime time)
{
    if (date.timeSpec() == Qt::TimeZone)
        return QDateTime(date.date(), time, date.timeZone());
    return QDateTime(date.date(), time, date.timeSpec(), date.offsetFromUtc());
}

} // namespace

QDateTime NumericExtensions::StartOfDay(const QDateTime& date)
{
    return AtTime(date, QTime(0, 0, 0, 0));
}

// The last millisecond is the finest step QTime holds, so the next day starts one millisecond
// later.
QDateTime NumericExtensions::EndOfDay(const QDateTime& date)
{
    return AtTime(date, QTime(23, 59, 59, 999));
}

int32_t NumericExtensions::ToInt(double value)
{
    // Compare before converting: out-of-range conversion is undefined. A
    // value past either end stays at that end; not-a-number is no amount.
    if (std::isnan(value))
        return 0;
    // The limits lie one beyond the int32_t range because the cast truncates: -2147483648.9 still
    // converts to the minimum and 2147483647.9 to the maximum.
    if (value <= -2147483649.0)
        return std::numeric_limits<int32_t>::min();
    if (value >= 2147483648.0)
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);
}

bool NumericExtensions::IsFinite(double value)
{
    return std::isfinite(value);
}

// When b is 0 the result is a, so 0 and 0 give 0.
int32_t NumericExtensions::ComputeGreatestCommonDivisor(int32_t a, int32_t b)
{
    while (b != 0) {
        // INT32_MIN % -1 is undefined in C++. The test sits inside the loop because the pair can
        // also turn up later: -1 and INT32_MIN swap places in the first pass.
        if (a == std::numeric_limits<int32_t>::min() && b == -1)
            throw OverflowException(QStringLiteral("Arithmetic operation resulted in an overflow."));
        const int32_t remainder = a % b;
        a = b;
        b = remainder;
    }
    return a;
}

} // namespace Kestrova::Shared::Types::Numerics
