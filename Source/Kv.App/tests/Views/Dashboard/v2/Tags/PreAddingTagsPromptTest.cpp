/*
 * Checks the prompt shown before tags can be added to files that are not yet in the cloud: its
 * view model's upload and sign-in actions, and the view built on it. An upload first checks the
 * session, then closes the prompt, then uploads the local files in turn and reports the failures
 * in a dialog. The fakes for the session, the modals and the login write to one shared log, as
 * does the default upload, so a test can compare the order of steps across them. The sign-in state
 * is read when a prompt is built, so it must be set before that.
 */
#include "AppStrings.h"
#include "Services/RecordingDialogs.h"
#include "Views/Dashboard/v2/DashboardFakes.h"

#include "Kv.App/Views/Dashboard/v2/DocumentOperations/DashboardStatusViewModel.h"
#include "Kv.App/Views/Dashboard/v2/Files/DashboardLocalFileModel.h"
#include "Kv.App/Views/Dashboard/v2/Files/DashboardOnlineFileModel.h"
#include "Kv.App/Views/Dashboard/v2/Tags/PreAddingTagsPromptView.h"
#include "Kv.App/Views/Dashboard/v2/Tags/PreAddingTagsPromptViewModel.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/User/AppUserState.h"
#include "Kv.Shared.Canvas.Model/Data/Storage/UserPdfFile.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"

#include "KvTesting/QuickWindow.h"
#include "KvTesting/SharedTaskWait.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace pre_adding_tags_prompt_test {

using namespace Kestrova;
using Kestrova::Testing::QuickWindow;
using Kestrova::Testing::WaitFor;
using Shared::Canvas::Model::Data::Storage::UserPdfFile;
using Views::Dashboard::v2::DocumentOperations::DashboardStatusViewModel;
using Views::Dashboard::v2::Files::DashboardLocalFileModel;
using Views::Dashboard::v2::Files::DashboardOnlineFileModel;
using Views::Dashboard::v2::Files::IDashboardFileModel;
using Views::Dashboard::v2::Tags::PreAddingTagsPromptView;
using Views::Dashboard::v2::Tags::PreAddingTagsPromptViewModel;

// Keeps the whole user record it is given.
class NamedCloudState final : public Kestrova::Testing::CloudStateStub
{
public:
    // Gives back the user last stored, with first and last name, which the prompt joins into the
    // name it shows. It is empty until a test sets one.
    std::optional<Kestrova::Cloud::Data::AuthenticatedUser> User() const override { return Named; }
    void SetUser(std::optional<Kestrova::Cloud::Data::AuthenticatedUser> user) override { Named = std::move(user); }
    std::optional<Kestrova::Cloud::Data::AuthenticatedUser> Named;
};

// Holds everything a prompt or a file model needs. Most tests only choose the files, set the
// session or the user, and call Prompt.
class PreAddingTagsPromptTest : public ::testing::Test
{
protected:
    // Runs before any test builds a prompt or a view, so their texts are in place when they are
    // first read.
    PreAddingTagsPromptTest() { Kestrova::Testing::UseAppStrings(); }

    // The path lies in the temporary folder, but no file is written there. The name in braces,
    // such as "{a.pdf}", gives each file a value of its own.
    std::shared_ptr<DashboardLocalFileModel> Local(const QString& name)
    {
        auto file = std::make_shared<Shared::Services::Storage::FileWrapper>(folder.filePath(name),
                                                                             Shared::Services::Storage::StorageType::External);
        return std::make_shared<DashboardLocalFileModel>(files, hosts, ui, app, UserPdfFile::Create(file, QStringLiteral("{") + name + QStringLiteral("}")));
    }
    std::shared_ptr<DashboardOnlineFileModel> Cloud(const QString& id)
    {
        // Only the id and the title are filled in, both with the same text. That is enough for a
        // document the prompt is expected to skip.
        Kestrova::Cloud::Data::DocumentMetaDataDto record;
        record.Id = id;
        record.Title = id;
        return DashboardOnlineFileModel::Create(repository, resources, std::make_shared<Kestrova::Cloud::Services::DashboardAddresses>(),
                                                tags, files, ui, settings, cloud, record);
    }
    // Builds a new prompt on each call, with the sign-in state of that moment. An empty upload is
    // replaced by the default one below.
    std::shared_ptr<PreAddingTagsPromptViewModel> Prompt(QList<std::shared_ptr<IDashboardFileModel>> list,
                                                         DashboardLocalFileModel::UploadOperation upload = {})
    {
        if (!upload)
            upload = [this](auto, QString, QString name, auto, bool, std::stop_token) -> Shared::Types::Async::SharedTask<QString> {
                // Logged before the check for failure, so a refused upload still shows in the log
                // as tried.
                log << QStringLiteral("upload ") + name;
                // The exception ends this file's task only. The prompt has to catch it and go on
                // with the next file.
                if (name == failing)
                    throw std::runtime_error("refused");
                // The result is made from the name, such as "id-a.pdf". This lambda is a coroutine
                // and the captured this lives in the lambda, not in the coroutine's frame, so the
                // lambda must outlive its task.
                co_return QStringLiteral("id-") + name;
            };
        return std::make_shared<PreAddingTagsPromptViewModel>(modals, login, upload, session, strip, user, cloud, list, dialogs);
    }

