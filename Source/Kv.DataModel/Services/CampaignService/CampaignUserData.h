#pragma once

#include "Kv.DataModel/Services/CampaignService/CampaignJson.h"
#include "Kv.DataModel/Services/CampaignService/CampaignUserInfo.h"

#include <QDateTime>
#include <QString>

#include <cstdint>

namespace Kestrova::Services::CampaignService {

// The usage figures both user-property records share, computed once.
struct CampaignUserFigures
{
    explicit CampaignUserFigures(const CampaignUserInfo& info);

    QString PdfIndustry;
    bool PdfActivePen = false;
    QString PdfDefaultAppName;
    bool PdfIsKestrovaDefault = false;
    std::int32_t UwpDefaultPenCount = 0;
    std::int32_t UwpEraserCount = 0;
    std::int32_t UwpPartialEraserCount = 0;
    std::int32_t UwpTotalEraserCount = 0;
    double UwpPartialEraserPercentage = 0;
    double UwpStrokeEraserPercentage = 0;
    bool UwpHasCustomizedTool = false;
    bool UwpHasAddedToolToToolbar = false;
    QString UwpReleaseType;
    QString UwpDashboardDocumentView;
    bool UwpRadialMenuEnabled = false;
    bool UwpAutoDismissChromeEnabled = false;
    QString UwpToolbarPosition;
    QString UwpCurrentTheme;
    QString UwpMsixCampaignId;
    QString UwpChromeSetting;
    QDateTime UwpLastAcceptedTermsAndConditions;
};

// User properties for the client that identifies users by their campaign
// id. The address itself is never kept: Email stays null, only its domain
// travels.
class CampaignUserData
{
public:
    explicit CampaignUserData(const CampaignUserInfo& info);

    const CampaignUserFigures& Figures() const { return _figures; }
    // Always null.
    const QString& Email() const { return _email; }
    const QString& PdfDomain() const { return _pdfDomain; }

    nlohmann::ordered_json ToJson(const CampaignJsonSettings& settings) const;

private:
    CampaignUserFigures _figures;
    QString _email;
    QString _pdfDomain;
};

// User properties for the client that keeps a profile. Names and the
// company are never kept: they stay null.
class CampaignUserDataPrivate
{
public:
    explicit CampaignUserDataPrivate(const CampaignUserInfo& info);

    const CampaignUserFigures& Figures() const { return _figures; }
    const QString& LastName() const { return _lastName; }
    const QString& FirstName() const { return _firstName; }
    const QString& Company() const { return _company; }

    nlohmann::ordered_json ToJson(const CampaignJsonSettings& settings) const;

private:
    QString _lastName;
    QString _firstName;
    QString _company;
    CampaignUserFigures _figures;
};

} // namespace Kestrova::Services::CampaignService
