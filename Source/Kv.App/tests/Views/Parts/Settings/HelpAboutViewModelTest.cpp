// The settings screen's Help and About pages on their own.
#include "AppStrings.h"
#include "Views/Dashboard/v2/KeyboardShortcuts/ShortcutViewTesting.h"

#include "Kv.App/Framework/Views/Enums.h"
#include "Kv.App/Services/Contracts/IPackageService.h"
#include "Kv.App/Services/INavigationService.h"
#include "Kv.App/Services/Modal/IModalService.h"
#include "Kv.App/Views/Parts/Settings/About.h"
#include "Kv.App/Views/Parts/Settings/AboutViewModel.h"
#include "Kv.App/Views/Parts/Settings/Help.h"
#include "Kv.App/Views/Parts/Settings/HelpViewModel.h"

#include "Kv.DataModel.Win10/Services/Clipboard/ClipboardFacade.h"
#include "Kv.DataModel.Win10/Services/Clipboard/ClipboardService.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.Cloud/AppData/AppCloudState.h"
#include "Kv.DataModel/AppData/User/AppUserState.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include "KvTesting/FixedOperatingSystemInfo.h"
#include "KvTesting/QuickWindow.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace Kestrova::Views::Parts::Settings {
namespace help_about_view_model_test {

namespace {

using ::Kestrova::Testing::QuickWindow;
using Shared::Services::Keyboard::VirtualKey;
using Shared::Types::Async::SharedTask;
using namespace ::Kestrova::Views::Dashboard::v2::KeyboardShortcuts::Testing;

// Records what the Help page asks for and launches nothing. Opened and ExistedWhenOpened grow
// together, one entry for each OpenFileExplorer call, so the same index describes the same call.
class FakeNavigation final : public Services::INavigationService
{
public:
    // The co_return makes the body a coroutine, which is what produces the task without a return
    // statement.
    SharedTask<void> LaunchUri(QString) override { co_return; }
    SharedTask<void> LaunchUri(QUrl) override { co_return; }
    SharedTask<void> OpenFileExplorer(QString folderPath) override
    {
        // What the desktop's file manager would need: the folder itself.
        Opened.append(folderPath);
        // Whether the folder exists is noted at the moment of the call. A check at the end of the
        // test could not tell a folder made before opening from one made afterwards.
        ExistedWhenOpened.append(QFileInfo(folderPath).isDir());
        co_return;
    }
    SharedTask<void> ShowHelp() override
    {
        ++HelpShown;
        co_return;
    }
    QStringList Opened;
    QList<bool> ExistedWhenOpened;
    int HelpShown = 0;
};

// Counts requests for the shortcut list and ignores the other modal calls. No content is reported
// as visible.
class FakeModals final : public Services::Modal::IModalService
{
public:
    SharedTask<void> ShowModal(std::shared_ptr<Services::Modal::IModalContent>, bool) override { co_return; }
    SharedTask<void> ShowKeyboardShortcutModal() override
    {
        ++ShortcutsShown;
        co_return;
    }
    void Close() override {}
    void GoBack() override {}
    int ShortcutsShown = 0;

protected:
    std::shared_ptr<Services::Modal::IModalContent> VisibleContent() const override { return nullptr; }
};

// Gives fixed answers apart from Beta, which a test can flip after the view model has been made.
class FixedPackage final : public Services::IPackageService
{
public:
    QString ProcessorArchitecture() const override { return QStringLiteral("X64"); }
    QString AppId() const override { return QStringLiteral("App"); }
    // The same number is stored as VersionLastUsed in the fixture, and the expected version texts
    // start with it, so these have to change together.
    QVersionNumber AppVersion() const override { return QVersionNumber({3, 2, 1, 0}); }
    bool IsAppBetaRelease() const override { return Beta; }
    QString RuntimeEnvironmentName() const override { return QStringLiteral("Desktop"); }
    QStringList GettingStartedFileNames() const override { return {}; }
    int LatestReadmeVersion() const override { return 0; }
    bool Beta = false;
};

// The bindings in use, as the user's own rebinding leaves them.
class FakeShortcutTables final : public HelpViewModel::ShortcutCommands
{
public:
    using Table = std::unordered_map<Shared::Services::Keyboard::ShortcutKey, Services::Keyboard::ShortcutKeyCommand>;
    // Bindings are returned for the workspace context alone, so a page that asked for another
    // context would find no keys. The table is returned by value, which lets a test replace
    // Workspace between calls.
    Table CreateShortcutKeyCommands(Services::Keyboard::ShortcutKeyContext context) override
    {
        return context == Services::Keyboard::ShortcutKeyContext::Workspace ? Workspace : Table{};
    }
    Table Workspace;
};

// Supplies the view models with a real settings store, user state and clipboard service, and with
// fakes for navigation, modals and the package. Files are kept in a temporary folder that is
// removed with the fixture. The view models share these objects with the test, so a test can
// change the cloud user or the beta flag after making a page and look at what the page then
// reports.
class HelpAboutViewModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so no test works with a folder
        // that could not be created.
        ASSERT_TRUE(root.isValid());
        ::Kestrova::Testing::UseAppStrings();
        settings = std::make_shared<AppData::Settings::AppSettings>(root.filePath(QStringLiteral("local.json")),
                                                                    root.filePath(QStringLiteral("roaming.json")));
        settings->SetValue<QString>(QStringLiteral("VersionLastUsed"), QStringLiteral("3.2.1.0"),
                                    AppData::Settings::SettingStore::Local, QStringLiteral("VersionLastUsed"));
        // The cloud state is made first because the user state is completed with it. The device id
        // given there is the one the version text ends with.
        cloud = std::make_shared<AppData::User::AppCloudState>(std::make_shared<::Kestrova::Testing::FixedOperatingSystemInfo>());
        user = std::make_shared<AppData::User::AppUserState>();
        user->FinaliseConstruction(cloud, QStringLiteral("device-7"));
        clipboard = std::make_shared<Services::ClipboardService>(root.filePath(QStringLiteral("clipboard")), activated,
                                                                 nullptr, std::make_shared<Services::ClipboardFacade>());
    }

