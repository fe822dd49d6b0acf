/*
 * Checks the list view of document operations by driving the operations behind it and looking at
 * what is drawn. Operation makes a manager and adds it to the list, and the view gets that list as
 * its data model and shows running and finished entries as separate rows. The test finds parts by
 * object name, reads their properties and clicks them with real mouse events. Rows appear only
 * after a layout pass, so after a change that moves a row Settle has to run before the rows are
 * looked up again.
 */
#include "AppStrings.h"
#include "Services/DocumentHosts/DocumentHostFakes.h"

#include "Kv.App/Services/DocumentOperationManager.h"
#include "Kv.App/Services/TypedDocumentOperationManagerList.h"
#include "Kv.App/Views/DocumentOperations/TypedDocumentOperationManagerListView.h"
#include "Kv.App/Views/DocumentOperations/TypedDocumentOperationManagerListViewModel.h"

#include "KvTesting/Artifacts.h"
#include "KvTesting/QuickWindow.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <stop_token>

namespace operation_list_view_test {

using namespace Kestrova;
using Kestrova::Testing::QuickWindow;
using Services::DocumentOperationManager;
using Services::DocumentOperationType;
using Services::TypedDocumentOperationManagerList;
using Views::DocumentOperations::TypedDocumentOperationManagerListView;

// Kept whole under its name even while the locale run saves it too.
void Keep(const QImage& shot, const QString& name)
{
    QTemporaryDir scratch;
    // A fatal check in a helper leaves just the helper: the calling test is marked failed but runs
    // on.
    ASSERT_TRUE(scratch.isValid());
    const QString drawn = scratch.filePath(name);
    ASSERT_TRUE(shot.save(drawn));
    EXPECT_TRUE(Kestrova::Testing::KeepArtifact(drawn, QStringLiteral(KV_TEST_ARTIFACTS), name));
}

class OperationListViewTest : public ::testing::Test
{
protected:

    // Without a stop source the operation gets an empty pointer. A test that passes one keeps its
    // own copy, so it can later ask whether a stop was requested.
    std::shared_ptr<DocumentOperationManager> Operation(const QString& title,
                                                        std::shared_ptr<std::stop_source> stop = {})
    {
        auto m = std::make_shared<DocumentOperationManager>(ui, DocumentOperationType::Exporting, title, std::move(stop));
        list->AddItem(m);
        return m;
    }
    // Repeaters place their rows as child items, not as QObject children.
    static void Collect(QQuickItem* under, const QString& name, QList<QQuickItem*>& found)
    {
        // Depth first, and it goes on below a match too, so nested items of the same name are all
        // found.
        for (auto* child : under->childItems()) {
            if (child->objectName() == name)
                found << child;
            Collect(child, name, found);
        }
    }
    QList<QQuickItem*> Rows(const char* name) const
    {
        QList<QQuickItem*> all, rows;
        Collect(view->Item(), QLatin1String(name), all);
        // Hidden rows do not count, so the sizes compared in Settle and in the test are those of
        // the rows on show.
        for (auto* item : all)
            if (item->isVisible())
                rows << item;
        // Sorted from top to bottom so that an index means a place on screen. y is relative to the
        // parent item, so this holds for rows that share one parent.
        std::sort(rows.begin(), rows.end(), [](QQuickItem* a, QQuickItem* b) { return a->y() < b->y(); });
        return rows;
    }
    // Null for a null row and null when nothing matches, as value(0) of an empty list gives a
    // default pointer.
    static QQuickItem* In(QQuickItem* row, const char* name)
    {
        QList<QQuickItem*> found;
        if (row)
            Collect(row, QLatin1String(name), found);
        return found.value(0);
    }
    // The lists lay their rows out on a frame: draw until they show so many.
    void Settle(qsizetype running, qsizetype finished)
    {
        // The result of the wait is not used: if the rows never come, the size checks that follow
        // in the test report it.
        QuickWindow::WaitUntil([&] {
            // Grabbing draws a frame, and it is drawing that makes the lists place their rows;
            // processing events alone may not do it.
            window.Window->grabWindow();
            return Rows("InProgressOperation").size() == running && Rows("CompletedOperation").size() == finished;
        });
    }
    void Click(QQuickItem* item)
    {
        ASSERT_NE(item, nullptr);
        // Asks for visible but not for enabled, because the test also clicks a disabled button to
        // show that nothing happens.
        ASSERT_TRUE(item->isVisible());
        window.Window->grabWindow();
        // The event needs window coordinates, so the item's middle is mapped to the scene. A
        // button of 80 by 32 at (300, 100) is clicked at (340, 116).
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(window.Window.get(), Qt::LeftButton, {}, centre.toPoint());
        QuickWindow::ProcessEvents();
    }

