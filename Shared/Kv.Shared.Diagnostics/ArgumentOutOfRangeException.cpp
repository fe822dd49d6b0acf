/*
 * Extends the argument error's text with the offending value and keeps that value for callers.
 */
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"

namespace Kestrova::Shared::Diagnostics {

namespace {

// A value of 12 adds a second line, "Actual value was 12."; an invalid QVariant adds nothing.
QString WithValue(const QString& composed, const QVariant& actualValue)
{
    if (!actualValue.isValid())
        return composed;
    // QVariant's text of numbers is invariant, like the rest of what().
    return composed + QStringLiteral("\nActual value was %1.").arg(actualValue.toString());
}

} // namespace

ArgumentOutOfRangeException::ArgumentOutOfRangeException(QString paramName, QString message)
    : ArgumentOutOfRangeException(std::move(paramName), QVariant(), std::move(message))
{
}

// The base is built before _actualValue, so WithValue reads actualValue before it is moved from.
ArgumentOutOfRangeException::ArgumentOutOfRangeException(QString paramName, QVariant actualValue, QString message)
    : ArgumentException(message, paramName, WithValue(Compose(message, paramName), actualValue), nullptr)
    , _actualValue(std::move(actualValue))
{
}

} // namespace Kestrova::Shared::Diagnostics
