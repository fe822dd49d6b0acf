// The whole application in this process, as a user meets its forms: the
// print form that Ctrl+P opens in the window's modal layers, the note form
// of the page menu over the page, the password prompt of a protected file,
// and a second window with state of its own.
#include "WholeAppRoad.h"

#include "Kv.Shared.Services/DependencyInjection/Enums.h"
#include "Kv.Shared.Types/Collections/ObservableCollection.h"

#include <string>

namespace Kestrova::App {
namespace modal_presenter_road_test {

namespace {

using Kestrova::Testing::QuickWindow;
using Kestrova::Testing::WaitFor;
using Services::AppLaunch::CommandLineActivation;

// Plays through forms and windows of the running application with real key and mouse events, and
// checks them in the visible item tree. Forms pass through a queue that belongs to one window, and
// print stays disabled while its form is open. The tests with a second window create it through a
// service, pick out the facade that is not the main window's, and use that facade to reach the new
// window's scope. Comparing services from the two scopes shows what each window keeps for itself.
class ModalPresenterRoadTest : public whole_app_road::WholeAppRoad
{
};

// Follows print through a whole cycle: enabled, disabled while its form is open, enabled again
// after cancel, and then opened a second time to show that cancelling left nothing behind that
// blocks it.
TEST_F(ModalPresenterRoadTest, CtrlPShowsThePrintFormInTheModalLayerCancelClosesItAndCtrlPShowsItAgain)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
    ASSERT_NE(Shown(Content(), QStringLiteral("WorkspaceView")), nullptr);
    ASSERT_TRUE(WaitForFirstRender());
    EXPECT_TRUE(PrintEnabled());
    // The page shows (its tiles fade in) before the form covers it.
    const QPoint white = WindowAt(300, 200).toPoint();
    // Reads the grey value of one window pixel, from 0 for black to 255 for white. Above 235 the
    // page's blank area has practically finished fading in.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return qGray(app->MainWindow()->grabWindow().pixel(white)) > 235; }, 10000));
    // The condition never holds, so this simply lets 800 ms go by. The result is ignored on
    // purpose, as it is always a timeout.
    QuickWindow::WaitUntil([] { return false; }, 800);

    QTest::keyClick(app->MainWindow(), Qt::Key_P, Qt::ControlModifier);
    QQuickItem* form = nullptr;
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return (form = Shown(Content(), QStringLiteral("PrintAdvancedView"))); }, 5000))
        << "Ctrl+P shows the print form";
    EXPECT_TRUE(IsWithin(form, QStringLiteral("_LegacyModalDialog")));
    EXPECT_FALSE(PrintEnabled()) << "print waits for its form";
    // A second Ctrl+P while the form is open opens no second form.
    QTest::keyClick(app->MainWindow(), Qt::Key_P, Qt::ControlModifier);
    QuickWindow::ProcessEvents();
    // Counting is needed here, since a plain lookup would succeed just as well with two forms on
    // top of each other.
    EXPECT_EQ(CountShown(Content(), QStringLiteral("PrintAdvancedView")), 1);
    Shot(QStringLiteral("print-form.png"));

    Click(Shown(form, QStringLiteral("CancelButton")));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return !Shown(Content(), QStringLiteral("PrintAdvancedView")); }, 5000))
        << "cancel closes the form";
    // The dialog around the form must go too, not only the form inside it.
    EXPECT_EQ(Shown(Content(), QStringLiteral("_LegacyModalDialog")), nullptr);
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return PrintEnabled(); }, 5000));

    QTest::keyClick(app->MainWindow(), Qt::Key_P, Qt::ControlModifier);
    // The pointer is assigned anew, because the form found earlier was closed and must not be used
    // again.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return (form = Shown(Content(), QStringLiteral("PrintAdvancedView"))); }, 5000))
        << "a second Ctrl+P shows the form again";
    Click(Shown(form, QStringLiteral("CancelButton")));
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return !Shown(Content(), QStringLiteral("PrintAdvancedView")); }, 5000));
}