    // Before the view: its title binds once.
    const bool strings = [] {
        Kestrova::Testing::UseAppStrings();
        return true;
    }();
    std::shared_ptr<Services::InlineUIThreadService> ui = std::make_shared<Services::InlineUIThreadService>();
    std::shared_ptr<TypedDocumentOperationManagerList> list =
        std::make_shared<TypedDocumentOperationManagerList>(ui, DocumentOperationType::Exporting);
    QuickWindow window{420, 560};
    // Uses the engine and the root of the window, so it must be declared after it; it is then also
    // destroyed before it.
    std::unique_ptr<TypedDocumentOperationManagerListView> view =
        std::make_unique<TypedDocumentOperationManagerListView>(window.Engine, ui, window.Root());
};

// Two running and two finished exports: the running ones with their
// progress and cancel, the failed one with its reason and Retry.
TEST_F(OperationListViewTest, RunningAndFinishedOperationsShowTheirStateAndTheirButtonsAct)
{
    auto stop = std::make_shared<std::stop_source>();
    auto plan = Operation(QStringLiteral("Plan.pdf"), stop);
    plan->SetProgress(35);
    plan->SetProgressText(QStringLiteral("Page 3 of 9"));
    auto notes = Operation(QStringLiteral("Notes.pdf"));
    notes->SetProgress(70);
    auto atlas = Operation(QStringLiteral("Atlas.pdf"));
    atlas->SetOperationCompletedSuccessfully();
    int retries = 0;
    auto ledger = Operation(QStringLiteral("Ledger.pdf"));
    // The callback counts its calls in a local variable by reference, so it must not run after the
    // test has returned.
    ledger->SetOperationCompletedWithFailure(QStringLiteral("The disk is full."), [&] { ++retries; },
                                             QStringLiteral("Retry"));
    // With x at 12 the width of 396 leaves equal edges in the window of 420: 12 + 396 + 12.
    view->Item()->setWidth(396);
    view->Item()->setPosition({12, 12});
    // Set when the list already has four entries, so the rows come from the first fill and not
    // from later additions.
    view->SetDataModel(list);
    // Plan and Notes are running; Atlas and Ledger are finished.
    Settle(2, 2);

    const auto running = Rows("InProgressOperation");
    ASSERT_EQ(running.size(), 2);
    EXPECT_EQ(In(running[0], "OperationTitle")->property("text").toString(), "Plan.pdf");
    EXPECT_DOUBLE_EQ(In(running[0], "OperationProgress")->property("value").toDouble(), 35);
    EXPECT_EQ(In(running[0], "OperationStep")->property("text").toString(), "Page 3 of 9");
    EXPECT_FALSE(In(running[1], "OperationStep")->isVisible()) << "no step text, no line";
    // Kept to the end of the test, where the same item must have turned invisible.
    auto* divider = In(view->Item(), "Divider");
    EXPECT_TRUE(divider->isVisible());

    const auto finished = Rows("CompletedOperation");
    ASSERT_EQ(finished.size(), 2);
    // Rows keep the order in which the operations were added, so finished[0] is Atlas, which
    // succeeded, and finished[1] is Ledger, which failed.
    EXPECT_TRUE(In(finished[0], "SucceededMark")->isVisible());
    EXPECT_FALSE(In(finished[0], "FurtherActionButton")->isVisible());
    EXPECT_FALSE(In(finished[0], "FailureReason")->isVisible());
    EXPECT_TRUE(In(finished[1], "FailedMark")->isVisible());
    EXPECT_TRUE(In(finished[1], "AbortedMark")->isVisible()) << "a failure is also an abort";
    EXPECT_EQ(In(finished[1], "FailureReason")->property("text").toString(), "The disk is full.");
    EXPECT_EQ(In(finished[1], "FailureHeading")->property("text").toString(), "The export failed");
    EXPECT_TRUE(In(finished[1], "HelpButton")->isVisible());
    EXPECT_EQ(In(finished[1], "FurtherActionButton")->property("content").toString(), "Retry");
    EXPECT_EQ(In(view->Item(), "OperationType")->property("text").toString(), "Exporting");

    const QImage shot = window.Window->grabWindow();
    ASSERT_FALSE(shot.isNull());
    Keep(shot, QStringLiteral("operation-list.png"));

    Click(In(finished[1], "FurtherActionButton"));
    EXPECT_EQ(retries, 1);
    EXPECT_FALSE(In(Rows("CompletedOperation").value(1), "FurtherActionButton")->isVisible()) << "it runs once";

    // One click has to do two things: request the stop on the source the test holds and mark the
    // operation as aborted.
    Click(In(running[0], "CancelButton"));
    EXPECT_TRUE(stop->stop_requested());
    EXPECT_TRUE(plan->IsOperationAborted());
    // Plan changes groups, which takes the counts from 2 and 2 to 1 and 3.
    Settle(1, 3);
    EXPECT_EQ(Rows("InProgressOperation").size(), 1);
    EXPECT_EQ(Rows("CompletedOperation").size(), 3) << "the cancelled one joins the finished";

    // At 100 Cancel can no longer stop it: the button shows it.
    auto* left = In(Rows("InProgressOperation").value(0), "CancelButton");
    EXPECT_TRUE(left->isEnabled());
    notes->SetProgress(100);
    QuickWindow::ProcessEvents();
    EXPECT_FALSE(left->isEnabled());
    // The mouse event is really sent to the disabled button, and Notes must neither be aborted nor
    // leave the running group.
    Click(left);
    EXPECT_FALSE(notes->IsOperationAborted());
    EXPECT_EQ(Rows("InProgressOperation").size(), 1);

    // The last running one done: one group, no divider.
    notes->SetOperationCompletedSuccessfully();
    QuickWindow::ProcessEvents();
    EXPECT_FALSE(divider->isVisible());
    // Drops the view while the list, the operations and the window are all still there.
    view.reset();
}

} // namespace operation_list_view_test
