// Which error each refusal raises, with its parameter name and message:
// callers catch by kind and read these fields.
#include "Kv.Shared.Types/Color/ColorComponents.h"
#include "Kv.Shared.Types/Numerics/Length.h"
#include "Kv.Shared.Types/Numerics/LengthUnitExtensions.h"
#include "Kv.Shared.Types/Numerics/NumberParser.h"
#include "Kv.Shared.Types/Numerics/NumericExtensions.h"
#include "Kv.Shared.Types/Numerics/Proportion.h"
#include "Kv.Shared.Types/Numerics/UDouble.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/FormatException.h"
#include "Kv.Shared.Diagnostics/InvalidCastException.h"
#include "Kv.Shared.Diagnostics/NotFiniteNumberException.h"
#include "Kv.Shared.Diagnostics/OverflowException.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace error_kinds_test {

using namespace Kestrova::Shared::Types::Numerics;
using namespace Kestrova::Shared::Diagnostics;
using Kestrova::Shared::Types::Color::ColorComponents;

// Runs the call and hands back a copy of the error, so a test can read its fields after the
// handler has ended. E must be copyable and default constructible: when nothing is raised, the
// failure is recorded and a default E is returned, so the checks that follow still have an object
// to read. An error of an unrelated type is not caught here and leaves through the test body.
template <typename E, typename F>
E Caught(F&& call)
{
    try {
        call();
    } catch (const E& error) {
        return error;
    }
    ADD_FAILURE() << "expected the error was not raised";
    return E();
}

TEST(ErrorKinds, BoundedNumbers)
{
    const auto proportion = Caught<ArgumentOutOfRangeException>([] { Proportion(1.5); });
    EXPECT_EQ(proportion.ParamName(), "value");
    EXPECT_EQ(proportion.Message(), "Value must be between 0 and 1.");
    const auto unsignedNumber = Caught<ArgumentOutOfRangeException>([] { UDouble(-1); });
    EXPECT_EQ(unsignedNumber.ParamName(), "value");
    EXPECT_EQ(unsignedNumber.Message(), "Must be greater than or equal to 0.");
    EXPECT_EQ(unsignedNumber.ActualValue().toDouble(), -1);
    // Both arguments are valid proportions; the result is what gets refused. 0.95 / 0.6 is about
    // 1.58, which rounds to 2 steps, and 2 * 0.6 = 1.2 lies above 1.
    const auto snapped = Caught<ArgumentOutOfRangeException>(
        [] { NumericExtensions::SnapTo(ProportionF(0.95f), ProportionF(0.6f)); });
    EXPECT_EQ(snapped.Message(), "Value must be between 0 and 1.");
}

TEST(ErrorKinds, Lengths)
{
    const auto unit = Caught<ArgumentOutOfRangeException>([] { Length::From(1, LengthUnit::FractionalInch); });
    EXPECT_EQ(unit.ParamName(), "unit");
    // The error carries the refused unit as its integer value, so the check compares integers.
    EXPECT_EQ(unit.ActualValue().toInt(), static_cast<int>(LengthUnit::FractionalInch));
    EXPECT_THROW(LengthUnitExtensions::FormatToFractionalFeetAndInches(std::nan(""), LengthUnit::Feet, 16),
                 NotFiniteNumberException);
    EXPECT_THROW(LengthUnitExtensions::RoundToFractionalInches(INFINITY, LengthUnit::Inches, 16), NotFiniteNumberException);
    const auto precision = Caught<ArgumentOutOfRangeException>(
        [] { LengthUnitExtensions::RoundToFractionalInches(1, LengthUnit::Inches, 0); });
    EXPECT_EQ(precision.ParamName(), "scalePrecision");
    EXPECT_THROW(LengthUnitExtensions::ToInches("1.2.3'", QLocale::c()), FormatException);
    EXPECT_THROW(LengthUnitExtensions::ToInches("5' x\"", QLocale::c()), FormatException);
    // The fraction is well formed, so the kind is overflow and not format: 99999999999 needs 37
    // bits, more than a 32-bit integer holds.
    EXPECT_THROW(LengthUnitExtensions::ToInches("5' 3/99999999999\"", QLocale::c()), OverflowException);
    EXPECT_THROW(LengthUnitExtensions::FormatToFractionalFeetAndInches(1e12, LengthUnit::Feet, 16), OverflowException);
}

TEST(ErrorKinds, Colours)
{
    // QString() is a null string, which gets its own error kind although the name and message
    // match those for empty text below.
    const auto missing = Caught<ArgumentNullException>([] { ColorComponents::FromHex(QString()); });
    EXPECT_EQ(missing.ParamName(), "hex");
    EXPECT_EQ(missing.Message(), "Must be a valid non-empty string.");
    const auto empty = Caught<ArgumentException>([] { ColorComponents::FromHex(QStringLiteral("")); });
    EXPECT_EQ(empty.ParamName(), "hex");
    EXPECT_EQ(empty.Message(), "Must be a valid non-empty string.");
    EXPECT_THROW(ColorComponents::FromHex("#"), FormatException);
    EXPECT_THROW(ColorComponents::FromHex("#12GG56"), FormatException);
    // Nine valid hex digits make a 33-bit number, one bit more than a 32-bit colour can hold, so
    // this is an overflow and not a format error.
    EXPECT_THROW(ColorComponents::FromHex("#1FFFFFFFF"), OverflowException);
    const auto cast = Caught<InvalidCastException>([] { ColorComponents::FromInt64(-1); });
    EXPECT_EQ(cast.Message(), "Unable to cast a negative Int64 value to ColorComponents.");
    const auto channel = Caught<ArgumentOutOfRangeException>([] { ColorComponents::FromHSV(0, 1, 1.5); });
    EXPECT_EQ(channel.Message(), "Value must be between 0 and 1.");
    // A NaN channel counts as out of range here, unlike the length functions, which raise
    // NotFiniteNumberException for it.
    EXPECT_THROW(ColorComponents::FromHSV(std::nan(""), 1, 1), ArgumentOutOfRangeException);
}

TEST(ErrorKinds, Conversions)
{
    // The minimum divided by -1 would be 2147483648, which int32_t cannot hold. In C++ even the
    // remainder of that division is undefined, so it has to be refused before it is computed.
    EXPECT_THROW(NumericExtensions::ComputeGreatestCommonDivisor(std::numeric_limits<int32_t>::min(), -1), OverflowException);
    EXPECT_THROW(NumberParser::ParseInt32(u"12a"), FormatException);
    EXPECT_THROW(NumberParser::ParseInt32(u"99999999999"), OverflowException);
    // The text is a proper number with a permitted sign; only its value is below the unsigned
    // range, hence overflow.
    EXPECT_THROW(NumberParser::ParseUInt64(u"-1"), OverflowException);
}

} // namespace error_kinds_test
