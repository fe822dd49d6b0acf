// The status views in their slots of a real offscreen workspace, the
// side-menu cells and the protractor toggle, without a QML warning.
#include "Views/Workspace/WorkspaceFakes.h"
#include "Views/Workspace/WorkspaceItemFakes.h"

#include "Kv.App/Components/SingleElement/ToggleProtractorComponent.h"
#include "Kv.App/Views/Workspace/ActiveDocumentOperationManagerViewModel.h"
#include "Kv.App/Views/Workspace/Chrome/Menus/BookmarksMenuItem.h"
#include "Kv.App/Views/Workspace/Chrome/Menus/PageMenuThumbnailView.h"
#include "Kv.App/Views/Workspace/DocumentStatusViewModels.h"
#include "Kv.App/Services/DocumentHost.h"
#include "Kv.App/Views/Workspace/DocumentStatusViews.h"
#include "Kv.App/Views/Workspace/ProtractorViewModel.h"
#include "Kv.App/Views/Workspace/WorkspaceDropTarget.h"
#include "Kv.App/Views/Workspace/WorkspaceView.h"

#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"
#include "Kv.Shared.Services/Localization/Localizer.h"

#include "KvTesting/QuickWindow.h"
#include "KvTesting/SharedTaskWait.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QPointingDevice>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace Kestrova::Views::Workspace::Testing {
namespace document_status_views_test {

namespace {

using ::Kestrova::Services::DocumentOperationManager;
using ::Kestrova::Services::DocumentOperationType;
using Kestrova::Testing::QuickWindow;
using Kestrova::Testing::WaitFor;

// Qt takes a plain function as message handler, which cannot carry state, so the list and the
// previous handler are reached through globals. The list pointer is null except while a fixture is
// running.
QStringList* g_warnings = nullptr;
QtMessageHandler g_previous = nullptr;

// Collects everything except debug and info messages, then passes each message on so that it still
// reaches the previous handler's output.
void Collect(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (g_warnings && type != QtDebugMsg && type != QtInfoMsg)
        g_warnings->append(message);
    if (g_previous)
        g_previous(type, context, message);
}

// Searches depth first through the visual children, starting with the item itself, and returns the
// first match or null. Starting at a button, as with "BusyRing", keeps the search from finding a
// part of the same name elsewhere. The start item must not be null.
QQuickItem* Find(QQuickItem* under, const QString& name)
{
    if (under->objectName() == name)
        return under;
    for (auto* child : under->childItems()) {
        if (auto* found = Find(child, name))
            return found;
    }
    return nullptr;
}

// Gives each test a window and a QML engine, and fails the test when anything logged a warning
// while it ran. Derived fixtures have to call both SetUp and TearDown of this class.
class QuietWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Set before the handler is installed, so the first message already has a list to go to.
        g_warnings = &warnings;
        g_previous = qInstallMessageHandler(Collect);
    }
    void TearDown() override
    {
        // Pending events run while the handler is still installed, so a warning from deferred work
        // counts against this test.
        QuickWindow::ProcessEvents();
        // The previous handler comes back before the list pointer is cleared, and both happen
        // before the list is read.
        qInstallMessageHandler(g_previous);
        g_warnings = nullptr;
        EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
    }
    // Writes a picture into gtest's temporary folder for looking at. Its content is not compared;
    // the test fails only if saving fails.
    void Shot(const char* name)
    {
        const QString shot = QDir(QString::fromStdString(::testing::TempDir())).filePath(QString::fromLatin1(name));
        EXPECT_TRUE(window.Window->grabWindow().save(shot));
    }
    // Clicks the middle of an item through the window, so the event takes the normal delivery path
    // and an item covering the target would receive it instead. An untransformed 80 by 20 item at
    // (100, 60) is clicked at (140, 70). A null item ends this helper with a failure, but the
    // calling test goes on.
    void Click(QQuickItem* item)
    {
        ASSERT_NE(item, nullptr);
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        window.Window->grabWindow();
        QTest::mouseClick(window.Window.get(), Qt::LeftButton, {}, centre.toPoint());
        QuickWindow::ProcessEvents();
    }

