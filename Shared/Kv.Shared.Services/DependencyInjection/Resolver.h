#pragma once

#include "Kv.Shared.Services/DependencyInjection/Scope.h"

#include <functional>
#include <memory>
#include <optional>
#include <typeinfo>
#include <vector>

namespace Kestrova::Shared::Services::DependencyInjection {

// What a factory resolves its dependencies through. It answers from the
// scope the instance is made for: the root for a singleton, the window
// scope for a window service, so a singleton cannot capture one window's
// services. It is valid only during the factory call.
class Resolver
{
public:
    Resolver(Scope& scope, Detail::Chain& chain) noexcept : _scope(scope), _chain(chain) {}

    template <typename T>
    std::shared_ptr<T> Resolve(std::optional<ServiceKeys> key = {}) const
    {
        return std::static_pointer_cast<T>(_scope.ResolveService(Scope::Id<T>(key), typeid(T), _chain, nullptr));
    }

    template <typename T>
    std::vector<std::shared_ptr<T>> ResolveAll(std::optional<ServiceKeys> key = {}) const
    {
        return Scope::Cast<T>(_scope.ResolveAllServices(Scope::Id<T>(key), typeid(T), _chain));
    }

    template <typename T, typename... A>
    std::function<std::shared_ptr<T>(A...)> ResolveFactory(std::optional<ServiceKeys> key = {}) const
    {
        return _scope.ResolveFactory<T, A...>(key);
    }

    // The scope the instance is made for. Keep only a weak_ptr to it
    // (weak_from_this): an instance that owned its scope would never be freed.
    Scope& CurrentScope() const noexcept { return _scope; }

private:
    Scope& _scope;
    Detail::Chain& _chain;
};

namespace Detail {

[[noreturn]] void ThrowScopeDisposed();
[[noreturn]] void ThrowArgumentsMismatch(const Registration& registration, bool wantsArguments);

template <typename... A>
Created CallFactory(const Registration& registration, const Resolver& resolver, A&... arguments)
{
    const auto* typed = dynamic_cast<const RegistrationWith<A...>*>(&registration);
    if (!typed)
        ThrowArgumentsMismatch(registration, sizeof...(A) > 0);
    return typed->Create(resolver, arguments...);
}

} // namespace Detail

template <typename T, typename... A>
std::function<std::shared_ptr<T>(A...)> Scope::ResolveFactory(std::optional<ServiceKeys> key)
{
    std::weak_ptr<Scope> weak = weak_from_this();
    return [weak, id = Id<T>(key)](A... arguments) -> std::shared_ptr<T> {
        const auto scope = weak.lock();
        if (!scope)
            Detail::ThrowScopeDisposed();
        const Maker make = [&](const Detail::Registration& registration, const Resolver& resolver) {
            return Detail::CallFactory<A...>(registration, resolver, arguments...);
        };
        Detail::Chain chain;
        return std::static_pointer_cast<T>(scope->ResolveService(id, typeid(T), chain, &make));
    };
}

} // namespace Kestrova::Shared::Services::DependencyInjection
