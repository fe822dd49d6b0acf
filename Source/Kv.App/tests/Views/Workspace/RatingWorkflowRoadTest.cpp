// The whole application on its eleventh launch, the rating trigger's timed
// delay turned off by the overrides registered in its container: after a saved copy the prompt
// appears over the document; No, share thoughts, two topics and submit post
// one answer to a local collector; the thank-you note ends the overlay and
// the keyboard shortcuts work again.
#include "Views/Workspace/WholeAppRoad.h"

#include "Kv.App/Services/Contracts/IDocumentSaveService.h"
#include "Kv.App/Services/Contracts/TestingOverrides.h"
#include "Kv.App/Services/ManagedDialogManager.h"
#include "Kv.App/Services/Modal/ModalViewManager.h"
#include "Kv.App/Views/Parts/InAppRating/CustomFeedbackForm.h"
#include "Kv.App/Views/Parts/InAppRating/InAppRatingForm.h"
#include "Kv.App/Views/Parts/InAppRating/RatingDeploymentSettings.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/UI/Display/ActiveScreenState.h"

#include "KvTesting/TelemetryCollector.h"

#include <QUrlQuery>

namespace Kestrova::App::whole_app_road {
namespace rating_workflow_road_test {

namespace {

namespace Keys = AppData::Settings::Keys;
using Views::Parts::InAppRating::CustomFeedbackForm;
using Views::Parts::InAppRating::InAppRatingForm;
using Views::Parts::InAppRating::RatingDeploymentSettings;

// Each test runs the whole application from this fixture. The fixture's own members outlive a
// Stop(), so one test can start the application twice against the same collector, with
// withoutDelay deciding whether the next start gets the override.
class RatingWorkflowRoadTest : public WholeAppRoad
{
protected:
    // The fade durations are static defaults, so they are set to zero before the base class sets
    // anything up and hold for the dialogs and modal views that come later.
    void SetUp() override
    {
        Services::Modal::ModalViewManager::SetDefaultFadeDuration(0);
        Services::ManagedDialogManager::SetDefaultFadeDuration(0);
        WholeAppRoad::SetUp();
    }
    void BeforeLaunch() override
    {
        // With the flag unset the container keeps the overrides it would have anyway, which is
        // what the first start and the environment test rely on.
        if (!withoutDelay)
            return;
        // The overrides are parsed from a JSON text held in memory, yet their CreationType is
        // still FromFile, as ARegisteredOverrideIsTheOneTheStartTakes checks.
        const auto overrides = std::make_shared<Services::TestingOverrides>(
            AppData::Testing::TestingOverrides::FromJsonOrDefault(QStringLiteral(R"({"InAppRating": {"DelayTimeInMinutes": 0}})")));
        // The factory holds the shared pointer by value, so the parsed overrides live on after
        // this method returns and the container hands out this one object.
        app->Container()->Register<Services::TestingOverrides, Services::TestingOverrides>(
            Shared::Services::DependencyInjection::Lifetime::Singleton(),
            [overrides](const Shared::Services::DependencyInjection::Resolver&) { return overrides; });
    }

    // A first start leaves the settings the second one reads.
    void StartTheEleventhLaunch()
    {
        // The first start exists only to write settings: it stores 10 launches, the second start
        // counts itself, and 10 + 1 gives the 11 checked at the end. It returns at the first fatal
        // failure, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
        ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
        const auto settings = app->Container()->Resolve<AppData::Settings::AppSettings>();
        settings->Set(Keys::TimesLaunched, 10u);
        settings->Set(Keys::HasSeenInAppRatingWorkflow, false);
        // The form's address leads to the collector in this process, so the answers posted later
        // can be read back by the test.
        settings->Set(RatingDeploymentSettings::FeedbackFormAddress,
                      collector.Address() + QStringLiteral("forms/e/feedback/formResponse"));
        // The values must be stored before the application stops, because the second start reads
        // them afresh.
        settings->Flush();
        Stop();
        // Raised only between the two starts, as BeforeLaunch reads it while the second one is
        // being prepared.
        withoutDelay = true;
        ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
        ASSERT_EQ(app->Container()->Resolve<AppData::Settings::AppSettings>()->Get(Keys::TimesLaunched), 11u);
    }