    QStringList warnings;
    QuickWindow window{800, 500};
    // Declared last, so it is destroyed first, before the window. Items made by the engine should
    // therefore be gone by the end of TearDown.
    QQmlEngine engine;
};

// Builds a workspace view in the window and fills its slots with the status views. The tests drive
// the models or the workspace and then look at the items by name. Models and views meet through
// shared pointers, so a change made by a test reaches the object the view shows.
class DocumentStatusViewsTest : public QuietWindowTest
{
protected:
    void SetUp() override
    {
        // Comes first, so warnings from loading the workspace's QML are collected as well.
        QuietWindowTest::SetUp();
        viewModel = w.MakeViewModel();
        WaitFor(viewModel->Activate());
        view = std::make_unique<WorkspaceView>(viewModel, engine);
        view->Root()->setParentItem(window.Root());
        // Same size as the window and placed at its origin, so window coordinates can be used
        // directly as coordinates of the view.
        view->Root()->setSize(QSizeF(800, 500));
        models.Loading = std::make_shared<LoadingViewModel>();
        models.Converting = std::make_shared<ConvertingViewModel>(ui);
        models.Unavailable = std::make_shared<UnavailableViewModel>(login, [this] { ++closes; });
        // The refresh action returns the task of the fixture's own source, so a test decides when
        // the refresh ends.
        models.AccessDenied = std::make_shared<AccessDeniedViewModel>([this] { return refresh.Task(); },
                                                                      [this] { ++closes; });
        models.Migrating = std::make_shared<DocumentMigratingViewModel>(std::make_shared<FakeNavigation>(),
                                                                        [this] { ++closes; });
        models.Operation = std::make_shared<ActiveDocumentOperationManagerViewModel>(ui, [this] { ++closes; });
        // Needs the view's root, where the slots are, and the models, so it comes after both.
        statusViews = std::make_unique<DocumentStatusViews>(engine, view->Root(), models);
        QuickWindow::ProcessEvents();
    }
    void TearDown() override
    {
        // Taken down in reverse of the setup: the status views sit in the view's slots, and the
        // view was made from the view model. The base class comes last, so that warnings raised by
        // the teardown itself still count.
        statusViews.reset();
        view.reset();
        viewModel.reset();
        QuietWindowTest::TearDown();
    }
    // Slots are found by object name in the live view, so a name the view does not have gives
    // null.
    QQuickItem* Slot(const char* name) const { return Find(view->Root(), QString::fromLatin1(name)); }

    WorkspaceWindow w;
    std::shared_ptr<WorkspaceViewModel> viewModel;
    std::unique_ptr<WorkspaceView> view;
    std::shared_ptr<::Kestrova::Services::InlineUIThreadService> ui =
        std::make_shared<::Kestrova::Services::InlineUIThreadService>();
    std::shared_ptr<FakeLogin> login = std::make_shared<FakeLogin>();
    TaskCompletionSource<void> refresh;
    // One counter for the close actions of four models; a value of 1 after a click means one close
    // in total, whichever model ran it.
    int closes = 0;
    DocumentStatusViewModels models;
    std::unique_ptr<DocumentStatusViews> statusViews;
};

TEST_F(DocumentStatusViewsTest, EachViewSitsInItsSlot)
{
    const char* slotNames[] = {DocumentStatusViews::LoadingSlot,     DocumentStatusViews::ConvertingSlot,
                           DocumentStatusViews::UnavailableSlot, DocumentStatusViews::AccessDeniedSlot,
                           DocumentStatusViews::MigratingSlot,   DocumentStatusViews::OperationSlot};
    for (const char* slot : slotNames) {
        // This test shows no slot itself and still expects a view, so the lookup has to be able to
        // produce one.
        auto* placed = statusViews->ViewIn(QString::fromLatin1(slot));
        ASSERT_NE(placed, nullptr) << slot;
        EXPECT_EQ(placed->parentItem(), Slot(slot)) << slot;
    }
    EXPECT_EQ(statusViews->ViewIn(QStringLiteral("Nowhere")), nullptr);
}

