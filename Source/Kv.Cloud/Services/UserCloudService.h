#pragma once

#include "Kv.Cloud/Services/ApiVersionService.h"
#include "Kv.Cloud/Services/IUserCloudService.h"
#include "Kv.Cloud/Services/WebService.h"
#include "Kv.DataModel/Cloud/IDataRepository.h"

#include <initializer_list>

namespace Kestrova::Cloud::Services {

class UserCloudService final : public IUserCloudService
{
public:
    // Throws ArgumentNullException naming "apiVersionService", "webService" or "dataRepository".
    UserCloudService(std::shared_ptr<IApiVersionService> apiVersionService, std::shared_ptr<IWebService> webService,
                     std::shared_ptr<IDataRepository> dataRepository);

    template <typename T>
    using Task = Shared::Types::Async::SharedTask<T>;

    Task<bool> CreateSignature(Data::User::CreateUserSignatureDto signature) override;
    Task<QList<Data::User::UserSignatureDto>> GetSignatures() override;
    Task<Data::User::UserSignatureDto> GetSignature(QString id) override;
    Task<bool> MarkSignatureAsFavorite(QString id) override;
    Task<bool> DeleteSignature(QString id) override;
    Task<QStringList> SendUserSignaturesCommands(QList<Data::UploadUserSignatureDto> commands) override;

    QString UserBaseUrl() const;
    QString SignatureBaseUrl() const;
    // Each part as one path segment.
    QUrl GetSignatureUri(std::initializer_list<QString> parts = {}) const;

private:
    std::shared_ptr<IApiVersionService> _apiVersionService;
    std::shared_ptr<IWebService> _webService;
    std::shared_ptr<IDataRepository> _dataRepository;
};

} // namespace Kestrova::Cloud::Services
