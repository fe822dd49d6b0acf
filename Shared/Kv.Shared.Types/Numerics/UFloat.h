#pragma once

#include <QLocale>
#include <QString>
#include <QStringView>

#include <compare>
#include <cstdint>
#include <limits>

namespace Kestrova::Shared::Types::Numerics {

// A non-negative float; positive infinity is allowed, not-a-number is not.
class UFloat {
public:
    static constexpr float MinValue = 0;
    static constexpr float MaxValue = std::numeric_limits<float>::max();

    constexpr UFloat() = default;
    explicit UFloat(float value);

    operator float() const { return _value; }
    float Value() const { return _value; }

    // 0 for negative numbers and not-a-number, MaxValue above it.
    static UFloat Clamp(float value);

    bool Equals(UFloat other) const { return _value == other._value; }
    int CompareTo(UFloat other) const;
    int32_t GetHashCode() const;
    friend bool operator==(UFloat a, UFloat b) { return a.Equals(b); }
    friend std::partial_ordering operator<=>(UFloat a, UFloat b) { return a._value <=> b._value; }

    QString ToString() const;
    QString ToString(QStringView format, const QLocale& locale = QLocale()) const;

private:
    struct Unchecked {};
    constexpr UFloat(float value, Unchecked) : _value(value) {}

    float _value = 0;
};

} // namespace Kestrova::Shared::Types::Numerics
