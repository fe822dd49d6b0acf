/*
 * Checks that a generator body runs lazily, one step per read, and that its errors and its
 * captured state follow the reader. The body starts at begin(), resumes at each increment and is
 * destroyed with the generator that owns it, even when it was never read to the end.
 */
#include "Kv.Shared.Types/Collections/Generator.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <memory>
#include <ranges>
#include <stdexcept>

namespace Kestrova::Shared::Types::Collections {
namespace generator_test {

namespace {

static_assert(std::ranges::input_range<Generator<int>>);

// The log is held by reference across suspensions, so it must outlive the sequence.
Generator<int> Counting(int count, QStringList& log)
{
    for (int i = 0; i < count; ++i) {
        log << "yield " + QString::number(i);
        co_yield i;
    }
    log << "done";
}

TEST(GeneratorTest, TheBodyRunsStepByStepAsTheSequenceIsRead)
{
    QStringList log;
    auto sequence = Counting(2, log);
    EXPECT_TRUE(log.isEmpty());
    for (int value : sequence)
        log << "read " + QString::number(value);
    EXPECT_EQ(log, QStringList({"yield 0", "read 0", "yield 1", "read 1", "done"}));
}

TEST(GeneratorTest, AnErrorReachesTheReaderAtItsStep)
{
    auto failing = []() -> Generator<int> {
        co_yield 1;
        throw std::runtime_error("body failed");
    }();
    auto it = failing.begin();
    EXPECT_EQ(*it, 1);
    EXPECT_THROW(++it, std::runtime_error);

    auto immediately = []() -> Generator<int> {
        throw std::runtime_error("body failed");
        // Never reached, but it makes the lambda a coroutine; without it the exception would leave
        // the call itself instead of begin().
        co_return;
    }();
    EXPECT_THROW(immediately.begin(), std::runtime_error);
}

TEST(GeneratorTest, AbandoningTheSequenceReleasesTheBodyState)
{
    auto owned = std::make_shared<int>(7);
    std::weak_ptr<int> watch = owned;
    {
        // Passed as a parameter so that the coroutine's own state owns the pointer; a capture
        // would live in the temporary lambda, which is gone after this statement.
        auto sequence = [](std::shared_ptr<int> held) -> Generator<int> {
            co_yield *held;
            co_yield *held;
        }(std::move(owned));
        auto moved = std::move(sequence);
        EXPECT_EQ(*moved.begin(), 7);
        EXPECT_FALSE(watch.expired());
    }
    EXPECT_TRUE(watch.expired());
}

} // namespace

} // namespace generator_test
} // namespace Kestrova::Shared::Types::Collections
