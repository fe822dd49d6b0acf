/*
 * Builds the error for a failed argument check, joining message and parameter name into the full
 * text handed to the base class.
 */
#include "Kv.Shared.Diagnostics/ArgumentException.h"

namespace Kestrova::Shared::Diagnostics {

// Both strings are copied, not moved, because Compose reads them in the same argument list, whose
// evaluation order is unspecified.
ArgumentException::ArgumentException(QString message, QString paramName, std::exception_ptr innerException)
    : ArgumentException(message, paramName, Compose(message, paramName), std::move(innerException))
{
}

ArgumentException::ArgumentException(QString message, QString paramName, QString fullMessage,
                                     std::exception_ptr innerException)
    : Exception(std::move(message), std::move(fullMessage), std::move(innerException))
    , _paramName(std::move(paramName))
{
}

QString ArgumentException::Compose(const QString& message, const QString& paramName)
{
    if (paramName.isEmpty())
        return message;
    const QString parameter = QStringLiteral("(Parameter '%1')").arg(paramName);
    return message.isEmpty() ? parameter : message + QLatin1Char(' ') + parameter;
}

} // namespace Kestrova::Shared::Diagnostics
