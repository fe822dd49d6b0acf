#pragma once

#include "Kv.DataModel/Cloud/Data/UserRecords.h"

#include <QCoroTask>

namespace Kestrova::Services {

// The signed-in user's cloud profile.
class ICloudAccountService
{
public:
    virtual ~ICloudAccountService() = default;

    // Completes when the service has taken the update; a refusal or a
    // transport failure is an error of the task.
    virtual QCoro::Task<void> UpdateProfile(::Kestrova::Cloud::Data::Account::ProfileUpdateDto profile) = 0;
};

} // namespace Kestrova::Services
