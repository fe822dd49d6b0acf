/*
 * Announces changed names to the PropertyChanged subscribers one after another, and logs the error
 * when a subscriber throws during a setter's announcement.
 */
#include "Kv.Shared.Foundation/NotifyBase.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"

namespace Kestrova::Shared::Foundation {

using Diagnostics::Logging::Logger;

void NotifyBase::NotifyPropertyChanged(QAnyStringView propertyName, std::initializer_list<QAnyStringView> otherProperties)
{
    if (!PropertyChanged.HasSubscribers())
        return;
    // When this raise throws, the loop is not reached and the further names stay unannounced.
    PropertyChanged.Raise(propertyName.toString());
    for (const QAnyStringView name : otherProperties)
        PropertyChanged.Raise(name.toString());
}

void NotifyBase::LogNotifyFailure(std::exception_ptr error, QAnyStringView propertyName, const QString& newValue,
                                  std::source_location where) noexcept
{
    try {
        // One arg call fills both places in a single pass, so a value that itself contains %1
        // stays intact; Width and 12 give Width=12.
        Logger::Write(error, true, QStringLiteral("%1=%2").arg(propertyName.toString(), newValue), std::nullopt, where);
    } catch (...) {
        // Logging must not turn a handled subscriber failure into a failed setter.
    }
}

} // namespace Kestrova::Shared::Foundation
