/*
 * Supplies the parts campaign records are written with: member naming, an object that keeps
 * insertion order, and converters that turn null, invalid or absent values into JSON null.
 * CampaignJsonBytes comes last and makes compact UTF-8 of the result.
 */
#include "Kv.DataModel/Services/CampaignService/CampaignJson.h"

namespace Kestrova::Services::CampaignService {

QString CampaignCamelCase(const QString& name)
{
    qsizetype run = 0;
    while (run < name.size() && name[run].isUpper())
        ++run;
    if (run == 0)
        return name;
    // A run of capitals keeps its last one when a lower-case letter follows:
    // that one starts the next word.
    qsizetype lower = run;
    // "URLValue" has a run of 4 (U, R, L, V) before "a", so 3 letters are lowered. Without the run
    // > 1 test, "Pdf" would lower none.
    if (run > 1 && run < name.size() && name[run].isLower())
        lower = run - 1;
    return name.left(lower).toLower() + name.mid(lower);
}

void CampaignJsonObject::Property(const QString& name, nlohmann::ordered_json value)
{
    _json[CampaignCamelCase(name).toStdString()] = std::move(value);
}

void CampaignJsonObject::Extension(const QString& name, nlohmann::ordered_json value)
{
    const QString written = _settings.CamelCaseExtensionNames ? CampaignCamelCase(name) : name;
    _json[written.toStdString()] = std::move(value);
}

nlohmann::ordered_json CampaignJsonText(const QString& text)
{
    if (text.isNull())
        return nullptr;
    return text.toStdString();
}

nlohmann::ordered_json CampaignJsonTime(const QDateTime& time)
{
    if (!time.isValid())
        return nullptr;
    // A local time prints without its offset in ISO format; converting it to a fixed offset first
    // makes the offset part of the text.
    return time.toOffsetFromUtc(time.offsetFromUtc()).toString(Qt::ISODateWithMs).toStdString();
}

nlohmann::ordered_json CampaignJsonList(const std::optional<QStringList>& list)
{
    if (!list)
        return nullptr;
    auto array = nlohmann::ordered_json::array();
    for (const auto& item : *list)
        array.push_back(item.toStdString());
    return array;
}

QByteArray CampaignJsonBytes(const nlohmann::ordered_json& json)
{
    // With the replace handler, invalid UTF-8 becomes the replacement character; the default
    // handler would throw.
    return QByteArray::fromStdString(json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

} // namespace Kestrova::Services::CampaignService
