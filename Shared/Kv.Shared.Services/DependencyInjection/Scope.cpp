/*
 * Resolves services through a tree of scopes, and keeps and disposes what they make. A request
 * first looks for a put instance from this scope up to the root, then takes the newest
 * registration to Produce. Produce picks the owning scope by lifetime and either reuses the
 * instance kept there or calls the factory. Dependencies are resolved from the owner with the same
 * chain, which is how cycles and unmet lifetimes are found. Children hold their parent strongly
 * and parents hold children weakly, so a parent outlives its open scopes.
 */
#include "Kv.Shared.Services/DependencyInjection/Scope.h"

#include "Kv.Shared.Services/DependencyInjection/ContainerException.h"
#include "Kv.Shared.Services/DependencyInjection/Detail/Registry.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Diagnostics/ObjectDisposedException.h"
#include "Kv.Shared.Diagnostics/TypeNames.h"

#include <QMetaEnum>
#include <QStringList>

#include <algorithm>

namespace Kestrova::Shared::Services::DependencyInjection {

using Diagnostics::TypeNames;

namespace {

QString ScopeName(ContainerScope scope)
{
    return QString::fromLatin1(QMetaEnum::fromType<ContainerScope>().valueToKey(static_cast<int>(scope)));
}

QString ServiceName(const std::type_info& service, std::optional<ServiceKeys> key = {})
{
    QString name = TypeNames::Name(service);
    if (key)
        name += QStringLiteral(" (key %1)").arg(
            QString::fromLatin1(QMetaEnum::fromType<ServiceKeys>().valueToKey(static_cast<int>(*key))));
    return name;
}

QString Describe(const Lifetime& lifetime)
{
    switch (lifetime.Of) {
    case Lifetime::Kind::Singleton:
        return QStringLiteral("singleton");
    case Lifetime::Kind::Scoped:
        return ScopeName(lifetime.Scope) + QStringLiteral("-scoped");
    case Lifetime::Kind::ScopedOrSingleton:
        return ScopeName(lifetime.Scope) + QStringLiteral("-scoped or singleton");
    case Lifetime::Kind::PerRequest:
        break;
    }
    return QStringLiteral("per-request");
}

// Links A and B with a last service C read "A -> B -> C"; last is passed apart because it is not
// on the chain yet.
QString ChainText(const Detail::Chain& chain, const std::type_info& last)
{
    QStringList names;
    for (const auto& link : chain.Links)
        names.append(TypeNames::Name(*link.Service));
    names.append(TypeNames::Name(last));
    return names.join(QStringLiteral(" -> "));
}

// Keeps a registration on the chain while its instance is made.
class ChainLink
{
public:
    ChainLink(Detail::Chain& chain, const Detail::Registration& registration, const std::type_info& service)
        : _chain(chain)
    {
        _chain.Links.push_back({&registration, &service});
    }
    // Runs on unwinding too, so a factory that throws leaves the chain as it found it.
    ~ChainLink() { _chain.Links.pop_back(); }
    ChainLink(const ChainLink&) = delete;
    ChainLink& operator=(const ChainLink&) = delete;

private:
    Detail::Chain& _chain;
};

} // namespace

namespace Detail {

void ThrowScopeDisposed()
{
    throw Diagnostics::ObjectDisposedException(QStringLiteral("Scope"),
                                               QStringLiteral("The container scope has been disposed."));
}

// wantsArguments describes the call, not the registration: a factory that takes an int but is
// resolved plainly gets the second message.
void ThrowArgumentsMismatch(const Registration& registration, bool wantsArguments)
{
    throw ContainerException(
        wantsArguments
            ? QStringLiteral("%1 is not registered with these run-time arguments.").arg(registration.ImplementationName)
            : QStringLiteral("%1 is made with run-time arguments: resolve its factory.")
                  .arg(registration.ImplementationName));
}

} // namespace Detail

Scope::Scope(std::shared_ptr<Detail::Registry> registry, std::shared_ptr<Scope> parent,
             std::optional<ContainerScope> name)
    : _registry(std::move(registry)), _parent(std::move(parent)), _name(name)
{
}

Scope::~Scope()
{
    try {
        Dispose();
    } catch (...) {
        // Nothing may leave a destructor; Dispose logs what its services throw.
    }
}

bool Scope::IsDisposed() const
{
    std::lock_guard lock(_mutex);
    return _disposed;
}

std::shared_ptr<Scope> Scope::OpenScope(ContainerScope name)
{
    std::lock_guard lock(_mutex);
    if (_disposed)
        Detail::ThrowScopeDisposed();
    // The caller must keep the result, since this scope holds it only weakly. shared_from_this
    // needs this scope to be owned by a shared_ptr already.
    std::shared_ptr<Scope> child(new Scope(_registry, shared_from_this(), name));
    // Drops scopes that are gone, so the list does not grow with each one opened and closed.
    std::erase_if(_children, [](const std::weak_ptr<Scope>& scope) { return scope.expired(); });
    _children.push_back(child);
    return child;
}

void Scope::Dispose()
{
    std::vector<std::shared_ptr<Scope>> children;
    std::vector<Detail::Created> made;
    std::map<std::shared_ptr<const Detail::Registration>, std::shared_ptr<void>> byRegistration;
    std::map<Detail::ServiceId, std::shared_ptr<void>> instances;
    {
        std::lock_guard lock(_mutex);
        if (_disposed)
            return;
        // Set before anything is torn down: a repeated or re-entrant call returns at once, and
        // Produce no longer adds owned instances that would miss disposal.
        _disposed = true;
        for (const auto& weak : _children) {
            if (auto child = weak.lock())
                children.push_back(std::move(child));
        }
        _children.clear();
        made.swap(_madeInOrder);
        byRegistration.swap(_made);
        instances.swap(_instances);
    }
    // Outside the lock: a service's Dispose may still resolve from elsewhere.
    for (auto child = children.rbegin(); child != children.rend(); ++child)
        (*child)->Dispose();
    // This map holds a second reference to each made instance. Without clearing it first, pop_back
    // below could not release them one by one, newest first.
    byRegistration.clear();
    // If B was made after A, B is disposed and let go before A, which B may still use. A service
    // that throws is logged and the rest still get their turn.
    while (!made.empty()) {
        if (auto* disposable = made.back().Disposable) {
            try {
                disposable->Dispose();
            } catch (...) {
                Diagnostics::Logging::Logger::Write(std::current_exception(), true,
                                                    QStringLiteral("Unable to dispose a service of a container scope"));
            }
        }
        made.pop_back();
    }
}

std::shared_ptr<void> Scope::ResolveService(const Detail::ServiceId& id, const std::type_info& service,
                                            Detail::Chain& chain, const Maker* make)
{
    if (auto instance = FindInstance(id))
        return instance;
    // The newest registration hides the earlier ones here; ResolveAllServices still produces them
    // all.
    const auto entry = _registry->Last(id);
    if (!entry) {
        QString message = QStringLiteral("No registration for %1.").arg(ServiceName(service, id.second));
        if (!chain.Links.empty())
            message += QStringLiteral(" Needed by: %1.").arg(ChainText(chain, service));
        throw ContainerException(message);
    }
    return Produce(*entry, service, chain, make);
}

std::vector<std::shared_ptr<void>> Scope::ResolveAllServices(const Detail::ServiceId& id,
                                                             const std::type_info& service, Detail::Chain& chain)
{
    std::vector<std::shared_ptr<void>> services;
    for (const auto& entry : _registry->All(id))
        services.push_back(Produce(*entry, service, chain, nullptr));
    // A put instance counts here only when nothing is registered. With neither, the list stays
    // empty, where ResolveService would throw.
    if (services.empty()) {
        if (auto instance = FindInstance(id))
            services.push_back(std::move(instance));
    }
    return services;
}

std::shared_ptr<void> Scope::Produce(const Detail::ServiceEntry& entry, const std::type_info& service,
                                     Detail::Chain& chain, const Maker* make)
{
    const Detail::Registration& registration = *entry.Target;
    // Compares registrations, not service types, so a loop through two interfaces of one
    // registration is caught as well. The recursive mutex would let the same thread back in and
    // the factories would call each other without end.
    for (const auto& link : chain.Links) {
        if (link.Target == &registration)
            throw ContainerException(QStringLiteral("Dependency cycle: %1.").arg(ChainText(chain, service)));
    }
    // Must run before the link is added: OwnerFor reads the last link as the service that asked
    // for this one.
    Scope* owner = OwnerFor(registration, service, chain);
    const ChainLink link(chain, registration, service);

    const auto create = [&](Scope& scope) {
        const Resolver resolver(scope, chain);
        auto created = make ? (*make)(registration, resolver) : Detail::CallFactory<>(registration, resolver);
        if (!created.Instance)
            throw ContainerException(
                QStringLiteral("The factory of %1 returned nothing.").arg(registration.ImplementationName));
        return created;
    };

    // Per request: made from the scope that was asked, without its lock, and recorded nowhere.
    if (!owner)
        return entry.ToService(create(*this).Instance);

    // Held while the factory runs, so a second thread waits and then finds the finished instance.
    // If the factory throws, nothing is stored and the next resolution tries again.
    std::lock_guard lock(owner->_mutex);
    if (owner->_disposed)
        Detail::ThrowScopeDisposed();
    // Keyed by registration, so all service types it answers for share one instance. A hit ignores
    // make, and with it any run-time arguments. The key also keeps the registration alive after it
    // leaves the registry, so its address cannot be reused.
    if (const auto found = owner->_made.find(entry.Target); found != owner->_made.end())
        return entry.ToService(found->second);
    auto created = create(*owner);
    owner->_made.emplace(entry.Target, created.Instance);
    owner->_madeInOrder.push_back(created);
    return entry.ToService(created.Instance);
}

Scope* Scope::OwnerFor(const Detail::Registration& registration, const std::type_info& service,
                       const Detail::Chain& chain)
{
    const Lifetime& lifetime = registration.Life;
    if (lifetime.Of == Lifetime::Kind::PerRequest)
        return nullptr;
    if (lifetime.Of == Lifetime::Kind::Singleton)
        return &Root();
    // From a Modal scope opened on a Window scope, a Window service skips the first and is owned
    // by the second. A singleton's dependencies start at the root, which has no name, so a Window
    // service matches nothing there and ends in the error below.
    for (Scope* scope = this; scope; scope = scope->_parent.get()) {
        if (scope->_name == lifetime.Scope)
            return scope;
    }
    if (lifetime.Of == Lifetime::Kind::ScopedOrSingleton)
        return &Root();

    QString message = QStringLiteral("Lifetime error: %1 lives in a %2 scope, and no %2 scope encloses this resolution.")
                          .arg(TypeNames::Name(service), ScopeName(lifetime.Scope));
    // An empty chain means the service was asked for directly, so there is no requester to name.
    if (!chain.Links.empty()) {
        const auto& requester = chain.Links.back();
        message += QStringLiteral(" %1 (%2) cannot depend on it: %3.")
                       .arg(TypeNames::Name(*requester.Service), Describe(requester.Target->Life),
                            ChainText(chain, service));
    }
    throw ContainerException(message);
}

Scope& Scope::Root()
{
    Scope* scope = this;
    while (scope->_parent)
        scope = scope->_parent.get();
    return *scope;
}

std::shared_ptr<void> Scope::FindInstance(const Detail::ServiceId& id) const
{
    for (const Scope* scope = this; scope; scope = scope->_parent.get()) {
        // Locks one scope at a time and lets go before moving to the parent; the nearest instance
        // wins.
        std::lock_guard lock(scope->_mutex);
        if (const auto found = scope->_instances.find(id); found != scope->_instances.end())
            return found->second;
    }
    return nullptr;
}

void Scope::PutInstance(const Detail::ServiceId& id, std::shared_ptr<void> instance)
{
    std::lock_guard lock(_mutex);
    if (_disposed)
        Detail::ThrowScopeDisposed();
    // Replaces an earlier instance under the same id, which is released without being disposed.
    _instances[id] = std::move(instance);
}

void Scope::RemoveInstance(const Detail::ServiceId& id)
{
    std::lock_guard lock(_mutex);
    // Affects this scope only: an instance of the same id in a parent answers again. An unknown id
    // does nothing.
    _instances.erase(id);
}

} // namespace Kestrova::Shared::Services::DependencyInjection
