#pragma once

#include "Kv.DataModel/Services/CampaignService/GenericCampaignEvent.h"

#include <QByteArray>
#include <QString>

#include <vector>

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
    VeroEvent(QString uri, QByteArray content, QByteArray contentType, RequestType type,
              std::vector<QByteArray> personalTexts = {})
        : Uri(std::move(uri))
        , Content(std::move(content))
        , ContentType(std::move(contentType))
        , Type(type)
        , PersonalTexts(std::move(personalTexts))
    {
    }
    // Below the service's address.
    const QString Uri;
    const QByteArray Content;
    const QByteArray ContentType;
    const RequestType Type;
    // Texts of the body the local record of requests writes "***".
    const std::vector<QByteArray> PersonalTexts;
};

} // namespace Kestrova::Services::CampaignService::Vero
