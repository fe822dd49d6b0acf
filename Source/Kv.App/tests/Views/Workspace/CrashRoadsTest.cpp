// The whole application in this process, met with the mouse where a user
// met a crash: a template picked in the new-document dialog, the page
// manager's Close button, a tab's close button, a page colour picked, the
// sound recorder's Close and My Folders' Close; and with the keys, every
// document closed while an undo still ran.
#include "WholeAppRoad.h"

#include "Kv.App/Services/Modal/ClosableModalView.h"
#include "Kv.App/Services/Modal/ClosableModalViewModel.h"
#include "Kv.App/Services/Modal/ModalService.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/BlankDocumentViewModel.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/BlankDocumentViews.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageColorPicker/PageColorPickerViewModel.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageTemplatePicker/TemplatePageViews.h"
#include "Kv.App/Views/Dashboard/v2/NewDocument/NewDocumentView.h"
#include "Kv.App/Views/Parts/MainMenu/Pages/PageManagerViewModel.h"
#include "Kv.DataModel/AppData/UI/Display/ActiveScreenState.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/MultiCommandOperation.h"
#include "Kv.Shared.Document/PagesReorderArgs.h"
#include "Kv.Shared.Document/PagesRotateArgs.h"
#include "Kv.Shared.Document/StructureChangedArgs.h"

#include <QMouseEvent>
#include <QPointingDevice>

#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>

