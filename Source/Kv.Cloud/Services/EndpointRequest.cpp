#include "Kv.Cloud/Services/EndpointRequest.h"

#include <QUuid>

namespace Kestrova::Cloud::Services {

QString EndpointRequestFactory::NewCorrelationId()
{
    return QUuid::createUuid().toString(QUuid::Id128);
}

EndpointRequest EndpointRequestFactory::CreateRequest(HttpRequestType type, QUrl uri, QString correlationId,
                                                      Content content, Progress progress, bool requiresCredentials)
{
    EndpointRequest request;
    request.Type = type;
    request.Uri = std::move(uri);
    request.CorrelationId = correlationId.trimmed().isEmpty() ? NewCorrelationId() : std::move(correlationId);
    request.Content = std::move(content);
    request.Progress = std::move(progress);
    request.RequiresCredentials = requiresCredentials;
    return request;
}

EndpointRequest EndpointRequestFactory::CreateGetRequest(QUrl uri, QString correlationId, Progress progress,
                                                         bool requiresCredentials)
{
    return CreateRequest(HttpRequestType::Get, std::move(uri), std::move(correlationId), {}, std::move(progress),
                         requiresCredentials);
}

EndpointRequest EndpointRequestFactory::CreatePostRequest(QUrl uri, QString correlationId, Content content,
                                                          Progress progress, bool requiresCredentials)
{
    return CreateRequest(HttpRequestType::Post, std::move(uri), std::move(correlationId), std::move(content),
                         std::move(progress), requiresCredentials);
}

EndpointRequest EndpointRequestFactory::CreatePutRequest(QUrl uri, QString correlationId, Content content)
{
    return CreateRequest(HttpRequestType::Put, std::move(uri), std::move(correlationId), std::move(content));
}

EndpointRequest EndpointRequestFactory::CreatePatchRequest(QUrl uri, QString correlationId, Content content,
                                                           Progress progress)
{
    return CreateRequest(HttpRequestType::Patch, std::move(uri), std::move(correlationId), std::move(content),
                         std::move(progress));
}

EndpointRequest EndpointRequestFactory::CreateHeadRequest(QUrl uri, QString correlationId, Progress progress)
{
    return CreateRequest(HttpRequestType::Head, std::move(uri), std::move(correlationId), {}, std::move(progress));
}

EndpointRequest EndpointRequestFactory::CreateDeleteRequest(QUrl uri, QString correlationId)
{
    return CreateRequest(HttpRequestType::Delete, std::move(uri), std::move(correlationId));
}

} // namespace Kestrova::Cloud::Services
