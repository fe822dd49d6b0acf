// The builder's progress form (progress, page reached, a cancel before and
// during the build, a failed build) and its filter form, each also through
// its view in a real window as the legacy modal region shows it.
#include "AppStrings.h"

#include "Kv.App/Services/AppLaunch/NullServices.h"
#include "Kv.App/Services/UIThreadService.h"
#include "Kv.App/ViewModels/Dialogs/DocBuilderProgressFormViewModel.h"
#include "Kv.App/Views/Parts/Dialogs/DocBuilder/DocBuilderForms.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/IOException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Types/Async/OperationCanceledException.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"
#include "KvTesting/QuickWindow.h"
#include "KvTesting/RecordingLoggingService.h"
#include "KvTesting/SharedTaskWait.h"

#include <QTest>

#include <gtest/gtest.h>

namespace Kestrova::ViewModels::Dialogs {
namespace doc_builder_forms_test {

namespace {

using Kestrova::Testing::QuickWindow;
using Shared::Types::Async::SharedTask;

// Builds wait on Hold when one is set, then end as the token and Failure say.
class BuildingFiles final : public Services::AppLaunch::NullServices::Files
{
public:
    // A coroutine, so what it throws ends up in the returned task and reaches whoever awaits it.
    // It reports 50 percent before it waits, which gives a held build a known progress to show.
    SharedTask<void> BuildDocument(QString title, std::shared_ptr<IFile>, Shared::Document::BuildDocumentsData,
                                   std::stop_token stop, std::function<void(double)> percent) override
    {
        Titles.append(title);
        if (percent)
            percent(50);
        if (Hold) {
            // The task is held in a local, which lives in the coroutine frame across the
            // suspension.
            auto waiting = Hold->Task();
            co_await std::move(waiting);
        }
        // Checked after the wait, so a cancel made while the build was held is seen. It also comes
        // before Failure, so a build that is both stopped and set to fail ends as cancelled.
        if (stop.stop_requested())
            throw Shared::Types::Async::OperationCanceledException();
        if (!Failure.isEmpty())
            throw Shared::Diagnostics::IOException(Failure);
    }
    QStringList Titles;
    // Null lets a build run through without suspending here.
    std::shared_ptr<Shared::Types::Async::TaskCompletionSource<void>> Hold;
    // Empty means the build succeeds; otherwise this is the message of the IOException.
    QString Failure;
};

// How a form's task ended.
enum class Outcome { Running, Completed, Cancelled, Failed };

// Turns the task's end into a value by waiting on it and sorting what it throws. The completion
// check comes first because waiting on a running task would block. The cancel handler must stay
// above the catch-all, or a cancel would count as a failure.
Outcome OutcomeOf(const Services::IDialogOperation& form)
{
    auto task = form.Task();
    if (!task.IsCompleted())
        return Outcome::Running;
    try {
        Kestrova::Testing::WaitFor(task);
        return Outcome::Completed;
    } catch (const Shared::Types::Async::OperationCanceledException&) {
        return Outcome::Cancelled;
    } catch (...) {
        return Outcome::Failed;
    }
}

// One run with pages numbered from 1 to count. The run has a null document, which is enough here
// because BuildingFiles ignores the data and the form is only asked for its page total.
Shared::Document::BuildDocumentsData PagesOf(int count)
{
    Shared::Document::BuildDocumentsData data;
    QList<Shared::Document::BuildPageData> pages;
    for (int n = 1; n <= count; ++n)
        pages.append(Shared::Document::BuildPageData(n, Shared::Document::PageRotation::None));
    data.Runs().append(Shared::Document::BuildRun(nullptr, pages));
    return data;
}

class DocBuilderFormsTest : public ::testing::Test
{
public:
    void SetUp() override { Testing::UseAppStrings(); }

    // Each call makes a new form over the same files, so Titles adds up the builds of every form
    // in one test.
    std::shared_ptr<DocBuilderProgressFormViewModel> Progress(int pages = 10)
    {
        return std::make_shared<DocBuilderProgressFormViewModel>(files, ui, QStringLiteral("Combined"), nullptr,
                                                                 PagesOf(pages));
    }

