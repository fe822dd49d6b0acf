#pragma once

#include "Kv.Shared.Services/DependencyInjection/Detail/Registration.h"
#include "Kv.Shared.Services/DependencyInjection/Enums.h"

#include "Kv.Shared.Diagnostics/Guard.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <typeinfo>
#include <vector>

namespace Kestrova::Shared::Services::DependencyInjection {

namespace Detail {
class Registry;
}

// A container scope: the root (the Container) or a named scope opened on
// another scope. Scoped services live in the nearest enclosing scope of
// their name; singletons in the root. Disposing a scope disposes its open
// child scopes, then what it made, newest first; instances put into a
// scope are released, not disposed (their owner disposes them).
//
// Each scope makes its instances under its own recursive mutex, so two
// threads resolving together get one instance and a factory may resolve
// further services of the same scope.
class Scope : public std::enable_shared_from_this<Scope>
{
public:
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    virtual ~Scope();

    // The scope's name; none for the root.
    std::optional<ContainerScope> Name() const noexcept { return _name; }
    bool IsDisposed() const;

    std::shared_ptr<Scope> OpenScope(ContainerScope name);

    // Throws ContainerException when nothing answers for the service, when
    // its lifetime cannot be met from here, or on a dependency cycle.
    template <typename T>
    std::shared_ptr<T> Resolve(std::optional<ServiceKeys> key = {})
    {
        Detail::Chain chain;
        return std::static_pointer_cast<T>(ResolveService(Id<T>(key), typeid(T), chain, nullptr));
    }

    // Every registration of the service, in registration order.
    template <typename T>
    std::vector<std::shared_ptr<T>> ResolveAll(std::optional<ServiceKeys> key = {})
    {
        Detail::Chain chain;
        return Cast<T>(ResolveAllServices(Id<T>(key), typeid(T), chain));
    }

    // A factory that takes the leading arguments at run time; the
    // registration resolves the rest. It holds the scope weakly: once the
    // scope is gone, calling it throws ObjectDisposedException.
    template <typename T, typename... A>
    std::function<std::shared_ptr<T>(A...)> ResolveFactory(std::optional<ServiceKeys> key = {});

    // Puts an instance into this scope: resolutions here and in scopes
    // opened below answer with it, before any registration.
    template <typename T>
    void RegisterInstance(std::shared_ptr<T> instance, std::optional<ServiceKeys> key = {})
    {
        Diagnostics::Guard::IsNotNull(instance, "instance");
        PutInstance(Id<T>(key), std::move(instance));
    }

    void Dispose();

protected:
    Scope(std::shared_ptr<Detail::Registry> registry, std::shared_ptr<Scope> parent,
          std::optional<ContainerScope> name);

    template <typename T>
    static Detail::ServiceId Id(std::optional<ServiceKeys> key)
    {
        return {std::type_index(typeid(T)), key};
    }

    const std::shared_ptr<Detail::Registry>& Registry() const noexcept { return _registry; }
    void RemoveInstance(const Detail::ServiceId& id);

private:
    friend class Resolver;
    using Maker = std::function<Detail::Created(const Detail::Registration&, const Resolver&)>;

    template <typename T>
    static std::vector<std::shared_ptr<T>> Cast(const std::vector<std::shared_ptr<void>>& services)
    {
        std::vector<std::shared_ptr<T>> typed;
        typed.reserve(services.size());
        for (const auto& service : services)
            typed.push_back(std::static_pointer_cast<T>(service));
        return typed;
    }

    // make: how to call the registration's factory; null for one without
    // run-time arguments.
    std::shared_ptr<void> ResolveService(const Detail::ServiceId& id, const std::type_info& service,
                                         Detail::Chain& chain, const Maker* make);
    std::vector<std::shared_ptr<void>> ResolveAllServices(const Detail::ServiceId& id, const std::type_info& service,
                                                          Detail::Chain& chain);
    std::shared_ptr<void> Produce(const Detail::ServiceEntry& entry, const std::type_info& service,
                                  Detail::Chain& chain, const Maker* make);
    std::shared_ptr<void> FindInstance(const Detail::ServiceId& id) const;
    void PutInstance(const Detail::ServiceId& id, std::shared_ptr<void> instance);
    Scope* OwnerFor(const Detail::Registration& registration, const std::type_info& service,
                    const Detail::Chain& chain);
    Scope& Root();

    std::shared_ptr<Detail::Registry> _registry;
    std::shared_ptr<Scope> _parent;
    std::optional<ContainerScope> _name;

    mutable std::recursive_mutex _mutex;
    bool _disposed = false;
    std::map<std::shared_ptr<const Detail::Registration>, std::shared_ptr<void>> _made;
    std::vector<Detail::Created> _madeInOrder;
    std::map<Detail::ServiceId, std::shared_ptr<void>> _instances;
    std::vector<std::weak_ptr<Scope>> _children;
};

} // namespace Kestrova::Shared::Services::DependencyInjection

// Resolver and the template members that need it.
#include "Kv.Shared.Services/DependencyInjection/Resolver.h"
