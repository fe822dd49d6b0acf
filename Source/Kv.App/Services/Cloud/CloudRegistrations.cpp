/*
 * Wires the cloud services into the container: the registrations name a lifetime and, where a
 * service needs others, a lambda that resolves them and builds it. The addresses feed the sign-in,
 * both feed the web service, the endpoint services send through that, and downloads, polling, the
 * notification hub and the uploads build on them. Singletons make these parts share one cloud
 * state, one set of page locks and one upload tracker, while login and session expiry exist per
 * window. At start-up LoginCloudServices then uses the window's login service to sign the user in.
 */
#include "Kv.App/Services/Cloud/CloudRegistrations.h"

#include "Kv.App/Services/Cloud/CloudAccountService.h"
#include "Kv.App/Services/Cloud/LoginService.h"
#include "Kv.App/Services/Cloud/SessionExpiredService.h"
#include "Kv.App/Services/Contracts/IOperatingSystemInfo.h"
#include "Kv.App/Services/IManagedDialogService.h"
#include "Kv.App/Services/INavigationService.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.Cloud/AppData/AppCloudState.h"
#include "Kv.Cloud/Services/AnnotationUploadManager.h"
#include "Kv.Cloud/Services/AnnotationUploadTracker.h"
#include "Kv.Cloud/Services/ApiVersionService.h"
#include "Kv.Cloud/Services/CloudUploadService.h"
#include "Kv.Cloud/Services/DocumentDataService.h"
#include "Kv.Cloud/Services/DocumentService.h"
#include "Kv.Cloud/Services/DownloadOperations.h"
#include "Kv.Cloud/Services/DownloadService.h"
#include "Kv.Cloud/Services/PollOperations.h"
#include "Kv.Cloud/Services/Private/SignatureSocketHandler.h"
#include "Kv.Cloud/Services/Private/SocketHandler.h"
#include "Kv.Cloud/Services/SignatureSocketOperations.h"
#include "Kv.Cloud/Services/SocketOperations.h"
#include "Kv.Cloud/Services/UserCloudService.h"
#include "Kv.Cloud/Services/UserDataUploadService.h"
#include "Kv.Cloud/Services/IdentityServerAuthenticationService.h"
#include "Kv.Cloud/Services/WebService.h"
#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/User/AppUserState.h"
#include "Kv.DataModel/Services/Campaign/ICampaign.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHostQueryService.h"

