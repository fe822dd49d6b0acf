/*
 * Copies a build into plain records, and turns those records into JSON and back. The From
 * functions go down from build to documents to pages and leave values that no longer refer to the
 * live models. Writing and reading follow the same nesting through BuildsArray and BuildsList. A
 * missing or null member reads as empty text, zero or an empty list, while one of the wrong type
 * throws. Whether ids, page numbers and rotations make sense is left to the code that loads the
 * build.
 */
#include "Kv.App/Views/Screens/NewDocumentBuilder/Serialization/DocBuilderDtos.h"

#include "Kv.App/Views/Screens/NewDocumentBuilder/Data/DocBuilderBuildModel.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/Serialization/DocBuilderFileDate.h"
#include "Kv.Shared.Diagnostics/FormatException.h"

#include <limits>

namespace Kestrova::DocumentBuilder::Serialization {

using Shared::Diagnostics::FormatException;

namespace {

// Never returns, so callers can use the value straight after their check.
[[noreturn]] void ThrowBadMember(const char* name)
{
    throw FormatException(QStringLiteral("The builds file's member %1 has the wrong type.").arg(QLatin1String(name)));
}

// Null stands for both an absent member and a JSON null. The pointer leads into the given json and
// lasts no longer than it does. A parent that is no object throws under the name of the member
// sought, so a file holding just [] is reported for "Builds".
const nlohmann::json* BuildsMember(const nlohmann::json& json, const char* name)
{
    if (!json.is_object())
        ThrowBadMember(name);
    const auto found = json.find(name);
    return found == json.end() || found->is_null() ? nullptr : &*found;
}

QString BuildsText(const nlohmann::json& json, const char* name)
{
    const auto* member = BuildsMember(json, name);
    if (!member)
        return {};
    // Nothing is converted: a number where text belongs is an error.
    if (!member->is_string())
        ThrowBadMember(name);
    return QString::fromStdString(member->get<std::string>());
}

std::int32_t BuildsInt(const nlohmann::json& json, const char* name)
{
    const auto* member = BuildsMember(json, name);
    if (!member)
        return 0;
    // A number written with a fraction, even 90.0, is refused.
    if (!member->is_number_integer())
        ThrowBadMember(name);
    // Read as 64 bits first, so that 3000000000 is refused by the range check and not cut down to
    // some other 32-bit number.
    const auto value = member->get<std::int64_t>();
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        ThrowBadMember(name);
    return static_cast<std::int32_t>(value);
}

// The matching from_json is picked by the type of the item. An entry that is null or no object
// throws, so one bad entry fails the whole read and no partial list is returned.
template <typename T>
QList<T> BuildsList(const nlohmann::json& json, const char* name)
{
    QList<T> items;
    const auto* member = BuildsMember(json, name);
    if (!member)
        return items;
    if (!member->is_array())
        ThrowBadMember(name);
    for (const auto& item : *member) {
        T value;
        from_json(item, value);
        items.push_back(std::move(value));
    }
    return items;
}

template <typename T>
nlohmann::ordered_json BuildsArray(const QList<T>& items)
{
    // Starts as an array, so an empty list is written as [] and not as null.
    auto array = nlohmann::ordered_json::array();
    for (const auto& item : items) {
        nlohmann::ordered_json value;
        to_json(value, item);
        array.push_back(std::move(value));
    }
    return array;
}

} // namespace

DocBuilderPageDto DocBuilderPageDto::From(const Data::DocBuilderPageModel& page)
{
    // The rotation is stored as the enum's number, which BuildsRotation turns back on load.
    return {static_cast<std::int32_t>(page.PageNumber()), static_cast<std::int32_t>(page.GetPageRotation())};
}

DocBuilderDocumentDto DocBuilderDocumentDto::From(const Data::DocBuilderDocumentModel& document)
{
    DocBuilderDocumentDto dto;
    // Several runs cut from one source share this id, which lets the loader open the source once
    // for all of them.
    dto.Id = document.PdfId();
    for (const auto& page : document.Pages())
        dto.Pages.push_back(DocBuilderPageDto::From(*page));
    dto.FileName = document.FileName();
    dto.FileDate = DocBuilderFileDate::Format(document.FileDate());
    return dto;
}

DocBuilderBuildDto DocBuilderBuildDto::From(const Data::DocBuilderBuildModel& build)
{
    DocBuilderBuildDto dto;
    dto.Name = build.Name();
    dto.Id = build.Id();
    for (const auto& document : build.Documents())
        dto.Documents.push_back(DocBuilderDocumentDto::From(*document));
    return dto;
}

// An ordered_json keeps members as they were inserted, so the order of the assignments is the
// order in the file. The names must match those that from_json looks up.
void to_json(nlohmann::ordered_json& json, const DocBuilderPageDto& dto)
{
    json = nlohmann::ordered_json::object();
    json["PageNumber"] = dto.PageNumber;
    json["Rotation"] = dto.Rotation;
}

void to_json(nlohmann::ordered_json& json, const DocBuilderDocumentDto& dto)
{
    json = nlohmann::ordered_json::object();
    // JSON text has to be UTF-8, which is what toStdString yields.
    json["Id"] = dto.Id.toStdString();
    json["Pages"] = BuildsArray(dto.Pages);
    json["FileName"] = dto.FileName.toStdString();
    json["FileDate"] = dto.FileDate.toStdString();
}

void to_json(nlohmann::ordered_json& json, const DocBuilderBuildDto& dto)
{
    json = nlohmann::ordered_json::object();
    json["Name"] = dto.Name.toStdString();
    json["Id"] = dto.Id.toStdString();
    json["Documents"] = BuildsArray(dto.Documents);
}

void to_json(nlohmann::ordered_json& json, const DocBuilderRootDto& dto)
{
    json = nlohmann::ordered_json::object();
    json["Builds"] = BuildsArray(dto.Builds);
}

void from_json(const nlohmann::json& json, DocBuilderPageDto& dto)
{
    dto.PageNumber = BuildsInt(json, "PageNumber");
    dto.Rotation = BuildsInt(json, "Rotation");
}

void from_json(const nlohmann::json& json, DocBuilderDocumentDto& dto)
{
    dto.Id = BuildsText(json, "Id");
    dto.Pages = BuildsList<DocBuilderPageDto>(json, "Pages");
    dto.FileName = BuildsText(json, "FileName");
    dto.FileDate = BuildsText(json, "FileDate");
}

void from_json(const nlohmann::json& json, DocBuilderBuildDto& dto)
{
    dto.Name = BuildsText(json, "Name");
    dto.Id = BuildsText(json, "Id");
    dto.Documents = BuildsList<DocBuilderDocumentDto>(json, "Documents");
}

void from_json(const nlohmann::json& json, DocBuilderRootDto& dto)
{
    dto.Builds = BuildsList<DocBuilderBuildDto>(json, "Builds");
}

} // namespace Kestrova::DocumentBuilder::Serialization
