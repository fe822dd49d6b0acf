#pragma once

#include "Kv.Shared.Services/DependencyInjection/Enums.h"
#include "Kv.Shared.Services/DependencyInjection/Lifetime.h"

#include "Kv.Shared.Types/IDisposable.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Kestrova::Shared::Services::DependencyInjection {

class Resolver;

namespace Detail {

// An instance as a registration made it: the implementation object, and
// the interface the scope disposes it through when it is disposable.
struct Created
{
    std::shared_ptr<void> Instance;
    Types::IDisposable* Disposable = nullptr;
};

// What makes the instances; one per registration, shared by every service
// type that answers with it (all interfaces, mappings).
struct Registration
{
    Registration(Lifetime lifetime, QString implementationName)
        : Life(lifetime), ImplementationName(std::move(implementationName))
    {
    }
    virtual ~Registration() = default;

    Lifetime Life;
    QString ImplementationName;
};

// A registration whose factory takes run-time arguments A... before what
// it resolves itself; none for the ordinary case.
template <typename... A>
struct RegistrationWith final : Registration
{
    using Factory = std::function<Created(const Resolver&, A...)>;

    RegistrationWith(Lifetime lifetime, QString implementationName, Factory create)
        : Registration(lifetime, std::move(implementationName)), Create(std::move(create))
    {
    }

    Factory Create;
};

using ServiceId = std::pair<std::type_index, std::optional<ServiceKeys>>;

// One service type answered by a registration: turns the implementation
// pointer into a pointer to the service (an aliasing shared_ptr).
struct ServiceEntry
{
    std::shared_ptr<const Registration> Target;
    std::function<std::shared_ptr<void>(const std::shared_ptr<void>&)> ToService;
};

// The registrations being made by one resolution, outermost first; a
// repeat is a cycle.
struct Chain
{
    struct Link
    {
        const Registration* Target;
        const std::type_info* Service;
    };
    std::vector<Link> Links;
};

template <typename TImpl>
Created MakeCreated(std::shared_ptr<TImpl> instance)
{
    Types::IDisposable* disposable = nullptr;
    if constexpr (std::is_convertible_v<TImpl*, Types::IDisposable*>)
        disposable = instance.get();
    return {std::move(instance), disposable};
}

} // namespace Detail
} // namespace Kestrova::Shared::Services::DependencyInjection
