// The builder screen in a window of its own over PDFs the test writes:
// title editing, the width classes, files dragged in from other programs,
// reordering the file list by mouse, the zoom slider and the cards' first-
// page pictures. The pictures go to build/test-artifacts/doc-builder-view.png
// and doc-builder-cards.png.
#include "Views/Screens/NewDocumentBuilder/DocBuilderMainFixture.h"

#include "AppStrings.h"

#include "Kv.App/Views/Screens/NewDocumentBuilder/DocBuilderMain.h"
#include "Kv.DataModel.Win10/Controls/ImageAsync.h"
#include "KvTesting/Artifacts.h"
#include "KvTesting/QuickWindow.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>

namespace Kestrova::Services::FileRoad::DocBuilderTesting {
namespace doc_builder_main_view_test {

using Kestrova::Testing::QuickWindow;
using Kestrova::Views::Screens::NewDocumentBuilder::DocBuilderMain;

// Each test calls Show() itself, then reaches the screen by object name through Find() or Entry().
// Both dereference view, so neither may be used before Show() has run.
class DocBuilderMainViewTest : public DocBuilderMainFixture
{
public:
    void SetUp() override
    {
        DocBuilderMainFixture::SetUp();
        Testing::UseAppStrings();
    }
    void TearDown() override
    {
        // The view is released first, while the workspace, files and model it was constructed with
        // still belong to a live fixture.
        view.reset();
        DocBuilderMainFixture::TearDown();
    }

    // An ASSERT in here leaves only this function, not the test that called it, so the tests wrap
    // the call in ASSERT_NO_FATAL_FAILURE to stop there too.
    void Show()
    {
        MakeModel();
        view = std::make_shared<DocBuilderMain>(builderFiles, workspace, facade, model);
        ASSERT_TRUE(view->Item());
        // The item takes part in drawing and input only once it hangs in the window's scene. Its
        // size is then set by hand to the window's own 1000 by 700, so scene positions and window
        // positions are the same.
        view->Item()->setParentItem(window.Root());
        view->Item()->setSize(QSizeF(1000, 700));
        QuickWindow::ProcessEvents();
    }
    QQuickItem* Find(const QString& name) const { return view->Item()->findChild<QQuickItem*>(name); }
    // The list's entries are made by the list: found among its visual items.
    static QQuickItem* Under(QQuickItem* item, const QString& name)
    {
        // Null is passed through, so Entry() gives null instead of crashing while the list or its
        // entry does not exist yet. The waits below poll on that.
        if (!item)
            return nullptr;
        if (item->objectName() == name)
            return item;
        // Depth first over the visual children, which can differ from the QObject children that
        // findChild walks in Find().
        for (auto* child : item->childItems())
            if (auto* found = Under(child, name))
                return found;
        return nullptr;
    }
    // Counts from 0, so Entry(2) is the third file. The result is null until the list has made
    // that entry; wait for it before passing it to Centre().
    QQuickItem* Entry(int index) const
    {
        return Under(Find(QStringLiteral("ListViewContentNew")), QStringLiteral("DocumentEntry%1").arg(index));
    }
    // Aims 30 pixels left of the true middle: an entry 200 wide and 80 high is hit at (70, 40)
    // from its corner. The item must not be null.
    QPoint Centre(QQuickItem* item) const
    {
        return item->mapToScene(QPointF(item->width() / 2 - 30, item->height() / 2)).toPoint();
    }

    // Kept by the test as well as given to the view, so a test can change Width while the screen
    // is running.
    std::shared_ptr<FixedWindow> facade = std::make_shared<FixedWindow>();
    QuickWindow window{1000, 700};
    std::shared_ptr<DocBuilderMain> view;
};

TEST_F(DocBuilderMainViewTest, EditingTheTitleSelectsItsNameUpToTheLastDot)
{
    ASSERT_NO_FATAL_FAILURE(Show());
    auto* box = Find(QStringLiteral("FileNameTextBox"));
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->property("readOnly").toBool());
    EXPECT_EQ(box->property("bottomBorder").toInt(), 0);

