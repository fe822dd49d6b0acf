/*
 * Checks the equality that ValueEquality::AreEqual gives for numbers, optionals, variants,
 * pointers and texts. It departs from plain == in that NaN equals NaN, also inside an optional or
 * a QVariant, and in that shared pointers to different objects are equal when the objects
 * themselves are.
 */
#include "Kv.Shared.Foundation/ValueEquality.h"

#include <gtest/gtest.h>

#include <QString>
#include <QVariant>

#include <limits>
#include <memory>
#include <optional>

namespace Kestrova::Shared::Foundation {
namespace value_equality_test {

namespace {

struct Named
{
    QString Name;
    bool operator==(const Named&) const = default;
};

// Has no operator==, so x and y below differ although both hold 1.
struct Opaque
{
    int Id = 0;
};

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

TEST(ValueEqualityTest, NumbersCompareByValueAndNaNEqualsNaN)
{
    // With plain == a NaN differs from itself, so a check for a changed value would report a
    // change every time.
    EXPECT_TRUE(ValueEquality::AreEqual(NaN, NaN));
    // The two zeros differ in their bits, so a bytewise comparison would not do.
    EXPECT_TRUE(ValueEquality::AreEqual(0.0, -0.0));
    EXPECT_FALSE(ValueEquality::AreEqual(1.0, NaN));
    EXPECT_TRUE(ValueEquality::AreEqual(std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN()));
    EXPECT_FALSE(ValueEquality::AreEqual(1, 2));
    EXPECT_TRUE(ValueEquality::AreEqual(std::optional<double>(NaN), std::optional<double>(NaN)));
    // An empty optional is not the same as one holding the default value.
    EXPECT_FALSE(ValueEquality::AreEqual(std::optional<double>(), std::optional<double>(0.0)));
    EXPECT_TRUE(ValueEquality::AreEqual(QVariant(NaN), QVariant(NaN)));
    EXPECT_FALSE(ValueEquality::AreEqual(QVariant(1), QVariant(2)));
}

TEST(ValueEqualityTest, PointersAreEqualWhenBothNullOrTheSameOrTheirObjectsDefineEquality)
{
    const auto a = std::make_shared<Named>(Named{"a"});
    const auto alsoA = std::make_shared<Named>(Named{"a"});
    const auto b = std::make_shared<Named>(Named{"b"});
    // The type has to be spelled out, because nullptr alone would not lead to a shared_ptr.
    EXPECT_TRUE(ValueEquality::AreEqual<std::shared_ptr<Named>>(nullptr, nullptr));
    EXPECT_FALSE(ValueEquality::AreEqual<std::shared_ptr<Named>>(nullptr, a));
    EXPECT_FALSE(ValueEquality::AreEqual<std::shared_ptr<Named>>(a, nullptr));
    EXPECT_TRUE(ValueEquality::AreEqual(a, a));
    // Two separate objects, equal because the defaulted operator compares their Name.
    EXPECT_TRUE(ValueEquality::AreEqual(a, alsoA));
    EXPECT_FALSE(ValueEquality::AreEqual(a, b));

    // Without an equality of their own, objects compare by identity.
    Opaque x{1};
    Opaque y{1};
    EXPECT_TRUE(ValueEquality::AreEqual(&x, &x));
    EXPECT_FALSE(ValueEquality::AreEqual(&x, &y));
}

TEST(ValueEqualityTest, TextsCompareByValueAndNullEqualsNull)
{
    EXPECT_TRUE(ValueEquality::AreEqual(QString("Report"), QString("Report")));
    EXPECT_FALSE(ValueEquality::AreEqual(QString("Report"), QString("report")));
    EXPECT_TRUE(ValueEquality::AreEqual(QString(), QString()));
}

} // namespace

} // namespace value_equality_test
} // namespace Kestrova::Shared::Foundation
