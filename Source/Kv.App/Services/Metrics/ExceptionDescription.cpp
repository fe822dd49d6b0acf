/*
 * Turns a caught exception into its type names and a message that has passed redaction, ready to
 * be used as metric tags.
 */
#include "Kv.App/Services/Metrics/ExceptionDescription.h"

#include "Kv.Shared.Diagnostics/Exception.h"
#include "Kv.Shared.Diagnostics/Logging/LogRedaction.h"
#include "Kv.Shared.Diagnostics/TypeNames.h"

#include <typeinfo>

namespace Kestrova::Services::Metrics {

using Shared::Diagnostics::TypeNames;

ExceptionDescription ExceptionDescription::Of(const std::exception_ptr& exception)
{
    ExceptionDescription description;
    // Rethrowing a null pointer is undefined, so it is answered here with three empty strings.
    if (!exception)
        return description;
    try {
        // An exception_ptr gives no direct access to its object; throwing it again and catching by
        // reference lets typeid see the derived type.
        std::rethrow_exception(exception);
    } catch (const Shared::Diagnostics::Exception& e) {
        description = {TypeNames::FullName(typeid(e)), TypeNames::Name(typeid(e)), e.Message()};
    } catch (const std::exception& e) {
        description = {TypeNames::FullName(typeid(e)), TypeNames::Name(typeid(e)), QString::fromUtf8(e.what())};
    } catch (...) {
        description = {QStringLiteral("unknown"), QStringLiteral("unknown"), QString()};
    }
    // A message may quote a request: its secrets stay out.
    description.Message = Shared::Diagnostics::Logging::LogRedaction::Redact(description.Message);
    return description;
}

} // namespace Kestrova::Services::Metrics
