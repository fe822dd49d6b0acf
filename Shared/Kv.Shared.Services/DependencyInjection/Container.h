#pragma once

#include "Kv.Shared.Services/DependencyInjection/ContainerException.h"
#include "Kv.Shared.Services/DependencyInjection/Detail/Registry.h"
#include "Kv.Shared.Services/DependencyInjection/Lifetime.h"
#include "Kv.Shared.Services/DependencyInjection/Resolver.h"
#include "Kv.Shared.Services/DependencyInjection/Scope.h"

#include "Kv.Shared.Diagnostics/TypeNames.h"

#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

namespace Kestrova::Shared::Services::DependencyInjection {

// The application's dependency-injection container and its root scope.
// Every registration names its lifetime and gives an explicit factory
// (C++ has no reflection to find constructors):
//
//   auto container = Container::Create();
//   container->Register<IModalService, ModalService>(Lifetime::Scoped(ContainerScope::Window),
//       [](const Resolver& r) { return std::make_shared<ModalService>(r.Resolve<IDialogService>()); });
//   auto window = container->OpenScope(ContainerScope::Window);
//   auto modals = window->Resolve<IModalService>();
//
// Resolving a service registered several times gives the newest
// registration; ResolveAll gives them all in registration order.
class Container final : public Scope
{
public:
    template <typename TImpl>
    using Factory = std::function<std::shared_ptr<TImpl>(const Resolver&)>;

    static std::shared_ptr<Container> Create();

    template <typename TService, typename TImpl = TService>
    void Register(Lifetime lifetime, std::type_identity_t<Factory<TImpl>> factory, std::optional<ServiceKeys> key = {})
    {
        Add<TImpl, TService>(MakeRegistration<TImpl>(lifetime, std::move(factory)), key);
    }

    // An implementation made by its default constructor.
    template <typename TService, typename TImpl = TService>
        requires std::default_initializable<TImpl>
    void Register(Lifetime lifetime, std::optional<ServiceKeys> key = {})
    {
        Register<TService, TImpl>(lifetime, [](const Resolver&) { return std::make_shared<TImpl>(); }, key);
    }

    // One registration answering as its own class and as each of TServices,
    // so one instance (per lifetime) serves them all.
    template <typename TImpl, typename... TServices>
    void RegisterAll(Lifetime lifetime, std::type_identity_t<Factory<TImpl>> factory,
                     std::optional<ServiceKeys> key = {})
    {
        const auto registration = MakeRegistration<TImpl>(lifetime, std::move(factory));
        Add<TImpl, TImpl>(registration, key);
        (Add<TImpl, TServices>(registration, key), ...);
    }

    // A registration whose factory takes run-time arguments A... first;
    // callers get it through ResolveFactory<TService, A...>(). A singleton
    // made so is made by the first call; later calls and plain Resolve
    // return it, whatever their arguments.
    template <typename TService, typename TImpl, typename... A>
    void RegisterFactory(Lifetime lifetime,
                         std::type_identity_t<std::function<std::shared_ptr<TImpl>(const Resolver&, A...)>> factory,
                         std::optional<ServiceKeys> key = {})
    {
        CheckLifetime<TImpl>(lifetime);
        Diagnostics::Guard::IsNotNull(factory, "factory");
        auto registration = std::make_shared<Detail::RegistrationWith<A...>>(
            lifetime, Diagnostics::TypeNames::Name(typeid(TImpl)),
            [factory = std::move(factory)](const Resolver& resolver, A... arguments) {
                return Detail::MakeCreated<TImpl>(factory(resolver, std::move(arguments)...));
            });
        Add<TImpl, TService>(std::move(registration), key);
    }

    // TService answers with the newest registration of TExisting (the same
    // instance per lifetime). TExisting must be registered already.
    template <typename TService, typename TExisting>
        requires std::convertible_to<TExisting*, TService*>
    void Map(std::optional<ServiceKeys> key = {}, std::optional<ServiceKeys> existingKey = {})
    {
        const auto existing = Registry()->Last(Id<TExisting>(existingKey));
        if (!existing)
            ThrowNotRegistered(typeid(TExisting), existingKey);
        auto entry = std::make_shared<Detail::ServiceEntry>();
        entry->Target = existing->Target;
        entry->ToService = [toExisting = existing->ToService](const std::shared_ptr<void>& instance) {
            return std::shared_ptr<void>(
                std::static_pointer_cast<TService>(std::static_pointer_cast<TExisting>(toExisting(instance))));
        };
        Registry()->Add(Id<TService>(key), std::move(entry));
    }

    // Removes every registration of the service and the root's instance of
    // it. Instances already made stay with their scopes.
    template <typename TService>
    void Unregister(std::optional<ServiceKeys> key = {})
    {
        Registry()->Remove(Id<TService>(key));
        RemoveInstance(Id<TService>(key));
    }

    template <typename TService>
    bool IsRegistered(std::optional<ServiceKeys> key = {}) const
    {
        return Registry()->Last(Id<TService>(key)) != nullptr;
    }

private:
    Container();

    [[noreturn]] static void ThrowNotRegistered(const std::type_info& service, std::optional<ServiceKeys> key);
    [[noreturn]] static void ThrowUntrackedDisposable(const std::type_info& implementation);

    // Per request, a disposable is nobody's unless the registration says
    // its resolver disposes it.
    template <typename TImpl>
    static void CheckLifetime(const Lifetime& lifetime)
    {
        if constexpr (std::is_convertible_v<TImpl*, Types::IDisposable*>) {
            if (lifetime.Of == Lifetime::Kind::PerRequest && !lifetime.UntrackedDisposable)
                ThrowUntrackedDisposable(typeid(TImpl));
        }
    }

    template <typename TImpl>
    static std::shared_ptr<const Detail::Registration> MakeRegistration(Lifetime lifetime, Factory<TImpl> factory)
    {
        CheckLifetime<TImpl>(lifetime);
        Diagnostics::Guard::IsNotNull(factory, "factory");
        return std::make_shared<Detail::RegistrationWith<>>(
            lifetime, Diagnostics::TypeNames::Name(typeid(TImpl)),
            [factory = std::move(factory)](const Resolver& resolver) {
                return Detail::MakeCreated<TImpl>(factory(resolver));
            });
    }

    template <typename TImpl, typename TService>
        requires std::convertible_to<TImpl*, TService*>
    void Add(std::shared_ptr<const Detail::Registration> registration, std::optional<ServiceKeys> key)
    {
        auto entry = std::make_shared<Detail::ServiceEntry>();
        entry->Target = std::move(registration);
        entry->ToService = [](const std::shared_ptr<void>& instance) {
            return std::shared_ptr<void>(std::static_pointer_cast<TService>(std::static_pointer_cast<TImpl>(instance)));
        };
        Registry()->Add(Id<TService>(key), std::move(entry));
    }
};

} // namespace Kestrova::Shared::Services::DependencyInjection
