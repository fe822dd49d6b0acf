// The whole application over PDFs the test writes, each page printing its
// file's name and number: three tabs, one with ink not yet saved, merged in
// the page-grid dialog into a new tab; pages typed into the page menu's
// Extract pages of a five-page tab; and a long merge stopped from its
// progress panel. The merged file and the dialog's picture are kept in
// build/test-artifacts (combined-tabs.pdf, extract-pages.png).
#include "Views/Toolbar/ToolbarRoadFixture.h"

#include "Kv.App/Services/ILegacyModalService.h"
#include "Kv.App/Services/IPagesCombineExtractService.h"
#include "Kv.App/ViewModels/Dialogs/DocBuilderProgressFormViewModel.h"
#include "Kv.App/ViewModels/Dialogs/MarkupFilterFormViewModel.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHostService.h"
#include "Kv.Shared.Canvas.Model/UI/Pointer/ICanvasPointerState.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"
#include "KvTesting/Artifacts.h"

#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTabletEvent>

namespace Kestrova::App {
namespace combine_extract_road_test {

namespace {

using Kestrova::Testing::QuickWindow;
using Kestrova::Testing::WaitFor;
using HostPtr = std::shared_ptr<Services::IDocumentHost>;
using Shared::Canvas::Tools::Model::KvPdfToolType;

// pages Letter pages, each printing "<tag>p<n>".
std::string MarkedPages(const std::string& tag, int pages)
{
    // The position in this vector is the PDF object number, counted from 1: catalog 1, page tree
    // 2, font 3, then a page and its content stream in turn. Page i is object 4 + 2i and its
    // stream 5 + 2i, so two pages give kids "4 0 R 6 0 R" with streams 5 and 7. An object inserted
    // or moved here breaks those written-out references.
    std::vector<std::string> objects;
    objects.push_back("<< /Type /Catalog /Pages 2 0 R >>");
    std::string kids;
    for (int i = 0; i < pages; ++i)
        kids += std::to_string(4 + 2 * i) + " 0 R ";
    objects.push_back("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages) + " >>");
    objects.push_back("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
    for (int i = 0; i < pages; ++i) {
        objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 3 0 R >> "
                          ">> /Contents " +
                          std::to_string(5 + 2 * i) + " 0 R >>");
        // The tag goes unescaped into a PDF string, so it must hold no parenthesis or backslash.
        // It must also be letters only, because Markers() matches letters, a p and digits:
        // "Reportp2" is found, but a tag ending in a digit would not be.
        objects.push_back(kit_test::stream_object("", "BT /F1 36 Tf 72 700 Td (" + tag + "p" + std::to_string(i + 1) +
                                                          ") Tj ET"));
    }
    return kit_test::pdf_of_objects(objects);
}

// Drives a merge or an extraction from source files to a checked result. A test writes marked
// PDFs, starts the application on them, works the dialog, picks out the new tab by comparing with
// the earlier tab list, and saves a copy. That copy is then read by command-line tools (pdfinfo,
// pdftotext, qpdf, mutool) rather than by the application itself, so these must be on the path.
class CombineExtractRoad : public whole_app_road::ToolbarWholeAppRoad
{
protected:
    QString PathOf(const QString& tag) const { return root.filePath(tag + QStringLiteral(".pdf")); }
    // Must run before StartWith() for the same tag, since the files are handed over as launch
    // arguments.
    void WriteMarked(const QString& tag, int pages) { Write(PathOf(tag), MarkedPages(tag.toStdString(), pages)); }

    QList<HostPtr> Tabs() const
    {
        // The list comes back by value and holds shared pointers, so a caller's copy is a snapshot
        // that stays unchanged when a tab is added later. NewTab() relies on that.
        return app->MainWindowScope()->Resolve<Services::IDocumentHostService>()->GetLoadedDocuments();
    }
    // Every tab's document open.
    bool TabsReady(int count) const
    {
        const auto tabs = Tabs();
        // The count must match exactly; an extra tab fails as much as a missing one.
        if (tabs.size() != count)
            return false;
        for (const auto& tab : tabs)
            if (!tab->Doc() || !tab->Doc()->Document())
                return false;
        return true;
    }
    void StartWith(const QStringList& tags)
    {
        QStringList paths;
        for (const auto& tag : tags)
            paths.append(PathOf(tag));
        ASSERT_NO_FATAL_FAILURE(Start(paths));
        // Two waits, because loaded documents do not yet mean that the shown tab has its viewer.
        // The tests use the viewer and the canvas straight after this.
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return TabsReady(static_cast<int>(tags.size())); }, 20000));
        ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Workspace().IsDocumentReady() && Viewer() != nullptr; }, 20000));
    }
    std::shared_ptr<IPagesCombineExtractService> Service() const
    {
        return app->MainWindowScope()->Resolve<IPagesCombineExtractService>();
    }

    QQuickItem* Dialog() const { return Shown(Content(), QStringLiteral("ExtractPagesView")); }
    int Tiles() const
    {
        // Gives -1 when the dialog or its grid is absent, which keeps that case apart from a grid
        // with 0 tiles and lets a failed wait print the value.
        auto* grid = Dialog() ? FindItem(Dialog(), QStringLiteral("RHSDocuments")) : nullptr;
        return grid ? grid->property("count").toInt() : -1;
    }
    // The tab that is not among those, once its document is open.
    HostPtr NewTab(const QList<HostPtr>& before) const
    {
        // Tabs are compared by pointer, not by name, so the earlier list must be taken before the
        // action that opens the new tab.
        for (const auto& tab : Tabs())
            if (!before.contains(tab) && tab->Doc() && tab->Doc()->Document())
                return tab;
        return nullptr;
    }
    // Saves the tab as it stands into a file of the test's.
    QString SaveCopy(const HostPtr& tab, const QString& name) const
    {
        const QString path = root.filePath(name);
        // Waits for the save to end, so that the tools started next read a finished file.
        WaitFor(tab->Doc()->SaveScratchAndCopyTo(
            std::make_shared<Shared::Services::Storage::FileWrapper>(path, Shared::Services::Storage::StorageType::External)));
        return path;
    }
    static QString Run(const QString& program, const QStringList& arguments, int* exitCode = nullptr)
    {
        QProcess process;
        process.start(program, arguments);
        // If the program cannot start or runs beyond a minute, the result is empty and exitCode
        // keeps the caller's value. A caller that starts it at -1 therefore cannot mistake this
        // for success.
        if (!process.waitForFinished(60000))
            return {};
        if (exitCode)
            *exitCode = process.exitCode();
        // Error output is appended so that a tool's complaint reaches the test's failure message.
        return QString::fromUtf8(process.readAllStandardOutput()) + QString::fromUtf8(process.readAllStandardError());
    }
    static int PageCountOf(const QString& path)
    {
        // Reads the number from a line such as "Pages:   6"; -1 means the tool gave no such line.
        const auto match = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                               .match(Run(QStringLiteral("pdfinfo"), {path}));
        return match.hasMatch() ? match.captured(1).toInt() : -1;
    }
    // The page markers of the file, in page order.
    static QStringList Markers(const QString& path)
    {
        // The dash sends the text to standard output. With one marker printed on a page, the order
        // of the text is the order of the pages.
        const QString text = Run(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
        QStringList found;
        auto it = QRegularExpression(QStringLiteral("([A-Za-z]+p\\d+)")).globalMatch(text);
        while (it.hasNext())
            found.append(it.next().captured(1));
        return found;
    }
    // Every PDF under the test's folder.
    QSet<QString> Pdfs() const
    {
        QSet<QString> found;
        // Hidden files and subfolders are included, so a partly built PDF left under either is
        // noticed. The set holds paths, which keeps files of the same name in different folders
        // apart.
        QDirIterator it(root.path(), {QStringLiteral("*.pdf")}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            found.insert(it.next());
        return found;
    }

    void Tablet(QEvent::Type type, QPointF at, qreal pressure)
    {
        // Qt's convention for pointer events: a move changes no button but still holds one, while
        // a release names the button and holds none.
        const Qt::MouseButton button = type == QEvent::TabletMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons buttons = type == QEvent::TabletRelease ? Qt::NoButton : Qt::LeftButton;
        QTabletEvent event(type, &pen, at, app->MainWindow()->mapToGlobal(at), pressure, 0, 0, 0, 0, 0, Qt::NoModifier,
                           button, buttons);
        // sendEvent delivers at once, so the handlers have run when this returns and the event can
        // live on the stack.
        QCoreApplication::sendEvent(app->MainWindow(), &event);
    }

    // The events refer to this device by address, so it is a member that outlives them. It
    // declares pressure because the strokes carry it.
    QPointingDevice pen{QStringLiteral("combine road pen"), 7307, QInputDevice::DeviceType::Stylus,
                        QPointingDevice::PointerType::Pen,
                        QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 3};
};

TEST_F(CombineExtractRoad, ThreeTabsOneWithUnsavedInkMergeIntoANewTab)
{
    // The page counts differ, so a lost, doubled or misplaced document shows up in the list of
    // markers.
    WriteMarked(QStringLiteral("Alpha"), 2);
    WriteMarked(QStringLiteral("Beta"), 3);
    WriteMarked(QStringLiteral("Gamma"), 1);
    ASSERT_NO_FATAL_FAILURE(StartWith({QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma")}));
    ASSERT_TRUE(WaitForFirstRender());

    // Ink on the shown tab's first page, not saved.
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Strip() != nullptr && !Slots(KvPdfToolType::HighlightPen).isEmpty(); }, 10000));
    ASSERT_NO_FATAL_FAILURE(Click(Slots(KvPdfToolType::HighlightPen).first()));
    // The stroke must wait for the tool change, or it would be drawn with the previous tool.
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return CurrentTool()->Type() == KvPdfToolType::HighlightPen; }, 5000));
    // A wavy stroke 200 units wide: the moves run from x = 155 to x = 350 and swing up to 10
    // around y = 500, and the release ends at the last move's x.
    Tablet(QEvent::TabletPress, WindowAt(150, 500), 0.4);
    for (int i = 1; i <= 40; ++i)
        Tablet(QEvent::TabletMove, WindowAt(150 + 5 * i, 500 + 10 * std::sin(i / 6.0)), 0.5);
    Tablet(QEvent::TabletRelease, WindowAt(350, 500), 0.0);
    // Taken from the workspace instead of assuming which of the three tabs is in front.
    const auto inked = Workspace().ActiveContextDoc();
    ASSERT_TRUE(inked);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return inked->HasUnsavedChanges(); }, 10000)) << "the ink is an unsaved change";

    const QList<HostPtr> tabs = Tabs();
    ASSERT_EQ(tabs.size(), 3);
    // The expected markers follow the tab order the application reports, not the order of the
    // arguments. If that order is Alpha, Beta, Gamma and Beta has the ink, offset is 2 when Beta
    // is reached, so the inked page is 3 of the merged file.
    QStringList expected;
    int inkedPage = 0;
    int offset = 0;
    for (const auto& tab : tabs) {
        const QString tag = QFileInfo(tab->Doc()->SourcePath().Value()).completeBaseName();
        const int count = static_cast<int>(tab->Doc()->PageCount().Value());
        if (tab->Doc() == inked)
            inkedPage = offset + 1;
        for (int n = 1; n <= count; ++n)
            expected.append(tag + u'p' + QString::number(n));
        offset += count;
    }
    ASSERT_EQ(expected.size(), 6);
    // Still 0 if the inked document is not among the tabs, and page 0 could not be looked up
    // below.
    ASSERT_GT(inkedPage, 0);

    // The dialog lists every page of the three.
    WaitFor(Service()->ShowMergeView(tabs));
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Dialog() != nullptr && Tiles() == 6; }, 20000)) << Tiles();
    // The condition never holds, so this is a plain pause of 300 ms before the picture; its result
    // is ignored on purpose.
    QuickWindow::WaitUntil([] { return false; }, 300);
    Shot(QStringLiteral("combine-extract-road.png"));

    ASSERT_NO_FATAL_FAILURE(Click(Shown(Dialog(), QStringLiteral("SaveButton"))));
    HostPtr merged;
    // Both halves matter: the tab's document must be open before it is read, and the dialog must
    // be gone.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return (merged = NewTab(tabs)) && Dialog() == nullptr; }, 30000))
        << "Save opens a new tab and closes the dialog";
    EXPECT_EQ(merged->Doc()->PageCount().Value(), 6u);
    // Shows that the merge took in the unsaved ink without saving the source document.
    EXPECT_TRUE(inked->HasUnsavedChanges()) << "the source tab is left as it was";

    const QString path = SaveCopy(merged, QStringLiteral("combined.pdf"));
    int checked = -1;
    const QString check = Run(QStringLiteral("qpdf"), {QStringLiteral("--check"), path}, &checked);
    EXPECT_EQ(checked, 0) << check.toStdString();
    EXPECT_EQ(PageCountOf(path), 6);
    EXPECT_EQ(Markers(path), expected);
    // The ink is sought in the saved file on the page worked out above. The listing of that page's
    // annotations gives an object reference, and the first one is followed to see that it is an
    // ink annotation.
    const QString annots = Run(QStringLiteral("mutool"),
                               {QStringLiteral("show"), path, QStringLiteral("pages/%1/Annots").arg(inkedPage)});
    const auto reference = QRegularExpression(QStringLiteral("(\\d+) 0 R")).match(annots);
    ASSERT_TRUE(reference.hasMatch()) << "page " << inkedPage << ": " << annots.toStdString();
    const QString ink = Run(QStringLiteral("mutool"), {QStringLiteral("show"), path, reference.captured(1)});
    EXPECT_TRUE(ink.contains(QStringLiteral("/Ink"))) << ink.toStdString();
    EXPECT_TRUE(Kestrova::Testing::KeepArtifact(path, QString::fromLatin1(KV_TEST_ARTIFACTS), QStringLiteral("combined-tabs.pdf")));
}

