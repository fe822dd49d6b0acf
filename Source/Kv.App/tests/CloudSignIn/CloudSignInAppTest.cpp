// The whole application in this process over a fresh data root, signing in
// to the reference cloud service through the workspace's sign-in and a
// scripted browser; the next start signs in silently.
#include "Kv.App/App.h"
#include "Kv.App/Presentation.h"
#include "Kv.App/Services/Contracts/IOperatingSystemInfo.h"
#include "Kv.App/Services/AppLaunch/ApplicationSettings.h"
#include "Kv.App/Services/AppLaunch/SingleInstance.h"
#include "Kv.App/Views/Workspace/WorkspaceView.h"
#include "Kv.App/Views/Workspace/WorkspaceViewModel.h"
#include "Kv.App/Views/Workspace/Chrome/LeftSideBarViewModel.h"
#include "Kv.App/Views/Workspace/Chrome/ProfileViewItem.h"
#include "Kv.App/Views/Workspace/Chrome/TitleBarViewModel.h"
#include "Kv.Cloud/Services/IDownloadService.h"
#include "Kv.Cloud/Services/WebService.h"
#include "Kv.DataModel/Cloud/IDataRepository.h"
#include "Kv.Cloud/Services/ApiVersionService.h"
#include "Kv.Cloud/Services/IdentityServerAuthenticationService.h"
#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/AppData/App/Settings/ISecretStore.h"
#include "Kv.DataModel/AppData/User/IAppCloudState.h"
#include "Kv.DataModel/Services/Campaign/ICampaign.h"
#include "Kv.Shared.Canvas.Model/Services/Settings/ICanvasSettings.h"
#include "Kv.Shared.Services.UI/Storage/DirectoryWrapper.h"

#include "KvTesting/FirstStart.h"
#include "KvTesting/Cloud/ReferenceCloudService.h"
#include "KvTesting/QuickWindow.h"
#include "KvTesting/SharedTaskWait.h"

#include <QBuffer>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QQmlEngine>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace Kestrova::App {
namespace cloud_sign_in_app_test {

using Kestrova::Testing::QuickWindow;
using Kestrova::Testing::WaitFor;
using Kestrova::Testing::Cloud::ReferenceCloudService;
using Kestrova::Testing::Cloud::ScriptedSignInAgent;
using Services::AppLaunch::CommandLineActivation;
using Shared::Services::DependencyInjection::Lifetime;
using Shared::Services::DependencyInjection::Resolver;

// The desktop keyring of this test: it outlives each start, as the real one does.
class SessionKeyring final : public AppData::Settings::ISecretStore
{
public:
    bool IsPersistent() const override { return true; }
    // A key that was never written gives no value, which is distinct from a stored empty string.
    std::optional<QString> Read(const QString& key) override
    {
        const auto found = Values.find(key);
        return found == Values.end() ? std::nullopt : std::optional<QString>(found->second);
    }
    void Write(const QString& key, const QString& value) override { Values[key] = value; }
    void Delete(const QString& key) override { Values.erase(key); }

    std::map<QString, QString> Values;
};

// Fetches a user's picture from its address into the cloud cache, as the
// download of that kind does, and keeps nothing else current.
class PictureDownloads final : public Cloud::Services::IDownloadService
{
public:
    // Takes a function for the repository, so creating this service does not resolve the
    // repository. It is asked for once a picture has been downloaded.
    PictureDownloads(std::shared_ptr<Cloud::Services::IWebService> web,
                     std::function<std::shared_ptr<Cloud::IDataRepository>()> cache)
        : _web(std::move(web)), _cache(std::move(cache))
    {
    }

    // Hands out an empty registration and ignores the resource. Pictures are fetched by Refresh
    // alone.
    Shared::Types::Async::SharedTask<std::shared_ptr<Cloud::Services::DownloadRegistration>>
    Register(Cloud::Services::CloudResource) override
    {
        co_return std::make_shared<Cloud::Services::DownloadRegistration>();
    }

