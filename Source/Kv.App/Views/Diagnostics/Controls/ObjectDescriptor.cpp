/*
 * Gives the object inspector its text, its type names and a registry of descriptors keyed by
 * run-time type. Reading a property checks the name for secrets first, then calls the getter under
 * a catch. Descriptors have to be registered before an object of their type is looked up.
 */
#include "Kv.App/Views/Diagnostics/Controls/ObjectDescriptor.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <unordered_map>

namespace Kestrova::Views::Diagnostics::Controls {

namespace {

std::unordered_map<std::type_index, std::shared_ptr<const ObjectDescriptor>>& RegisteredDescriptors()
{
    // A local static exists from the first call on, so registering from another file's static
    // initialiser works too.
    static std::unordered_map<std::type_index, std::shared_ptr<const ObjectDescriptor>> descriptors;
    return descriptors;
}

} // namespace

bool ObjectDescriptor::IsSecretName(const QString& name)
{
    for (const char* word : {"token", "password", "secret"}) {
        // Matches any part of the name in any case: "AccessToken" and "tokenCount" are both
        // masked.
        if (name.contains(QLatin1String(word), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

QString ObjectDescriptor::ReadText(const Property& property, const void* object)
{
    // Comes before the read, so a secret's getter is never called from here.
    if (IsSecretName(property.Name))
        return Mask();
    try {
        return property.Read(object);
    } catch (...) {
        // A failing getter shows nothing; the page goes on.
        Shared::Diagnostics::Logging::Logger::Write(std::current_exception(), true,
                                                    QStringLiteral("Unable to read ") + property.Name);
        return {};
    }
}

QString ObjectDescriptor::TypeName(const std::type_info& type)
{
    int status = 0;
    // __cxa_demangle allocates with malloc, hence free as the deleter. On failure the raw name is
    // shown.
    const std::unique_ptr<char, decltype(&std::free)> readable(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                              &std::free);
    return status == 0 && readable ? QString::fromLatin1(readable.get()) : QString::fromLatin1(type.name());
}

void ObjectDescriptorRegistry::Register(std::type_index type, std::shared_ptr<const ObjectDescriptor> descriptor)
{
    // A second registration for a type replaces the first.
    RegisteredDescriptors()[type] = std::move(descriptor);
}

std::shared_ptr<const ObjectDescriptor> ObjectDescriptorRegistry::Find(std::type_index type)
{
    const auto& descriptors = RegisteredDescriptors();
    // Exact type only: a descriptor registered for a base class isn't found for a derived one.
    const auto found = descriptors.find(type);
    return found != descriptors.end() ? found->second : nullptr;
}

} // namespace Kestrova::Views::Diagnostics::Controls
