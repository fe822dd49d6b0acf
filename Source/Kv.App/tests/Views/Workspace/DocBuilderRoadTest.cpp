// The whole application over three PDFs the test writes, each page
// printing its file's name and number: the three tabs are sent to the
// document builder; a page is removed, one rotated and one dragged to the
// front; the build survives a restart; Build opens it as a new tab with its
// receipt. The result and the screen's picture are kept in
// build/test-artifacts (doc-builder-road.pdf, doc-builder-screen.png).
#include "Views/Toolbar/ToolbarRoadFixture.h"

#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.App/Services/DocumentHost.h"
#include "Kv.App/Services/IWorkspaceService.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/DocBuilderMain.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/DocBuilderMainViewModel.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/PagesGridView.h"
#include "Kv.DataModel/AppData/Window/IAppModelWindowRegistrar.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHostService.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"
#include "KvTesting/Artifacts.h"
#include "KvTesting/RecordingLoggingService.h"

#include <QProcess>
#include <QRegularExpression>

namespace Kestrova::App {
namespace doc_builder_road_test {

namespace {

using Kestrova::Testing::QuickWindow;
using Kestrova::Testing::WaitFor;
using HostPtr = std::shared_ptr<Services::IDocumentHost>;
using Views::Screens::NewDocumentBuilder::DocBuilderMain;
using Views::Screens::NewDocumentBuilder::DocBuilderMainViewModel;

// pages Letter pages, each printing "<tag>p<n>".
std::string MarkedPages(const std::string& tag, int pages)
{
    // Objects are numbered from 1 in the order they are added, and the references between them are
    // written as plain numbers, so the order must not change: catalog 1, page tree 2, font 3, then
    // a page and its content in turn.
    std::vector<std::string> objects;
    objects.push_back("<< /Type /Catalog /Pages 2 0 R >>");
    std::string kids;
    // Page i is object 4 + 2i and its content 5 + 2i. Two pages give the kids 4 and 6 with the
    // contents 5 and 7, matching the pairs added in the loop below.
    for (int i = 0; i < pages; ++i)
        kids += std::to_string(4 + 2 * i) + " 0 R ";
    objects.push_back("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages) + " >>");
    objects.push_back("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
    for (int i = 0; i < pages; ++i) {
        objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 3 0 R >> "
                          ">> /Contents " +
                          std::to_string(5 + 2 * i) + " 0 R >>");
        // The tag goes into a PDF string unescaped, so it must hold no parentheses or backslashes.
        // Letters alone also suit the pattern by which Markers finds the text again.
        objects.push_back(kit_test::stream_object("", "BT /F1 36 Tf 72 700 Td (" + tag + "p" + std::to_string(i + 1) +
                                                          ") Tj ET"));
    }
    return kit_test::pdf_of_objects(objects);
}

// "a.pdf:1,2 | b.pdf:3": each run's pages, runs in build order.
QString RunsOf(const DocumentBuilder::Data::DocBuilderBuildModel& build)
{
    QStringList runs;
    for (const auto& document : build.Documents()) {
        QStringList numbers;
        // A turned page gets an r whatever its angle: Beta's first page turned and its second
        // upright read "Beta.pdf:1r,2". The text is thus enough to compare two builds by files,
        // order and turns, but not by the angle.
        for (const auto& page : document->Pages())
            numbers.push_back(QString::number(page->PageNumber()) +
                              (page->GetPageRotation() == Shared::Document::PageRotation::None ? QString() : QStringLiteral("r")));
        runs.push_back(document->FileName() + u':' + numbers.join(u','));
    }
    return runs.join(QStringLiteral(" | "));
}

// Fixture that works the builder's screen by mouse and keys. Tiles() and SelectedTiles() read the
// model, TileAt() and LaidOut() read the grid's items, and ClickTile() and SetTile() join the two
// to hit a tile by its name. The static helpers run outside programs on the built file, so the
// result is judged without the application. The builder is resolved anew at each call, which is
// why the same helpers work again after Stop and Start.
class DocBuilderRoad : public whole_app_road::ToolbarWholeAppRoad
{
protected:
    QString PathOf(const QString& tag) const { return root.filePath(tag + QStringLiteral(".pdf")); }

    QList<HostPtr> Tabs() const
    {
        return app->MainWindowScope()->Resolve<Services::IDocumentHostService>()->GetLoadedDocuments();
    }
    bool TabsReady(int count) const
    {
        // A tab exists before its document is loaded, so the right number of tabs is not enough:
        // each must also have its document.
        const auto tabs = Tabs();
        if (tabs.size() != count)
            return false;
        for (const auto& tab : tabs)
            if (!tab->Doc() || !tab->Doc()->Document())
                return false;
        return true;
    }
    HostPtr NewTab(const QList<HostPtr>& before) const
    {
        // Gives null until a tab that was not in before has loaded its document. The list holds
        // the earlier tabs by shared pointer, so none of their addresses can be used again by a
        // new one.
        for (const auto& tab : Tabs())
            if (!before.contains(tab) && tab->Doc() && tab->Doc()->Document())
                return tab;
        return nullptr;
    }

    std::shared_ptr<DocBuilderMain> Builder() const { return app->MainWindowScope()->Resolve<DocBuilderMain>(); }
    std::shared_ptr<DocBuilderMainViewModel> Model() const { return Builder()->ViewModel(); }
    QQuickItem* Screen() const { return Shown(Content(), QStringLiteral("DocBuilderMain")); }
    // Looks only within the builder's screen, and gives null while that is not shown. Enabled
    // therefore answers false for a missing part as well as for a disabled one.
    QQuickItem* Part(const QString& name) const { return Screen() ? FindItem(Screen(), name) : nullptr; }
    bool Enabled(const QString& name) const
    {
        auto* part = Part(name);
        return part && part->isEnabled();
    }
    Views::Screens::NewDocumentBuilder::PagesGridView* Grid() const { return Builder()->Grid(); }
    // The item view inside the grid, found by its object name; null as long as there is no grid.
    QQuickItem* GridItems() const { return Grid() ? Grid()->findChild<QQuickItem*>(QStringLiteral("RHSDocuments")) : nullptr; }

    // "Alphap1 Betap2": the tiles shown, by their source file and page.
    QString Tiles() const
    {
        QStringList tiles;
        const auto& pages = Model()->GetPagesViewBuild()->Pages();
        for (int i = 0; i < pages.Count(); ++i) {
            const auto& tile = pages.At(i);
            // File name without its ending, p and the page number: the same text MarkedPages
            // prints on the page. That lets the order of the tiles be compared directly with the
            // text of the built file.
            tiles.append(QFileInfo(tile->Document()->Model()->FileName()).completeBaseName() + u'p' +
                         QString::number(tile->PageNumber()));
        }
        return tiles.join(u' ');
    }
    // A point of the tile at index in the window (dx: where across it), from
    // the grid's own item for it.
    QPoint TileAt(int index, double dx = 0.5) const
    {
        QQuickItem* tile = nullptr;
        // Called by name, since itemAtIndex is a method of the QML item view. It gives no item for
        // an index that has no tile at present, and the null point returned then tells Ordered
        // that a tile is missing.
        QMetaObject::invokeMethod(GridItems(), "itemAtIndex", Q_RETURN_ARG(QQuickItem*, tile), Q_ARG(int, index));
        if (!tile)
            return {};
        return tile->mapToScene(QPointF(tile->width() * dx, tile->height() / 2)).toPoint();
    }
    // Every tile laid out in reading order and at rest (the same place as
    // at the last look), none missing.
    bool LaidOut() const
    {
        // Takes two looks that agree: the places are kept from one call to the next, so the first
        // look after a movement answers false and a later one true. Tiles in the wrong order never
        // count as still, even if they do not move.
        QList<QPoint> places;
        const bool ordered = Ordered(places);
        const bool still = ordered && places == _lastPlaces;
        _lastPlaces = places;
        return still;
    }
    bool Ordered(QList<QPoint>& places) const
    {
        // The view has to show as many tiles as the model has pages, otherwise it has not caught
        // up with the last change.
        const int count = Model()->GetPagesViewBuild()->Pages().Count();
        if (!GridItems() || GridItems()->property("count").toInt() != count)
            return false;
        QuickWindow::ProcessEvents();
        QPoint previous(-1, -1);
        for (int i = 0; i < count; ++i) {
            const QPoint at = TileAt(i);
            if (at.isNull())
                return false;
            // A tile follows the previous one if it lies more than 5 pixels lower, or in the same
            // row, within 5 pixels, and more than 5 to the right. After (100, 200), the point
            // (250, 203) is in order and (90, 203) is not.
            if (i > 0 && !(at.y() > previous.y() + 5 || (std::abs(at.y() - previous.y()) <= 5 && at.x() > previous.x() + 5)))
                return false;
            previous = at;
            places.append(at);
        }
        return true;
    }
    QString SelectedTiles() const
    {
        // Names and pages are matched by index, which holds because Tiles() walks the same list in
        // the same order.
        QStringList tiles = Tiles().split(u' ');
        QStringList selected;
        const auto& pages = Model()->GetPagesViewBuild()->Pages();
        for (int i = 0; i < pages.Count(); ++i)
            if (pages.At(i)->IsSelected())
                selected.append(tiles.at(i));
        return selected.join(u' ');
    }
    // Every tab opened and one shown: the start has nothing left to show
    // that would take the window back from the builder.
    void Settle()
    {
        // The deferred start-up work (it shows a tab of its own when none
        // shows) has run.
        // (the manager leaves the container once it has run them).
        auto appModel = app->Container()->Resolve<AppData::IAppModelApp>();
        // First the deferred start-up work, then the tabs, then the shown one: that work can
        // itself bring up a tab, so looking for the shown tab before it had run would settle
        // nothing.
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return appModel->IsStartupDeferredTasksComplete(); }, 30000));
        for (const auto& tab : Tabs())
            WaitFor(tab->WaitForInitialization());
        auto display = app->MainWindowScope()->Resolve<AppData::UI::DocumentHostDisplay>();
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return display->DocumentHost() != nullptr; }, 20000));
        QuickWindow::ProcessEvents();
    }
    // Clicks the tile until it is selected (or not, as wanted): a click
    // that lands while the grid still moves its tiles may miss.
    bool SetTile(const QString& marker, bool selected) const
    {
        // The tile is looked up by name each time, as its index changes when pages are moved or
        // removed. A name that is not there gives -1 and counts as not reached.
        const auto is = [&] {
            const int index = static_cast<int>(Tiles().split(u' ').indexOf(marker));
            return index >= 0 && Model()->GetPagesViewBuild()->Pages().At(index)->IsSelected() == selected;
        };
        // The state is asked before each click, so a tile that is already as wanted is left alone;
        // another click would turn its selection round. After five tries the final state decides.
        for (int attempt = 0; attempt < 5 && !is(); ++attempt) {
            ClickTile(static_cast<int>(Tiles().split(u' ').indexOf(marker)));
            QuickWindow::WaitUntil(is, 3000);
        }
        return is();
    }
    void ClickTile(int index) const
    {
        // The point to click is taken only from tiles at rest. An assertion that fails here
        // returns before the click.
        ASSERT_TRUE(QuickWindow::WaitUntil([this] { return LaidOut(); }, 10000));
        QTest::mouseClick(app->MainWindow(), Qt::LeftButton, Qt::NoModifier, TileAt(index));
        QuickWindow::ProcessEvents();
    }

    // Mutable so that the const LaidOut can remember the places of its last look.
    mutable QList<QPoint> _lastPlaces;

    static QString Run(const QString& program, const QStringList& arguments, int* exitCode = nullptr)
    {
        QProcess process;
        process.start(program, arguments);
        // On a timeout, or when the program cannot start, the text is empty and exitCode is left
        // as it was, so a caller that sets it to -1 beforehand can tell this from an exit with 0.
        if (!process.waitForFinished(60000))
            return {};
        if (exitCode)
            *exitCode = process.exitCode();
        // Error output is added after the normal output, so a failed check can print what the
        // program complained of.
        return QString::fromUtf8(process.readAllStandardOutput()) + QString::fromUtf8(process.readAllStandardError());
    }
    static QStringList Markers(const QString& path)
    {
        const QString text = Run(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
        QStringList found;
        // Letters, then p, then digits: on "Alphap1" the letters first run through the p and then
        // give it back for the rest to match. The matches come in the order of the text, that is
        // page by page.
        auto it = QRegularExpression(QStringLiteral("([A-Za-z]+p\\d+)")).globalMatch(text);
        while (it.hasNext())
            found.append(it.next().captured(1));
        return found;
    }
    // Each page's rotation as pdfinfo gives it.
    static QList<int> Rotations(const QString& path, int pages)
    {
        // With a first and last page given, pdfinfo prints one rotation line for each page; the
        // list has fewer entries than pages if the file is shorter.
        const QString info = Run(QStringLiteral("pdfinfo"),
                                 {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QString::number(pages), path});
        QList<int> rotations;
        auto it = QRegularExpression(QStringLiteral("Page\\s+\\d+\\s+rot:\\s+(\\d+)")).globalMatch(info);
        while (it.hasNext())
            rotations.append(it.next().captured(1).toInt());
        return rotations;
    }
    static int PageCountOf(const QString& path)
    {
        const auto match = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(Run(QStringLiteral("pdfinfo"), {path}));
        return match.hasMatch() ? match.captured(1).toInt() : -1;
    }
};