namespace Kestrova::App {
namespace crash_roads_test {

namespace {

using Kestrova::Testing::QuickWindow;
using Shared::Canvas::Tools::Model::KvPdfTool;
using Shared::Canvas::Tools::Model::KvPdfToolType;
using Views::Dashboard::v2::BlankDocument::BlankDocumentView;
using Views::Dashboard::v2::BlankDocument::PageColorPickerView;
using Views::Dashboard::v2::BlankDocument::PageTemplatePicker::TemplatePickerView;
using Views::Dashboard::v2::NewDocument::NewDocumentView;

// Fixture of the tests below: it drives the running application through its main window and reads
// what came of it from the window's items, the modal service, the view models or the saved file.
// The helpers reach through app unchecked, so a test must start the application before it calls
// them. Those that look something up give null, or -1, while it is not there, which lets them be
// polled inside WaitUntil. The item pointers they hand out are raw and hold nothing alive, so they
// are meant for use at once.
class CrashRoads : public whole_app_road::WholeAppRoad
{
protected:
    // Cast to the concrete service because IsViewActive<T>, which WaitForPage calls, is reached
    // through that type. The result would be null for a service of another type, and WaitForPage
    // does not check it.
    std::shared_ptr<Services::Modal::ModalService> Modals() const
    {
        return std::dynamic_pointer_cast<Services::Modal::ModalService>(
            app->MainWindowScope()->Resolve<Services::Modal::IModalService>());
    }
    template <typename T>
    bool WaitForPage()
    {
        // Polled for up to 15 seconds, since a modal page comes up some time after the click or
        // key that asks for it. The answer is false when time runs out, so the caller has to
        // assert it.
        return QuickWindow::WaitUntil([this] { return Modals()->IsViewActive<T>(); }, 15000);
    }
    std::shared_ptr<Services::Modal::IModalContent> Visible() const
    {
        // Null stands for two cases: no modal view is active, or the active one is not a
        // ClosableModalView. The cast passes a null view on as null, so one check covers both.
        const auto container = std::dynamic_pointer_cast<Services::Modal::ClosableModalView>(
            app->MainWindowScope()->Resolve<AppData::UI::ActiveScreenState>()->ActiveModalView());
        return container ? container->ViewModel()->ActiveControl() : nullptr;
    }
    QQuickItem* InPage(const QString& name) const
    {
        // The page is held in a local shared pointer while its item is searched, so the content
        // cannot be destroyed in the middle of the lookup. Without a page a null root goes to
        // Shown.
        const auto page = Visible();
        return Shown(page ? page->Item() : nullptr, name);
    }
    // Waits for an item of that name to show in the visible modal page.
    QQuickItem* WaitInPage(const QString& name) const
    {
        // Each look assigns its result, so after a timeout found holds the null of the last look,
        // and after success the item that ended the wait.
        QQuickItem* found = nullptr;
        QuickWindow::WaitUntil([&] { return (found = InPage(name)) != nullptr; }, 10000);
        return found;
    }
    // A click that also lets the window draw the frame the click changed.
    void ClickAndSettle(QQuickItem* item) const
    {
        // A fatal failure in Click returns from here before the events are run. It leaves only
        // this function, so callers wrap ClickAndSettle in ASSERT_NO_FATAL_FAILURE once more to
        // stop the test itself.
        ASSERT_NO_FATAL_FAILURE(Click(item));
        QuickWindow::ProcessEvents();
    }
    void UseTool(KvPdfToolType type) const
    {
        // The tool is set straight on the window's UI model, with no toolbar click. The events run
        // afterwards, so that whatever hears of the change through the queue has it before the
        // next mouse event.
        app->MainWindowScope()->Resolve<AppData::UI::AppModelUI>()->SetCurrentTool(KvPdfTool::Create(
            type, Shared::Types::Numerics::ProportionF(1.0f), Shared::Types::Numerics::UFloat(1.0f),
            Shared::Types::Color::ColorComponents(0xFF0000FFu), nullptr, KvPdfTool::LineEndStyle::None,
            KvPdfTool::LineEndStyle::None, KvPdfTool::LinePatterns::None, Shared::Types::Color::ColorComponents(0u),
            Shared::Types::Numerics::ProportionF(0.0f)));
        QuickWindow::ProcessEvents();
    }
    void Mouse(QEvent::Type type, QPointF at) const
    {
        // Qt wants two different answers here: button is the one that caused the event, which for
        // a move is none, while buttons is what is held once the event has happened. A press and a
        // move thus report the left button held and a release reports nothing held; without the
        // held button the moves of a stroke would count as hovering.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        // The same point is given as local and as scene position, since the event goes to the
        // window itself, whose coordinates are those of the scene.
        QMouseEvent event(type, at, at, app->MainWindow()->mapToGlobal(at), button, buttons, Qt::NoModifier,
                          QPointingDevice::primaryPointingDevice());
        // sendEvent delivers before it returns, which is why the event may live on the stack.
        QCoreApplication::sendEvent(app->MainWindow(), &event);
    }
    // A stroke of the mouse across page 1 at that height (PDF points).
    void Stroke(double y) const
    {
        // One press, 30 moves of 7 points each and one release. The last move ends at 150 + 7 * 30
        // = 360, the x of the release, so the stroke does not jump at its end.
        Mouse(QEvent::MouseButtonPress, WindowAt(150, y));
        for (int i = 1; i <= 30; ++i)
            Mouse(QEvent::MouseMove, WindowAt(150 + 7 * i, y));
        Mouse(QEvent::MouseButtonRelease, WindowAt(360, y));
        QuickWindow::ProcessEvents();
    }
    int Strokes() const
    {
        // Counts the path annotations of page 1, which is what a pen stroke becomes. Without a
        // loaded document the answer is -1, so that a wait for a count cannot mistake a missing
        // document for a page without ink.
        auto doc = Workspace().ActiveContextDoc();
        if (!doc || !doc->Document())
            return -1;
        int count = 0;
        for (const auto& annotation : doc->Document()->GetPage(1)->GetAllAnnotations())
            count += annotation && annotation->Type() == Shared::Document::Annotations::AnnotationType::Path ? 1 : 0;
        return count;
    }
    QQuickItem* WaitShown(const QString& name) const
    {
        // The counterpart of WaitInPage for items outside the modal page: it searches from the
        // window's whole content, and gives null after 10 seconds.
        QQuickItem* found = nullptr;
        QuickWindow::WaitUntil([&] { return (found = Shown(Content(), name)) != nullptr; }, 10000);
        return found;
    }
    static QString Output(const QString& program, const QStringList& arguments)
    {
        // Only standard output is returned. The result of the wait is not looked at: a program
        // that cannot start or does not end within 30 seconds yields empty or partial text, and
        // the caller's checks on that text then fail.
        QProcess process;
        process.start(program, arguments);
        process.waitForFinished(30000);
        return QString::fromUtf8(process.readAllStandardOutput());
    }
};

TEST_F(CrashRoads, ATemplatePickedWithTheMouseInTheBlankDialogIsShownThereWithoutACrash)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
    // Ctrl+T brings up the new-document menu as a modal page. Each step below waits for its page
    // to be the active one before clicking in it, because WaitInPage searches whichever page is
    // visible at that moment.
    QTest::keyClick(app->MainWindow(), Qt::Key_T, Qt::ControlModifier);
    ASSERT_TRUE(WaitForPage<NewDocumentView>()) << "the new-document menu";
    ASSERT_NO_FATAL_FAILURE(ClickAndSettle(WaitInPage(QStringLiteral("BlankDocumentButton"))));
    ASSERT_TRUE(WaitForPage<BlankDocumentView>()) << "the blank-document dialog";
    // This one view model is read again after every round of the picker, so the test counts on the
    // same dialog coming back from beneath it.
    auto dialog = std::dynamic_pointer_cast<BlankDocumentView>(Visible())->ViewModel();
    // Initialization has to end before the starting pattern is read; otherwise a pattern set
    // during it could pass for a picked one at the end.
    Kestrova::Testing::WaitFor(dialog->Initialization());
    const auto before = dialog->SelectedBackgroundPattern();

