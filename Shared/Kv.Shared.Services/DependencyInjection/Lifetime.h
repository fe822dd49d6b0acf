#pragma once

#include "Kv.Shared.Services/DependencyInjection/Enums.h"

namespace Kestrova::Shared::Services::DependencyInjection {

// How long an instance made by a registration lives.
//
//   container->Register<IModalService, ModalService>(Lifetime::Scoped(ContainerScope::Window), ...);
struct Lifetime
{
    enum class Kind {
        PerRequest,        // a new instance on every resolution, never tracked
        Singleton,         // one instance, made in and owned by the root
        Scoped,            // one per nearest enclosing scope of the name
        ScopedOrSingleton, // as Scoped inside such a scope, else one in the root
    };

    Kind Of = Kind::PerRequest;
    ContainerScope Scope = ContainerScope::Window;
    // Per request only: the implementation may be disposable; whoever
    // resolves it disposes it.
    bool UntrackedDisposable = false;

    static constexpr Lifetime PerRequest() { return {}; }
    static constexpr Lifetime PerRequestDisposable() { return {Kind::PerRequest, ContainerScope::Window, true}; }
    static constexpr Lifetime Singleton() { return {Kind::Singleton}; }
    static constexpr Lifetime Scoped(ContainerScope scope) { return {Kind::Scoped, scope}; }
    static constexpr Lifetime ScopedOrSingleton(ContainerScope scope) { return {Kind::ScopedOrSingleton, scope}; }
};

} // namespace Kestrova::Shared::Services::DependencyInjection