TEST_F(DocBuilderRoad, ThreeTabsSentToTheBuilderAreEditedAndBuiltIntoANewTab)
{
    // Two, three and one pages, so a tile's name tells its file and page apart from all the others
    // and the whole comes to six.
    Write(PathOf("Alpha"), MarkedPages("Alpha", 2));
    Write(PathOf("Beta"), MarkedPages("Beta", 3));
    Write(PathOf("Gamma"), MarkedPages("Gamma", 1));
    ASSERT_NO_FATAL_FAILURE(Start({PathOf("Alpha"), PathOf("Beta"), PathOf("Gamma")}));
    // A fixed size, so that the grid's layout and the picture taken later do not depend on the
    // size the window starts with.
    app->MainWindow()->resize(1280, 860);
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return TabsReady(3); }, 20000));
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Workspace().IsDocumentReady() && Viewer() != nullptr; }, 20000));
    ASSERT_NO_FATAL_FAILURE(Settle());

    // The workspace sends every tab, in tab order.
    QList<std::shared_ptr<DocBuilder::DocumentHostToDocBuilderArgs>> requests;
    for (const auto& tab : Tabs()) {
        auto request = std::make_shared<DocBuilder::DocumentHostToDocBuilderArgs>();
        request->DocumentHost = tab;
        requests.append(request);
    }
    // Sent through the window's registrar, as no button is part of this road. The wait covers the
    // sending only; the screen and the loading are waited for apart.
    WaitFor(app->MainWindowScope()->Resolve<AppData::Window::IAppModelWindowRegistrar>()->SendDocumentHostsToDocBuilder(requests));
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Screen() != nullptr; }, 15000)) << "the builder shows";
    ASSERT_EQ(Model()->Build()->Documents().size(), 3);
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return !Model()->IsLoading(); }, 15000));

    // Every group open: one tile per page.
    Model()->ExpandAllCommand.Execute(QVariant());
    // 2 + 3 + 1 = 6 tiles once the groups are open.
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return GridItems() && GridItems()->property("count").toInt() == 6; }, 15000));
    QuickWindow::ProcessEvents();
    const QString start = Tiles();
    ASSERT_EQ(start.split(u' ').size(), 6);

    // Remove Alpha's second page, whichever tile it is.
    const auto indexOf = [this](const QString& marker) { return static_cast<int>(Tiles().split(u' ').indexOf(marker)); };
    ASSERT_TRUE(SetTile("Alphap2", true));
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Enabled("RemovePagesButton"); }, 5000))
        << "screen " << (Screen() != nullptr) << " active " << Workspace().IsDocBuilderActive() << " selected "
        << Model()->GetPagesViewBuild()->SelectedPageCount() << " tiles " << Tiles().toStdString() << " at "
        << TileAt(indexOf("Alphap2")).x() << "," << TileAt(indexOf("Alphap2")).y();
    // Checked before the removal, because the button acts on the whole selection and a second
    // selected tile would go as well.
    ASSERT_EQ(SelectedTiles(), "Alphap2");
    ASSERT_NO_FATAL_FAILURE(Click(Part("RemovePagesButton")));
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return !Tiles().contains("Alphap2"); }, 5000)) << Tiles().toStdString();

    // Rotate Beta's first page a quarter turn clockwise, then clear the selection.
    ASSERT_TRUE(SetTile("Betap1", true));
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Enabled("RotateClockwiseButton"); }, 5000))
        << "screen " << (Screen() != nullptr) << " selected " << Model()->GetPagesViewBuild()->SelectedPageCount()
        << " tiles " << Tiles().toStdString() << " at " << indexOf("Betap1");
    ASSERT_NO_FATAL_FAILURE(Click(Part("RotateClockwiseButton")));
    // The selection is cleared so that the drag below takes Gamma's page alone.
    ASSERT_TRUE(SetTile("Betap1", false));
    // A disabled remove button is the sign that nothing is selected. The part itself is asked for
    // too, since Enabled also answers false when the button is not there at all.
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Part("RemovePagesButton") && !Enabled("RemovePagesButton"); }, 5000));

    // Drag Gamma's page to the front.
    QuickWindow::ProcessEvents();
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return LaidOut(); }, 10000));
    const QPoint from = TileAt(indexOf("Gammap1"));
    // A fifth of the way across the first tile, left of its middle, so that the drop goes before
    // it.
    const QPoint to = TileAt(0, 0.2);
    QTest::mousePress(app->MainWindow(), Qt::LeftButton, Qt::NoModifier, from);
    for (int step = 1; step <= 10; ++step) {
        // Ten equal steps with events run after each, so the grid can notice the drag and follow
        // it. From (500, 300) to (100, 100), the first step is at (460, 280) and the last exactly
        // at the target.
        QTest::mouseMove(app->MainWindow(), from + (to - from) * step / 10);
        QuickWindow::ProcessEvents();
    }
    QTest::mouseRelease(app->MainWindow(), Qt::LeftButton, Qt::NoModifier, to);
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Tiles().startsWith("Gammap1"); }, 10000)) << Tiles().toStdString();
    QStringList expected = Tiles().split(u' ');
    ASSERT_EQ(expected.size(), 5);
    // The list counts from 0 and PDF pages from 1: if Betap1 stands at index 2, page 3 of the
    // result must be the turned one.
    const int rotatedPage = static_cast<int>(expected.indexOf("Betap1")) + 1;
    // Written down before the stop, as the model belongs to the running application.
    const QString runs = RunsOf(*Model()->Build());

    // A restart shows the same build from what was saved.
    ASSERT_NO_FATAL_FAILURE(Stop());
    ASSERT_TRUE(QFileInfo::exists(root.filePath("XDG_DATA_HOME")));
    // Started without any files, so the three tabs can come back only from what was stored.
    ASSERT_NO_FATAL_FAILURE(Start({}));
    app->MainWindow()->resize(1280, 860);
    // The tabs come back first; the builder is opened once they are shown.
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return TabsReady(3); }, 20000));
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Workspace().IsDocumentReady() && Viewer() != nullptr; }, 20000));
    ASSERT_NO_FATAL_FAILURE(Settle());
    // The builder is merely shown and nothing is sent to it, so its pages must come from the saved
    // build.
    WaitFor(app->MainWindowScope()->Resolve<Services::IWorkspaceService>()->ShowDocBuilder());
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Screen() != nullptr; }, 15000));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return RunsOf(*Model()->Build()) == runs; }, 20000))
        << RunsOf(*Model()->Build()).toStdString() << " vs " << runs.toStdString();
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return !Model()->IsLoading(); }, 15000));

    // Name the result, look at the screen, build.
    ASSERT_NO_FATAL_FAILURE(Click(Part("EditTitleButtonEx")));
    // Typing waits for the focus, or the letters would go to whatever held it before.
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Part("FileNameTextBox")->hasActiveFocus(); }, 5000));
    Type(QStringLiteral("Road Build"));
    QuickWindow::FocusElsewhere(Screen());
    // The title reaches the model once the box has lost the focus, and with the ending added:
    // "Road Build" becomes "Road Build.pdf".
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Model()->NewDocumentTitle() == "Road Build.pdf"; }, 5000))
        << Model()->NewDocumentTitle().toStdString();
    // A condition that is never true makes this a pause of 300 milliseconds in which the window
    // goes on drawing before its picture is taken.
    QuickWindow::WaitUntil([] { return false; }, 300);
    QTemporaryDir shots;
    const QString shot = shots.filePath(QStringLiteral("screen.png"));
    ASSERT_TRUE(app->MainWindow()->grabWindow().save(shot));
    EXPECT_TRUE(Kestrova::Testing::KeepArtifact(shot, QString::fromLatin1(KV_TEST_ARTIFACTS), QStringLiteral("doc-builder-screen.png")));

    // Taken before the click, because NewTab finds the result by comparing against this list.
    const QList<HostPtr> before = Tabs();
    ASSERT_NO_FATAL_FAILURE(Click(Part("BuildButton")));
    HostPtr built;
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return (built = NewTab(before)) != nullptr; }, 30000)) << "Build opens a new tab";
    // An empty build alone would not do: the progress must have gone as well before the builder is
    // ready for another.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Model()->IsBuildEmpty() && !Model()->BuildProgressViewModel(); }, 15000))
        << "the builder starts again empty";
    auto host = std::dynamic_pointer_cast<Services::DocumentHost>(built);
    ASSERT_TRUE(host);
    EXPECT_TRUE(host->DocBuilderReceipt()) << "the new tab has its receipt";
    EXPECT_EQ(built->DisplayName(), "Road Build.pdf");

    const QString path = root.filePath(QStringLiteral("built.pdf"));
    // Writes the built document to a plain file, which the outside programs below can read.
    WaitFor(built->Doc()->SaveScratchAndCopyTo(
        std::make_shared<Shared::Services::Storage::FileWrapper>(path, Shared::Services::Storage::StorageType::External)));
    // Starts at -1, so a qpdf that did not run fails the check just as one that found errors does;
    // 0 means that it had nothing to report.
    int checked = -1;
    const QString check = Run(QStringLiteral("qpdf"), {QStringLiteral("--check"), path}, &checked);
    EXPECT_EQ(checked, 0) << check.toStdString();
    EXPECT_EQ(PageCountOf(path), 5);
    // The text of the pages must follow the tiles as they stood after the drag, so this proves
    // both the order and which file each page came from.
    EXPECT_EQ(Markers(path), expected);
    const QList<int> rotations = Rotations(path, 5);
    ASSERT_EQ(rotations.size(), 5);
    // Every page is checked and not just the turned one, so a rotation that spread to its
    // neighbours would show.
    for (int page = 1; page <= 5; ++page)
        EXPECT_EQ(rotations.at(page - 1), page == rotatedPage ? 90 : 0) << "page " << page;
    EXPECT_TRUE(Kestrova::Testing::KeepArtifact(path, QString::fromLatin1(KV_TEST_ARTIFACTS), QStringLiteral("doc-builder-road.pdf")));
}

