#pragma once

#include "Kv.DataModel/Enumerations/Enums.h"

#include <QDateTime>
#include <QString>

#include <cstdint>

namespace Kestrova {

// The profile the controller collects for one identification. The e-mail
// address is read only to decide whether a client may be told at all; no
// record built from it carries the address, a name or the company.
struct CampaignUserInfo
{
    QString Email;
    QString FirstName;
    QString LastName;
    QString Industry;
    QString Company;
    bool IsActivePen = false;
    QString DefaultPdfAppName;
    bool IsKestrovaDefault = false;
    std::int32_t DefaultPenCount = 0;
    std::int32_t EraserCount = 0;
    std::int32_t PartialEraserCount = 0;
    bool HasCustomizedTool = false;
    bool HasAddedToolToToolbar = false;
    Enumerations::ToolbarDockState ToolbarDockState = Enumerations::ToolbarDockState::FloatingRight;
    bool IsRadialMenuEnabled = false;
    bool IsAutoDismissChrome = false;
    // "Grid" or "List".
    QString DashboardDocumentView;
    Enumerations::DistributionChannelType ReleaseType = Enumerations::DistributionChannelType::Store;
    // The theme's name, or its number when the stored value has none.
    QString CurrentTheme;
    QString MsixCampaignId;
    QString ChromeSetting;
    QDateTime LastAcceptedTermsAndConditions;
};

} // namespace Kestrova
