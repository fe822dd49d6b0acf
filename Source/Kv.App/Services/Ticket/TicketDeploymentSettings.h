#pragma once

#include "Kv.DataModel/AppData/App/Settings/AppSettingsKeys.h"

#include <QString>

namespace Kestrova::AppData::Settings {
class AppSettings;
}

namespace Kestrova::Services::Ticket {

// Where tickets go: deployment settings, empty until a deployment sets them.
// Addresses are a scheme and a host: https, or http to this machine.
struct TicketDeploymentSettings
{
    // The help desk that takes issues and their files.
    static inline const AppData::Settings::SettingKey<QString> HelpDeskAddress{
        "TicketHelpDeskAddress", "TicketHelpDeskAddress", QString(), AppData::Settings::SettingStore::Local};
    // The hosted forms service and the ids of its two ticket forms.
    static inline const AppData::Settings::SettingKey<QString> FormsServiceAddress{
        "TicketFormsServiceAddress", "TicketFormsServiceAddress", QString(), AppData::Settings::SettingStore::Local};
    static inline const AppData::Settings::SettingKey<QString> IssueFormId{
        "TicketIssueFormId", "TicketIssueFormId", QString(), AppData::Settings::SettingStore::Local};
    static inline const AppData::Settings::SettingKey<QString> SuggestionFormId{
        "TicketSuggestionFormId", "TicketSuggestionFormId", QString(), AppData::Settings::SettingStore::Local};

    // The form's response address; empty when the service or the id is
    // missing, not allowed or the id is not one plain name.
    static QString FormResponseAddress(const QString& serviceAddress, const QString& formId);
    // The address without a trailing "/"; empty when it is not allowed.
    static QString AllowedBase(const QString& address);
};

} // namespace Kestrova::Services::Ticket