    // Acts on a user profile with a link and completes without work for anything else. The
    // resource is passed by value, so the coroutine owns a copy and can still read the user's id
    // after the download has suspended it.
    Shared::Types::Async::SharedTask<void> Refresh(Cloud::Services::CloudResource resource) override
    {
        if (resource.Type != Cloud::Enumerations::CloudResourceType::UserProfile || resource.Link.isEmpty())
            co_return;
        auto downloading = _web->Download(QUrl(resource.Link));
        const QByteArray bytes = co_await std::move(downloading);
        auto storing = _cache()->SetUserProfile(resource.UserId, bytes);
        co_await std::move(storing);
    }

private:
    std::shared_ptr<Cloud::Services::IWebService> _web;
    std::function<std::shared_ptr<Cloud::IDataRepository>()> _cache;
};

// Runs the application against a temporary data root and a local cloud service. Start and Stop may
// alternate within a test: the engine and the app are built anew, while the files, the keyring,
// the cloud service and the scripted browser carry over, which is what lets a second start find
// the earlier sign-in.
class CloudSignInAppTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        // Moves the data, config and cache directories under the temporary root, for example to
        // root/XDG_DATA_HOME, and keeps the former values for TearDown. This has to precede
        // everything below that may look up these directories.
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) {
            saved.emplace_back(name, qgetenv(name));
            qputenv(name, root.filePath(QString::fromLatin1(name)).toUtf8());
        }
        ASSERT_TRUE(::Kestrova::Testing::PassFirstStart());
        ASSERT_TRUE(cloud.Start()) << cloud.Error().toStdString();
        // Registers the very credentials that the scripted browser will enter.
        cloud.AddUser(agent.Email, agent.Password, QStringLiteral("Ada"), QStringLiteral("Byron"),
                      QStringLiteral("Engines"), QStringLiteral("Maths"));
        saved.emplace_back("KESTROVA_CLOUD_DEPLOYMENT", qgetenv("KESTROVA_CLOUD_DEPLOYMENT"));
        // Set before a test can call Start, so the application finds the local service when it
        // launches.
        qputenv("KESTROVA_CLOUD_DEPLOYMENT", cloud.WriteDeploymentOverride().toUtf8());
    }

    void TearDown() override
    {
        // The application shuts down while the variables still point to the temporary root, so
        // nothing it writes on the way out goes to the real directories.
        Stop();
        for (const auto& [name, value] : saved)
            qputenv(name, value);
    }

    // Builds the application, replaces some registrations, launches it and waits for the deferred
    // startup work. The replacements must come before the launch, which resolves services. A
    // failed assertion here returns from this method alone, so tests wrap the call in
    // ASSERT_NO_FATAL_FAILURE.
    void Start()
    {
        engine = std::make_unique<QQmlEngine>();
        app = std::make_unique<App>(*engine);
        // A local copy of the shared pointer, so that the factory shares ownership of the keyring
        // and does not capture the fixture.
        auto keyring = secrets;
        using Settings = Services::AppLaunch::ApplicationSettings;
        // One factory serves the settings under three types. It keeps the local and roaming files
        // but hands in the fixture's keyring, so secrets written in one start can be read in the
        // next.
        app->Container()->RegisterAll<Settings, AppData::Settings::AppSettings,
                                      Shared::Canvas::Model::Services::Settings::ICanvasSettings>(
            Lifetime::Singleton(), [keyring](const Resolver&) {
                using Shared::Services::Storage::DirectoryWrapper;
                const auto name = QStringLiteral("/settings.json");
                return std::make_shared<Settings>(DirectoryWrapper::CreateLocal()->Folder() + name,
                                                  DirectoryWrapper::CreateRoaming()->Folder() + name, keyring);
            });
        // The desktop's browser is the scripted agent.
        auto* browser = &agent;
        // Keeps the real authentication service and replaces just the function that opens an
        // address, so the sign-in itself runs as in the application.
        app->Container()->Register<Cloud::Services::IAuthenticationService,
                                   Cloud::Services::IdentityServerAuthenticationService>(
            Lifetime::Singleton(), [browser](const Resolver& r) {
                auto service = std::make_shared<Cloud::Services::IdentityServerAuthenticationService>(
                    r.Resolve<Cloud::Services::IApiVersionService>(), r.Resolve<Services::IOperatingSystemInfo>(),
                    r.Resolve<AppData::Settings::AppSettings>(),
                    [browser](const QUrl& address) { return browser->Open(address); });
                // The second construction step, done before the service is handed out, so whoever
                // resolves it gets a completed object.
                service->FinalizeConstruction(r.Resolve<Services::ICampaign>());
                return service;
            });
        if (servePictures) {
            // A raw pointer, because the factory is stored in this same container: an owning one
            // would make the container keep itself alive.
            auto* container = app->Container().get();
            app->Container()->Register<Cloud::Services::IDownloadService, PictureDownloads>(
                Lifetime::Singleton(), [container](const Resolver& r) {
                    return std::make_shared<PictureDownloads>(r.Resolve<Cloud::Services::IWebService>(), [container] {
                        return container->Resolve<Cloud::IDataRepository>();
                    });
                });
        }
        WaitFor(app->DoLaunch(CommandLineActivation::Classify({}, root.path())));
        ASSERT_TRUE(app->IsLaunched());
        // Counted right after the launch and before the wait below, so requests made by the
        // deferred tasks stay out of the number.
        tokenRequestsAtLaunch = cloud.CountRequests(QStringLiteral("POST"), QStringLiteral("/token"));
        // Gives the deferred tasks up to 20 seconds. On a timeout the failure message carries the
        // data root's files and the ends of the logs.
        ASSERT_TRUE(QuickWindow::WaitUntil(
            [this] { return app->Container()->Resolve<AppData::IAppModelApp>()->IsStartupDeferredTasksComplete(); },
            20000)) << DataRootListing();
    }

    // Does nothing without an application, so TearDown may call it after a test has already
    // stopped. The app goes before the engine it was built with, and pending events are processed
    // before the presentation state is reset for the next start.
    void Stop()
    {
        if (!app)
            return;
        WaitFor(app->Shutdown());
        app.reset();
        engine.reset();
        QuickWindow::ProcessEvents();
        Presentation::ResetForTesting();
    }

    std::shared_ptr<AppData::User::IAppCloudState> CloudState() const
    {
        return app->Container()->Resolve<AppData::User::IAppCloudState>();
    }

    // Gives the concrete type, through which the tests read the tokens. The cast yields null if
    // another class were registered.
    std::shared_ptr<Cloud::Services::IdentityServerAuthenticationService> Authentication() const
    {
        return std::dynamic_pointer_cast<Cloud::Services::IdentityServerAuthenticationService>(
            app->Container()->Resolve<Cloud::Services::IAuthenticationService>());
    }

    // The data root's files and the log's end, for a start that did not finish.
    std::string DataRootListing() const
    {
        std::string out;
        QDirIterator files(root.path(), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            out += path.toStdString() + "\n";
            // Takes the last 6000 bytes of a log, where a start that hung left its latest
            // messages.
            if (path.endsWith(QLatin1String(".log")) || path.contains(QLatin1String("Logs"))) {
                QFile file(path);
                if (file.open(QIODevice::ReadOnly))
                    out += file.readAll().right(6000).toStdString();
            }
        }
        return out;
    }

    // Every file of the data root that holds the text.
    QStringList FilesHolding(const QString& text) const
    {
        // Compares raw bytes with the UTF-8 form of the text and includes hidden files. An empty
        // text is contained in every file, so callers must check that it is not empty first.
        QStringList found;
        QDirIterator files(root.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (file.open(QIODevice::ReadOnly) && file.readAll().contains(text.toUtf8()))
                found << file.fileName();
        }
        return found;
    }

    // Declared first and so destroyed last: the directory is removed after the app, the engine and
    // the cloud service are gone.
    QTemporaryDir root;
    // The names point to string literals, so they stay valid until TearDown restores the values.
    std::vector<std::pair<const char*, QByteArray>> saved;
    ReferenceCloudService cloud;
    ScriptedSignInAgent agent;
    std::shared_ptr<SessionKeyring> secrets = std::make_shared<SessionKeyring>();
    // Declared before the app, so that it outlives the app also when the fixture is destroyed
    // without a Stop.
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<App> app;
    int tokenRequestsAtLaunch = 0;
    // Read by Start, so a test has to set it beforehand.
    bool servePictures = false;
};

