#pragma once

#include <QLocale>
#include <QString>
#include <QStringView>

#include <compare>
#include <cstdint>

namespace Kestrova::Shared::Types::Numerics {

// A fraction from 0 to 1 (float). Construction refuses anything outside,
// not-a-number included; Clamp and FromUnreliableValue never fail.
class ProportionF {
public:
    constexpr ProportionF() = default;
    explicit ProportionF(float value);

    operator float() const { return _value; }
    float Value() const { return _value; }

    static ProportionF FromByteValue(uint8_t value);
    // Rounds to the nearest 1/255 step, halves up.
    uint8_t ByteValue() const;

    static ProportionF Clamp(float value);
    // A value above 1 is taken as a percentage; the rest is clamped.
    static ProportionF FromUnreliableValue(float value);

    bool Equals(ProportionF other) const { return _value == other._value; }
    int CompareTo(ProportionF other) const;
    int32_t GetHashCode() const;
    friend bool operator==(ProportionF a, ProportionF b) { return a.Equals(b); }
    friend std::partial_ordering operator<=>(ProportionF a, ProportionF b) { return a._value <=> b._value; }

    QString ToString() const;
    QString ToString(QStringView format, const QLocale& locale = QLocale()) const;

private:
    struct Unchecked {};
    constexpr ProportionF(float value, Unchecked) : _value(value) {}

    float _value = 0;
};

} // namespace Kestrova::Shared::Types::Numerics