    // Declared first because the modals, the login and the session keep its address. It is built
    // before them and destroyed after them.
    QStringList log;
    // The name of the one file whose default upload throws.
    QString failing;
    // Must stay above the settings, whose two paths are made from it. It then also outlives them,
    // and its content is removed when it goes.
    QTemporaryDir folder;
    std::shared_ptr<Services::InlineUIThreadService> ui = std::make_shared<Services::InlineUIThreadService>();
    std::shared_ptr<Services::DashboardModals> modals = std::make_shared<Services::DashboardModals>(&log);
    std::shared_ptr<Services::DashboardLogin> login = std::make_shared<Services::DashboardLogin>(&log);
    std::shared_ptr<Services::DashboardSession> session = std::make_shared<Services::DashboardSession>(&log);
    std::shared_ptr<DashboardStatusViewModel> strip = std::make_shared<DashboardStatusViewModel>(ui);
    std::shared_ptr<AppData::User::AppUserState> user = std::make_shared<AppData::User::AppUserState>();
    std::shared_ptr<NamedCloudState> cloud = std::make_shared<NamedCloudState>();
    std::shared_ptr<Kestrova::Testing::RecordingDialogs> dialogs = std::make_shared<Kestrova::Testing::RecordingDialogs>();
    std::shared_ptr<Services::DashboardFileSystem> files = std::make_shared<Services::DashboardFileSystem>();
    std::shared_ptr<Services::DashboardHosts> hosts = std::make_shared<Services::DashboardHosts>();
    std::shared_ptr<AppData::FakeAppModelApp> app = std::make_shared<AppData::FakeAppModelApp>();
    std::shared_ptr<Kestrova::Cloud::DashboardRepository> repository = std::make_shared<Kestrova::Cloud::DashboardRepository>();
    std::shared_ptr<Services::DashboardResources> resources = std::make_shared<Services::DashboardResources>();
    std::shared_ptr<Views::Dashboard::v2::Tags::RecordingTagService> tags =
        std::make_shared<Views::Dashboard::v2::Tags::RecordingTagService>();
    std::shared_ptr<AppData::Settings::AppSettings> settings = std::make_shared<AppData::Settings::AppSettings>(
        folder.filePath(QStringLiteral("local.json")), folder.filePath(QStringLiteral("roaming.json")));
};

TEST_F(PreAddingTagsPromptTest, ThreeLocalFilesUploadOneAfterAnotherAndAFailureDoesNotStopTheRest)
{
    // The failing file stands in the middle, so c.pdf shows that the run goes on after a failure.
    failing = QStringLiteral("b.pdf");
    auto prompt = Prompt({Local(QStringLiteral("a.pdf")), Cloud(QStringLiteral("cloud-1")), Local(QStringLiteral("b.pdf")),
                          Local(QStringLiteral("c.pdf"))});
    WaitFor(prompt->DoUploadToCloud());
    // The whole order is compared: the session check, then the closing, then the uploads as the
    // files stand in the list.
    EXPECT_EQ(log, (QStringList{"session", "close", "upload a.pdf", "upload b.pdf", "upload c.pdf"}))
        << "the cloud document is skipped";
    // One entry for each local file, the failed one included. The cloud document gets none.
    EXPECT_EQ(strip->UploadOperationsList()->Count(), 3);
    // A single dialog comes up for the whole run, and it names the file that failed and not those
    // that went through.
    ASSERT_EQ(dialogs->Shown.size(), 1);
    EXPECT_TRUE(dialogs->Shown[0].contains(QStringLiteral("b.pdf")));
    EXPECT_FALSE(dialogs->Shown[0].contains(QStringLiteral("a.pdf")));
}

TEST_F(PreAddingTagsPromptTest, AFailedSessionCheckKeepsThePromptOpenAndUploadsNothing)
{
    // The session check can fail in two ways, by answering no or by throwing. The first ends the
    // upload quietly, while the exception reaches the caller.
    for (const bool throws : {false, true}) {
        // Both rounds write to the same log, so it is emptied for the exact comparison below.
        log.clear();
        session->Valid = false;
        session->Throws = throws;
        auto prompt = Prompt({Local(QStringLiteral("a.pdf"))});
        if (throws)
            EXPECT_THROW(WaitFor(prompt->DoUploadToCloud()), std::runtime_error);
        else
            WaitFor(prompt->DoUploadToCloud());
        // No "close" means that the prompt stayed open, and no "upload" that nothing was sent.
        EXPECT_EQ(log, QStringList{"session"});
        EXPECT_EQ(strip->UploadOperationsList()->Count(), 0);
    }
}

