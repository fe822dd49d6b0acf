// The whole application in this process over a small PDF: a modal with a
// second content pushed onto it, the note form over the page, and a
// confirmation answered by its buttons.
#include "WholeAppRoad.h"

#include "Kv.App/Services/IDialogService.h"
#include "Kv.App/Services/ManagedDialogManager.h"
#include "Kv.App/Services/Modal/ModalViewManager.h"
#include "Kv.DataModel/AppData/UI/Display/ActiveScreenState.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

namespace Kestrova::App {
namespace modal_layer_road_test {

namespace {

using Kestrova::Testing::QuickWindow;
using Kestrova::Testing::WaitFor;
using Services::AppLaunch::CommandLineActivation;

// Drives the running application with keys and clicks, then reads the outcome from the visible
// item tree and from the tasks that the services return. Each test starts with the document loaded
// and resolves its services from the main window's scope, so it talks to the same modal and dialog
// layers the window shows. Showing and closing happen over several turns of the event loop, so
// nearly every step waits for a condition before the next one acts. Panel is the stand-alone
// content that the stacked modal test shows twice under different names.
class ModalLayerRoad : public whole_app_road::WholeAppRoad
{
protected:
    void SetUp() override
    {
        // Screenshots show the modal at full strength.
        Services::Modal::ModalViewManager::SetDefaultFadeDuration(0);
        // Both fade defaults are set before the base SetUp, so they already hold when the base
        // class prepares the application.
        Services::ManagedDialogManager::SetDefaultFadeDuration(0);
        WholeAppRoad::SetUp();
    }
};

// Content of a modal: a panel with a name of its own.
class Panel final : public Services::Modal::IModalContent, public Services::Modal::IModalHasBackNavigationName
{
public:
    // The one name serves three purposes: the tests find the item by it as object name, the panel
    // shows it as its caption, and the modal layer reads it as the back navigation name.
    Panel(QQmlEngine& engine, const QString& name) : _name(name)
    {
        QQmlComponent component(&engine);
        // The QML is compiled from memory. The alias puts the inner label's text on the root item,
        // which lets setProperty("caption") reach it from C++.
        component.setData("import QtQuick\nRectangle { implicitWidth: 420; implicitHeight: 260; color: \"#fafafa\"\n"
                          "  property alias caption: label.text\n  Text { id: label; anchors.centerIn: parent; font.pixelSize: 18 } }",
                          QUrl(QStringLiteral("qrc:/modal-layer-road-panel.qml")));
        // create() hands ownership to the caller. If the QML fails to compile or its root is no
        // QQuickItem, the cast gives null, the setup below is skipped and Item() returns null.
        _item.reset(qobject_cast<QQuickItem*>(component.create()));
        if (_item) {
            _item->setObjectName(name);
            _item->setProperty("caption", name);
        }
    }
    // A borrowed pointer: the Panel keeps ownership, so the item lives only as long as the Panel
    // does.
    QQuickItem* Item() const override { return _item.get(); }
    QString BackNavigationName() const override { return _name; }

private:
    QString _name;
    std::unique_ptr<QQuickItem> _item;
};

// Walks the levels of one modal: the second content goes on top of the first, back returns to the
// first, the shortcut list goes on top and comes off again, and Escape at the first level ends the
// modal.
TEST_F(ModalLayerRoad, ASecondModalShowsTheBackButtonAndEscapeCloses)
{
    // A fatal assertion inside a helper only leaves that helper. The wrapper makes it end the test
    // too, before anything uses an application that did not start.
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
    ASSERT_TRUE(WaitForFirstRender());
    auto modals = app->MainWindowScope()->Resolve<Services::Modal::IModalService>();
    auto shown = modals->ShowModal(std::make_shared<Panel>(*engine, QStringLiteral("Apply to pages")), false);
    auto pushed = modals->ShowModal(std::make_shared<Panel>(*engine, QStringLiteral("Page range")), false);
    QQuickItem* back = nullptr;
    // The condition assigns as well as tests, so the item found by the successful poll is still in
    // the variable after the wait.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return (back = Shown(Content(), QStringLiteral("ModalBackButton"))); }, 5000))
        << "the pushed modal offers the way back";
    // The button names the level it leads back to, not the one on top: with "Page range" showing
    // it reads "Apply to pages".
    EXPECT_EQ(back->property("text").toString(), "Apply to pages");
    EXPECT_TRUE(IsWithin(back, QStringLiteral("ModalViewContainer"))) << "in the window's modal container";
    ASSERT_NE(Shown(Content(), QStringLiteral("Page range")), nullptr);
    QuickWindow::ProcessEvents();
    Shot(QStringLiteral("modal-frame-back.png"));

    Click(back);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Shown(Content(), QStringLiteral("Apply to pages")) != nullptr; }, 5000));
    // The frame's own keys: the shortcuts key lists the shortcuts as its next level.
    QTest::keyClick(app->MainWindow(), Qt::Key_Question, Qt::ShiftModifier);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Shown(Content(), QStringLiteral("KeyboardShortcutsView")) != nullptr; }, 5000))
        << "the shortcut list shows in the frame";
    // The button is looked up again, since the earlier pointer was found for a level that has been
    // left.
    Click(Shown(Content(), QStringLiteral("ModalBackButton")));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Shown(Content(), QStringLiteral("Apply to pages")) != nullptr; }, 5000));
    QTest::keyClick(app->MainWindow(), Qt::Key_Escape);
    // This is the first content's task. It stays open while other levels come and go above it and
    // completes when the modal itself closes.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return shown.IsCompleted(); }, 5000)) << "Escape closes the modal";
    // The task's completion and the removal of the view are separate events, so the view gets a
    // wait of its own.
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return !Shown(Content(), QStringLiteral("ClosableModalView")); }, 5000));
}

