#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

#include <cstdint>
#include <optional>

namespace Kestrova::Services::FileManagement {

enum class MarkupMenuSortOrder : std::int32_t
{
    DateNewestFirst = 0,
    DateOldestFirst = 1,
    AuthorAtoZ = 2,
    AuthorZtoA = 3,
    PageLowToHigh = 4,
    PageHighToLow = 5,
};

// What both layouts of the markup list's record share.
struct VersionedMarkupMenuViewSettingsDto
{
    std::int32_t Version = -1;
    MarkupMenuSortOrder SortOrder = MarkupMenuSortOrder::DateOldestFirst;
    MarkupMenuSortOrder SortOrder2 = MarkupMenuSortOrder::PageLowToHigh;
    MarkupMenuSortOrder SortOrder3 = MarkupMenuSortOrder::PageLowToHigh;
    std::optional<QString> SearchText;
};

// The first layout, only ever read: one expanded flag per page group.
class MarkupMenuViewSettingsDtoV1 : public VersionedMarkupMenuViewSettingsDto
{
public:
    const QList<bool>& PackedGroupExpanded() const { return _packedGroupExpanded; }
    // Keeps only the first GroupCount flags while GroupCount is above 0.
    void SetPackedGroupExpanded(QList<bool> value);
    std::int32_t GroupCount() const { return _groupCount; }
    // Trims a non-empty flag list to the new count.
    void SetGroupCount(std::int32_t value);

private:
    QList<bool> _packedGroupExpanded;
    std::int32_t _groupCount = 0;
};

// The current layout: per sort order, the keys of the collapsed groups.
struct MarkupMenuViewSettingsDtoV2 : VersionedMarkupMenuViewSettingsDto
{
    static constexpr std::int32_t CurrentVersion = 2;
    // Marks a sort order under which the user changed the collapse state.
    static const QString TouchedByUser;

    MarkupMenuViewSettingsDtoV2();

    QMap<MarkupMenuSortOrder, QSet<QString>> CollapsedGroups;
};

// Flags packed 8 to a byte, entry i in bit i mod 8 (least significant first)
// of byte i div 8, written as Base64. Reading gives every bit of every byte,
// padding included; anything but a string reads as no flags.
class ListBoolPackedSerialiseConverter
{
public:
    static QByteArray Pack(const QList<bool>& flags);
    static QList<bool> Unpack(const QByteArray& bytes);
    static nlohmann::json Write(const QList<bool>& flags);
    static QList<bool> Read(const nlohmann::json& token);
};

// Reads the markup list's member: a record with "Version" is the current
// layout, one without is the first, converted. None when the first layout
// cannot be converted (fewer flags than groups). Throws FormatException
// naming the member for values of the wrong kind.
class MarkupMenuViewSettingsDeserializeConverter
{
public:
    static std::optional<MarkupMenuViewSettingsDtoV2> ReadJson(const nlohmann::json& token);
    static std::optional<MarkupMenuViewSettingsDtoV2> ConvertV1ToV2(const MarkupMenuViewSettingsDtoV1& dtoV1);
};

void to_json(nlohmann::json& json, const MarkupMenuViewSettingsDtoV2& dto);
QString SortOrderName(MarkupMenuSortOrder order);

} // namespace Kestrova::Services::FileManagement
