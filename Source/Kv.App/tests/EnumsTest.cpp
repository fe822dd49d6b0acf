/*
 * Holds the numbers of several enums in place and checks that the tool icons have display names.
 * Comparing members as integers makes a reordered or inserted member fail here, even though code
 * that uses only the names would still compile.
 */
#include "Kv.App/Enums.h"
#include "Kv.App/Extensions/IconTypeToNameExtensions.h"
#include "Kv.App/Framework/Views/Enums.h"

#include "AppStrings.h"

#include <QMetaEnum>
#include "Kv.Shared.Types/EnumName.h"

#include <gtest/gtest.h>

namespace Kestrova {
namespace enums_test {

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

TEST(AppEnumsTest, ViewTypeNumbersAreFixed)
{
    using Framework::Views::ViewType;
    EXPECT_EQ(static_cast<int>(ViewType::About), 1);
    EXPECT_EQ(static_cast<int>(ViewType::EditSelectedAnnots), 19);
    EXPECT_EQ(static_cast<int>(ViewType::SaveAdvancedModal), 39);
    EXPECT_EQ(static_cast<int>(ViewType::Workspace), 50);
    EXPECT_EQ(static_cast<int>(ViewType::DocumentTemplate), 51);
}

TEST(AppEnumsTest, EveryToolIconHasADisplayName)
{
    // The texts have to be loaded before any display name is looked up.
    Kestrova::Testing::UseAppStrings();
    EXPECT_EQ(IconTypeToNameExtensions::GetDisplayName(IconType::Pen), QStringLiteral("Pen"));
    const QMetaEnum icons = QMetaEnum::fromType<IconType>();
    // Walks the enum through its meta-object, so a newly added icon is covered without touching
    // this test.
    for (int i = 0; i < icons.keyCount(); ++i) {
        const auto icon = static_cast<IconType>(icons.value(i));
        // A result of the member's name plus "Tool", such as "PenTool" for Pen, is taken to mean
        // that no text was found.
        EXPECT_NE(IconTypeToNameExtensions::GetDisplayName(icon), QString::fromLatin1(icons.key(i)) + QStringLiteral("Tool"));
    }
}

} // namespace

} // namespace enums_test
} // namespace Kestrova
