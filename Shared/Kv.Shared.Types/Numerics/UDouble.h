#pragma once

#include <QLocale>
#include <QString>
#include <QStringView>

#include <compare>
#include <cstdint>
#include <limits>

namespace Kestrova::Shared::Types::Numerics {

// A non-negative double; positive infinity is allowed, not-a-number is not.
class UDouble {
public:
    static constexpr double MinValue = 0;
    static constexpr double MaxValue = std::numeric_limits<double>::max();

    constexpr UDouble() = default;
    explicit UDouble(double value);

    operator double() const { return _value; }
    double Value() const { return _value; }

    // 0 for negative numbers and not-a-number, MaxValue above it.
    static UDouble Clamp(double value);

    bool Equals(UDouble other) const { return _value == other._value; }
    int CompareTo(UDouble other) const;
    int32_t GetHashCode() const;
    friend bool operator==(UDouble a, UDouble b) { return a.Equals(b); }
    friend std::partial_ordering operator<=>(UDouble a, UDouble b) { return a._value <=> b._value; }

    QString ToString() const;
    QString ToString(QStringView format, const QLocale& locale = QLocale()) const;

private:
    struct Unchecked {};
    constexpr UDouble(double value, Unchecked) : _value(value) {}

    double _value = 0;
};

} // namespace Kestrova::Shared::Types::Numerics