    // Each section of the picker: the first template of its grid.
    for (int section = 0; section < 4; ++section) {
        // Adds the section's number to any failure in the round, as all four rounds run the same
        // lines.
        SCOPED_TRACE(section);
        ASSERT_NO_FATAL_FAILURE(ClickAndSettle(WaitInPage(QStringLiteral("TemplateButton"))));
        ASSERT_TRUE(WaitForPage<TemplatePickerView>()) << "the template picker";
        auto* menu = WaitInPage(QStringLiteral("menu"));
        ASSERT_NE(menu, nullptr);
        int entries = 0;
        QQuickItem* entry = nullptr;
        for (auto* child : menu->property("contentItem").value<QQuickItem*>()->childItems()) {
            // The counter moves only for children named menuItem, because && stops before it for
            // others. With section 2, the first two entries see 0 and 1 and the third sees 2 and
            // is taken; later ones see higher numbers and cannot match again.
            if (child->objectName() == u"menuItem" && entries++ == section)
                entry = child;
        }
        ASSERT_NO_FATAL_FAILURE(ClickAndSettle(entry));
        QQuickItem* cell = nullptr;
        // The picker and its page item are asked for anew at each look, so a page that arrives
        // late or is replaced after the section was chosen is still found.
        ASSERT_TRUE(QuickWindow::WaitUntil(
            [&] {
                const auto picker = std::dynamic_pointer_cast<TemplatePickerView>(Visible());
                return picker && (cell = Shown(picker->PageItem(), QStringLiteral("standardTemplate")));
            },
            10000));
        ASSERT_NO_FATAL_FAILURE(ClickAndSettle(cell));
        ASSERT_TRUE(WaitForPage<BlankDocumentView>()) << "back in the blank dialog";
        // Work that the click left in the queue runs here, so a crash in it falls into the round
        // that caused it.
        QuickWindow::ProcessEvents();
        EXPECT_NE(dialog->SelectedBackgroundPattern(), nullptr);
    }
    // Compared once, after the last section, with the pattern from before the first pick. The
    // rounds themselves check only that some pattern is set.
    EXPECT_NE(dialog->SelectedBackgroundPattern(), before) << "the pick reached the dialog";
}

TEST_F(CrashRoads, ThePageManagersCloseButtonLeavesItWithoutACrash)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
    // The page manager is asked for only after the first page has been drawn, so the start is not
    // still under way when it opens.
    ASSERT_TRUE(WaitForFirstRender());
    // Twice: closing the manager again after it was shown once more.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Workspace().CommandShowPageManager.Execute(QVariant());
        QQuickItem* close = nullptr;
        // close serves twice: first it holds the manager, then the button found inside it. The
        // search is narrowed this way because other views, such as the sound recorder, have a
        // CloseButton too. While the manager is not shown, && ends the look early.
        ASSERT_TRUE(QuickWindow::WaitUntil(
            [&] { return (close = Shown(Content(), QStringLiteral("PageManager"))) &&
                         (close = Shown(close, QStringLiteral("CloseButton"))); },
            10000));
        ASSERT_NO_FATAL_FAILURE(ClickAndSettle(close));
        // Leaving has two halves that are waited for apart: the manager's item goes from the
        // window, and the workspace lets go of the overlay's view model. The second round starts
        // from both.
        EXPECT_TRUE(QuickWindow::WaitUntil([&] { return !Shown(Content(), QStringLiteral("PageManager")); }, 10000));
        EXPECT_TRUE(QuickWindow::WaitUntil([&] { return Workspace().OverlayVM() == nullptr; }, 10000));
    }
}

