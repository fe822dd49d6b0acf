/*
 * Keeps a length as one double in metres, so units matter only on the way in and out. The named
 * From methods multiply by a constant and the As methods divide by the same one, while From, As
 * and Convert take the unit as a value. Arithmetic and ordering work directly on the metre values
 * and never throw; only a unit without factor does.
 */
#pragma once

#include "Kv.Shared.Types/Numerics/Enums.h"

#include <compare>
#include <cstdint>
#include <optional>

namespace Kestrova::Shared::Types::Numerics {

// A physical length in metres. Any value is accepted, negative, infinite
// and not-a-number included.
class Length {
public:
    // Metres per unit. Each factor serves both directions and FactorOf as well, so changing one
    // alters what numbers already entered in that unit mean.
    static constexpr double MetersPerKilometer = 1000;
    static constexpr double MetersPerDecimeter = 0.1;
    static constexpr double MetersPerCentimeter = 0.01;
    static constexpr double MetersPerMillimeter = 0.001;
    static constexpr double MetersPerMicrometer = 0.000001;
    static constexpr double MetersPerNanometer = 0.000000001;
    static constexpr double MetersPerMile = 1609.34;  // not 1609.344: stored lengths rely on it
    static constexpr double MetersPerYard = 0.9144;
    static constexpr double MetersPerFeet = 0.3048;
    static constexpr double MetersPerInch = 0.0254;
    // One inch over 72, rounded: 72 points exceed an inch by about 1.6e-15 metres, so compare such
    // lengths with a tolerance.
    static constexpr double MetersPerPostScriptPoint = 0.0003527777777778;
    static constexpr double MetersPerDip = 0.000264583;  // not 0.0254 / 96, likewise

    // Only declared here, because Length is still incomplete inside its own class; the constexpr
    // definition follows the class.
    static const Length Zero;

    constexpr Length() = default;
    // Explicit, so that a bare number is not taken for metres by accident.
    constexpr explicit Length(double meters) : _asMeters(meters) {}

    static constexpr Length FromMeters(double meters) { return Length(meters); }
    static constexpr Length FromKilometers(double kilometers) { return Length(kilometers * MetersPerKilometer); }
    static constexpr Length FromDecimeters(double decimeters) { return Length(decimeters * MetersPerDecimeter); }
    static constexpr Length FromCentimeters(double centimeters) { return Length(centimeters * MetersPerCentimeter); }
    static constexpr Length FromMillimeters(double millimeters) { return Length(millimeters * MetersPerMillimeter); }
    static constexpr Length FromMicrometers(double micrometers) { return Length(micrometers * MetersPerMicrometer); }
    static constexpr Length FromNanometers(double nanometers) { return Length(nanometers * MetersPerNanometer); }
    static constexpr Length FromMiles(double miles) { return Length(miles * MetersPerMile); }
    static constexpr Length FromYards(double yards) { return Length(yards * MetersPerYard); }
    static constexpr Length FromFeet(double feet) { return Length(feet * MetersPerFeet); }
    static constexpr Length FromInches(double inches) { return Length(inches * MetersPerInch); }
    static constexpr Length FromPostScriptPoints(double points) { return Length(points * MetersPerPostScriptPoint); }
    // 96 dips give 0.025399968 metres, slightly less than the 0.0254 of an inch.
    static constexpr Length FromDips(double dips) { return Length(dips * MetersPerDip); }
    // Throws ArgumentOutOfRangeException ("unit") for a unit without factor.
    static Length From(double value, LengthUnit unit);

    // Division by the factor that the From method multiplied by; a round trip can still differ in
    // the last bit, so exact equality after one is not assured.
    constexpr double AsMeters() const { return _asMeters; }
    constexpr double AsKilometers() const { return _asMeters / MetersPerKilometer; }
    constexpr double AsDecimeters() const { return _asMeters / MetersPerDecimeter; }
    constexpr double AsCentimeters() const { return _asMeters / MetersPerCentimeter; }
    constexpr double AsMillimeters() const { return _asMeters / MetersPerMillimeter; }
    constexpr double AsMicrometers() const { return _asMeters / MetersPerMicrometer; }
    constexpr double AsNanometers() const { return _asMeters / MetersPerNanometer; }
    constexpr double AsMiles() const { return _asMeters / MetersPerMile; }
    constexpr double AsYards() const { return _asMeters / MetersPerYard; }
    constexpr double AsFeet() const { return _asMeters / MetersPerFeet; }
    constexpr double AsInches() const { return _asMeters / MetersPerInch; }
    constexpr double AsDips() const { return _asMeters / MetersPerDip; }
    constexpr double AsPostScriptPoints() const { return _asMeters / MetersPerPostScriptPoint; }
    // Throws like From for a unit without factor.
    double As(LengthUnit unit) const;

    static double Convert(double value, LengthUnit unit, LengthUnit toUnit);
    // Metres per unit; nullopt for a unit without factor.
    static std::optional<double> FactorOf(LengthUnit unit);

    // Equal within 1/precision PostScript points.
    bool Equals(Length other, int32_t precision) const;
    // Compares the metre values with no tolerance; operator== uses this one.
    bool Equals(Length other) const;
    int CompareTo(Length other) const;
    int32_t GetHashCode() const;

    friend constexpr Length operator+(Length a, Length b) { return Length(a._asMeters + b._asMeters); }
    friend constexpr Length operator-(Length a, Length b) { return Length(a._asMeters - b._asMeters); }
    friend constexpr Length operator-(Length a) { return Length(-a._asMeters); }
    // Multiplies the metre values and keeps the type: 2 m times 3 m is a Length of 6, not an area.
    friend constexpr Length operator*(Length a, Length b) { return Length(a._asMeters * b._asMeters); }
    friend constexpr Length operator*(Length a, double b) { return Length(a._asMeters * b); }
    friend constexpr Length operator*(double a, Length b) { return Length(a * b._asMeters); }
    // A plain quotient of the metre values, as a Length.
    friend constexpr Length operator/(Length a, Length b) { return Length(a._asMeters / b._asMeters); }
    // Scales the length. Dividing by zero does not throw but gives an infinity or not-a-number.
    friend constexpr Length operator/(Length a, double b) { return Length(a._asMeters / b); }
    friend bool operator==(Length a, Length b) { return a.Equals(b); }
    // Partial, because not-a-number is unordered: <, <=, > and >= are all false when either side
    // is one.
    friend constexpr std::partial_ordering operator<=>(Length a, Length b) { return a._asMeters <=> b._asMeters; }

private:
    // The whole state. It is never rounded or range-checked, so whoever needs a finite value must
    // test for it.
    double _asMeters = 0;
};

// Inline, so every source that includes the header shares one definition.
inline constexpr Length Length::Zero{0.0};

} // namespace Kestrova::Shared::Types::Numerics
