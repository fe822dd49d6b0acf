// The sign-up step and the profile form in a real offscreen window, their
// storyboards driven to their ends by the test.
#include "Views/Dashboard/v2/KeyboardShortcuts/ShortcutViewTesting.h"
#include "Views/GettingStarted/GettingStartedFakes.h"

#include "Kv.App/Views/Parts/Walkthrough/MenuItem.h"
#include "Kv.App/Views/Screens/Walkthrough/GettingStartedSignupView.h"
#include "Kv.App/Views/Screens/Walkthrough/GettingStartedView.h"

#include "KvTesting/QuickWindow.h"

#include <QAbstractAnimation>
#include <QTest>

#include <gtest/gtest.h>

namespace Kestrova::Views::Screens::Walkthrough {
namespace getting_started_views_test {

namespace {

namespace Keys = AppData::Settings::Keys;
using Kestrova::Testing::QuickWindow;
using namespace ::Kestrova::Views::Dashboard::v2::KeyboardShortcuts::Testing;

// Puts the views in a window, ends their storyboards by hand and sends them real keys and clicks.
// The store, model and services behind the views come from the base fixture.
class GettingStartedViewsTest : public GettingStarted::Testing::GettingStartedFixture
{
protected:
    // Gives the face the window's size once; a later resize is not followed. A failed assertion
    // leaves only this helper, and the calling test runs on.
    static void Place(QuickWindow& window, QQuickItem* face)
    {
        ASSERT_NE(face, nullptr);
        face->setParentItem(window.Root());
        face->setWidth(window.Root()->width());
        face->setHeight(window.Root()->height());
        // Lets the work queued by entering the window run before the test looks at the view.
        QuickWindow::ProcessEvents();
    }

    // Runs the storyboard to its end, as if its time had passed.
    static void Complete(QAbstractAnimation* storyboard)
    {
        // Needs a storyboard of finite length, because totalDuration() is -1 for one that loops
        // forever.
        ASSERT_NE(storyboard, nullptr);
        // A storyboard that has not started or has already ended is left alone, so calling this on
        // one does no harm to the order of the steps.
        if (storyboard->state() == QAbstractAnimation::Running)
            storyboard->setCurrentTime(storyboard->totalDuration());
        QuickWindow::ProcessEvents();
    }

    // The callback holds the fixture's address, so the form must be gone before the fixture is. A
    // local in the test body meets that.
    std::unique_ptr<GettingStartedView> MakeForm()
    {
        return std::make_unique<GettingStartedView>(Navigation, Model, Campaign, Overrides(), [this] { ++Exits; });
    }

    // A false flag writes an empty text instead of skipping the key, so nothing stays behind from
    // an earlier call.
    void StoreProfile(bool names, bool email, bool company)
    {
        Store->Set(Keys::UserFirstName, names ? QStringLiteral("Ada") : QString());
        Store->Set(Keys::UserLastName, names ? QStringLiteral("Byron") : QString());
        Parts::Settings::StoreSetting(*Store, Keys::UserEmail, email ? QStringLiteral("ada@example.org") : QString());
        Parts::Settings::StoreSetting(*Store, Keys::UserCompany, company ? QStringLiteral("Engines") : QString());
    }

    // The keys go to whichever item has the focus, so focus the box first. Only Latin-1 text
    // works, since other characters become zero.
    static void Type(QuickWindow& window, const QString& text)
    {
        for (const QChar character : text)
            QTest::keyClick(window.Window.get(), character.toLatin1());
        QuickWindow::ProcessEvents();
    }