TEST_F(CrashRoads, PagesReorderedTurnedAndDeletedThenClosedAndSavedAtOnceAreSavedSo)
{
    using Views::Parts::Menus::Pages::PageManagerViewModel;
    // Written before the start, so that the application opens this four-page file; the wait for
    // four entries in the manager relies on it.
    Write(DocumentPath(), kit_test::text_pdf(4));
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
    ASSERT_TRUE(WaitForFirstRender());
    Workspace().CommandShowPageManager.Execute(QVariant());
    std::shared_ptr<PageManagerViewModel> manager;
    // The view model alone is not enough, since its list may still be filling: the moves below
    // need all four pages. The shared pointer taken here keeps the manager's model alive after its
    // view has closed.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return (manager = Workspace().PageManagerVM()) && manager->Pages()->Count() == 4; }, 15000));

    // Page 4 to the front, the new page 2 turned, the new page 3 deleted:
    // each on its way to the document when the next comes.
    auto before = manager->Pages()->ToList();
    // The list counts from 0: taking entry 3 to place 0 turns 1, 2, 3, 4 into 4, 1, 2, 3. The old
    // order is copied first, because the command is given both the order before and the order
    // after.
    manager->Pages()->Move(3, 0);
    manager->CommandPageReorder->Execute(std::make_shared<const PageManagerViewModel::Payload>(before, manager->Pages()->ToList()));
    // Each command is polled until it says it can run, for up to 10 seconds. This waits for the
    // command and not for the document, so the edit before it may still be on its way.
    const auto ready = [](Shared::Foundation::ICommand& command) {
        return QuickWindow::WaitUntil([&] { return command.CanExecute(QVariant()); }, 10000);
    };
    ASSERT_TRUE(ready(*manager->CommandRotatePages));
    // In the order 4, 1, 2, 3 this turns the second page, the old page 1, which is what the
    // rotation check on the saved file expects.
    manager->CommandRotatePages->Execute({{1}, Shared::Types::Geometry::Enumerations::RotationDirection::Clockwise});
    ASSERT_TRUE(ready(*manager->CommandDeletePages));
    // The 3 takes out the third page of the new order, the old page 2, and leaves 4, 1, 3. Note
    // that the turn above named the second page with a 1, so the two commands are not given their
    // pages alike.
    manager->CommandDeletePages->Execute({3});
    QQuickItem* yes = nullptr;
    // Deleting asks first, and nothing is removed until OptionButton1 is clicked.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return (yes = Shown(Content(), QStringLiteral("OptionButton1"))); }, 10000));
    ASSERT_NO_FATAL_FAILURE(Click(yes));
    // Keys go to the window again once the question has gone.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return !Shown(Content(), QStringLiteral("OptionButton1")); }, 10000));

    // Closed by its button, saved with the keys at once.
    QQuickItem* close = nullptr;
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return (close = Shown(Content(), QStringLiteral("CloseButton"))); }, 10000));
    ASSERT_NO_FATAL_FAILURE(ClickAndSettle(close));
    // Nothing is waited for between the close and this key, so the save itself has to take in
    // edits that are still under way.
    QTest::keyClick(app->MainWindow(), Qt::Key_S, Qt::ControlModifier);

    const auto run = [](const QString& program, const QStringList& arguments) {
        QProcess process;
        process.start(program, arguments);
        process.waitForFinished(30000);
        return QString::fromUtf8(process.readAllStandardOutput());
    };
    QString info;
    // The file is the witness here, not the application: pdfinfo runs again at each look until it
    // reports three pages. A file that cannot be read yet gives text without a match and simply
    // means another look. The \b keeps a count such as 30 from passing for 3, and -l makes pdfinfo
    // print a rotation line for each page up to the third.
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] { return (info = run(QStringLiteral("pdfinfo"), {QStringLiteral("-l"), QStringLiteral("3"), DocumentPath()}))
                         .contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\b"))); },
        30000))
        << "the file keeps three pages: " << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page\\s+2 rot:\\s+90")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page\\s+1 rot:\\s+0")))) << info.toStdString();
    // pdftotext ends each page with a form feed, so part 0 is the text of page 1. Three pages
    // split into four parts, the last one empty, hence a lower bound and not an exact size.
    const QStringList pages = run(QStringLiteral("pdftotext"), {DocumentPath(), QStringLiteral("-")}).split(QLatin1Char('\f'));
    ASSERT_GE(pages.size(), 3);
    EXPECT_TRUE(pages.at(0).contains(QStringLiteral("Page 4")));
    EXPECT_TRUE(pages.at(1).contains(QStringLiteral("Page 1")));
    EXPECT_TRUE(pages.at(2).contains(QStringLiteral("Page 3")));
}

