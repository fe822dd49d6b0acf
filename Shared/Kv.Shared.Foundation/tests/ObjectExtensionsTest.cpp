/*
 * Checks two helpers: a test for membership in a list by value, and a cast that falls back to a
 * default. The cast separates a missing input, which gives the default, from an input of the wrong
 * type, which throws.
 */
#include "Kv.Shared.Foundation/ObjectExtensions.h"

#include <gtest/gtest.h>

#include <QString>

#include <limits>
#include <vector>

namespace Kestrova::Shared::Foundation {
namespace object_extensions_test {

namespace {

TEST(ObjectExtensionsTest, IsEqualToOneOfUsesValueEquality)
{
    EXPECT_TRUE(ObjectExtensions::IsEqualToOneOf(2, {1, 2, 3}));
    EXPECT_FALSE(ObjectExtensions::IsEqualToOneOf(4, {1, 2, 3}));
    // A null QString has to match another null QString in the list.
    EXPECT_TRUE(ObjectExtensions::IsEqualToOneOf(QString(), {QString("a"), QString()}));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // With the built-in == this would be false, since NaN is unequal to itself.
    EXPECT_TRUE(ObjectExtensions::IsEqualToOneOf(nan, {1.0, nan}));
}

TEST(ObjectExtensionsTest, IsEqualToOneOfRefusesAnEmptyList)
{
    try {
        // An empty list is treated as a missing argument, not as "no match"; the exception names
        // the parameter.
        ObjectExtensions::IsEqualToOneOf(5, std::vector<int>{});
        FAIL();
    } catch (const Diagnostics::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "expectedValues");
    }
}

// The virtual destructor makes the type polymorphic, which a checked cast from Shape to Circle
// needs.
struct Shape {
    virtual ~Shape() = default;
};
struct Circle : Shape {};
struct Square : Shape {};

TEST(ObjectExtensionsTest, CastOrDefaultGivesTheObjectOrTheDefault)
{
    const auto fallback = std::make_shared<Circle>();
    const std::shared_ptr<Shape> circle = std::make_shared<Circle>();
    EXPECT_EQ(ObjectExtensions::CastOrDefault<Circle>(circle, fallback), circle);
    EXPECT_EQ(ObjectExtensions::CastOrDefault<Circle>(std::shared_ptr<Shape>(), fallback), fallback);
    // Without a given default, a null pointer stays null.
    EXPECT_EQ(ObjectExtensions::CastOrDefault<Circle>(std::shared_ptr<Shape>()), nullptr);
    EXPECT_THROW(ObjectExtensions::CastOrDefault<Circle>(std::shared_ptr<Shape>(std::make_shared<Square>()), fallback),
                 Diagnostics::InvalidCastException);

    EXPECT_EQ(ObjectExtensions::CastOrDefault<int>(QVariant(7), 3), 7);
    EXPECT_EQ(ObjectExtensions::CastOrDefault<int>(QVariant(), 3), 3);
    EXPECT_EQ(ObjectExtensions::CastOrDefault<QString>(QVariant(), QStringLiteral("none")), "none");
    // The type held must match exactly enough to need no conversion: the text "7" is refused, not
    // parsed into 7.
    EXPECT_THROW(ObjectExtensions::CastOrDefault<int>(QVariant(QStringLiteral("7")), 3), Diagnostics::InvalidCastException);
}

} // namespace

} // namespace object_extensions_test
} // namespace Kestrova::Shared::Foundation
