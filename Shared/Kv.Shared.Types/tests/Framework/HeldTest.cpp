/*
 * Checks Held, which hands back a copy of a pointer or callback so that what is called lives until
 * the statement ends, even when the call clears the member it came from, and ReleaseLater, which
 * puts off letting go until the event loop runs. Weak pointers watch the objects without keeping
 * them alive, so expired() shows when the last owner has gone.
 */
#include "Kv.Shared.Types/Framework/Held.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <functional>
#include <memory>
#include <optional>

namespace Kestrova::Shared::Types::Framework {
namespace held_test {

namespace {

// Tells whether it was destroyed while one of its own calls ran.
class Handler
{
public:
    explicit Handler(std::shared_ptr<int> running) : _running(std::move(running)) {}
    ~Handler()
    {
        // A count above zero means that Run is still on the stack. Both counters are shared, so
        // the result can be read after the handler is gone.
        if (*_running > 0)
            ++*_freedWhileRunning;
    }

    // Lets go of the owner's member, as a tool switch inside a release does.
    template <typename Owner>
    void Run(Owner& owner)
    {
        // Only locals after the switch: the handler may be gone.
        auto running = _running;
        ++*running;
        // If the member were the last owner, the handler would be destroyed right here, with the
        // count at 1, and its destructor would record it.
        owner.handler = nullptr;
        --*running;
    }

    std::shared_ptr<int> FreedWhileRunning() const { return _freedWhileRunning; }

private:
    std::shared_ptr<int> _running;
    std::shared_ptr<int> _freedWhileRunning = std::make_shared<int>(0);
};

struct Owner
{
    std::shared_ptr<Handler> handler;
};

TEST(HeldTest, AHandlerThatLetsGoOfItsOwnerRunsToTheEndOfTheCallOnTheCopy)
{
    Owner owner{std::make_shared<Handler>(std::make_shared<int>(0))};
    // Fetched before the call, because afterwards there is no handler left to ask.
    const auto freed = owner.handler->FreedWhileRunning();
    std::weak_ptr<Handler> watched = owner.handler;

    Held(owner.handler)->Run(owner);

    EXPECT_EQ(*freed, 0) << "the copy kept the handler for its call";
    EXPECT_TRUE(watched.expired()) << "and let go of it after the statement";
}

TEST(HeldTest, ACallbackThatResetsItsOwnMemberKeepsWhatItCapturedForTheCall)
{
    struct Editor
    {
        std::function<void()> finished;
    } editor;
    auto state = std::make_shared<int>(7);
    std::weak_ptr<int> watched = state;
    std::optional<int> seen;
    // state is moved in, so the closure is its only owner and watched expires together with the
    // last copy of the closure.
    editor.finished = [&editor, &seen, state = std::move(state)] {
        editor.finished = nullptr;
        // Reads from the closure after the member was cleared; this works because the copy made by
        // Held is the one running.
        seen = *state;
    };

    // The copy is a temporary and dies at the end of this statement, which is why watched has
    // expired by the checks below.
    Held(editor.finished)();

    EXPECT_EQ(seen, 7);
    EXPECT_TRUE(watched.expired());
}

TEST(HeldTest, TheObjectItselfIsHeldThroughItsWeakReference)
{
    auto owner = std::make_shared<int>(1);
    std::weak_ptr<int> weak = owner;
    EXPECT_EQ(Held(weak), owner);
    owner.reset();
    // Once the last owner is gone, a weak reference gives a null pointer, so a caller can test the
    // result.
    EXPECT_EQ(Held(weak), nullptr);
}

TEST(HeldTest, ReleaseLaterLetsGoWhenTheEventLoopRunsAgain)
{
    std::optional<QCoreApplication> app;
    // Qt allows one application object at a time, so an existing one is used.
    if (!QCoreApplication::instance()) {
        // Static because QCoreApplication refers to argc and argv for as long as it lives.
        static int argc = 1;
        static char name[] = "held_test";
        static char* argv[] = {name, nullptr};
        app.emplace(argc, argv);
    }
    auto shared = std::make_shared<int>(1);
    std::weak_ptr<int> sharedWatch = shared;
    auto captured = std::make_shared<int>(2);
    std::weak_ptr<int> capturedWatch = captured;
    std::function<void()> callback = [captured = std::move(captured)] { (void)captured; };

    // Moved in, like the callback below, so that the test keeps no owner of its own and only the
    // pending release holds the objects.
    ReleaseLater(std::move(shared));
    ReleaseLater(std::move(callback));
    ReleaseLater(std::make_unique<int>(3));
    // An empty pointer is accepted too, although it has nothing to release.
    ReleaseLater(std::shared_ptr<const void>());

    EXPECT_FALSE(sharedWatch.expired()) << "not inside the call that let go";
    EXPECT_FALSE(capturedWatch.expired());
    // One pass over the pending events must be enough to let go of both.
    QCoreApplication::processEvents();
    EXPECT_TRUE(sharedWatch.expired());
    EXPECT_TRUE(capturedWatch.expired());
}

} // namespace

} // namespace held_test
} // namespace Kestrova::Shared::Types::Framework