// The walk's crash: Ctrl+Z undid a page reorder on the pool and Ctrl+Shift+W
// closed every document a moment later; the close let go of the document
// under the undo. Now the close waits for the undo, then asks about saving
// what it left.
TEST_F(CrashRoads, EveryDocumentClosedWhileAnUndoRunsAsksOnceItHasLandedAndSavesIt)
{
    namespace Doc = Shared::Document;
    Write(DocumentPath(), kit_test::text_pdf(3));
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
    ASSERT_TRUE(WaitForFirstRender());
    const auto context = Workspace().ActiveContextDoc();
    ASSERT_NE(context, nullptr);

    // Twice page 1 turned and pages 1 and 2 swapped, each one step of the
    // history, then saved: pages 1 and 2 turned, in their first order.
    const auto turnAndSwap = [&context] {
        // The object is there for its lifetime: it spans both edits, so one Ctrl+Z takes back the
        // two together. Traced with t for turned, the first call makes 1, 2, 3 into 1t, 2, 3 and
        // then 2, 1t, 3; the second makes 2t, 1t, 3 and then 1t, 2t, 3. Undoing the second call
        // must therefore give 2, 1t, 3.
        Shared::Canvas::Model::Data::ContextDoc::MultiCommandOperation step(context->DataEditor());
        context->DataEditor().RotatePages(Doc::PagesRotateArgs({1}, Doc::PageRotation::Clockwise90,
                                                               Shared::Types::Geometry::Enumerations::RotationDirection::Clockwise));
        context->DataEditor().ReorderPages(Doc::PagesReorderArgs({1, 2, 3}, {2, 1, 3}));
    };
    turnAndSwap();
    turnAndSwap();
    // Both signs of the edits are awaited before saving. Otherwise the next wait, for no unsaved
    // changes, could succeed before the edits were even noticed.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return context->HasUnsavedChanges() && Workspace().CanUndo(); }, 10000));
    QTest::keyClick(app->MainWindow(), Qt::Key_S, Qt::ControlModifier);
    // With everything saved at this point, a question about saving later on can come only from the
    // undo.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return !context->HasUnsavedChanges(); }, 30000)) << "saved";

    // The undo is held on the pool right after its first command, the swap
    // taken back; the turn is still to come.
    // Shared with the pool, and opened however the test ends, so the held
    // undo never waits on or reads a finished test.
    struct Hold
    {
        // Set by the pool's thread when the undo has reached the held place. A promise takes a
        // value only once, which armed below sees to.
        std::promise<void> entered;
        std::promise<void> gate;
        // Initialised from gate, so it has to stay declared after it: members are set up in the
        // order of their declaration.
        std::shared_future<void> released = gate.get_future().share();
        // Makes the hold a single shot: the first fitting event swaps it to false and waits, and
        // later ones pass through.
        std::atomic<bool> armed = true;
        std::atomic<bool> opened = false;
        void Open()
        {
            // Open is called by the test and again by OpenedAtTheEnd. The exchange lets only the
            // first call set the gate, as a second set_value would throw.
            if (!opened.exchange(true))
                gate.set_value();
        }
    };
    struct OpenedAtTheEnd
    {
        std::shared_ptr<Hold> hold;
        // Runs on every way out of the test, a failed ASSERT included, since that returns from the
        // test body and destroys its locals.
        ~OpenedAtTheEnd() { hold->Open(); }
    };
    const auto hold = std::make_shared<Hold>();
    const OpenedAtTheEnd opener{hold};
    auto holding = context->DocStructureChanged.Subscribe(
        [hold](const auto&, const Doc::StructureChangedArgs& args) {
            // The order of the conditions matters. armed is swapped last, so a turn, or a reorder
            // raised on the window's thread, does not use up the single shot. The window's thread
            // must not be held either, because the test itself runs on it. An undo goes backwards
            // through its step, so the reorder comes before the turn.
            if (args.Action() != Doc::Enumerations::DocStructureAction::Reorder || QThread::currentThread() == qApp->thread() ||
                !hold->armed.exchange(false))
                return;
            hold->entered.set_value();
            // The wait is bounded, so the pool's thread comes free after a minute even if the gate
            // stays shut.
            hold->released.wait_for(std::chrono::seconds(60));
        });
    // Tells that the close has got as far as gathering pending edits. Without this sign the check
    // that nothing closes could pass merely because the close had not begun.
    bool committing = false;
    auto asked = context->CommittingPendingEdits.Subscribe([&](auto&) { committing = true; });
    QTest::keyClick(app->MainWindow(), Qt::Key_Z, Qt::ControlModifier);
    // This wait blocks the window's thread and runs no events, so the undo has to get to the swap
    // on the pool without any help from the window.
    ASSERT_EQ(hold->entered.get_future().wait_for(std::chrono::seconds(20)), std::future_status::ready) << "the undo ran";
    QTest::keyClick(app->MainWindow(), Qt::Key_W, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return committing; }, 20000)) << "the close began";

    // Neither a question nor the close before the undo has landed.
    const auto question = [this] { return Shown(Content(), QStringLiteral("OptionButton1")); };
    const auto closed = [&] { return context->LoadingState().Value() == Shared::Canvas::Model::Data::DocLoadingState::Closed; };
    // A wait that is meant to run out: it spends its full 3 seconds when all is well. Events are
    // processed meanwhile, so a close that did not wait for the undo would have the chance to ask
    // or finish here.
    EXPECT_FALSE(QuickWindow::WaitUntil([&] { return question() || closed(); }, 3000))
        << "the close went on before the undo had landed";
    // Lets the handler return, after which the undo goes on to take back the turn.
    hold->Open();

    QQuickItem* saveAll = nullptr;
    // The button must be enabled as well as shown, or the click could land before the question
    // accepts an answer.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return (saveAll = question()) && saveAll->isEnabled(); }, 20000))
        << "the undo left a change to save";
    ASSERT_NO_FATAL_FAILURE(ClickAndSettle(saveAll));
    // The document's own state and the tab strip are both asked, since the strip may still show a
    // tab whose document has closed.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return closed() && !Shown(Content(), QStringLiteral("TitleBarTab_0")); }, 30000))
        << "every document closed as asked";
    holding.Disconnect();
    // The handler writes to the local committing, so it is disconnected while that still exists.
    asked.Disconnect();

    // Saved as the undo left it: the second swap and turn taken back whole.
    const QString info = Output(QStringLiteral("pdfinfo"), {QStringLiteral("-l"), QStringLiteral("3"), DocumentPath()});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page\\s+1 rot:\\s+0\\b")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page\\s+2 rot:\\s+90\\b")))) << info.toStdString();
    const QStringList pages = Output(QStringLiteral("pdftotext"), {DocumentPath(), QStringLiteral("-")}).split(QLatin1Char('\f'));
    ASSERT_GE(pages.size(), 3);
    EXPECT_TRUE(pages.at(0).contains(QStringLiteral("Page 2"))) << pages.at(0).toStdString();
    EXPECT_TRUE(pages.at(1).contains(QStringLiteral("Page 1"))) << pages.at(1).toStdString();
    EXPECT_TRUE(pages.at(2).contains(QStringLiteral("Page 3"))) << pages.at(2).toStdString();
}

