#pragma once

#include "Kv.DataModel/AppData/App/Settings/AppSettingsKeys.h"

#include <QString>

namespace Kestrova::Views::Parts::InAppRating {

// Where the rating flow sends the user and the feedback: deployment
// settings, empty until a deployment sets them.
struct RatingDeploymentSettings
{
    // The hosted feedback form's response address (ending in "/formResponse").
    static inline const AppData::Settings::SettingKey<QString> FeedbackFormAddress{
        "FeedbackFormAddress", "FeedbackFormAddress", QString(), AppData::Settings::SettingStore::Local};
    // The product's review page, opened after a positive answer.
    static inline const AppData::Settings::SettingKey<QString> ReviewPageAddress{
        "ReviewPageAddress", "ReviewPageAddress", QString(), AppData::Settings::SettingStore::Local};
};

} // namespace Kestrova::Views::Parts::InAppRating
