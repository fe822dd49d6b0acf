#pragma once

#include "Kv.Shared.Canvas.Model/Services/Settings/Enums.h"

#include <QString>

namespace Kestrova::Shared::Canvas::Model::Services::Settings {

class CampaignUseCountExtensions
{
public:
    // The settings key counting uses of the feature: "{name}UseCount", the
    // number standing in for a value without a name.
    static QString ToCampaignString(CampaignUseCountType type);
};

} // namespace Kestrova::Shared::Canvas::Model::Services::Settings
