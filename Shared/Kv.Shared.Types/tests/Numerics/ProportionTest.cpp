/*
 * Checks a number limited to 0 to 1 in a double and a float version through one set of typed
 * tests. The constructor refuses what lies outside the range, Clamp moves it to the nearer end,
 * and FromUnreliableValue also interprets values above 1 as percentages. Bytes, comparison,
 * hashing and text are checked on the same type.
 */
#include "Kv.Shared.Types/Numerics/Proportion.h"
#include "Kv.Shared.Types/Numerics/ProportionF.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace proportion_test {

using namespace Kestrova::Shared::Types::Numerics;

// Both widths have the same members; each test runs on both.
template <typename P>
class ProportionTest : public ::testing::Test {};

using ProportionTypes = ::testing::Types<Proportion, ProportionF>;
// Binds the type list to the fixture and must come before the first TYPED_TEST that uses it.
TYPED_TEST_SUITE(ProportionTest, ProportionTypes);

TYPED_TEST(ProportionTest, RefusesValuesOutsideZeroToOne)
{
    using P = TypeParam;
    using F = decltype(P().Value());
    EXPECT_EQ(P(F(0)).Value(), F(0));
    EXPECT_EQ(P(F(1)).Value(), F(1));
    // Negative zero compares equal to zero, so it passes the range check.
    EXPECT_EQ(P(F(-0.0)).Value(), F(0));
    // Also works for float, where the literal rounds to the next value above 1 and not to 1
    // itself.
    EXPECT_ANY_THROW(P(F(1.0000001)));
    EXPECT_ANY_THROW(P(F(-0.0001)));
    // NaN is neither below 0 nor above 1, so a check for only those two conditions would let it
    // in.
    EXPECT_ANY_THROW(P(std::numeric_limits<F>::quiet_NaN()));
    EXPECT_EQ(P::Clamp(F(1.0000001)).Value(), F(1));
    EXPECT_EQ(P().Value(), F(0));
}

TYPED_TEST(ProportionTest, FromUnreliableValueReadsPercentages)
{
    using P = TypeParam;
    using F = decltype(P().Value());
    // Values above 1 are divided by 100 and then limited: 50 gives 0.5, and 250 gives 2.5 and so
    // 1. Exactly 1 stays 1 and is not read as one percent. Negative numbers and NaN give 0.
    const struct {
        F input;
        F expected;
    } cases[] = {{F(50), F(0.5)}, {F(1), F(1)}, {F(1.5), F(1.5) / F(100)}, {F(250), F(1)}, {F(-3), F(0)},
                 {std::numeric_limits<F>::quiet_NaN(), F(0)}, {F(0.25), F(0.25)}};
    for (const auto& c : cases)
        EXPECT_EQ(P::FromUnreliableValue(c.input).Value(), c.expected) << c.input;
}

TYPED_TEST(ProportionTest, ByteValuesRoundTrip)
{
    using P = TypeParam;
    using F = decltype(P().Value());
    // 0.5 * 255 = 127.5, which rounds up to 128; cutting off the fraction would give 127 and also
    // risk the round trip below.
    EXPECT_EQ(P(F(0.5)).ByteValue(), 128);
    EXPECT_EQ(P::FromByteValue(255).Value(), F(1));
    // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would not end.
    for (int b = 0; b <= 255; ++b)
        EXPECT_EQ(P::FromByteValue(static_cast<uint8_t>(b)).ByteValue(), b);
}

TYPED_TEST(ProportionTest, ComparesAndWritesInTheUsersFormat)
{
    using P = TypeParam;
    using F = decltype(P().Value());
    EXPECT_EQ(P(F(0.25)), P(F(0.25)));
    EXPECT_LT(P(F(0.25)), P(F(0.5)));
    EXPECT_EQ(P(F(0.25)).CompareTo(P(F(0.5))), -1);
    // Equal values need equal hashes, although the two zeros have different bits.
    EXPECT_EQ(P(F(0)).GetHashCode(), P(F(-0.0)).GetHashCode());
    EXPECT_EQ(P(F(0.25)).ToString(), QStringLiteral("0") + QLocale().decimalPoint() + QStringLiteral("25"));
    EXPECT_EQ(P(F(0.25)).ToString(u"P0", QLocale::c()), "25%");
    // Relies on the implicit conversion back to the underlying number type.
    const F raw = P(F(0.75));
    EXPECT_EQ(raw, F(0.75));
}

} // namespace proportion_test
