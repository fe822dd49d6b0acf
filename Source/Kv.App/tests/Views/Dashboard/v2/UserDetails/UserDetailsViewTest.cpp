/*
 * Loads the real user pane into a window and checks it through its named items: which panel shows,
 * how texts are formatted, what clicks trigger and how the pane takes part in navigation and theme
 * changes. SetUp prepares strings and theme types and redirects Qt's messages into a list;
 * TearDown fails the test if that list is not empty. In between, a test arranges the fakes, calls
 * Show to create the view model and view, and then looks up items by name.
 */
#include "AppStrings.h"
#include "Views/Dashboard/v2/AccountFakes.h"
#include "Views/Dashboard/v2/AccountViewTesting.h"

#include "Kv.App/Services/Modal/ClosableModalViewModel.h"
#include "Kv.App/Themes/ThemeTypes.h"
#include "Kv.App/Views/Dashboard/v2/UserDetails/UserDetailsView.h"
#include "Kv.App/Views/Dashboard/v2/UserDetails/UserDetailsViewModel.h"
#include "Kv.DataModel/AppData/UI/Display/ActiveScreenState.h"
#include "Kv.DataModel/AppData/User/AppUserState.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

#include <gtest/gtest.h>

namespace user_details_view_test {

using namespace Kestrova;
using namespace Kestrova::Testing::Account;
using Kestrova::Testing::QuickWindow;
using Views::Dashboard::v2::UserDetails::UserDetailsView;
using Views::Dashboard::v2::UserDetails::UserDetailsViewModel;

class UserDetailsViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Kestrova::Testing::UseAppStrings();
        Themes::RegisterThemeTypes();
        Warnings().clear();
        // The message handler is global to the process, so the previous one is kept for TearDown
        // to put back.
        _previous = qInstallMessageHandler(CollectWarnings);
    }
    void TearDown() override
    {
        // The view goes while the collecting handler is still installed, so warnings raised by its
        // destruction count as well. The handler is restored before the check, so a failure cannot
        // leave it in place for the next test.
        view.reset();
        qInstallMessageHandler(_previous);
        EXPECT_TRUE(Warnings().isEmpty()) << Warnings().join(QLatin1Char('\n')).toStdString();
    }

    // Account state has to be set before this call if it should be there at creation. The result
    // may be null when the view has no item, which is why callers assert on it before using it.
    QQuickItem* Show()
    {
        vm = UserDetailsViewModel::Create(logins, pictures, modals, std::make_shared<InlineUIThread>(), cloud, user);
        view = std::make_unique<UserDetailsView>(vm, themes);
        auto* face = view->Item();
        if (face) {
            // This sets the visual parent and does not hand ownership to the window; the item
            // still belongs with the view.
            face->setParentItem(window.Root());
            face->setSize(QSizeF(420, 360));
            QuickWindow::ProcessEvents();
        }
        return face;
    }

    QtMessageHandler _previous = nullptr;
    // Declared before view, so the window outlives the item shown in it.
    QuickWindow window{420, 360};
    std::shared_ptr<RecordingLogins> logins = std::make_shared<RecordingLogins>();
    std::shared_ptr<Pictures> pictures = std::make_shared<Pictures>();
    std::shared_ptr<RecordingModals> modals = std::make_shared<RecordingModals>();
    std::shared_ptr<AccountCloud> cloud = std::make_shared<AccountCloud>();
    std::shared_ptr<AppData::User::AppUserState> user = std::make_shared<AppData::User::AppUserState>();
    std::shared_ptr<CountingThemes> themes = std::make_shared<CountingThemes>();
    std::shared_ptr<UserDetailsViewModel> vm;
    std::unique_ptr<UserDetailsView> view;
};