    // Null when no overlay is shown, which the tests take as the sign that the workflow has not
    // begun or is over.
    QQuickItem* Overlay() const { return Shown(Content(), QStringLiteral("InAppRatingFormContainer")); }

    // The named part of the shown form of that name, once it stands still.
    QQuickItem* WaitForPart(const QString& form, const QString& part) const
    {
        // The part is looked up anew on each poll, since a form may appear, change or go while
        // waiting. A part that is not shown by the end of the 20 seconds comes back as null, so
        // callers check the result.
        QQuickItem* found = nullptr;
        QuickWindow::WaitUntil([&] {
            QQuickItem* face = Shown(Content(), form);
            found = face ? Shown(face, part) : nullptr;
            // Its form's body fully in: no animation moves or fades it.
            for (QQuickItem* item = found; item && item != face; item = item->parentItem())
                if (item->opacity() < 1.0 || (item->objectName() == QStringLiteral("formBackground") && item->clip()
                                                && item->height() < item->childrenRect().height()))
                    return false;
            // Reached only when the walk from the part up to its form met no half-transparent item
            // and no clipping formBackground shorter than its content. A background 120 high over
            // children 300 high is still unfolding, so the poll goes on; at 300 it passes.
            return found != nullptr;
        }, 20000);
        return found;
    }

    void ClickPart(const QString& form, const QString& part)
    {
        // Waiting for the part to stand still matters because a click is aimed at a position, and
        // a moving button could have left it.
        QQuickItem* item = WaitForPart(form, part);
        ASSERT_NE(item, nullptr) << part.toStdString();
        Click(item);
        QuickWindow::ProcessEvents();
    }

    // Tells only that some modal view is active, not which one; in these tests the Ctrl+K shortcut
    // is what opens it.
    bool ShowsSettings() const
    {
        return app->MainWindowScope()->Resolve<AppData::UI::ActiveScreenState>()->ActiveModalView() != nullptr;
    }