    // The last dot of "Report.final.pdf" is at index 12, so the twelve characters before it are
    // selected. "Notes" has no dot and is selected whole, and so is ".pdf", where nothing stands
    // before the dot.
    for (const auto& [title, selected] : QList<std::pair<QString, QString>>{
             {"Report.final.pdf", "Report.final"}, {"Notes", "Notes"}, {".pdf", ".pdf"}}) {
        SCOPED_TRACE(title.toStdString());
        model->SetNewDocumentTitle(title);
        QuickWindow::ProcessEvents();
        // The function is called by its name and the result of the call is not looked at; if it
        // did not run, the box would stay read-only and the next expectations would fail.
        QMetaObject::invokeMethod(view->Item(), "startTitleEditing");
        QuickWindow::ProcessEvents();
        EXPECT_FALSE(box->property("readOnly").toBool());
        EXPECT_EQ(box->property("bottomBorder").toInt(), 1);
        EXPECT_EQ(box->property("selectedText").toString(), selected);
        EXPECT_TRUE(box->hasActiveFocus());
        // Leaving the box names the file properly and locks it again.
        QuickWindow::FocusElsewhere(window.Root());
        QuickWindow::ProcessEvents();
        EXPECT_TRUE(box->property("readOnly").toBool());
        // "Notes" is the telling case: it went in without an extension and must come out with one.
        EXPECT_TRUE(model->NewDocumentTitle().endsWith(".pdf", Qt::CaseInsensitive));
    }
    // The last dot of "a.b.c" is at index 3, which leaves "a.b".
    EXPECT_EQ(DocBuilderMain::TitleSelectionLength("a.b.c"), 3);
}

TEST_F(DocBuilderMainViewTest, TheWidthClassIsTakenASecondAfterEachActivation)
{
    ASSERT_NO_FATAL_FAILURE(Show());
    // Being shown in a window is not an activation: the width is already 1000 here, yet no class
    // has been taken.
    EXPECT_EQ(view->LayoutState(), "");
    // Each expected state differs from the one before it, from empty to Wide to ExtraWide and back
    // to empty, so the wait below cannot be satisfied by a state left over from the previous
    // round.
    for (const auto& [width, state] : QList<std::pair<double, QString>>{{1000, "Wide"}, {1300, "ExtraWide"}, {800, ""}}) {
        SCOPED_TRACE(width);
        // Hidden first so that the next ShowDocBuilder() is a fresh activation. The width changes
        // in between, so the activation finds the new value.
        workspace->HideDocBuilder();
        facade->Width = width;
        WaitFor(workspace->ShowDocBuilder());
        // Every activation counts, not only the first.
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return view->LayoutState() == state; }, 15000)) << view->LayoutState().toStdString();
        EXPECT_EQ(view->Item()->state(), state);
    }
}

TEST_F(DocBuilderMainViewTest, OnlyDraggedLocalFilesOfAKnownTypeAreTaken)
{
    ASSERT_NO_FATAL_FAILURE(Show());
    QDir().mkpath(WorkPath("user/folder"));
    const QString text = WorkPath("user/notes.txt");
    Put(text, "words");
    const QVariant folder = QUrl::fromLocalFile(WorkPath("user/folder"));
    const QVariant notes = QUrl::fromLocalFile(text);
    const QVariant pdf = QUrl::fromLocalFile(Pdf("alpha", 2));
    // A folder and a text file are both local, but neither can become a document, so together they
    // are still refused.
    EXPECT_FALSE(view->AcceptsDrag({folder, notes}));
    // The name ends in .pdf, so it is the remote address that gets this one refused.
    EXPECT_FALSE(view->AcceptsDrag({QUrl(QStringLiteral("https://example.invalid/a.pdf"))}));
    // One usable file is enough for the whole drag to be accepted; the others are sorted out after
    // the drop.
    EXPECT_TRUE(view->AcceptsDrag({folder, notes, pdf}));
    EXPECT_TRUE(view->Drop({folder, notes, pdf}));
    // Drop() returns before the files have been read, so the document is waited for.
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return model->Build()->Documents().size() == 1; }, 20000));
    EXPECT_EQ(BuildRuns(), "alpha.pdf:1,2");
    // The folder was in the same drop, yet one line is expected, for the text file. The earlier
    // AcceptsDrag() calls must not have logged this line either.
    EXPECT_EQ(logs->Matching("Unable to turn file into document").size(), 1) << "the text file is skipped";
}

