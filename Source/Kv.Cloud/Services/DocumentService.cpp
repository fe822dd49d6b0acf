/*
 * Calls the cloud's document and account endpoints. A request method builds an address on the
 * current service URL, wraps it in a request, hands that to the web service and awaits a typed
 * reply or a bare response. Nothing is remembered between calls, and failures pass through to the
 * caller except in HasAccess, which turns them into false. CheckedDownloadAddress stands apart: it
 * sends nothing and only decides whether a given download address may be used.
 */
#include "Kv.Cloud/Services/DocumentService.h"

#include "Kv.Cloud/Services/Private/CloudUriBuilder.h"
#include "Kv.DataModel/Cloud/Extensions/DtoExtensions.h"

#include "Kv.Shared.Diagnostics/Guard.h"

#include <QHostAddress>

namespace Kestrova::Cloud::Services {

using Data::DtoExtensions;
using Private::CloudUriBuilder;
using Shared::Diagnostics::Guard;

namespace {

// Decides from the text alone, with no name lookup: a host name other than localhost is not
// loopback, even if it would resolve to this machine.
bool IsLoopbackHost(const QString& host)
{
    if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    // QHostAddress parses only literal IP addresses; a name or an empty host leaves it null, which
    // gives false.
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

} // namespace

DocumentService::DocumentService(std::shared_ptr<IWebService> webService,
                                 std::shared_ptr<IApiVersionService> apiVersionService)
    : _webService(std::move(webService)), _apiVersionService(std::move(apiVersionService))
{
    // Checks the members, since the parameters were emptied by the moves above.
    Guard::IsNotNull(_webService, "webService");
    Guard::IsNotNull(_apiVersionService, "apiVersionService");
}

// Encodes every character outside letters, digits and "-._~", so an id cannot add path parts or
// start a query: "a/b?c" becomes "a%2Fb%3Fc". The encoded bytes are plain ASCII, so the Latin-1
// conversion loses nothing.
QString DocumentService::Id(const QString& id) { return QString::fromLatin1(QUrl::toPercentEncoding(id)); }

// Parts are appended in the order given, after the root. They are not encoded here, so an id must
// pass through Id first, while fixed parts such as "me/statistics" may span several segments.
QUrl DocumentService::Address(const QString& root, std::initializer_list<QString> parts) const
{
    // Read on every call: a change of environment takes effect at once.
    CloudUriBuilder builder;
    builder.AppendPath(_apiVersionService->GetFullUrl()).AppendPath(root);
    for (const QString& part : parts)
        builder.AppendPath(part);
    return builder.Build();
}

QUrl DocumentService::GetUri(std::initializer_list<QString> parts) const
{
    return Address(QStringLiteral("documents"), parts);
}

QUrl DocumentService::GetTemplateUri(std::initializer_list<QString> parts) const
{
    return Address(QStringLiteral("documents/templates"), parts);
}

QUrl DocumentService::GetUserUri(std::initializer_list<QString> parts) const { return Address(UsersPath, parts); }

// Returns the parsed address or throws WebServiceException. Any https address with a host is
// accepted, whichever host it names; plain http is accepted only between loopback hosts.
QUrl DocumentService::CheckedDownloadAddress(const QString& address) const
{
    // Strict mode rejects malformed text where the default tolerant mode would try to repair it.
    const QUrl uri(address, QUrl::StrictMode);
    if (!uri.isValid() || uri.isRelative() || uri.host().isEmpty())
        throw WebServiceException();
    const QString scheme = uri.scheme().toLower();
    if (scheme == u"https")
        return uri;
    const QUrl base(_apiVersionService->GetFullUrl());
    // Both ends must be loopback. With the service itself on localhost, an http address on
    // localhost passes; with the service on a remote host, the same address is refused.
    if (scheme == u"http" && IsLoopbackHost(uri.host()) && IsLoopbackHost(base.host()))
        return uri;
    // The message carries only the scheme, so the full download address does not end up in error
    // text.
    throw WebServiceException(QStringLiteral("The download address is not one the service may give: %1")
                                  .arg(uri.scheme()));
}

// ---- documents

DocumentService::Task<QList<Data::DocumentMetaDataDto>> DocumentService::GetDocuments()
{
    // Follows continuation tokens until a page comes without one. Pages giving tokens a, b and
    // then a blank cost three requests and return all three pages in order. Tokens a, b, a throw
    // after the third request, and the documents gathered so far are discarded.
    QList<Data::DocumentMetaDataDto> documents;
    QSet<QString> seen;
    QString token;
    for (;;) {
        CloudUriBuilder builder;
        builder.AppendPath(_apiVersionService->GetFullUrl()).AppendPath(QStringLiteral("documents"));
        // Blank on the first pass only, so the first request carries no token.
        if (!token.trimmed().isEmpty())
            builder.AppendQuery(QStringLiteral("continuationToken"), token);
        // Kept in a variable because the exception for a repeated token takes the request along.
        auto request = EndpointRequestFactory::CreateGetRequest(builder.Build());
        auto fetch = _webService->Perform<Data::GetDocumentsReponseDto>(request);
        const Data::GetDocumentsReponseDto page = co_await std::move(fetch);
        documents.append(page.Documents);
        // This test must come before the check against seen: a blank token means the end of the
        // list, not a repeat.
        if (page.ContinuationToken.trimmed().isEmpty())
            co_return documents;
        // A token seen before would list the same pages for ever.
        if (seen.contains(page.ContinuationToken))
            throw WebServiceException(QStringLiteral("The document list repeated a continuation token"),
                                      std::move(request));
        seen.insert(page.ContinuationToken);
        token = page.ContinuationToken;
    }
}

DocumentService::Task<Data::DocumentDto> DocumentService::GetDocument(QString documentId)
{
    auto fetch = _webService->Perform<Data::DocumentDto>(EndpointRequestFactory::CreateGetRequest(GetUri({Id(documentId)})));
    co_return co_await std::move(fetch);
}

DocumentService::Task<std::int32_t> DocumentService::GetDocumentVersion(QString documentId)
{
    // A HEAD request is enough, as the version travels in a response header and no document body
    // is needed.
    auto head = _webService->Perform(EndpointRequestFactory::CreateHeadRequest(GetUri({Id(documentId)})));
    const ::Kestrova::Services::HttpResponseMessage response = co_await std::move(head);
    // Three outcomes: no header leaves -1, a readable number is returned as it is, and anything
    // else gives 0. So " 12 " gives 12, while "abc" or a number too large for an int gives 0.
    std::int32_t version = -1;
    if (const auto value = response.Headers.Value(DocumentVersionHeader)) {
        bool ok = false;
        const int parsed = QString::fromLatin1(*value).trimmed().toInt(&ok, 10);
        version = ok ? parsed : 0;
    }
    co_return version;
}

DocumentService::Task<bool> DocumentService::HasAccess(QString documentId)
{
    // False covers a version of 0 and any exception, including a network failure, so false alone
    // does not prove that access was refused.
    try {
        auto version = GetDocumentVersion(std::move(documentId));
        // The await must happen inside the try block, since that is where a failed request
        // surfaces.
        const std::int32_t value = co_await version;
        // A reply without the version header gives -1 and therefore counts as access.
        co_return value != 0;
    } catch (...) {
        co_return false;
    }
}

DocumentService::Task<void> DocumentService::DeleteDocument(QString documentId)
{
    auto send = _webService->Perform(EndpointRequestFactory::CreateDeleteRequest(GetUri({Id(documentId)})));
    co_await std::move(send);
}

DocumentService::Task<void> DocumentService::RenameDocument(QString documentId, QString title, QString correlationId)
{
    Data::RenameDocumentDto body;
    body.Title = std::move(title);
    // A PATCH whose body is a DTO with only the title set here.
    auto send = _webService->Perform(EndpointRequestFactory::CreatePatchRequest(
        GetUri({Id(documentId)}), std::move(correlationId), DtoExtensions::ToStringContent(body)));
    co_await std::move(send);
}

DocumentService::Task<void> DocumentService::Migrate(QString documentId)
{
    // Gives the raw id to AppendPathSegment, whereas the other addresses give an Id result to
    // AppendPath. Keep each form with its own builder call when moving code between them.
    CloudUriBuilder builder;
    builder.AppendPath(_apiVersionService->GetFullUrl())
        .AppendPath(QStringLiteral("documents"))
        .AppendPathSegment(documentId)
        .AppendPath(QStringLiteral("migrate"));
    auto send = _webService->Perform(EndpointRequestFactory::CreatePostRequest(builder.Build()));
    co_await std::move(send);
}

DocumentService::Task<void> DocumentService::AddRecentDocument(QString documentId)
{
    // The word "recent" takes the position an id has in other document addresses, and the id
    // follows it: documents/recent/{id}.
    auto send = _webService->Perform(
        EndpointRequestFactory::CreatePutRequest(GetUri({QStringLiteral("recent"), Id(documentId)})));
    co_await std::move(send);
}

DocumentService::Task<QList<Data::RecentDocumentDto>> DocumentService::GetRecentDocuments()
{
    auto fetch = _webService->Perform<QList<Data::RecentDocumentDto>>(
        EndpointRequestFactory::CreateGetRequest(GetUri({QStringLiteral("recent")})));
    co_return co_await std::move(fetch);
}

DocumentService::Task<Data::DocumentAnnotationStatisticsDto>
DocumentService::GetDocumentAnnotationStatistics(QString documentId)
{
    auto fetch = _webService->Perform<Data::DocumentAnnotationStatisticsDto>(
        EndpointRequestFactory::CreateGetRequest(GetUri({Id(documentId), StatisticsPath})));
    co_return co_await std::move(fetch);
}

DocumentService::Task<Data::AnnotationBulkStatusDto> DocumentService::GetAnnotationUploadBulkStatus(QString documentId,
                                                                                                   QString correlationId)
{
    // The correlation id goes into the request, not into the address.
    auto fetch = _webService->Perform<Data::AnnotationBulkStatusDto>(EndpointRequestFactory::CreateGetRequest(
        GetUri({Id(documentId), QStringLiteral("upload-annotation-status")}), std::move(correlationId)));
    co_return co_await std::move(fetch);
}

DocumentService::Task<Data::ConfigDto> DocumentService::GetConfig()
{
    // Built by hand because config sits directly under the service URL, not below the documents or
    // users root.
    CloudUriBuilder builder;
    builder.AppendPath(_apiVersionService->GetFullUrl()).AppendPath(QStringLiteral("config"));
    auto fetch = _webService->Perform<Data::ConfigDto>(EndpointRequestFactory::CreateGetRequest(builder.Build()));
    co_return co_await std::move(fetch);
}

// ---- the account

DocumentService::Task<Data::User::UserInfoDto> DocumentService::GetUserInfo()
{
    // "me" stands where a user id might be expected, so no account id has to be passed in.
    auto fetch = _webService->Perform<Data::User::UserInfoDto>(
        EndpointRequestFactory::CreateGetRequest(GetUserUri({QStringLiteral("me")})));
    co_return co_await std::move(fetch);
}

DocumentService::Task<Data::UserStatisticsDto> DocumentService::GetUserStatistics()
{
    auto fetch = _webService->Perform<Data::UserStatisticsDto>(
        EndpointRequestFactory::CreateGetRequest(GetUserUri({QStringLiteral("me/statistics")})));
    co_return co_await std::move(fetch);
}

DocumentService::Task<Data::UploadEmailResultDto> DocumentService::EnableEmailUpload()
{
    auto fetch = _webService->Perform<Data::UploadEmailResultDto>(
        EndpointRequestFactory::CreatePostRequest(GetUserUri({QStringLiteral("me/mail-upload/enable")})));
    co_return co_await std::move(fetch);
}

DocumentService::Task<void> DocumentService::DisableEmailUpload()
{
    auto send = _webService->Perform(
        EndpointRequestFactory::CreatePostRequest(GetUserUri({QStringLiteral("me/mail-upload/disable")})));
    co_await std::move(send);
}

DocumentService::Task<void> DocumentService::UpdateEmailAllowList(QStringList toAdd, QStringList toRemove)
{
    // Additions and removals travel in one request, so a single call can change both.
    Data::EmailAllowListDto body;
    body.ToAdd = std::move(toAdd);
    body.ToRemove = std::move(toRemove);
    // The empty braces fill the argument where RenameDocument passes its correlation id; without
    // them the body would land in the wrong position.
    auto send = _webService->Perform(EndpointRequestFactory::CreatePostRequest(
        GetUserUri({QStringLiteral("me/mail-upload/update-whitelist")}), {}, DtoExtensions::ToStringContent(body)));
    co_await std::move(send);
}

DocumentService::Task<Data::RegenerateEmailResultDto> DocumentService::RegenerateUploadEmail()
{
    // The reply body is returned to the caller and not kept here, so a caller that needs it later
    // has to store it.
    auto fetch = _webService->Perform<Data::RegenerateEmailResultDto>(
        EndpointRequestFactory::CreatePostRequest(GetUserUri({QStringLiteral("me/mail-upload/regenerate")})));
    co_return co_await std::move(fetch);
}

} // namespace Kestrova::Cloud::Services