// A view is made when it is first shown, not before: most starts show none.
TEST_F(DocumentStatusViewsTest, EachViewIsMadeWhenItsSlotFirstShowsIt)
{
    auto host = std::make_shared<StatusHost>(QStringLiteral("Budget.xlsx"));
    // The returned function copies the slot name pointer, because it runs long after this call's
    // parameter is gone.
    const auto showSlot = [&](const char* slot) { return [this, slot] { Slot(slot)->setVisible(true); }; };
    const std::pair<const char*, std::function<void()>> cases[] = {
        {DocumentStatusViews::LoadingSlot, showSlot(DocumentStatusViews::LoadingSlot)},
        {DocumentStatusViews::ConvertingSlot,
         [&] {
             // This slot is shown through its model instead of directly: a host that is already
             // converting is handed over.
             host->SetConverting(true);
             models.Converting->SetDocumentHost(host);
         }},
        {DocumentStatusViews::UnavailableSlot, showSlot(DocumentStatusViews::UnavailableSlot)},
        {DocumentStatusViews::AccessDeniedSlot, showSlot(DocumentStatusViews::AccessDeniedSlot)},
        {DocumentStatusViews::MigratingSlot, showSlot(DocumentStatusViews::MigratingSlot)},
        {DocumentStatusViews::OperationSlot, showSlot(DocumentStatusViews::OperationSlot)},
    };
    for (const auto& [slot, show] : cases) {
        // Adds the slot's name to any failure in this round, since the expectations are the same
        // for all cases.
        SCOPED_TRACE(slot);
        const auto before = Slot(slot)->childItems();
        show();
        QuickWindow::ProcessEvents();
        // The children are read before the lookup below. In the other order the lookup could make
        // the view itself, and the test would no longer prove that showing the slot did.
        const auto after = Slot(slot)->childItems();
        auto* view = statusViews->ViewIn(QString::fromLatin1(slot));
        ASSERT_NE(view, nullptr);
        // The two lists are snapshots of item pointers: the view is absent from the first and
        // present in the second, so it was made in between.
        EXPECT_FALSE(before.contains(view));
        EXPECT_TRUE(after.contains(view)) << "made once shown, not by the lookup";
    }
}

TEST_F(DocumentStatusViewsTest, TheConvertingViewShowsTheHostAndItsFailure)
{
    auto* converting = statusViews->ViewIn(QString::fromLatin1(DocumentStatusViews::ConvertingSlot));
    // The lookup returned the view without a host being set, so the view exists while hidden and
    // its fallback values can be read.
    EXPECT_FALSE(converting->isVisible());
    EXPECT_TRUE(converting->property("isConverting").toBool())
        << "without a host the converting parts fall back to visible";
    EXPECT_EQ(converting->property("displayName").toString(), "");
    auto host = std::make_shared<StatusHost>(QStringLiteral("Budget.xlsx"));
    host->SetConverting(true);
    models.Converting->SetDocumentHost(host);
    QuickWindow::ProcessEvents();
    EXPECT_TRUE(converting->isVisible());
    EXPECT_EQ(Find(converting, QStringLiteral("ConvertingFailedName"))->property("text").toString(), "Budget.xlsx");
    EXPECT_FALSE(Find(converting, QStringLiteral("ConversionFailedPanel"))->isVisible());
    Shot("ConvertingView.png");
    // The failure is set before the conversion ends, so the view has a reason to stay visible at
    // every moment in between.
    host->SetStatus(::Kestrova::Controllers::ContextResponseType::Failed);
    host->SetConverting(false);
    QuickWindow::ProcessEvents();
    EXPECT_TRUE(converting->isVisible());
    EXPECT_TRUE(Find(converting, QStringLiteral("ConversionFailedPanel"))->isVisible());
    // Visibility is swapped inside the same view: the failure panel replaces the progress text.
    EXPECT_FALSE(Find(converting, QStringLiteral("ConvertingText"))->isVisible());
    EXPECT_EQ(Find(converting, QStringLiteral("ConversionFailedText"))->property("text").toString(),
              "The conversion failed");
    Shot("ConvertingView-failed.png");

    // A PDF is not converted: its failure is a file that could not be opened.
    auto pdf = std::make_shared<StatusHost>(QStringLiteral("Broken.pdf"));
    // Format and failure are both set before the host is handed over, and it never converts. The
    // view must pick its text from the state it finds: same panel, different message.
    pdf->SetSourceDocumentFormat(::Kestrova::Enumerations::SourceDocumentFormatType::PDF);
    pdf->SetStatus(::Kestrova::Controllers::ContextResponseType::Failed);
    // The new host goes to the model of the view that is already on screen, so name and message
    // have to update in place.
    models.Converting->SetDocumentHost(pdf);
    QuickWindow::ProcessEvents();
    EXPECT_TRUE(Find(converting, QStringLiteral("ConversionFailedPanel"))->isVisible());
    EXPECT_EQ(Find(converting, QStringLiteral("ConversionFailedText"))->property("text").toString(),
              "The file could not be opened");
    EXPECT_EQ(Find(converting, QStringLiteral("ConvertingFailedName"))->property("text").toString(), "Broken.pdf");
}

