#pragma once

#include "Kv.DataModel/Services/CampaignService/GenericCampaignEvent.h"

#include <QByteArray>
#include <QString>

namespace Kestrova::Services::CampaignService::Vero {

enum class RequestType
{
    Put = 0,
    Post = 1,
};

// One complete request, built when queued and sent unchanged on every try.
class VeroEvent final : public GenericCampaignEvent
{
public:
    VeroEvent(QString uri, QByteArray content, QByteArray contentType, RequestType type)
        : Uri(std::move(uri))
        , Content(std::move(content))
        , ContentType(std::move(contentType))
        , Type(type)
    {
    }
    // Below the service's address.
    const QString Uri;
    const QByteArray Content;
    const QByteArray ContentType;
    const RequestType Type;
};

} // namespace Kestrova::Services::CampaignService::Vero
