/*
 * Derives usage figures from a collected CampaignUserInfo and writes them as two different JSON
 * records. CampaignUserFigures copies or computes the values in its constructor, and both record
 * classes hold one, so their figures agree for the same profile. CampaignUserData adds the e-mail
 * domain, while CampaignUserDataPrivate adds name and company members that stay null. A new figure
 * has to be added to the struct, its constructor and each ToJson that should send it.
 */
#include "Kv.DataModel/Services/CampaignService/CampaignUserData.h"

#include "Kv.Shared.Types/EnumName.h"
#include "Kv.Shared.Types/StringExtensions.h"

namespace Kestrova::Services::CampaignService {

namespace {

double CampaignUserShare(std::int32_t part, std::int32_t total)
{
    return total == 0 ? 0.0 : 100.0 * static_cast<double>(part) / static_cast<double>(total);
}

} // namespace

// Each member is computed from info and not from another member, so the order of the initializers
// does not affect the result. With 3 erasers and 1 partial eraser the total is 4, the partial
// share 25 and the stroke share 75. With none of either, both shares are 0 and do not add up to
// 100.
CampaignUserFigures::CampaignUserFigures(const CampaignUserInfo& info)
    : PdfIndustry(info.Industry)
    , PdfActivePen(info.IsActivePen)
    , PdfDefaultAppName(info.DefaultPdfAppName)
    , PdfIsKestrovaDefault(info.IsKestrovaDefault)
    , UwpDefaultPenCount(info.DefaultPenCount)
    , UwpEraserCount(info.EraserCount)
    , UwpPartialEraserCount(info.PartialEraserCount)
    , UwpTotalEraserCount(info.EraserCount + info.PartialEraserCount)
    , UwpPartialEraserPercentage(CampaignUserShare(info.PartialEraserCount, info.EraserCount + info.PartialEraserCount))
    , UwpStrokeEraserPercentage(CampaignUserShare(info.EraserCount, info.EraserCount + info.PartialEraserCount))
    , UwpHasCustomizedTool(info.HasCustomizedTool)
    , UwpHasAddedToolToToolbar(info.HasAddedToolToToolbar)
    , UwpReleaseType(Shared::Types::EnumName(info.ReleaseType))
    , UwpDashboardDocumentView(info.DashboardDocumentView)
    , UwpRadialMenuEnabled(info.IsRadialMenuEnabled)
    , UwpAutoDismissChromeEnabled(info.IsAutoDismissChrome)
    , UwpToolbarPosition(Shared::Types::EnumName(info.ToolbarDockState))
    , UwpCurrentTheme(info.CurrentTheme)
    , UwpMsixCampaignId(info.MsixCampaignId)
    , UwpChromeSetting(info.ChromeSetting)
    , UwpLastAcceptedTermsAndConditions(info.LastAcceptedTermsAndConditions)
{
}

// The address is read only to take its domain. _email is left out of the initializers on purpose
// of the record's rule and so stays null.
CampaignUserData::CampaignUserData(const CampaignUserInfo& info)
    : _figures(info)
    , _pdfDomain(Shared::Types::StringExtensions::GetEmailAddressDomain(info.Email))
{
}

// Only Property is used here, and it ignores CamelCaseExtensionNames, so the output is the same
// for either value of that setting.
nlohmann::ordered_json CampaignUserData::ToJson(const CampaignJsonSettings& settings) const
{
    const auto& f = _figures;
    CampaignJsonObject o(settings);
    o.Property(QStringLiteral("PdfIndustry"), CampaignJsonText(f.PdfIndustry));
    o.Property(QStringLiteral("PdfActivePen"), f.PdfActivePen);
    o.Property(QStringLiteral("PdfDefaultAppName"), CampaignJsonText(f.PdfDefaultAppName));
    o.Property(QStringLiteral("PdfIsKestrovaDefault"), f.PdfIsKestrovaDefault);
    // Writes "email": null. The member is present in the object, which is not the same to a reader
    // of the JSON as leaving it out.
    o.Property(QStringLiteral("Email"), CampaignJsonText(_email));
    o.Property(QStringLiteral("PdfDomain"), CampaignJsonText(_pdfDomain));
    o.Property(QStringLiteral("UwpDefaultPenCount"), f.UwpDefaultPenCount);
    o.Property(QStringLiteral("UwpEraserCount"), f.UwpEraserCount);
    o.Property(QStringLiteral("UwpPartialEraserCount"), f.UwpPartialEraserCount);
    o.Property(QStringLiteral("UwpTotalEraserCount"), f.UwpTotalEraserCount);
    o.Property(QStringLiteral("UwpPartialEraserPercentage"), f.UwpPartialEraserPercentage);
    o.Property(QStringLiteral("UwpStrokeEraserPercentage"), f.UwpStrokeEraserPercentage);
    o.Property(QStringLiteral("UwpHasCustomizedTool"), f.UwpHasCustomizedTool);
    o.Property(QStringLiteral("UwpHasAddedToolToToolbar"), f.UwpHasAddedToolToToolbar);
    o.Property(QStringLiteral("UwpReleaseType"), CampaignJsonText(f.UwpReleaseType));
    o.Property(QStringLiteral("UwpDashboardDocumentView"), CampaignJsonText(f.UwpDashboardDocumentView));
    o.Property(QStringLiteral("UwpRadialMenuEnabled"), f.UwpRadialMenuEnabled);
    o.Property(QStringLiteral("UwpAutoDismissChromeEnabled"), f.UwpAutoDismissChromeEnabled);
    o.Property(QStringLiteral("UwpToolbarPosition"), CampaignJsonText(f.UwpToolbarPosition));
    o.Property(QStringLiteral("UwpCurrentTheme"), CampaignJsonText(f.UwpCurrentTheme));
    o.Property(QStringLiteral("UwpMsixCampaignId"), CampaignJsonText(f.UwpMsixCampaignId));
    o.Property(QStringLiteral("UwpChromeSetting"), CampaignJsonText(f.UwpChromeSetting));
    // A default QDateTime is invalid, so a profile in which this time was never set gives null
    // here and not some early date.
    o.Property(QStringLiteral("UwpLastAcceptedTermsAndConditions"), CampaignJsonTime(f.UwpLastAcceptedTermsAndConditions));
    return o.Json();
}

// FirstName, LastName, Company and Email in info are not read, so none of them can reach this
// record.
CampaignUserDataPrivate::CampaignUserDataPrivate(const CampaignUserInfo& info)
    : _figures(info)
{
}

nlohmann::ordered_json CampaignUserDataPrivate::ToJson(const CampaignJsonSettings& settings) const
{
    const auto& f = _figures;
    CampaignJsonObject o(settings);
    // These three are null in each record and open the object, since members are written in the
    // order of the calls.
    o.Property(QStringLiteral("LastName"), CampaignJsonText(_lastName));
    o.Property(QStringLiteral("FirstName"), CampaignJsonText(_firstName));
    o.Property(QStringLiteral("Company"), CampaignJsonText(_company));
    o.Property(QStringLiteral("PdfIndustry"), CampaignJsonText(f.PdfIndustry));
    o.Property(QStringLiteral("PdfActivePen"), f.PdfActivePen);
    o.Property(QStringLiteral("PdfDefaultAppName"), CampaignJsonText(f.PdfDefaultAppName));
    o.Property(QStringLiteral("PdfIsKestrovaDefault"), f.PdfIsKestrovaDefault);
    o.Property(QStringLiteral("UwpDefaultPenCount"), f.UwpDefaultPenCount);
    o.Property(QStringLiteral("UwpEraserCount"), f.UwpEraserCount);
    o.Property(QStringLiteral("UwpPartialEraserCount"), f.UwpPartialEraserCount);
    o.Property(QStringLiteral("UwpTotalEraserCount"), f.UwpTotalEraserCount);
    o.Property(QStringLiteral("UwpPartialEraserPercentage"), f.UwpPartialEraserPercentage);
    o.Property(QStringLiteral("UwpStrokeEraserPercentage"), f.UwpStrokeEraserPercentage);
    o.Property(QStringLiteral("UwpHasCustomizedTool"), f.UwpHasCustomizedTool);
    o.Property(QStringLiteral("UwpHasAddedToolToToolbar"), f.UwpHasAddedToolToToolbar);
    o.Property(QStringLiteral("UwpDashboardDocumentView"), CampaignJsonText(f.UwpDashboardDocumentView));
    o.Property(QStringLiteral("UwpRadialMenuEnabled"), f.UwpRadialMenuEnabled);
    o.Property(QStringLiteral("UwpAutoDismissChromeEnabled"), f.UwpAutoDismissChromeEnabled);
    o.Property(QStringLiteral("UwpToolbarPosition"), CampaignJsonText(f.UwpToolbarPosition));
    // The release type follows the toolbar position here but comes before the dashboard view in
    // CampaignUserData. Moving the shared members into one helper would change the member order of
    // one of the records.
    o.Property(QStringLiteral("UwpReleaseType"), CampaignJsonText(f.UwpReleaseType));
    o.Property(QStringLiteral("UwpCurrentTheme"), CampaignJsonText(f.UwpCurrentTheme));
    o.Property(QStringLiteral("UwpMsixCampaignId"), CampaignJsonText(f.UwpMsixCampaignId));
    o.Property(QStringLiteral("UwpChromeSetting"), CampaignJsonText(f.UwpChromeSetting));
    o.Property(QStringLiteral("UwpLastAcceptedTermsAndConditions"), CampaignJsonTime(f.UwpLastAcceptedTermsAndConditions));
    return o.Json();
}

} // namespace Kestrova::Services::CampaignService