// Takes the same path from the page menu to the stored note as the test in ModalLayerRoadTest, but
// enters the text through the keyboard, so it also covers the focus of the form's field.
TEST_F(ModalPresenterRoadTest, InsertNoteFromThePageMenuShowsItsFormOverThePageAndAddsTheNoteAtThePointersPagePoint)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
    auto pointer = app->MainWindowScope()->Resolve<Shared::Canvas::Model::UI::Pointer::ICanvasPointerState>();
    ASSERT_TRUE(WaitForFirstRender());
    // The pointer state follows the pointer onto page 1 at that point (the
    // view may still settle its zoom: the point is found again each time).
    QPointF at;
    // Each poll moves the mouse again to a freshly computed point. If the zoom changes between
    // polls, the old window position no longer lies on the same page point.
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] {
            at = WindowAt(200, 300);
            QTest::mouseMove(app->MainWindow(), at.toPoint());
            const auto p = pointer->PageCoordinate();
            return pointer->PageNumber() == 1 && std::abs(p.X() - 200) < 3 && std::abs(p.Y() - 300) < 3;
        },
        10000));
    // Read before the right click, since the later click on the submit button takes the pointer
    // elsewhere.
    const auto pagePoint = pointer->PageCoordinate();

    QTest::mouseClick(app->MainWindow(), Qt::RightButton, Qt::NoModifier, at.toPoint());
    // The menu's "Insert note" entry.
    QObject* note = nullptr;
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] {
            auto* view = FindItem(Content(), QStringLiteral("DocumentView"));
            // The view may not exist yet on an early poll; the entry then stays null and the
            // condition is simply tried again.
            note = view ? view->findChild<QObject*>(QStringLiteral("InsertOrManageNoteEntry"), Qt::FindChildrenRecursively)
                        : nullptr;
            return note && note->property("visible").toBool() && note->property("enabled").toBool();
        },
        5000))
        << "the page menu opens with its note entry";
    ASSERT_TRUE(QMetaObject::invokeMethod(note, "triggered"));

    QQuickItem* form = nullptr;
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return (form = Shown(Content(), QStringLiteral("LegacyTextForm"))); }, 5000))
        << "the note's form shows";
    EXPECT_TRUE(IsWithin(form, QStringLiteral("_LegacyModalDialog")));
    // An item's own rectangle starts at 0, 0, so form and viewer are both brought into scene
    // coordinates before they are tested for overlap.
    const QRectF formArea = form->mapRectToScene(QRectF(0, 0, form->width(), form->height()));
    const QRectF viewerArea = Viewer()->mapRectToScene(QRectF(0, 0, Viewer()->width(), Viewer()->height()));
    EXPECT_TRUE(viewerArea.intersects(formArea)) << "over the page";
    // The keys go into the note's field, not to the page behind it.
    auto* field = Shown(form, QStringLiteral("FormText"));
    ASSERT_NE(field, nullptr);
    // This must hold before typing starts, because key events go to whatever has the focus. A
    // fatal check stops the test here instead of sending the letters to the page.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return field->hasActiveFocus(); }, 5000)) << "the field takes the keys";
    // Each character is a press and release of its own sent to the window, so it takes the route
    // of real typing, unlike setting the text property.
    for (const char key : std::string("Check this figure"))
        QTest::keyClick(app->MainWindow(), key);
    // Reading the whole text back shows that no letter or space was lost or taken as a shortcut on
    // the way.
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("Check this figure"));
    Click(Shown(form, QStringLiteral("SubmitButton")));

    const auto page = Workspace().ActiveContextDoc()->Document()->GetPage(1);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return page->GetAnnotationCount() == 1; }, 10000)) << "the note is added";
    const auto added = page->GetAllAnnotations().front();
    EXPECT_EQ(added->Type(), Shared::Document::Annotations::AnnotationType::Note);
    EXPECT_EQ(added->Contents(), QStringLiteral("Check this figure"));
    // The note must cover the point of the right click, with a margin of 1, wherever the form
    // itself was shown.
    EXPECT_TRUE(added->Bounds().Contains(pagePoint, 1)) << "at the pointer's page point";
    EXPECT_EQ(Shown(Content(), QStringLiteral("LegacyTextForm")), nullptr);
}

