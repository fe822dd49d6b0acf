/*
 * Checks where arranged elements go in a page's stacking order. ZIndexArrange gives the gap a
 * selection moves into, and AnnotZIndexHelper turns a direction into requests with a target for
 * each element. Cloud moves spread the selection inside the gap and renumber the page when the gap
 * is too small; local moves use whole numbers that may be shared. The order of requests matters,
 * so the helper tests compare elements by pointer as well as targets.
 */
#include "Views/Parts/Document/DocumentEditFakes.h"

#include "Kv.App/Views/Parts/Document/AnnotZIndexHelper.h"
#include "Kv.App/Views/Parts/Document/ZIndexArrange.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Kestrova::Views::Parts::Document {
namespace z_index_arrange_test {

namespace {

using Testing::ZElement;
using Helper = AnnotZIndexHelper;

QList<std::shared_ptr<Shared::Document::Elements::IDocumentElement>> Elements(const QList<float>& zs)
{
    QList<std::shared_ptr<Shared::Document::Elements::IDocumentElement>> result;
    for (float z : zs)
        result.append(std::make_shared<ZElement>(z));
    return result;
}

QList<float> Targets(const QList<Helper::Request>& requests)
{
    QList<float> result;
    for (const auto& request : requests)
        result.append(request.TargetZIndex);
    return result;
}

struct RangeRow
{
    const char* name;
    QList<float> hit;
    QList<float> page;
    QList<float> selected;
    ZDirection direction;
    // The gap as lower and upper bound. A pair of zeros means there is no move to make, while a
    // single zero is an ordinary bound.
    ZIndexArrange::Range expected;
};

class ZIndexArrangeRanges : public ::testing::TestWithParam<RangeRow>
{
};

TEST_P(ZIndexArrangeRanges, GiveTheGapTheSelectionGoesInto)
{
    const auto& row = GetParam();
    ZIndexArrange arrange(row.hit, row.page, row.selected);
    ZIndexArrange::Range range;
    switch (row.direction) {
    case ZDirection::BringToFront: range = arrange.Get_BringToFront_ZIndexRange(); break;
    case ZDirection::BringForward: range = arrange.Get_BringForward_ZIndexRange(); break;
    case ZDirection::SendBackward: range = arrange.Get_SendBackward_ZIndexRange(); break;
    case ZDirection::SendToBack: range = arrange.Get_SendToBack_ZIndexRange(); break;
    }
    EXPECT_FLOAT_EQ(range.first, row.expected.first);
    EXPECT_FLOAT_EQ(range.second, row.expected.second);
}

// Beyond the page's ends the gap is 1024 wide for each selected value: bringing two to the front
// of a page that ends at 3 gives 3 to 2051, and sending one behind 5 gives -1019 to 5. A forward
// step above the last value closes after 1 instead: 3 to 4. If others overlap the selection, the
// front gap starts at the highest of them and not at the page's end: an overlap up to 3 with 7
// above gives 3 to 7.
INSTANTIATE_TEST_SUITE_P(
    Cloud, ZIndexArrangeRanges,
    ::testing::Values(
        RangeRow{"FrontWithoutOverlap", {1, 2}, {1, 2, 3}, {1, 2}, ZDirection::BringToFront, {3, 3 + 2048}},
        RangeRow{"FrontOverTheOverlap", {1, 2, 3}, {1, 2, 3, 7}, {1}, ZDirection::BringToFront, {3, 7}},
        RangeRow{"FrontOverlapAtTheTop", {1, 3}, {1, 2, 3}, {1}, ZDirection::BringToFront, {3, 3 + 1024}},
        RangeRow{"BackWithoutOverlap", {5}, {5, 6, 9}, {9}, ZDirection::SendToBack, {-1019, 5}},
        RangeRow{"BackBelowTheOverlap", {6, 9}, {5, 6, 9}, {9}, ZDirection::SendToBack, {5, 6}},
        RangeRow{"ForwardNothingAbove", {3}, {1, 2, 3}, {3}, ZDirection::BringForward, {0, 0}},
        RangeRow{"ForwardLastEntryMissing", {1}, {1, 2, 3}, {2}, ZDirection::BringForward, {3, 4}},
        RangeRow{"ForwardBetweenNeighbours", {1}, {1, 2, 3}, {1}, ZDirection::BringForward, {2, 3}},
        // A real 0 is a neighbour, not "none".
        RangeRow{"ForwardToANeighbourAtZero", {-5}, {-5, 0, 4}, {-5}, ZDirection::BringForward, {0, 4}},
        RangeRow{"BackwardEverythingSelected", {1, 2}, {1, 2}, {1, 2}, ZDirection::SendBackward, {0, 0}},
        RangeRow{"BackwardBelowTheNeighbour", {3}, {1, 2, 3}, {3}, ZDirection::SendBackward, {1, 2}},
        RangeRow{"BackwardToTheBottom", {3}, {1, 3}, {3}, ZDirection::SendBackward, {1 - 1024, 1}},
        RangeRow{"BackwardToANeighbourAtZero", {4}, {0, 4}, {4}, ZDirection::SendBackward, {-1024, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ZIndexArrange, UnselectedValuesKeepThePageOrderAndIntersectionCountsOthers)
{
    ZIndexArrange arrange({2, 5}, {5, 1, 2, 8}, {2});
    // Page order is kept, not sorted: 5, 1, 8 once the selected 2 is gone.
    EXPECT_EQ(arrange.PageUnselectedElementZIndexList(), (QList<float>{5, 1, 8}));
    // The hit 5 is not selected, so it counts as an overlap; in the next check the only hit is the
    // selection itself.
    EXPECT_TRUE(arrange.IsIntersected());
    EXPECT_FALSE(ZIndexArrange({2}, {1, 2}, {2}).IsIntersected());
    EXPECT_EQ(ZIndexArrange::IncrementStep, 1024);
}

TEST(AnnotZIndexHelper, CloudFrontSpreadsTheSelectionInItsSelectionOrder)
{
    const auto selected = Elements({2, 1});
    const auto requests = Helper::CreateCloudElementMoveZIndexRequests({1, 2}, {1, 2, 3}, selected, ZDirection::BringToFront);
    ASSERT_EQ(requests.size(), 2);
    // The first selected goes lowest, whatever its former stacking.
    EXPECT_EQ(requests[0].Element, selected[0]);
    // The gap runs from 3 to 2051 and two elements cut it into three equal parts, which puts them
    // at about 685.67 and 1368.33.
    EXPECT_FLOAT_EQ(requests[0].TargetZIndex, 3 + 2048.0f / 3);
    EXPECT_EQ(requests[1].Element, selected[1]);
    EXPECT_FLOAT_EQ(requests[1].TargetZIndex, 3 + 4096.0f / 3);
}

TEST(AnnotZIndexHelper, CloudSendToBackOfOneGoesHalfwayIntoTheGap)
{
    const auto requests = Helper::CreateCloudElementMoveZIndexRequests({9}, {5, 6, 9}, Elements({9}), ZDirection::SendToBack);
    ASSERT_EQ(requests.size(), 1);
    // The gap is -1019 to 5, and its middle is -507.
    EXPECT_FLOAT_EQ(requests[0].TargetZIndex, -507);
}

TEST(AnnotZIndexHelper, CloudMovesWithoutRoomGiveNoRequests)
{
    // A gap of two zeros must become an empty list, not a move to 0.
    EXPECT_TRUE(Helper::CreateCloudElementMoveZIndexRequests({3}, {1, 2, 3}, Elements({3}), ZDirection::BringForward).isEmpty());
    EXPECT_TRUE(Helper::CreateCloudElementMoveZIndexRequests({1, 2}, {1, 2}, Elements({1, 2}), ZDirection::SendBackward).isEmpty());
}

TEST(AnnotZIndexHelper, CloudGapWithoutRoomReSpacesThePage)
{
    // The closest float above 1. Halfway between them rounds to one of the two, so nothing can be
    // placed there.
    const float next = std::nextafter(1.0f, 2.0f);
    auto page = Elements({0, 1, next, 5});
    const QList<std::shared_ptr<Shared::Document::Elements::IDocumentElement>> selected{page[3]};
    // Sending 5 backward lands between 1 and its neighbour: no float fits.
    const auto requests =
        Helper::CreateCloudElementMoveZIndexRequests({5}, {0, 1, next, 5}, selected, ZDirection::SendBackward, page);
    // Four requests for one selected element: the whole page is renumbered in steps of 1024. The
    // moved 5 takes the third place, so it gets 3072 and the neighbour it passed gets 4096.
    ASSERT_EQ(requests.size(), 4);
    EXPECT_EQ(requests[0].Element, page[0]);
    EXPECT_EQ(requests[1].Element, page[1]);
    EXPECT_EQ(requests[2].Element, page[3]);
    EXPECT_EQ(requests[3].Element, page[2]);
    EXPECT_EQ(Targets(requests), (QList<float>{1024, 2048, 3072, 4096}));

    // A re-spaced selection keeps its selection order too.
    auto five = Elements({0, 1, next, 5, 6});
    // Selected as 6 then 5, against their page order; they must land in that order between 1 and
    // its neighbour.
    const QList<std::shared_ptr<Shared::Document::Elements::IDocumentElement>> two{five[4], five[3]};
    const auto respaced =
        Helper::CreateCloudElementMoveZIndexRequests({5, 6}, {0, 1, next, 5, 6}, two, ZDirection::SendBackward, five);
    ASSERT_EQ(respaced.size(), 5);
    EXPECT_EQ(respaced[2].Element, five[4]);
    EXPECT_EQ(respaced[3].Element, five[3]);
    EXPECT_EQ(respaced[4].Element, five[2]);
}

struct LocalRow
{
    const char* name;
    QList<float> hit;
    QList<float> page;
    QList<float> selected;
    ZDirection direction;
    // One target per moved element, in selection order; empty when nothing has to move.
    QList<float> targets;
};

class AnnotZIndexHelperLocal : public ::testing::TestWithParam<LocalRow>
{
};

TEST_P(AnnotZIndexHelperLocal, MovesByWholeNumbers)
{
    const auto& row = GetParam();
    EXPECT_EQ(Targets(Helper::CreateLocalElementMoveZIndexRequests(row.hit, row.page, Elements(row.selected), row.direction)),
              row.targets);
}

// Local targets are numbers already on the page, so elements may end up sharing one: bringing 0
// and 1 to the front of a page that ends at 3 gives 3 for both. With an overlap up to 3 on a page
// that ends at 4, the target is 3. A selection already at its end gives no request.
INSTANTIATE_TEST_SUITE_P(
    Rows, AnnotZIndexHelperLocal,
    ::testing::Values(
        LocalRow{"FrontOfThePage", {0, 1}, {0, 1, 2, 3}, {0, 1}, ZDirection::BringToFront, {3, 3}},
        LocalRow{"FrontOfTheOverlap", {0, 2, 3}, {0, 1, 2, 3, 4}, {0}, ZDirection::BringToFront, {3}},
        LocalRow{"ForwardOneStep", {1}, {0, 1, 2, 3}, {1}, ZDirection::BringForward, {2}},
        LocalRow{"ForwardAlreadyOnTop", {3}, {0, 1, 2, 3}, {3}, ZDirection::BringForward, {}},
        LocalRow{"BackwardOneStep", {2}, {0, 1, 2, 3}, {2}, ZDirection::SendBackward, {1}},
        LocalRow{"BackwardAlreadyAtTheBottom", {0}, {0, 1, 2}, {0}, ZDirection::SendBackward, {}},
        LocalRow{"BackSameTargetForAll", {2, 3}, {0, 1, 2, 3}, {3, 2}, ZDirection::SendToBack, {0, 0}},
        LocalRow{"BackAlreadyThere", {0}, {0, 1}, {0}, ZDirection::SendToBack, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AnnotZIndexHelper, LocalRequestsComeInSelectionOrder)
{
    for (const auto direction : {ZDirection::SendBackward, ZDirection::BringToFront}) {
        // The same pair in both orders, so a helper that sorted by z would fail one of them.
        for (const QList<float>& zs : {QList<float>{3, 4}, QList<float>{4, 3}}) {
            const auto selected = Elements(zs);
            const auto requests =
                Helper::CreateLocalElementMoveZIndexRequests({3, 4}, {0, 1, 2, 3, 4, 5}, selected, direction);
            ASSERT_EQ(requests.size(), 2);
            EXPECT_EQ(requests[0].Element, selected[0]) << static_cast<int>(direction);
            EXPECT_EQ(requests[1].Element, selected[1]) << static_cast<int>(direction);
        }
    }
}

TEST(AnnotZIndexHelper, AnUnknownDirectionIsRefused)
{
    // Must throw and not return an empty list, which already means that there is nothing to move.
    const auto bad = static_cast<ZDirection>(7);
    EXPECT_THROW(Helper::CreateLocalElementMoveZIndexRequests({0}, {0}, Elements({0}), bad),
                 Shared::Diagnostics::ArgumentOutOfRangeException);
    EXPECT_THROW(Helper::CreateCloudElementMoveZIndexRequests({0}, {0}, Elements({0}), bad),
                 Shared::Diagnostics::ArgumentOutOfRangeException);
}

} // namespace

} // namespace z_index_arrange_test
} // namespace Kestrova::Views::Parts::Document
