#include "Kv.App/Enums.h"
#include "Kv.Shared.Types/EnumName.h"

#include <gtest/gtest.h>

namespace Kestrova {
namespace {

TEST(AppEnumsTest, NumbersAreFixed)
{
    // Unknown is negative and stays apart from the solid line.
    EXPECT_EQ(static_cast<int>(StrokeStyles::Unknown), -1);
    EXPECT_NE(StrokeStyles::Unknown, StrokeStyles::None);
    EXPECT_EQ(static_cast<int>(StrokeStyles::DashedDot), 4);
    EXPECT_EQ(static_cast<int>(IconType::HighlightPen), 38);
    EXPECT_EQ(static_cast<int>(IconType::Calibration), 29);
    EXPECT_EQ(static_cast<int>(RangeSelectState::Last), 2);
    EXPECT_EQ(static_cast<int>(DocBuilderColorTheme::Green), 5);
    EXPECT_EQ(Shared::Types::EnumName(StrokeStyles::Unknown), QStringLiteral("Unknown"));
}

} // namespace
} // namespace Kestrova
