/*
 * Checks Length, whose plain constructor takes meters and whose other units pass through a factor
 * per unit. Values are built from a unit, read back in the same or another one, then compared and
 * combined. Exact comparisons pin the stored factors, while tolerances cover results that went
 * through a multiplication and a division.
 */
#include "Kv.Shared.Types/Numerics/Length.h"

#include <gtest/gtest.h>

#include <cmath>

namespace length_test {

using namespace Kestrova::Shared::Types::Numerics;

TEST(Length, ConvertsWithTheStoredFactors)
{
    EXPECT_EQ(Length::FromMiles(1).AsMeters(), 1609.34);
    EXPECT_EQ(Length::From(1, LengthUnit::Dips).AsMeters(), 0.000264583);
    EXPECT_NEAR(Length::Convert(1, LengthUnit::Feet, LengthUnit::Inches), 12, 1e-12);
    EXPECT_EQ(Length::FromPostScriptPoints(2).AsMeters(), 2 * 0.0003527777777778);
    EXPECT_EQ(Length::FromInches(1).As(LengthUnit::Meters), 0.0254);
    EXPECT_NEAR(Length::FromKilometers(1).AsMiles(), 1000 / 1609.34, 1e-15);
    EXPECT_EQ(Length::Zero.AsMeters(), 0);
    // The thirteen units that have a factor. A new unit with a factor belongs here, one without in
    // the refusal test below.
    const LengthUnit units[] = {LengthUnit::Meters, LengthUnit::Kilometers, LengthUnit::Decimeters,
                                LengthUnit::Centimeters, LengthUnit::Millimeters, LengthUnit::Micrometers,
                                LengthUnit::Nanometers, LengthUnit::Miles, LengthUnit::Yards, LengthUnit::Feet,
                                LengthUnit::Inches, LengthUnit::Dips, LengthUnit::PostScriptPoints};
    for (LengthUnit unit : units)
        EXPECT_NEAR(Length::From(3, unit).As(unit), 3, 1e-12) << static_cast<int>(unit);
}

TEST(Length, RefusesUnitsWithoutFactor)
{
    // The last entry is a number outside the units used here. Refusal must happen both when a
    // length is built and when it is read.
    for (LengthUnit unit : {LengthUnit::Unknown, LengthUnit::FractionalInch, LengthUnit::FeetFractionalInch,
                            static_cast<LengthUnit>(99)}) {
        EXPECT_ANY_THROW(Length::From(1, unit));
        EXPECT_ANY_THROW(Length(1).As(unit));
        EXPECT_ANY_THROW(Length::Convert(1, LengthUnit::Meters, unit));
    }
}

TEST(Length, EqualsWithinAFractionOfAPoint)
{
    const Length a = Length::FromPostScriptPoints(10);
    // The two differ by 1/32 of a point, which is less than 1/16 but more than 1/64, so the answer
    // depends on the precision passed in.
    const Length b = Length::FromPostScriptPoints(10 + 1.0 / 32);
    EXPECT_TRUE(a.Equals(b, 16));
    EXPECT_FALSE(a.Equals(b, 64));
}

TEST(Length, ArithmeticAndOrder)
{
    const Length a(2);
    const Length b(0.5);
    EXPECT_EQ((a + b).AsMeters(), 2.5);
    EXPECT_EQ((a - b).AsMeters(), 1.5);
    EXPECT_EQ((-a).AsMeters(), -2);
    // The product of two lengths is again a Length over the plain meter numbers, 2 * 0.5 = 1, and
    // not an area.
    EXPECT_EQ((a * b).AsMeters(), 1);
    EXPECT_EQ((a * 3.0).AsMeters(), 6);
    EXPECT_EQ((3.0 * a).AsMeters(), 6);
    EXPECT_EQ((a / b).AsMeters(), 4);
    EXPECT_EQ((a / 4.0).AsMeters(), 0.5);
    EXPECT_LT(b, a);
    const Length nan(std::nan(""));
    EXPECT_FALSE(nan < a);
    // With NaN both < and >= are false, so neither may be written as the negation of the other.
    EXPECT_FALSE(nan >= a);
    // Unlike a plain double, a NaN length equals itself, and CompareTo places it before ordinary
    // numbers.
    EXPECT_EQ(nan, nan);
    EXPECT_EQ(nan.CompareTo(a), -1);
    EXPECT_EQ(a.CompareTo(nan), 1);
    EXPECT_EQ(Length(0.0), Length(-0.0));
    // The two zeros differ in their sign bit but compare equal, so their hashes must agree as
    // well.
    EXPECT_EQ(Length(0.0).GetHashCode(), Length(-0.0).GetHashCode());
}

} // namespace length_test
