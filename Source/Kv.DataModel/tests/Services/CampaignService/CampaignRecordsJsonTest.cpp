/*
 * Checks the JSON that campaign records write: member names and their order, figures derived from
 * counts, and personal values that must be null or absent. Most tests fill an input struct, build
 * a record from it and compare what ToJson returns under given settings. Order can be compared
 * because the result is read as ordered_json, which keeps members as they were inserted. The
 * receivers depend on these names and values, so a change in a record's layout has to be matched
 * here.
 */
#include "Kv.DataModel/Services/CampaignService/Amplitude/AmplitudeClient.h"
#include "Kv.DataModel/Services/CampaignService/CampaignEventData.h"
#include "Kv.DataModel/Services/CampaignService/CampaignUserData.h"
#include "Kv.DataModel/Services/CampaignService/TrackUserSessionData.h"
#include "Kv.DataModel/Services/CampaignService/Vero/VeroClient.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace campaign_records_json_test {

using namespace Kestrova;
using namespace Kestrova::Services::CampaignService;
using Kestrova::Services::CampaignService::Vero::VeroClient;

// The flag decides how member names that come from data are written: true turns "NewToolbar" into
// "newToolbar", false leaves it as it is.
const CampaignJsonSettings kCamel{true};
const CampaignJsonSettings kKeepExtensions{false};

// Lists only the top-level keys, in the order written. The value must be an object, since key()
// throws on the elements of other kinds.
std::vector<std::string> Names(const nlohmann::ordered_json& json)
{
    std::vector<std::string> names;
    for (auto it = json.begin(); it != json.end(); ++it)
        names.push_back(it.key());
    return names;
}

// Fills every personal field the privacy tests look for, so a null or missing member in the output
// means that the record withheld it.
CampaignUserInfo TestUser()
{
    CampaignUserInfo info;
    info.Email = QStringLiteral("ada.lovelace@example.org");
    info.FirstName = QStringLiteral("Ada");
    info.LastName = QStringLiteral("Lovelace");
    info.Company = QStringLiteral("Analytical Engines");
    info.Industry = QStringLiteral("Education");
    info.EraserCount = 3;
    info.PartialEraserCount = 1;
    info.ToolbarDockState = Enumerations::ToolbarDockState::DockedTop;
    info.CurrentTheme = QStringLiteral("DarkMode");
    info.DashboardDocumentView = QStringLiteral("Grid");
    // A fixed offset of 3600 seconds makes the expected text end in +01:00 whatever time zone the
    // machine is in.
    info.LastAcceptedTermsAndConditions = QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5), Qt::OffsetFromUTC, 3600);
    return info;
}

// A leading run of capitals is lowered, except for its last letter when a small letter follows. In
// "URLValue" the run is U, R, L, V; V starts the next word and stays, giving "urlValue". "ID" has
// no small letter after it and becomes "id". An empty name stays empty.
TEST(CampaignRecordsJsonTest, CamelCaseFollowsTheLeadingCapitalsRule)
{
    const std::vector<std::pair<QString, QString>> cases{
        {"UwpEraserCount", "uwpEraserCount"}, {"PdfIndustry", "pdfIndustry"}, {"URLValue", "urlValue"},
        {"ID", "id"}, {"Platform", "platform"}, {"already", "already"}, {"ToolPenUseCount", "toolPenUseCount"},
        {"", ""}};
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(CampaignCamelCase(name), expected) << name.toStdString();
}

