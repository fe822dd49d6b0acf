/*
 * Checks the records that hold a document's view settings, first the markup list's part and then
 * the whole record around it. The markup list has an older layout with packed expanded flags and a
 * current one with a set of collapsed groups for each sort order; the converter takes either and
 * returns the current one. The tests separate three results of reading: a record, no record for
 * null or insufficient data, and a format error for values of the wrong kind.
 */
#include "Kv.App/Concepts/FileManagement/Disk/Services/MarkupMenuViewSettingsDto.h"

#include "Kv.Shared.Diagnostics/FormatException.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace Kestrova::Services::FileManagement {
namespace {

using Converter = MarkupMenuViewSettingsDeserializeConverter;
using Packed = ListBoolPackedSerialiseConverter;

TEST(MarkupMenuViewSettingsDtoTest, NewRecordsHaveTheSharedDefaults)
{
    const VersionedMarkupMenuViewSettingsDto base;
    EXPECT_EQ(base.Version, -1);
    EXPECT_EQ(base.SortOrder, MarkupMenuSortOrder::DateOldestFirst);
    EXPECT_EQ(base.SortOrder2, MarkupMenuSortOrder::PageLowToHigh);
    EXPECT_EQ(base.SortOrder3, MarkupMenuSortOrder::PageLowToHigh);
    EXPECT_FALSE(base.SearchText.has_value());

    const MarkupMenuViewSettingsDtoV2 v2;
    EXPECT_EQ(v2.Version, 2);
    // A set is present for each of the six sort orders from the start, though still empty.
    EXPECT_EQ(v2.CollapsedGroups.size(), 6);
    for (const auto& set : v2.CollapsedGroups)
        EXPECT_TRUE(set.isEmpty());
}

TEST(MarkupMenuViewSettingsDtoTest, FlagsPackLeastSignificantBitFirst)
{
    // The first flag goes into the lowest bit: true, false, true, true sets bits 0, 2 and 3, which
    // is 1 + 4 + 8 = 13.
    const QList<bool> flags{true, false, true, true};
    EXPECT_EQ(Packed::Pack(flags), QByteArray(1, char(13)));
    EXPECT_EQ(Packed::Write(flags), nlohmann::json(QByteArray(1, char(13)).toBase64().toStdString()));

    // Packing loses the number of flags, as whole bytes are stored: four flags come back as eight,
    // the rest false. The group count is kept beside them for this reason, and setting it to 4
    // below cuts the list back to the original.
    const auto back = Packed::Read(Packed::Write(flags));
    EXPECT_EQ(back, (QList<bool>{true, false, true, true, false, false, false, false}));

    MarkupMenuViewSettingsDtoV1 v1;
    v1.SetPackedGroupExpanded(back);
    v1.SetGroupCount(4);
    EXPECT_EQ(v1.PackedGroupExpanded(), flags);

    // Nine flags need a second byte, where the ninth takes the lowest bit.
    EXPECT_EQ(Packed::Pack(QList<bool>(9, true)), QByteArray("\xff\x01", 2));
    EXPECT_TRUE(Packed::Pack({}).isEmpty());
    // A number, null, an array or text that is not base64 reads as no flags at all and does not
    // throw; whether that is acceptable is decided by the group count.
    for (const auto& notText : {nlohmann::json(5), nlohmann::json(nullptr), nlohmann::json::array({true}),
                                nlohmann::json("not base64!")})
        EXPECT_TRUE(Packed::Read(notText).isEmpty()) << notText.dump();
}

QSet<QString> Collapsed(const MarkupMenuViewSettingsDtoV2& dto, MarkupMenuSortOrder order)
{
    return dto.CollapsedGroups.value(order);
}

TEST(MarkupMenuViewSettingsDtoTest, FirstLayoutRecordsBecomeCurrentOnes)
{
    struct Case
    {
        QList<bool> flags;
        int groupCount;
        QSet<QString> collapsed;
    };
    // Groups are numbered from 1 and a false flag means collapsed, so true, false, false gives "2"
    // and "3". The mark TouchedByUser is added only when some group is collapsed. In the third
    // case the count of 2 limits reading to the first two flags, so the false in fourth place has
    // no effect and only "1" is collapsed. No flags with a count of 0 is still a valid record.
    const Case cases[] = {
        {{true, false, false}, 3, {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("TouchedByUser")}},
        {{true, true, true}, 3, {}},
        {{false, true, true, false, true, true, true, true}, 2, {QStringLiteral("1"), QStringLiteral("TouchedByUser")}},
        {{}, 0, {}},
    };
    for (const auto& c : cases) {
        nlohmann::json v1 = {{"SortOrder", 2}, {"GroupCount", c.groupCount},
                             {"PackedGroupExpanded", Packed::Write(c.flags)}};
        const auto dto = Converter::ReadJson(v1);
        ASSERT_TRUE(dto.has_value()) << v1.dump();
        EXPECT_EQ(dto->Version, 2);
        EXPECT_EQ(dto->SortOrder, MarkupMenuSortOrder::AuthorAtoZ);
        EXPECT_EQ(dto->SortOrder2, MarkupMenuSortOrder::PageLowToHigh);
        // The old layout had a single list of flags, which is carried over to both page orders.
        // The date order checked below gets nothing from it.
        EXPECT_EQ(Collapsed(*dto, MarkupMenuSortOrder::PageLowToHigh), c.collapsed) << v1.dump();
        EXPECT_EQ(Collapsed(*dto, MarkupMenuSortOrder::PageHighToLow), c.collapsed) << v1.dump();
        EXPECT_TRUE(Collapsed(*dto, MarkupMenuSortOrder::DateNewestFirst).isEmpty());
    }
}

TEST(MarkupMenuViewSettingsDtoTest, FewerFlagsThanGroupsIsNoRecord)
{
    // One byte of flags holds eight; ten groups cannot be told apart.
    const nlohmann::json v1 = {{"GroupCount", 10}, {"PackedGroupExpanded", Packed::Write({false})}};
    EXPECT_FALSE(Converter::ReadJson(v1).has_value());
    // Missing flags count as none, which is too few for two groups, so this too gives no record
    // instead of a guess.
    const nlohmann::json noFlags = {{"GroupCount", 2}};
    EXPECT_FALSE(Converter::ReadJson(noFlags).has_value());
}

TEST(MarkupMenuViewSettingsDtoTest, CurrentRecordsRoundTrip)
{
    MarkupMenuViewSettingsDtoV2 dto;
    dto.SortOrder = MarkupMenuSortOrder::PageHighToLow;
    dto.SearchText = QStringLiteral("néw");
    dto.CollapsedGroups[MarkupMenuSortOrder::AuthorAtoZ] = {QStringLiteral("Ada"), MarkupMenuViewSettingsDtoV2::TouchedByUser};
    const nlohmann::json json = dto;
    // Sort orders are written by name as keys. A QSet has no order of its own, so this fixed array
    // requires the names to be written in a settled order.
    EXPECT_EQ(json["CollapsedGroups"]["AuthorAtoZ"], nlohmann::json::array({"Ada", "TouchedByUser"}));

    const auto back = Converter::ReadJson(json);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->SortOrder, MarkupMenuSortOrder::PageHighToLow);
    EXPECT_EQ(back->SearchText, QStringLiteral("néw"));
    EXPECT_EQ(back->CollapsedGroups, dto.CollapsedGroups);
}