// The first start signs in through the browser, then the data root is searched for the tokens, and
// the second start must restore the user from the keyring without opening the browser again.
TEST_F(CloudSignInAppTest, SignsInThroughTheWorkspaceKeepsNoTokenInItsFilesAndSignsInSilentlyNextStart)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_FALSE(CloudState()->User());

    WaitFor(app->Workspace()->ViewModel()->DoLogin());

    ASSERT_TRUE(CloudState()->User());
    EXPECT_EQ(CloudState()->User()->Email(), agent.Email);
    EXPECT_TRUE(CloudState()->IsAvailableOnlineApi());
    EXPECT_EQ(agent.Opened(), 1);
    const QString refresh = Authentication()->RefreshToken();
    const QString access = WaitFor(Authentication()->GetAccessToken());
    // Both tokens must hold text, since the file search below would match every file for an empty
    // one.
    ASSERT_FALSE(refresh.isEmpty());
    ASSERT_FALSE(access.isEmpty());
    EXPECT_EQ(secrets->Values.size(), 1u) << "the refresh token is in the keyring";
    // The baseline for the second start, taken after the last token request of the first.
    const int refreshesBefore = cloud.CountRequests(QStringLiteral("POST"), QStringLiteral("/token"));
    // Stops before the search, so files written during shutdown are searched as well.
    Stop();

    EXPECT_EQ(FilesHolding(refresh), QStringList()) << "no file of the data root holds the refresh token";
    EXPECT_EQ(FilesHolding(access), QStringList()) << "nor the access token";

    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_GT(tokenRequestsAtLaunch, refreshesBefore) << "signed in before the workspace shows";
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return CloudState()->User().has_value(); }, 10000));
    EXPECT_EQ(CloudState()->User()->FirstName(), QStringLiteral("Ada"));
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] { return cloud.CountRequests(QStringLiteral("POST"), QStringLiteral("/token")) > refreshesBefore; }, 10000))
        << "the restored user's token is renewed at start";
    // The agent outlives both starts and its count adds up, so one still means the browser from
    // the first sign-in.
    EXPECT_EQ(agent.Opened(), 1) << "no browser the second time";
    // The renewal replaced the stored token with a new one.
    EXPECT_NE(Authentication()->RefreshToken(), refresh) << "the refresh token rotated";
}

