/*
 * Checks a part that is made at its first use: nothing exists before that, a factory that throws
 * is tried again, and threads racing for the first use get one object. MakePart is the factory,
 * and the counters in Owner show how often it ran to the end and how often a made part was
 * visited.
 */
#include "Kv.Cloud/Model/LazyPart.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace Kestrova::Cloud {
namespace lazy_part_test {

namespace {

// Counts the parts it makes and those torn down; fails while told to.
struct Owner
{
    // Atomic because the factory may run on one of several threads; the other two members are
    // touched by the test's own thread.
    std::atomic<int> Made{0};
    int TornDown = 0;
    bool Fail = false;
};

std::shared_ptr<int> MakePart(Owner& owner)
{
    // Throws before counting, so a failed making uses up no number and the retry still yields 1.
    if (owner.Fail)
        throw std::runtime_error("not now");
    // The value is the running number of the making: a second one would read 2.
    return std::make_shared<int>(++owner.Made);
}

using Part = Model::LazyPart<int, Owner>;

} // namespace

TEST(LazyPartTest, NothingIsMadeOrTornDownBeforeTheFirstUse)
{
    Owner owner;
    Part part(&owner, &MakePart);
    part.IfMade([&](int&) { ++owner.TornDown; });
    EXPECT_EQ(owner.Made, 0);
    EXPECT_EQ(owner.TornDown, 0);

    EXPECT_EQ(*part, 1);
    EXPECT_EQ(*part, 1) << "made once";
    part.IfMade([&](int&) { ++owner.TornDown; });
    EXPECT_EQ(owner.Made, 1);
    EXPECT_EQ(owner.TornDown, 1);
}

TEST(LazyPartTest, AFactoryThatThrowsIsTriedAgainAtTheNextUse)
{
    Owner owner;
    owner.Fail = true;
    Part part(&owner, &MakePart);
    EXPECT_THROW(part.Get(), std::runtime_error);
    part.IfMade([&](int&) { ++owner.TornDown; });
    EXPECT_EQ(owner.TornDown, 0) << "a failed making leaves nothing to tear down";
    owner.Fail = false;
    EXPECT_EQ(*part, 1);
}

TEST(LazyPartTest, ThreadsUsingItAtOnceShareOnePart)
{
    Owner owner;
    Part part(&owner, &MakePart);
    std::atomic<bool> go{false};
    std::vector<const int*> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&, i] {
            // Holds the threads back until all are started, so that their first uses overlap as
            // far as possible.
            while (!go.load())
                std::this_thread::yield();
            seen[i] = part.Get().get();
        });
    go = true;
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(owner.Made, 1);
    for (const auto* value : seen)
        EXPECT_EQ(value, seen.front());
}

} // namespace lazy_part_test
} // namespace Kestrova::Cloud