TEST_F(CombineExtractRoad, PagesTypedIntoThePageMenuBecomeANewTab)
{
    WriteMarked(QStringLiteral("Report"), 5);
    ASSERT_NO_FATAL_FAILURE(StartWith({QStringLiteral("Report")}));
    ASSERT_TRUE(WaitForFirstRender());
    const QList<HostPtr> tabs = Tabs();
    auto pointer = app->MainWindowScope()->Resolve<Shared::Canvas::Model::UI::Pointer::ICanvasPointerState>();
    QPointF at;
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] {
            // Worked out afresh on each try, since the layout may still be settling. The move is
            // repeated until the pointer state reports page 1, the page the form is expected to
            // propose.
            at = WindowAt(200, 300);
            QTest::mouseMove(app->MainWindow(), at.toPoint());
            return pointer->PageNumber() == 1;
        },
        10000));

    // A page outside the document is refused; the next try takes "2, 4".
    for (const QString& typed : {QStringLiteral("2, 9"), QStringLiteral("2, 4")}) {
        SCOPED_TRACE(typed.toStdString());
        QTest::mouseClick(app->MainWindow(), Qt::RightButton, Qt::NoModifier, at.toPoint());
        QObject* entry = nullptr;
        ASSERT_TRUE(QuickWindow::WaitUntil(
            [&] {
                // Searched again on each round through the QObject tree, below the document view,
                // and accepted once its visible property is true.
                auto* view = FindItem(Content(), QStringLiteral("DocumentView"));
                entry = view ? view->findChild<QObject*>(QStringLiteral("ExtractPagesEntry"), Qt::FindChildrenRecursively)
                             : nullptr;
                return entry && entry->property("visible").toBool();
            },
            5000))
            << "the page menu shows Extract pages";
        // Emits the entry's signal by name, which runs its handlers without a click; the call
        // returns false if there is no such signal.
        ASSERT_TRUE(QMetaObject::invokeMethod(entry, "triggered"));
        QQuickItem* form = nullptr;
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return (form = Shown(Content(), QStringLiteral("LegacyTextForm"))); }, 5000));
        EXPECT_EQ(Shown(form, QStringLiteral("FormText"))->property("text").toString(), QStringLiteral("1"))
            << "the menu's page is proposed";
        Shown(form, QStringLiteral("FormText"))->setProperty("text", typed);
        ASSERT_NO_FATAL_FAILURE(Click(Shown(form, QStringLiteral("SubmitButton"))));
        // The form closes for the refused text too, so the refusal has to be looked for outside
        // it.
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return !Shown(Content(), QStringLiteral("LegacyTextForm")); }, 5000));
        if (typed.contains(u'9')) {
            // The refusal is a message with OK: nothing opens.
            QQuickItem* ok = nullptr;
            // Waiting for either outcome means that a wrongly accepted "2, 9" ends the wait at
            // once and fails on the next line, instead of running into the timeout.
            ASSERT_TRUE(QuickWindow::WaitUntil([&] { return (ok = Shown(Content(), QStringLiteral("OptionButton1"))) != nullptr || Dialog() != nullptr; }, 5000));
            ASSERT_EQ(Dialog(), nullptr);
            ASSERT_NO_FATAL_FAILURE(Click(ok));
            // The message must be gone before the next round's right click, which it could
            // otherwise block.
            ASSERT_TRUE(QuickWindow::WaitUntil([&] { return !Shown(Content(), QStringLiteral("OptionButton1")); }, 5000));
        }
    }
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Dialog() != nullptr && Tiles() == 2; }, 20000)) << Tiles();
    ASSERT_NO_FATAL_FAILURE(Click(Shown(Dialog(), QStringLiteral("SaveButton"))));
    HostPtr extracted;
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return (extracted = NewTab(tabs)) && Dialog() == nullptr; }, 30000));
    const QString path = SaveCopy(extracted, QStringLiteral("extracted.pdf"));
    EXPECT_EQ(PageCountOf(path), 2);
    // Checks which pages were taken and not just how many: the markers keep the numbers of the
    // source document.
    EXPECT_EQ(Markers(path), (QStringList{QStringLiteral("Reportp2"), QStringLiteral("Reportp4")}));
}