// A window made with several tabs showed the last of them.
TEST_F(ModalPresenterRoadTest, ANewWindowWithTwoTabsShowedTheLastInsteadOfTheFirst)
{
    const QString second = root.filePath(QStringLiteral("Second.pdf"));
    Write(second, kit_test::text_pdf(1));
    // The two paths are opened in the order given, and the main window must reach two tabs before
    // they can be handed on.
    ASSERT_NO_FATAL_FAILURE(Start({DocumentPath(), second}));
    using HostCollection = Shared::Types::Collections::ObservableCollection<std::shared_ptr<Services::IDocumentHost>>;
    // The collection is resolved by a service key as well as by its type.
    auto mainTabs = app->MainWindowScope()->Resolve<HostCollection>(
        Shared::Services::DependencyInjection::ServiceKeys::DocumentHosts);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return mainTabs->Count() == 2; }, 10000));
    // The list holds shared pointers of its own, so both hosts stay alive while they change
    // windows and can still be compared afterwards.
    const QList<std::shared_ptr<Services::IDocumentHost>> moved{mainTabs->At(0), mainTabs->At(1)};

    // The cast gives the implementation class, through which the test reaches the new window's
    // scope.
    auto windows = std::dynamic_pointer_cast<Services::WindowManagement::WindowManagementService>(
        app->Container()->Resolve<Services::WindowManagement::IWindowManagementService>());
    ASSERT_TRUE(windows);
    ASSERT_TRUE(WaitFor(windows->ShowNewWindow(moved)));
    ASSERT_EQ(windows->WindowCount(), 2);
    const auto mainFacade = app->MainWindowScope()->Resolve<Services::WindowManagement::IApplicationWindowFacade>();
    std::shared_ptr<Services::WindowManagement::IApplicationWindowFacade> other;
    // The count was just checked to be 2, so exactly one facade differs from the main window's.
    for (const auto& facade : windows->Windows()) {
        if (facade != mainFacade)
            other = facade;
    }
    ASSERT_TRUE(other);
    auto scope = windows->ScopeOf(other.get());
    ASSERT_TRUE(scope);
    auto workspace = scope->Resolve<Views::Workspace::WorkspaceViewModel>();
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return workspace->DocumentHost() != nullptr; }, 10000));
    // Both hosts went into the new window, so only a comparison with the first tells the right tab
    // from the last one; a check for any host would pass with either.
    EXPECT_EQ(workspace->DocumentHost(), moved[0]);
}

// Changes state in the second window and checks that the first does not follow, then looks for the
// second window's modal regions and closes it.
TEST_F(ModalPresenterRoadTest, ASecondWindowHasItsOwnToolbarStateAndModalLayers)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
    auto windows = std::dynamic_pointer_cast<Services::WindowManagement::WindowManagementService>(
        app->Container()->Resolve<Services::WindowManagement::IWindowManagementService>());
    ASSERT_TRUE(windows);
    auto newWindows = app->MainWindowScope()->Resolve<Services::WindowManagement::INewWindowService>();
    ASSERT_TRUE(WaitFor(newWindows->TryCreateNewWindow()));
    ASSERT_EQ(windows->WindowCount(), 2);
    const auto mainFacade = app->MainWindowScope()->Resolve<Services::WindowManagement::IApplicationWindowFacade>();
    std::shared_ptr<Services::WindowManagement::IApplicationWindowFacade> other;
    for (const auto& facade : windows->Windows()) {
        if (facade != mainFacade)
            other = facade;
    }
    ASSERT_TRUE(other);
    auto first = app->MainWindowScope();
    auto second = windows->ScopeOf(other.get());
    ASSERT_TRUE(second);

    using Shared::Canvas::Tools::Model::KvPdfToolType;
    auto firstUI = first->Resolve<AppData::UI::AppModelUI>();
    auto secondUI = second->Resolve<AppData::UI::AppModelUI>();
    // Taken before the second window changes its tool, as the value the first window must still
    // have at the end.
    const auto firstTool = firstUI->CurrentTool();
    auto secondWorkspace = second->Resolve<Views::Workspace::WorkspaceViewModel>();
    secondWorkspace->CommandSelectSpecificTool.Execute(static_cast<int>(KvPdfToolType::Snapshot));
    // The current tool can be null, so it is checked before its type is read.
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] { return secondUI->CurrentTool() && secondUI->CurrentTool()->Type() == KvPdfToolType::Snapshot; }, 5000))
        << "the tool is chosen in the second window";
    EXPECT_EQ(firstUI->CurrentTool(), firstTool) << "the first window keeps its tool";

    // The toolbar, chrome and pointer state are each window's own.
    auto firstToolbar = first->Resolve<AppData::UI::IToolbarState>();
    auto secondToolbar = second->Resolve<AppData::UI::IToolbarState>();
    // Fatal, because with one shared toolbar state the check that follows would say nothing about
    // separate windows.
    ASSERT_NE(firstToolbar, secondToolbar);
    secondToolbar->SetIsEditToolOpen(true);
    EXPECT_FALSE(firstToolbar->IsEditToolOpen());
    EXPECT_NE(first->Resolve<AppData::Chrome::AppChromeState>(), second->Resolve<AppData::Chrome::AppChromeState>());
    using Shared::Canvas::Model::UI::Pointer::ICanvasPointerState;
    EXPECT_NE(first->Resolve<ICanvasPointerState>(), second->Resolve<ICanvasPointerState>());

    // The second window shows its own modal layers.
    auto* window = dynamic_cast<Services::WindowManagement::ApplicationWindowFacade&>(*other).Window();
    ASSERT_TRUE(window);
    // The regions are searched for by name with nothing open in them: the window must have them
    // ready before its first form arrives.
    for (const char* region : {"_ModalViewPlaceholder", "_LegacyModalDialog", "_ContextTipPlaceholder", "ModalLayer"})
        EXPECT_NE(FindItem(window->contentItem(), QString::fromLatin1(region)), nullptr) << region;
    WaitFor(other->Close());
    // Waits for the count to drop back to the main window alone, since the window may leave the
    // list after its close call has finished.
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return windows->WindowCount() == 1; }, 10000));
}