TEST(CampaignRecordsJsonTest, EraserSharesComeFromTheCounts)
{
    struct Row
    {
        int Stroke, Partial, Total;
        double PartialShare, StrokeShare;
    };
    // With 3 stroke and 1 partial use, the total is 4 and the shares are 25 and 75. The zero row
    // needs shares of 0, where a plain division would give NaN. The last row checks a share that
    // does not come out even: 2 of 3 is 200/3.
    for (const Row& row : {Row{3, 1, 4, 25, 75}, Row{0, 0, 0, 0, 0}, Row{0, 2, 2, 100, 0}, Row{1, 2, 3, 200.0 / 3, 100.0 / 3}}) {
        CampaignUserInfo info;
        info.EraserCount = row.Stroke;
        info.PartialEraserCount = row.Partial;
        const CampaignUserData data(info);
        EXPECT_EQ(data.Figures().UwpTotalEraserCount, row.Total);
        EXPECT_DOUBLE_EQ(data.Figures().UwpPartialEraserPercentage, row.PartialShare);
        EXPECT_DOUBLE_EQ(data.Figures().UwpStrokeEraserPercentage, row.StrokeShare);
        // The private record works out its shares as well, and they must agree with the public
        // one.
        const CampaignUserDataPrivate privateData(info);
        EXPECT_DOUBLE_EQ(privateData.Figures().UwpPartialEraserPercentage, row.PartialShare);
    }
}

TEST(CampaignRecordsJsonTest, InputSharesAreFractionsOfTheTotal)
{
    struct Row
    {
        int Pen, Touch, Mouse;
        float PenShare, TouchShare, MouseShare;
    };
    // These shares run from 0 to 1, unlike the eraser shares, which run to 100: 2 pen uses of 4
    // give 0.5. With no input at all each share is 0.
    for (const Row& row : {Row{2, 1, 1, 0.5f, 0.25f, 0.25f}, Row{0, 0, 0, 0, 0, 0}, Row{0, 0, 4, 0, 0, 1}}) {
        TrackUserSessionInputs in;
        in.PenUseCount = row.Pen;
        in.TouchUseCount = row.Touch;
        in.MouseUseCount = row.Mouse;
        const TrackUserSessionData data(in);
        EXPECT_EQ(data.TotalInputUseCount(), row.Pen + row.Touch + row.Mouse);
        EXPECT_FLOAT_EQ(data.PenUsePercentage(), row.PenShare);
        EXPECT_FLOAT_EQ(data.TouchUsePercentage(), row.TouchShare);
        EXPECT_FLOAT_EQ(data.MouseUsePercentage(), row.MouseShare);
    }
}

TEST(CampaignRecordsJsonTest, UseCountMembersKeepOrCamelCaseTheirNames)
{
    TrackUserSessionInputs in;
    in.Location = QStringLiteral("Start");
    // This member's name comes from the map's key and not from a declared field, so the settings
    // decide its spelling.
    in.UseCounts = {{QStringLiteral("ToolPenUseCount"), 12}};
    const TrackUserSessionData data(in);
    // The two clients write the same key differently: Vero's settings keep it and Amplitude's make
    // it camel case.
    EXPECT_EQ(data.ToJson(VeroClient::JsonSettings())["ToolPenUseCount"], 12);
    EXPECT_EQ(data.ToJson(AmplitudeClient::JsonSettings())["toolPenUseCount"], 12);
    // The camel-case name replaces the original one, so the count is not written twice.
    EXPECT_FALSE(data.ToJson(kCamel).contains("ToolPenUseCount"));

    const TrackUserSessionData none(TrackUserSessionInputs{});
    const auto names = Names(none.ToJson(kCamel));
    // With an empty map only the declared members remain, the same 26 that SessionMembersInOrder
    // lists. A new declared member changes both tests.
    EXPECT_EQ(names.size(), 26u);
    EXPECT_EQ(names.back(), "toolbarState");
    EXPECT_EQ(none.ToJson(kCamel)["dynamicUseCountProperties"], nullptr) << "the map has no member of its own";
}