namespace Kestrova::Services {

using namespace ::Kestrova::Shared::Services::DependencyInjection;
using ::Kestrova::Cloud::Services::ApiVersionService;
using ::Kestrova::Cloud::Services::AppSettingsCloudEnvironment;
using ::Kestrova::Cloud::Services::IApiVersionService;
using ::Kestrova::Cloud::Services::IAuthenticationService;
using ::Kestrova::Cloud::Services::DocumentDataService;
using ::Kestrova::Cloud::Services::DocumentService;
using ::Kestrova::Cloud::Services::IDocumentDataService;
using ::Kestrova::Cloud::Services::IDocumentService;
using ::Kestrova::Cloud::Services::IdentityServerAuthenticationService;
using ::Kestrova::Cloud::Services::IUserCloudService;
using ::Kestrova::Cloud::Services::UserCloudService;
using ::Kestrova::Cloud::Services::IWebService;
using ::Kestrova::Cloud::Services::WebService;

// The lambdas run when a service is resolved, not here, so a registration may name one that
// follows it, as ISocketOperations does with IPollOperations. A lambda resolves its arguments
// while its own service is still being built, so a new argument must not lead back to that
// service. IDataRepository, AppSettings, ICampaign and the dialog services are not registered here
// and must be in the container by the time something that needs them is resolved.
void RegisterCloudServices(Container& container)
{
    // The login registration further down casts this interface back to ApiVersionService to read
    // the deployment. Another implementation registered here would still serve the addresses, but
    // the login would get an empty help address.
    container.Register<IApiVersionService, ApiVersionService>(Lifetime::Singleton(), [](const Resolver& r) {
        return std::make_shared<ApiVersionService>(
            std::make_shared<AppSettingsCloudEnvironment>(r.Resolve<AppData::Settings::AppSettings>()));
    });
    // The web service, downloads, polling, hub, uploads and login all receive this one object, so
    // a change of cloud state made through one of them is seen by the others. A shorter lifetime
    // would split that state.
    container.Register<AppData::User::IAppCloudState, AppData::User::AppCloudState>(
        Lifetime::Singleton(),
        [](const Resolver& r) { return std::make_shared<AppData::User::AppCloudState>(r.Resolve<IOperatingSystemInfo>()); });
    container.Register<IAuthenticationService, IdentityServerAuthenticationService>(
        Lifetime::Singleton(), [](const Resolver& r) {
            // Made on the UI thread at start-up: the refresh token is read
            // from the keyring here, once.
            auto service = std::make_shared<IdentityServerAuthenticationService>(
                r.Resolve<IApiVersionService>(), r.Resolve<IOperatingSystemInfo>(),
                r.Resolve<AppData::Settings::AppSettings>());
            // Construction has two steps, and the second must come before the return: once the
            // lambda hands the service over, others such as the web service use it and would meet
            // it without its campaign.
            service->FinalizeConstruction(r.Resolve<ICampaign>());
            return service;
        });
    container.Register<IWebService, WebService>(Lifetime::Singleton(), [](const Resolver& r) {
        // Takes the sign-in service as an argument, so the sign-in service cannot itself ask for
        // IWebService without closing a circle.
        return std::make_shared<WebService>(r.Resolve<IOperatingSystemInfo>(), r.Resolve<IAuthenticationService>(),
                                            r.Resolve<AppData::IAppModelApp>(), r.Resolve<AppData::User::IAppCloudState>());
    });
    // The endpoint services keep no state: one each for the application.
    container.Register<IDocumentService, DocumentService>(Lifetime::Singleton(), [](const Resolver& r) {
        return std::make_shared<DocumentService>(r.Resolve<IWebService>(), r.Resolve<IApiVersionService>());
    });
    container.Register<IDocumentDataService, DocumentDataService>(Lifetime::Singleton(), [](const Resolver& r) {
        return std::make_shared<DocumentDataService>(r.Resolve<IWebService>(), r.Resolve<IApiVersionService>(),
                                                     r.Resolve<AppData::User::IAppCloudState>(),
                                                     r.Resolve<AppData::Settings::AppSettings>());
    });
    // Its cache is resolved when the service is first asked for.
    container.Register<IUserCloudService, UserCloudService>(Lifetime::Singleton(), [](const Resolver& r) {
        return std::make_shared<UserCloudService>(r.Resolve<IApiVersionService>(), r.Resolve<IWebService>(),
                                                  r.Resolve<::Kestrova::Cloud::IDataRepository>());
    });
    // The two hubs: the notification hub of the signed-in user and the
    // anonymous hub of signatures drawn on another device.
    container.Register<::Kestrova::Cloud::Services::Private::ISocketHandler, ::Kestrova::Cloud::Services::Private::SocketHandler>(
        Lifetime::Singleton(), [](const Resolver& r) {
            // This hub belongs to a signed-in user, so besides the addresses it needs the
            // authentication service, the same instance that the web service uses.
            return std::make_shared<::Kestrova::Cloud::Services::Private::SocketHandler>(r.Resolve<IApiVersionService>(),
                                                                                       r.Resolve<IAuthenticationService>());
        });
    container.Register<::Kestrova::Cloud::Services::Private::ISignatureSocketHandler,
                       ::Kestrova::Cloud::Services::Private::SignatureSocketHandler>(
        Lifetime::Singleton(), [](const Resolver& r) {
            // Gets the addresses alone: drawing a signature on another device must work without a
            // signed-in user, so no authentication service is handed in.
            return std::make_shared<::Kestrova::Cloud::Services::Private::SignatureSocketHandler>(r.Resolve<IApiVersionService>());
        });
    container.Register<::Kestrova::Cloud::Services::ISignatureSocketOperations,
                       ::Kestrova::Cloud::Services::SignatureSocketOperations>(
        Lifetime::Singleton(), [](const Resolver& r) {
            return std::make_shared<::Kestrova::Cloud::Services::SignatureSocketOperations>(
                r.Resolve<::Kestrova::Cloud::Services::Private::ISignatureSocketHandler>());
        });
    // Keeping cloud data current: registered resources are listened to on the
    // notification hub while it is connected, polled otherwise.
    container.Register<::Kestrova::Cloud::Services::IDownloadOperations, ::Kestrova::Cloud::Services::DownloadOperations>(
        Lifetime::Singleton(), [](const Resolver& r) {
            // Two later registrations cast this service to its concrete class to reach LockPage.
            // It has to stay a singleton, because page locks exclude each other only when taken on
            // the same object. It must not ask for IPollOperations or ISocketOperations, as both
            // take it as an argument.
            return std::make_shared<::Kestrova::Cloud::Services::DownloadOperations>(
                r.Resolve<AppData::User::IAppCloudState>(), r.Resolve<IDocumentService>(),
                r.Resolve<IDocumentDataService>(), r.Resolve<IUserCloudService>(),
                r.Resolve<::Kestrova::Cloud::IDataRepository>(), r.Resolve<IWebService>(),
                r.Resolve<AppData::Settings::AppSettings>());
        });
    // The hub's change processor and the upload service share it: a conflict
    // reported before its upload's answer is repaired once the answer is in.
    container.Register<::Kestrova::Cloud::Services::AnnotationUploadTracker>(Lifetime::Singleton());
    container.Register<::Kestrova::Cloud::Services::ISocketOperations, ::Kestrova::Cloud::Services::SocketOperations>(
        Lifetime::Singleton(), [](const Resolver& r) {
            // Kept in a local because it is used twice, first for the cast and then as an
            // argument. If the cast fails, lockPage stays as constructed and is passed on that
            // way.
            auto downloads = r.Resolve<::Kestrova::Cloud::Services::IDownloadOperations>();
            ::Kestrova::Cloud::Services::AnnotationChangeProcessor::PageLock lockPage;
            // Pushed annotation changes and the refresh write a page's records under one lock.
            if (const auto operations = std::dynamic_pointer_cast<::Kestrova::Cloud::Services::DownloadOperations>(downloads))
                lockPage = [operations](const QString& documentId, const QString& pageId) {
                    // The lambda captures the shared pointer by value, so the download operations
                    // live at least as long as the lock function. A pushed change to page P of
                    // document D thus asks the same object for its lock as a refresh of that page
                    // does.
                    return operations->LockPage(documentId, pageId);
                };
            // Moving downloads away here does not disturb the lock made above, which holds a
            // reference of its own. The tracker must be the instance that the upload service gets,
            // or the two could not match a conflict to its upload.
            return ::Kestrova::Cloud::Services::SocketOperations::Create(
                r.Resolve<::Kestrova::Cloud::IDataRepository>(), r.Resolve<::Kestrova::Cloud::Services::IPollOperations>(),
                r.Resolve<AppData::User::IAppCloudState>(), std::move(downloads),
                r.Resolve<::Kestrova::Cloud::Services::Private::ISocketHandler>(),
                ::Kestrova::Cloud::Services::SocketOperations::DefaultRetryTime, std::move(lockPage),
                r.Resolve<::Kestrova::Cloud::Services::AnnotationUploadTracker>());
        });
    container.Register<::Kestrova::Cloud::Services::IPollOperations, ::Kestrova::Cloud::Services::PollOperations>(
        Lifetime::Singleton(), [](const Resolver& r) {
            // Polling fetches through the same download operations as the hub, so whichever of the
            // two is at work, the records arrive by one path.
            return std::make_shared<::Kestrova::Cloud::Services::PollOperations>(
                r.Resolve<AppData::User::IAppCloudState>(), r.Resolve<::Kestrova::Cloud::Services::IDownloadOperations>());
        });
    container.Register<::Kestrova::Cloud::Services::IDownloadService, ::Kestrova::Cloud::Services::DownloadService>(
        Lifetime::Singleton(), [](const Resolver& r) {
            // Resolving this service brings the whole download side to life. The poll operations
            // passed here are also those inside the socket operations, so both work on one set of
            // polled resources.
            return std::make_shared<::Kestrova::Cloud::Services::DownloadService>(
                r.Resolve<::Kestrova::Cloud::Services::IPollOperations>(),
                r.Resolve<::Kestrova::Cloud::Services::ISocketOperations>(),
                r.Resolve<::Kestrova::Cloud::Services::IDownloadOperations>());
        });
    // Local changes reach the cloud: the start-up creates both upload
    // services, which then work for the life of the process.
    container.Register<::Kestrova::Cloud::Services::IAnnotationUploadManager,
                       ::Kestrova::Cloud::Services::AnnotationUploadManager>(
        Lifetime::Singleton(),
        [](const Resolver&) { return std::make_shared<::Kestrova::Cloud::Services::AnnotationUploadManager>(); });
    container.Register<::Kestrova::Cloud::Services::ICloudUploadService, ::Kestrova::Cloud::Services::CloudUploadService>(
        Lifetime::Singleton(), [](const Resolver& r) {
            ::Kestrova::Cloud::Services::AnnotationChangeProcessor::PageLock lockPage;
            // A conflict repaired after the answer is written under the page's lock too.
            if (const auto operations = std::dynamic_pointer_cast<::Kestrova::Cloud::Services::DownloadOperations>(
                    r.Resolve<::Kestrova::Cloud::Services::IDownloadOperations>()))
                lockPage = [operations](const QString& documentId, const QString& pageId) {
                    // Taken on the same singleton as the lock in the hub's registration. A repair
                    // of page P after its upload's answer and a pushed change to P therefore wait
                    // for each other instead of overwriting each other's records.
                    return operations->LockPage(documentId, pageId);
                };
            // The upload service is given no download operations directly; it reaches them through
            // the lock function, which keeps them alive.
            return ::Kestrova::Cloud::Services::CloudUploadService::Create(
                r.Resolve<::Kestrova::Cloud::IDataRepository>(), r.Resolve<IDocumentDataService>(),
                r.Resolve<IDocumentHostQueryService>(), r.Resolve<AppData::User::IAppCloudState>(),
                r.Resolve<::Kestrova::Cloud::Services::IAnnotationUploadManager>(),
                r.Resolve<::Kestrova::Cloud::Services::AnnotationUploadTracker>(), std::move(lockPage));
        });
    container.Register<::Kestrova::Cloud::Services::IUserDataUploadService,
                       ::Kestrova::Cloud::Services::UserDataUploadService>(
        Lifetime::Singleton(), [](const Resolver& r) {
            // Works on user data through IUserCloudService and not on the annotations of a page,
            // so it takes neither the page lock nor the upload tracker.
            return ::Kestrova::Cloud::Services::UserDataUploadService::Create(
                r.Resolve<::Kestrova::Cloud::IDataRepository>(), r.Resolve<IUserCloudService>(),
                r.Resolve<AppData::User::IAppCloudState>());
        });
    container.Register<ICloudAccountService, CloudAccountService>(Lifetime::Singleton(), [](const Resolver& r) {
        return std::make_shared<CloudAccountService>(r.Resolve<IApiVersionService>(), r.Resolve<IWebService>());
    });
    // One instance per window, since these services show dialogs and navigate. As singletons they
    // would stay bound to the window that first asked for them, and a singleton that took one of
    // them would be bound in the same way.
    const Lifetime window = Lifetime::Scoped(ContainerScope::Window);
    container.Register<ILoginService, LoginService>(window, [](const Resolver& r) {
        // The help address is not reached through the interface, hence the cast. It is read once,
        // when the window's login service is made, and is empty if the cast gives null.
        const auto api = std::dynamic_pointer_cast<ApiVersionService>(r.Resolve<IApiVersionService>());
        return std::make_shared<LoginService>(
            r.Resolve<IAuthenticationService>(), r.Resolve<IManagedDialogService>(), r.Resolve<INavigationService>(),
            r.Resolve<AppData::User::IAppCloudState>(), r.Resolve<AppData::IAppModelApp>(),
            r.Resolve<AppData::User::AppUserState>(), api ? api->Deployment().SignInHelpUrl : QString());
    });
    container.Register<ISessionExpiredService, SessionExpiredService>(window, [](const Resolver& r) {
        // The last argument is a plain address reached through AppUserState and holds no reference
        // to it, so the user state must outlive this service. The login service comes from the
        // same window scope, so a new sign-in appears in the window whose session expired.
        return std::make_shared<SessionExpiredService>(
            r.Resolve<ILoginService>(), r.Resolve<IManagedDialogService>(), r.Resolve<IUIThreadService>(),
            r.Resolve<AppData::User::IAppCloudState>(), r.Resolve<AppData::IAppModelApp>(),
            &r.Resolve<AppData::User::AppUserState>()->KestrovaAccount());
    });
}

Shared::Types::Async::SharedTask<void> LoginCloudServices::Run()
{
    // Without a login service there is nothing to sign in to, and the task completes normally
    // rather than failing the start-up.
    if (!_loginService)
        co_return;
    // The attempt is awaited, so this start-up task counts as finished only when the silent
    // sign-in has ended, not when it has begun.
    const auto signingIn = _loginService->TryAutoLogin();
    co_await signingIn;
}

} // namespace Kestrova::Services
