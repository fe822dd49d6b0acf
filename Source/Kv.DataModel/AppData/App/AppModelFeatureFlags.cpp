/*
 * Rejects missing settings; the check reads the member because the parameter has already been
 * moved into it.
 */
#include "Kv.DataModel/AppData/App/AppModelFeatureFlags.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

namespace Kestrova::AppData {

AppModelFeatureFlags::AppModelFeatureFlags(std::shared_ptr<Settings::AppSettings> settings)
    : _settings(std::move(settings))
{
    if (!_settings)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("settings"));
}

} // namespace Kestrova::AppData