TEST(CampaignRecordsJsonTest, SessionMembersInOrder)
{
    TrackUserSessionInputs in;
    // 1 internal and 2 wired displays add up to the total of 3 checked below; the other two
    // display counts keep their defaults.
    in.InternalDisplayCount = 1;
    in.WiredDisplayCount = 2;
    // 3 physical strokes of 4 in all give the share of 0.75 checked below.
    in.KeyboardStrokesPhysical = 3;
    in.KeyboardStrokesSoftware = 1;
    const TrackUserSessionData data(in);
    const std::vector<std::string> expected{"platform", "sessionEventLocation", "penUseCount", "touchUseCount",
                                            "mouseUseCount", "totalInputUseCount", "penUsePercentage",
                                            "touchUsePercentage", "mouseUsePercentage", "touchCapable", "penConnected",
                                            "mouseConnected", "keyboardStrokesPhysical", "keyboardStrokesSoftware",
                                            "totalKeyboardStrokes", "keyboardStrokesPhysicalPercentage",
                                            "keyboardStrokesSoftwarePercentage", "totalDisplayConnected",
                                            "internalDisplayCount", "virtualDisplayCount", "wiredDisplayCount",
                                            "wirelessDisplayCount", "releaseType", "msixCampaignId",
                                            "useAnnotationSnapping", "toolbarState"};
    const auto json = data.ToJson(kCamel);
    EXPECT_EQ(Names(json), expected);
    EXPECT_EQ(json["totalDisplayConnected"], 3);
    EXPECT_FLOAT_EQ(json["keyboardStrokesPhysicalPercentage"].get<float>(), 0.75f);
    EXPECT_EQ(json["platform"], CampaignPlatform);
}

TEST(CampaignRecordsJsonTest, ThePlatformIsTheValueTheReceiversFilterOn)
{
    // The receivers' dashboards select on this exact text: it never follows the build's platform.
    EXPECT_STREQ(CampaignPlatform, "UWP");
    // The plain base record carries the platform too, not just the session record.
    EXPECT_EQ(CampaignEventData().ToJson(kCamel)["platform"], CampaignPlatform);
}

TEST(CampaignRecordsJsonTest, PublicUserDataNeverHoldsTheAddress)
{
    const CampaignUserData data(TestUser());
    const auto json = data.ToJson(kCamel);
    const std::vector<std::string> expected{
        "pdfIndustry", "pdfActivePen", "pdfDefaultAppName", "pdfIsKestrovaDefault", "email", "pdfDomain",
        "uwpDefaultPenCount", "uwpEraserCount", "uwpPartialEraserCount", "uwpTotalEraserCount",
        "uwpPartialEraserPercentage", "uwpStrokeEraserPercentage", "uwpHasCustomizedTool", "uwpHasAddedToolToToolbar",
        "uwpReleaseType", "uwpDashboardDocumentView", "uwpRadialMenuEnabled", "uwpAutoDismissChromeEnabled",
        "uwpToolbarPosition", "uwpCurrentTheme", "uwpMsixCampaignId", "uwpChromeSetting",
        "uwpLastAcceptedTermsAndConditions"};
    EXPECT_EQ(Names(json), expected);
    // The member stays in its place with a null value; dropping it would break the order checked
    // above.
    EXPECT_TRUE(json["email"].is_null());
    // Only the text after the @ is kept from the address.
    EXPECT_EQ(json["pdfDomain"], "example.org");
    EXPECT_EQ(json["uwpToolbarPosition"], "DockedTop");
    EXPECT_EQ(json["uwpReleaseType"], "Store");
    // Milliseconds are written even when they are zero, and the offset is kept instead of being
    // converted to UTC.
    EXPECT_EQ(json["uwpLastAcceptedTermsAndConditions"], "2026-01-02T03:04:05.000+01:00");
    // Searches the whole text, so the part before the @ is caught under any member, not just under
    // email.
    EXPECT_EQ(json.dump().find("ada.lovelace"), std::string::npos);

    // Nothing follows the @ here, so the domain is an empty string and not null.
    CampaignUserInfo invalid;
    invalid.Email = QStringLiteral("ada@");
    EXPECT_EQ(CampaignUserData(invalid).ToJson(kCamel)["pdfDomain"], "");
}

