/*
 * Drives the new-document view model through its command entry points and checks what reaches the
 * services behind it. Fakes for the picker, camera and sign-in answer from public fields that a
 * test sets beforehand, and the fixture's Make hands them all to a fresh view model. Several fakes
 * write into one shared list of steps, so a test can check the order of actions across services as
 * well as their presence. Tests that call a Do method wait for its task, while those that execute
 * a command look at its effects afterwards.
 */
#include "Views/Dashboard/v2/NewDocument/NewDocumentFakes.h"

#include "Kv.App/Views/Dashboard/v2/NewDocument/NewDocumentViewModel.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/Window/AppModelWindowRegistrar.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"
#include "KvTesting/FixedOperatingSystemInfo.h"
#include "KvTesting/QuickWindow.h"
#include "KvTesting/SharedTaskWait.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>

namespace Kestrova::Views::Dashboard::v2::NewDocument {
namespace new_document_view_model_test {

namespace {

using namespace Kestrova::Testing::NewDocuments;
using Kestrova::Testing::WaitFor;
using Controllers::ContextResponseType;
using HostPtr = NewDocumentViewModel::HostPtr;
using Shared::Types::Async::SharedTask;

// Connectivity under the test's control. It starts online, and every set raises the change event,
// even when the value stays the same.
class Connection final : public Kestrova::Testing::FixedOperatingSystemInfo
{
public:
    bool HasInternetConnection() const override { return Online; }
    void SetHasInternetConnection(bool value) override
    {
        // The value is stored before the event is raised, so a handler that asks
        // HasInternetConnection during the event already gets the new answer.
        Online = value;
        HasInternetConnectionChanged.Raise(this);
    }
    bool Online = true;
};

// The picker answers with the tabs the test lines up, made one by one.
class PickedFiles final : public Services::AppLaunch::NullServices::Files
{
public:
    SharedTask<QList<std::shared_ptr<Services::IDocumentHost>>>
    OpenFilesViaFileBrowser(std::function<void(const std::shared_ptr<Services::IDocumentHost>&)> created, bool,
                            Enumerations::AcceptedFiles accepted) override
    {
        // The kind is recorded before the failure check, so a picker call that throws still leaves
        // its entry in Kinds.
        Kinds.append(static_cast<int>(accepted));
        if (Fails)
            throw std::runtime_error("the picker broke");
        // The callback hears about successful tabs alone, but the returned list holds the failed
        // ones too. A caller that works from the result has to check each status itself.
        for (const auto& host : Picked)
            if (created && host->ContextResponseStatus() == ContextResponseType::Successful)
                created(host);
        co_return Picked;
    }
    QList<std::shared_ptr<Services::IDocumentHost>> Picked;
    QList<int> Kinds;
    bool Fails = false;
};

// Each overload gives back the same Photo and ignores the requested size. Photo is null until a
// test sets it, and that null plays the part of a capture the user cancelled.
class Camera final : public Services::ICameraService
{
public:
    SharedTask<std::shared_ptr<Shared::Services::Storage::IFile>> CapturePhoto() override { co_return Photo; }
    SharedTask<std::shared_ptr<Shared::Services::Storage::IFile>> CapturePhoto(std::uint32_t, std::uint32_t) override
    {
        co_return Photo;
    }
    SharedTask<std::shared_ptr<Shared::Services::Storage::IFile>> CapturePhoto(double) override { co_return Photo; }
    std::shared_ptr<Shared::Services::Storage::IFile> Photo;
};

// Signing in works when the test says so.
class SigningIn final : public Services::ILoginService
{
public:
    explicit SigningIn(std::shared_ptr<AppData::User::AppUserState> user) : _user(std::move(user)) {}
    SharedTask<void> Login() override
    {
        // The attempt is counted whether or not it succeeds. A refused sign-in also completes
        // normally without throwing, so the caller can only tell the difference by reading the
        // login status of the user state.
        ++Logins;
        if (Succeeds)
            _user->KestrovaAccount().SetLoginStatus(Enumerations::UserLoginStatus::IsLoggedIn);
        co_return;
    }
    SharedTask<void> CreateAccount() override { co_return; }
    SharedTask<void> Logout() override { co_return; }
    SharedTask<void> TryAutoLogin() override { co_return; }
    bool Succeeds = true;
    int Logins = 0;

private:
    std::shared_ptr<AppData::User::AppUserState> _user;
};

class NewDocumentViewModelTest : public ::testing::Test
{
protected:
    // Builds the view model from the fixture's current fields. The services are shared, so a test
    // may still change a fake after this call, for example to make the next request fail, and the
    // view model meets the new behaviour.
    std::shared_ptr<NewDocumentViewModel> Make()
    {
        NewDocumentViewModel::Services s;
        s.LoginService = login;
        s.OperatingSystemInfo = connection;
        s.DocumentHostService = hosts;
        s.DocumentController = documents;
        s.FilesController = files;
        s.ModalService = modals;
        s.ParentWindowService = workspace;
        s.UIThreadService = std::make_shared<Testing::CustomTemplates::InlineTemplateThread>();
        s.AppModel = appModel;
        s.Screen = screen;
        s.User = user;
        s.WindowRegistrar = registrar;
        s.Camera = camera;
        s.Analytics = std::make_shared<Analytics>(steps);
        s.Campaign = std::make_shared<Campaign>(steps);
        s.Dialogs = dialogs;
        s.Settings = settings;
        // The callback captures the fixture, so it must not run after the test has ended. It
        // records the ids in the order they are handed over.
        s.UploadFile = [this](QUuid id) { Uploaded.append(id); };
        return NewDocumentViewModel::Create(std::move(s));
    }
    // Makes a tab whose open result is fixed in advance, so one pick can mix files that opened
    // with files that did not.
    static std::shared_ptr<Views::Workspace::Testing::StatusHost> Tab(const QString& name, ContextResponseType status)
    {
        auto host = std::make_shared<Views::Workspace::Testing::StatusHost>(name);
        host->SetStatus(status);
        return host;
    }

