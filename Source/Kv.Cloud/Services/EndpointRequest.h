#pragma once

#include "Kv.DataModel/Cloud/Enumerations/Enums.h"
#include "Kv.DataModel/Cloud/Http/HttpContent.h"
#include "Kv.DataModel.Win10/Services/Network/HttpClientWrapper.h"

#include <QString>
#include <QUrl>

#include <memory>

namespace Kestrova::Cloud::Services {

using Enumerations::HttpRequestType;

// One REST call as the endpoint services describe it to the web service.
struct EndpointRequest
{
    QUrl Uri;
    // None for calls without a body.
    std::shared_ptr<const ::Kestrova::Services::HttpContent> Content;
    HttpRequestType Type = HttpRequestType::Patch;
    ::Kestrova::Services::HttpProgress Progress;
    QString CorrelationId = QStringLiteral("");
    // False sends the call without the signed-in user's token.
    bool RequiresCredentials = true;
    // Added to the call in this order.
    ::Kestrova::Services::HttpHeaders Headers;
};

// Every request leaves with a correlation id: the caller's, or a new one
// when it is missing or blank.
class EndpointRequestFactory
{
public:
    using Content = std::shared_ptr<const ::Kestrova::Services::HttpContent>;
    using Progress = ::Kestrova::Services::HttpProgress;

    static EndpointRequest CreateRequest(HttpRequestType type, QUrl uri, QString correlationId = {}, Content content = {},
                                         Progress progress = {}, bool requiresCredentials = true);
    static EndpointRequest CreateGetRequest(QUrl uri, QString correlationId = {}, Progress progress = {},
                                            bool requiresCredentials = true);
    static EndpointRequest CreatePostRequest(QUrl uri, QString correlationId = {}, Content content = {},
                                             Progress progress = {}, bool requiresCredentials = true);
    static EndpointRequest CreatePutRequest(QUrl uri, QString correlationId = {}, Content content = {});
    static EndpointRequest CreatePatchRequest(QUrl uri, QString correlationId = {}, Content content = {},
                                              Progress progress = {});
    static EndpointRequest CreateHeadRequest(QUrl uri, QString correlationId = {}, Progress progress = {});
    static EndpointRequest CreateDeleteRequest(QUrl uri, QString correlationId = {});

    // 32 lower-case hexadecimal digits.
    static QString NewCorrelationId();
};

} // namespace Kestrova::Cloud::Services
