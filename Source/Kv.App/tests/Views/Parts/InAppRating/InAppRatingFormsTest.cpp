// The rating forms in a real offscreen window, their storyboards long
// enough that only the test ends them: what each button reports and when,
// the overlay's one pending action, and the feedback form's post at a
// local collector.
#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/IThemeApplicatorService.h"
#include "Kv.App/Views/Parts/InAppRating/CustomFeedbackForm.h"
#include "Kv.App/Views/Parts/InAppRating/FeedbackThankYouForm.h"
#include "Kv.App/Views/Parts/InAppRating/InAppRatingForm.h"
#include "Kv.App/Views/Parts/InAppRating/InAppRatingFormContainer.h"
#include "Kv.App/Views/Parts/InAppRating/RatingDeploymentSettings.h"
#include "Kv.App/Views/Parts/InAppRating/RatingFormParts.h"
#include "Kv.App/Views/Parts/InAppRating/RatingStoryboards.h"
#include "Kv.App/Views/Parts/Settings/SettingsPageStore.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/Services/Analytics/IAnalytics.h"
#include "Kv.DataModel/Services/IPackageService.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

#include "KvTesting/ImageArtifacts.h"
#include "KvTesting/QuickWindow.h"
#include "KvTesting/TelemetryCollector.h"

#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace Kestrova::Views::Parts::InAppRating {
namespace in_app_rating_forms_test {

namespace {

using Kestrova::Testing::QuickWindow;
using Result = InAppRatingWorkflowResult;

// Keeps the registered elements as bare pointers, in order of registration. It does not own them,
// and the tests only compare them, so a pointer left from an earlier form is never followed.
class FormThemes final : public Themes::Rebrand::ThemeSystem::Services::UI::IThemeApplicatorService
{
public:
    void ApplyCurrentTheme() override {}
    void Register(QObject* element, Themes::Rebrand::ThemeSystem::Services::UI::ThemeSystemElementThemePalette) override
    {
        Registered.push_back(element);
    }
    std::vector<QObject*> Registered;
};

// Writes screens and events down as text, so a test can compare a whole sequence, order included,
// with one list.
class FormAnalytics final : public Services::IAnalytics
{
public:
    Shared::Types::Async::SharedTask<void> Suspend() override { co_return; }
    void TrackToolMenuState() override {}
    void TrackToolMenuStateChange(bool) override {}
    void TrackScreen(const QString& name) override { Screens << name; }
    void TrackEvent(Enumerations::AnalyticsCategory category, const QString& action,
                    const std::optional<QString>& label) override
    {
        // The number fills %1 first, then action and label fill %2 and %3 together. Category 5
        // with "Workflow.Aborted" and no label gives "5 Workflow.Aborted", with no trailing space;
        // a label "0,2,1" would follow after one space.
        Events << QStringLiteral("%1 %2%3").arg(static_cast<int>(category)).arg(action, label ? u' ' + *label : QString());
    }
    QStringList Screens;
    QStringList Events;
};

class FormPackage final : public Services::IPackageService
{
public:
    QString ProcessorArchitecture() const override { return QStringLiteral("x64"); }
    QString AppId() const override { return QStringLiteral("App"); }
    QVersionNumber AppVersion() const override { return QVersionNumber(1, 0); }
    bool IsAppBetaRelease() const override { return false; }
    // This text is looked for again in the body of the feedback form's post.
    QString RuntimeEnvironmentName() const override { return QStringLiteral("Linux Test"); }
    QStringList GettingStartedFileNames() const override { return {}; }
    int LatestReadmeVersion() const override { return 0; }
};

class InAppRatingFormsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The duration is set by a static call and so applies to every storyboard started from
        // here on, not just to one form.
        RatingStoryboards::SetDuration(600000);
        // The files lie in this fixture's own directory. Googletest builds a new fixture for each
        // test, so no stored setting passes from one test to the next.
        settings = std::make_shared<AppData::Settings::AppSettings>(dir.filePath(QStringLiteral("local.json")),
                                                                    dir.filePath(QStringLiteral("roaming.json")));
    }
    // The static duration outlives the fixture, so the long value has to be replaced here or it
    // would reach later tests.
    void TearDown() override { RatingStoryboards::SetDuration(250); }