TEST_F(PreAddingTagsPromptTest, SignInAndAccountCreationCloseThePromptFirst)
{
    auto prompt = Prompt({Local(QStringLiteral("a.pdf"))});
    WaitFor(prompt->DoLogin());
    WaitFor(prompt->DoCreateAccount());
    // Each action closes the prompt itself before it goes on, so "close" stands in front of both.
    // With the order turned round, the login would start while the prompt is still up.
    EXPECT_EQ(log, (QStringList{"close", "login", "close", "create account"}));
}

TEST_F(PreAddingTagsPromptTest, TheSignInStateAndNameAreReadOnce)
{
    // The constructor checks its arguments, so a missing session shows up where the prompt is
    // built and not at the first upload.
    EXPECT_THROW(PreAddingTagsPromptViewModel(modals, login, {}, nullptr, strip, user, cloud, {}),
                 Shared::Diagnostics::ArgumentNullException);
    auto signedOut = Prompt({});
    EXPECT_FALSE(signedOut->IsLoggedIn());
    // The name is a null string and not just an empty one, which isNull tells apart.
    EXPECT_TRUE(signedOut->UserName().isNull());

    // The status and the name come from two objects, the user state and the cloud state, so both
    // have to be set for a signed-in prompt.
    user->KestrovaAccount().SetLoginStatus(Enumerations::UserLoginStatus::IsLoggedIn);
    cloud->SetUser(Kestrova::Cloud::Data::AuthenticatedUser(QStringLiteral("u1"), QStringLiteral("Ada"),
                                                            QStringLiteral("Lovelace"), QString(), QString(), QString(), QString()));
    // A new prompt is needed, since the first one keeps what it read when it was built.
    auto signedIn = Prompt({});
    EXPECT_TRUE(signedIn->IsLoggedIn());
    // First and last name are joined with one space.
    EXPECT_EQ(signedIn->UserName(), "Ada Lovelace");
    user->KestrovaAccount().SetLoginStatus(Enumerations::UserLoginStatus::IsLoggedOut);
    EXPECT_TRUE(signedIn->IsLoggedIn()) << "not refreshed while open";
}

// Searches depth first: each child is checked, then everything below it, before the next sibling.
// It follows the visual children and not the object tree. The item passed in is not checked itself
// and must not be null. The result is null when no item has the name.
QQuickItem* FindIn(QQuickItem* under, const QString& name)
{
    for (auto* child : under->childItems()) {
        if (child->objectName() == name)
            return child;
        if (auto* found = FindIn(child, name))
            return found;
    }
    return nullptr;
}

TEST_F(PreAddingTagsPromptTest, TheViewShowsTheChoicesOfTheSignInState)
{
    QuickWindow window{460, 360};
    for (const bool signedIn : {false, true}) {
        SCOPED_TRACE(signedIn ? "signed in" : "signed out");
        // Set before Prompt is called further down, because the view model reads the status only
        // once.
        user->KestrovaAccount().SetLoginStatus(signedIn ? Enumerations::UserLoginStatus::IsLoggedIn : Enumerations::UserLoginStatus::IsLoggedOut);
        // A user is set in the signed-out round too, so the name is hidden there because of the
        // status and not for want of a name. The markup in it serves the plain text check.
        cloud->SetUser(Kestrova::Cloud::Data::AuthenticatedUser(QStringLiteral("u1"), QStringLiteral("<b>Ada</b>"),
                                                                QStringLiteral("Lovelace"), QString(), QString(), QString(),
                                                                QString()));
        // The view lives for one round. It is destroyed before the next one is built in the same
        // window, and before the window and its engine go.
        auto view = std::make_unique<PreAddingTagsPromptView>(window.Engine, Prompt({Local(QStringLiteral("a.pdf"))}),
                                                              window.Root());
        // The picture is dropped. The call is made because it renders the window, so the items are
        // laid out before they are looked at.
        window.Window->grabWindow();
        // A missing item counts as not shown. isVisible also takes the parents into account, so an
        // item in a hidden panel is not shown either.
        const auto shows = [&](const char* name) {
            auto* item = FindIn(view->Item(), QLatin1String(name));
            return item && item->isVisible();
        };
        EXPECT_EQ(shows("UploadButton"), signedIn);
        EXPECT_EQ(shows("SignedInPanel"), signedIn);
        EXPECT_EQ(shows("UserName"), signedIn);
        EXPECT_EQ(shows("SignInButton"), !signedIn);
        EXPECT_EQ(shows("CreateAccountButton"), !signedIn);
        EXPECT_TRUE(shows("TagIcon"));
        // The text is read in both rounds, so the item has to exist, with its name filled in, even
        // where it is hidden.
        auto* name = FindIn(view->Item(), QStringLiteral("UserName"));
        EXPECT_EQ(name->property("text").toString(), "<b>Ada</b> Lovelace");
        EXPECT_EQ(name->property("textFormat").toInt(), static_cast<int>(Qt::PlainText)) << "a name shows as plain text";
    }
}

} // namespace pre_adding_tags_prompt_test