TEST_F(ModalLayerRoad, InsertNoteFromThePageMenuShowsItsFormOverThePageAndAddsTheNoteAtThePointersPagePoint)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
    auto pointer = app->MainWindowScope()->Resolve<Shared::Canvas::Model::UI::Pointer::ICanvasPointerState>();
    ASSERT_TRUE(WaitForFirstRender());
    // The pointer state follows the pointer onto page 1 at that point (the
    // view may still settle its zoom: the point is found again each time).
    QPointF at;
    // The point is rounded to whole window pixels, so the page coordinate comes back only near the
    // target. An x of 202.5 passes, 203 does not.
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] {
            at = WindowAt(200, 300);
            QTest::mouseMove(app->MainWindow(), at.toPoint());
            const auto p = pointer->PageCoordinate();
            return pointer->PageNumber() == 1 && std::abs(p.X() - 200) < 3 && std::abs(p.Y() - 300) < 3;
        },
        10000));
    // The coordinate really reached is kept, not the nominal 200, 300, and it is read before later
    // clicks move the pointer to the form.
    const auto pagePoint = pointer->PageCoordinate();

    QTest::mouseClick(app->MainWindow(), Qt::RightButton, Qt::NoModifier, at.toPoint());
    // The menu's "Insert note" entry.
    QObject* note = nullptr;
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] {
            auto* view = FindItem(Content(), QStringLiteral("DocumentView"));
            // The entry is searched for as a plain QObject below the view. Finding it is not
            // enough, so it must also be visible and enabled, which shows that the menu is open
            // and the action available.
            note = view ? view->findChild<QObject*>(QStringLiteral("InsertOrManageNoteEntry"), Qt::FindChildrenRecursively)
                        : nullptr;
            return note && note->property("visible").toBool() && note->property("enabled").toBool();
        },
        5000))
        << "the page menu opens with its note entry";
    // Raises the entry's signal by name instead of clicking it. The call returns false if the
    // entry has no such method.
    ASSERT_TRUE(QMetaObject::invokeMethod(note, "triggered"));

    QQuickItem* form = nullptr;
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return (form = Shown(Content(), QStringLiteral("LegacyTextForm"))); }, 5000))
        << "the note's form shows";
    EXPECT_TRUE(IsWithin(form, QStringLiteral("_LegacyModalDialog")));
    // Both rectangles are mapped to scene coordinates, because each item's own rectangle starts at
    // 0, 0 and the two could not be compared.
    const QRectF formArea = form->mapRectToScene(QRectF(0, 0, form->width(), form->height()));
    const QRectF viewerArea = Viewer()->mapRectToScene(QRectF(0, 0, Viewer()->width(), Viewer()->height()));
    EXPECT_TRUE(viewerArea.intersects(formArea)) << "over the page";
    Shown(form, QStringLiteral("FormText"))->setProperty("text", QStringLiteral("Check this figure"));
    QuickWindow::ProcessEvents();
    Shot(QStringLiteral("legacy-form-text-entry.png"));
    Click(Shown(form, QStringLiteral("SubmitButton")));

    const auto page = Workspace().ActiveContextDoc()->Document()->GetPage(1);
    // Exactly one annotation is expected, which relies on page 1 having none at the start.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return page->GetAnnotationCount() == 1; }, 10000)) << "the note is added";
    const auto added = page->GetAllAnnotations().front();
    EXPECT_EQ(added->Type(), Shared::Document::Annotations::AnnotationType::Note);
    EXPECT_EQ(added->Contents(), QStringLiteral("Check this figure"));
    // The margin of 1 allows for a small difference between the stored bounds and the pointer's
    // coordinate.
    EXPECT_TRUE(added->Bounds().Contains(pagePoint, 1)) << "at the pointer's page point";
    EXPECT_EQ(Shown(Content(), QStringLiteral("LegacyTextForm")), nullptr);
}


