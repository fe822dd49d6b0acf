/*
 * Reads, converts and writes the stored view settings of the markup list. ReadJson picks the
 * layout by whether "Version" is present: a record with it is read straight into the V2 type, one
 * without it goes through the V1 type and ConvertV1ToV2. Both paths share ReadBase for the common
 * members, and a value of the wrong kind ends in a FormatException that names its member. The
 * packed flag converter serves the V1 path, where the group count has to be set before the flags
 * so that padding bits are cut off. to_json writes the V2 form, with sort orders as numbers but
 * collapsed groups keyed by sort order name.
 */
#include "Kv.App/Concepts/FileManagement/Disk/Services/MarkupMenuViewSettingsDto.h"

#include "Kv.Shared.Diagnostics/FormatException.h"

#include <nlohmann/json.hpp>

#include <array>

namespace Kestrova::Services::FileManagement {

using Shared::Diagnostics::FormatException;

namespace {

// The V2 constructor and SortOrderNamed both walk this list, so a new sort order has to be added
// here, in SortOrderName and in the upper bound of SortOrderOf; otherwise its groups cannot be
// read back.
constexpr std::array<MarkupMenuSortOrder, 6> AllSortOrders{
    MarkupMenuSortOrder::DateNewestFirst, MarkupMenuSortOrder::DateOldestFirst, MarkupMenuSortOrder::AuthorAtoZ,
    MarkupMenuSortOrder::AuthorZtoA,      MarkupMenuSortOrder::PageLowToHigh,   MarkupMenuSortOrder::PageHighToLow,
};

// Being noreturn, it lets callers use the checked value right after the call, as ReadJson does
// with the optional sort order.
[[noreturn]] void BadMarkupMenuMember(const char* member)
{
    throw FormatException(QStringLiteral("The view settings member '%1' is not valid.").arg(QLatin1String(member)));
}

// The range is checked on the 64-bit number before the cast, so a value such as 6 or -1 is refused
// rather than turned into an enum value without a name. Text, null and fractions are refused too.
MarkupMenuSortOrder SortOrderOf(const nlohmann::json& value, const char* member)
{
    if (!value.is_number_integer())
        BadMarkupMenuMember(member);
    const auto number = value.get<std::int64_t>();
    if (number < 0 || number > 5)
        BadMarkupMenuMember(member);
    return static_cast<MarkupMenuSortOrder>(number);
}

// The inverse of SortOrderName for the six known orders. The match is exact, case included; an
// unknown name gives none, which ReadJson treats as an invalid member.
std::optional<MarkupMenuSortOrder> SortOrderNamed(const std::string& name)
{
    for (const auto order : AllSortOrders) {
        if (SortOrderName(order).toStdString() == name)
            return order;
    }
    return std::nullopt;
}

// A missing member keeps the default already in dto. A null sort order is an error, while a null
// SearchText counts as absent and leaves the optional empty, which is distinct from an empty text.
void ReadBase(const nlohmann::json& json, VersionedMarkupMenuViewSettingsDto& dto)
{
    if (const auto it = json.find("SortOrder"); it != json.end())
        dto.SortOrder = SortOrderOf(*it, "SortOrder");
    if (const auto it = json.find("SortOrder2"); it != json.end())
        dto.SortOrder2 = SortOrderOf(*it, "SortOrder2");
    if (const auto it = json.find("SortOrder3"); it != json.end())
        dto.SortOrder3 = SortOrderOf(*it, "SortOrder3");
    if (const auto it = json.find("SearchText"); it != json.end() && !it->is_null()) {
        if (!it->is_string())
            BadMarkupMenuMember("SearchText");
        dto.SearchText = QString::fromStdString(it->get<std::string>());
    }
}

} // namespace

// Stored in the same set as the group keys. The conversion from V1 makes keys of digits only, so
// the mark cannot clash with those.
const QString MarkupMenuViewSettingsDtoV2::TouchedByUser = QStringLiteral("TouchedByUser");

// These names are the keys of CollapsedGroups in the stored record, so renaming one makes records
// already written with the old name fail to read.
QString SortOrderName(MarkupMenuSortOrder order)
{
    switch (order) {
    case MarkupMenuSortOrder::DateNewestFirst:
        return QStringLiteral("DateNewestFirst");
    case MarkupMenuSortOrder::DateOldestFirst:
        return QStringLiteral("DateOldestFirst");
    case MarkupMenuSortOrder::AuthorAtoZ:
        return QStringLiteral("AuthorAtoZ");
    case MarkupMenuSortOrder::AuthorZtoA:
        return QStringLiteral("AuthorZtoA");
    case MarkupMenuSortOrder::PageLowToHigh:
        return QStringLiteral("PageLowToHigh");
    case MarkupMenuSortOrder::PageHighToLow:
        return QStringLiteral("PageHighToLow");
    }
    // Reached only by a value outside the enum; its number is returned, which SortOrderNamed would
    // not accept.
    return QString::number(static_cast<int>(order));
}

// With a count of 3, the 8 flags unpacked from one byte shrink to 3. While the count is 0 nothing
// is cut, so a reader sets the count first.
void MarkupMenuViewSettingsDtoV1::SetPackedGroupExpanded(QList<bool> value)
{
    if (_groupCount > 0 && value.size() > _groupCount)
        value.resize(_groupCount);
    _packedGroupExpanded = std::move(value);
}

// Covers the other order of calls: flags that are already present are cut when the count arrives.
// It never pads, so too few flags stay visible to ConvertV1ToV2.
void MarkupMenuViewSettingsDtoV1::SetGroupCount(std::int32_t value)
{
    _groupCount = value;
    if (!_packedGroupExpanded.isEmpty() && value >= 0 && _packedGroupExpanded.size() > value)
        _packedGroupExpanded.resize(value);
}

// Gives each sort order an empty set, so a fresh record lists all six and a read record keeps an
// empty set for orders it does not mention.
MarkupMenuViewSettingsDtoV2::MarkupMenuViewSettingsDtoV2()
{
    Version = CurrentVersion;
    for (const auto order : AllSortOrders)
        CollapsedGroups.insert(order, {});
}

// The size rounds up to whole bytes: 3 flags take 1 byte, 9 take 2. The flags true, false, true
// set bits 0 and 2, giving the byte 5. Work is done on unsigned char because char may be signed.
QByteArray ListBoolPackedSerialiseConverter::Pack(const QList<bool>& flags)
{
    QByteArray bytes((flags.size() + 7) / 8, '\0');
    for (qsizetype i = 0; i < flags.size(); ++i) {
        if (flags[i])
            bytes[i / 8] = static_cast<char>(static_cast<unsigned char>(bytes[i / 8]) | (1u << (i % 8)));
    }
    return bytes;
}

// The number of flags packed is not stored, so 3 packed flags come back as 8, the last 5 false.
// The caller has to cut them to the real count.
QList<bool> ListBoolPackedSerialiseConverter::Unpack(const QByteArray& bytes)
{
    QList<bool> flags;
    flags.reserve(bytes.size() * 8);
    for (const char byte : bytes) {
        for (int bit = 0; bit < 8; ++bit)
            flags.push_back((static_cast<unsigned char>(byte) >> bit) & 1u);
    }
    return flags;
}

nlohmann::json ListBoolPackedSerialiseConverter::Write(const QList<bool>& flags)
{
    return Pack(flags).toBase64().toStdString();
}

QList<bool> ListBoolPackedSerialiseConverter::Read(const nlohmann::json& token)
{
    if (!token.is_string())
        return {};
    // Aborting on errors makes malformed text give no flags at all, where lenient decoding would
    // skip bad characters and shift the flags that follow.
    const auto decoded = QByteArray::fromBase64Encoding(QByteArray::fromStdString(token.get<std::string>()),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return {};
    return Unpack(*decoded);
}

// A null token gives none, whereas any other token that is not an object throws.
std::optional<MarkupMenuViewSettingsDtoV2> MarkupMenuViewSettingsDeserializeConverter::ReadJson(const nlohmann::json& token)
{
    if (token.is_null())
        return std::nullopt;
    if (!token.is_object())
        BadMarkupMenuMember("MarkupMenu");
    if (token.contains("Version")) {
        MarkupMenuViewSettingsDtoV2 dto;
        const auto& version = token["Version"];
        if (!version.is_number_integer())
            BadMarkupMenuMember("Version");
        dto.Version = static_cast<std::int32_t>(version.get<std::int64_t>());
        ReadBase(token, dto);
        // A missing or null member leaves the empty sets from the constructor. One unknown sort
        // order name, or one key that is not a string, rejects the whole record.
        if (const auto it = token.find("CollapsedGroups"); it != token.end() && !it->is_null()) {
            if (!it->is_object())
                BadMarkupMenuMember("CollapsedGroups");
            for (const auto& [name, keys] : it->items()) {
                const auto order = SortOrderNamed(name);
                if (!order || !keys.is_array())
                    BadMarkupMenuMember("CollapsedGroups");
                QSet<QString> set;
                for (const auto& key : keys) {
                    if (!key.is_string())
                        BadMarkupMenuMember("CollapsedGroups");
                    set.insert(QString::fromStdString(key.get<std::string>()));
                }
                dto.CollapsedGroups.insert(*order, std::move(set));
            }
        }
        return dto;
    }
    MarkupMenuViewSettingsDtoV1 v1;
    ReadBase(token, v1);
    if (const auto it = token.find("GroupCount"); it != token.end()) {
        // The sign and the upper bound are tested at 64 bits, before the narrowing cast could
        // change the number.
        if (!it->is_number_integer() || it->get<std::int64_t>() < 0 || it->get<std::int64_t>() > INT32_MAX)
            BadMarkupMenuMember("GroupCount");
        v1.SetGroupCount(static_cast<std::int32_t>(it->get<std::int64_t>()));
    }
    // Comes after the count so that the setter drops the padding: with a GroupCount of 3, "BQ=="
    // decodes to the byte 5, unpacks to 8 flags and is kept as true, false, true.
    if (const auto it = token.find("PackedGroupExpanded"); it != token.end())
        v1.SetPackedGroupExpanded(ListBoolPackedSerialiseConverter::Read(*it));
    return ConvertV1ToV2(v1);
}

std::optional<MarkupMenuViewSettingsDtoV2>
MarkupMenuViewSettingsDeserializeConverter::ConvertV1ToV2(const MarkupMenuViewSettingsDtoV1& dtoV1)
{
    // Fewer flags than groups cannot say which groups were collapsed.
    if (dtoV1.PackedGroupExpanded().size() < dtoV1.GroupCount())
        return std::nullopt;
    MarkupMenuViewSettingsDtoV2 dto;
    dto.SortOrder = dtoV1.SortOrder;
    bool anyCollapsed = false;
    // Group i becomes the key of page i + 1, so flags true, false, true collapse page "2". Both
    // page orders get the same keys, as the groups are the same pages in either direction.
    for (std::int32_t i = 0; i < dtoV1.GroupCount(); ++i) {
        if (dtoV1.PackedGroupExpanded()[i])
            continue;
        anyCollapsed = true;
        const QString page = QString::number(i + 1);
        dto.CollapsedGroups[MarkupMenuSortOrder::PageLowToHigh].insert(page);
        dto.CollapsedGroups[MarkupMenuSortOrder::PageHighToLow].insert(page);
    }
    // The mark is added only when something was collapsed; a record with all groups expanded
    // converts to empty sets.
    if (anyCollapsed) {
        dto.CollapsedGroups[MarkupMenuSortOrder::PageLowToHigh].insert(MarkupMenuViewSettingsDtoV2::TouchedByUser);
        dto.CollapsedGroups[MarkupMenuSortOrder::PageHighToLow].insert(MarkupMenuViewSettingsDtoV2::TouchedByUser);
    }
    return dto;
}

void to_json(nlohmann::json& json, const MarkupMenuViewSettingsDtoV2& dto)
{
    json = nlohmann::json::object();
    json["Version"] = dto.Version;
    json["SortOrder"] = static_cast<int>(dto.SortOrder);
    json["SortOrder2"] = static_cast<int>(dto.SortOrder2);
    json["SortOrder3"] = static_cast<int>(dto.SortOrder3);
    json["SearchText"] = dto.SearchText ? nlohmann::json(dto.SearchText->toStdString()) : nlohmann::json(nullptr);
    auto groups = nlohmann::json::object();
    for (auto it = dto.CollapsedGroups.cbegin(); it != dto.CollapsedGroups.cend(); ++it) {
        // QSet has no defined order, so the keys are sorted to make equal settings give equal
        // text. The sort is by text: "10" comes before "2".
        QStringList keys(it.value().cbegin(), it.value().cend());
        keys.sort();
        auto array = nlohmann::json::array();
        for (const auto& key : keys)
            array.push_back(key.toStdString());
        groups[SortOrderName(it.key()).toStdString()] = std::move(array);
    }
    json["CollapsedGroups"] = std::move(groups);
}

} // namespace Kestrova::Services::FileManagement
