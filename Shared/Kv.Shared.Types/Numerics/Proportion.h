#pragma once

#include <QLocale>
#include <QString>
#include <QStringView>

#include <compare>
#include <cstdint>

namespace Kestrova::Shared::Types::Numerics {

// A fraction from 0 to 1 (double). Construction refuses anything outside,
// not-a-number included; Clamp and FromUnreliableValue never fail.
class Proportion {
public:
    constexpr Proportion() = default;
    explicit Proportion(double value);

    operator double() const { return _value; }
    double Value() const { return _value; }

    static Proportion FromByteValue(uint8_t value);
    // Rounds to the nearest 1/255 step, halves up.
    uint8_t ByteValue() const;

    static Proportion Clamp(double value);
    // A value above 1 is taken as a percentage; the rest is clamped.
    static Proportion FromUnreliableValue(double value);

    bool Equals(Proportion other) const { return _value == other._value; }
    int CompareTo(Proportion other) const;
    int32_t GetHashCode() const;
    friend bool operator==(Proportion a, Proportion b) { return a.Equals(b); }
    friend std::partial_ordering operator<=>(Proportion a, Proportion b) { return a._value <=> b._value; }

    QString ToString() const;
    QString ToString(QStringView format, const QLocale& locale = QLocale()) const;

private:
    struct Unchecked {};
    constexpr Proportion(double value, Unchecked) : _value(value) {}

    double _value = 0;
};

} // namespace Kestrova::Shared::Types::Numerics
