/*
 * Checks how a precision step turns into a display name, an equality and a hash. The step is an
 * exponent: base ten for decimals, base two for fractions, so 3 means 0.001 or 1/8. Decimal names
 * depend on the process-wide default locale, which one test replaces and then resets to the system
 * locale.
 */
#include "Kv.Shared.Types/Numerics/LengthPrecision.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace length_precision_test {

using namespace Kestrova::Shared::Types::Numerics;

TEST(LengthPrecision, StandardListsAndTheirNames)
{
    const QString point = QLocale().decimalPoint();
    const auto decimals = LengthPrecision::GetDefaultDecimalPrecisions();
    const QString decimalNames[] = {"1", "0" + point + "1", "0" + point + "01", "0" + point + "001", "0" + point + "0001"};
    // Stops the test on a wrong count, since the loop would otherwise read past the end of the
    // expected names.
    ASSERT_EQ(decimals.size(), 5u);
    for (size_t i = 0; i < decimals.size(); ++i) {
        EXPECT_EQ(decimals[i].Precision(), i);
        EXPECT_EQ(decimals[i].Type(), LengthPrecisionType::Decimal);
        EXPECT_EQ(decimals[i].DisplayName(), decimalNames[i]);
    }
    const auto fractions = LengthPrecision::GetDefaultFractionPrecisions();
    const char* fractionNames[] = {"1", "1/2", "1/4", "1/8", "1/16", "1/32"};
    ASSERT_EQ(fractions.size(), 6u);
    for (size_t i = 0; i < fractions.size(); ++i)
        EXPECT_EQ(fractions[i].DisplayName(), fractionNames[i]);
    EXPECT_EQ(LengthPrecision::DefaultFractional(), fractions[4]);
    EXPECT_EQ(LengthPrecision::DefaultFractional().DisplayName(), "1/16");
    EXPECT_EQ(LengthPrecision::DefaultDecimal(), decimals[2]);
    // Names are computed and not limited to the default list, which ends at 1/32: step 6 gives 2^6
    // = 64.
    EXPECT_EQ(LengthPrecision(6, LengthPrecisionType::Fractional).DisplayName(), "1/64");
}

TEST(LengthPrecision, EqualityAndHash)
{
    const LengthPrecision decimal(0, LengthPrecisionType::Decimal);
    const LengthPrecision fractional(0, LengthPrecisionType::Fractional);
    // Both kinds show "1" at step 0, so equality has to look at the type and not at the name.
    EXPECT_EQ(decimal.DisplayName(), fractional.DisplayName());
    EXPECT_FALSE(decimal == fractional);
    EXPECT_NE(decimal.GetHashCode(), fractional.GetHashCode());
    // Pins the exact hash formula: 3 * 397 = 1191, and 1191 ^ 1 = 1190.
    EXPECT_EQ(LengthPrecision(3, LengthPrecisionType::Fractional).GetHashCode(), (3 * 397) ^ 1);
}

TEST(LengthPrecision, GermanDecimalNames)
{
    // The name follows the user's format; a comma locale shows "0,1".
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(LengthPrecision(1, LengthPrecisionType::Decimal).DisplayName(), "0,1");
    EXPECT_EQ(LengthPrecision(4, LengthPrecisionType::Decimal).DisplayName(), "0,0001");
    EXPECT_EQ(LengthPrecision(2, LengthPrecisionType::Fractional).DisplayName(), "1/4");
    // The default locale is shared by the whole process, and other tests build expected text from
    // it. A failed EXPECT does not leave the body, so this line is still reached.
    QLocale::setDefault(QLocale::system());
}

} // namespace length_precision_test
