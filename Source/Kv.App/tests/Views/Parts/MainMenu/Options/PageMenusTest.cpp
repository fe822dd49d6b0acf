/*
 * Tests the rotate and delete page menus through their proxies, first without a view and then with
 * the real QML views in a window. A proxy takes its active page from FixedPage and sends its work
 * to MenuOwner, which edits an in-memory document through a real editor. Tests set a range on the
 * proxy, run its command, then compare the document's pages, the owner's confirmations and the
 * recorded dialogs. Failure messages go to the dialogs object, while the delete question goes to
 * the owner, so the two are checked separately.
 */
#include "Views/Parts/MainMenu/Pages/PageManagerFakes.h"

#include "Kv.App/Views/Parts/MainMenu/Options/DeletePageOptionsProxy.h"
#include "Kv.App/Views/Parts/MainMenu/Options/RotatePageOptionsProxy.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerServices.h"
#include "Kv.Shared.Document/PagesDeleteArgs.h"
#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"
#include "KvTesting/AsyncTestSupport.h"
#include "KvTesting/QuickWindow.h"
#include "Kv.Shared.Types/Async/EditsInFlight.h"

#include <QCoreApplication>
#include <QDir>
#include <QQmlComponent>
#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

#include <future>

namespace Kestrova::Views::Parts::MainMenu::Options {
namespace page_menus_test {

namespace {

using Kestrova::Testing::QuickWindow;
using Shared::Document::PageRotation;
using Shared::Types::Geometry::Enumerations::RotationDirection;
using Menus::Pages::Testing::FakeOwner;
using Menus::Pages::Testing::RecordingDialogs;

// Stands in for the document host with a settable active page; the search setters drop their
// values.
class FixedPage final : public Shared::Canvas::KestrovaCanvas::ICanvasDocumentHostDisplay
{
public:
    std::uint32_t ActivePageNumber() const override { return Active; }
    void SetActivePageNumber(std::uint32_t pageNumber, bool) override { Active = pageNumber; }
    // True for every document, null included, so the active page is never refused for belonging to
    // another one.
    bool IsDisplaying(const Shared::Canvas::Model::Data::ContextDoc::IContextDocForView*) const override { return true; }
    SearchHighlightValue SearchHighlight() const override { return std::nullopt; }
    void SetSearchHighlight(SearchHighlightValue) override {}
    const SearchHitList& SearchHits() const override { return Hits; }
    void SetSearchHits(SearchHitList) override {}
    // A member because SearchHits returns a reference; SetSearchHits does not fill it.
    SearchHitList Hits;
    void RenderOccurred() override {}
    std::uint32_t Active = 1;
};

// Both menus' owner over a document in memory with the real editor.
class MenuOwner final : public IRotatePageOptionsDelegate, public IDeletePageOptionsDelegate
{
public:
    explicit MenuOwner(int pages) : Document(pages) {}

    std::uint32_t GetPageCount() override { return Document.GetPageCount(); }
    std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::IDataEditor> GetDataEditor() override
    {
        return Document.GetDataEditor();
    }
    // Goes straight to the in-memory editor without asking; the question is a separate call to
    // NotificationsConfirm. Each call adds one inner list to Deleted, so the tests can tell one
    // delete of four pages from four deletes.
    void DeletePages(QList<std::uint32_t> pageNumbers) override
    {
        // A test may hold the worker here.
        if (Gate.valid())
            Gate.wait();
        // Recorded only once the gate has opened, and before the edit, so an edit that throws
        // would still leave its entry.
        Deleted.append(pageNumbers);
        const Shared::Document::PagesDeleteArgs args(pageNumbers);
        Document.Editor.DeletePages(&args);
    }
    // Records the question as title, slash, message and replies with Answer at once, without
    // showing anything.
    Shared::Types::Async::SharedTask<bool> NotificationsConfirm(QString title, QString message) override
    {
        Confirmations.append(title + u'/' + message);
        co_return Answer;
    }