    std::shared_ptr<AboutViewModel> MakeAbout()
    {
        return std::make_shared<AboutViewModel>(clipboard, user, settings, package);
    }

    // Members are destroyed in reverse order, so the clipboard service and the settings go before
    // the event and the folder they were given. Keep the folder first.
    QTemporaryDir root;
    Shared::Types::Framework::Event<> activated;
    std::shared_ptr<AppData::Settings::AppSettings> settings;
    std::shared_ptr<AppData::User::AppCloudState> cloud;
    std::shared_ptr<AppData::User::AppUserState> user;
    std::shared_ptr<Services::ClipboardService> clipboard;
    std::shared_ptr<FixedPackage> package = std::make_shared<FixedPackage>();
    std::shared_ptr<FakeNavigation> navigation = std::make_shared<FakeNavigation>();
    std::shared_ptr<FakeModals> modals = std::make_shared<FakeModals>();
};

TEST_F(HelpAboutViewModelTest, VersionTextHasTwoOrThreeLinesAndTheBetaLabel)
{
    auto about = MakeAbout();
    EXPECT_EQ(about->Id(), 1);
    // An empty CloudUser stands for a signed-out user.
    struct Case
    {
        const char* Name;
        bool Beta;
        std::optional<QString> CloudUser;
        QString Expected;
    };
    // The device line is there in all three cases. Signing in puts a Cloud ID line between it and
    // the version, making three lines, and a beta release adds " (Insider)" to the version line.
    const Case cases[] = {
        {"signed out", false, std::nullopt, QStringLiteral("3.2.1.0\nDevice ID: device-7")},
        {"signed in", false, QStringLiteral("user-42"), QStringLiteral("3.2.1.0\nCloud ID: user-42\nDevice ID: device-7")},
        {"beta, signed out", true, std::nullopt, QStringLiteral("3.2.1.0 (Insider)\nDevice ID: device-7")},
    };
    // One view model serves all the rows, so a text kept from the first reading would fail the
    // second.
    for (const auto& c : cases) {
        package->Beta = c.Beta;
        // Signing out has to be explicit, because the third case would otherwise still have the
        // user of the second.
        if (c.CloudUser)
            cloud->SetUser(Cloud::Data::AuthenticatedUser(*c.CloudUser, QStringLiteral("Ada"), QStringLiteral("L"), {},
                                                          QStringLiteral("ada@example.test"), {}, {}));
        else
            cloud->SetUser(std::nullopt);
        // Read afresh each time.
        EXPECT_EQ(about->VersionInfo(), c.Expected) << c.Name;
    }
}