TEST(MarkupMenuViewSettingsDtoTest, ValuesOfTheWrongKindAreFormatErrors)
{
    // In turn: a version as text, a number that names no sort order, an unknown order as key,
    // numbers where group names belong, a negative count, a number as search text, and a value
    // that is not an object.
    for (const auto& bad : {
             nlohmann::json{{"Version", "two"}},
             nlohmann::json{{"Version", 2}, {"SortOrder", 9}},
             nlohmann::json{{"Version", 2}, {"CollapsedGroups", {{"Nonsense", nlohmann::json::array()}}}},
             nlohmann::json{{"Version", 2}, {"CollapsedGroups", {{"PageLowToHigh", {1, 2}}}}},
             nlohmann::json{{"GroupCount", -1}},
             nlohmann::json{{"SearchText", 4}},
             nlohmann::json(7),
         })
        EXPECT_THROW((void)Converter::ReadJson(bad), Shared::Diagnostics::FormatException) << bad.dump();
    // Null stands for an absent record and is not an error, unlike the bare 7 above.
    EXPECT_FALSE(Converter::ReadJson(nlohmann::json(nullptr)).has_value());
}

} // namespace
} // namespace Kestrova::Services::FileManagement

#include "Kv.App/Concepts/FileManagement/Disk/Services/DocumentViewSettingsDto.h"