    // ui is given this object's address, so context is declared first and destroyed after ui.
    QObject context;
    std::shared_ptr<Services::UIThreadService> ui = std::make_shared<Services::UIThreadService>(&context);
    std::shared_ptr<BuildingFiles> files = std::make_shared<BuildingFiles>();
};

TEST_F(DocBuilderFormsTest, TheProgressNamesThePageReached)
{
    struct Case
    {
        double percent;
        int page;
    };
    // The page is the share of the total rounded down: 25 percent of 10 is 2.5 and gives 2, and
    // 99.9 percent is 9.99 and gives 9. Page 10 shows only at a full 100.
    const Case cases[] = {{0, 0}, {25, 2}, {99.9, 9}, {100, 10}};
    auto form = Progress(10);
    EXPECT_EQ(form->Id(), 9);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        form->ProgressAction(c.percent);
        // Progress reaches the form through the UI thread, so events must run before it can be
        // read. The exact comparison holds because the percentage is stored as given.
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return form->PercentComplete() == c.percent; }, 10000));
        EXPECT_EQ(form->PageIndicatorPageNumber(), c.page);
        EXPECT_EQ(form->PageIndicatorText(), QStringLiteral("Page %1 of 10").arg(c.page));
    }
    // One service is null at a time, so the name in the exception shows which argument was
    // refused.
    for (const char* missing : {"fileController", "uiThreadService"}) {
        const bool noFiles = QString::fromLatin1(missing) == u"fileController";
        try {
            DocBuilderProgressFormViewModel(noFiles ? nullptr : files, noFiles ? ui : nullptr, QString(), nullptr, PagesOf(1));
            ADD_FAILURE() << missing;
        } catch (const Shared::Diagnostics::ArgumentNullException& e) {
            EXPECT_EQ(e.ParamName(), QString::fromLatin1(missing));
        }
    }
}

TEST_F(DocBuilderFormsTest, TheViewStartsTheBuildAndCancelStopsIt)
{
    // Keeps the build unfinished until the test lets it go, so the click is sure to land while it
    // runs.
    files->Hold = std::make_shared<Shared::Types::Async::TaskCompletionSource<void>>();
    auto form = Progress(4);
    QuickWindow window(420, 200);
    QQuickItem* view = Views::Parts::Dialogs::DocBuilder::CreateDocBuilderFormView(window.Engine, form, window.Root());
    ASSERT_NE(view, nullptr);
    // The test does not call OnBuild itself: creating the view is what starts the build.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return files->Titles.size() == 1; }, 10000));
    EXPECT_EQ(files->Titles.first(), QStringLiteral("Combined"));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        // Looked up again on each poll, so it does not matter whether the text item exists yet.
        // The 50 percent that BuildingFiles reports is page 2 of 4.
        auto* text = view->findChild<QQuickItem*>(QStringLiteral("PageIndicatorText"));
        return text && text->property("text").toString() == u"Page 2 of 4";
    }, 10000));
    auto* cancel = view->findChild<QQuickItem*>(QStringLiteral("CancelButton"));
    ASSERT_NE(cancel, nullptr);
    // mouseClick takes window coordinates, so the button's centre is mapped from the item to the
    // scene.
    QTest::mouseClick(window.Window.get(), Qt::LeftButton, Qt::NoModifier,
                      cancel->mapToScene(QPointF(cancel->width() / 2, cancel->height() / 2)).toPoint());
    // The button goes off at once, while the build is still held; the form itself ends only when
    // the build does.
    EXPECT_FALSE(form->CommandCancel.IsEnabled());
    // Only now does the fake build get to look at the stop token, and it ends as cancelled.
    files->Hold->TrySetResult();
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return OutcomeOf(*form) != Outcome::Running; }, 10000));
    EXPECT_EQ(OutcomeOf(*form), Outcome::Cancelled);
    // Deleted by hand while the window, its engine and the form are still alive.
    delete view;
}

TEST_F(DocBuilderFormsTest, ACancelBeforeTheStartEndsTheFormWithoutABuild)
{
    auto form = Progress();
    // Execute is called through the ICommand interface, as a bound button would do it. With no
    // build running the form ends right away, so no events are pumped.
    static_cast<Shared::Foundation::ICommand&>(form->CommandCancel).Execute(QVariant());
    EXPECT_EQ(OutcomeOf(*form), Outcome::Cancelled);
    // Starting a cancelled form is allowed: the returned task finishes normally and the files
    // service is not called.
    Kestrova::Testing::WaitFor(form->OnBuild());
    EXPECT_TRUE(files->Titles.isEmpty());
    EXPECT_FALSE(form->CommandBuild.IsEnabled());
}