TEST_F(HelpAboutViewModelTest, CopyingTwicePutsTheSameTextOnTheClipboard)
{
    auto about = MakeAbout();
    int copiedChanges = 0;
    // The comparison adds 1 for a change of IsCopied and 0 for other properties.
    auto watch = about->PropertyChanged.Subscribe([&](const QString& name) { copiedChanges += name == u"IsCopied"; });
    EXPECT_FALSE(about->IsCopied());
    EXPECT_TRUE(about->CopyToClipboardCommand.CanExecute({}));
    for (int i = 0; i < 2; ++i) {
        // The clipboard is emptied in each round, so the second copy cannot pass on text left by
        // the first.
        QGuiApplication::clipboard()->clear();
        about->CopyToClipboardCommand.Execute({});
        EXPECT_TRUE(about->IsCopied());
        // IsCopied is set by the time Execute returns, but the text may reach the clipboard later,
        // so it is waited for.
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return QGuiApplication::clipboard()->text() == about->VersionInfo(); }))
            << i;
    }
    // Two copies give one announcement: IsCopied goes from false to true in the first round and is
    // already true in the second.
    EXPECT_EQ(copiedChanges, 1);
}

// Regression: About showed no licence, neither the application's own nor
// the notices of the libraries it ships with.
TEST_F(HelpAboutViewModelTest, AboutShowsTheLicenceAndTheLibrariesNotices)
{
    auto about = MakeAbout();
    EXPECT_TRUE(about->LicenceText().contains(QStringLiteral("GNU AFFERO GENERAL PUBLIC LICENSE")));
    QStringList names;
    for (const auto& row : about->ThirdPartyNotices()) {
        // A key missing from the map gives an invalid value that reads as an empty string, so a
        // notice without its licence or text fails the checks below.
        const auto notice = row.toMap();
        EXPECT_FALSE(notice.value(QStringLiteral("licence")).toString().isEmpty()) << notice.value(QStringLiteral("name")).toString().toStdString();
        EXPECT_FALSE(notice.value(QStringLiteral("notice")).toString().isEmpty());
        names << notice.value(QStringLiteral("name")).toString();
    }
    // These names have to be present, but others may be listed too. A library dropped from the
    // notices fails here by name.
    for (const char* linked : {"Qt 6", "MuPDF", "qpdf", "QuaZip", "QtKeychain", "zlib"})
        EXPECT_TRUE(names.contains(QString::fromLatin1(linked))) << linked;
}

TEST_F(HelpAboutViewModelTest, AboutNamesTheMissingServices)
{
    // Yields the parameter name from the exception, or an empty string when nothing is thrown. The
    // return type is deduced, so both returns must have the same type.
    const auto named = [](auto make) {
        try {
            make();
        } catch (const Shared::Diagnostics::ArgumentNullException& error) {
            return error.ParamName();
        }
        return QString();
    };
    EXPECT_EQ(named([&] { AboutViewModel(nullptr, user, settings, package); }), QStringLiteral("clipboardService"));
    EXPECT_EQ(named([&] { AboutViewModel(clipboard, nullptr, settings, package); }), QStringLiteral("userState"));
    EXPECT_EQ(named([&] { HelpViewModel(nullptr, modals, root.path()); }), QStringLiteral("navigationService"));
    EXPECT_EQ(named([&] { HelpViewModel(navigation, nullptr, root.path()); }), QStringLiteral("modalService"));
}

TEST_F(HelpAboutViewModelTest, HelpCommandsReachTheSupportSiteTheShortcutsAndTheLogFolder)
{
    // No shortcut tables are passed, so the page falls back to its default keys.
    auto help = std::make_shared<HelpViewModel>(navigation, modals, root.path());
    EXPECT_EQ(help->Id(), 25);
    // Without the tables: the workspace's default, Shift and the slash key.
    EXPECT_EQ(help->ShortcutToShortcuts(), (KeyList{VirtualKey::Shift, VirtualKey::None, static_cast<VirtualKey>(191)}));

    help->CommandShowShortcuts.Execute({});
    EXPECT_EQ(modals->ShortcutsShown, 1);
    help->CommandHelp.Execute({});
    EXPECT_EQ(navigation->HelpShown, 1);

    // No log written yet: the folder is made, then opened.
    const QString logs = QDir(root.path()).filePath(QStringLiteral("v2/Logs"));
    // The folder must be absent at first, or finding it later would not show that the command made
    // it.
    ASSERT_FALSE(QFileInfo(logs).exists());
    help->CommandNavigateToLogs.Execute({});
    // The command carries on after Execute returns, so the test runs the event loop until
    // navigation has been called.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return !navigation->Opened.isEmpty(); }));
    EXPECT_EQ(navigation->Opened, QStringList{logs});
    // True means the folder was already there when navigation was asked to open it, which fixes
    // the order: make it, then open it.
    EXPECT_EQ(navigation->ExistedWhenOpened, QList<bool>{true});
    // The second run finds the folder in place and has to open it all the same.
    help->CommandNavigateToLogs.Execute({});
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return navigation->Opened.size() == 2; }));
}

