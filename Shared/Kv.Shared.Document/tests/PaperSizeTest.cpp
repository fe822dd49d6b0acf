/*
 * Checks paper sizes, given as width and height in PostScript points, and the fixed lists of page
 * sizes and colours offered as page options. A size finds its type by comparing its dimensions in
 * either orientation, while equality between sizes also depends on orientation. The list tests pin
 * count and order, since entries are read by index.
 */
#include "Kv.Shared.Document/PageOptionsStatics.h"
#include "Kv.Shared.Document/PaperSize.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"

#include <gtest/gtest.h>

#include <cmath>

namespace paper_size_test {

using namespace Kestrova::Shared::Document;
using Kestrova::Data::ColorOption;
using Kestrova::Data::PageOptionsStatics;
using Kestrova::Shared::Types::Numerics::LengthUnit;
using Kestrova::Shared::Types::Numerics::UDouble;

namespace {

struct TypeCase
{
    double width;
    double height;
    PageType expected;
};

class PaperSizeTypeTest : public testing::TestWithParam<TypeCase>
{
};

// The static call gets height and width swapped, so each row is tested in both orientations.
// Matching has no tolerance: 595.5 by 842 is half a point off A4 and counts as Custom, as does 0
// by 0.
TEST_P(PaperSizeTypeTest, ClassifiesExactlyAndIgnoresOrientation)
{
    const auto& c = GetParam();
    EXPECT_EQ(PaperSize(UDouble(c.width), UDouble(c.height)).Type(), c.expected);
    EXPECT_EQ(PaperSize::DeterminePageType(UDouble(c.height), UDouble(c.width)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PaperSizeTypeTest,
                         testing::Values(TypeCase{612, 792, PageType::USLetter}, TypeCase{792, 612, PageType::USLetter},
                                         TypeCase{612, 1008, PageType::USLegal}, TypeCase{842, 595, PageType::A4},
                                         TypeCase{595.5, 842, PageType::Custom}, TypeCase{2384, 3370, PageType::A0},
                                         TypeCase{499, 709, PageType::B5}, TypeCase{0, 0, PageType::Custom}));

TEST(PaperSizeTest, SwappedA4KeepsItsType)
{
    const auto swapped = PaperSize::A4().WithSwappedWidthAndHeight();
    EXPECT_EQ(swapped.Dimensions().Width(), 842);
    EXPECT_EQ(swapped.Dimensions().Height(), 595);
    EXPECT_EQ(swapped.Type(), PageType::A4);
}

TEST(PaperSizeTest, A4InMillimetres)
{
    const auto mm = PaperSize::A4().As(LengthUnit::Millimeters);
    // A4 is held in whole points, so the width is 595 / 72 * 25.4 = 209.90 and not exactly 210.
    EXPECT_NEAR(mm.Width(), 209.9, 0.05);
    EXPECT_NEAR(mm.Height(), 297.0, 0.05);
}

TEST(PaperSizeTest, RatiosFollowFloatingPointDivision)
{
    EXPECT_DOUBLE_EQ(PaperSize::USLetter().WidthOverHeightRatio(), 612.0 / 792.0);
    EXPECT_DOUBLE_EQ(PaperSize::USLetter().HeightOverWidthRatio(), 792.0 / 612.0);
    // Zero extents are not caught: 0 / 0 gives NaN for the empty size, and 10 / 0 gives infinity.
    // Callers have to expect both.
    EXPECT_TRUE(std::isnan(PaperSize::Empty().WidthOverHeightRatio()));
    EXPECT_TRUE(std::isinf(PaperSize(UDouble(10), UDouble(0)).WidthOverHeightRatio()));
}

TEST(PaperSizeTest, EqualDimensionsAreEqualSizes)
{
    EXPECT_EQ(PaperSize(UDouble(595), UDouble(842)), PaperSize::A4());
    EXPECT_EQ(PaperSize(UDouble(595), UDouble(842)).GetHashCode(), PaperSize::A4().GetHashCode());
    // The swapped size has the same type but is not equal, so type and equality cannot replace
    // each other.
    EXPECT_FALSE(PaperSize::A4() == PaperSize::A4().WithSwappedWidthAndHeight());
}

TEST(PaperSizeTest, NegativeExtentIsRefused)
{
    EXPECT_THROW(PaperSize(UDouble(-1), UDouble(10)), Kestrova::Shared::Diagnostics::ArgumentException);
}

TEST(PageOptionsStaticsTest, FourteenSizesInOrder)
{
    const auto& sizes = PageOptionsStatics::PageSizes();
    // Stops the test on a wrong count, as the loop below would otherwise index past the end.
    ASSERT_EQ(sizes.size(), 14);
    const PageType expected[] = {PageType::A0, PageType::A1, PageType::A2, PageType::A3,      PageType::A4,
                                 PageType::A5, PageType::B0, PageType::B1, PageType::B2,      PageType::B3,
                                 PageType::B4, PageType::B5, PageType::USLegal, PageType::USLetter};
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(sizes[i].Type(), expected[i]) << i;
    // Equal addresses show that repeated calls return one shared list and not a new copy.
    EXPECT_EQ(&sizes, &PageOptionsStatics::PageSizes());
}

TEST(PageOptionsStaticsTest, ElevenColours)
{
    const auto& options = PageOptionsStatics::ColorOptions();
    ASSERT_EQ(options.size(), 11);
    // The colours are compared as ARGB values with alpha in the top byte.
    EXPECT_EQ(static_cast<std::uint32_t>(options[1].Color()), 0xFFADD8E6u);
    EXPECT_TRUE(options[1].IsPattern());
    EXPECT_EQ(static_cast<std::uint32_t>(options[9].Color()), 0xFFB29772u);
    EXPECT_TRUE(options[10].IsCustomColor());
    // The custom entry comes last and holds 0, fully transparent, until a colour is chosen.
    EXPECT_EQ(static_cast<std::uint32_t>(options[10].Color()), 0u);
    // Index 1 is skipped because it is the pattern, and the loop ends before the custom entry at
    // 10.
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(i == 1 || options[i].IsColor()) << i;
    EXPECT_FALSE(options[0].Name().isEmpty());
}

} // namespace

} // namespace paper_size_test