TEST_F(CrashRoads, TabsClosedByTheirCloseButtonLeaveTheOthersWithoutACrash)
{
    QStringList paths{DocumentPath()};
    for (const char* name : {"Budget.pdf", "Minutes.pdf", "Plan.pdf"}) {
        paths.append(root.filePath(QString::fromLatin1(name)));
        ASSERT_NO_FATAL_FAILURE(Write(paths.last(), kit_test::text_pdf(3)));
    }
    ASSERT_NO_FATAL_FAILURE(Start(paths));
    const auto tabs = [this] {
        int count = 0;
        // Counts the names TitleBarTab_0, _1 and so on up to the first that is not shown. Four
        // tabs answer to 0 through 3 and the missing 4 ends the loop. It relies on the tabs being
        // numbered without gaps again after one closes.
        while (Shown(Content(), QStringLiteral("TitleBarTab_%1").arg(count)))
            ++count;
        return count;
    };
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return tabs() == 4 && Workspace().IsDocumentReady(); }, 30000)) << "four tabs";

    // The selected tab, then one beside it, then one more; closing disposes
    // the document while the button's tab is let go.
    for (const int index : {0, 1, 1}) {
        SCOPED_TRACE(index);
        const int before = tabs();
        // The strip places its tabs before a frame: the click goes where they are drawn.
        ASSERT_TRUE(QuickWindow::Settle(*app->MainWindow()));
        auto* tab = Shown(Content(), QStringLiteral("TitleBarTab_%1").arg(index));
        auto* close = tab ? FindItem(tab, QStringLiteral("TabClose")) : nullptr;
        ASSERT_NE(close, nullptr);
        // The middle of the button in the window's coordinates, worked out only after the strip
        // has settled, as an earlier position may no longer be where the button is drawn.
        const QPoint at = close->mapToScene(QPointF(close->width() / 2, close->height() / 2)).toPoint();
        // The pointer arrives in two moves, 2 pixels apart, so the button has seen it hover before
        // the press, as with a real hand.
        QTest::mouseMove(app->MainWindow(), at - QPoint(2, 0));
        QTest::mouseMove(app->MainWindow(), at);
        QTest::mouseClick(app->MainWindow(), Qt::LeftButton, Qt::NoModifier, at);
        // The count is compared with the one from this round's beginning, so exactly one tab has
        // to go.
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return tabs() == before - 1; }, 20000)) << "the tab closes";
        QuickWindow::ProcessEvents();
    }
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return Workspace().IsDocumentReady(); }, 20000)) << "the tab left shows";
}