// The same through the window's own drag-and-drop events, as another
// program's drag reaches the screen.
TEST_F(DocBuilderMainViewTest, FilesDroppedOnTheWindowFromOutsideBecomeRuns)
{
    ASSERT_NO_FATAL_FAILURE(Show());
    // The picture is thrown away; the call is made because it renders the scene, so the items have
    // their places before events are aimed at them.
    window.Window->grabWindow();
    const QString text = WorkPath("user/notes.txt");
    Put(text, "words");
    // Plays one whole drag and returns two answers: whether the window accepted the enter, and
    // whether it accepted the drop. The events keep only a pointer to the mime data, so data has
    // to live until the last of them is sent.
    const auto drag = [&](const QList<QUrl>& urls) {
        QMimeData data;
        data.setUrls(urls);
        // The middle of the 1000 by 700 window.
        const QPoint at(500, 350);
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(window.Window.get(), &enter);
        bool dropped = false;
        // A move and a drop follow only an accepted enter. After a refusal dropped stays false,
        // which is why the refused case is expected as (false, false).
        if (enter.isAccepted()) {
            QDragMoveEvent move(at, Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton, {});
            QCoreApplication::sendEvent(window.Window.get(), &move);
            QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton, {});
            QCoreApplication::sendEvent(window.Window.get(), &drop);
            dropped = drop.isAccepted();
        } else {
            // Ends the refused drag, so that the next call starts with no drag under way.
            QDragLeaveEvent leave;
            QCoreApplication::sendEvent(window.Window.get(), &leave);
        }
        QuickWindow::ProcessEvents();
        return std::pair{enter.isAccepted(), dropped};
    };

    EXPECT_EQ(drag({QUrl::fromLocalFile(text)}), std::pair(false, false)) << "a text file alone is refused at the door";
    // The refusal must also leave the build untouched, otherwise the count of 1 awaited below
    // would prove nothing.
    EXPECT_TRUE(model->Build()->Documents().isEmpty());
    EXPECT_EQ(drag({QUrl::fromLocalFile(text), QUrl::fromLocalFile(Pdf("alpha", 2))}), std::pair(true, true));
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return model->Build()->Documents().size() == 1; }, 20000));
    EXPECT_EQ(BuildRuns(), "alpha.pdf:1,2");
}

