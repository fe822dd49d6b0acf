/*
 * Maps a set of HTTP error statuses to fixed names, with the number itself as the fallback.
 */
#include "Kv.DataModel/Services/CampaignService/CampaignStatusName.h"

namespace Kestrova::Services::CampaignService {

QString CampaignStatusName(int status)
{
    switch (status) {
    case 400: return QStringLiteral("BadRequest");
    case 401: return QStringLiteral("Unauthorized");
    case 403: return QStringLiteral("Forbidden");
    case 404: return QStringLiteral("NotFound");
    case 408: return QStringLiteral("RequestTimeout");
    case 413: return QStringLiteral("RequestEntityTooLarge");
    case 429: return QStringLiteral("TooManyRequests");
    case 500: return QStringLiteral("InternalServerError");
    case 502: return QStringLiteral("BadGateway");
    case 503: return QStringLiteral("ServiceUnavailable");
    case 504: return QStringLiteral("GatewayTimeout");
    // Success codes land here too: 200 gives "200". The result is therefore never empty, and a
    // caller needs no separate case for an unlisted status.
    default: return QString::number(status);
    }
}

} // namespace Kestrova::Services::CampaignService