TEST_F(CrashRoads, APageColourPickedWithTheMouseClosesThePickerWithoutACrash)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
    QTest::keyClick(app->MainWindow(), Qt::Key_T, Qt::ControlModifier);
    ASSERT_TRUE(WaitForPage<NewDocumentView>()) << "the new-document menu";
    ASSERT_NO_FATAL_FAILURE(ClickAndSettle(WaitInPage(QStringLiteral("BlankDocumentButton"))));
    ASSERT_TRUE(WaitForPage<BlankDocumentView>()) << "the blank-document dialog";
    auto dialog = std::dynamic_pointer_cast<BlankDocumentView>(Visible())->ViewModel();
    Kestrova::Testing::WaitFor(dialog->Initialization());

    // Two standard colours, each picked in its own showing of the picker.
    for (const int tile : {2, 4}) {
        SCOPED_TRACE(tile);
        ASSERT_NO_FATAL_FAILURE(ClickAndSettle(WaitInPage(QStringLiteral("ColourButton"))));
        ASSERT_TRUE(WaitForPage<PageColorPickerView>()) << "the page colour picker";
        // A QPointer becomes null when its item is deleted, so the section can still be asked
        // about after the click that may destroy it.
        QPointer<QQuickItem> section;
        QQuickItem* colour = nullptr;
        ASSERT_TRUE(QuickWindow::WaitUntil(
            [&] {
                const auto picker = std::dynamic_pointer_cast<PageColorPickerView>(Visible());
                section = picker ? picker->SectionItem() : nullptr;
                return section && (colour = Shown(section, QStringLiteral("StandardColour%1").arg(tile)));
            },
            10000));
        // The name is read before the click, because the tile may be gone afterwards. It must not
        // be empty, or the comparison at the end of the round would say little.
        const QString name = colour->property("modelData").toMap().value(QStringLiteral("name")).toString();
        ASSERT_FALSE(name.isEmpty());
        ASSERT_NO_FATAL_FAILURE(ClickAndSettle(colour));
        ASSERT_TRUE(WaitForPage<BlankDocumentView>()) << "back in the blank dialog";
        // Either outcome will do: the section has been deleted, or it lives on but belongs to no
        // window.
        EXPECT_TRUE(section.isNull() || !section->window()) << "the section left the window";
        QuickWindow::ProcessEvents();
        // Asserted and not merely expected, since the next line reads the option's value.
        ASSERT_TRUE(dialog->SelectedColorOption().has_value());
        EXPECT_EQ(dialog->SelectedColorOption()->Name(), name) << "the pick reached the dialog";
    }
}

