// The Account page over a real settings store, a fake cloud account service
// and a cloud state that is online or not; its face in a real window.
#include "Views/Dashboard/v2/KeyboardShortcuts/ShortcutViewTesting.h"
#include "Views/GettingStarted/GettingStartedFakes.h"

#include "Kv.App/Themes/KvTheme.h"
#include "Kv.App/Views/Parts/Settings/AccountViewModel.h"
#include "Kv.App/Views/Parts/Settings/SettingsPageViews.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

#include "KvTesting/QuickWindow.h"
#include "KvTesting/RecordingLoggingService.h"
#include "KvTesting/WaitFor.h"

#include <QTest>

#include <gtest/gtest.h>

namespace Kestrova::Views::Parts::Settings {
namespace account_settings_view_model_test {

namespace {

namespace Keys = AppData::Settings::Keys;
using GettingStarted::Testing::AuthenticatedUser;
using Kestrova::Testing::WaitFor;
using namespace ::Kestrova::Views::Dashboard::v2::KeyboardShortcuts::Testing;

// Tests build the page with MakePage, then drive its setters and commands and read the outcome
// from the settings store, the fake account service, the cloud state and the campaign fake, which
// come from the base fixture. The page loads its fields on activation, so the stored profile and
// the cloud user have to be in place before MakePage. A save runs through the edit command, the
// setters and then OnSubmitAuthorUpdate, which is awaited before anything is checked.
class AccountSettingsViewModelTest : public GettingStarted::Testing::GettingStartedFixture
{
protected:
    void SetUp() override
    {
        GettingStartedFixture::SetUp();
        Sink = std::make_shared<Shared::Diagnostics::Logging::Testing::RecordingLoggingService>();
        // The logger is reached through static calls and so is shared by the whole process. The
        // sink attached here has to come off again in TearDown, or entries from later tests would
        // still reach it.
        Shared::Diagnostics::Logging::Logger::Attach(Sink);
    }
    void TearDown() override
    {
        // Detach is given the same pointer that was attached, and runs before the base fixture
        // takes its services down, the reverse of the order in SetUp.
        Shared::Diagnostics::Logging::Logger::Detach(Sink);
        GettingStartedFixture::TearDown();
    }

    std::shared_ptr<AccountViewModel> MakePage()
    {
        auto page = std::make_shared<AccountViewModel>(Model, Account, UIThread, Campaign);
        // Activation is asynchronous and fills the fields from the store. Waiting for it here lets
        // a test read or edit the page at once without racing the load.
        WaitFor(page->Activate());
        return page;
    }

    // Writes straight to the store and touches no page, so it belongs before MakePage. The company
    // is fixed at "Harbour Works", and the tests that check an unedited company depend on that
    // text.
    void StoreProfile(const QString& first, const QString& last, const QString& email, const QString& industry)
    {
        Store->Set(Keys::UserFirstName, first);
        Store->Set(Keys::UserLastName, last);
        Store->Set(Keys::UserEmail, email);
        Store->Set(Keys::UserCompany, QStringLiteral("Harbour Works"));
        Store->Set(Keys::UserIndustry, industry);
    }

    // Puts a signed-in user in the cloud state. Its name, "Old Name", differs from the stored and
    // the edited names, so "Grace" found there later can only have come from a submit. The e-mail
    // equals the one the tests store, which lets a test show that a new address stays out of the
    // cloud record.
    void GoOnline()
    {
        CloudState->Current = AuthenticatedUser(QStringLiteral("u-7"), QStringLiteral("Old"), QStringLiteral("Name"),
                                                QStringLiteral("https://pictures.example/u-7.png"),
                                                QStringLiteral("ada@example.org"), QString(), QString());
        CloudState->Online = true;
    }