    // Counts across all views of one test: a second view that leaves brings it to 2.
    int Exits = 0;
};

TEST_F(GettingStartedViewsTest, TheSignupStepEntersAndEndsThroughSkip)
{
    QuickWindow window(900, 560);
    GettingStartedSignupView view(Login, Navigation, Model, Campaign, [this] { ++Exits; });
    Place(window, view.Item());
    auto* page1 = view.Part("page1");
    ASSERT_NE(page1, nullptr);
    // The page stays transparent until the caller starts the entrance; placing the view in a
    // window is not enough.
    EXPECT_EQ(page1->opacity(), 0.0);
    view.StartEntranceAnimation();
    Complete(view.Storyboard("BlankToPageOneStoryboard"));
    EXPECT_EQ(page1->opacity(), 1.0);
    EXPECT_TRUE(Shows(view.Part("skipLogin")));
    EXPECT_TRUE(Shows(view.Part("swTelemetryConsent")));
    EXPECT_FALSE(view.Part("swTelemetryConsent")->property("checked").toBool()) << "a consent box starts unticked";
    // What an account gives, as a walkthrough entry.
    auto* account = qobject_cast<Parts::Walkthrough::MenuItem*>(view.Part("miCloudAccount"));
    ASSERT_NE(account, nullptr);
    EXPECT_TRUE(Shows(account));
    EXPECT_EQ(account->Icon(), Controls::KestrovaIcon::Cloud);
    EXPECT_FALSE(account->Title().isEmpty());
    EXPECT_EQ(view.Part("TelemetryConsentDescription")->property("text").toString(),
              view.ViewModel()->TelemetryConsentDescription());
    KeepPicture(*window.Window, QStringLiteral("getting-started-signup.png"));

    auto* consent = view.Part("swTelemetryConsent");
    // The point is 16 pixels from the left edge at half height. It is mapped to the scene because
    // the event is sent to the window, not to the item.
    QTest::mouseClick(window.Window.get(), Qt::LeftButton, Qt::NoModifier,
                      consent->mapToScene(QPointF(16, consent->height() / 2)).toPoint());
    // The tick has to reach the view model before Skip is clicked, since the consent stored at the
    // end is checked below.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return view.ViewModel()->TelemetryConsent(); }, 15000));
    auto* skip = view.Part("btnSkip");
    QTest::mouseClick(window.Window.get(), Qt::LeftButton, Qt::NoModifier,
                      skip->mapToScene(QPointF(skip->width() / 2, skip->height() / 2)).toPoint());
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Exits == 1; }, 15000));
    // The exit is reported while the fade-out is still running, so the host does not wait for the
    // animation.
    EXPECT_EQ(view.Storyboard("FadeoutStoryboard")->state(), QAbstractAnimation::Running);
    EXPECT_TRUE(Store->Get(Keys::HasSeenGettingStartedSignupForm));
    EXPECT_TRUE(Store->Get(Keys::TelemetryConsent));
}

TEST_F(GettingStartedViewsTest, ForcedOnboardingHidesTheSkipAreaOnlyWhileTheSignInServiceAnswers)
{
    // Stored before either view is built, so both start with onboarding forced and differ only in
    // whether the sign-in service answers.
    Store->Set(Keys::IsForceOnboarding, true);
    Store->Set(Keys::HasAskedTelemetryConsent, true);
    QuickWindow window(900, 560);
    {
        // No service to sign in to: the way on without an account shows.
        GettingStartedSignupView view(Login, Navigation, Model, Campaign, [this] { ++Exits; });
        Place(window, view.Item());
        EXPECT_TRUE(Shows(view.Part("skipLogin")));
        EXPECT_TRUE(view.TrySkip()) << "Esc passes the step";
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Exits == 1; }, 15000));
    }
    // Skipping the first view marked the step as seen. Clearing that lets the second view start
    // from the same state.
    Store->Set(Keys::HasSeenGettingStartedSignupForm, false);
    // The last argument makes the sign-in service count as answering, which turns the forced step
    // into one that cannot be passed.
    GettingStartedSignupView view(Login, Navigation, Model, Campaign, [this] { ++Exits; }, nullptr, true);
    Place(window, view.Item());
    EXPECT_FALSE(Shows(view.Part("skipLogin")));
    EXPECT_FALSE(Shows(view.Part("swTelemetryConsent")));
    EXPECT_FALSE(view.TrySkip()) << "Esc does not pass a mandatory step";
    // Signing in is the way out that remains. The first view left Exits at 1, so this one must
    // bring it to 2.
    SignIn(true);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Exits == 2; }, 15000));
}