TEST_F(DocBuilderMainViewTest, DraggingTheThirdFileToTheTopMovesItsRunFirst)
{
    ASSERT_NO_FATAL_FAILURE(Show());
    // One, two and three pages, so each run can be told by its page list as well as by its name.
    WaitFor(model->AddIFileList({FileAt(Pdf("alpha", 1)), FileAt(Pdf("beta", 2)), FileAt(Pdf("gamma", 3))}));
    // On a timeout the message gives the number of entries at three stages, the list, the view
    // model and the property the screen binds to (-1 when that holds no object), to show where the
    // files got stuck.
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Entry(2) != nullptr; }, 10000))
        << Find(QStringLiteral("ListViewContentNew"))->property("count").toInt() << " cards "
        << model->GetDocumentViewBuild()->Documents().Count() << " model "
        << (view->Item()->property("documents").value<QObject*>() ? qobject_cast<QAbstractItemModel*>(view->Item()->property("documents").value<QObject*>())->rowCount() : -1);
    QuickWindow::ProcessEvents();
    // Both points are taken before the press, because the entries may shift once the drag begins.
    const QPoint from = Centre(Entry(2));
    // 20 pixels above the point used for the first entry, to land ahead of it rather than behind
    // it.
    const QPoint to = Centre(Entry(0)) - QPoint(0, 20);
    QTest::mousePress(window.Window.get(), Qt::LeftButton, Qt::NoModifier, from);
    // The pointer travels in eight equal parts, as a hand would move it, with step 4 halfway and
    // step 8 exactly on the target. A single jump might not be taken for a drag.
    for (int step = 1; step <= 8; ++step)
        QTest::mouseMove(window.Window.get(), from + (to - from) * step / 8);
    QTest::mouseRelease(window.Window.get(), Qt::LeftButton, Qt::NoModifier, to);
    // The build changes some time after the release, so the new first run is awaited before the
    // full order is compared.
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return BuildRuns().startsWith("gamma.pdf"); }, 10000)) << BuildRuns().toStdString();
    EXPECT_EQ(BuildRuns(), "gamma.pdf:1,2,3 | alpha.pdf:1 | beta.pdf:1,2");
    EXPECT_TRUE(model->UndoCommand.CanExecute(QVariant()));

    // The slider writes whole zoom steps back.
    auto* slider = Find(QStringLiteral("ZoomSlider"));
    ASSERT_TRUE(slider);
    // Setting the value from code is not a move by the user, so the signal is raised by hand.
    // 215.7 must become 215: the fraction is dropped, where rounding would give 216.
    slider->setProperty("value", 215.7);
    QMetaObject::invokeMethod(slider, "moved");
    EXPECT_EQ(model->GetPagesViewBuild()->Zoom(), 215);

    // With nothing selected the page tools are off; insert stays on.
    QuickWindow::ProcessEvents();
    EXPECT_FALSE(Find(QStringLiteral("ExtractButton"))->isEnabled());
    EXPECT_FALSE(Find(QStringLiteral("RemovePagesButton"))->isEnabled());
    EXPECT_TRUE(Find(QStringLiteral("InsertPagesButton"))->isEnabled());
    EXPECT_TRUE(Find(QStringLiteral("BuildButton"))->isEnabled());
    // Compared with the model rather than with a fixed value, so the test holds whichever way the
    // colours start.
    EXPECT_EQ(Find(QStringLiteral("ColoursSwitch"))->property("checked").toBool(), model->IsShowingColors());

    QTemporaryDir folder;
    const QString shot = folder.filePath(QStringLiteral("view.png"));
    // Grabbing and saving are repeated together until a picture has really been written, since
    // saving an empty picture fails.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return window.Window->grabWindow().save(shot); }, 10000));
    EXPECT_TRUE(Testing::KeepArtifact(shot, QString::fromLatin1(KV_TEST_ARTIFACTS), QStringLiteral("doc-builder-view.png")));
}

TEST_F(DocBuilderMainViewTest, ClickingAFileScrollsTheGridToItsFirstPage)
{
    ASSERT_NO_FATAL_FAILURE(Show());
    // Forty pages ahead of beta put its first page well below the top, so showing it needs a real
    // scroll.
    WaitFor(model->AddIFileList({FileAt(Pdf("alpha", 40)), FileAt(Pdf("beta", 2))}));
    model->ExpandAllCommand.Execute(QVariant());
    auto* grid = Under(Find(QStringLiteral("RHSPagesGridView")), QStringLiteral("RHSDocuments"));
    ASSERT_TRUE(grid);
    // 42 is 40 plus 2: every page of both files has its tile, which needs the groups expanded just
    // before.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return grid->property("count").toInt() == 42 && Entry(1) != nullptr; }, 15000));
    const double top = grid->property("contentY").toDouble();
    // A click while the grid is still being laid out scrolls nothing yet;
    // a click changes nothing else, so it may be repeated.
    const auto scrolled = [&] { return grid->property("contentY").toDouble() > top + 100; };
    // At most five clicks with up to four seconds each. Only a shift of more than 100 pixels
    // counts, so a small layout change is not taken for the scroll.
    for (int attempt = 0; attempt < 5 && !scrolled(); ++attempt) {
        QTest::mouseClick(window.Window.get(), Qt::LeftButton, Qt::NoModifier, Centre(Entry(1)));
        QuickWindow::WaitUntil(scrolled, 4000);
    }
    ASSERT_TRUE(scrolled()) << "the grid shows beta's first page";
    EXPECT_EQ(BuildRuns(), "alpha.pdf:" + [] {
        QStringList n;
        for (int i = 1; i <= 40; ++i)
            n.append(QString::number(i));
        return n.join(u',');
    }() + " | beta.pdf:1,2") << "a click moves nothing";
}

