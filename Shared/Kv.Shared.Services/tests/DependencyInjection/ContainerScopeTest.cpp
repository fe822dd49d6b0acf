/*
 * Exercises how container scopes own, share and dispose what they make. Tests open Window scopes
 * from a fresh container and Modal scopes inside them, resolve instances, then dispose a scope or
 * let it go. Disposal is observed through recorders that write names into one log, so both the set
 * of disposed objects and their order can be compared; lifetime is observed through weak pointers
 * and use counts.
 */
#include "Kv.Shared.Services/DependencyInjection/Container.h"

#include "Kv.Shared.Diagnostics/ObjectDisposedException.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace Kestrova::Shared::Services::DependencyInjection {
namespace container_scope_test {

namespace {

// Records its name into a shared log when disposed.
struct Recorder final : Types::IDisposable
{
    Recorder(std::shared_ptr<std::vector<std::string>> log, std::string name)
        : Log(std::move(log)), Name(std::move(name))
    {
    }
    void Dispose() override
    {
        // Logged before the throw, so a failing disposal still shows up in the log.
        Log->push_back(Name);
        if (Throws)
            throw std::runtime_error("broken");
    }
    std::shared_ptr<std::vector<std::string>> Log;
    std::string Name;
    bool Throws = false;
};

// The number makes each instantiation a type of its own, so one container can hold several
// registrations that log under different names.
template <int N>
struct Named final : Types::IDisposable
{
    explicit Named(std::shared_ptr<Recorder> recorder) : Inner(std::move(recorder)) {}
    void Dispose() override { Inner->Dispose(); }
    std::shared_ptr<Recorder> Inner;
};

struct ModalViewModel {};
struct WindowService {};

class ContainerScopeTest : public ::testing::Test
{
protected:
    template <int N>
    void RegisterNamed(Lifetime lifetime, std::string name)
    {
        // The recorder is made inside the factory, not resolved, so the container knows just the
        // outer object and one disposal gives one log entry.
        container->Register<Named<N>>(lifetime, [this, name](const Resolver&) {
            return std::make_shared<Named<N>>(std::make_shared<Recorder>(log, name));
        });
    }

