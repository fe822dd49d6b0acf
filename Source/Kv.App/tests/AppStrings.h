#pragma once

#include "Kv.Shared.Services/Localization/LocalizationService.h"
#include "Kv.Shared.Services/Localization/Localizer.h"

#include <memory>

namespace Kestrova::Testing {

// The application's own English texts behind Localizer.
inline void UseAppStrings()
{
    using namespace Shared::Services::Localization;
    static const auto service = [] {
        auto created = std::make_shared<LocalizationService>();
        created->SetLanguageOverride(QStringLiteral("en-US"));
        return created;
    }();
    Localizer::SetService(service);
}

} // namespace Kestrova::Testing
