// The whole application against the reference cloud service on 127.0.0.1,
// started without a file: signed in from the title bar, the account pane
// shows who is signed in, opens the upload e-mail dialog, signs out and in
// again and opens the settings; a student's address signed in at the start
// brings the students' promotion; signed in from the empty cloud panel, a
// cloud document on the home screen is renamed through its dialog, on both
// sides.
#include "Views/Workspace/WholeAppRoad.h"
#include "Views/Workspace/SignInRoad.h"

#include "Kv.App/Concepts/FileManagement/Disk/Services/IRecentFilesService.h"
#include "Kv.App/Services/IWorkspaceService.h"
#include "Kv.App/Services/ManagedDialogManager.h"
#include "Kv.App/Services/Modal/ClosableModalView.h"
#include "Kv.App/Services/Modal/ClosableModalViewModel.h"
#include "Kv.App/Services/Modal/IModalContent.h"
#include "Kv.App/Services/Modal/ModalViewManager.h"
#include "Kv.App/Views/Dashboard/v2/Email/EmailView.h"
#include "Kv.App/Views/Dashboard/v2/RenameDocument/RenameDocumentView.h"
#include "Kv.App/Views/Dashboard/v2/UserDetails/UserDetailsView.h"
#include "Kv.App/Views/Screens/Settings.h"
#include "Kv.App/Views/Screens/SettingsViewModel.h"
#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettingsKeys.h"
#include "Kv.DataModel/AppData/UI/Display/ActiveScreenState.h"
#include "Kv.DataModel/AppData/User/AppUserState.h"
#include "Kv.DataModel/Services/IPackageService.h"
#include "Kv.Shared.Services/Localization/Localizer.h"

#include "KvTesting/Artifacts.h"
#include "KvTesting/Cloud/ReferenceCloudService.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace Kestrova::App::whole_app_road {
namespace account_road_test {

namespace {

using Kestrova::Testing::Cloud::ReferenceCloudService;
using Kestrova::Testing::Cloud::ScriptedSignInAgent;

// Each test gets its own service, agent and keyring, and these outlast the application. A test can
// therefore call Stop and StartOnTheHomeScreen again to see what a second start finds.
class AccountRoadTest : public WholeAppRoad
{
protected:
    void SetUp() override
    {
        // With no fade, a dialog doesn't linger half visible while the waits below look for items
        // by their visibility.
        Services::Modal::ModalViewManager::SetDefaultFadeDuration(0);
        Services::ManagedDialogManager::SetDefaultFadeDuration(0);
        ASSERT_NO_FATAL_FAILURE(WholeAppRoad::SetUp());
        ASSERT_TRUE(cloud.Start()) << cloud.Error().toStdString();
        // The service chooses the id. It is kept because the stored mail settings are looked up by
        // it.
        adaId = cloud.AddUser(agent.Email, agent.Password, QStringLiteral("Ada"), QStringLiteral("Byron"),
                              QStringLiteral("Engines"), QStringLiteral("Maths"))
                    .value(QStringLiteral("id"))
                    .toString();
        ASSERT_FALSE(adaId.isEmpty());
        // The old value is noted before the variable is overwritten; in the other order the list
        // would hold this test's own value. Both happen before a test constructs the application,
        // which then starts with the override in place.
        saved.emplace_back("KESTROVA_CLOUD_DEPLOYMENT", qgetenv("KESTROVA_CLOUD_DEPLOYMENT"));
        qputenv("KESTROVA_CLOUD_DEPLOYMENT", cloud.WriteDeploymentOverride().toUtf8());
    }