TEST_F(DocumentStatusViewsTest, TheSignInButtonIsBusyWhileTheSignInRuns)
{
    // The slot shows while the workspace's flag holds; the test shows it,
    // which makes the view.
    Slot(DocumentStatusViews::UnavailableSlot)->setVisible(true);
    QuickWindow::ProcessEvents();
    auto* unavailable = statusViews->ViewIn(QString::fromLatin1(DocumentStatusViews::UnavailableSlot));
    auto* button = Find(unavailable, QStringLiteral("LoginButton"));
    ASSERT_NE(button, nullptr);
    // The gate is still open, so the sign-in started by this click stays pending and the busy ring
    // can be observed.
    Click(button);
    EXPECT_EQ(login->Calls, 1);
    EXPECT_TRUE(Find(button, QStringLiteral("BusyRing"))->isVisible());
    Shot("UnavailableView-busy.png");
    // Ends the sign-in; the events processed next let the view follow before the ring is looked at
    // again.
    login->Gate.TrySetResult();
    QuickWindow::ProcessEvents();
    EXPECT_FALSE(Find(button, QStringLiteral("BusyRing"))->isVisible());
    Click(Find(unavailable, QStringLiteral("CloseDocumentButton")));
    EXPECT_EQ(closes, 1);
}

TEST_F(DocumentStatusViewsTest, TheAccessDeniedViewFollowsTheWorkspaceAndRefreshes)
{
    const auto file = WorkspaceWindow::File("Shared.pdf");
    WaitFor(viewModel->OpenFile(file, true));
    // Losing access on the active document is what shows the slot here. The test does not touch
    // the slot's visibility, so the binding to the workspace is covered too.
    viewModel->ActiveContextDoc()->SetHasAccess(false);
    QuickWindow::ProcessEvents();
    auto* denied = statusViews->ViewIn(QString::fromLatin1(DocumentStatusViews::AccessDeniedSlot));
    EXPECT_TRUE(denied->isVisible());
    // Goes through the real button, so the click, the command and the model's busy flag are tested
    // together.
    Click(Find(denied, QStringLiteral("RefreshButton")));
    EXPECT_TRUE(models.AccessDenied->IsRefreshLoading());
    refresh.TrySetResult();
    QuickWindow::ProcessEvents();
    EXPECT_FALSE(models.AccessDenied->IsRefreshLoading());
    Shot("AccessDeniedView.png");
}