    // Belongs to the fixture and not to the application, so requests can still be counted after
    // Stop().
    Kestrova::Testing::TelemetryCollector collector;
    // The second start's rating trigger shows at once.
    bool withoutDelay = false;
};

TEST_F(RatingWorkflowRoadTest, NoThenShareThoughtsPostsTheTopicsAndTheThanksGiveTheShortcutsBack)
{
    ASSERT_NO_FATAL_FAILURE(StartTheEleventhLaunch());
    // Eleven launches and a zero delay do not bring the prompt up by themselves.
    EXPECT_EQ(Overlay(), nullptr);

    // A saved copy: the trigger's only way left with its timed delay off.
    app->MainWindowScope()->Resolve<Services::IDocumentSaveService>()->SaveAsCompleted().Raise();
    // The event is raised directly, without a file being saved, and the prompt comes up with its
    // animation, hence the wait.
    QQuickItem* background = WaitForPart(QStringLiteral("InAppRatingForm"), QStringLiteral("formBackground"));
    ASSERT_NE(background, nullptr) << "the prompt appears";
    QQuickItem* document = Shown(Content(), QStringLiteral("DocumentArea"));
    ASSERT_NE(document, nullptr);
    // The prompt's top left corner is expressed in the document area's own coordinates, so the
    // checks hold wherever that area lies in the window. Half a pixel of slack covers odd widths:
    // a document 1001 wide with a form 400 wide would centre at 300.5.
    const QPointF at = background->mapToItem(document, QPointF(0, 0));
    EXPECT_DOUBLE_EQ(at.y(), 24) << "24 px below the top of the document";
    EXPECT_NEAR(at.x(), (document->width() - InAppRatingForm::WidthOfFirstScreen) / 2, 0.5);
    // The flag is already set while the prompt is showing, before any button is pressed.
    EXPECT_TRUE(app->Container()->Resolve<AppData::Settings::AppSettings>()->Get(Keys::HasSeenInAppRatingWorkflow));
    Shot(QStringLiteral("rating-prompt.png"));

    ASSERT_NO_FATAL_FAILURE(ClickPart(QStringLiteral("InAppRatingForm"), QStringLiteral("btnHelloNo")));
    ASSERT_NO_FATAL_FAILURE(ClickPart(QStringLiteral("InAppRatingForm"), QStringLiteral("btnShareThoughts")));
    QQuickItem* feedback = WaitForPart(QStringLiteral("CustomFeedbackForm"), QStringLiteral("formBackground"));
    ASSERT_NE(feedback, nullptr);
    // The form grows to its height, so its full size is awaited before the keyboard check and the
    // screenshot.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return feedback->height() >= CustomFeedbackForm::HeightOfFirstScreen; }));
    EXPECT_TRUE(Shown(Overlay(), QStringLiteral("mask"))) << "the overlay is masked";

    // While the form shows, Ctrl+K types into it and opens nothing.
    QTest::keyClick(app->MainWindow(), Qt::Key_K, Qt::ControlModifier);
    // Pending events run first, so a shortcut that did fire would have had its chance to open
    // something before the check.
    QuickWindow::ProcessEvents();
    EXPECT_FALSE(ShowsSettings());

    QStringList topics;
    for (const char* box : {"checkOption1", "checkOption3"}) {
        ASSERT_NO_FATAL_FAILURE(ClickPart(QStringLiteral("CustomFeedbackForm"), QString::fromLatin1(box)));
        // The expected topics are read from the boxes on screen, so the test follows a change in
        // their wording.
        topics << Shown(Shown(Content(), QStringLiteral("CustomFeedbackForm")), QString::fromLatin1(box))
                      ->property("text")
                      .toString();
    }
    topics << QString() << QString();
    Shot(QStringLiteral("feedback-form.png"));
    ASSERT_NO_FATAL_FAILURE(ClickPart(QStringLiteral("CustomFeedbackForm"), QStringLiteral("btnFeedbackSubmit")));

    // The post runs asynchronously after the click, so the first request is awaited before it is
    // read.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return !collector.Requests().empty(); })) << "the answers are posted";
    const auto request = collector.Requests().front();
    const QUrl target(QString::fromUtf8(request.Target));
    EXPECT_EQ(target.path(), QStringLiteral("/forms/e/feedback/formResponse"));
    // QUrlQuery does not turn a plus into a space, though form encoding uses it for one.
    // "Too+slow" becomes "Too%20slow" and then decodes to "Too slow", while a real plus arrives as
    // %2B and is left alone.
    const QUrlQuery query(target.query(QUrl::FullyEncoded).replace(u'+', QStringLiteral("%20")));
    // The same key occurs once for each ticked topic, so all its values are compared as a list, in
    // order.
    EXPECT_EQ(query.allQueryItemValues(QStringLiteral("entry.1904019665"), QUrl::FullyDecoded),
              (QStringList{topics[0], topics[1]}));
    EXPECT_EQ(query.allQueryItemValues(QStringLiteral("entry.4939966")), QStringList{QStringLiteral("No")});
    EXPECT_EQ(query.allQueryItemValues(QStringLiteral("entry.1657039965")), QStringList{QStringLiteral("No")});
    const QUrlQuery body(QString::fromUtf8(request.Body));
    // hasQueryItem is also true for a key with an empty value, so these checks ask that the fields
    // be left out entirely.
    EXPECT_FALSE(body.hasQueryItem(QStringLiteral("entry.2091699070"))) << "no e-mail address";
    EXPECT_FALSE(body.hasQueryItem(QStringLiteral("entry.71093589")));

    QQuickItem* thanks = WaitForPart(QStringLiteral("FeedbackThankYouForm"), QStringLiteral("formBackground"));
    ASSERT_NE(thanks, nullptr);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return thanks->height() >= 236; }));
    ASSERT_NO_FATAL_FAILURE(ClickPart(QStringLiteral("FeedbackThankYouForm"), QStringLiteral("btnThanksFinish")));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Overlay() == nullptr; })) << "the thanks close the overlay";
    // Counted once the overlay has closed, so a second post made by the thank-you step would show
    // here too.
    EXPECT_EQ(collector.Requests().size(), 1u);

    QTest::keyClick(app->MainWindow(), Qt::Key_K, Qt::ControlModifier);
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return ShowsSettings(); }, 15000)) << "the shortcuts work again";
    // Closing the modal view again lets the test end with nothing open over the document.
    app->MainWindowScope()->Resolve<Services::Modal::IModalService>()->Close();
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return !ShowsSettings(); }, 10000));
}