    // The application without a file, its browser the scripted agent and
    // its keyring this test's.
    void StartOnTheHomeScreen(bool signedIn = false)
    {
        // The engine comes first because the application is constructed on a reference to it. The
        // signedIn argument is what the start is expected to end in; it doesn't sign anybody in.
        engine = std::make_unique<QQmlEngine>();
        app = std::make_unique<App>(*engine);
        // Has to come before DoLaunch: a start with a stored sign-in uses the keyring without any
        // click from the test.
        sign_in_road::UseScriptedSignIn(*app, secrets, agent);
        WaitFor(app->DoLaunch(Services::AppLaunch::CommandLineActivation::Classify({}, root.path())));
        ASSERT_TRUE(app->IsLaunched());
        app->MainWindow()->resize(1500, 900);
        // No read-me nor recent file on the home screen: the list holds the cloud's documents only.
        auto settings = app->MainWindowScope()->Resolve<AppData::Settings::AppSettings>();
        // Marking the newest read-me as already seen keeps it off the list.
        settings->Set(AppData::Settings::Keys::LatestReadmeVersion,
                      app->MainWindowScope()->Resolve<Services::IPackageService>()->LatestReadmeVersion());
        WaitFor(app->MainWindowScope()->Resolve<Services::IRecentFilesService>()->Clear());
        auto workspace = app->MainWindowScope()->Resolve<Services::IWorkspaceService>();
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return workspace->IsDashboardActive() && Home() != nullptr; }, 15000));
        // The home screen can show before the deferred startup work is done, so the sign-in state
        // is looked at only after this.
        ASSERT_TRUE(QuickWindow::WaitUntil(
            [this] { return app->Container()->Resolve<AppData::IAppModelApp>()->IsStartupDeferredTasksComplete(); }, 20000));
        // A wait rather than a single check, as a silent sign-in may end later than the startup
        // tasks.
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return SignedIn() == signedIn; }, 20000)) << "signed in: " << signedIn;
    }

    // Asks the application's state, not the widgets. The views follow it in their own time, so
    // tests wait for them separately.
    bool SignedIn() const
    {
        return app->MainWindowScope()->Resolve<AppData::User::AppUserState>()->KestrovaAccount().IsLoggedIn();
    }
    QQuickItem* Home() const { return Shown(Content(), QStringLiteral("DashboardView")); }
    QQuickItem* TitleBar() const { return Shown(Content(), QStringLiteral("TitleBarView")); }
    QQuickItem* InTitleBar(const QString& name) const { return Shown(Shown(TitleBar(), QStringLiteral("AccountWidget")), name); }

    // The content the modal frame shows, and its item.
    std::shared_ptr<Services::Modal::IModalContent> Modal() const
    {
        // With no modal, or one that isn't in the closable frame, the cast gives null and so does
        // this method.
        const auto& modal = app->MainWindowScope()->Resolve<AppData::UI::ActiveScreenState>()->ActiveModalView();
        const auto frame = std::dynamic_pointer_cast<Services::Modal::ClosableModalView>(modal);
        return frame ? frame->ViewModel()->ActiveControl() : nullptr;
    }
    // Null when no modal is up, when another view is up, or when the view's item is missing or
    // hidden. That lets the waits poll Pane, Upload and Rename before, during and after a dialog's
    // life.
    template <class View>
    QQuickItem* ModalOf() const
    {
        const auto shown = std::dynamic_pointer_cast<View>(Modal());
        return shown && shown->Item() && shown->Item()->isVisible() ? shown->Item() : nullptr;
    }
    QQuickItem* Pane() const { return ModalOf<Views::Dashboard::v2::UserDetails::UserDetailsView>(); }
    QQuickItem* Upload() const { return ModalOf<Views::Dashboard::v2::Email::EmailView>(); }
    QQuickItem* Rename() const { return ModalOf<Views::Dashboard::v2::RenameDocument::RenameDocumentView>(); }

    // Waits until the named item shows under what under() gives, and clicks it.
    void ClickWhenShown(const std::function<QQuickItem*()>& under, const QString& name)
    {
        // The parent is passed as a function and asked again on each poll, because it may not
        // exist yet or may be replaced while waiting. An item that is shown but disabled doesn't
        // end the wait, since a click on it would be lost.
        QQuickItem* found = nullptr;
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return (found = Shown(under(), name)) && found->isEnabled(); }, 20000))
            << name.toStdString();
        // Rendering a frame carries out pending layout, so the click lands where the item really
        // is.
        app->MainWindow()->grabWindow();
        ASSERT_NO_FATAL_FAILURE(Click(found));
    }

    // A missing item and an empty text both give an empty string. A test that needs to tell them
    // apart has to look for the item as well.
    QString Text(QQuickItem* under, const QString& name) const
    {
        auto* item = Shown(under, name);
        return item ? item->property("text").toString() : QString();
    }

    // Goes through the visible items of the home screen depth first and gives the first tile whose
    // file name matches exactly, or null. Hidden subtrees are skipped whole, so a tile on a hidden
    // page doesn't count.
    QQuickItem* TileNamed(const QString& name) const
    {
        QQuickItem* found = nullptr;
        std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
            // Once something is found, the calls still to come return here at once, so a later
            // match can't replace the first.
            if (!item || !item->isVisible() || found)
                return;
            if (item->objectName() == u"DashboardGridTile" && Text(item, QStringLiteral("FileName")) == name)
                found = item;
            for (auto* child : item->childItems())
                walk(child);
        };
        walk(Home());
        return found;
    }

    // Fetches the service's state anew on each call, so it can be polled. It shows what the
    // service holds, independent of what the application believes.
    QJsonObject Stored() { return QJsonDocument::fromJson(cloud.Send("GET", QStringLiteral("/__test__/state")).Body).object(); }
    // A user without stored mail settings gives an empty object, as Qt's JSON lookups answer a
    // missing key with an undefined value rather than an error.
    QJsonObject StoredMail() { return Stored().value(QStringLiteral("mail")).toObject().value(adaId).toObject(); }
    // Empty when no document has this id, which in a comparison looks the same as an empty title.
    QString StoredTitle(const QString& id)
    {
        for (const auto value : Stored().value(QStringLiteral("documents")).toArray())
            if (value.toObject().value(QStringLiteral("id")).toString() == id)
                return value.toObject().value(QStringLiteral("title")).toString();
        return {};
    }

    // Takes a picture of the window as it is now. Failing to take it ends the test through the
    // callers' ASSERT_NO_FATAL_FAILURE; failing to keep it is reported, but the test goes on.
    void Keep(const QString& name) const
    {
        QuickWindow::ProcessEvents();
        // The folder and the picture in it are deleted on return, so the picture has to be handed
        // to KeepArtifact before that.
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString taken = folder.filePath(name);
        ASSERT_TRUE(app->MainWindow()->grabWindow().save(taken));
        EXPECT_TRUE(::Kestrova::Testing::KeepArtifact(taken, QString::fromLatin1(KV_TEST_ARTIFACTS), name));
    }

    ReferenceCloudService cloud;
    ScriptedSignInAgent agent;
    // The same keyring is given to each start within a test, so what one run of the application
    // stores there the next one can find.
    std::shared_ptr<sign_in_road::RoadKeyring> secrets = std::make_shared<sign_in_road::RoadKeyring>();
    QString adaId;
};