    // Ends a storyboard by hand. It must already be running, which proves that the form started it
    // before the test ended it; the events processed afterwards let the results of its end take
    // effect.
    static void Finish(QAbstractAnimation* storyboard)
    {
        // A failed ASSERT leaves this helper, not the calling test. It stops the null pointer from
        // being used in the lines below.
        ASSERT_NE(storyboard, nullptr);
        EXPECT_EQ(storyboard->state(), QAbstractAnimation::Running);
        RatingStoryboards::Finish(storyboard);
        QuickWindow::ProcessEvents();
    }

    // Puts a form's face over the whole window, as the overlay holds it.
    static void Place(QuickWindow& window, QQuickItem* face)
    {
        ASSERT_NE(face, nullptr);
        // This gives the face a visual parent, not an owner: its lifetime stays a matter for the
        // form.
        face->setParentItem(window.Root());
        QuickWindow::ProcessEvents();
    }

    // Presses a part with a real mouse event instead of calling its handler, so the event has to
    // find its way through the window as a user's click would. The part must be visible and
    // enabled first; otherwise the failure gives its name.
    void Click(QuickWindow& window, QQuickItem* face, const char* name)
    {
        QQuickItem* item = RatingFormParts::Find(face, name);
        ASSERT_NE(item, nullptr) << name;
        ASSERT_TRUE(item->isVisible() && item->isEnabled()) << name;
        // The centre in window coordinates: an unscaled item of 80 by 30 at (100, 200) is clicked
        // at (140, 215).
        const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QTest::mouseClick(window.Window.get(), Qt::LeftButton, Qt::NoModifier, centre);
        QuickWindow::ProcessEvents();
    }

    // Checks the parts that the form's code looks up in its face, then the background's width. The
    // asserts come first because the last line reads through the background pointer.
    static void ExpectNamedParts(QQuickItem* face, double width)
    {
        ASSERT_NE(RatingFormParts::Container(face), nullptr);
        ASSERT_NE(RatingFormParts::GestureBehaviour(face), nullptr);
        ASSERT_NE(RatingFormParts::FormBackground(face), nullptr);
        EXPECT_DOUBLE_EQ(RatingFormParts::FormBackground(face)->width(), width);
    }

    // Each prompt is new but shares the fixture's settings and fakes, so whatever these recorded
    // for an earlier prompt is still there unless the test clears it.
    std::unique_ptr<InAppRatingForm> MakePrompt()
    {
        return std::make_unique<InAppRatingForm>(themes, settings, analytics);
    }

    // Declared before settings because members are destroyed in reverse order: the fixture lets go
    // of the settings before their directory is removed.
    QTemporaryDir dir;
    std::shared_ptr<AppData::Settings::AppSettings> settings;
    std::shared_ptr<FormThemes> themes = std::make_shared<FormThemes>();
    std::shared_ptr<FormAnalytics> analytics = std::make_shared<FormAnalytics>();
    std::shared_ptr<FormPackage> package = std::make_shared<FormPackage>();
};

