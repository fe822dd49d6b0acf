#include "Kv.Cloud/Services/UserCloudService.h"

#include "Kv.DataModel/Cloud/Extensions/DtoExtensions.h"
#include "Kv.DataModel/Cloud/Extensions/UserSignatureExtensions.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

namespace Kestrova::Cloud::Services {

using Data::DtoExtensions;
using Shared::Diagnostics::Guard;
using Shared::Diagnostics::Logging::Logger;

UserCloudService::UserCloudService(std::shared_ptr<IApiVersionService> apiVersionService,
                                   std::shared_ptr<IWebService> webService,
                                   std::shared_ptr<IDataRepository> dataRepository)
    : _apiVersionService(std::move(apiVersionService)), _webService(std::move(webService)),
      _dataRepository(std::move(dataRepository))
{
    Guard::IsNotNull(_apiVersionService, "apiVersionService");
    Guard::IsNotNull(_webService, "webService");
    Guard::IsNotNull(_dataRepository, "dataRepository");
}

QString UserCloudService::UserBaseUrl() const { return _apiVersionService->GetFullUrl() + QStringLiteral("/users"); }

QString UserCloudService::SignatureBaseUrl() const { return UserBaseUrl() + QStringLiteral("/me/signatures"); }

QUrl UserCloudService::GetSignatureUri(std::initializer_list<QString> parts) const
{
    QString text = SignatureBaseUrl();
    for (const QString& part : parts)
        text += QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(part));
    return QUrl(text, QUrl::StrictMode);
}

UserCloudService::Task<bool> UserCloudService::CreateSignature(Data::User::CreateUserSignatureDto signature)
{
    try {
        auto send = _webService->Perform(EndpointRequestFactory::CreatePostRequest(
            GetSignatureUri(), {}, DtoExtensions::ToStringContent(signature)));
        const ::Kestrova::Services::HttpResponseMessage response = co_await std::move(send);
        co_return response.IsSuccessStatusCode();
    } catch (const WebServiceException& error) {
        // The service holds it already.
        if (error.Response() && error.Response()->StatusCode == 409)
            co_return true;
        Logger::WithException(std::current_exception(), true).AsError(QStringLiteral("Failed to upload signature")).Write();
        co_return false;
    }
}

UserCloudService::Task<QList<Data::User::UserSignatureDto>> UserCloudService::GetSignatures()
{
    auto fetch = _webService->Perform<QList<Data::User::UserSignatureDto>>(
        EndpointRequestFactory::CreateGetRequest(GetSignatureUri()));
    co_return co_await std::move(fetch);
}

UserCloudService::Task<Data::User::UserSignatureDto> UserCloudService::GetSignature(QString id)
{
    auto fetch = _webService->Perform<Data::User::UserSignatureDto>(
        EndpointRequestFactory::CreateGetRequest(GetSignatureUri({id})));
    co_return co_await std::move(fetch);
}

UserCloudService::Task<bool> UserCloudService::MarkSignatureAsFavorite(QString id)
{
    auto send = _webService->Perform(EndpointRequestFactory::CreatePutRequest(GetSignatureUri({id})));
    const ::Kestrova::Services::HttpResponseMessage response = co_await std::move(send);
    co_return response.IsSuccessStatusCode();
}

UserCloudService::Task<bool> UserCloudService::DeleteSignature(QString id)
{
    try {
        auto send = _webService->Perform(EndpointRequestFactory::CreateDeleteRequest(GetSignatureUri({id})));
        const ::Kestrova::Services::HttpResponseMessage response = co_await std::move(send);
        co_return response.IsSuccessStatusCode();
    } catch (const WebServiceException& error) {
        // Gone either way.
        co_return error.Response() && error.Response()->StatusCode == 404;
    }
}

UserCloudService::Task<QStringList> UserCloudService::SendUserSignaturesCommands(QList<Data::UploadUserSignatureDto> commands)
{
    QStringList accepted;
    for (Data::UploadUserSignatureDto& command : commands) {
        const Data::User::UserSignatureDto& signature = command.Data.UserSignature;
        bool done = false;
        switch (command.Data.UserSignatureAction) {
        case Enumerations::UserSignatureAction::Add: {
            auto create = CreateSignature(UserSignatureExtensions::ToCreateSignatureDto(signature));
            done = co_await create;
            break;
        }
        case Enumerations::UserSignatureAction::Remove: {
            auto remove = DeleteSignature(signature.Id);
            done = co_await remove;
            break;
        }
        default:
            continue;
        }
        if (!done)
            continue;
        command.State = Enumerations::CommandState::Acknowledged;
        accepted.append(signature.Id);
        // Stored before the next request: an interruption keeps it.
        auto store = _dataRepository->UpdatePendingSignatureCommands({command});
        co_await store;
    }
    co_return accepted;
}

} // namespace Kestrova::Cloud::Services