TEST_F(UserDetailsViewTest, TheSignedInAccountShowsItsPictureNameAndAddressAsPlainText)
{
    // The markup in the name is deliberate: it has to appear letter for letter instead of turning
    // the name bold.
    cloud->SignIn(QStringLiteral("<b>Ann</b>"), QStringLiteral("Lee"), QStringLiteral("ann@example.com"));
    auto* face = Show();
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(themes->Registered, 1);
    EXPECT_TRUE(Shows(face, "SignedInPanel"));
    EXPECT_FALSE(Shows(face, "SignedOutPanel"));
    EXPECT_TRUE(Shows(face, "SignOutButton"));
    auto* name = Named(face, QStringLiteral("NameText"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->property("text").toString(), QStringLiteral("<b>Ann</b> Lee"));
    // A Qt Quick text left at its default format detects markup by itself, so the text value alone
    // would not prove that the tags are shown literally.
    EXPECT_EQ(name->property("textFormat").toInt(), static_cast<int>(Qt::PlainText));
    EXPECT_EQ(Named(face, QStringLiteral("EmailText"))->property("textFormat").toInt(), static_cast<int>(Qt::PlainText));
    // Polled because the picture may not have arrived when Show returns. The assertion also keeps
    // the window from being captured without it.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Named(face, QStringLiteral("AvatarImage"))->property("status").toInt() == 1; },
                                       15000));
    KeepPicture(window, QStringLiteral("user-details.png"));

    Click(window, Named(face, QStringLiteral("SettingsButton")));
    Click(window, Named(face, QStringLiteral("UploadEmailButton")));
    EXPECT_EQ(modals->Calls, (QStringList{QStringLiteral("settings 6"), QStringLiteral("email")}));
}

TEST_F(UserDetailsViewTest, SignedOutOffersSignInWhichIsBusyWhileTheLoginStateChanges)
{
    auto* face = Show();
    ASSERT_NE(face, nullptr);
    EXPECT_TRUE(Shows(face, "SignedOutPanel"));
    EXPECT_FALSE(Shows(face, "SignedInPanel"));
    auto* signIn = Named(face, QStringLiteral("SignInButton"));
    ASSERT_NE(signIn, nullptr);
    EXPECT_TRUE(signIn->isEnabled());
    // Changed after the pane is shown, so the button has to follow the status through its bindings
    // rather than read it once at creation.
    user->KestrovaAccount().SetLoginStatus(Enumerations::UserLoginStatus::IsLoggingIn);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return !signIn->isEnabled(); }, 15000));
    EXPECT_TRUE(signIn->property("isBusy").toBool());
}

TEST_F(UserDetailsViewTest, PagesOpenedFromThePaneGoBackToItsName)
{
    cloud->SignIn(QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("ann@example.com"));
    ASSERT_NE(Show(), nullptr);
    EXPECT_EQ(view->BackNavigationName(),
              Shared::Services::Localization::Localizer::LocalizeByKeyOrDefault(QStringLiteral("UserProfile")));
    // The comparison above would also hold if both sides fell back to the same default, so the
    // text itself is checked as well.
    EXPECT_EQ(view->BackNavigationName(), QStringLiteral("Profile"));
    auto frame = std::make_shared<Services::Modal::ClosableModalViewModel>(std::make_shared<AppData::UI::ActiveScreenState>());
    // The frame wants a shared pointer, but the view already belongs to the fixture's unique_ptr.
    // The empty deleter keeps it from being deleted twice.
    std::shared_ptr<Services::Modal::IModalContent> pane(view.get(), [](auto*) {});
    frame->NavigateTo(pane);
    // A second page on top is what makes the frame offer a way back, labelled with the name given
    // by the pane underneath.
    frame->NavigateTo(std::make_shared<Services::Modal::IModalContent>());
    EXPECT_EQ(frame->BackText(), QStringLiteral("Profile"));
    // Lets go of the frame while the view is still alive, since the pointer it was given does not
    // keep the view alive.
    frame.reset();

    int raised = 0;
    auto counting = view->NotifyThemeChanged.Subscribe([&] { ++raised; });
    themes->ApplyCurrentTheme();
    EXPECT_EQ(raised, 1);
}

TEST_F(UserDetailsViewTest, AMissingThemeApplicatorIsNamed)
{
    auto model = UserDetailsViewModel::Create(logins, pictures, modals, std::make_shared<InlineUIThread>(), cloud, user);
    try {
        UserDetailsView(model, nullptr);
        // Reached when the constructor takes the null without throwing; without it the test would
        // pass having checked nothing.
        ADD_FAILURE() << "accepted";
    } catch (const Shared::Diagnostics::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), QStringLiteral("themeApplicator"));
    }
}

} // namespace user_details_view_test
