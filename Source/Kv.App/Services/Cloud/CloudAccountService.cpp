/*
 * Posts a user's profile record to the sign-in service through the shared web service, at an
 * address worked out anew on each call.
 */
#include "Kv.App/Services/Cloud/CloudAccountService.h"

#include "Kv.Cloud/Services/ApiVersionService.h"
#include "Kv.Cloud/Services/WebService.h"
#include "Kv.DataModel/Cloud/Http/HttpContent.h"

#include "Kv.Shared.Diagnostics/Guard.h"

namespace Kestrova::Services {

using ::Kestrova::Cloud::Services::EndpointRequestFactory;

CloudAccountService::CloudAccountService(std::shared_ptr<::Kestrova::Cloud::Services::IApiVersionService> apiVersionService,
                                         std::shared_ptr<::Kestrova::Cloud::Services::IWebService> webService)
    : _apiVersionService(std::move(apiVersionService)), _webService(std::move(webService))
{
    // The checks read the members because the initialisers have already moved the parameters away,
    // which leaves those null.
    Shared::Diagnostics::Guard::IsNotNull(_apiVersionService, "apiVersionService");
    Shared::Diagnostics::Guard::IsNotNull(_webService, "webService");
}

QCoro::Task<void> CloudAccountService::UpdateProfile(::Kestrova::Cloud::Data::Account::ProfileUpdateDto profile)
{
    QString address = _apiVersionService->GetIdentityServerAuthority();
    // The path below brings its own slash, so an authority ending in "/id//" is cut to "/id" and
    // gives "/id/profile"; an empty address ends the loop at once.
    while (address.endsWith(QLatin1Char('/')))
        address.chop(1);
    const nlohmann::json body = profile;
    auto content = std::make_shared<StringContent>(QString::fromStdString(body.dump()), QByteArrayLiteral("application/json"));
    auto request = EndpointRequestFactory::CreatePostRequest(QUrl(address + QStringLiteral("/profile")), QString(),
                                                             std::move(content));
    // The answer's value is dropped; completion alone tells the caller that the update went
    // through.
    auto sending = _webService->Perform(std::move(request));
    co_await std::move(sending);
}

} // namespace Kestrova::Services