namespace Kestrova::Services::FileManagement {
namespace {

namespace Enumerations = Shared::Document::Enumerations;

TEST(DocumentViewSettingsDtoTest, ARecordRoundTripsAndMissingMembersKeepTheirDefaults)
{
    DocumentViewSettingsDto dto;
    // The values set here differ from the defaults checked further down, so a member that was not
    // written or read would show up as its default. The scale of 1.25 has an exact binary form,
    // which allows the plain comparison.
    dto.CurrentPage = 7;
    dto.Scale = 1.25;
    dto.DocLayoutMode = Enumerations::DocLayoutMode::Double;
    dto.SelectedOverlayMode = Enumerations::PageOverlayMode::Notebook;
    dto.AreAnnotationsVisible = false;
    const auto back = DocumentViewSettingsDto::Deserialize(dto.Serialize());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->CurrentPage, 7);
    EXPECT_EQ(back->Scale, 1.25);
    EXPECT_EQ(back->DocLayoutMode, Enumerations::DocLayoutMode::Double);
    EXPECT_EQ(back->SelectedOverlayMode, Enumerations::PageOverlayMode::Notebook);
    EXPECT_FALSE(back->AreAnnotationsVisible);
    EXPECT_EQ(back->MarkupMenu.Version, 2);

    // Only one member is given; the others have to come from the record's own defaults and not be
    // zeroed.
    const auto sparse = DocumentViewSettingsDto::Deserialize(R"({"CurrentPage": 3})");
    ASSERT_TRUE(sparse.has_value());
    EXPECT_EQ(sparse->CurrentPage, 3);
    EXPECT_EQ(sparse->DocLayoutMode, Enumerations::DocLayoutMode::SingleContinuous);
    EXPECT_EQ(sparse->PageFitMode, Enumerations::PageFitMode::FitPage);
    EXPECT_TRUE(sparse->AreAnnotationsVisible);
    EXPECT_EQ(sparse->Scale, 1.0);
}

TEST(DocumentViewSettingsDtoTest, AFirstLayoutMarkupListIsConvertedInsideTheRecord)
{
    // The byte has only its lowest bit set, so group 1 is expanded and groups 2 and 3 are
    // collapsed. The markup list carries no version here, and its sort order 4 is PageLowToHigh.
    const QByteArray text = QByteArray(R"({"MarkupMenu": {"SortOrder": 4, "GroupCount": 3, "PackedGroupExpanded": ")") +
                            QByteArray(1, char(0b001)).toBase64() + R"("}})";
    const auto dto = DocumentViewSettingsDto::Deserialize(text);
    ASSERT_TRUE(dto.has_value());
    EXPECT_EQ(dto->MarkupMenu.SortOrder, MarkupMenuSortOrder::PageLowToHigh);
    EXPECT_EQ(dto->MarkupMenu.CollapsedGroups.value(MarkupMenuSortOrder::PageHighToLow),
              (QSet<QString>{QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("TouchedByUser")}));
}

TEST(DocumentViewSettingsDtoTest, EmptyTextIsNoRecordAndBrokenTextAFormatError)
{
    EXPECT_FALSE(DocumentViewSettingsDto::Deserialize("").has_value());
    EXPECT_FALSE(DocumentViewSettingsDto::Deserialize("null").has_value());
    // A cut-off object, an array instead of an object, a number outside the layout modes, text for
    // a number, and a page number far beyond the range of an integer. The last must be refused and
    // not wrapped or cut to fit.
    for (const char* bad : {"{", "[1]", R"({"DocLayoutMode": 99})", R"({"Scale": "big"})", R"({"CurrentPage": 1e40})"})
        EXPECT_THROW((void)DocumentViewSettingsDto::Deserialize(bad), Shared::Diagnostics::FormatException) << bad;
}

} // namespace
} // namespace Kestrova::Services::FileManagement