    std::shared_ptr<Shared::Diagnostics::Logging::Testing::RecordingLoggingService> Sink;
};

TEST_F(AccountSettingsViewModelTest, RefusesAMissingCollaboratorNamingIt)
{
    // Yields the parameter name carried by the exception, or an empty string when nothing is
    // thrown, so a missing null check fails the comparison instead of passing unnoticed. An
    // exception of another type is not caught here and fails the test.
    const auto nameOf = [](const std::function<void()>& make) {
        try {
            make();
        } catch (const Shared::Diagnostics::ArgumentNullException& error) {
            return error.ParamName();
        }
        return QString();
    };
    // One argument is null in each call and the other three are valid, so the reported name has to
    // belong to that argument.
    EXPECT_EQ(nameOf([&] { AccountViewModel(nullptr, Account, UIThread, Campaign); }), u"appModel");
    EXPECT_EQ(nameOf([&] { AccountViewModel(Model, nullptr, UIThread, Campaign); }), u"cloudAccountService");
    EXPECT_EQ(nameOf([&] { AccountViewModel(Model, Account, nullptr, Campaign); }), u"uiThreadService");
    EXPECT_EQ(nameOf([&] { AccountViewModel(Model, Account, UIThread, nullptr); }), u"campaignService");
}

TEST_F(AccountSettingsViewModelTest, TheIndustryIsShownByItsStoredNameAndAnUnknownOneIsWrittenBackEmpty)
{
    // Selected is the position in the industry list, with -1 for no match. WrittenBack is what the
    // store holds after an edit and submit that change nothing.
    struct Row
    {
        QString Stored;
        int Selected;
        QString WrittenBack;
    };
    // "Education" is the first of nine names and "Other" the last, at 8. "education" differs only
    // in case and gives -1, so the match is case-sensitive. A name that matches nothing does not
    // survive a save: "Shipbuilding" loads as -1 and is stored as an empty string.
    const Row rows[] = {
        {QStringLiteral("Education"), 0, QStringLiteral("Education")},
        {QStringLiteral("Information Technology"), 1, QStringLiteral("Information Technology")},
        {QStringLiteral("Other"), 8, QStringLiteral("Other")},
        {QStringLiteral("education"), -1, QStringLiteral("")},
        {QStringLiteral("Shipbuilding"), -1, QStringLiteral("")},
        {QStringLiteral(""), -1, QStringLiteral("")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Stored.toStdString());
        // The whole profile is stored again and a new page made for each row, so the empty
        // industry written back by one row does not reach the next.
        StoreProfile(QStringLiteral("Ada"), QStringLiteral("Byron"), QStringLiteral("ada@example.org"), row.Stored);
        auto page = MakePage();
        EXPECT_EQ(page->SelectedIndustry(), row.Selected);
        // Qt treats a null QString and an empty one as equal, so this check does not tell the two
        // apart.
        EXPECT_EQ(page->IndustryAnalyticsName(), row.Selected < 0 ? QString() : row.Stored);
        EXPECT_EQ(page->IndustryDisplayStrings().size(), 9);
        EXPECT_EQ(page->IndustryAnalyticsStrings().size(), 9);
        // No field is touched between edit and submit, so a change in the stored industry comes
        // from the load and save alone.
        page->CommandEditAuthorDetails.Execute();
        WaitFor(page->OnSubmitAuthorUpdate());
        EXPECT_EQ(Store->Get(Keys::UserIndustry), row.WrittenBack);
    }
}

TEST_F(AccountSettingsViewModelTest, WritingTheIndustryNameAnnouncesTheSelectionEvenWhenItStays)
{
    auto page = MakePage();
    // The first write happens before the subscription, so its announcement is not recorded and the
    // selection already stands at 7 when the same name is written again.
    page->SetIndustryAnalyticsName(QStringLiteral("Legal"));
    QStringList changes;
    auto watch = page->PropertyChanged.Subscribe([&](const QString& name) { changes.append(name); });
    page->SetIndustryAnalyticsName(QStringLiteral("Legal"));
    // The list must hold exactly one entry. The index goes from 7 to 7, yet the setter still
    // announces it, and it announces no other property.
    EXPECT_EQ(changes, QStringList{QStringLiteral("SelectedIndustry")});
    EXPECT_EQ(page->SelectedIndustry(), 7);
    // An unknown name clears the selection rather than keeping the earlier 7, and the name then
    // reads back as empty.
    page->SetIndustryAnalyticsName(QStringLiteral("Nothing like it"));
    EXPECT_EQ(page->SelectedIndustry(), -1);
    EXPECT_EQ(page->IndustryAnalyticsName(), QString());
}

TEST_F(AccountSettingsViewModelTest, NamesAreTrimmedOnLoadAndOnInput)
{
    Store->Set(Keys::UserFirstName, QStringLiteral("Ada"));
    Store->Set(Keys::UserLastName, QStringLiteral("Byron"));
    // Written straight into the file's map, past the store's own trimming.
    Store->SetValue(QString::fromLatin1(Keys::UserFirstName.Key), QStringLiteral("  Ada \t"), Keys::UserFirstName.Store,
                    QString());
    auto page = MakePage();
    // The stored text has two spaces in front and a space and a tab behind, and the load strips
    // both ends.
    EXPECT_EQ(page->FirstName(), u"Ada");
    EXPECT_EQ(page->LastName(), u"Byron");
    // The setters trim as well, and a line break counts as white space: "\nHopper " becomes
    // "Hopper".
    page->SetFirstName(QStringLiteral("  Grace  "));
    page->SetLastName(QStringLiteral("\nHopper "));
    EXPECT_EQ(page->FirstName(), u"Grace");
    EXPECT_EQ(page->LastName(), u"Hopper");
}

TEST_F(AccountSettingsViewModelTest, TheSubscriptionIsReportedAsChangedWhenItOrTheEmailChanged)
{
    struct Row
    {
        const char* Name;
        QString Email;
        bool RequestUpdates;
        bool Changed;
    };
    const Row rows[] = {
        {"nothing changed", QStringLiteral("ada@example.org"), true, false},
        {"only the e-mail", QStringLiteral("ada@harbour.example"), true, true},
        {"only the updates", QStringLiteral("ada@example.org"), false, true},
        {"both", QStringLiteral("ada@harbour.example"), false, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        StoreProfile(QStringLiteral("Ada"), QStringLiteral("Byron"), QStringLiteral("ada@example.org"),
                     QStringLiteral("Legal"));
        // StoreProfile leaves the subscription alone, and the third row ends with it stored as
        // false. Without this reset the fourth row would start from false and no longer test a
        // change of both.
        Parts::Settings::StoreSetting(*Store, Keys::UserIsSubscribed, true);
        auto page = MakePage();
        page->CommandEditAuthorDetails.Execute();
        page->SetEmail(row.Email);
        page->SetRequestUpdates(row.RequestUpdates);
        WaitFor(page->OnSubmitAuthorUpdate());
        EXPECT_EQ(Store->Get(Keys::UserIsSubscribedChanged), row.Changed);
        EXPECT_EQ(Store->Get(Keys::UserEmail), row.Email);
        EXPECT_EQ(Store->Get(Keys::UserIsSubscribed), row.RequestUpdates);
        // Parts of the program that watch the address do so through the observable, so it has to
        // follow the stored value on a submit.
        EXPECT_EQ(Store->ObservableString("UserEmail")->Value(), row.Email);
    }
}

TEST_F(AccountSettingsViewModelTest, EditMakesTheFormEditableAndCancelRestoresTheStoredValues)
{
    StoreProfile(QStringLiteral("Ada"), QStringLiteral("Byron"), QStringLiteral("ada@example.org"), QStringLiteral("Finance"));
    auto page = MakePage();
    EXPECT_FALSE(page->IsAuthorFormEditable());
    page->CommandEditAuthorDetails.Execute();
    EXPECT_TRUE(page->IsAuthorFormEditable());
    // Running the edit command does not disable it. Whether editing is on is told by
    // IsAuthorFormEditable, not by the state of the command.
    EXPECT_TRUE(page->CommandEditAuthorDetails.IsEnabled());
    page->SetFirstName(QStringLiteral("Grace"));
    page->SetEmail(QStringLiteral("grace@example.org"));
    page->SetIndustryAnalyticsName(QStringLiteral("Legal"));
    // Three fields have been changed by now. Cancel has to bring back "Ada", the old address and
    // "Finance" from the store, and the store check below shows that the edits did not reach it.
    page->CommandCancelAuthorUpdate.Execute();
    EXPECT_FALSE(page->IsAuthorFormEditable());
    EXPECT_TRUE(page->CommandCancelAuthorUpdate.IsEnabled());
    EXPECT_EQ(page->FirstName(), u"Ada");
    EXPECT_EQ(page->Email(), u"ada@example.org");
    EXPECT_EQ(page->IndustryAnalyticsName(), u"Finance");
    EXPECT_EQ(Store->Get(Keys::UserFirstName), u"Ada");
    // Leaving and coming back drops unsaved edits too.
    page->CommandEditAuthorDetails.Execute();
    page->SetCompany(QStringLiteral("Elsewhere"));
    // Deactivation has to finish before the page is activated again, since the second activation
    // is what reloads the fields and closes the form.
    WaitFor(page->Deactivate());
    WaitFor(page->Activate());
    EXPECT_FALSE(page->IsAuthorFormEditable());
    EXPECT_EQ(page->Company(), u"Harbour Works");
}

TEST_F(AccountSettingsViewModelTest, OfflineSubmitStoresLocallyAndStillReportsTheForm)
{
    StoreProfile(QStringLiteral("Ada"), QStringLiteral("Byron"), QStringLiteral("ada@example.org"), QStringLiteral("Legal"));
    // GoOnline is not called in this test, so the submit takes the offline path.
    auto page = MakePage();
    page->CommandEditAuthorDetails.Execute();
    page->SetFirstName(QStringLiteral("Grace"));
    page->SetCompany(QStringLiteral("Navy"));
    WaitFor(page->OnSubmitAuthorUpdate());
    EXPECT_FALSE(page->IsAuthorFormEditable());
    EXPECT_TRUE(page->CommandSubmitAuthorUpdate.IsEnabled());
    EXPECT_EQ(Store->Get(Keys::UserFirstName), u"Grace");
    EXPECT_EQ(Store->Get(Keys::UserCompany), u"Navy");
    // Offline, neither the account service nor the cloud state may be called, but the campaign
    // service still gets its one form report.
    EXPECT_TRUE(Account->Updates.empty());
    EXPECT_EQ(CloudState->SetUserCalls, 0);
    EXPECT_EQ(Campaign->FormSubmits, 1);
}

TEST_F(AccountSettingsViewModelTest, OnlineSubmitSendsTheProfileWithoutTheEmailAndKeepsTheNewUser)
{
    // The cloud user has to be there before the submit, because the update takes its picture and
    // id from that user.
    GoOnline();
    StoreProfile(QStringLiteral("Ada"), QStringLiteral("Byron"), QStringLiteral("ada@example.org"), QStringLiteral("Legal"));
    auto page = MakePage();
    page->CommandEditAuthorDetails.Execute();
    page->SetFirstName(QStringLiteral("Grace"));
    page->SetLastName(QStringLiteral("Hopper"));
    page->SetEmail(QStringLiteral("grace@example.org"));
    page->SetIndustryAnalyticsName(QStringLiteral("Engineering"));
    WaitFor(page->OnSubmitAuthorUpdate());
    // The size is asserted before front() is called, since front() on an empty container is
    // undefined. The reference taken next points into the fake's own list, so no second submit may
    // come between here and the checks.
    ASSERT_EQ(Account->Updates.size(), 1u);
    const auto& sent = Account->Updates.front();
    EXPECT_EQ(sent.GivenName, u"Grace");
    EXPECT_EQ(sent.FamilyName, u"Hopper");
    EXPECT_EQ(sent.Industry, u"Engineering");
    // Company and picture were not edited. The company comes from the stored profile and the
    // picture from the cloud user that GoOnline set.
    EXPECT_EQ(sent.Company, u"Harbour Works");
    EXPECT_EQ(sent.Picture, u"https://pictures.example/u-7.png");
    ASSERT_TRUE(CloudState->Current.has_value());
    // The submit replaces the user in the cloud state but keeps its identity: the id stays u-7
    // while the first name goes from "Old" to "Grace".
    EXPECT_EQ(CloudState->Current->Id(), u"u-7");
    EXPECT_EQ(CloudState->Current->FirstName(), u"Grace");
    // The cloud record keeps the address it had: the new one is stored locally only.
    EXPECT_EQ(CloudState->Current->Email(), u"ada@example.org");
    EXPECT_EQ(Store->Get(Keys::UserEmail), u"grace@example.org");
    EXPECT_EQ(Campaign->FormSubmits, 1);
}

TEST_F(AccountSettingsViewModelTest, ARefusedCloudUpdateIsLoggedAndTheSettingsKeepTheEdit)
{
    GoOnline();
    // Makes the fake account service refuse the update, so it has to be set before the submit.
    Account->Refuse = true;
    StoreProfile(QStringLiteral("Ada"), QStringLiteral("Byron"), QStringLiteral("ada@example.org"), QStringLiteral("Legal"));
    auto page = MakePage();
    page->CommandEditAuthorDetails.Execute();
    page->SetFirstName(QStringLiteral("Grace"));
    WaitFor(page->OnSubmitAuthorUpdate());
    // The local save stands whether or not the cloud accepts the change, so a refusal costs the
    // user none of the edits.
    EXPECT_EQ(Store->Get(Keys::UserFirstName), u"Grace");
    // One call, and the name below is the edited one: the cloud state is given the new user once,
    // and the refusal does not put the old one back.
    EXPECT_EQ(CloudState->SetUserCalls, 1);
    EXPECT_EQ(CloudState->Current->FirstName(), u"Grace");
    EXPECT_EQ(Campaign->FormSubmits, 1);
    EXPECT_TRUE(page->CommandSubmitAuthorUpdate.IsEnabled());
    // The entry is searched for by its error flag and text rather than by position, because other
    // messages may be logged during the same submit.
    const auto logged = std::find_if(Sink->Entries.begin(), Sink->Entries.end(), [](const auto& entry) {
        return entry.IsError && entry.OtherInfo == u"Failed to update user properties";
    });
    // Both asserts guard what follows, as neither the end iterator nor an empty optional may be
    // dereferenced.
    ASSERT_NE(logged, Sink->Entries.end());
    ASSERT_TRUE(logged->Properties.has_value());
    EXPECT_EQ(logged->Properties->Value(QStringLiteral("userId")), u"u-7");
}

TEST_F(AccountSettingsViewModelTest, ThePageShowsTheProfileReadOnlyUntilEdited)
{
    StoreProfile(QStringLiteral("Ada"), QStringLiteral("Byron"), QStringLiteral("ada@example.org"), QStringLiteral("Legal"));
    auto page = MakePage();
    Kestrova::Testing::QuickWindow window(720, 560);
    auto face = SettingsPageViews::Make(page);
    ASSERT_NE(face.Item, nullptr);
    // Sets the visual parent, which puts the item into the window's scene. Without it the item
    // would neither be drawn nor receive the click below.
    face.Item->setParentItem(window.Root());
    face.Item->setWidth(720);
    face.Item->setHeight(560);
    Kestrova::Testing::QuickWindow::ProcessEvents();
    auto* first = Named(face.Item, QStringLiteral("FirstNameBox"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->property("text").toString(), u"Ada");
    EXPECT_TRUE(first->property("readOnly").toBool());
    EXPECT_FALSE(Named(face.Item, QStringLiteral("IndustryList"))->isEnabled());
    EXPECT_EQ(Named(face.Item, QStringLiteral("UserDetailsTitle"))->property("text").toString(), u"Your details");
    // Until the edit command runs, the form is read-only in three ways: the text box is marked
    // read-only, the industry list is disabled and the submit button is hidden.
    EXPECT_FALSE(Shows(Named(face.Item, QStringLiteral("SubmitButton"))));

    auto* edit = Named(face.Item, QStringLiteral("EditButton"));
    ASSERT_TRUE(Shows(edit));
    // The click is sent in window coordinates, so the button's centre is mapped from the item to
    // the scene first.
    QTest::mouseClick(window.Window.get(), Qt::LeftButton, Qt::NoModifier,
                      edit->mapToScene(QPointF(edit->width() / 2, edit->height() / 2)).toPoint());
    // The click reaches the page through the event loop, so the test waits for the model to change
    // before it looks at the controls.
    ASSERT_TRUE(Kestrova::Testing::QuickWindow::WaitUntil([&] { return page->IsAuthorFormEditable(); }, 15000));
    Kestrova::Testing::QuickWindow::ProcessEvents();
    EXPECT_FALSE(first->property("readOnly").toBool());
    EXPECT_TRUE(Named(face.Item, QStringLiteral("IndustryList"))->isEnabled());
    EXPECT_TRUE(Shows(Named(face.Item, QStringLiteral("SubmitButton"))));
    // "Legal" sits at index 7, the same position the view model reports for it.
    EXPECT_EQ(Named(face.Item, QStringLiteral("IndustryList"))->property("currentIndex").toInt(), 7);
    KeepPicture(*window.Window, QStringLiteral("settings-account.png"));
}

} // namespace

} // namespace account_settings_view_model_test
} // namespace Kestrova::Views::Parts::Settings