// A form of a kind the window has no view for.
class ViewlessForm final : public Services::IDialogOperation
{
public:
    Shared::Types::Async::SharedTask<void> Task() const override { return _done.Task(); }
    // Ends the task with a cancellation error, so whoever waits on it gets an exception and not a
    // normal result. Only the first call has an effect; TrySetException leaves a finished task as
    // it is.
    void Cancel() override
    {
        _done.TrySetException(std::make_exception_ptr(Shared::Types::Async::OperationCanceledException()));
    }

private:
    // Nothing but Cancel completes this source, so a finished task proves that the form was
    // cancelled.
    Shared::Types::Async::TaskCompletionSource<void> _done;
};

// Covers two ways a form can end without an answer: no view exists for its kind, or its window
// closes. In both cases the waiting caller must be released, and the main window's queue must keep
// working.
TEST_F(ModalPresenterRoadTest, AFormThatCannotShowOrWhoseWindowClosesEndsCancelledAndTheQueueMovesOn)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
    auto queue = app->MainWindowScope()->Resolve<Services::ILegacyModalService>();
    auto viewless = std::make_shared<ViewlessForm>();
    auto print = std::make_shared<Views::Modals::PrintAdvancedViewModel>();
    // The form without a view goes in first, so the print form behind it can appear only if the
    // queue gets past it.
    queue->Enqueue(viewless);
    queue->Enqueue(print);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Shown(Content(), QStringLiteral("PrintAdvancedView")) != nullptr; }, 5000))
        << "the next form shows";
    // No wait is needed: the print form is already showing, so the one ahead of it must have
    // ended.
    ASSERT_TRUE(viewless->Task().IsCompleted());
    // Waiting on the task rethrows the error stored in it, which tells a cancellation from a
    // normal end.
    EXPECT_THROW(WaitFor(viewless->Task()), Shared::Types::Async::OperationCanceledException) << "its caller is told";
    // Cancelling from the model takes the view away too, and leaves the main window free for the
    // last step of the test.
    print->Cancel();
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return !Shown(Content(), QStringLiteral("PrintAdvancedView")); }, 5000));

    // A window closed while its form is open.
    auto windows = app->Container()->Resolve<Services::WindowManagement::IWindowManagementService>();
    auto management = std::dynamic_pointer_cast<Services::WindowManagement::WindowManagementService>(windows);
    ASSERT_TRUE(management);
    ASSERT_TRUE(WaitFor(app->MainWindowScope()->Resolve<Services::WindowManagement::INewWindowService>()->TryCreateNewWindow()));
    const auto mainFacade = app->MainWindowScope()->Resolve<Services::WindowManagement::IApplicationWindowFacade>();
    std::shared_ptr<Services::WindowManagement::IApplicationWindowFacade> other;
    for (const auto& facade : management->Windows()) {
        if (facade != mainFacade)
            other = facade;
    }
    ASSERT_TRUE(other);
    // This pointer is only for use while the second window is open; nothing touches it after the
    // close below.
    auto* window = dynamic_cast<Services::WindowManagement::ApplicationWindowFacade&>(*other).Window();
    // The test holds the form by a shared pointer of its own, so its task and answer can still be
    // read once the window is gone.
    auto waiting = std::make_shared<Views::Modals::PrintAdvancedViewModel>();
    management->ScopeOf(other.get())->Resolve<Services::ILegacyModalService>()->Enqueue(waiting);
    // The form must be on screen before the window closes, or the test would cover a form still
    // waiting in the queue.
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] { return Shown(window->contentItem(), QStringLiteral("PrintAdvancedView")) != nullptr; }, 5000));
    WaitFor(other->Close());
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return waiting->Task().IsCompleted(); }, 10000)) << "the form ends";
    // The answer reports the cancellation as well, so a caller waiting for print settings does not
    // mistake the closed window for a choice.
    EXPECT_THROW(WaitFor(waiting->Answer()), Shared::Types::Async::OperationCanceledException);

    // The main window's queue still shows its forms.
    QTest::keyClick(app->MainWindow(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return Shown(Content(), QStringLiteral("PrintAdvancedView")) != nullptr; }, 5000));
}