// Follows one picture from the cloud service through the download and the cache to both view
// items, and checks that signing out empties them again.
TEST_F(CloudSignInAppTest, TheSignedInUsersPictureReachesTheTitleBarAndTheSideBarAndGoesWithTheSignOut)
{
    // An uneven 6 by 4 size shows up any scaling or swapped sides, and PNG is lossless, so the
    // colour can be compared exactly.
    QImage picture(6, 4, QImage::Format_ARGB32);
    picture.fill(Qt::magenta);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    const auto blob = cloud.Send("POST", QStringLiteral("/__test__/blobs"),
                                 QJsonDocument(QJsonObject{{QStringLiteral("base64"), QString::fromLatin1(png.toBase64())}})
                                     .toJson());
    ASSERT_EQ(blob.Status, 200) << blob.Body.toStdString();
    const QString address = QJsonDocument::fromJson(blob.Body).object().value(QStringLiteral("uri")).toString();
    // Points the scripted browser at the new user, who has a picture, in place of the one created
    // in SetUp. The password is unchanged.
    agent.Email = QStringLiteral("grace@example.test");
    const auto added = cloud.Send(
        "POST", QStringLiteral("/__test__/users"),
        QJsonDocument(QJsonObject{{QStringLiteral("email"), agent.Email}, {QStringLiteral("password"), agent.Password},
                                  {QStringLiteral("given_name"), QStringLiteral("Grace")},
                                  {QStringLiteral("picture"), address}})
            .toJson());
    ASSERT_EQ(added.Status, 200) << added.Body.toStdString();
    // Must precede Start, which registers the picture download while the container is being set
    // up.
    servePictures = true;
    ASSERT_NO_FATAL_FAILURE(Start());

    // The view models come from the main window's scope, so these are the ones the window shows.
    const auto scope = app->MainWindowScope();
    const auto titleBar = scope->Resolve<Views::Workspace::Chrome::TitleBarViewModel>()->ProfileViewItem();
    const auto sideBar = scope->Resolve<Views::Workspace::Chrome::LeftSideBarViewModel>()->ProfileViewItem();
    ASSERT_TRUE(titleBar && sideBar);
    EXPECT_TRUE(titleBar->ProfileAvatar().isNull()) << "nobody is signed in";

    WaitFor(app->Workspace()->ViewModel()->DoLogin());
    ASSERT_TRUE(CloudState()->User());
    EXPECT_EQ(CloudState()->User()->Avatar(), address);
    // The login can finish before the picture has been fetched and stored, so its arrival is
    // awaited in each place separately.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return !titleBar->ProfileAvatar().isNull(); }, 20000));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return !sideBar->ProfileAvatar().isNull(); }, 20000));
    for (const auto& shown : {titleBar->ProfileAvatar(), sideBar->ProfileAvatar()}) {
        EXPECT_EQ(shown.size(), QSize(6, 4));
        EXPECT_EQ(shown.pixelColor(2, 2), QColor(Qt::magenta));
    }
    // Shows that the picture was requested from the service. The count is by path, so the host and
    // port are dropped from the address.
    EXPECT_GE(cloud.CountRequests(QStringLiteral("GET"), QUrl(address).path()), 1);

    WaitFor(app->Workspace()->ViewModel()->DoLogout());
    EXPECT_FALSE(CloudState()->User());
    // The user is gone as soon as the logout completes, while the view items may follow later,
    // hence the wait.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return titleBar->ProfileAvatar().isNull(); }, 20000));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return sideBar->ProfileAvatar().isNull(); }, 20000));
}

} // namespace cloud_sign_in_app_test
} // namespace Kestrova::App
