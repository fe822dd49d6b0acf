/*
 * Pins down the container's rules for registering and resolving: lifetimes, keys, mappings,
 * collections, factories with arguments, given instances and errors. Each test gets a new
 * container from the fixture, registers small local types and resolves them from the container or
 * from scopes opened on it. Sharing is judged by comparing pointers, so equal pointers mean one
 * instance and unequal ones mean separate instances that are alive together. Failures are expected
 * as exceptions, in some tests with their message text.
 */
#include "Kv.Shared.Services/DependencyInjection/Container.h"

#include "Kv.Shared.Diagnostics/ObjectDisposedException.h"

#include <gtest/gtest.h>

#include <QList>

#include <functional>
#include <memory>

namespace Kestrova::Shared::Services::DependencyInjection {
namespace container_test {

namespace {

using HostCollection = QList<int>;

// Keeps the collection its factory resolved, so a test can compare which one each service
// received.
struct HostOwner
{
    explicit HostOwner(std::shared_ptr<HostCollection> hosts) : Hosts(std::move(hosts)) {}
    virtual ~HostOwner() = default;
    std::shared_ptr<HostCollection> Hosts;
};
// The types differ in name alone, because registrations are told apart by type.
struct AppModelWindow : HostOwner { using HostOwner::HostOwner; };
struct WorkspaceService : HostOwner { using HostOwner::HostOwner; };
struct DocumentHostService : HostOwner { using HostOwner::HostOwner; };

struct ICanvasSettings { virtual ~ICanvasSettings() = default; };
struct IAppSettings : ICanvasSettings {};
struct IAppSettingsWriter { virtual ~IAppSettingsWriter() = default; };
// Has two unrelated bases, and a pointer to one may differ in address from a pointer to the
// object. Tests therefore cast to the interface before comparing raw pointers.
struct AppSettings final : IAppSettings, IAppSettingsWriter
{
    AppSettings() = default;
    AppSettings(QString local, QString roaming) : Local(std::move(local)), Roaming(std::move(roaming)) {}
    QString Local;
    QString Roaming;
};

struct ICommandsFactory { virtual ~ICommandsFactory() = default; };
struct DefaultCommandsFactory final : ICommandsFactory {};
// Wraps another factory of the same interface, which makes keyed and unkeyed registrations depend
// on each other.
struct CustomisingCommandsFactory final : ICommandsFactory
{
    explicit CustomisingCommandsFactory(std::shared_ptr<ICommandsFactory> inner) : Inner(std::move(inner)) {}
    std::shared_ptr<ICommandsFactory> Inner;
};

struct Tool {};
struct ModalService {};

struct IFeature { virtual ~IFeature() = default; virtual int Number() const = 0; };
// Reports its template argument, so a number read through the interface tells which registration
// made the object.
template <int N>
struct Feature final : IFeature { int Number() const override { return N; } };

class ContainerTest : public ::testing::Test
{
protected:
    std::shared_ptr<Container> container = Container::Create();
};

// Three services of one window must hold the same collection, and those of a second window must
// share a different one.
TEST_F(ContainerTest, WindowServicesShareTheirWindowsHostCollection)
{
    constexpr auto window = Lifetime::Scoped(ContainerScope::Window);
    container->Register<HostCollection>(window, ServiceKeys::DocumentHosts);
    // The argument is a null pointer that just carries the type T; it is not dereferenced. This
    // lets one lambda build the factories of all three services.
    const auto withHosts = [](auto* tag) {
        using T = std::remove_pointer_t<decltype(tag)>;
        return Container::Factory<T>([](const Resolver& r) {
            // Resolves through the resolver it is given, so the collection comes from the window
            // that is making the service.
            return std::make_shared<T>(r.Resolve<HostCollection>(ServiceKeys::DocumentHosts));
        });
    };
    container->Register<AppModelWindow>(window, withHosts(static_cast<AppModelWindow*>(nullptr)));
    container->Register<WorkspaceService>(window, withHosts(static_cast<WorkspaceService*>(nullptr)));
    container->Register<DocumentHostService>(window, withHosts(static_cast<DocumentHostService*>(nullptr)));

    const auto first = container->OpenScope(ContainerScope::Window);
    const auto second = container->OpenScope(ContainerScope::Window);
    const auto hosts = first->Resolve<AppModelWindow>()->Hosts;
    EXPECT_EQ(first->Resolve<WorkspaceService>()->Hosts, hosts);
    EXPECT_EQ(first->Resolve<DocumentHostService>()->Hosts, hosts);

    // The second window starts with a different service than the first did, so the result does not
    // hang on which service is made first.
    const auto otherHosts = second->Resolve<WorkspaceService>()->Hosts;
    EXPECT_NE(otherHosts, hosts);
    EXPECT_EQ(second->Resolve<AppModelWindow>()->Hosts, otherHosts);
    EXPECT_EQ(second->Resolve<DocumentHostService>()->Hosts, otherHosts);
}

TEST_F(ContainerTest, AllInterfacesAndMappingsAnswerWithOneInstance)
{
    // One registration answers for the class and both interfaces, and the mapping adds a third
    // interface by forwarding to IAppSettings. All four must lead to the object made by the first
    // resolve.
    container->RegisterAll<AppSettings, IAppSettings, IAppSettingsWriter>(
        Lifetime::Singleton(), [](const Resolver&) { return std::make_shared<AppSettings>(); });
    container->Map<ICanvasSettings, IAppSettings>();

    const auto settings = container->Resolve<AppSettings>();
    const auto window = container->OpenScope(ContainerScope::Window);
    EXPECT_EQ(window->Resolve<IAppSettings>().get(), settings.get());
    EXPECT_EQ(window->Resolve<IAppSettingsWriter>().get(), static_cast<IAppSettingsWriter*>(settings.get()));
    EXPECT_EQ(container->Resolve<ICanvasSettings>().get(), static_cast<ICanvasSettings*>(settings.get()));
}

// A mapping has no instance or lifetime of its own: it follows its target, so each window answers
// with its own settings object.
TEST_F(ContainerTest, MappingWithinAWindowAnswersWithThatWindowsInstance)
{
    container->Register<IAppSettings, AppSettings>(Lifetime::Scoped(ContainerScope::Window));
    container->Map<ICanvasSettings, IAppSettings>();

    const auto first = container->OpenScope(ContainerScope::Window);
    const auto second = container->OpenScope(ContainerScope::Window);
    EXPECT_EQ(first->Resolve<ICanvasSettings>().get(),
              static_cast<ICanvasSettings*>(first->Resolve<IAppSettings>().get()));
    EXPECT_NE(first->Resolve<ICanvasSettings>(), second->Resolve<ICanvasSettings>());
}

TEST_F(ContainerTest, KeyedAndUnkeyedRegistrationsOfOneTypeStayApart)
{
    container->Register<ICommandsFactory, DefaultCommandsFactory>(Lifetime::Singleton(),
                                                                  ServiceKeys::DefaultKeyboardShorctuts);
    // The unkeyed factory asks for the keyed one. If the key were ignored, it would ask for itself
    // and end in a cycle.
    container->Register<ICommandsFactory, CustomisingCommandsFactory>(Lifetime::Singleton(), [](const Resolver& r) {
        return std::make_shared<CustomisingCommandsFactory>(
            r.Resolve<ICommandsFactory>(ServiceKeys::DefaultKeyboardShorctuts));
    });

    // The cast shows which implementation came back, and yields null for the wrong one.
    const auto unkeyed = std::dynamic_pointer_cast<CustomisingCommandsFactory>(container->Resolve<ICommandsFactory>());
    ASSERT_NE(unkeyed, nullptr);
    const auto keyed = container->Resolve<ICommandsFactory>(ServiceKeys::DefaultKeyboardShorctuts);
    EXPECT_NE(std::dynamic_pointer_cast<DefaultCommandsFactory>(keyed), nullptr);
    EXPECT_EQ(unkeyed->Inner, keyed);
    // Resolved factories must respect the key in the same way as direct resolves.
    EXPECT_EQ(container->ResolveFactory<ICommandsFactory>(ServiceKeys::DefaultKeyboardShorctuts)(), keyed);
    EXPECT_EQ(container->ResolveFactory<ICommandsFactory>()(), unkeyed);
}

TEST_F(ContainerTest, EachLifetimeGivesItsOwnNumberOfInstances)
{
    struct Case
    {
        const char* Name;
        Lifetime Life;
        bool SameTwiceInAWindow;
        bool SameAcrossWindows;
    };
    // Each row gives the expected outcome of two comparisons: twice in one window, and across two
    // windows. A per-request tool differs in both, a singleton matches in both, and the scoped
    // kinds match just within a window.
    const Case cases[] = {
        {"per request", Lifetime::PerRequest(), false, false},
        {"singleton", Lifetime::Singleton(), true, true},
        {"window", Lifetime::Scoped(ContainerScope::Window), true, false},
        {"window or singleton", Lifetime::ScopedOrSingleton(ContainerScope::Window), true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new container for each row, so that registrations of Tool do not pile up across rows.
        const auto local = Container::Create();
        local->Register<Tool>(c.Life);
        const auto first = local->OpenScope(ContainerScope::Window);
        const auto second = local->OpenScope(ContainerScope::Window);
        // Both temporaries live until the comparison ends, so two separate objects cannot share an
        // address and look like one.
        EXPECT_EQ(first->Resolve<Tool>() == first->Resolve<Tool>(), c.SameTwiceInAWindow);
        EXPECT_EQ(first->Resolve<Tool>() == second->Resolve<Tool>(), c.SameAcrossWindows);
    }
}

TEST_F(ContainerTest, WindowOrSingletonOutsideAWindowIsOneProcessInstance)
{
    container->Register<Tool>(Lifetime::ScopedOrSingleton(ContainerScope::Window));
    // The window is a temporary and goes at the end of this statement; the returned pointer keeps
    // its tool alive for the comparison below.
    const auto inWindow = container->OpenScope(ContainerScope::Window)->Resolve<Tool>();
    // Without a window around the request, the container itself keeps the instance, separate from
    // the one made in a window.
    EXPECT_EQ(container->Resolve<Tool>(), container->Resolve<Tool>());
    EXPECT_NE(container->Resolve<Tool>(), inWindow);
}

// The collection follows registration order, 3, 1, 2, across mixed lifetimes.
TEST_F(ContainerTest, SeveralRegistrationsFormACollectionInRegistrationOrder)
{
    container->Register<IFeature, Feature<3>>(Lifetime::Scoped(ContainerScope::Window));
    container->Register<IFeature, Feature<1>>(Lifetime::Scoped(ContainerScope::Window));
    container->Register<IFeature, Feature<2>>(Lifetime::PerRequest());
    const auto window = container->OpenScope(ContainerScope::Window);

    std::vector<int> numbers;
    for (const auto& feature : window->ResolveAll<IFeature>())
        numbers.push_back(feature->Number());
    EXPECT_EQ(numbers, (std::vector<int>{3, 1, 2}));
    // A single resolve takes the last registration, here Feature<2>.
    EXPECT_EQ(window->Resolve<IFeature>()->Number(), 2);
    // Index 0 is the window-scoped Feature<3>, so two collections contain the same object there.
    // Index 2 is per request and would differ.
    EXPECT_EQ(window->ResolveAll<IFeature>()[0], window->ResolveAll<IFeature>()[0]);
    // An unregistered type gives an empty collection, where a single resolve would throw.
    EXPECT_TRUE(window->ResolveAll<Tool>().empty());
}

TEST_F(ContainerTest, AFactoryWithRunTimeArgumentsMakesTheOneSingleton)
{
    container->RegisterFactory<IAppSettings, AppSettings, QString, QString>(
        Lifetime::Singleton(), [](const Resolver&, QString local, QString roaming) {
            return std::make_shared<AppSettings>(std::move(local), std::move(roaming));
        });
    const auto create = container->ResolveFactory<IAppSettings, QString, QString>();
    const auto settings = std::dynamic_pointer_cast<AppSettings>(create("local", "roaming"));
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->Local, "local");
    // Once the singleton exists, the arguments of later calls are ignored: this call returns the
    // object made with "local" and "roaming".
    EXPECT_EQ(create("other", "values"), settings);
    // A plain resolve works here because the instance has already been made; it has no arguments
    // to make one with.
    EXPECT_EQ(container->Resolve<IAppSettings>(), settings);
}

TEST_F(ContainerTest, AFactoryWithRunTimeArgumentsPerRequestMakesANewObjectEachCall)
{
    container->RegisterFactory<AppSettings, AppSettings, QString>(
        Lifetime::PerRequest(), [](const Resolver&, QString local) {
            return std::make_shared<AppSettings>(std::move(local), QString());
        });
    const auto create = container->ResolveFactory<AppSettings, QString>();
    EXPECT_EQ(create("a")->Local, "a");
    EXPECT_EQ(create("b")->Local, "b");
    // Nothing is kept per request, so a resolve without arguments has no object to return and
    // cannot make one.
    EXPECT_THROW(container->Resolve<AppSettings>(), ContainerException);
    // The argument types are part of the match: a factory taking a QString does not answer a
    // request with an int. The statement covers both getting the factory and calling it, so either
    // may throw.
    EXPECT_THROW((container->ResolveFactory<AppSettings, int>()(1)), ContainerException);
}

TEST_F(ContainerTest, AnInstanceAnswersBeforeARegistrationAndCanBeRemoved)
{
    const auto given = std::make_shared<Tool>();
    container->Register<Tool>(Lifetime::PerRequest());
    container->RegisterInstance(given);
    // The instance wins over the per-request registration of the same type, also when asked from a
    // scope below the one that holds it.
    EXPECT_EQ(container->OpenScope(ContainerScope::Window)->Resolve<Tool>(), given);

    // Removes the instance and the registration together; if the registration stayed, the resolve
    // below would make a new tool.
    container->Unregister<Tool>();
    EXPECT_FALSE(container->IsRegistered<Tool>());
    EXPECT_THROW(container->Resolve<Tool>(), ContainerException);
}

TEST_F(ContainerTest, ErrorsNameWhatIsMissing)
{
    struct Case
    {
        const char* Name;
        std::function<void()> Resolve;
        const char* MessagePart;
    };
    container->Register<ModalService>(Lifetime::Scoped(ContainerScope::Window));
    // A singleton outlives windows, so its factory may not use a window-scoped service. The error
    // comes when the tool is resolved, not here.
    container->Register<Tool>(Lifetime::Singleton(), [](const Resolver& r) {
        r.Resolve<ModalService>();
        return std::make_shared<Tool>();
    });
    container->Register<AppSettings>(Lifetime::Scoped(ContainerScope::Modal));
    const auto window = container->OpenScope(ContainerScope::Window);
    // Matches a part of each message, so the wording around it may change. The singleton case
    // resolves from inside a window on purpose: an open window must not make the dependency
    // acceptable.
    const Case cases[] = {
        {"not registered", [&] { container->Resolve<IFeature>(); }, "No registration for IFeature"},
        {"keyed", [&] { container->Resolve<Tool>(ServiceKeys::Natural); }, "No registration for Tool (key Natural)"},
        {"no window", [&] { container->Resolve<ModalService>(); }, "ModalService lives in a Window scope"},
        {"no modal", [&] { window->Resolve<AppSettings>(); }, "AppSettings lives in a Modal scope"},
        {"singleton needs window", [&] { window->Resolve<Tool>(); }, "Tool (singleton) cannot depend on it: Tool -> ModalService"},
        {"map nothing", [&] { container->Map<ICanvasSettings, IAppSettings>(); }, "No registration for IAppSettings"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        try {
            c.Resolve();
            // Records the failure and lets the remaining cases run, where FAIL would leave the
            // test.
            ADD_FAILURE() << "no error";
        } catch (const ContainerException& e) {
            EXPECT_TRUE(e.Message().contains(QString::fromLatin1(c.MessagePart))) << e.Message().toStdString();
        }
    }
}

struct CycleA;
struct CycleB;
// Each type holds the other, so neither factory can finish without the other's result.
struct CycleA { std::shared_ptr<CycleB> B; };
struct CycleB { std::shared_ptr<CycleA> A; };

// The chain starts at the type asked for and ends where it repeats. One type is a singleton and
// the other per request, so detection cannot depend on a stored instance.
TEST_F(ContainerTest, ADependencyCycleFailsNamingTheChain)
{
    container->Register<CycleA>(Lifetime::Singleton(), [](const Resolver& r) {
        return std::make_shared<CycleA>(CycleA{r.Resolve<CycleB>()});
    });
    container->Register<CycleB>(Lifetime::PerRequest(), [](const Resolver& r) {
        return std::make_shared<CycleB>(CycleB{r.Resolve<CycleA>()});
    });
    try {
        container->Resolve<CycleA>();
        FAIL() << "no error";
    } catch (const ContainerException& e) {
        EXPECT_EQ(e.Message(), "Dependency cycle: CycleA -> CycleB -> CycleA.");
    }
    // The failed attempt left nothing behind: the next one fails the same way.
    EXPECT_THROW(container->Resolve<CycleB>(), ContainerException);
}

struct Disposable final : Types::IDisposable
{
    void Dispose() override { ++Disposed; }
    // A count and not a flag, so a repeated disposal would show as well.
    int Disposed = 0;
};

TEST_F(ContainerTest, ADisposablePerRequestNeedsTheUntrackedMark)
{
    // Refused at registration, before any object is made: the container does not dispose
    // per-request objects, so the caller must accept that by name.
    EXPECT_THROW(container->Register<Disposable>(Lifetime::PerRequest()), ContainerException);
    container->Register<Disposable>(Lifetime::PerRequestDisposable());
    std::shared_ptr<Disposable> made;
    {
        const auto window = container->OpenScope(ContainerScope::Window);
        made = window->Resolve<Disposable>();
        EXPECT_NE(window->Resolve<Disposable>(), made);
    }
    // The window is gone but the object was not disposed; that is left to whoever asked for it.
    EXPECT_EQ(made->Disposed, 0);
}

// A null result counts as an error at resolve time and is not handed on to the caller.
TEST_F(ContainerTest, AFactoryThatReturnsNothingFails)
{
    container->Register<Tool>(Lifetime::Singleton(), [](const Resolver&) { return std::shared_ptr<Tool>(); });
    EXPECT_THROW(container->Resolve<Tool>(), ContainerException);
}

TEST_F(ContainerTest, AResolvedFactoryOutlivingItsScopeFailsInsteadOfKeepingItAlive)
{
    container->Register<Tool>(Lifetime::Scoped(ContainerScope::Window));
    std::function<std::shared_ptr<Tool>()> create;
    std::weak_ptr<Scope> weak;
    {
        const auto window = container->OpenScope(ContainerScope::Window);
        // The function refers to its window without owning it, so keeping the function does not
        // keep the window alive.
        create = window->ResolveFactory<Tool>();
        weak = window;
        EXPECT_EQ(create(), window->Resolve<Tool>());
    }
    EXPECT_TRUE(weak.expired());
    // With the window gone, the call reports a disposed object and does not return null or make a
    // tool elsewhere.
    EXPECT_THROW(create(), Diagnostics::ObjectDisposedException);
}

} // namespace

} // namespace container_test
} // namespace Kestrova::Shared::Services::DependencyInjection