// The builder's keys, pressed in the window as a user presses them: Ctrl+A
// selects every tile and Ctrl+U none, Ctrl+I inverts, Ctrl+Right turns the
// chosen tile, Delete removes it, Ctrl+Z brings it back and Ctrl+Y removes
// it again.
// The screen's zoom buttons step the page grid by ten, within its bounds.
TEST_F(DocBuilderRoad, TheZoomButtonsStepTheGridWithinItsBounds)
{
    Write(PathOf("Alpha"), MarkedPages("Alpha", 2));
    ASSERT_NO_FATAL_FAILURE(Start({PathOf("Alpha")}));
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return TabsReady(1); }, 20000));
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Workspace().IsDocumentReady() && Viewer() != nullptr; }, 20000));
    QList<std::shared_ptr<DocBuilder::DocumentHostToDocBuilderArgs>> requests;
    auto request = std::make_shared<DocBuilder::DocumentHostToDocBuilderArgs>();
    request->DocumentHost = Tabs().front();
    requests.append(request);
    WaitFor(app->MainWindowScope()->Resolve<AppData::Window::IAppModelWindowRegistrar>()->SendDocumentHostsToDocBuilder(requests));
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Screen() != nullptr && !Model()->IsLoading(); }, 15000));
    const auto pages = Model()->GetPagesViewBuild();

    // From 295 the steps go to 305 and then to 315, which is held at 310; the third click must
    // leave it there.
    pages->SetZoom(295);
    for (const int wanted : {305, 310, 310}) {
        ASSERT_NO_FATAL_FAILURE(Click(Part("ZoomInButton")));
        EXPECT_TRUE(QuickWindow::WaitUntil([&] { return pages->Zoom() == wanted; }, 5000)) << pages->Zoom();
    }
    // Downwards likewise: 115 gives 105, then 95 is held at 100, and the last click changes
    // nothing.
    pages->SetZoom(115);
    for (const int wanted : {105, 100, 100}) {
        ASSERT_NO_FATAL_FAILURE(Click(Part("ZoomOutButton")));
        EXPECT_TRUE(QuickWindow::WaitUntil([&] { return pages->Zoom() == wanted; }, 5000)) << pages->Zoom();
    }
}