TEST(CampaignRecordsJsonTest, PrivateUserDataHoldsNoNameNorCompany)
{
    const auto info = TestUser();
    const auto json = CampaignUserDataPrivate(info).ToJson(kCamel);
    const auto names = Names(json);
    // The public record has 23 members. Without email and pdfDomain 21 are left, and lastName,
    // firstName and company bring them to 24. It is an ASSERT because the next check reads the
    // first four names.
    ASSERT_EQ(names.size(), 24u);
    EXPECT_EQ((std::vector<std::string>(names.begin(), names.begin() + 4)),
              (std::vector<std::string>{"lastName", "firstName", "company", "pdfIndustry"}));
    // The three members are written but hold null, although TestUser sets all of them.
    EXPECT_TRUE(json["lastName"].is_null());
    EXPECT_TRUE(json["firstName"].is_null());
    EXPECT_TRUE(json["company"].is_null());
    EXPECT_FALSE(json.contains("email"));
    EXPECT_FALSE(json.contains("pdfDomain"));
    const std::string text = json.dump();
    // The domain is on this list as well: the public record may carry it, the private one may not.
    for (const char* secret : {"Ada", "Lovelace", "Analytical", "example.org"})
        EXPECT_EQ(text.find(secret), std::string::npos) << secret;
}

TEST(CampaignRecordsJsonTest, EventRecordsWriteThePlatformFirstThenTheirOwn)
{
    // The key becomes a member name of the A/B test record, so it follows the same spelling rule
    // as the use counts.
    QVariantMap experiments;
    experiments[QStringLiteral("NewToolbar")] = 2;
    // Each record is held through a pointer to the base type, so the loop also shows that ToJson
    // reaches the derived record's own members.
    const std::vector<std::pair<std::shared_ptr<CampaignEventData>, std::vector<std::string>>> cases{
        {std::make_shared<CampaignEventData>(), {"platform"}},
        {std::make_shared<TrackSaveOptions>(true, false), {"platform", "compressed", "onlyAnnotatedPages"}},
        {std::make_shared<TrackLocationData>(QStringLiteral("Recents")), {"platform", "location"}},
        {std::make_shared<TrackMakeAppDefaultData>(QStringLiteral("a"), QStringLiteral("pdf")), {"platform", "action", "fileType"}},
        {std::make_shared<TrackAnnotationCountData>(QStringLiteral("d"), 4), {"platform", "documentId", "annotationCount"}},
        {std::make_shared<TrackShareLinkCopiedData>(QStringLiteral("Reader")), {"platform", "permissionLevel", "shareLinkId"}},
        {std::make_shared<TrackBannerClickData>(), {"platform", "campaign"}},
        {std::make_shared<TrackInstalledEventData>(QStringLiteral("c1")), {"platform", "campaignId"}},
        {std::make_shared<TrackAbTestData>(QStringLiteral("e"), experiments), {"platform", "experimentName", "newToolbar"}},
        {std::make_shared<TrackCloudToolRequestData>(QStringLiteral("Redaction")), {"platform", "toolType"}},
        {std::make_shared<TrackChromeSettingData>(QStringLiteral("Compact")), {"platform", "chromeSetting"}},
    };
    for (const auto& [record, names] : cases) {
        const auto json = record->ToJson(kCamel);
        EXPECT_EQ(Names(json), names) << json.dump();
        EXPECT_EQ(json["platform"], CampaignPlatform);
    }
    // No link id is given to this record, yet the member is written, as null.
    EXPECT_TRUE(TrackShareLinkCopiedData(QStringLiteral("Owner")).ToJson(kCamel)["shareLinkId"].is_null());
    // The record takes no arguments, so this text is its own fixed value.
    EXPECT_EQ(TrackBannerClickData().ToJson(kCamel)["campaign"], "iOSLaunch");
    // The same data as in the table above, where camel case gave "newToolbar"; with the flag off
    // the key keeps its capital.
    EXPECT_EQ(TrackAbTestData(QStringLiteral("e"), experiments).ToJson(kKeepExtensions)["NewToolbar"], 2);
}

} // namespace campaign_records_json_test
