/*
 * Runs the same checks on UDouble and UFloat as typed tests, with the raw floating type F deduced
 * from Value(). They cover which inputs the constructor refuses, what Clamp makes of the same
 * kinds of input, ordering and locale-aware text.
 */
#include "Kv.Shared.Types/Numerics/UDouble.h"
#include "Kv.Shared.Types/Numerics/UFloat.h"

#include <gtest/gtest.h>

#include <limits>

namespace u_double_test {

using namespace Kestrova::Shared::Types::Numerics;

template <typename U>
class UnsignedNumberTest : public ::testing::Test {};

using UnsignedTypes = ::testing::Types<UDouble, UFloat>;
TYPED_TEST_SUITE(UnsignedNumberTest, UnsignedTypes);

TYPED_TEST(UnsignedNumberTest, AcceptsZeroAndAboveOnly)
{
    using U = TypeParam;
    using F = decltype(U().Value());
    constexpr F inf = std::numeric_limits<F>::infinity();
    // Negative zero equals zero in IEEE comparison, so it has to pass as a valid value.
    EXPECT_EQ(U(F(-0.0)).Value(), F(0));
    EXPECT_EQ(U(inf).Value(), inf);
    EXPECT_EQ(U(F(12.5)).Value(), F(12.5));
    EXPECT_ANY_THROW(U(F(-0.001)));
    EXPECT_ANY_THROW(U(std::numeric_limits<F>::quiet_NaN()));
    // The constructor keeps infinity as it is, while Clamp brings it down to the largest finite
    // value.
    EXPECT_EQ(U::Clamp(inf).Value(), U::MaxValue);
    EXPECT_EQ(U::Clamp(F(-4)).Value(), F(0));
    // Clamp turns NaN into 0 where the constructor throws.
    EXPECT_EQ(U::Clamp(std::numeric_limits<F>::quiet_NaN()).Value(), F(0));
    EXPECT_EQ(U::MaxValue, std::numeric_limits<F>::max());
    EXPECT_EQ(U::MinValue, F(0));
}

TYPED_TEST(UnsignedNumberTest, OrdersAndWrites)
{
    using U = TypeParam;
    using F = decltype(U().Value());
    EXPECT_LT(U(F(1)), U(F(2)));
    EXPECT_EQ(U(F(2)).CompareTo(U(F(1))), 1);
    EXPECT_EQ(U(F(1.5)).ToString(u"F2", QLocale(QLocale::German)), "1,50");
    EXPECT_EQ(U(F(1.5)).ToString(u"F2", QLocale::c()), "1.50");
}

TEST(UDouble, MaxValueIsTheLargestFiniteDouble)
{
    EXPECT_EQ(UDouble::MaxValue, 1.7976931348623157e308);
    EXPECT_EQ(static_cast<double>(UFloat::MaxValue), 3.4028234663852886e38);
}

} // namespace u_double_test