// Each row clicks its buttons in turn and ends the storyboards between them by hand. AtOnce then
// selects the checks: with a value, the report must come while the leaving storyboard still runs;
// without one, only after the closing storyboard ends.
TEST_F(InAppRatingFormsTest, ThePromptReportsReviewAndShareAtOnceAndTheClosesAfterTheirAnimation)
{
    struct Case
    {
        const char* Name;
        std::vector<const char*> Buttons;
        // Reported before any storyboard is ended by hand, or after this one ends.
        std::optional<Result> AtOnce;
        // Null in the rows that set AtOnce; it is read only in the branch for rows without one.
        const char* Closing;
        // The full list of events in order, so a missing, extra or swapped event fails the row.
        QStringList Tracked;
    };
    // The leading 5 is the event's category as FormAnalytics prints it.
    const QString hello = QStringLiteral("5 InAppRatingHello.Viewed");
    const QString positive = QStringLiteral("5 InAppRatingPositive.Viewed");
    const QString negative = QStringLiteral("5 InAppRatingNegative.Viewed");
    const QString aborted = QStringLiteral("5 Workflow.Aborted");
    const Case cases[] = {
        {"yes, then review", {"btnHelloYes", "btnPositiveReview"}, Result::ContinueWithMicrosoftStoreRating, nullptr,
         {hello, positive}},
        {"no, then share thoughts", {"btnHelloNo", "btnShareThoughts"}, Result::ContinueWithCustomFeedback, nullptr,
         {hello, negative}},
        {"closed on the question", {"btnHelloAbort"}, std::nullopt, "HelloClosingStoryboard", {hello, aborted}},
        {"closed after yes", {"btnHelloYes", "btnPositiveAbort"}, std::nullopt, "PositiveClosingStoryboard",
         {hello, positive, aborted}},
        {"closed after no", {"btnHelloNo", "btnNegativeAbort"}, std::nullopt, "NegativeClosingStoryboard",
         {hello, negative, aborted}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The rows share one settings object. Without this reset the check after BeginWorkflow
        // would pass from the second row on, because the first row had set the flag.
        settings->Set(AppData::Settings::Keys::HasSeenInAppRatingWorkflow, false);
        analytics->Events.clear();
        // Declared before the form, so the form is destroyed first, while the window showing its
        // face still exists.
        QuickWindow window(500, 400);
        auto form = MakePrompt();
        Place(window, form->Item());
        ExpectNamedParts(form->Item(), InAppRatingForm::WidthOfFirstScreen);
        // Checked before BeginWorkflow, so the form has to register its face without waiting for
        // the workflow to start.
        EXPECT_EQ(themes->Registered.back(), form->Item());
        // A list instead of a single value, so that a second report would show up.
        std::vector<Result> results;
        form->BeginWorkflow([&](Result result) { results.push_back(result); });
        // Read while the opening storyboard is still running, so the flag may not wait for the
        // animation's end.
        EXPECT_TRUE(settings->Get(AppData::Settings::Keys::HasSeenInAppRatingWorkflow)) << "set on opening";
        Finish(form->Storyboard("OpeningStoryboard"));
        for (const char* button : c.Buttons) {
            Click(window, form->Item(), button);
            // The answer leads to another screen. Its storyboard has to end before the next click,
            // because Click insists on a visible and enabled button.
            if (QString::fromLatin1(button) == QStringLiteral("btnHelloYes"))
                Finish(form->Storyboard("HelloToPositiveStoryboard"));
            if (QString::fromLatin1(button) == QStringLiteral("btnHelloNo"))
                Finish(form->Storyboard("HelloToNegativeStoryboard"));
        }
        if (c.AtOnce) {
            ASSERT_EQ(results, std::vector<Result>{*c.AtOnce});
            // Sharing thoughts leaves from the negative screen and a review from the positive one,
            // so the expected result decides which storyboard must be running.
            const char* leaving = *c.AtOnce == Result::ContinueWithCustomFeedback ? "NegativeLeavingStoryboard"
                                                                                   : "PositiveLeavingStoryboard";
            EXPECT_EQ(form->Storyboard(leaving)->state(), QAbstractAnimation::Running) << "reported before its end";
            Finish(form->Storyboard(leaving));
            // The end of the leaving storyboard must not report a second time.
            EXPECT_EQ(results.size(), 1u);
        } else {
            EXPECT_TRUE(results.empty()) << "nothing before the closing animation ends";
            Finish(form->Storyboard(c.Closing));
            EXPECT_EQ(results, std::vector<Result>{Result::Complete});
        }
        EXPECT_EQ(analytics->Events, c.Tracked);
    }
}

// Two cases without a workflow: a constructor given no theme applicator, which has to throw and
// name the parameter, and a prompt closed before BeginWorkflow ever handed it a callback.
TEST_F(InAppRatingFormsTest, ThePromptNeedsItsThemeApplicatorAndAClosingWithoutCallbackDoesNothing)
{
    try {
        InAppRatingForm form(nullptr, settings, analytics);
        ADD_FAILURE() << "a missing theme applicator is refused";
    } catch (const Shared::Diagnostics::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), QStringLiteral("themeApplicator"));
    }
    QuickWindow window(500, 400);
    auto form = MakePrompt();
    Place(window, form->Item());
    // The handler is called directly and no callback is set, so the end of the closing storyboard
    // has nobody to report to and must cope with that.
    form->btnHelloAbort_Click();
    Finish(form->Storyboard("HelloClosingStoryboard"));
    EXPECT_FALSE(settings->Get(AppData::Settings::Keys::HasSeenInAppRatingWorkflow)) << "only opening marks it seen";
}