TEST_F(GettingStartedViewsTest, TheFormOpensOnPageTwoWhenToldWithTheFocusInTheFreeText)
{
    // Both values are stored before the form is made, so that it opens with "Other" chosen and its
    // text filled in.
    Parts::Settings::StoreSetting(*Store, Keys::UserIndustry, QStringLiteral("Other"));
    Parts::Settings::StoreSetting(*Store, Keys::UserIndustryOther, QStringLiteral("Shipbuilding"));
    QuickWindow window(900, 620);
    auto view = MakeForm();
    Place(window, view->Item());
    // As the splash does: page two at once.
    view->DoNext();
    EXPECT_TRUE(view->Part("page2")->isVisible());
    // Page two is visible from the start of the change, but page one is hidden and the opacity is
    // full only once the storyboard has ended.
    Complete(view->Storyboard("PageOneToPageTwoStoryboard"));
    auto* other = view->Part("txtOther");
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return other->hasActiveFocus(); }, 15000));
    // The caret stands behind the last letter: "Shipbuilding" has 12.
    EXPECT_EQ(other->property("cursorPosition").toInt(), 12);
    EXPECT_FALSE(view->Part("page1")->isVisible());
    EXPECT_EQ(view->Part("page2")->opacity(), 1.0);
    EXPECT_NE(Named(view->Item(), QStringLiteral("Other")), nullptr);
    EXPECT_NE(Named(view->Item(), QStringLiteral("Legal")), nullptr);
    KeepPicture(*window.Window, QStringLiteral("getting-started-profile.png"));

    // Finishing there stores the industry only and reports nothing.
    auto* getStarted = view->Part("btnGetStarted");
    QTest::mouseClick(window.Window.get(), Qt::LeftButton, Qt::NoModifier,
                      getStarted->mapToScene(QPointF(getStarted->width() / 2, getStarted->height() / 2)).toPoint());
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Exits == 1; }, 15000));
    EXPECT_EQ(Campaign->FormSubmits, 0);
    // The form counts as seen even though page one was never filled in.
    EXPECT_TRUE(Store->Get(Keys::HasSeenGettingStartedForm));
    EXPECT_EQ(Store->Get(Keys::UserIndustryOther), u"Shipbuilding");
}

TEST_F(GettingStartedViewsTest, LoadingFocusesTheFirstEmptyBoxElseNext)
{
    const struct
    {
        bool Names;
        bool Email;
        bool Company;
        const char* Focused;
    } rows[] = {
        {false, false, false, "txtFirstName"},
        {true, false, false, "txtEmail"},
        {true, true, false, "txtCompany"},
        {true, true, true, "btnNext"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Focused);
        // Comes before MakeForm, because the stored values decide which box gets the focus on
        // loading.
        StoreProfile(row.Names, row.Email, row.Company);
        // Each row gets its own window and form, since the focus under test is the one given on
        // loading.
        QuickWindow window(900, 620);
        auto view = MakeForm();
        Place(window, view->Item());
        auto* expected = view->Part(row.Focused);
        ASSERT_NE(expected, nullptr);
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return expected->hasActiveFocus(); }, 15000));
        // The second part of page one appears only when the names are known: hidden in the first
        // row, visible in the other three.
        EXPECT_EQ(view->Part("page1PhaseTwo")->isVisible(), row.Names);
    }
    // Only a last name missing: its box.
    Store->Set(Keys::UserFirstName, QStringLiteral("Ada"));
    // The last row stored a full profile, so clearing this one key leaves the last name as the
    // only gap.
    Store->Set(Keys::UserLastName, QString());
    QuickWindow window(900, 620);
    auto view = MakeForm();
    Place(window, view->Item());
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return view->Part("txtLastName")->hasActiveFocus(); }, 15000));
}

TEST_F(GettingStartedViewsTest, TheProductUpdatesBoxStartsUntickedAndATickIsTheUsersChoice)
{
    // With the names known the form goes on to the second part of page one, where the box is.
    StoreProfile(true, true, true);
    QuickWindow window(900, 620);
    auto view = MakeForm();
    Place(window, view->Item());
    view->NavigateToPageOne();
    // The two are ended in the order they play. Complete passes over a storyboard that is not
    // running, so ending the second one first would have no effect.
    Complete(view->Storyboard("BlankToPageOneStoryboard"));
    Complete(view->Storyboard("PageOnePhaseTwoStoryboard"));
    auto* updates = view->Part("cbRequestUpdates");
    ASSERT_NE(updates, nullptr);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Shows(updates); }, 15000));
    // The box and the view model are both read, so a box that looks unticked over a value of true
    // would fail.
    EXPECT_FALSE(updates->property("checked").toBool());
    EXPECT_FALSE(view->ViewModel()->RequestUpdates());
    QTest::mouseClick(window.Window.get(), Qt::LeftButton, Qt::NoModifier,
                      updates->mapToScene(QPointF(12, updates->height() / 2)).toPoint());
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return view->ViewModel()->RequestUpdates(); }, 15000));
    EXPECT_TRUE(updates->property("checked").toBool());
}