TEST_F(AccountRoadTest, TheTitleBarsAccountOpensThePaneWithTheUploadAddressAndSignsOutAndInAgain)
{
    ASSERT_NO_FATAL_FAILURE(StartOnTheHomeScreen());
    // Gives meaning to the later wait for this button: it wasn't there before the sign-in.
    EXPECT_EQ(InTitleBar(QStringLiteral("SignedInAccountButton")), nullptr) << "nobody is signed in";

    // Signed in from the title bar, its account button opens the pane.
    ASSERT_NO_FATAL_FAILURE(ClickWhenShown([this] { return Shown(TitleBar(), QStringLiteral("AccountWidget")); },
                                           QStringLiteral("SignInButton")));
    // A failure prints the status of the browser's callback, which helps tell a sign-in that broke
    // at the callback from one the application didn't take over.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return SignedIn(); }, 30000)) << "the browser came back with " << agent.CallbackStatus();
    ASSERT_NO_FATAL_FAILURE(ClickWhenShown([this] { return Shown(TitleBar(), QStringLiteral("AccountWidget")); },
                                           QStringLiteral("SignedInAccountButton")));
    // Panel, name and address are awaited together because the pane may open before its texts are
    // filled in.
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] {
            return Shown(Pane(), QStringLiteral("SignedInPanel")) && Text(Pane(), QStringLiteral("NameText")) == u"Ada Byron" &&
                   Text(Pane(), QStringLiteral("EmailText")) == agent.Email;
        },
        20000))
        << "the pane shows who is signed in: " << Text(Pane(), QStringLiteral("NameText")).toStdString();
    ASSERT_NE(Shown(Pane(), QStringLiteral("SignOutButton")), nullptr) << "online, sign-out is offered";
    ASSERT_NO_FATAL_FAILURE(Keep(QStringLiteral("account-road-user-details.png")));

    // The upload address: switched on, a sender added; the service holds what the dialog shows.
    ASSERT_NO_FATAL_FAILURE(ClickWhenShown([this] { return Pane(); }, QStringLiteral("UploadEmailButton")));
    // The address in the dialog is the sign that it has loaded. The switch is clicked only after
    // that, so loading can't overwrite the click.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Text(Upload(), QStringLiteral("UserEmailText")) == agent.Email; }, 20000))
        << "the dialog has loaded";
    // Kept for the way back to the pane further down. The button is labelled with the title of the
    // page it leads to, which is why the text is compared with the localized "UserProfile".
    QQuickItem* back = nullptr;
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return (back = Shown(Content(), QStringLiteral("ModalBackButton"))) != nullptr; }, 10000));
    EXPECT_EQ(back->property("text").toString(),
              Shared::Services::Localization::Localizer::Localize(QStringLiteral("UserProfile")));
    ASSERT_NO_FATAL_FAILURE(ClickWhenShown([this] { return Upload(); }, QStringLiteral("FeatureSwitch")));
    QString address;
    // The address alone isn't enough: the cover must be gone too, or the next click could fall on
    // it. The lambda fills address on each poll, so after the wait it holds the text that met all
    // the conditions.
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] {
            address = Text(Upload(), QStringLiteral("UploadEmailText"));
            return !address.isEmpty() && Shown(Upload(), QStringLiteral("FeatureSwitch")) && !Shown(Upload(), QStringLiteral("PanelCover"));
        },
        20000))
        << "switched on, the dialog shows the new address";
    // Compared with the very address read from the dialog, so an address made up on the
    // application's side would fail here.
    EXPECT_EQ(StoredMail().value(QStringLiteral("enabled")).toBool(), true);
    EXPECT_EQ(StoredMail().value(QStringLiteral("mailBox")).toString(), address);
    ASSERT_NO_FATAL_FAILURE(ClickWhenShown([this] { return Upload(); }, QStringLiteral("AllowList")));
    // The keys go to whatever has the focus, so this relies on the click into the allow list just
    // before. Return then commits the entry.
    Type(QStringLiteral("bob@example.test"));
    QTest::keyClick(app->MainWindow(), Qt::Key_Return);
    // The whole array is compared: a second entry, or one differing in a single character, keeps
    // the wait from ending.
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] { return StoredMail().value(QStringLiteral("allowList")).toArray() == QJsonArray{QStringLiteral("bob@example.test")}; },
        20000))
        << QJsonDocument(StoredMail()).toJson().toStdString();
    ASSERT_NO_FATAL_FAILURE(Keep(QStringLiteral("account-road-upload-email.png")));

    // Back in the pane, signing out leaves its sign-in offer; signing in there brings the account back.
    ASSERT_NO_FATAL_FAILURE(Click(back));
    ASSERT_NO_FATAL_FAILURE(ClickWhenShown([this] { return Pane(); }, QStringLiteral("SignOutButton")));
    // The state and the panel are checked in the same poll, so a pane still showing the old
    // account doesn't pass.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return !SignedIn() && Shown(Pane(), QStringLiteral("SignedOutPanel")); }, 20000))
        << "signed out, the pane offers the sign-in";
    // The title bar follows the same sign-out on its own, so it gets its own wait.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return InTitleBar(QStringLiteral("SignInButton")) != nullptr; }, 20000))
        << "and so does the title bar";
    ASSERT_NO_FATAL_FAILURE(ClickWhenShown([this] { return Pane(); }, QStringLiteral("SignInButton")));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return SignedIn(); }, 30000)) << "the browser came back with " << agent.CallbackStatus();
    // One browser visit for the sign-in from the title bar and one for that from the pane; signing
    // out opened none.
    EXPECT_EQ(agent.Opened(), 2);
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] { return Shown(Pane(), QStringLiteral("SignedInPanel")) && Text(Pane(), QStringLiteral("EmailText")) == agent.Email; },
        20000))
        << "the pane shows the account again";

    // Its settings open at About.
    ASSERT_NO_FATAL_FAILURE(ClickWhenShown([this] { return Pane(); }, QStringLiteral("SettingsButton")));
    // The frame now shows other content, so the modal is cast to Settings anew on each poll. The
    // selected setting may still be null at first and is checked before it is used.
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] {
            const auto settings = std::dynamic_pointer_cast<Views::Screens::Settings>(Modal());
            return settings && settings->ViewModel()->SelectedSetting() &&
                   settings->ViewModel()->SelectedSetting()->SettingType() == Views::Screens::SectionType::About;
        },
        20000));
}