// Tries a wrong password and then the right one in the same prompt, checking along the way the
// texts, the focus and what a screen reader is given.
TEST_F(ModalPresenterRoadTest, ThePasswordPromptSaysWhatItAsksOpensOnEnterAndReadsOutAWrongPassword)
{
    // The file gets separate user and owner passwords; the test opens it with the user one.
    const auto encrypted = kit_test::encrypted_pdf(4 /* AES 128 */, "user", "owner");
    const QString path = root.filePath(QStringLiteral("Locked.pdf"));
    // The length is passed explicitly, so zero bytes inside the encrypted file do not cut it
    // short.
    Write(path, QByteArray(reinterpret_cast<const char*>(encrypted.data()), static_cast<qsizetype>(encrypted.size())));
    ASSERT_NO_FATAL_FAILURE(Start({path}));
    QQuickItem* field = nullptr;
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return (field = Shown(Content(), QStringLiteral("PasswordField"))); }, 10000))
        << "the prompt shows";
    auto* prompt = Shown(Content(), QStringLiteral("PasswordPrompt"));
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->property("text").toString(),
              QStringLiteral("This document is protected. Enter its password to open it."));
    EXPECT_EQ(Shown(Content(), QStringLiteral("PasswordLabel"))->property("text").toString(), QStringLiteral("Password"));
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return field->hasActiveFocus(); }, 5000)) << "the field takes the keys";
    Shot(QStringLiteral("password-prompt.png"));

    Type(QStringLiteral("wrong"));
    QTest::keyClick(app->MainWindow(), Qt::Key_Return);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Shown(Content(), QStringLiteral("PasswordError")) != nullptr; }, 10000))
        << "Enter tries the password";
    // With the focus kept, the next attempt can be typed at once, as the test does below without
    // clicking the field.
    EXPECT_TRUE(field->hasActiveFocus()) << "a wrong password keeps the field focused";
    // Qt keeps ownership of the interface, so it is not deleted here. It is null when the item
    // offers no accessibility.
    auto* accessible = QAccessible::queryAccessibleInterface(field);
    ASSERT_NE(accessible, nullptr);
    // The error must be part of the focused field's accessible name, because a screen reader reads
    // that name and might not reach a separate error label.
    EXPECT_TRUE(accessible->text(QAccessible::Name).contains(QStringLiteral("Wrong password")))
        << accessible->text(QAccessible::Name).toStdString();

    // Clears the failed attempt first. Text left in the field would join the new input, giving
    // "wronguser" instead of "user".
    field->setProperty("text", QString());
    Type(QStringLiteral("user"));
    QTest::keyClick(app->MainWindow(), Qt::Key_Return);
    EXPECT_TRUE(QuickWindow::WaitUntil([this] { return Workspace().IsDocumentReady(); }, 10000)) << "the right one opens";
}

} // namespace

} // namespace modal_presenter_road_test
} // namespace Kestrova::App
