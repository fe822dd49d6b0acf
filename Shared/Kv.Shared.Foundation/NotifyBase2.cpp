/*
 * Raises PropertyChanged for a single name, and logs a subscriber's error for the setter without
 * letting a logging error escape.
 */
#include "Kv.Shared.Foundation/NotifyBase2.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"

namespace Kestrova::Shared::Foundation {

using Diagnostics::Logging::Logger;

void NotifyBase2::RaisePropertyChanged(QAnyStringView propertyName)
{
    if (PropertyChanged.HasSubscribers())
        PropertyChanged.Raise(propertyName.toString());
}

void NotifyBase2::LogRaiseFailure(std::exception_ptr error, QAnyStringView propertyName, const QString& newValue,
                                  std::source_location where) noexcept
{
    try {
        // Converted inside the try because toString allocates, and an exception leaving this
        // noexcept function would end the program.
        const QString name = propertyName.toString();
        // The new value is logged only as a property; the message carries just the name.
        Logger::WithProperty(QStringLiteral("propertyName"), name)
            .WithProperty(QStringLiteral("newValue"), newValue)
            .WithException(error, true)
            .AsError(QStringLiteral("RaisePropertyChanged event failed for '%1'").arg(name))
            .Write(where);
    } catch (...) {
        // Logging must not turn a handled subscriber failure into a failed setter.
    }
}

} // namespace Kestrova::Shared::Foundation
