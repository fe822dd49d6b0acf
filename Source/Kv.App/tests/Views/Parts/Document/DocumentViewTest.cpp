// The document view in a real offscreen window: its states follow the view
// model, the page shows, the page menu opens only over a page, and a wrong
// password leaves the panel empty; only pictures are taken by a drop.
#include "Views/Parts/Document/DocumentViewFakes.h"

#include "Kv.App/Views/Parts/Document/DocumentView.h"
#include "Kv.App/Views/Workspace/WorkspaceView.h"

#include "KvTesting/QuickWindow.h"
#include "KvTesting/SharedTaskWait.h"

#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

namespace Kestrova::Views::Parts::Document::Testing {
namespace document_view_test {

namespace {

using Kestrova::Testing::QuickWindow;
using DocLoadingState = IViewedDocument::DocLoadingState;

// QtMessageHandler is a plain function pointer and can carry no state, so Collect reaches the
// running test's list through this global. It is null outside SetUp to TearDown, and Collect then
// stores nothing.
QStringList* g_warnings = nullptr;
QtMessageHandler g_previous = nullptr;

// The markup's own warnings (qrc: lines) fail the test.
void Collect(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Debug and info messages never count, and a warning without "qrc:" in its text is passed on
    // but not stored.
    if (g_warnings && type != QtDebugMsg && type != QtInfoMsg && message.contains(QStringLiteral("qrc:")))
        g_warnings->append(message);
    // Messages are forwarded whether or not they were stored, so the usual output stays complete.
    if (g_previous)
        g_previous(type, context, message);
}

// Builds the view over a fresh rig and window for each test, and turns any collected markup
// warning into a failure at the end of TearDown.
class DocumentViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The list is set and the handler installed before the view is built, so warnings raised
        // while its markup loads are caught too.
        g_warnings = &warnings;
        g_previous = qInstallMessageHandler(Collect);
        viewModel = rig.Make();
        view = std::make_unique<DocumentView>(window.Engine);
        // This sets the visual parent, which puts the view in the window's scene. It does not hand
        // over QObject ownership.
        view->Root()->setParentItem(window.Root());
        // The same size as the window, so a point such as (300, 200) is the centre of the view.
        view->Root()->setSize(QSizeF(600, 400));
        view->SetViewModel(viewModel);
        rig.Display->SetActivePageNumber(1);
        QuickWindow::ProcessEvents();
    }
    void TearDown() override
    {
        // The view goes first, while its view model is still usable. Events are then processed
        // with the handler still installed, so warnings raised during teardown count as well.
        view.reset();
        viewModel->Dispose();
        QuickWindow::ProcessEvents();
        qInstallMessageHandler(g_previous);
        // The list is a member of this fixture, so the global must not keep pointing at it once
        // the test is over.
        g_warnings = nullptr;
        EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
    }

    // Depth-first search through the visual tree, starting with the item itself; null when no name
    // matches. It follows childItems rather than QObject children, because an item can be shown
    // under a parent that is not its QObject parent.
    static QQuickItem* FindIn(QQuickItem* item, const QString& name)
    {
        if (item->objectName() == name)
            return item;
        for (auto* child : item->childItems())
            if (auto* found = FindIn(child, name))
                return found;
        return nullptr;
    }
    QQuickItem* Find(const char* name) const { return FindIn(view->Root(), QString::fromLatin1(name)); }
    QString DocumentState() const
    {
        // Looked up as a plain QObject through findChild, since Find only sees visual items. If it
        // is missing the state reads as an empty string, so a comparison with a state name fails
        // instead of crashing.
        auto* group = view->Root()->findChild<QObject*>(QStringLiteral("DocumentStates"));
        return group ? group->property("state").toString() : QString();
    }
    // The page menu is made when it first opens.
    bool MenuOpened() const
    {
        // A null result therefore means the menu has not been opened yet, and counts as closed.
        auto* menu = view->Root()->findChild<QObject*>(QStringLiteral("PageContextMenu"));
        return menu && menu->property("opened").toBool();
    }
    void RightClick(QPointF at)
    {
        // The picture is thrown away. Grabbing renders the scene, so pending layout is settled
        // before the click is matched to an item.
        window.Window->grabWindow();
        QTest::mouseClick(window.Window.get(), Qt::RightButton, {}, view->Root()->mapToScene(at).toPoint());
        QuickWindow::ProcessEvents();
    }
    void Shot(const char* name)
    {
        // The picture lands in the test temp folder. Only the saving is checked, not the pixels.
        const QString shot = QDir(QString::fromStdString(::testing::TempDir())).filePath(QString::fromLatin1(name));
        EXPECT_TRUE(window.Window->grabWindow().save(shot));
    }