TEST_F(CombineExtractRoad, CancelDuringALongMergeLeavesNoFileAndReturnsToTheGrid)
{
    // Enough pages that the build should still be running when the cancel arrives.
    WriteMarked(QStringLiteral("Long"), 300);
    ASSERT_NO_FATAL_FAILURE(StartWith({QStringLiteral("Long")}));
    const QList<HostPtr> tabs = Tabs();
    WaitFor(Service()->ShowMergeView(tabs));
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Dialog() != nullptr && Tiles() == 300; }, 20000)) << Tiles();
    // Taken once the grid is filled and before Save, so files made while opening the dialog do not
    // count as left over from the build.
    const QSet<QString> before = Pdfs();

    // Cancel as the build starts, before it can have written its pages.
    auto* dialog = Dialog();
    ASSERT_NO_FATAL_FAILURE(Click(Shown(dialog, QStringLiteral("SaveButton"))));
    auto* cancel = FindItem(dialog, QStringLiteral("CancelBuildButton"));
    ASSERT_NE(cancel, nullptr);
    // Checked without a wait: the panel has to be up by the time the click on Save returns. A wait
    // here would also give the build time to finish before the cancel.
    EXPECT_TRUE(cancel->isVisible()) << "the progress panel is up";
    EXPECT_FALSE(FindItem(dialog, QStringLiteral("ContentGrid"))->isVisible());
    ASSERT_TRUE(QMetaObject::invokeMethod(cancel, "clicked"));

    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return FindItem(dialog, QStringLiteral("ContentGrid"))->isVisible(); }, 30000))
        << "back to the grid";
    // The same item as before, so the dialog stayed open and was not closed and shown anew.
    EXPECT_EQ(Dialog(), dialog);
    EXPECT_EQ(Tabs().size(), 1);
    // Waits because removal of the files may come after the grid is back. The sets must be equal,
    // so a source file that vanished would fail as well.
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return Pdfs() == before; }, 10000)) << "no file is left of the build";
}

