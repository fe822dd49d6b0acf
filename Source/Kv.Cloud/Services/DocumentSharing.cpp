#include "Kv.Cloud/Services/DocumentService.h"

#include "Kv.DataModel/Cloud/Extensions/DtoExtensions.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

namespace Kestrova::Cloud::Services {

using Data::DtoExtensions;
using Shared::Diagnostics::Logging::Logger;

namespace {

QString RoleName(IDocumentService::UserRole role)
{
    switch (role) {
    case IDocumentService::UserRole::Reader: return QStringLiteral("Reader");
    case IDocumentService::UserRole::Collaborator: return QStringLiteral("Collaborator");
    case IDocumentService::UserRole::Owner: break;
    }
    return QStringLiteral("Owner");
}

} // namespace

DocumentService::Task<QUrl> DocumentService::CreateLink(QString documentId, UserRole role)
{
    // Links are for readers and collaborators only.
    if (role == UserRole::Owner)
        throw Shared::Diagnostics::ArgumentException(QStringLiteral("role"), QStringLiteral("role"));
    auto send = _webService->Perform(EndpointRequestFactory::CreatePostRequest(
        GetUri({Id(documentId), QStringLiteral("links"), RoleName(role)})));
    const ::Kestrova::Services::HttpResponseMessage response = co_await std::move(send);
    co_return QUrl(QString::fromUtf8(response.Headers.Value("Location").value_or(QByteArray())));
}

DocumentService::Task<void> DocumentService::RevokeLink(QString documentId, UserRole role, bool removeUsers)
{
    const QString query = QStringLiteral("?removeUsers=%1").arg(removeUsers ? QStringLiteral("True") : QStringLiteral("False"));
    auto send = _webService->Perform(EndpointRequestFactory::CreateDeleteRequest(
        GetUri({Id(documentId), QStringLiteral("links"), RoleName(role), query})));
    co_await std::move(send);
}

QString DocumentService::TryGetDocumentIdFromLinkFailure(const WebServiceException& error)
{
    if (!error.Response() || error.Response()->StatusCode != 409)
        return QString();
    const QByteArray& body = error.Response()->Content;
    if (body.trimmed().isEmpty() || body.trimmed() == "null")
        return QString();
    const auto root = IWebService::ReadDto<Data::RootAcceptDocumentLinkErrorDto>(body);
    for (const auto& entry : root.Errors)
        if (entry.CustomState)
            return entry.CustomState->DocumentId;
    return QString();
}

DocumentService::Task<QString> DocumentService::OpenSharedDocument(EndpointRequest request, QString description,
                                                                   QString property, QString argument,
                                                                   std::source_location where)
{
    QString documentId;
    std::exception_ptr failure;
    try {
        auto open = _webService->Perform<Data::AcceptDocumentLinkDto>(std::move(request));
        const Data::AcceptDocumentLinkDto answer = co_await std::move(open);
        co_return answer.DocumentId;
    } catch (const WebServiceException& error) {
        failure = std::current_exception();
        documentId = TryGetDocumentIdFromLinkFailure(error);
    }
    if (documentId.isEmpty())
        Logger::WithException(failure, true).AsError(description).WithProperty(property, argument).Write(where);
    co_return documentId;
}

DocumentService::Task<QString> DocumentService::ConsumeLink(QString linkId)
{
    auto open = OpenSharedDocument(EndpointRequestFactory::CreateGetRequest(GetUri({QStringLiteral("links"), Id(linkId)})),
                                   QStringLiteral("Unable to consume share link"), QStringLiteral("linkId"), linkId,
                                   std::source_location::current());
    co_return co_await open;
}

DocumentService::Task<QString> DocumentService::AcceptInvite(QString inviteId)
{
    auto open = OpenSharedDocument(
        EndpointRequestFactory::CreatePostRequest(GetUri({QStringLiteral("consumeinvitation"), Id(inviteId)})),
        QStringLiteral("Unable to accept invite link"), QStringLiteral("inviteId"), inviteId,
        std::source_location::current());
    co_return co_await open;
}

DocumentService::Task<void> DocumentService::InviteUser(QString documentId, QString email, UserRole role)
{
    Data::InviteUserDto body;
    body.Invitee = std::move(email);
    body.InviteeRole = role;
    auto send = _webService->Perform(EndpointRequestFactory::CreatePostRequest(
        GetUri({Id(documentId), QStringLiteral("invites")}), {}, DtoExtensions::ToStringContent(body)));
    co_await std::move(send);
}

DocumentService::Task<void> DocumentService::RevokeUser(QString documentId, QString userId)
{
    auto send = _webService->Perform(EndpointRequestFactory::CreateDeleteRequest(
        GetUri({Id(documentId), QStringLiteral("users"), Id(userId)})));
    co_await std::move(send);
}

DocumentService::Task<void> DocumentService::RevokeAllUsers(QString documentId)
{
    auto send = _webService->Perform(
        EndpointRequestFactory::CreatePostRequest(GetUri({Id(documentId), QStringLiteral("users/revoke")})));
    co_await std::move(send);
}

DocumentService::Task<void> DocumentService::ChangeUserRole(QString documentId, QString userId, UserRole role)
{
    Data::ChangeUserRoleDto body;
    body.Role = role;
    auto send = _webService->Perform(EndpointRequestFactory::CreatePostRequest(
        GetUri({Id(documentId), QStringLiteral("users"), Id(userId)}), {}, DtoExtensions::ToStringContent(body)));
    co_await std::move(send);
}

} // namespace Kestrova::Cloud::Services