TEST_F(DocBuilderRoad, TheBuildersKeysSelectTurnRemoveAndUndoInTheWindow)
{
    Write(PathOf("Alpha"), MarkedPages("Alpha", 2));
    Write(PathOf("Beta"), MarkedPages("Beta", 2));
    ASSERT_NO_FATAL_FAILURE(Start({PathOf("Alpha"), PathOf("Beta")}));
    app->MainWindow()->resize(1280, 860);
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return TabsReady(2); }, 20000));
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Workspace().IsDocumentReady() && Viewer() != nullptr; }, 20000));
    ASSERT_NO_FATAL_FAILURE(Settle());
    QList<std::shared_ptr<DocBuilder::DocumentHostToDocBuilderArgs>> requests;
    for (const auto& tab : Tabs()) {
        auto request = std::make_shared<DocBuilder::DocumentHostToDocBuilderArgs>();
        request->DocumentHost = tab;
        requests.append(request);
    }
    WaitFor(app->MainWindowScope()->Resolve<AppData::Window::IAppModelWindowRegistrar>()->SendDocumentHostsToDocBuilder(requests));
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Screen() != nullptr; }, 15000));
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return !Model()->IsLoading(); }, 15000));
    Model()->ExpandAllCommand.Execute(QVariant());
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return GridItems() && GridItems()->property("count").toInt() == 4; }, 15000));
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return LaidOut(); }, 10000));
    // Ctrl is the default modifier, as most of the keys here need it; Delete passes NoModifier
    // explicitly.
    const auto press = [this](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        QTest::keyClick(app->MainWindow(), key, modifiers);
        QuickWindow::ProcessEvents();
    };

    press(Qt::Key_A);
    // Compared with the full list of tiles, whose number was fixed at four just above, so two
    // empty texts cannot pass for a match.
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return SelectedTiles() == Tiles(); }, 5000)) << SelectedTiles().toStdString();
    press(Qt::Key_U);
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return SelectedTiles().isEmpty(); }, 5000)) << SelectedTiles().toStdString();
    ASSERT_TRUE(SetTile("Betap1", true));
    press(Qt::Key_I);
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return SelectedTiles() == "Alphap1 Alphap2 Betap2"; }, 5000))
        << SelectedTiles().toStdString();
    press(Qt::Key_I);
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return SelectedTiles() == "Betap1"; }, 5000)) << SelectedTiles().toStdString();

    press(Qt::Key_Right);
    // The r after the 1 is the turn; the 2 without one shows that only the selected page was
    // turned.
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return RunsOf(*Model()->Build()).contains("Beta.pdf:1r,2"); }, 5000))
        << RunsOf(*Model()->Build()).toStdString();
    press(Qt::Key_Delete, Qt::NoModifier);
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Tiles() == "Alphap1 Alphap2 Betap2"; }, 5000)) << Tiles().toStdString();
    press(Qt::Key_Z);
    // The page has to come back in its old place, between Alphap2 and Betap2, and not at the end.
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Tiles() == "Alphap1 Alphap2 Betap1 Betap2"; }, 5000)) << Tiles().toStdString();
    press(Qt::Key_Y);
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Tiles() == "Alphap1 Alphap2 Betap2"; }, 5000)) << Tiles().toStdString();
    // The tiles above come from the grid's model; this asks the build itself, so that the two
    // agree after undo and redo.
    EXPECT_EQ(RunsOf(*Model()->Build()), "Alpha.pdf:1,2 | Beta.pdf:2");
}