// The sign-in is this device's: turning "Use the same settings on all my
// devices" off in the settings moves the roaming settings to another file,
// and the next start still signs the user in, without the browser.
TEST_F(AccountRoadTest, SignInSurvivesTheRoamingSwitch)
{
    ASSERT_NO_FATAL_FAILURE(StartOnTheHomeScreen());
    ASSERT_NO_FATAL_FAILURE(ClickWhenShown([this] { return Shown(TitleBar(), QStringLiteral("AccountWidget")); },
                                           QStringLiteral("SignInButton")));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return SignedIn(); }, 30000)) << "the browser came back with " << agent.CallbackStatus();
    // The starting point for the count after the restart: one visit so far.
    ASSERT_EQ(agent.Opened(), 1);

    ASSERT_NO_FATAL_FAILURE(ClickWhenShown([this] { return Shown(TitleBar(), QStringLiteral("AccountWidget")); },
                                           QStringLiteral("SignedInAccountButton")));
    ASSERT_NO_FATAL_FAILURE(ClickWhenShown([this] { return Pane(); }, QStringLiteral("SettingsButton")));
    // Gives the settings page only while the Misc section is selected. A lookup through it can't
    // hit an item of another section's page while the selection is changing.
    const auto page = [this]() -> QQuickItem* {
        const auto settings = std::dynamic_pointer_cast<Views::Screens::Settings>(Modal());
        return settings && settings->ViewModel()->SelectedSetting() &&
                       settings->ViewModel()->SelectedSetting()->SettingType() == Views::Screens::SectionType::Misc
                   ? settings->PageItem()
                   : nullptr;
    };
    // The menu item is addressed by its number. Should the order of the sections change, the click
    // selects another one, page() stays null and the next wait runs out.
    ASSERT_NO_FATAL_FAILURE(ClickWhenShown([this] { return Content(); }, QStringLiteral("SettingsMenuItem_5")));
    QQuickItem* roaming = nullptr;
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return (roaming = Shown(page(), QStringLiteral("RoamingSwitch"))) != nullptr; }, 20000))
        << "the Miscellaneous page shows the roaming switch";
    // The click below toggles, so it turns the setting off only if it was on. This assertion makes
    // sure of that starting state.
    ASSERT_TRUE(roaming->property("checked").toBool()) << "on by default";
    ASSERT_NO_FATAL_FAILURE(ClickWhenShown([&] { return page(); }, QStringLiteral("RoamingSwitch")));
    const auto settings = app->MainWindowScope()->Resolve<AppData::Settings::AppSettings>();
    // Waits for the setting itself, not only for the switch on the page: the restart depends on
    // the setting having changed.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return !settings->UseRoamingSettings(); }, 10000)) << "switched off";
    EXPECT_FALSE(roaming->property("checked").toBool());
    // Ends the first application. The items found so far, roaming among them, belong to it and
    // must not be used from here on.
    Stop();

    // True makes the start wait until the user is signed in, although nothing here clicks a
    // sign-in button.
    ASSERT_NO_FATAL_FAILURE(StartOnTheHomeScreen(true));
    // The agent is the fixture's and keeps counting across both starts, so an unchanged 1 shows
    // that the second start didn't open the browser.
    EXPECT_EQ(agent.Opened(), 1) << "signed in silently, without the browser";
    // Resolved again from the new application: the settings held above belong to the stopped one.
    // That the value is still off shows the switch was saved.
    EXPECT_FALSE(app->MainWindowScope()->Resolve<AppData::Settings::AppSettings>()->UseRoamingSettings());
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return InTitleBar(QStringLiteral("SignedInAccountButton")) != nullptr; }, 20000))
        << "the title bar shows the account";
}

