// The whole application over a small PDF: the Account page, reached through
// the settings screen's menu, edits the profile and keeps it in the settings.
#include "Views/Workspace/WholeAppRoad.h"

#include "Kv.App/Services/ManagedDialogManager.h"
#include "Kv.App/Services/Modal/ClosableModalView.h"
#include "Kv.App/Services/Modal/ClosableModalViewModel.h"
#include "Kv.App/Services/Modal/ModalViewManager.h"
#include "Kv.App/Views/Parts/Settings/AccountViewModel.h"
#include "Kv.App/Views/Screens/Settings.h"
#include "Kv.App/Views/Screens/SettingsViewModel.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/UI/Display/ActiveScreenState.h"

#include "KvTesting/Artifacts.h"

namespace Kestrova::App::whole_app_road {
namespace account_page_road_test {

namespace {

namespace Keys = AppData::Settings::Keys;
using Views::Screens::SectionType;

// Adds to the application fixture the ways to reach the settings screen and its current page. The
// lookups give null while something is not shown yet, so a test can call them again and again
// inside a wait.
class AccountPageRoad : public WholeAppRoad
{
protected:
    void SetUp() override
    {
        // Dialogs then appear and go without a fade. Set before the base starts up, so the
        // defaults are in place for whatever it creates.
        Services::Modal::ModalViewManager::SetDefaultFadeDuration(0);
        Services::ManagedDialogManager::SetDefaultFadeDuration(0);
        WholeAppRoad::SetUp();
    }

    // Goes from the window's active modal to its closable frame and on to the control inside. A
    // failed cast at either step gives null, so null means that the settings are not on screen, be
    // it for no modal or for another one.
    std::shared_ptr<Views::Screens::Settings> ShownSettings() const
    {
        const auto& modal = app->MainWindowScope()->Resolve<AppData::UI::ActiveScreenState>()->ActiveModalView();
        const auto frame = std::dynamic_pointer_cast<Services::Modal::ClosableModalView>(modal);
        return frame ? std::dynamic_pointer_cast<Views::Screens::Settings>(frame->ViewModel()->ActiveControl()) : nullptr;
    }

    QQuickItem* OnPage(const QString& name) const
    {
        const auto settings = ShownSettings();
        // The page item may be missing for a while after the screen itself is there, so both are
        // checked.
        return settings && settings->PageItem() ? Shown(settings->PageItem(), name) : nullptr;
    }

    // The picture is first saved to a temporary folder and then handed on under the same name;
    // that folder is removed on return, so the copy must be made in here. A failed ASSERT leaves
    // only this method, and the calling test goes on.
    void Keep(const QString& name) const
    {
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString taken = folder.filePath(name);
        ASSERT_TRUE(app->MainWindow()->grabWindow().save(taken));
        EXPECT_TRUE(::Kestrova::Testing::KeepArtifact(taken, QString::fromLatin1(KV_TEST_ARTIFACTS), name));
    }
};

TEST_F(AccountPageRoad, TheProfileIsEditedOnTheAccountPageAndKeptInTheSettings)
{
    // A fatal failure inside a helper ends just the helper; this wrapper makes it end the test
    // too.
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
    const auto settings = app->MainWindowScope()->Resolve<AppData::Settings::AppSettings>();
    // Stored before the screen opens, so that the boxes have names to show.
    settings->Set(Keys::UserFirstName, QStringLiteral("Ada"));
    settings->Set(Keys::UserLastName, QStringLiteral("Byron"));

    QTest::keyClick(app->MainWindow(), Qt::Key_K, Qt::ControlModifier);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        const auto shown = ShownSettings();
        return shown && shown->Item() && Shown(Content(), QStringLiteral("SettingsMenuListView"));
    }, 15000));
    // The Account page: after Layout, the templates, Annotation and Touch.
    auto* entry = Shown(Content(), QStringLiteral("SettingsMenuItem_4"));
    ASSERT_NE(entry, nullptr);
    Click(entry);
    QQuickItem* edit = nullptr;
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        const auto shown = ShownSettings();
        // The right section and its button are both required: the selection can change before the
        // new page is there.
        if (!shown || shown->ViewModel()->SelectedSetting()->SettingType() != SectionType::Account)
            return false;
        edit = OnPage(QStringLiteral("EditButton"));
        return edit != nullptr;
    }, 15000));
    auto* first = OnPage(QStringLiteral("FirstNameBox"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->property("text").toString(), u"Ada");
    // The boxes only show the profile until Edit is clicked.
    EXPECT_TRUE(first->property("readOnly").toBool());
    auto* updates = OnPage(QStringLiteral("RequestUpdatesSwitch"));
    ASSERT_NE(updates, nullptr);
    EXPECT_FALSE(updates->property("checked").toBool()) << "a consent box starts unticked";

    Click(edit);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return !first->property("readOnly").toBool(); }, 15000));
    Click(first);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return first->hasActiveFocus(); }, 15000));
    // Selects the old name, so that the typing replaces "Ada" instead of adding to it.
    QTest::keyClick(app->MainWindow(), Qt::Key_A, Qt::ControlModifier);
    // The spaces are deliberate: the stored name is expected to be "Grace", without them.
    Type(QStringLiteral("  Grace "));
    auto* company = OnPage(QStringLiteral("CompanyBox"));
    ASSERT_NE(company, nullptr);
    Click(company);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return company->hasActiveFocus(); }, 15000));
    Type(QStringLiteral("Navy"));
    QuickWindow::ProcessEvents();
    // Taken before submitting, so the picture shows the page while it is being edited.
    Keep(QStringLiteral("settings-account-road.png"));

    auto* submit = OnPage(QStringLiteral("SubmitButton"));
    ASSERT_NE(submit, nullptr);
    Click(submit);
    // The company had not been set by this test, so its arrival shows that the submit went
    // through. The first name is then the edited one, and the last name the one never touched.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return settings->Get(Keys::UserCompany) == u"Navy"; }, 15000));
    EXPECT_EQ(settings->Get(Keys::UserFirstName), u"Grace");
    EXPECT_EQ(settings->Get(Keys::UserLastName), u"Byron");
    // Neither the address nor the updates choice changed: nobody ticked it.
    EXPECT_FALSE(settings->Get(Keys::UserIsSubscribed));
    EXPECT_FALSE(settings->Get(Keys::UserIsSubscribedChanged));
    // The Edit button coming back shows that editing has ended, and the boxes are read-only again.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return OnPage(QStringLiteral("EditButton")) != nullptr; }, 15000));
    EXPECT_TRUE(first->property("readOnly").toBool());

    app->MainWindowScope()->Resolve<Services::Modal::IModalService>()->Close();
    // Closing is waited for as well, so the test does not end with the modal still active.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return !ShownSettings(); }, 10000));
}

} // namespace

} // namespace account_page_road_test
} // namespace Kestrova::App::whole_app_road
