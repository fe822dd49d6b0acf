/*
 * Builds the root scope on a new registry and words the errors for services that can't be resolved
 * or registered, outside the header's templates.
 */
#include "Kv.Shared.Services/DependencyInjection/Container.h"

#include <QMetaEnum>

namespace Kestrova::Shared::Services::DependencyInjection {

Container::Container()
    : Scope(std::make_shared<Detail::Registry>(), nullptr, std::nullopt)
{
}

std::shared_ptr<Container> Container::Create()
{
    // std::make_shared can't reach the private constructor, so the object is created with new
    // inside a member.
    return std::shared_ptr<Container>(new Container());
}

void Container::ThrowNotRegistered(const std::type_info& service, std::optional<ServiceKeys> key)
{
    QString name = Diagnostics::TypeNames::Name(service);
    // The key is added just when one was given. A value with no enumerator has no name to look up
    // and prints as an empty one.
    if (key)
        name += QStringLiteral(" (key %1)").arg(
            QString::fromLatin1(QMetaEnum::fromType<ServiceKeys>().valueToKey(static_cast<int>(*key))));
    throw ContainerException(QStringLiteral("No registration for %1 to map to.").arg(name));
}

void Container::ThrowUntrackedDisposable(const std::type_info& implementation)
{
    throw ContainerException(
        QStringLiteral("%1 is disposable: register it per request only as PerRequestDisposable, "
                       "whose resolver disposes it, or give it a lifetime a scope disposes.")
            .arg(Diagnostics::TypeNames::Name(implementation)));
}

} // namespace Kestrova::Shared::Services::DependencyInjection