// The container holds one action for the end of its stopping storyboard. A second hide during that
// storyboard replaces the action instead of adding to it, so of "first" and "second" just "second"
// runs.
TEST_F(InAppRatingFormsTest, ASecondHideRunsOnlyTheLatestActionOnce)
{
    QuickWindow window(500, 400);
    InAppRatingFormContainer container;
    Place(window, container.Item());
    ASSERT_NE(container.Root(), nullptr);
    container.ShowOverlayMask();
    EXPECT_TRUE(container.IsRingActive());
    Finish(container.ShowStoryboard());
    QQuickItem* mask = RatingFormParts::Find(container.Item(), "mask");
    ASSERT_NE(mask, nullptr);
    EXPECT_TRUE(mask->isVisible());

    QStringList ran;
    container.HideOverlayMask([&] { ran << QStringLiteral("first"); });
    container.HideOverlayMask([&] { ran << QStringLiteral("second"); });
    // Neither call may run its action on the spot; it waits for the storyboard's end.
    EXPECT_TRUE(ran.isEmpty());
    Finish(container.StoppingStoryboard());
    EXPECT_EQ(ran, QStringList{QStringLiteral("second")});
    EXPECT_FALSE(container.IsRingActive());
    EXPECT_FALSE(mask->isVisible());
    // Its end again runs nothing: the action was cleared.
    container.HideOverlayMask({});
    // This hide passed an empty action, so the end has nothing to call and the count stays at 1.
    Finish(container.StoppingStoryboard());
    EXPECT_EQ(ran.size(), 1);
}

TEST_F(InAppRatingFormsTest, TheThankYouNoteStaysUntilItsButtonAndThenCompletes)
{
    QuickWindow window(600, 400);
    FeedbackThankYouForm form;
    Place(window, form.Item());
    ExpectNamedParts(form.Item(), FeedbackThankYouForm::WidthOfFirstScreen);
    std::vector<Result> results;
    form.BeginWorkflow([&](Result result) { results.push_back(result); });
    Finish(form.Storyboard("BlankToThanksStoryboard"));
    // Measured after the storyboard ended, since the height is expected at its final value only
    // then.
    EXPECT_DOUBLE_EQ(RatingFormParts::FormBackground(form.Item())->height(), FeedbackThankYouForm::HeightOfFirstScreen);
    // A condition that is never true turns the wait into a fixed pause, which gives a time-out, if
    // there were one, the chance to report.
    QuickWindow::WaitUntil([] { return false; }, 50);
    EXPECT_TRUE(results.empty()) << "no time-out";
    Click(window, form.Item(), "btnThanksFinish");
    EXPECT_TRUE(results.empty());
    Finish(form.Storyboard("ThanksClosingStoryboard"));
    EXPECT_EQ(results, std::vector<Result>{Result::Complete});
    EXPECT_TRUE(analytics->Events.isEmpty());
}