    // Declared before the container and so destroyed after it; factories that capture the fixture
    // can still reach the log while the container goes down.
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<Container> container = Container::Create();
};

TEST_F(ContainerScopeTest, ModalInstancesLiveAndDieWithTheirModal)
{
    container->Register<ModalViewModel>(Lifetime::Scoped(ContainerScope::Modal));
    const auto window = container->OpenScope(ContainerScope::Window);

    // Weak, so that the test itself does not keep the view model alive past its modal.
    std::weak_ptr<ModalViewModel> first;
    {
        // This block holds the one strong pointer the test has to the modal; leaving it must be
        // enough to end the scope, without a call to Dispose.
        const auto modal = window->OpenScope(ContainerScope::Modal);
        const auto viewModel = modal->Resolve<ModalViewModel>();
        EXPECT_EQ(modal->Resolve<ModalViewModel>(), viewModel);
        first = viewModel;
    }
    EXPECT_TRUE(first.expired());
    const auto next = window->OpenScope(ContainerScope::Modal);
    // Checks for an instance and not for a different address, since a new object may reuse the
    // freed memory of the first.
    EXPECT_NE(next->Resolve<ModalViewModel>(), nullptr);
}

// A scoped instance belongs to the nearest scope of its registered kind, here the window, even
// when the request comes from a modal below it.
TEST_F(ContainerScopeTest, AWindowServiceResolvedInsideAModalIsTheWindowsInstance)
{
    container->Register<WindowService>(Lifetime::Scoped(ContainerScope::Window));
    const auto window = container->OpenScope(ContainerScope::Window);
    const auto modal = window->OpenScope(ContainerScope::Modal);
    const auto fromModal = modal->Resolve<WindowService>();
    EXPECT_EQ(fromModal, window->Resolve<WindowService>());

    // The modal's disposal leaves the window's instance alone.
    modal->Dispose();
    EXPECT_EQ(window->Resolve<WindowService>(), fromModal);
}

// The window resolves 1, 4, 5 and 2, and the modal resolves 3. Disposing the window logs the
// child's "modal" first, then its own two in reverse order of creation. The singleton belongs to
// the container and the per-request object to its caller, so neither appears.
TEST_F(ContainerScopeTest, DisposingAScopeDisposesChildScopesThenItsOwnInstancesNewestFirst)
{
    RegisterNamed<1>(Lifetime::Scoped(ContainerScope::Window), "window first");
    RegisterNamed<2>(Lifetime::Scoped(ContainerScope::Window), "window second");
    RegisterNamed<3>(Lifetime::Scoped(ContainerScope::Modal), "modal");
    RegisterNamed<4>(Lifetime::Singleton(), "singleton");
    RegisterNamed<5>(Lifetime::PerRequestDisposable(), "per request");

    const auto window = container->OpenScope(ContainerScope::Window);
    window->Resolve<Named<1>>();
    window->Resolve<Named<4>>();
    window->Resolve<Named<5>>();
    window->Resolve<Named<2>>();
    const auto modal = window->OpenScope(ContainerScope::Modal);
    modal->Resolve<Named<3>>();

    window->Dispose();
    EXPECT_EQ(*log, (std::vector<std::string>{"modal", "window second", "window first"}));
    EXPECT_TRUE(modal->IsDisposed());
    // A second disposal must do nothing: the log keeps its three entries.
    window->Dispose();
    EXPECT_EQ(log->size(), 3u);

    container->Dispose();
    // The singleton goes with the container, after the windows are done.
    EXPECT_EQ(log->back(), "singleton");
}

// Newest first puts the throwing recorder ahead of "fine", so "fine" in the log proves that
// disposal went on after the exception. With the two resolves swapped, the test would prove
// nothing.
TEST_F(ContainerScopeTest, AFailingDisposalDoesNotStopTheOthers)
{
    container->Register<Recorder>(Lifetime::Scoped(ContainerScope::Window), [this](const Resolver&) {
        auto recorder = std::make_shared<Recorder>(log, "throws");
        recorder->Throws = true;
        return recorder;
    });
    RegisterNamed<1>(Lifetime::Scoped(ContainerScope::Window), "fine");
    const auto window = container->OpenScope(ContainerScope::Window);
    window->Resolve<Named<1>>();
    window->Resolve<Recorder>();
    EXPECT_NO_THROW(window->Dispose());
    EXPECT_EQ(*log, (std::vector<std::string>{"throws", "fine"}));
}

TEST_F(ContainerScopeTest, InstancesPutIntoAScopeAreSeenBelowItAndReleasedNotDisposed)
{
    const auto rootRecorder = std::make_shared<Recorder>(log, "root");
    const auto windowRecorder = std::make_shared<Recorder>(log, "window");
    container->RegisterInstance(rootRecorder);
    const auto first = container->OpenScope(ContainerScope::Window);
    const auto second = container->OpenScope(ContainerScope::Window);
    first->RegisterInstance(windowRecorder);

    // The search goes from the modal up and meets the window's instance before the root's. The
    // second window has none of its own and falls through to the root.
    EXPECT_EQ(first->OpenScope(ContainerScope::Modal)->Resolve<Recorder>(), windowRecorder);
    EXPECT_EQ(second->Resolve<Recorder>(), rootRecorder);

    first->Dispose();
    EXPECT_TRUE(log->empty());
    // A count of 1 means that just the test's own pointer is left: the scope has let go of an
    // instance it did not make, without disposing it.
    EXPECT_EQ(windowRecorder.use_count(), 1);
}

// Resolving, opening a child and adding an instance must each throw once the scope is disposed.
TEST_F(ContainerScopeTest, ADisposedScopeRefusesWork)
{
    container->Register<WindowService>(Lifetime::Scoped(ContainerScope::Window));
    const auto window = container->OpenScope(ContainerScope::Window);
    window->Dispose();
    EXPECT_THROW(window->Resolve<WindowService>(), Diagnostics::ObjectDisposedException);
    EXPECT_THROW(window->OpenScope(ContainerScope::Modal), Diagnostics::ObjectDisposedException);
    EXPECT_THROW(window->RegisterInstance(std::make_shared<WindowService>()), Diagnostics::ObjectDisposedException);
}

// Eight threads ask for the same scoped service at once; the factory must run once and all of them
// must get its result.
TEST_F(ContainerScopeTest, ThreadsResolvingTogetherGetOneInstance)
{
    std::atomic<int> made = 0;
    const auto slowFactory = [&made](const Resolver& r) {
        ++made;
        // Gives the other threads a chance to ask while the instance is still being made.
        std::this_thread::yield();
        r.Resolve<ModalViewModel>(); // nested resolution under the same scope's lock
        return std::make_shared<WindowService>();
    };
    container->Register<ModalViewModel>(Lifetime::Singleton());
    container->Register<WindowService>(Lifetime::Scoped(ContainerScope::Window), slowFactory);
    const auto window = container->OpenScope(ContainerScope::Window);

    constexpr int threadCount = 8;
    std::latch start(threadCount);
    std::vector<std::shared_ptr<WindowService>> results(threadCount);
    std::vector<std::thread> threads;
    for (int i = 0; i < threadCount; ++i) {
        threads.emplace_back([&, i] {
            // No thread goes on until all eight have arrived, so the resolves overlap as much as
            // possible.
            start.arrive_and_wait();
            // Each thread writes a slot of its own in a vector sized beforehand, so the writes
            // need no lock; the joins below come before the reads.
            results[i] = window->Resolve<WindowService>();
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(made.load(), 1);
    for (const auto& result : results)
        EXPECT_EQ(result, results.front());
}

// Holds its scope weakly, as a service that registers instances into it does.
struct ScopeUser
{
    std::weak_ptr<Scope> Owner;
};

// The scope owns the service, so a strong pointer back would form a cycle and neither would be
// freed. The weak one still locks while the window is open, and expires after the block.
TEST_F(ContainerScopeTest, AServiceHoldingItsScopeWeaklyLetsTheScopeGo)
{
    container->Register<ScopeUser>(Lifetime::Scoped(ContainerScope::Window), [](const Resolver& r) {
        return std::make_shared<ScopeUser>(ScopeUser{r.CurrentScope().weak_from_this()});
    });
    std::weak_ptr<Scope> weak;
    {
        const auto window = container->OpenScope(ContainerScope::Window);
        EXPECT_EQ(window->Resolve<ScopeUser>()->Owner.lock(), window);
        weak = window;
    }
    EXPECT_TRUE(weak.expired());
}

} // namespace

} // namespace container_scope_test
} // namespace Kestrova::Shared::Services::DependencyInjection