TEST_F(CombineExtractRoad, TheBuildersFilterAndTheMarkupFilterShowInTheWindowsFormRegion)
{
    WriteMarked(QStringLiteral("Report"), 2);
    ASSERT_NO_FATAL_FAILURE(StartWith({QStringLiteral("Report")}));
    auto forms = app->MainWindowScope()->Resolve<Services::ILegacyModalService>();

    // The test keeps its own pointer to the view model, so the task can still be read after the
    // form has closed.
    auto filter = std::make_shared<ViewModels::Dialogs::DocBuilderFilterFormViewModel>(QStringLiteral("Report"), 2,
                                                                                     QStringLiteral("1"));
    forms->Enqueue(filter);
    QQuickItem* form = nullptr;
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return (form = Shown(Content(), QStringLiteral("DocBuilderFilterForm"))); }, 5000));
    EXPECT_TRUE(IsWithin(form, QStringLiteral("_LegacyModalDialog")));
    ASSERT_NO_FATAL_FAILURE(Click(Shown(form, QStringLiteral("DoneButton"))));
    // Waits for any end of the task and checks success separately, which tells a failed or
    // cancelled form from one that never finished.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return filter->Task().IsCompleted(); }, 5000));
    EXPECT_TRUE(filter->Task().IsCompletedSuccessfully());

    auto markups = std::make_shared<ViewModels::Dialogs::MarkupFilterFormViewModel>(QList<QString>{QStringLiteral("Amy")},
                                                                                    QStringLiteral("Amy"));
    // Enqueued after the first form's task has ended, so the two do not compete for the region.
    forms->Enqueue(markups);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return (form = Shown(Content(), QStringLiteral("MarkupFilterForm"))); }, 5000));
    EXPECT_TRUE(IsWithin(form, QStringLiteral("_LegacyModalDialog")));
    ASSERT_NO_FATAL_FAILURE(Click(Shown(form, QStringLiteral("DoneButton"))));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return markups->Task().IsCompletedSuccessfully(); }, 5000));
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return !Shown(Content(), QStringLiteral("MarkupFilterForm")); }, 5000));
}

} // namespace

} // namespace combine_extract_road_test
} // namespace Kestrova::App
