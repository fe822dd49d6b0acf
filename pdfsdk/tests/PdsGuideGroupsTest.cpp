// The guide grouping computed from the sweep agrees with the pairwise rule
// on small random pages, and its cut is strict.
#include "text/pds_guide_groups.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace pds_guide_groups_test {

namespace {

PdsGuideWord word(float x, float y, float width, bool upright = true)
{
    return PdsGuideWord{fz_rect{x, y, x + width, y + 8}, x, upright};
}

TEST(PdsGuideGroupsTest, SweepMatchesThePairRule)
{
    std::mt19937 random(20240611u);
    for (int round = 0; round < 400; ++round) {
        std::uniform_int_distribution<int> count(0, 40);
        const int n = count(random);
        // Few distinct starts and rows, so that pairs align and block often.
        std::uniform_int_distribution<int> column(0, 6);
        std::uniform_int_distribution<int> row(0, 12);
        std::uniform_real_distribution<float> jitter(-3.0f, 3.0f);
        std::uniform_real_distribution<float> width(5.0f, 120.0f);
        std::bernoulli_distribution upright(0.9);
        std::vector<PdsGuideWord> words;
        for (int i = 0; i < n; ++i)
            words.push_back(word(static_cast<float>(column(random)) * 30.0f + jitter(random),
                                 static_cast<float>(row(random)) * 10.0f, width(random), upright(random)));
        const float reach = round % 2 ? 80.0f : 5.0f;
        const auto expected = guide_groups_by_pairs(words, reach, 4.0f);
        EXPECT_EQ(guide_groups(words, reach, 4.0f, 0), expected) << "round " << round;
        EXPECT_EQ(guide_groups(words, reach, 4.0f, 3), expected) << "round " << round << " on threads";
    }
}

TEST(PdsGuideGroupsTest, DistanceEqualToTheCutDoesNotJoin)
{
    const std::vector<PdsGuideWord> apart = {word(100, 0, 50), word(104, 20, 50)};
    const auto groups = guide_groups(apart, 1.0f, 4.0f, 0);
    EXPECT_NE(groups[0], groups[1]);
    const std::vector<PdsGuideWord> close = {word(100, 0, 50), word(103.9f, 20, 50)};
    const auto joined = guide_groups(close, 1.0f, 4.0f, 0);
    EXPECT_EQ(joined[0], joined[1]);
}

TEST(PdsGuideGroupsTest, AThirdWordStartingInsideBlocksThePair)
{
    // The middle word starts left of the pair inside their union.
    const std::vector<PdsGuideWord> words = {word(100, 0, 50), word(60, 10, 60), word(101, 20, 50)};
    const auto groups = guide_groups(words, 10.0f, 4.0f, 0);
    EXPECT_NE(groups[0], groups[2]);
    EXPECT_EQ(groups, guide_groups_by_pairs(words, 10.0f, 4.0f));
}

} // namespace

} // namespace pds_guide_groups_test