// The overrides a start takes are its container's, else all off: no file
// named by the environment is read.
TEST_F(RatingWorkflowRoadTest, AnOverridesFileNamedByTheEnvironmentIsNotRead)
{
    // The file's values differ from the defaults checked below, so reading it would show up in
    // them.
    const QString file = root.filePath(QStringLiteral("overrides.json"));
    Write(file, QByteArray(R"({"InAppRating": {"TriggersRequired": true, "DelayTimeInMinutes": 0},
                              "SystemService": {"ApplyHasInternetConnection": true}})"));
    // The environment belongs to the whole process, so the earlier value is kept for later tests.
    // An unset variable and an empty one both read as empty here, and both end up unset.
    const QByteArray before = qgetenv("KESTROVA_TESTING_OVERRIDES");
    qputenv("KESTROVA_TESTING_OVERRIDES", file.toUtf8());
    // Not wrapped in an assertion: a return at this point would skip restoring the variable. The
    // outcome of the start is checked after that instead.
    StartWithTheDocument();
    if (before.isEmpty())
        qunsetenv("KESTROVA_TESTING_OVERRIDES");
    else
        qputenv("KESTROVA_TESTING_OVERRIDES", before);
    ASSERT_TRUE(app && app->IsLaunched());
    const auto values = app->Container()->Resolve<Services::TestingOverrides>()->Values;
    EXPECT_EQ(values->CreationType, AppData::Testing::TestingOverridesCreationType::DefaultValues);
    EXPECT_FALSE(values->InAppRating.TriggersRequired);
    EXPECT_FALSE(values->SystemService.ApplyHasInternetConnection);
}

TEST_F(RatingWorkflowRoadTest, ARegisteredOverrideIsTheOneTheStartTakes)
{
    // Set before the start, because BeforeLaunch registers the override only if the flag is
    // already up.
    withoutDelay = true;
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
    const auto values = app->Container()->Resolve<Services::TestingOverrides>()->Values;
    EXPECT_EQ(values->CreationType, AppData::Testing::TestingOverridesCreationType::FromFile);
}

TEST_F(RatingWorkflowRoadTest, AWindowClosedWhileTheFormsAnimateEndsTheWorkflowQuietly)
{
    ASSERT_NO_FATAL_FAILURE(StartTheEleventhLaunch());
    app->MainWindowScope()->Resolve<Services::IDocumentSaveService>()->SaveAsCompleted().Raise();
    ASSERT_NO_FATAL_FAILURE(ClickPart(QStringLiteral("InAppRatingForm"), QStringLiteral("btnHelloNo")));
    ASSERT_NO_FATAL_FAILURE(ClickPart(QStringLiteral("InAppRatingForm"), QStringLiteral("btnShareThoughts")));
    // Box 2 being still means the form has finished unfolding, so the workflow is at its second
    // form when the window goes.
    ASSERT_NE(WaitForPart(QStringLiteral("CustomFeedbackForm"), QStringLiteral("checkOption2")), nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickPart(QStringLiteral("CustomFeedbackForm"), QStringLiteral("checkOption2")));
    ASSERT_NO_FATAL_FAILURE(ClickPart(QStringLiteral("CustomFeedbackForm"), QStringLiteral("btnFeedbackSubmit")));
    // The window goes while the form's closing animation and the post run;
    // their callbacks find no workflow and stop.
    Stop();
    // The result is ignored on purpose: the post may or may not have left before the window
    // closed. The wait gives a late one time to arrive before the count.
    QuickWindow::WaitUntil([&] { return !collector.Requests().empty(); }, 5000);
    QuickWindow::ProcessEvents();
    // Both 0 and 1 are right, depending on how far the post got; only a repeated one fails.
    EXPECT_LE(collector.Requests().size(), 1u);
}

} // namespace

} // namespace rating_workflow_road_test
} // namespace Kestrova::App::whole_app_road