TEST_F(DocBuilderFormsTest, ABuildEndsCompletedOrFailedAndAFailureIsLogged)
{
    auto done = Progress();
    Kestrova::Testing::WaitFor(done->OnBuild());
    EXPECT_EQ(OutcomeOf(*done), Outcome::Completed);

    auto log = std::make_shared<Shared::Diagnostics::Logging::Testing::RecordingLoggingService>();
    Shared::Diagnostics::Logging::Logger::Attach(log);
    files->Failure = QStringLiteral("The disk is full.");
    auto failed = Progress();
    // OnBuild's task does not carry the build's failure; WaitFor would throw here if it did. The
    // failure goes to the form's own Task().
    Kestrova::Testing::WaitFor(failed->OnBuild());
    // Detached before the checks, so the recorder holds only what was logged around the failing
    // build.
    Shared::Diagnostics::Logging::Logger::Detach(log);
    EXPECT_EQ(OutcomeOf(*failed), Outcome::Failed);
    try {
        Kestrova::Testing::WaitFor(failed->Task());
    } catch (const Shared::Diagnostics::IOException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("The disk is full."));
    }
    bool logged = false;
    for (const auto& entry : log->Entries)
        logged = logged || (entry.IsError && entry.OtherInfo == u"DocBuilder: Failed to build document.");
    EXPECT_TRUE(logged);
    // A second start does nothing.
    Kestrova::Testing::WaitFor(failed->OnBuild());
    // One title from the completed form and one from the failed one; the repeated start added
    // none.
    EXPECT_EQ(files->Titles.size(), 2);
}

TEST_F(DocBuilderFormsTest, TheFilterFormsButtonsEndItOnce)
{
    struct Case
    {
        const char* button;
        Outcome outcome;
    };
    const Case cases[] = {{"DoneButton", Outcome::Completed}, {"CancelButton", Outcome::Cancelled}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // A new form and window for each button, since the first press ends the form.
        auto form = std::make_shared<DocBuilderFilterFormViewModel>(QStringLiteral("Report"), 10, QStringLiteral("1-3"));
        EXPECT_EQ(form->Id(), 8);
        QuickWindow window(420, 240);
        QQuickItem* view = Views::Parts::Dialogs::DocBuilder::CreateDocBuilderFormView(window.Engine, form, window.Root());
        ASSERT_NE(view, nullptr);
        QuickWindow::ProcessEvents();
        auto* count = view->findChild<QQuickItem*>(QStringLiteral("PageCountText"));
        ASSERT_NE(count, nullptr);
        EXPECT_EQ(count->property("text").toString(), QStringLiteral("(10 pages)"));
        auto* box = view->findChild<QQuickItem*>(QStringLiteral("FilterBox"));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->property("text").toString(), QStringLiteral("1-3"));
        box->forceActiveFocus();
        // Moves the cursor to the end, so the typed text follows "1-3" and the result is "1-3, 5".
        QTest::keyClick(window.Window.get(), Qt::Key_End);
        // Letters are not page numbers: only ", 5" is taken.
        for (const char c : std::string("x, 5"))
            QTest::keyClick(window.Window.get(), c);
        QuickWindow::ProcessEvents();
        EXPECT_EQ(form->FilterString(), QStringLiteral("1-3, 5"));
        auto* button = view->findChild<QQuickItem*>(QString::fromLatin1(c.button));
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(window.Window.get(), Qt::LeftButton, Qt::NoModifier,
                          button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
        QuickWindow::ProcessEvents();
        EXPECT_EQ(OutcomeOf(*form), c.outcome);
        // Both commands go off whichever button was pressed, so neither can end the form a second
        // time.
        EXPECT_FALSE(form->CommandDone.IsEnabled());
        EXPECT_FALSE(form->CommandCancel.IsEnabled());
        delete view;
    }
}

} // namespace

} // namespace doc_builder_forms_test
} // namespace Kestrova::ViewModels::Dialogs