TEST_F(GettingStartedViewsTest, EnterInTheCompanyBoxRunsNextAndInTheFreeTextDoesNothing)
{
    // The company is the only empty field, which brings the focus to its box.
    StoreProfile(true, true, false);
    // Replaces the good address with one that is not empty but is invalid, so the focus still
    // passes it by while Next must stop at it.
    Parts::Settings::StoreSetting(*Store, Keys::UserEmail, QStringLiteral("ada@example"));
    QuickWindow window(900, 620);
    auto view = MakeForm();
    Place(window, view->Item());
    auto* company = view->Part("txtCompany");
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return company->hasActiveFocus(); }, 15000));
    Type(window, QStringLiteral("Engines"));
    // Return runs Next on the values of the view model, so the typed text must have arrived there
    // first.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return view->ViewModel()->Company() == u"Engines"; }, 15000));
    QTest::keyClick(window.Window.get(), Qt::Key_Return);
    QuickWindow::ProcessEvents();
    // The address has no dot in its domain: Next stays on page one.
    EXPECT_TRUE(view->ViewModel()->IsInvalidEmail());
    EXPECT_TRUE(Shows(view->Part("txtEmailError")));
    EXPECT_FALSE(view->Part("page2")->isVisible());

    view->ViewModel()->SetEmail(QStringLiteral("ada@example.org"));
    // Takes the focus back explicitly, so the second Return lands in this box wherever the refused
    // Next left it.
    company->forceActiveFocus();
    QTest::keyClick(window.Window.get(), Qt::Key_Return);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return view->Part("page2")->isVisible(); }, 15000));
    Complete(view->Storyboard("PageOneToPageTwoStoryboard"));

    // Page two with "Other": Enter in its free text neither goes on nor finishes.
    view->ViewModel()->SetEmail(QStringLiteral("ada@example"));
    // "Other" is the last entry. Its index is taken from the size of the list, so it holds for a
    // list of any length.
    view->ViewModel()->SetSelectedIndustryIndex(static_cast<int>(view->ViewModel()->AvailableIndustries().size()) - 1);
    QuickWindow::ProcessEvents();
    auto* other = view->Part("txtOther");
    ASSERT_TRUE(Shows(other));
    other->forceActiveFocus();
    Type(window, QStringLiteral("Ships"));
    QTest::keyClick(window.Window.get(), Qt::Key_Return);
    QuickWindow::ProcessEvents();
    EXPECT_EQ(view->ViewModel()->IndustryOther(), u"Ships");
    // The address was made invalid again as a probe: had Enter run Next, this flag would be set,
    // as it was on page one.
    EXPECT_FALSE(view->ViewModel()->IsInvalidEmail());
    // Finishing would have raised the count and marked the form as seen, so these two checks rule
    // it out.
    EXPECT_EQ(Exits, 0);
    EXPECT_FALSE(Store->Get(Keys::HasSeenGettingStartedForm));
}

TEST_F(GettingStartedViewsTest, TheSplashMakersBuildBothSteps)
{
    const auto factories = MakeGettingStartedPageFactories();
    ASSERT_TRUE(factories.CreateSignup);
    ASSERT_TRUE(factories.CreateGettingStarted);
    // Filled by position. The model comes first here, whereas the sign-up view's own constructor
    // begins with the login.
    GettingStartedContext context{Model, Login, Navigation, Campaign, Overrides()};
    auto signup = factories.CreateSignup(context, [this] { ++Exits; });
    auto form = factories.CreateGettingStarted(context, [this] { ++Exits; });
    ASSERT_NE(signup, nullptr);
    ASSERT_NE(form, nullptr);
    // The object names tell the pages apart, so two makers that had been swapped would fail here.
    EXPECT_EQ(signup->Item()->objectName(), u"GettingStartedSignupView");
    EXPECT_EQ(form->Item()->objectName(), u"GettingStartedView");
}

} // namespace

} // namespace getting_started_views_test
} // namespace Kestrova::Views::Screens::Walkthrough