TEST_F(AccountRoadTest, AStudentsAddressSignedInAtTheStartBringsTheStudentsPromotion)
{
    // Changed after SetUp has added Ada under the former address and before the start, so the
    // scripted browser signs in as Grace. Ada stays in the service but isn't used here.
    agent.Email = QStringLiteral("grace@uni.ac.example");
    cloud.AddUser(agent.Email, agent.Password, QStringLiteral("Grace"));
    ASSERT_NO_FATAL_FAILURE(StartOnTheHomeScreen());
    // Looks the card up through the current application on each call, so the same lambda serves
    // the second start as well.
    const auto card = [this] { return Shown(Shown(Home(), QStringLiteral("RightHandPanel")), QStringLiteral("MarketingView")); };
    // The card has to be there first; without it, the missing panels below would prove nothing.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return card() != nullptr; }, 15000));
    for (const char* panel : {"MacOSView", "StudentsView", "ProjectsView"})
        EXPECT_EQ(Shown(card(), QString::fromLatin1(panel)), nullptr) << "nobody signed in: no promotion, " << panel;
    ASSERT_NO_FATAL_FAILURE(ClickWhenShown([this] { return Shown(TitleBar(), QStringLiteral("AccountWidget")); },
                                           QStringLiteral("SignInButton")));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return SignedIn(); }, 30000)) << "the browser came back with " << agent.CallbackStatus();
    // The first run was used to store the sign-in. The promotion is looked for in a fresh start
    // that has it from the beginning.
    Stop();

    // The next start signs in silently; the card is chosen for the signed-in address.
    ASSERT_NO_FATAL_FAILURE(StartOnTheHomeScreen(true));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Shown(card(), QStringLiteral("StudentsView")) != nullptr; }, 15000));
    // The other two panels must be absent: the card shows one promotion, not the students' beside
    // another.
    EXPECT_EQ(Shown(card(), QStringLiteral("MacOSView")), nullptr);
    EXPECT_EQ(Shown(card(), QStringLiteral("ProjectsView")), nullptr);
    // The model's choice is checked as well as the view, so a panel shown without the matching
    // state would fail.
    EXPECT_EQ(app->MainWindowScope()->Resolve<AppData::IAppModelApp>()->MarketingScreen(), Enumerations::MarketingScreen::Students);
    ASSERT_NO_FATAL_FAILURE(Keep(QStringLiteral("account-road-students-promotion.png")));
}