TEST_F(ModalLayerRoad, TheBookmarkFormOpensAtTheCurrentPageInTheModalLayerAndItsSubmitCallsBackAndCloses)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
    auto modals = app->MainWindowScope()->Resolve<Services::Modal::IModalService>();
    // Every call adds an entry, so the comparison at the end also proves that the callback ran
    // exactly once.
    QStringList created;
    auto shown = modals->ShowAddBookmarkModal(
        [&created](QString title, std::uint32_t page) {
            created << QStringLiteral("%1@%2").arg(title).arg(page);
            // The returned task is already complete, so the form has nothing left to wait for
            // after its submit.
            Shared::Types::Async::TaskCompletionSource<void> done;
            done.TrySetResult();
            return done.Task();
        },
        QStringLiteral("Results"), 2, 2, QStringLiteral("Create"));
    QQuickItem* title = nullptr;
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return (title = Shown(Content(), QStringLiteral("BookmarkTitleTextBox"))); }, 5000))
        << "the form shows";
    EXPECT_TRUE(IsWithin(title, QStringLiteral("ModalViewContainer")));
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return title->hasActiveFocus(); }, 5000)) << "the title box has the keys";
    auto* pages = Shown(Content(), QStringLiteral("PagesBox"));
    ASSERT_NE(pages, nullptr);
    // The page opens at 2 and its upper limit is 2 as well, so the form starts at the end of its
    // range.
    EXPECT_EQ(pages->property("value").toInt(), 2);
    EXPECT_EQ(pages->property("to").toInt(), 2);
    // The keys land after the preset title: "Results" becomes "Results one", and with page 2 the
    // callback records "Results one@2".
    Type(QStringLiteral(" one"));
    QuickWindow::ProcessEvents();
    Shot(QStringLiteral("bookmark-form.png"));
    Click(Shown(Content(), QStringLiteral("SubmitButton")));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return shown.IsCompleted(); }, 5000)) << "the submit closes the modal";
    EXPECT_EQ(created, QStringList{QStringLiteral("Results one@2")});
}