TEST_F(CrashRoads, TheSoundRecordersCloseButtonLeavesItWithoutACrash)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
    ASSERT_TRUE(WaitForFirstRender());
    // Twice: the recorder shown again after it closed once.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // The tool is chosen anew in each round, so the second does not depend on what the
        // recorder left selected.
        UseTool(KvPdfToolType::SoundInsert);
        // Round 0 clicks at a height of 700 and round 1 at 600, so the second click does not land
        // on the spot of the first.
        QTest::mouseClick(app->MainWindow(), Qt::LeftButton, Qt::NoModifier, WindowAt(100, 700 - 100 * round).toPoint());
        QuickWindow::ProcessEvents();
        ASSERT_NO_FATAL_FAILURE(ClickAndSettle(WaitShown(QStringLiteral("RecordButton"))));
        auto* start = WaitShown(QStringLiteral("StartButton"));
        ASSERT_NE(start, nullptr) << "the recorder";
        // The modal that held RecordButton has to be gone first, or it could still lie over the
        // recorder and take the click meant for it.
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Shown(Content(), QStringLiteral("ModalViewContainer")) == nullptr; }, 5000));
        QPointer<QQuickItem> recorder = start->parentItem();
        // Climbs from the start button until the parent is the item named
        // soundRecorderViewContainer, which leaves recorder at the container's direct child, the
        // root of the recorder's view. If no such container is found, the climb ends at the
        // topmost item.
        while (recorder && recorder->parentItem() && recorder->parentItem()->objectName() != u"soundRecorderViewContainer")
            recorder = recorder->parentItem();
        // Searched inside the recorder only, as CloseButton is a name that other views use as
        // well.
        ASSERT_NO_FATAL_FAILURE(ClickAndSettle(Shown(recorder, QStringLiteral("CloseButton"))));
        EXPECT_TRUE(QuickWindow::WaitUntil([&] { return !Shown(Content(), QStringLiteral("StartButton")); }, 10000));
        // Out of sight is not enough: the QPointer has to turn null, which shows that the deletion
        // itself ran while the test was still watching.
        EXPECT_TRUE(QuickWindow::WaitUntil([&] { return recorder.isNull(); }, 10000)) << "deleted after the click";
    }
    // The page still takes ink.
    UseTool(KvPdfToolType::Pen1);
    Stroke(400);
    // Exactly one path: the clicks with the sound tool must have left none, and the 32 mouse
    // events of the stroke must join into a single one.
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return Strokes() == 1; }, 10000)) << Strokes();
}

TEST_F(CrashRoads, MyFoldersCloseButtonLeavesItWithoutACrash)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
    ASSERT_TRUE(WaitForFirstRender());
    // The rounds repeat the same showing and closing, so the second and third also cover opening
    // the view after an earlier one was taken down.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        Workspace().CommandShowPinnedFolders.Execute(QVariant());
        QQuickItem* close = nullptr;
        // As with the page manager, close first holds the view and then the button within it, and
        // the look ends early while the view is not shown.
        ASSERT_TRUE(QuickWindow::WaitUntil(
            [&] { return (close = Shown(Content(), QStringLiteral("ExplorerView"))) &&
                         (close = Shown(close, QStringLiteral("ExplorerCloseButton"))); },
            10000));
        ASSERT_NO_FATAL_FAILURE(ClickAndSettle(close));
        EXPECT_TRUE(QuickWindow::WaitUntil([&] { return !Shown(Content(), QStringLiteral("ExplorerView")); }, 10000));
        // The next round asks for the folders again, so the overlay has to be empty by then and
        // not just hidden.
        EXPECT_TRUE(QuickWindow::WaitUntil([&] { return Workspace().OverlayVM() == nullptr; }, 10000));
    }
}

} // namespace
} // namespace crash_roads_test
} // namespace Kestrova::App