    QStringList warnings;
    QuickWindow window{600, 400};
    DocumentViewRig rig;
    std::shared_ptr<DocumentViewModel> viewModel;
    std::unique_ptr<DocumentView> view;
};

TEST_F(DocumentViewTest, StatesFollowTheLoadingState)
{
    // Ready comes last on purpose: the page checks after the loop run in the state the loop ends
    // in.
    const std::pair<DocLoadingState, const char*> steps[] = {{DocLoadingState::Opening, "Opening"},
                                                             {DocLoadingState::PasswordRequired, "PasswordRequired"},
                                                             {DocLoadingState::Corrupt, "Corrupt"},
                                                             {DocLoadingState::Ready, "Ready"}};
    for (const auto& [state, name] : steps) {
        rig.Doc->SetState(state);
        QuickWindow::ProcessEvents();
        EXPECT_EQ(DocumentState(), QString::fromLatin1(name));
    }
    auto* page = Find("ViewerPage");
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isVisible());
    auto* number = Find("ViewerPageNumber");
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->property("text").toString(), QStringLiteral("1"));
    Shot("DocumentView.png");
}

TEST_F(DocumentViewTest, ThePageMenuOpensOnlyOverAPage)
{
    RightClick(QPointF(5, 5));
    EXPECT_FALSE(MenuOpened());
    EXPECT_FALSE(viewModel->IsContextMenuOpen());

    RightClick(QPointF(300, 200));
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return MenuOpened(); }));
    EXPECT_TRUE(viewModel->IsContextMenuOpen());
    EXPECT_TRUE(rig.Canvas->IsPageContextMenuOpen());
    EXPECT_EQ(viewModel->PageContextMenuPageNumber(), 1);
    Shot("DocumentViewMenu.png");

    // Closed from outside: a page command or another part of the window.
    rig.Canvas->SetIsPageContextMenuOpen(false);
    // The view model's flag is read at once, without processing events, so it must drop within the
    // setter call. The menu itself is given time to close.
    EXPECT_FALSE(viewModel->IsContextMenuOpen());
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return !MenuOpened(); }));
}

struct DropRow
{
    // Also becomes the suffix of the test's name, so it must be unique among the rows and hold
    // only letters, digits or underscores.
    const char* name;
    QPointF at;
    QStringList files;
    // Whether the drag is accepted on entering. This is separate from the drop's result: the
    // OffThePages row is accepted, yet ends with page 0 and no files.
    bool accepted;
    int page;
    QStringList kept;
};

class DocumentViewDrop : public DocumentViewTest, public ::testing::WithParamInterface<DropRow>
{
};

// A drag and drop through the window onto the view's drop target.
TEST_P(DocumentViewDrop, TakesPicturesOntoThePageTheyLandOn)
{
    const auto& row = GetParam();
    // Starting from 0 means that a row expecting 1 proves the drop set the page, and a row
    // expecting 0 proves it did not.
    viewModel->SetPageContextMenuPageNumber(0);
    // The drag events keep only a pointer to this data, so it has to outlive all three of them.
    QMimeData data;
    QList<QUrl> urls;
    for (const auto& file : row.files)
        urls.append(QUrl::fromLocalFile(QStringLiteral("/tmp/") + file));
    data.setUrls(urls);
    const QPointF at = view->Root()->mapToScene(row.at);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(window.Window.get(), &enter);
    EXPECT_EQ(enter.isAccepted(), row.accepted);
    QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(window.Window.get(), &move);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    // The drop is sent even when the drag was refused, so the NoPicture row also shows that such a
    // drop changes nothing.
    QCoreApplication::sendEvent(window.Window.get(), &drop);
    QuickWindow::ProcessEvents();
    EXPECT_EQ(viewModel->PageContextMenuPageNumber(), row.page);
    QList<QUrl> kept;
    for (const auto& file : row.kept)
        kept.append(QUrl::fromLocalFile(QStringLiteral("/tmp/") + file));
    // The lists are compared in order: from "a.png", "notes.txt", "b.jpeg" the result must be
    // "a.png" then "b.jpeg".
    EXPECT_EQ(viewModel->DroppedImageFiles(), kept);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, DocumentViewDrop,
    ::testing::Values(DropRow{"PicturesOnAPage", {300, 200}, {"a.png", "notes.txt", "b.jpeg"}, true, 1, {"a.png", "b.jpeg"}},
                      DropRow{"NoPicture", {300, 200}, {"notes.txt"}, false, 0, {}},
                      // A camera's ".JPG" is a picture too.
                      DropRow{"CapitalisedTypesAreTaken", {300, 200}, {"a.JPG", "b.PNG"}, true, 1, {"a.JPG", "b.PNG"}},
                      DropRow{"OnlyPictureTypesAreKept", {300, 200}, {"a.PNG", "b.tif", "c.png.txt"}, true, 1, {"a.PNG", "b.tif"}},
                      DropRow{"OffThePages", {5, 5}, {"a.png"}, true, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The annotations check box follows the view model and a click on it shows
// or hides the annotations; the document's name heads the corrupt and
// password panels.
TEST_F(DocumentViewTest, TheAnnotationsBoxAndTheDocumentNameFollowTheViewModel)
{
    auto* box = Find("AnnotationsCheckBox");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->property("checked").toBool());
    // Changed from the view model's side first, so the click below has to turn the box from false
    // back to true.
    viewModel->SetIncludeAnnotations(false);
    QuickWindow::ProcessEvents();
    EXPECT_FALSE(box->property("checked").toBool());
    const QPointF centre = box->mapToScene(QPointF(box->width() / 2, box->height() / 2));
    QTest::mouseClick(window.Window.get(), Qt::LeftButton, {}, centre.toPoint());
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return viewModel->IncludeAnnotations(); }));
    // A single entry: the click reached the delegate, while setting false directly on the view
    // model was not reported to it.
    EXPECT_EQ(rig.Delegate->Visibility, (std::vector<bool>{true}));
    // Only the labels' text is read, so their panels need not be showing.
    for (const char* name : {"CorruptDocumentName", "PasswordDocumentName"}) {
        auto* label = Find(name);
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->property("text").toString(), QStringLiteral("Report.pdf")) << name;
    }
}

