/*
 * These tests drive the guard as a walker would: first_visit() decides whether to follow a node,
 * and descend() takes one level of nesting. They cover its three ways to stop a walk, a repeated
 * node, too much depth and a spent visit budget; only depth raises an exception.
 */
#include "sdk/ps_walk_guard.h"

#include "api/pdf_exception.h"

#include <gtest/gtest.h>

#include <vector>

namespace ps_walk_guard_test {

namespace {

TEST(PsWalkGuardTest, ACycleEndsTheWalk)
{
    const std::vector<int> next{1, 2, 0}; // 0 -> 1 -> 2 -> 0
    CPsWalkGuard guard;
    int steps = 0;
    for (int node = 0; guard.first_visit(static_cast<std::uint64_t>(node)); node = next[static_cast<std::size_t>(node)])
        ++steps;
    EXPECT_EQ(steps, 3);
}

// Walks a chain of the given length, one level per node.
void descend(CPsWalkGuard& guard, int remaining, int& deepest)
{
    // The local must live until the nested call returns, since it is what holds this level.
    auto level = guard.descend();
    // Recorded after descend() succeeds, so the 17th call, which throws, leaves 16 here.
    deepest = guard.depth();
    if (remaining > 1)
        descend(guard, remaining - 1, deepest);
}

TEST(PsWalkGuardTest, DepthBeyondTheLimitRaises)
{
    CPsWalkGuard guard(16);
    int deepest = 0;
    try {
        descend(guard, 1000, deepest);
        FAIL();
    } catch (const PdfException& e) {
        EXPECT_EQ(e.get_error_code(), 1);
    }
    EXPECT_EQ(deepest, 16);
    EXPECT_EQ(guard.depth(), 0); // every level given back while unwinding
}

TEST(PsWalkGuardTest, TheVisitBudgetStopsAHugeWalk)
{
    CPsWalkGuard guard(16, 3);
    EXPECT_TRUE(guard.first_visit(std::uint64_t{1}));
    EXPECT_TRUE(guard.first_visit(std::uint64_t{2}));
    EXPECT_TRUE(guard.first_visit(std::uint64_t{3}));
    EXPECT_FALSE(guard.first_visit(std::uint64_t{4}));
}

} // namespace

} // namespace ps_walk_guard_test