TEST_F(DocumentStatusViewsTest, TheOperationPanelListsProgressAndClosesOnceDone)
{
    // The panel is made once its slot first shows.
    auto* slot = Slot(DocumentStatusViews::OperationSlot);
    EXPECT_FALSE(slot->isVisible());
    auto upload = std::make_shared<DocumentOperationManager>(ui, DocumentOperationType::Uploading,
                                                             QStringLiteral("Uploading Plan.pdf"));
    // Set before the panel gets the operation, so the bar must start from the current progress and
    // not depend on a later change.
    upload->SetProgress(30);
    // The panel's content comes from this model, while the slot's visibility comes from the shown
    // tab. That is why the same operation is given to both, here and on the tab's host further
    // down.
    models.Operation->SetOperationManager(upload);
    QuickWindow::ProcessEvents();
    EXPECT_FALSE(slot->isVisible()) << "the panel shows while the shown tab has an operation";
    WaitFor(viewModel->OpenFile(WorkspaceWindow::File("Plan.pdf"), true));
    std::dynamic_pointer_cast<::Kestrova::Services::DocumentHost>(w.Shown())->SetOperationManager(upload);
    QuickWindow::ProcessEvents();
    auto* panel = statusViews->ViewIn(QString::fromLatin1(DocumentStatusViews::OperationSlot));
    EXPECT_TRUE(panel->isVisible());
    // The button already exists while the operation runs and is just hidden, so the pointer stays
    // usable for the click at the end.
    auto* close = Find(panel, QStringLiteral("CloseButton"));
    EXPECT_FALSE(close->isVisible());
    auto* progress = Find(panel, QStringLiteral("OperationProgress"));
    ASSERT_NE(progress, nullptr);
    // The bar takes the progress as given, 30 and not 0.3.
    EXPECT_EQ(progress->property("value").toDouble(), 30);
    Shot("OperationPanel-running.png");

    // The action and its caption make the failed row offer a further button; the action is empty
    // because the test does not press it.
    upload->SetOperationCompletedWithFailure(QStringLiteral("No space left in the cloud"), [] {},
                                             QStringLiteral("Retry"));
    QuickWindow::ProcessEvents();
    EXPECT_TRUE(close->isVisible());
    EXPECT_NE(Find(panel, QStringLiteral("FurtherActionButton")), nullptr);
    Shot("OperationPanel-failed.png");
    // After the close the panel is expected to be gone, although the test does not clear the
    // operation from the tab's host itself.
    Click(close);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(DocumentStatusViewsTest, DroppedPdfFilesOpenAsLinksAndNothingElseIsTaken)
{
    QTemporaryDir folder;
    // Creates an empty file on disk and returns its local address. The file closes on return, and
    // the folder with everything in it goes away at the end of the test.
    const auto make = [&](const QString& name) {
        QFile file(QDir(folder.path()).filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return QUrl::fromLocalFile(file.fileName());
    };
    bool builderActive = false;
    // Records the names in the order they are opened, with "*" after a name that is opened
    // selected.
    QStringList opened;
    WorkspaceDropTarget target([&] { return builderActive; },
                               [&](std::shared_ptr<Shared::Canvas::Model::Data::Storage::UserFile> file, bool select) {
                                   opened << file->Name() + (select ? QStringLiteral("*") : QString());
                               });
    view->Root()->setProperty("dropTarget", QVariant::fromValue<QObject*>(&target));
    QuickWindow::ProcessEvents();
    window.Window->grabWindow();

    // Plays one drag over the middle of the 800 by 500 window: enter, then a drop if the enter was
    // accepted or a leave if not, so each drag is finished before the next. Returns whether it was
    // accepted. The data is a local object, which is enough because sendEvent delivers before it
    // returns.
    const auto drag = [&](const QList<QUrl>& urls) {
        QMimeData data;
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(400, 250), Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(window.Window.get(), &enter);
        const bool accepted = enter.isAccepted();
        if (accepted) {
            // Copy and link are both offered, so the link expected below is the target's own
            // choice.
            QDropEvent drop(QPointF(400, 250), Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton, {});
            QCoreApplication::sendEvent(window.Window.get(), &drop);
            EXPECT_TRUE(drop.isAccepted());
            EXPECT_EQ(drop.dropAction(), Qt::LinkAction) << "taken as a link";
        } else {
            QDragLeaveEvent leave;
            QCoreApplication::sendEvent(window.Window.get(), &leave);
        }
        QuickWindow::ProcessEvents();
        return accepted;
    };

    EXPECT_FALSE(drag({make(QStringLiteral("notes.txt"))}));
    // One PDF among the files is enough to accept the drag. Of the three, notes.txt is skipped,
    // B.PDF counts despite its capitals, and the last PDF is the one selected, giving "a.pdf" and
    // "B.PDF*".
    EXPECT_TRUE(drag({make(QStringLiteral("a.pdf")), make(QStringLiteral("notes.txt")), make(QStringLiteral("B.PDF"))}));
    EXPECT_EQ(opened, (QStringList{QStringLiteral("a.pdf"), QStringLiteral("B.PDF*")}));
    // The target asks through a callback that reads this variable, so the change takes effect with
    // the next drag.
    builderActive = true;
    EXPECT_FALSE(drag({make(QStringLiteral("c.pdf"))})) << "not while the document builder shows";
    EXPECT_EQ(opened.size(), 2);
    EXPECT_EQ(target.Caption(),
              Shared::Services::Localization::Localizer::LocalizeByKeyOrDefault(QStringLiteral("OpenReadonly")));
    // The target is a local object and ends with this function, while the view lives until
    // TearDown. The property is cleared first so that the view does not outlast what it refers to.
    view->Root()->setProperty("dropTarget", QVariant::fromValue<QObject*>(nullptr));
}

TEST_F(DocumentStatusViewsTest, AFingerDoubleTapIsReportedAndAMouseOneIsNot)
{
    // The signal is connected by its text signature because it is looked up at run time on the
    // item.
    QSignalSpy taps(view->Root(), SIGNAL(fingerDoubleTapped(QPointF)));
    window.Window->grabWindow();
    // Static, so repeating the test in one process uses the same device instead of registering
    // another.
    static QPointingDevice* touchscreen = QTest::createTouchDevice();
    // Two taps at the same point. Each statement's event sequence is sent when its temporary is
    // destroyed, so press and release arrive as separate events.
    for (int i = 0; i < 2; ++i) {
        QTest::touchEvent(window.Window.get(), touchscreen).press(0, QPoint(420, 300));
        QTest::touchEvent(window.Window.get(), touchscreen).release(0, QPoint(420, 300));
        QuickWindow::ProcessEvents();
    }
    // Stops here unless there is exactly one report, since the next line reads the first entry.
    ASSERT_EQ(taps.count(), 1);
    EXPECT_EQ(taps.at(0).at(0).toPointF(), QPointF(420, 300));
    // The same point with the mouse: the count staying at 1 shows that the kind of device decides,
    // not the place.
    QTest::mouseDClick(window.Window.get(), Qt::LeftButton, {}, QPoint(420, 300));
    QuickWindow::ProcessEvents();
    EXPECT_EQ(taps.count(), 1) << "the mouse's double click is the viewer's";
}

// Loads the parts straight from their QML files into the bare window, without a workspace. The
// three are placed apart so that none covers another when clicked, and stay until the end so that
// the final picture shows them together.
TEST_F(QuietWindowTest, SideMenuCellsAndTheProtractorToggleShow)
{
    // A bookmark row.
    class Node final : public Chrome::Menus::IBookmarksItemNode, public Shared::Foundation::NotifyBase2
    {
    public:
        int32_t Level() const override { return 2; }
        bool HasChildren() const override { return true; }
        bool IsExpanded() const override { return Expanded; }
        // Writes through the base class's setter with the property's name, so that observers can
        // follow the change.
        void SetIsExpanded(bool value) override { SetValue(Expanded, value, "IsExpanded"); }
        bool IsSelected() const override { return false; }
        uint32_t TargetPageNumber() const override { return 12; }
        QString PreResult() const override { return QStringLiteral("A <b> "); }
        QString Result() const override { return QStringLiteral("match"); }
        QString PostResult() const override { return {}; }
        bool Expanded = false;
    };
    auto row = std::make_shared<Chrome::Menus::BookmarksMenuItem>();
    auto node = std::make_shared<Node>();
    row->SetViewModel(node);
    // The bridge is created without a parent and belongs to the test, which deletes it at the end.
    auto* rowBridge = new Shared::Foundation::Qml::ViewModelBridge(row);
    QQmlComponent rowComponent(&engine, QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Workspace/Chrome/Menus/BookmarksMenuItem.qml")));
    // The view model is passed as an initial property so that it is there when the bindings first
    // run; set afterwards, they would first run without it, and a warning from that would fail the
    // test.
    auto* rowItem = qobject_cast<QQuickItem*>(
        rowComponent.createWithInitialProperties({{QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(rowBridge)}}));
    ASSERT_NE(rowItem, nullptr) << rowComponent.errorString().toStdString();
    rowItem->setParentItem(window.Root());
    QuickWindow::ProcessEvents();
    // Level 2 gives an indentation of 12. The 12 on the next line is unrelated: it is the node's
    // target page number.
    EXPECT_EQ(Find(rowItem, QStringLiteral("Indentation"))->width(), 12);
    EXPECT_EQ(Find(rowItem, QStringLiteral("PageNumber"))->property("text").toString(), "12");
    Click(Find(rowItem, QStringLiteral("ExpandToggle")));
    EXPECT_TRUE(node->Expanded) << "the toggle writes the node";

    // The new-document menu.
    QQmlComponent menuComponent(&engine, QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Workspace/Chrome/Common/NewDocumentMenu.qml")));
    auto* menu = qobject_cast<QQuickItem*>(menuComponent.create());
    ASSERT_NE(menu, nullptr) << menuComponent.errorString().toStdString();
    menu->setParentItem(window.Root());
    // Moved below the row at the top, so the clicks on each land where they should.
    menu->setY(60);
    QSignalSpy newTab(menu, SIGNAL(newTabButtonClick(QVariant)));
    QSignalSpy newWindow(menu, SIGNAL(newWindowButtonClick(QVariant)));
    QuickWindow::ProcessEvents();
    Click(Find(menu, QStringLiteral("NewWindowButton")));
    EXPECT_EQ(newTab.count(), 0);
    ASSERT_EQ(newWindow.count(), 1);
    // The signal carries the pressed button itself, compared here by pointer.
    EXPECT_EQ(newWindow.at(0).at(0).value<QObject*>(), Find(menu, QStringLiteral("NewWindowButton")));

    // The protractor's toggle.
    auto protractor = std::make_shared<ProtractorViewModel>(std::make_shared<FakeDial>(), std::make_shared<FakeTransformer>());
    auto toggle = std::make_shared<Components::ToggleProtractorComponent>(nullptr, nullptr);
    // Two distinct colours, so the glyph's colour after the click tells which state the toggle
    // shows.
    toggle->SetProtractorActiveBrush(QColor(0x1a, 0x73, 0xe8));
    toggle->SetProtractorInactiveBrush(QColor(0x9e, 0x9e, 0x9e));
    toggle->SetViewModel(protractor);
    int interacted = 0;
    auto c = toggle->Interacted.Subscribe([&] { ++interacted; });
    auto* toggleBridge = new Shared::Foundation::Qml::ViewModelBridge(toggle);
    QQmlComponent toggleComponent(&engine, QUrl(QStringLiteral("qrc:/Kestrova/App/Components/SingleElement/ToggleProtractorComponent.qml")));
    auto* toggleItem = qobject_cast<QQuickItem*>(toggleComponent.createWithInitialProperties(
        {{QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(toggleBridge)}}));
    ASSERT_NE(toggleItem, nullptr) << toggleComponent.errorString().toStdString();
    toggleItem->setParentItem(window.Root());
    toggleItem->setPosition(QPointF(300, 60));
    QuickWindow::ProcessEvents();
    Click(Find(toggleItem, QStringLiteral("ProtractorButton")));
    // One click has to reach three places: the protractor's state, a single Interacted event, and
    // the glyph, which takes the active colour.
    EXPECT_TRUE(protractor->IsProtactorActive().Value());
    EXPECT_EQ(interacted, 1);
    EXPECT_EQ(Find(toggleItem, QStringLiteral("ProtractorGlyph"))->property("color").value<QColor>(),
              QColor(0x1a, 0x73, 0xe8));
    Shot("SideMenuItems.png");

    // Each item is deleted before the bridge it reads from, and all of it before TearDown, where a
    // warning from a binding left without its view model would still be counted.
    delete toggleItem;
    delete toggleBridge;
    delete menu;
    delete rowItem;
    delete rowBridge;
}

} // namespace

} // namespace document_status_views_test
} // namespace Kestrova::Views::Workspace::Testing
