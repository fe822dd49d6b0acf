#pragma once

#include "Kv.Shared.Diagnostics/ULongExtensions.h"
#include "Kv.Shared.Types/Numerics/ProportionF.h"
#include "Kv.Shared.Types/Numerics/TotalOrder.h"
#include "Kv.Shared.Types/Numerics/UFloat.h"

#include <QDateTime>
#include <QString>

#include <cstdint>

namespace Kestrova::Shared::Types::Numerics {

// Small number operations shared across the application. Sizes count in
// powers of two: a kilobyte is 1024 bytes.
class NumericExtensions {
public:
    static constexpr int32_t BytesInKilobyte = Diagnostics::ULongExtensions::BytesInKilobyte;
    static constexpr int32_t BytesInMegabyte = Diagnostics::ULongExtensions::BytesInMegabyte;
    static constexpr int32_t BytesInGigabyte = Diagnostics::ULongExtensions::BytesInGigabyte;

    // The empty, singular (1 and -1) or plural format, filled with the
    // count in the user's number format ("{0} items").
    static QString CreateCountLabel(int32_t count, const QString& emptyFormat, const QString& singularFormat,
                                    const QString& pluralFormat);

    static double BytesToKiloBytes(uint64_t bytes);
    static double BytesToMegaBytes(uint64_t bytes);
    static double BytesToGigaBytes(uint64_t bytes);
    // "#,##0 B", "#,##0.## KB" and so on, in the user's number format. The
    // unit is chosen before rounding: 1048575 bytes are "1,024 KB".
    static QString ReadableBytes(uint64_t bytes);
    static QString ReadableKiloBytes(uint64_t bytes);
    static QString ReadableMegaBytes(uint64_t bytes);
    static QString ReadableGigaBytes(uint64_t bytes);
    static QString ReadableFileSize(uint64_t bytes);

    // |a - b| <= epsilon, or epsilon × max(|a|, |b|) when relative.
    static bool EqualTo(double a, double b, double epsilon, bool isRelative = false);
    static bool GreaterThanOrEqualTo(double value, double otherValue, double tolerance);
    static bool LessThanOrEqualTo(double value, double otherValue, double tolerance);
    static bool IsBetween(double value, double min, double max, double tolerance);

    // min <= value <= max by T's own order; false when min > max.
    template <typename T>
    static bool IsBetween(const T& value, const T& min, const T& max)
    {
        return CompareValues(value, min) >= 0 && CompareValues(value, max) <= 0;
    }

    template <typename T>
    static T FitInRange(const T& value, const T& min, const T& max)
    {
        if (CompareValues(value, min) < 0)
            return min;
        if (CompareValues(value, max) > 0)
            return max;
        return value;
    }

    // The nearest multiple of the increment, halves up; negative values
    // (or increments) move toward zero.
    static float SnapTo(float value, float increment);
    // Throws ArgumentOutOfRangeException when the result leaves the range.
    static UFloat SnapTo(UFloat value, UFloat increment);
    static ProportionF SnapTo(ProportionF value, ProportionF increment);

    // The same calendar day at 00:00:00.000 and 23:59:59.999, same offset.
    static QDateTime StartOfDay(const QDateTime& date);
    static QDateTime EndOfDay(const QDateTime& date);

    // Truncated toward zero; throws OverflowException for not-a-number and
    // values outside 32 bits instead of giving an arbitrary number.
    static int32_t ToInt(double value);
    static float ToFloat(double value) { return static_cast<float>(value); }
    static uint32_t ToUInt32OrZero(int32_t value) { return value < 0 ? 0u : static_cast<uint32_t>(value); }
    static bool IsFinite(double value);
    // Euclid with truncated remainders, so the sign follows the inputs
    // (4 and -6 give -2). Throws OverflowException for INT32_MIN and -1.
    static int32_t ComputeGreatestCommonDivisor(int32_t a, int32_t b);
};

} // namespace Kestrova::Shared::Types::Numerics