TEST_F(ModalLayerRoad, AConfirmationOverTheDocumentAnswersWithTheButtonPressed)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
    ASSERT_TRUE(WaitForFirstRender());
    auto dialogs = app->MainWindowScope()->Resolve<Services::IDialogService>();
    struct Row { const char* button; bool answer; };
    // One round for each button: the second, "Keep", must answer false and the first, "Delete",
    // true. Each round asks with a new dialog.
    for (const Row row : {Row{"OptionButton2", false}, Row{"OptionButton1", true}}) {
        auto asked = dialogs->Show2ButtonConfirmation(QStringLiteral("Delete page"), QStringLiteral("Delete page 1?"),
                                                      QStringLiteral("Delete"), QStringLiteral("Keep"));
        QQuickItem* button = nullptr;
        // The button must be enabled as well as visible, or the click could come before the dialog
        // accepts it.
        ASSERT_TRUE(QuickWindow::WaitUntil(
            [&] { return (button = Shown(Content(), QString::fromLatin1(row.button))) && button->isEnabled(); }, 10000))
            << row.button;
        EXPECT_TRUE(IsWithin(button, QStringLiteral("ManagedDialogViewContainer"))) << "in the window's dialog layer";
        EXPECT_EQ(button->property("text").toString(), row.answer ? "Delete" : "Keep");
        Click(button);
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return asked.IsCompleted(); }, 10000)) << row.button;
        EXPECT_EQ(WaitFor(asked), row.answer) << row.button;
        // Waiting for the dialog to go keeps the next round from finding the buttons of this one.
        EXPECT_TRUE(QuickWindow::WaitUntil([&] { return !Shown(Content(), QStringLiteral("ManagedDialog")); }, 10000))
            << "the dialog goes once answered";
    }
}

// A confirmation holds the window's keys: the workspace's settings key does
// nothing behind it, Esc answers it with no choice, and then the settings
// key works again.
TEST_F(ModalLayerRoad, AConfirmationHoldsTheKeysAndEscapeAnswersIt)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
    ASSERT_TRUE(WaitForFirstRender());
    auto screen = app->MainWindowScope()->Resolve<AppData::UI::ActiveScreenState>();
    auto dialogs = app->MainWindowScope()->Resolve<Services::IDialogService>();
    auto asked = dialogs->Show2ButtonConfirmation(QStringLiteral("Delete page"), QStringLiteral("Delete page 1?"),
                                                  QStringLiteral("Delete"), QStringLiteral("Keep"));
    // The keys are pressed only once the dialog is ready; earlier, the settings key could still
    // reach the workspace.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        auto* button = Shown(Content(), QStringLiteral("OptionButton1"));
        return button && button->isEnabled();
    }, 10000));
    // The settings key asks for its modal as it is pressed.
    QTest::keyClick(app->MainWindow(), Qt::Key_K, Qt::ControlModifier);
    QuickWindow::ProcessEvents();
    EXPECT_EQ(screen->ActiveModalView(), nullptr) << "the workspace's keys do not act behind the dialog";
    EXPECT_FALSE(asked.IsCompleted());

    QTest::keyClick(app->MainWindow(), Qt::Key_Escape);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return asked.IsCompleted(); }, 10000));
    // Escape gives false, the same value as pressing "Keep".
    EXPECT_FALSE(WaitFor(asked));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return !Shown(Content(), QStringLiteral("ManagedDialog")); }, 10000));
    QTest::keyClick(app->MainWindow(), Qt::Key_K, Qt::ControlModifier);
    QuickWindow::ProcessEvents();
    // The same key now opens its modal, which shows that the earlier null came from the dialog
    // holding the keys and not from a dead shortcut.
    EXPECT_NE(screen->ActiveModalView(), nullptr) << "the keys are back";
}

} // namespace

} // namespace modal_layer_road_test
} // namespace Kestrova::App
