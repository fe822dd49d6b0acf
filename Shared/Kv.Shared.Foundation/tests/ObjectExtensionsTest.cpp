#include "Kv.Shared.Foundation/ObjectExtensions.h"

#include <gtest/gtest.h>

#include <QString>

#include <limits>
#include <vector>

namespace Kestrova::Shared::Foundation {
namespace {

TEST(ObjectExtensionsTest, IsEqualToOneOfUsesValueEquality)
{
    EXPECT_TRUE(ObjectExtensions::IsEqualToOneOf(2, {1, 2, 3}));
    EXPECT_FALSE(ObjectExtensions::IsEqualToOneOf(4, {1, 2, 3}));
    EXPECT_TRUE(ObjectExtensions::IsEqualToOneOf(QString(), {QString("a"), QString()}));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(ObjectExtensions::IsEqualToOneOf(nan, {1.0, nan}));
}

TEST(ObjectExtensionsTest, IsEqualToOneOfRefusesAnEmptyList)
{
    try {
        ObjectExtensions::IsEqualToOneOf(5, std::vector<int>{});
        FAIL();
    } catch (const Diagnostics::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "expectedValues");
    }
}

} // namespace
} // namespace Kestrova::Shared::Foundation