TEST_F(DocumentViewTest, TheEngineBannerNamesTheEngineAndStaysHidden)
{
    auto* banner = Find("EngineBanner");
    ASSERT_NE(banner, nullptr);
    EXPECT_FALSE(banner->isVisible());
    auto* version = Find("EngineVersion");
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->property("text").toString(), QStringLiteral("1"));
    EXPECT_EQ(viewModel->SdkVersion(), 1);
    rig.Doc->OwnEngine = true;
    // The number is worked out from the document when asked: it goes from 1 to 2 with no event
    // processed in between.
    EXPECT_EQ(viewModel->SdkVersion(), 2);
    EXPECT_FALSE(DocumentViewModel::IsShowEngineBanner());
}

TEST_F(DocumentViewTest, AWrongPasswordLeavesThePanelEmpty)
{
    rig.Doc->RightPassword = QStringLiteral("right");
    rig.Doc->SetState(DocLoadingState::PasswordRequired);
    QuickWindow::ProcessEvents();
    auto* field = Find("PasswordField");
    ASSERT_NE(field, nullptr);
    // Key events go to the item with active focus, so without this the typed characters would not
    // reach the field.
    field->forceActiveFocus();
    for (char c : std::string("wrong"))
        QTest::keyClick(window.Window.get(), c);
    QuickWindow::ProcessEvents();
    // Checked before Return is pressed. Otherwise the later check for an empty password would also
    // pass if typing had never reached the view model.
    EXPECT_EQ(viewModel->Password(), QStringLiteral("wrong"));
    QTest::keyClick(window.Window.get(), Qt::Key_Return);
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return rig.Doc->UnlockAttempts == 1; }));
    QuickWindow::ProcessEvents();
    EXPECT_FALSE(viewModel->IsPasswordOk());
    EXPECT_TRUE(viewModel->Password().isEmpty());
    EXPECT_TRUE(field->property("text").toString().isEmpty());
    auto* error = Find("PasswordError");
    ASSERT_NE(error, nullptr);
    EXPECT_TRUE(error->isVisible());
}

TEST_F(DocumentViewTest, TheViewersChangesReachTheViewModel)
{
    auto* viewer = qvariant_cast<QObject*>(view->Root()->property("viewer"));
    ASSERT_NE(viewer, nullptr);
    // Raises the viewer's signals by name, as if the user had zoomed and scrolled. The argument
    // types must match the signals' own, double and int.
    QMetaObject::invokeMethod(viewer, "zoomLevelChanged", Q_ARG(double, 2.5));
    QMetaObject::invokeMethod(viewer, "mostVisiblePageNumberChanged", Q_ARG(int, 6));
    QuickWindow::ProcessEvents();
    EXPECT_DOUBLE_EQ(viewModel->Scale(), 2.5);
    EXPECT_EQ(rig.Display->ActivePageNumber(), 6);
    auto* number = Find("ViewerPageNumber");
    ASSERT_NE(number, nullptr);
    // The 6 has made a round trip: from the viewer's signal to the display's active page, and back
    // into the label in the markup.
    EXPECT_EQ(number->property("text").toString(), QStringLiteral("6"));
}

TEST_F(DocumentViewTest, AReplacedViewModelKeepsNoBindings)
{
    // Declared before the view model made from it, so it is destroyed after it.
    DocumentViewRig other;
    auto next = other.Make();
    view->SetViewModel(next);
    QuickWindow::ProcessEvents();
    EXPECT_FALSE(viewModel->PropertyChanged.HasSubscribers());
    EXPECT_TRUE(next->PropertyChanged.HasSubscribers());
    view->SetViewModel(nullptr);
    EXPECT_FALSE(next->PropertyChanged.HasSubscribers());
    // TearDown disposes only the fixture's own view model, so this one is disposed here, after the
    // view has let go of it.
    next->Dispose();
}

TEST(DocumentViewRegion, TheWorkspaceShowsItForTheDocument)
{
    Workspace::WorkspaceRegionRegistry regions;
    DocumentView::RegisterRegion(regions);
    EXPECT_EQ(regions.value(QStringLiteral("DocumentVM")).toString(), DocumentView::ComponentUrl().toString());
}

} // namespace

} // namespace document_view_test
} // namespace Kestrova::Views::Parts::Document::Testing