// The darkest grey of a picture, 255 for an empty one.
int Darkest(const QImage& picture)
{
    int darkest = 255;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            darkest = std::min(darkest, qGray(picture.pixel(x, y)));
    // Blank white and empty pictures both give 255, so a test that asks for a value below 160
    // fails on either.
    return darkest;
}

TEST_F(DocBuilderMainViewTest, EachCardShowsItsFirstPagesPicture)
{
    ASSERT_NO_FATAL_FAILURE(Show());
    WaitFor(model->AddIFileList({FileAt(Pdf("alpha", 2)), FileAt(Pdf("beta", 3))}));
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Entry(1) != nullptr; }, 15000));
    for (int index = 0; index < 2; ++index) {
        SCOPED_TRACE(index);
        auto* frame = Under(Entry(index), QStringLiteral("ThumbnailFrame"));
        auto* picture = qobject_cast<Controls::ImageAsync*>(Under(Entry(index), QStringLiteral("CardThumbnail")));
        // Catches a missing entry, a missing name and a picture of another type alike, since each
        // of them leaves a null pointer.
        ASSERT_TRUE(frame && picture);
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return !picture->BitmapImageSource().isNull(); }, 20000))
            << picture->State().toStdString();
        const auto& card = *model->GetDocumentViewBuild()->Documents().At(index);
        // Checked before the sizes are compared, because a frame and a card that are both 0 wide
        // would also be equal.
        EXPECT_GT(card.ThumbnailWidth(), 0);
        EXPECT_EQ(frame->width(), card.ThumbnailWidth());
        EXPECT_EQ(frame->height(), card.ThumbnailHeight());
        EXPECT_TRUE(frame->isVisible());
        // The page's large marker prints dark on white.
        EXPECT_LT(Darkest(picture->BitmapImageSource()), 160);
    }

    QTemporaryDir folder;
    const QString shot = folder.filePath(QStringLiteral("cards.png"));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return window.Window->grabWindow().save(shot); }, 10000));
    EXPECT_TRUE(Testing::KeepArtifact(shot, QString::fromLatin1(KV_TEST_ARTIFACTS), QStringLiteral("doc-builder-cards.png")));
}

TEST_F(DocBuilderMainViewTest, OnlyANonEmptyPictureGivesAHandler)
{
    ASSERT_NO_FATAL_FAILURE(Show());
    QImage picture(10, 14, QImage::Format_RGB32);
    picture.fill(Qt::black);
    // No value, an empty picture and a value of another type must each give an invalid result, not
    // a handler that fails later.
    EXPECT_FALSE(view->ThumbnailHandler(QVariant()).isValid());
    EXPECT_FALSE(view->ThumbnailHandler(QVariant::fromValue(QImage())).isValid());
    EXPECT_FALSE(view->ThumbnailHandler(QStringLiteral("not a picture")).isValid());
    // If the value held another type this would give an empty handler, which the next line
    // catches.
    const auto handler = view->ThumbnailHandler(QVariant::fromValue(picture)).value<CreateImageHandler>();
    ASSERT_TRUE(handler);
    const auto encoded = WaitFor(handler(Shared::Types::Geometry::Dimensions(), {}));
    ASSERT_TRUE(encoded);
    QImage decoded;
    ASSERT_TRUE(decoded.loadFromData(encoded->readAll()));
    // The handler yields an encoded stream, so the picture is decoded again; its size of 10 by 14
    // has to survive the round trip.
    EXPECT_EQ(decoded.size(), picture.size());
}

} // namespace doc_builder_main_view_test
} // namespace Kestrova::Services::FileRoad::DocBuilderTesting
