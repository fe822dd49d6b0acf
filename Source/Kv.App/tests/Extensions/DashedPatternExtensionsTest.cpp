/*
 * Checks the mapping between dash lists and stroke styles in both directions, with a round trip
 * for the drawable styles. The two ends differ: None turns into an empty list, while Unknown has
 * no list at all.
 */
#include "Kv.App/Extensions/DashedPatternExtensions.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"

#include <gtest/gtest.h>

namespace Kestrova {
namespace dashed_pattern_extensions_test {

namespace {

TEST(DashedPatternExtensionsTest, StylesAndDashesBothWays)
{
    EXPECT_EQ(DashedPatternExtensions::ToStyle(QList<double>{14, 7}), StrokeStyles::Dashed);
    // The whole list has to match: 14, 7 is Dashed, but one more element makes it Unknown.
    EXPECT_EQ(DashedPatternExtensions::ToStyle(QList<double>{14, 7, 1}), StrokeStyles::Unknown);
    EXPECT_EQ(DashedPatternExtensions::ToStyle(QList<double>{}), StrokeStyles::None);
    EXPECT_EQ(DashedPatternExtensions::ToStyle(std::nullopt), StrokeStyles::None);
    for (const auto style : {StrokeStyles::Dotted, StrokeStyles::Hidden, StrokeStyles::Dashed, StrokeStyles::DashedDot})
        EXPECT_EQ(DashedPatternExtensions::ToStyle(DashedPatternExtensions::ToData(style)), style);

    const auto first = DashedPatternExtensions::ToData(StrokeStyles::Dotted);
    const auto second = DashedPatternExtensions::ToData(StrokeStyles::Dotted);
    EXPECT_TRUE(first->isSharedWith(*second)); // one list for the pattern
    EXPECT_EQ(*first, (QList<double>{1, 3}));
    EXPECT_TRUE(DashedPatternExtensions::ToData(StrokeStyles::None)->isEmpty());
    EXPECT_EQ(DashedPatternExtensions::ToData(StrokeStyles::Unknown), std::nullopt);
    try {
        // A number outside the mapped styles throws and names the parameter, unlike Unknown, which
        // quietly gives nullopt.
        DashedPatternExtensions::ToData(static_cast<StrokeStyles>(7));
        FAIL();
    } catch (const Shared::Diagnostics::ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), QStringLiteral("style"));
    }
}

} // namespace

} // namespace dashed_pattern_extensions_test
} // namespace Kestrova