// Two forms share one collector. The first is closed after a tick, the second is filled in and
// submitted, and the single request is then taken apart. The count at the end covers both forms.
TEST_F(InAppRatingFormsTest, TheFeedbackFormPostsTheTickedAnswersAndClosingPostsNothing)
{
    Kestrova::Testing::TelemetryCollector collector;
    // The path is appended straight to the collector's address and is checked again in the target
    // of the request.
    settings->Set(RatingDeploymentSettings::FeedbackFormAddress, collector.Address() + QStringLiteral("e/form/formResponse"));
    // Stored before Initialise, because the view model is expected to hold this address as soon as
    // Initialise returns.
    Settings::StoreSetting(*settings, AppData::Settings::Keys::UserEmail, QStringLiteral("ada@example.org"));

    // Closing after ticking boxes posts nothing.
    {
        QuickWindow window(600, 700);
        CustomFeedbackForm form(settings, analytics, package);
        form.Initialise(std::make_shared<CustomFeedbackFormViewModel>(11));
        Place(window, form.Item());
        std::vector<Result> results;
        form.BeginWorkflow([&](Result result) { results.push_back(result); });
        Finish(form.Storyboard("OpeningStoryboard"));
        Click(window, form.Item(), "checkOption2");
        EXPECT_TRUE(form.ViewModel()->IsCheckedOption2());
        Click(window, form.Item(), "btnFeedbackAbort");
        Finish(form.Storyboard("CloseStoryboard"));
        EXPECT_EQ(results, std::vector<Result>{Result::Complete});
        EXPECT_EQ(analytics->Events, QStringList{QStringLiteral("5 Workflow.Aborted")});
    }

    // Both forms report to the same fake, so the first form's events and screens are dropped
    // before the second one starts.
    analytics->Events.clear();
    analytics->Screens.clear();
    QuickWindow window(600, 700);
    CustomFeedbackForm form(settings, analytics, package);
    auto vm = std::make_shared<CustomFeedbackFormViewModel>(5);
    form.Initialise(vm);
    EXPECT_EQ(vm->EmailAddress(), QStringLiteral("ada@example.org"));
    Place(window, form.Item());
    ExpectNamedParts(form.Item(), CustomFeedbackForm::WidthOfFirstScreen);
    std::vector<Result> results;
    form.BeginWorkflow([&](Result result) { results.push_back(result); });
    EXPECT_EQ(analytics->Screens, QStringList{QStringLiteral("InAppRatingCustomFeedback")});
    Finish(form.Storyboard("OpeningStoryboard"));
    EXPECT_DOUBLE_EQ(RatingFormParts::FormBackground(form.Item())->height(), CustomFeedbackForm::HeightOfFirstScreen);

    QQuickItem* submit = RatingFormParts::Find(form.Item(), "btnFeedbackSubmit");
    ASSERT_NE(submit, nullptr);
    EXPECT_FALSE(submit->isEnabled()) << "nothing ticked";
    Click(window, form.Item(), "checkOption1");
    Click(window, form.Item(), "checkOption3");
    Click(window, form.Item(), "checkOtherFeedback");
    // The click gives the text box the focus; the key presses below go to the window, which passes
    // them to the focused item.
    Click(window, form.Item(), "otherFeedbackText");
    // Sent one character at a time through toLatin1, which gives 0 for anything outside Latin-1,
    // so the text must stay within that range. The spaces and the ampersand are useful here: an
    // unescaped ampersand would end the field's value early in the post.
    for (const QChar character : QStringLiteral("Faster & lighter"))
        QTest::keyClick(window.Window.get(), character.toLatin1());
    QuickWindow::ProcessEvents();
    EXPECT_EQ(vm->OtherFeedbackText(), QStringLiteral("Faster & lighter"));
    Click(window, form.Item(), "checkContactMe");
    EXPECT_FALSE(submit->isEnabled()) << "contact needs consent";
    Click(window, form.Item(), "checkConsent");
    EXPECT_TRUE(submit->isEnabled());
    // Taken before submit, so the kept image shows the form filled in. QStringLiteral needs
    // KV_TEST_ARTIFACTS to be a string literal at compile time.
    EXPECT_TRUE(Kestrova::Testing::KeepImage(window.Window->grabWindow(), QStringLiteral(KV_TEST_ARTIFACTS),
                                             QStringLiteral("feedback-form.png")));

    Click(window, form.Item(), "btnFeedbackSubmit");
    EXPECT_TRUE(vm->IsSubmitted());
    EXPECT_TRUE(results.empty()) << "reported when the animation ends";
    // The post runs on this thread's event loop.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return !collector.Requests().empty(); }));
    // The request has already arrived and Finish requires a running storyboard, so the post does
    // not wait for the animation, while the result does.
    Finish(form.Storyboard("SubmitStoryboard"));
    EXPECT_EQ(results, std::vector<Result>{Result::ContinueWithThankYou});

    const auto request = collector.Requests().front();
    const auto& options = vm->RandomOrderedOptions();
    // Form encoding writes a space as a plus, which QUrlQuery leaves alone, so it is replaced
    // before parsing. A plus that was typed would arrive as %2B and is not touched.
    const QUrlQuery body(QString::fromUtf8(request.Body).replace(u'+', u' '));
    EXPECT_EQ(body.queryItemValue(QStringLiteral("entry.71093589"), QUrl::FullyDecoded), QStringLiteral("Faster & lighter"));
    EXPECT_EQ(body.queryItemValue(QStringLiteral("entry.2091699070"), QUrl::FullyDecoded), QStringLiteral("ada@example.org"));
    EXPECT_EQ(body.queryItemValue(QStringLiteral("entry.1105632500"), QUrl::FullyDecoded), QStringLiteral("Linux Test"));
    EXPECT_EQ(body.queryItemValue(QStringLiteral("entry.420900091"), QUrl::FullyDecoded), vm->OptionsOrderText());
    const QUrl target(QString::fromUtf8(request.Target));
    EXPECT_EQ(target.path(), QStringLiteral("/e/form/formResponse"));
    // The same plus signs in the address, replaced by %20 because the query is still encoded here.
    // Decoding it before the split would let an escaped ampersand break a value in two.
    const QUrlQuery query(target.query(QUrl::FullyEncoded).replace(u'+', QStringLiteral("%20")));
    // One key is repeated for each ticked topic, so all its values are read. Boxes 1 and 3 are
    // places in the shuffled list, not keys: with the order 2,0,1 they would post Pricing and
    // Tools and Functionality, followed by Other.
    EXPECT_EQ(query.allQueryItemValues(QStringLiteral("entry.1904019665"), QUrl::FullyDecoded),
              (QStringList{options[0].Description, options[2].Description, QStringLiteral("Other")}));
    EXPECT_EQ(query.allQueryItemValues(QStringLiteral("entry.4939966")), QStringList{QStringLiteral("Yes")});
    EXPECT_EQ(query.allQueryItemValues(QStringLiteral("entry.1657039965")), QStringList{QStringLiteral("Yes")});
    // Looks for this event among the others instead of comparing the whole list; its label is the
    // display order, the same text as in the body.
    EXPECT_TRUE(analytics->Events.contains(QStringLiteral("5 CustomFeedbackForm.Submitted ") + vm->OptionsOrderText()))
        << analytics->Events.join(u'|').toStdString();
    // One post for one submission.
    QuickWindow::WaitUntil([] { return false; }, 100);
    // An aborted first form that had posted would make this count two.
    EXPECT_EQ(collector.Requests().size(), 1u);
}

} // namespace

} // namespace in_app_rating_forms_test
} // namespace Kestrova::Views::Parts::InAppRating