TEST_F(AccountRoadTest, SignedInFromTheEmptyCloudPanelACloudDocumentIsRenamedFromTheHomeScreen)
{
    // Puts the document into the service before the application starts, owned by Ada, whose
    // address the agent signs in with. Had it another owner, this test couldn't expect it in her
    // list.
    const auto seeded = cloud.Send("POST", QStringLiteral("/__test__/documents"),
                                   QJsonDocument(QJsonObject{{QStringLiteral("ownerId"), adaId},
                                                             {QStringLiteral("title"), QStringLiteral("Quarterly report")}})
                                       .toJson(QJsonDocument::Compact));
    ASSERT_EQ(seeded.Status, 200) << seeded.Body.toStdString();
    // The id stays the same when the title changes, so it later shows that this very document was
    // renamed.
    const QString id = QJsonDocument::fromJson(seeded.Body).object().value(QStringLiteral("id")).toString();
    ASSERT_NO_FATAL_FAILURE(StartOnTheHomeScreen());

    // Nothing in the cloud while signed out: the Cloud chip's panel signs in.
    app->MainWindow()->grabWindow();
    // The chip's object name ends in its localized label, so it is put together through the
    // Localizer and holds in any language.
    ASSERT_NO_FATAL_FAILURE(Click(Shown(Shown(Home(), QStringLiteral("DefaultTagsHeader")),
                                        QStringLiteral("TagChip_") +
                                            Shared::Services::Localization::Localizer::Localize(QStringLiteral("_TagCloud")))));
    ASSERT_NO_FATAL_FAILURE(ClickWhenShown([this] { return Shown(Home(), QStringLiteral("CloudPanel")); }, QStringLiteral("LoginButton")));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return SignedIn(); }, 30000)) << "the browser came back with " << agent.CallbackStatus();

    // The document arrives under the Cloud chip; a tap selects it, its details rename it.
    QQuickItem* tile = nullptr;
    // Listing needs the sign-in, an answer from the service and a new layout, hence the long
    // limit. Each poll renders a frame so that pending layout is done before the tile is looked
    // for.
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] {
            app->MainWindow()->grabWindow();
            return (tile = TileNamed(QStringLiteral("Quarterly report"))) != nullptr;
        },
        30000))
        << "the cloud's document is listed";
    // The panel is the offer for an empty cloud and may go a little later than the tile comes, so
    // its absence is awaited too.
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return Shown(Home(), QStringLiteral("CloudPanel")) == nullptr; }, 20000))
        << "the Cloud chip has a file now";
    // Read now, while the tile is certainly there; after the rename the list may have built a new
    // one.
    const QString opened = Text(tile, QStringLiteral("LastOpened"));
    // The two identifiers are refused as literal texts: the tile has to show a worded time, not
    // one of these names.
    EXPECT_FALSE(opened.isEmpty() || opened == u"OpenedJustNow" || opened == u"NeverOpened")
        << "when it was opened, in words: " << opened.toStdString();
    ASSERT_NO_FATAL_FAILURE(Click(tile));
    ASSERT_NO_FATAL_FAILURE(ClickWhenShown([this] { return Shown(Home(), QStringLiteral("FileDetailsView")); }, QStringLiteral("RenameButton")));
    QQuickItem* box = nullptr;
    // Focus and full selection are what the typing below relies on: without focus the keys would
    // go elsewhere, and without the selection the new text would be added to the old title instead
    // of replacing it.
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] {
            return (box = Shown(Rename(), QStringLiteral("TitleTextBox"))) && box->hasActiveFocus() &&
                   box->property("selectedText").toString() == u"Quarterly report";
        },
        20000))
        << "the dialog opens with the whole title focused and selected";
    EXPECT_EQ(box->property("text").toString(), QStringLiteral("Quarterly report"));

    // Typing replaces the selected title; Enter renames and closes.
    Type(QStringLiteral("Annual report"));
    // Waits until the box holds the whole new title, so that Enter can't send a half-typed one.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return box->property("text").toString() == u"Annual report"; }, 10000))
        << box->property("text").toString().toStdString();
    ASSERT_NO_FATAL_FAILURE(Keep(QStringLiteral("account-road-rename-document.png")));
    QTest::keyClick(app->MainWindow(), Qt::Key_Return);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Rename() == nullptr; }, 20000)) << "renamed, the dialog closes";
    // The dialog's closing says nothing about what the service stored, so the title is read back
    // there by id.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return StoredTitle(id) == u"Annual report"; }, 20000)) << StoredTitle(id).toStdString();
    // The new name must be there and the old one gone in the same poll; a second tile beside the
    // old one would not pass.
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] {
            app->MainWindow()->grabWindow();
            return TileNamed(QStringLiteral("Annual report")) && !TileNamed(QStringLiteral("Quarterly report"));
        },
        30000))
        << "the home screen shows the new name";
}

} // namespace

} // namespace account_road_test
} // namespace Kestrova::App::whole_app_road
