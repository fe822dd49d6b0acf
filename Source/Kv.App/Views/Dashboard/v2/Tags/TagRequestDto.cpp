/*
 * Writes the two tag lists as one JSON object for a tag change.
 */
#include "Kv.App/Views/Dashboard/v2/Tags/TagRequestDto.h"

#include <nlohmann/json.hpp>

namespace Kestrova::Views::Dashboard::v2::Tags {

namespace {

nlohmann::ordered_json TagRequestArray(const QList<QString>& names)
{
    // Made an array at once, so an empty list is written as [] and not as null.
    auto array = nlohmann::ordered_json::array();
    for (const QString& name : names)
        array.push_back(name.toStdString());
    return array;
}

} // namespace

QByteArray TagRequestDto::ToJson() const
{
    // The ordered type keeps the keys in insertion order, addTags first.
    nlohmann::ordered_json body;
    body["addTags"] = TagRequestArray(AddTags);
    body["removeTags"] = TagRequestArray(RemoveTags);
    return QByteArray::fromStdString(body.dump());
}

} // namespace Kestrova::Views::Dashboard::v2::Tags