    // The common log of the recording fakes. It has to stay declared ahead of them, because
    // members are initialised in declaration order and the fakes below are constructed with it.
    QStringList steps;
    Shared::Types::Framework::EventConnection closing;
    // Declared before the sign-in fake, which takes this same user state and changes its status,
    // so the view model sees a sign-in through the object it was given.
    std::shared_ptr<AppData::User::AppUserState> user = Testing::CustomTemplates::TemplateUser(true);
    std::shared_ptr<SigningIn> login = std::make_shared<SigningIn>(user);
    std::shared_ptr<Connection> connection = std::make_shared<Connection>();
    std::shared_ptr<Hosts> hosts = std::make_shared<Hosts>(steps);
    std::shared_ptr<Documents> documents = std::make_shared<Documents>(steps);
    std::shared_ptr<PickedFiles> files = std::make_shared<PickedFiles>();
    std::shared_ptr<Testing::CustomTemplates::RecordingModals> modals = std::make_shared<Testing::CustomTemplates::RecordingModals>();
    std::shared_ptr<Tabs> workspace = std::make_shared<Tabs>(steps);
    std::shared_ptr<AppData::FakeAppModelApp> appModel = std::make_shared<AppData::FakeAppModelApp>();
    std::shared_ptr<AppData::UI::ActiveScreenState> screen = ScreenWithModal(steps, closing);
    std::shared_ptr<AppData::Window::AppModelWindowRegistrar> registrar = std::make_shared<AppData::Window::AppModelWindowRegistrar>();
    std::shared_ptr<Camera> camera = std::make_shared<Camera>();
    std::shared_ptr<Testing::CustomTemplates::AnsweringDialogs> dialogs = std::make_shared<Testing::CustomTemplates::AnsweringDialogs>();
    QList<QUuid> Uploaded;
    // Must precede the settings, whose file paths are built from this folder. Members are
    // destroyed in reverse order, so the fixture also lets go of the settings before the folder is
    // removed.
    QTemporaryDir settingsFolder;
    std::shared_ptr<AppData::Settings::AppSettings> settings = std::make_shared<AppData::Settings::AppSettings>(
        settingsFolder.filePath(QStringLiteral("local.json")), settingsFolder.filePath(QStringLiteral("roaming.json")));
};

TEST_F(NewDocumentViewModelTest, TheThreeFlagsFollowTheirSources)
{
    auto vm = Make();
    EXPECT_TRUE(vm->IsOnline());
    EXPECT_TRUE(vm->UploadFileCommand().CanExecute({}));
    int changes = 0;
    auto heard = vm->UploadFileCommand().CanExecuteChanged.Subscribe([&] { ++changes; });
    // Changed after construction, so the flag and the command have to follow the event and cannot
    // rest on a value read once in Create.
    connection->SetHasInternetConnection(false);
    EXPECT_FALSE(vm->IsOnline());
    EXPECT_FALSE(vm->UploadFileCommand().CanExecute({}));
    connection->SetHasInternetConnection(true);
    EXPECT_TRUE(vm->UploadFileCommand().CanExecute({})) << "the connection back, upload at once";
    // One notification for losing the connection and one for its return. A missed refresh would
    // give less than 2 and a duplicate would give more.
    EXPECT_EQ(changes, 2);

    EXPECT_FALSE(vm->IsLoginRequired());
    user->KestrovaAccount().SetLoginStatus(Enumerations::UserLoginStatus::IsLoggedOut);
    EXPECT_TRUE(vm->IsLoginRequired()) << "signed out shows sign-in";

    EXPECT_TRUE(vm->IsUploadVisible());
    appModel->SetStoreAndShare(false);
    EXPECT_FALSE(vm->IsUploadVisible()) << "no cloud features, no upload";
}

TEST_F(NewDocumentViewModelTest, OpeningSeveralLeavesTheLastSuccessfulActiveAndCloses)
{
    // The failed file comes last on purpose. Activating simply the last picked tab would show
    // c.pdf, whereas the last successful one is b.pdf.
    files->Picked = {Tab(QStringLiteral("a.pdf"), ContextResponseType::Successful),
                     Tab(QStringLiteral("b.pdf"), ContextResponseType::Successful),
                     Tab(QStringLiteral("c.pdf"), ContextResponseType::Failed)};
    auto vm = Make();
    WaitFor(vm->DoOpenFile());
    // Earlier tabs may be shown along the way, so only the final show entry is compared. The
    // emptiness check has to come first because last() needs a non-empty list.
    const QStringList shows = steps.filter(QStringLiteral("show "));
    ASSERT_FALSE(shows.isEmpty());
    EXPECT_EQ(shows.last(), QStringLiteral("show b.pdf"));
    EXPECT_TRUE(steps.contains(QStringLiteral("close")));
    EXPECT_TRUE(steps.contains(QStringLiteral("opened %1").arg(static_cast<int>(Enumerations::FileOpenMethod::Desktop))));
    EXPECT_TRUE(steps.contains(QStringLiteral("viewed")));
    EXPECT_EQ(files->Kinds, QList<int>{static_cast<int>(Enumerations::AcceptedFiles::DocumentFileType)});
}

TEST_F(NewDocumentViewModelTest, ACancelledPickerOrCameraKeepsTheModalAndReportsNothing)
{
    auto vm = Make();
    // Pointers to members let one loop run all four entries on the same view model. The picker
    // returns an empty list and the camera a null photo, which is how a cancelled choice looks to
    // the caller.
    for (auto entry : {&NewDocumentViewModel::DoOpenFile, &NewDocumentViewModel::DoFromImage,
                       &NewDocumentViewModel::DoOffice365, &NewDocumentViewModel::DoFromCamera}) {
        WaitFor(((*vm).*entry)());
    }
    // A picker that throws is held to the same outcome as a cancelled one: no step, no message,
    // and the modal still up.
    files->Fails = true;
    WaitFor(vm->DoOpenFile());
    EXPECT_TRUE(steps.isEmpty()) << steps.join(u'|').toStdString();
    EXPECT_TRUE(dialogs->Messages.isEmpty());
    EXPECT_TRUE(screen->ActiveModalView() != nullptr);
}

TEST_F(NewDocumentViewModelTest, APhotoBecomesAOnePageDocumentAndAFailureIsToldNotSwallowed)
{
    camera->Photo = std::make_shared<Shared::Services::Storage::FileWrapper>(QStringLiteral("/tmp/photo.jpg"),
                                                                            Shared::Services::Storage::StorageType::External);
    auto vm = Make();
    WaitFor(vm->DoFromCamera());
    // The whole list is compared, so order counts: the modal closes before the document is made,
    // and the tab is shown last. An additional step would fail the test as well.
    EXPECT_EQ(steps, (QStringList{QStringLiteral("close"), QStringLiteral("photo New Document 1"), QStringLiteral("tab"),
                                  QStringLiteral("campaign %1").arg(static_cast<int>(Enumerations::CampaignLocation::Camera)),
                                  QStringLiteral("show tab")}));
    EXPECT_TRUE(dialogs->Messages.isEmpty());
    EXPECT_EQ(settings->GetUseCountByName(QStringLiteral("CreateDocumentFromCamera")), 1);

    // The second run uses the same view model and settings, so the use count must stay at the 1
    // left by the first run instead of rising to 2.
    documents->Fail = true;
    WaitFor(vm->DoFromCamera());
    EXPECT_EQ(dialogs->Messages.size(), 1) << "the modal is gone: the failure is said";
    EXPECT_EQ(settings->GetUseCountByName(QStringLiteral("CreateDocumentFromCamera")), 1) << "a failure counts no use";
}

TEST_F(NewDocumentViewModelTest, UploadingSignsInFirstAndUploadsOnlyWhatOpened)
{
    user->KestrovaAccount().SetLoginStatus(Enumerations::UserLoginStatus::IsLoggedOut);
    auto good = Tab(QStringLiteral("a.pdf"), ContextResponseType::Successful);
    files->Picked = {good, Tab(QStringLiteral("b.pdf"), ContextResponseType::Failed)};
    // The sign-in completes but leaves the user signed out. The upload has to stop there, which
    // the empty Kinds list proves, since each picker call adds to it.
    login->Succeeds = false;
    auto vm = Make();
    WaitFor(vm->DoUploadFile());
    EXPECT_EQ(login->Logins, 1);
    EXPECT_TRUE(files->Kinds.isEmpty()) << "no sign-in, no picker";

    login->Succeeds = true;
    // A single sign-in command carries on into the upload without another DoUploadFile call.
    // Execute returns no task to wait for, so the test polls for the uploaded id.
    vm->LoginCommand().Execute({});
    ASSERT_TRUE(Testing::QuickWindow::WaitUntil([&] { return !Uploaded.isEmpty(); }, 10000));
    // Two files were picked, but b.pdf failed to open, so the list must hold exactly the id of
    // a.pdf.
    EXPECT_EQ(Uploaded, QList<QUuid>{good->DocId()});
    EXPECT_FALSE(vm->IsLoginRequired());
}

TEST_F(NewDocumentViewModelTest, APictureMadeADocumentCountsOneUseFromImage)
{
    // Two pictures in one pick tell counting per pick from counting per file: the expected use
    // count is 1, not 2.
    files->Picked = {Tab(QStringLiteral("a.png"), ContextResponseType::Successful),
                     Tab(QStringLiteral("b.png"), ContextResponseType::Successful)};
    auto vm = Make();
    WaitFor(vm->DoFromImage());
    EXPECT_EQ(settings->GetUseCountByName(QStringLiteral("CreateDocumentFromImage")), 1) << "once for the pick";
    EXPECT_EQ(files->Kinds, QList<int>{static_cast<int>(Enumerations::AcceptedFiles::ImageFileTypes)});
}

TEST_F(NewDocumentViewModelTest, TheOtherEntriesReachTheirPlaces)
{
    int pinned = 0;
    registrar->RegisterPinnedFolders([&] { ++pinned; });
    auto vm = Make();
    vm->PinnedFoldersCommand().Execute({});
    EXPECT_EQ(pinned, 1);
    WaitFor(vm->DoCombine());
    // The exact comparison also shows that the pinned folders command added no step, and that the
    // builder is reached before the modal closes.
    EXPECT_EQ(steps, (QStringList{QStringLiteral("builder"), QStringLiteral("close")}));
}

} // namespace
} // namespace new_document_view_model_test
} // namespace Kestrova::Views::Dashboard::v2::NewDocument
