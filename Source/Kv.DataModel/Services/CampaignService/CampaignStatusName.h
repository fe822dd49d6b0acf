#pragma once

#include <QString>

namespace Kestrova::Services::CampaignService {

// "BadRequest", "InternalServerError"...; a status without a name gives its number.
QString CampaignStatusName(int status);

} // namespace Kestrova::Services::CampaignService
