/*
 * Checks that work posted through UIThreadGuard gets its owner only if the owner still exists, is
 * open and has not released the guard at the moment the work runs. Run takes a function that
 * posts, which decides when the work runs, and the work itself, which receives the owner by
 * reference. Some tests post into a queue, to change the owner in between, and others run the work
 * at once.
 */
#include "Kv.Shared.Foundation/UIThreadGuard.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Kestrova::Shared::Foundation {
namespace ui_thread_guard_test {

namespace {

// An owner as the view models hold the guard: closed once disposed, gone
// once destroyed.
struct Owner
{
    bool Disposed = false;
    std::vector<int> Ran;
    // The guard is bound to this very object, so an Owner has to stay where it was built.
    UIThreadGuard<Owner> Guard{*this, [](const Owner& owner) { return !owner.Disposed; }};
};

// The UI thread's queue: what is posted runs at Drain.
struct Queue
{
    std::vector<std::function<void()>> Posted;
    void Drain()
    {
        // Takes the list out first, so work that posts again fills a new list instead of changing
        // the one being walked.
        auto posted = std::move(Posted);
        for (auto& work : posted)
            work();
    }
};

struct Case
{
    const char* Name;
    // What happens to the owner between the post and the run.
    std::function<void(std::optional<Owner>& owner)> Meanwhile;
    bool Runs;
};

TEST(UIThreadGuardTest, PostedWorkRunsOnlyOnAnOwnerStillThereAndOpen)
{
    const Case cases[] = {
        {"left alone", [](std::optional<Owner>&) {}, true},
        {"disposed", [](std::optional<Owner>& owner) { owner->Disposed = true; }, false},
        {"released", [](std::optional<Owner>& owner) { owner->Guard.Release(); }, false},
        {"destroyed", [](std::optional<Owner>& owner) { owner.reset(); }, false},
    };
    for (const auto& c : cases) {
        Queue queue;
        // An optional lets a case destroy the owner with reset() while the queue still holds the
        // work.
        std::optional<Owner> owner(std::in_place);
        // Kept outside the owner, because Ran cannot be read after the owner is destroyed.
        bool ran = false;
        owner->Guard.Run([&queue](std::function<void()> work) { queue.Posted.push_back(std::move(work)); },
                         [&ran](Owner& self) {
                             ran = true;
                             self.Ran.push_back(1);
                         });
        EXPECT_FALSE(ran) << c.Name << ": posted, not run";
        c.Meanwhile(owner);
        queue.Drain();
        EXPECT_EQ(ran, c.Runs) << c.Name;
    }
}

TEST(UIThreadGuardTest, APostThatRunsAtOnceGivesTheOwnerAtOnce)
{
    Owner owner;
    owner.Guard.Run([](std::function<void()> work) { work(); }, [](Owner& self) { self.Ran.push_back(7); });
    EXPECT_EQ(owner.Ran, std::vector<int>{7});
}

TEST(UIThreadGuardTest, TheTokenEndsWithTheReleaseAndAnOwnerWithoutIsOpenTakesWorkWhileItLives)
{
    struct Plain
    {
        int Count = 0;
        UIThreadGuard<Plain> Guard{*this};
    } plain;
    // The token is a weak handle on a pointer to the owner. Release ends it although plain lives
    // on, and work run after that is dropped, so Count stays 1.
    auto token = plain.Guard.Token();
    ASSERT_FALSE(token.expired());
    EXPECT_EQ(*token.lock(), &plain);
    plain.Guard.Run([](std::function<void()> work) { work(); }, [](Plain& self) { ++self.Count; });
    EXPECT_EQ(plain.Count, 1);
    plain.Guard.Release();
    EXPECT_TRUE(token.expired());
    EXPECT_TRUE(plain.Guard.IsReleased());
    plain.Guard.Run([](std::function<void()> work) { work(); }, [](Plain& self) { ++self.Count; });
    EXPECT_EQ(plain.Count, 1);
}

} // namespace

} // namespace ui_thread_guard_test
} // namespace Kestrova::Shared::Foundation
