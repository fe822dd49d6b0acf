#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <optional>

namespace Kestrova::Services::CampaignService {

// How a client writes the records: member names in camel case, nulls
// written; one client keeps the names of extension members as given.
struct CampaignJsonSettings
{
    bool CamelCaseExtensionNames = true;
};

// "PdfIndustry" -> "pdfIndustry", "URLValue" -> "urlValue", "ID" -> "id".
QString CampaignCamelCase(const QString& name);

// One record's JSON object, members in the order they are added.
class CampaignJsonObject
{
public:
    explicit CampaignJsonObject(const CampaignJsonSettings& settings)
        : _settings(settings)
        , _json(nlohmann::ordered_json::object())
    {
    }

    void Property(const QString& name, nlohmann::ordered_json value);
    void Extension(const QString& name, nlohmann::ordered_json value);

    const nlohmann::ordered_json& Json() const { return _json; }

private:
    CampaignJsonSettings _settings;
    nlohmann::ordered_json _json;
};

// A null text is written null.
nlohmann::ordered_json CampaignJsonText(const QString& text);
// ISO 8601 with the offset; an invalid time is written null.
nlohmann::ordered_json CampaignJsonTime(const QDateTime& time);
// A null list is written null.
nlohmann::ordered_json CampaignJsonList(const std::optional<QStringList>& list);
QByteArray CampaignJsonBytes(const nlohmann::ordered_json& json);

} // namespace Kestrova::Services::CampaignService