// The builder's screen, made when it is first sent something, is timed.
TEST_F(DocBuilderRoad, MakingTheBuildersScreenIsTimed)
{
    Write(PathOf("Alpha"), MarkedPages("Alpha", 1));
    ASSERT_NO_FATAL_FAILURE(Start({PathOf("Alpha")}));
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return TabsReady(1); }, 20000));
    // Attached after the start and just before the sending, so the entries are those of making the
    // screen and not of the start.
    const auto sink = std::make_shared<Shared::Diagnostics::Logging::Testing::RecordingLoggingService>();
    Shared::Diagnostics::Logging::Logger::Attach(sink);
    auto request = std::make_shared<DocBuilder::DocumentHostToDocBuilderArgs>();
    request->DocumentHost = Tabs().first();
    WaitFor(app->MainWindowScope()->Resolve<AppData::Window::IAppModelWindowRegistrar>()->SendDocumentHostsToDocBuilder({request}));
    // Kept in a variable and asserted only after Detach: an assertion here would leave the test
    // with the sink still attached to the logger, which the other tests share.
    const bool shown = QuickWindow::WaitUntil([this] { return Screen() != nullptr; }, 15000);
    Shared::Diagnostics::Logging::Logger::Detach(sink);
    ASSERT_TRUE(shown);
    int timed = 0;
    // Entries may come without properties, so these are checked before the name is read. Exactly
    // one must match: none would mean the making was not timed, two that it happened or was
    // reported twice.
    for (const auto& entry : sink->Entries)
        if (entry.Message == u"Performance Timer" && entry.Properties
            && entry.Properties->Value(QStringLiteral("name")) == u"Create Doc Builder View")
            ++timed;
    EXPECT_EQ(timed, 1);
}

} // namespace
} // namespace doc_builder_road_test
} // namespace Kestrova::App
