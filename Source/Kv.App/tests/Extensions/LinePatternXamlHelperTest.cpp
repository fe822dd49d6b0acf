/*
 * Asks the helper for one closed arrow and one perpendicular line whether they are filled, in
 * which colour and with what path geometry.
 */
#include "Kv.App/Extensions/LinePatternXamlHelper.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"

#include <gtest/gtest.h>

namespace Kestrova {
namespace line_pattern_xaml_helper_test {

namespace {

using LinePattern = LinePatternXamlHelper::LinePattern;

TEST(LinePatternXamlHelperTest, FilledPatternsAndTheirPreview)
{
    EXPECT_TRUE(LinePatternXamlHelper::IsFilled(LinePattern::ArrowUpClosed, false));
    // A true second argument leaves even a closed arrow unfilled.
    EXPECT_FALSE(LinePatternXamlHelper::IsFilled(LinePattern::ArrowUpClosed, true));
    EXPECT_FALSE(LinePatternXamlHelper::IsFilled(LinePattern::LinePerpendicular, false));
    // Only the alpha is compared, so the unfilled colour may have other channels as it likes.
    EXPECT_EQ(LinePatternXamlHelper::GetFilledColor(LinePattern::LinePerpendicular, Qt::red).alpha(), 0);
    EXPECT_EQ(LinePatternXamlHelper::GetFilledColor(LinePattern::ArrowUpClosed, Qt::red), QColor(Qt::red));

    const auto geometry = LinePatternXamlHelper::ToPathGeometry(LinePattern::ArrowUpClosed, 100, 2);
    EXPECT_FALSE(geometry.Figures().empty());
    try {
        // The negative value has to be refused by an exception that names its parameter; FAIL is
        // reached only when nothing was thrown.
        LinePatternXamlHelper::ToPathGeometry(LinePattern::ArrowUpClosed, -1, 2);
        FAIL();
    } catch (const Shared::Diagnostics::ArgumentException& e) {
        EXPECT_EQ(e.ParamName(), QStringLiteral("value"));
    }
}

} // namespace

} // namespace line_pattern_xaml_helper_test
} // namespace Kestrova