    // Reads the document itself, not the proxy, so it shows what the editor really applied. Pages
    // count from 1 but the list from 0: page 3 is at index 2.
    QList<std::uint32_t> Rotations() const
    {
        QList<std::uint32_t> degrees;
        for (std::uint32_t page = 1; page <= Document.Context.Memory->PageCount(); ++page)
            degrees.append(static_cast<std::uint32_t>(Document.Context.Memory->GetPage(page)->Rotation()));
        return degrees;
    }

    FakeOwner Document;
    QList<QList<std::uint32_t>> Deleted;
    QStringList Confirmations;
    bool Answer = true;
    // A default shared_future is not valid, so deletes run straight through unless a test sets the
    // gate.
    std::shared_future<void> Gate;
};

// Shared by the rotate and delete suites, which are aliases of it. GoogleTest builds a new fixture
// for each test, so the active page and the recorded dialogs start fresh.
class PageMenuTest : public Shared::Types::Async::Testing::AsyncTest
{
protected:
    std::shared_ptr<FixedPage> display = std::make_shared<FixedPage>();
    std::shared_ptr<RecordingDialogs> dialogs = std::make_shared<RecordingDialogs>();
};

using RotatePageOptions = PageMenuTest;

TEST_F(RotatePageOptions, ARangeInEitherOrderTurnsEachPageAndOneUndoRestoresThem)
{
    MenuOwner owner(6);
    auto proxy = std::make_shared<RotatePageOptionsProxy>(display, &owner, nullptr, dialogs);
    display->Active = 5;
    // Reset copies the active page and the page count into the proxy; without it the range would
    // not start at page 5.
    proxy->CommandReset.Execute();
    EXPECT_EQ(proxy->RotateFromPage(), 5u);
    EXPECT_EQ(proxy->PageCount(), 6u);
    proxy->SetRotateToPage(2);
    Wait(proxy->OnCommandRotate());
    // From 5 to 2 is taken as pages 2 to 5, which are indexes 1 to 4 here. No rotation was
    // selected, so this also fixes the default turn at 90 degrees.
    EXPECT_EQ(owner.Rotations(), (QList<std::uint32_t>{0, 90, 90, 90, 90, 0}));

    proxy->SetRotateFromPage(1);
    proxy->SetRotateToPage(1);
    proxy->SetSelectedRotation(RotationDirection::CounterClockwise);
    Wait(proxy->OnCommandRotate());
    // Page 1 lay outside the first range, so it still stood at 0; a quarter turn back from 0 wraps
    // to 270.
    EXPECT_EQ(owner.Rotations().first(), 270u) << "counter-clockwise from 0 degrees";
    // The first undo takes back page 1, the second all four pages of the range. Were each page its
    // own step, three pages would still be turned after this.
    owner.Document.Context.DataEditor().Undo();
    owner.Document.Context.DataEditor().Undo();
    EXPECT_EQ(owner.Rotations(), QList<std::uint32_t>(6, 0)) << "each rotate is one step";
    EXPECT_TRUE(proxy->CommandRotate.IsEnabled());
    EXPECT_TRUE(dialogs->Asked.isEmpty());
}

TEST_F(RotatePageOptions, ARangeOutsideTheDocumentIsToldAndResetToTheActivePage)
{
    MenuOwner owner(3);
    auto proxy = std::make_shared<RotatePageOptionsProxy>(display, &owner, nullptr, dialogs);
    display->Active = 2;
    // Page numbers start at 1, so 0 lies just below the valid range.
    proxy->SetRotateFromPage(0);
    proxy->SetRotateToPage(0);
    Wait(proxy->OnCommandRotate());
    EXPECT_EQ(owner.Rotations(), QList<std::uint32_t>(3, 0));
    EXPECT_EQ(dialogs->Asked, QStringList{"Ok:RotationFailed/RotationFailedContactSupport"});
    // The failed command resets the range by itself: the 0 has become the active page 2 with no
    // call to CommandReset.
    EXPECT_EQ(proxy->RotateFromPage(), 2u);
    EXPECT_TRUE(proxy->CommandRotate.IsEnabled());
}

using DeletePageOptions = PageMenuTest;

TEST_F(DeletePageOptions, ARangeInEitherOrderIsDeletedAfterTheConfirmation)
{
    MenuOwner owner(7);
    auto proxy = std::make_shared<DeletePageOptionsProxy>(display, &owner, nullptr, dialogs);
    proxy->SetDeleteFromPage(7);
    proxy->SetDeleteToPage(4);
    Wait(proxy->OnCommandDelete());
    EXPECT_EQ(owner.Confirmations, QStringList{"Delete/DeletingPagesIsPermanentAndCannotBeUndoneAreYouSure"});
    // The range 7 to 4 arrives in ascending order and in a single call, leaving 7 - 4 = 3 pages.
    EXPECT_EQ(owner.Deleted, (QList<QList<std::uint32_t>>{{4, 5, 6, 7}}));
    EXPECT_EQ(owner.GetPageCount(), 3u);
    EXPECT_EQ(proxy->DeleteFromPage(), 7u) << "the range stays until the next reset";
    EXPECT_TRUE(proxy->CommandDelete.IsEnabled());
}

TEST_F(DeletePageOptions, ADeleteIsAnEditInFlightUntilTheWorkerHasAppliedIt)
{
    MenuOwner owner(4);
    std::promise<void> release;
    // Must be set before the command starts, since DeletePages reads the gate on the worker.
    owner.Gate = release.get_future().share();
    auto proxy = std::make_shared<DeletePageOptionsProxy>(display, &owner, nullptr, dialogs);
    proxy->SetDeleteFromPage(2);
    proxy->SetDeleteToPage(3);
    // Kept as a running task; waiting for it here would hang, because the gate is still closed.
    auto deleting = proxy->OnCommandDelete();
    // A save in this moment waits: the worker holds the delete.
    auto saving = Shared::Types::Async::EditsInFlight::Instance().WhenDone();
    // Gives a save that was wrongly let through the chance to complete, so that the check below
    // means something.
    QCoreApplication::processEvents();
    EXPECT_FALSE(saving.IsCompleted()) << "a save does not go ahead of the delete";
    // Has to come before both waits: the delete hangs on the gate, and the save hangs on the
    // delete.
    release.set_value();
    Wait(deleting);
    Wait(saving);
    EXPECT_EQ(owner.GetPageCount(), 2u);
}

// One refused delete: the range, the reply to the confirmation and the dialogs expected. An empty
// told means that no message is shown.
struct DeleteRefusalRow
{
    const char* name;
    std::uint32_t from;
    std::uint32_t to;
    bool answer;
    QStringList told;
};

class DeletePageOptionsRefusals : public PageMenuTest, public ::testing::WithParamInterface<DeleteRefusalRow>
{
};

TEST_P(DeletePageOptionsRefusals, DeleteNothing)
{
    const auto& row = GetParam();
    MenuOwner owner(4);
    owner.Answer = row.answer;
    auto proxy = std::make_shared<DeletePageOptionsProxy>(display, &owner, nullptr, dialogs);
    proxy->SetDeleteFromPage(row.from);
    proxy->SetDeleteToPage(row.to);
    Wait(proxy->OnCommandDelete());
    EXPECT_TRUE(owner.Deleted.isEmpty());
    EXPECT_EQ(owner.GetPageCount(), 4u);
    EXPECT_EQ(dialogs->Asked, row.told);
    EXPECT_TRUE(proxy->CommandDelete.IsEnabled());
}

// The document has 4 pages. 1 to 4 would leave none, 0 to 0 lies before the first page and 3 to 6
// runs past the last. 2 to 2 is a valid range, so only the declined confirmation stops it, and
// that question is not in dialogs. The lambda uses the row name as the test name, so names must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Rows, DeletePageOptionsRefusals,
    ::testing::Values(DeleteRefusalRow{"AllPages", 1, 4, true, {"Ok:Delete/CannotDeleteMustHave1Page"}},
                      DeleteRefusalRow{"BeforeAReset", 0, 0, true, {"Ok:Delete/PageRangeOutOfDocument"}},
                      DeleteRefusalRow{"PastTheEnd", 3, 6, true, {"Ok:Delete/PageRangeOutOfDocument"}},
                      DeleteRefusalRow{"Declined", 2, 2, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Both menus' views over real proxies, side by side in one window.
TEST(PageMenusView, BothMenusResetToTheActivePageAndEnterRunsTheirCommand)
{
    QuickWindow window(560, 260);
    auto display = std::make_shared<FixedPage>();
    display->Active = 3;
    MenuOwner owner(6);
    auto rotate = std::make_shared<RotatePageOptionsProxy>(display, &owner);
    auto remove = std::make_shared<DeletePageOptionsProxy>(display, &owner);
    // The delete menu will ask its question but remove nothing, so the document keeps its 6 pages.
    owner.Answer = false;

    const auto make = [&](const char* file, QObject* bridgeOwner, const std::function<QObject*(QQuickItem*)>& bridge) {
        QQmlComponent component(&window.Engine,
                                QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Parts/ContextMenus/") + QLatin1String(file)));
        auto* view = qobject_cast<QQuickItem*>(component.create());
        // EXPECT and an early return instead of ASSERT, which cannot be used in a function that
        // returns a value; the caller asserts on the null.
        EXPECT_TRUE(view) << component.errorString().toStdString();
        if (!view)
            return view;
        (void)bridgeOwner;
        // Placed in the window before the view model is set, so the view already has its scene
        // when it gets its data.
        view->setParentItem(window.Root());
        view->setProperty("viewModel", QVariant::fromValue(bridge(view)));
        return view;
    };
    auto* rotateView = make("RotatePageOptions.qml", nullptr, [&](QQuickItem* v) {
        return static_cast<QObject*>(new Shared::Foundation::Qml::ViewModelBridge(rotate, v));
    });
    auto* deleteView = make("DeletePageOptions.qml", nullptr, [&](QQuickItem* v) {
        return static_cast<QObject*>(new Shared::Foundation::Qml::ViewModelBridge(remove, v));
    });
    ASSERT_TRUE(rotateView && deleteView);
    rotateView->setPosition(QPointF(8, 8));
    deleteView->setPosition(QPointF(290, 8));
    QuickWindow::ProcessEvents();

    // No test code ran CommandReset, so the 3 can only have come from loading the view.
    EXPECT_EQ(rotate->RotateFromPage(), 3u) << "loading resets the range";
    EXPECT_EQ(rotate->PageCount(), 6u);
    EXPECT_EQ(remove->DeleteToPage(), 3u);
    auto* from = rotateView->findChild<QQuickItem*>(QStringLiteral("RotateFromPage"));
    ASSERT_TRUE(from);
    EXPECT_EQ(from->property("value").toInt(), 3);
    EXPECT_EQ(from->property("maxValue").toInt(), 6);

    // Key events go to the item with active focus, so each menu must take it before its Enter.
    rotateView->forceActiveFocus();
    QTest::keyClick(window.Window.get(), Qt::Key_Return);
    // Index 2 is page 3, the page the range was reset to.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return owner.Rotations().at(2) == 90u; }, 5000)) << "Enter rotates";
    deleteView->forceActiveFocus();
    QTest::keyClick(window.Window.get(), Qt::Key_Return);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return owner.Confirmations.size() == 1; }, 5000)) << "Enter asks";
    QuickWindow::ProcessEvents();

    const QString folder = QString::fromLatin1(KV_TEST_ARTIFACTS);
    // Saving an image does not create missing folders.
    QDir().mkpath(folder);
    EXPECT_TRUE(window.Window->grabWindow().save(QDir(folder).filePath(QStringLiteral("page-menus-rotate-delete.png"))));
    // setParentItem sets only the visual parent, and an object from create belongs to the caller,
    // so the views are deleted here, while the engine and the proxies still exist.
    delete rotateView;
    delete deleteView;
}

} // namespace
} // namespace page_menus_test
} // namespace Kestrova::Views::Parts::MainMenu::Options
