/*
 * Pins the sizes that the page tiles derive from the zoom: values that step at zoom 180 and 250,
 * values that grow evenly with it, and the corner radii of a group's band. The checks are table
 * rows or single calls on static functions, with no window or shared state.
 */
#include "Kv.App/Views/Screens/NewDocumentBuilder/Helpers/ThumbnailResponsiveSizeHelpers.h"

#include <gtest/gtest.h>

#include <functional>

namespace thumbnail_responsive_size_helpers_test {

namespace {

using Sizes = ::Kestrova::Views::Screens::NewDocumentBuilder::Helpers::ThumbnailResponsiveSizeHelpers;
using ::Kestrova::Views::Screens::NewDocumentBuilder::Helpers::CornerRadius;

// Each banded size at the zoom on either side of both breakpoints.
TEST(ThumbnailSizeBandsTest, EveryBandedSizeStepsUpAt180AndAt250)
{
    // One signature for all rows; functions that return a whole thickness or radius are wrapped in
    // a lambda that picks one side.
    struct Case
    {
        const char* name;
        std::function<double(int)> size;
        double small, medium, large;
    };
    const Case cases[] = {
        {"font", Sizes::GetFontSize, 9, 12, 15},
        {"title height", Sizes::GetTitleMaxHeight, 42, 50, 60},
        {"thumbnail radius", Sizes::GetThumbnailRadiusXY, 4, 8, 12},
        {"thumbnail corners", [](int z) { return Sizes::GetThumbnailRadius(z).BottomLeft; }, 4, 8, 12},
        {"collapse", Sizes::GetCollapseSize, 15, 20, 25},
        {"page count", Sizes::GetPageCountHeight, 17, 23, 29},
        {"tick", Sizes::GetSelectionTickSize, 21, 29, 29},
        {"horizontal inset", Sizes::GetPageHorizontalPadding, 30, 40, 40},
        {"vertical inset", Sizes::GetPageVerticalPadding, 15, 30, 30},
        {"padding left", [](int z) { return Sizes::GetContainerPadding(z).left(); }, 15, 20, 20},
        {"padding top", [](int z) { return Sizes::GetContainerPadding(z).top(); }, 7.5, 15, 15},
        {"padding bottom", [](int z) { return Sizes::GetContainerPadding(z).bottom(); }, 7.5, 15, 15},
        {"outer corner", [](int z) { return Sizes::GetContainerCornerRadius(z, true, true, false).TopRight; }, 6, 8, 10},
    };
    // The zooms just below and at each breakpoint show that 180 and 250 belong to the upper band.
    // Rows such as the tick repeat one value because they step only once.
    for (const auto& c : cases) {
        EXPECT_EQ(c.size(179), c.small) << c.name;
        EXPECT_EQ(c.size(180), c.medium) << c.name;
        EXPECT_EQ(c.size(249), c.medium) << c.name;
        EXPECT_EQ(c.size(250), c.large) << c.name;
    }
}

TEST(ThumbnailSizeBandsTest, ALetterPortraitPageFitsItsTileLessTheInsets)
{
    // A tile is 0.91 of the zoom, so 100 gives 91. Less the insets of 30 and 15 that leaves 61 x
    // 76. The height is the tighter limit for 600 x 800: 76 / 800 = 0.095, and 600 * 0.095 = 57.
    EXPECT_DOUBLE_EQ(Sizes::GetGridViewItemWidth(100), 91);
    EXPECT_DOUBLE_EQ(Sizes::GetGridViewItemHeight(310), 282.1);
    // Compared with a tolerance because a ratio such as 0.095 has no exact binary value.
    EXPECT_NEAR(Sizes::GetGridViewThumbnailWidth(100, 600, 800), 57, 1e-9);
    EXPECT_NEAR(Sizes::GetGridViewThumbnailHeight(100, 600, 800), 76, 1e-9);
    EXPECT_DOUBLE_EQ(Sizes::GetScaledSize(40, 250), 100);
    // A page without extent gives no thumbnail rather than a division by 0.
    EXPECT_EQ(Sizes::GetGridViewThumbnailWidth(100, 0, 800), 0);
    EXPECT_EQ(Sizes::GetGridViewThumbnailHeight(100, 600, 0), 0);
}

TEST(ThumbnailSizeBandsTest, AGroupIsOneBandWithRoundOuterEnds)
{
    struct Case
    {
        bool begin, end, collapsed;
        CornerRadius expected;
    };
    // Zoom 200 is in the middle band, hence 8. The begin flag rounds the first and fourth radius,
    // the end flag the second and third, and a collapsed group is round on all four even with
    // neither flag.
    for (const auto& c : {
             Case{true, true, false, {8, 8, 8, 8}},
             Case{false, false, true, {8, 8, 8, 8}},
             Case{true, false, false, {8, 0, 0, 8}},
             Case{false, true, false, {0, 8, 8, 0}},
             Case{false, false, false, {0, 0, 0, 0}},
         })
        EXPECT_EQ(Sizes::GetContainerCornerRadius(200, c.begin, c.end, c.collapsed), c.expected)
            << c.begin << c.end << c.collapsed;
}

} // namespace

} // namespace thumbnail_responsive_size_helpers_test
