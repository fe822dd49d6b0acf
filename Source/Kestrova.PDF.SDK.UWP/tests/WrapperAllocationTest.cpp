#include "Kestrova.PDF.SDK.UWP/WrapperAllocation.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

namespace Kestrova::Sdk::Testing {
namespace wrapper_allocation_test {

namespace {

// An object that fills its whole size with a pattern of its own, so two
// live objects sharing bytes show as a changed pattern.
template <std::size_t N>
struct Filled
{
    std::array<std::uint8_t, N> bytes;

    explicit Filled(std::uint8_t seed)
    {
        for (std::size_t i = 0; i < N; ++i)
            bytes[i] = static_cast<std::uint8_t>(seed + i);
    }
    bool Intact(std::uint8_t seed) const
    {
        for (std::size_t i = 0; i < N; ++i)
            if (bytes[i] != static_cast<std::uint8_t>(seed + i))
                return false;
        return true;
    }
};

struct Held
{
    std::shared_ptr<void> object;
    std::uint8_t seed;
    bool (*intact)(const void*, std::uint8_t);
};

template <std::size_t N>
Held Make(std::uint8_t seed)
{
    return {MakeWrapper<Filled<N>>(seed), seed,
            [](const void* p, std::uint8_t s) { return static_cast<const Filled<N>*>(p)->Intact(s); }};
}

// Sizes on both sides of the kept classes' bounds and beyond the largest.
std::vector<Held> MakeRound(int round)
{
    std::vector<Held> held;
    for (int i = 0; i < 40; ++i) {
        const auto seed = static_cast<std::uint8_t>(round * 41 + i);
        held.push_back(Make<1>(seed));
        held.push_back(Make<16>(seed));
        held.push_back(Make<17>(seed));
        held.push_back(Make<48>(seed));
        held.push_back(Make<100>(seed));
        held.push_back(Make<112>(seed));
        held.push_back(Make<300>(seed));
    }
    return held;
}

bool AllIntact(const std::vector<Held>& held)
{
    for (const Held& h : held)
        if (!h.intact(h.object.get(), h.seed))
            return false;
    return true;
}

TEST(WrapperAllocationTest, LiveWrappersNeverShareBytesWhereverTheirBlocksWereFreed)
{
    std::vector<Held> kept;
    for (int round = 0; round < 6; ++round) {
        std::vector<Held> made = MakeRound(round);
        ASSERT_TRUE(AllIntact(made)) << "round " << round;
        // Every other object is freed here, the rest on another thread.
        std::vector<Held> elsewhere;
        for (std::size_t i = 0; i < made.size(); ++i)
            (i % 2 ? elsewhere : kept).push_back(std::move(made[i]));
        made.clear();
        std::thread([gone = std::move(elsewhere)]() mutable { gone.clear(); }).join();
        if (round % 2)
            kept.erase(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(kept.size() / 2));
        ASSERT_TRUE(AllIntact(kept)) << "round " << round;
    }
}

} // namespace

} // namespace wrapper_allocation_test
} // namespace Kestrova::Sdk::Testing