TEST_F(HelpAboutViewModelTest, TheShortcutListKeysAreTheOnesTheWorkspaceUsesEachTimeThePageShows)
{
    using Shared::Services::Keyboard::ShortcutKey;
    using Services::Keyboard::ShortcutKeyCommand;
    auto tables = std::make_shared<FakeShortcutTables>();
    // A shortcut key is the sum of its modifiers and a key code. The Save entry is there to be
    // passed over, since the page has to pick the keys by command and not take whichever entry
    // comes first.
    tables->Workspace = {{ShortcutKey(ShortcutKey::SHIFT + 191), ShortcutKeyCommand::ShowShortcuts},
                         {ShortcutKey(ShortcutKey::CTRL + 83), ShortcutKeyCommand::Save}};
    auto help = std::make_shared<HelpViewModel>(navigation, modals, root.path(), tables);
    EXPECT_EQ(help->ShortcutToShortcuts(), (KeyList{VirtualKey::Shift, VirtualKey::None, static_cast<VirtualKey>(191)}));

    QStringList changes;
    auto watch = help->PropertyChanged.Subscribe([&](const QString& name) { changes.append(name); });
    // The table is replaced after the page was made, as when the user rebinds the shortcut. The
    // page has to pick up the new keys when it is next activated.
    tables->Workspace = {{ShortcutKey(ShortcutKey::CTRL + ShortcutKey::ALT + 72), ShortcutKeyCommand::ShowShortcuts}};
    auto showing = help->Activate();
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return showing.IsCompleted(); }));
    // VirtualKey::None stands between neighbouring keys as a separator, so Ctrl, Alt and one more
    // key give five entries. Alt is called Menu among the virtual keys.
    EXPECT_EQ(help->ShortcutToShortcuts(), (KeyList{VirtualKey::Control, VirtualKey::None, VirtualKey::Menu,
                                                    VirtualKey::None, static_cast<VirtualKey>(72)}));
    // Activation may announce other properties too, so the test looks for this name rather than
    // comparing the whole list.
    EXPECT_TRUE(changes.contains(QStringLiteral("ShortcutToShortcuts")));

    // Nothing opens the list: the page names no keys.
    tables->Workspace.clear();
    // With no binding for the list the result is empty, and the default keys used without tables
    // do not come back.
    EXPECT_TRUE(HelpViewModel::KeysOfShortcutList(tables.get()).isEmpty());
}

TEST_F(HelpAboutViewModelTest, ThePagesShowTheirMembers)
{
    auto helpModel = std::make_shared<HelpViewModel>(navigation, modals, root.path());
    Help help(helpModel);
    ASSERT_NE(help.Item(), nullptr);
    QuickWindow window(700, 360);
    // The item has to be in the window's scene before it can be laid out, shown or clicked.
    help.Item()->setParentItem(window.Root());
    help.Item()->setWidth(700);
    QuickWindow::ProcessEvents();
    EXPECT_TRUE(Shows(Named(help.Item(), QStringLiteral("NeedHelpContent"))));
    // Shift, None and 191 become two key captions and one plus sign: the None entry is drawn as
    // the separator, and the key code is shown as the slash it types.
    EXPECT_EQ(ShownTexts(help.Item(), QStringLiteral("KeyCaptionText")), (QStringList{QStringLiteral("Shift"), QStringLiteral("/")}));
    EXPECT_EQ(CountShown(help.Item(), QStringLiteral("PlusSeparator")), 1);
    EXPECT_EQ(Named(help.Item(), QStringLiteral("ShortcutToShortcuts"))->property("spoken").toString(), QStringLiteral("Shift+/"))
        << "the keys as a screen reader says them";
    auto* show = Named(help.Item(), QStringLiteral("ShowShortcutsButton"));
    ASSERT_NE(show, nullptr);
    // The button's centre is mapped to the scene because the click is sent in window coordinates.
    QTest::mouseClick(window.Window.get(), Qt::LeftButton, Qt::NoModifier,
                      show->mapToScene(QPointF(show->width() / 2, show->height() / 2)).toPoint());
    QuickWindow::ProcessEvents();
    EXPECT_EQ(modals->ShortcutsShown, 1);
    KeepPicture(*window.Window, QStringLiteral("settings-help.png"));

    // The About page is only built here, to show that its item loads. It is not placed in the
    // window.
    About about(MakeAbout());
    ASSERT_NE(about.Item(), nullptr);
}

} // namespace

} // namespace help_about_view_model_test
} // namespace Kestrova::Views::Parts::Settings
