/*
 * Runs the view's InsertPage against a dialog double and reads the outcome from the build. The
 * double's Act receives two callbacks, one to import pages and one to add blank ones, with the
 * list of places where they can go. What Act calls decides what is inserted, and InsertPage ends
 * with the task Act returned. The resulting runs are compared as one string, such as "a.pdf:1,2 |
 * b.pdf:1", next to the undo count and the folders on disk.
 */
#include "Views/Screens/NewDocumentBuilder/PagesViewFixture.h"

#include "Kv.Shared.Document/PaperSize.h"

#include <QDirIterator>

namespace Kestrova::Services::FileRoad::DocBuilderTesting {
namespace insert_pages_into_build_test {

namespace {

using Dialog = Modal::IModalService;
using Place = Modal::IModalService::InsertPageTargetItem;
using Shared::Document::PaperSize;
using Shared::Document::Enumerations::PageOverlayMode;
using Shared::Types::Color::ColorComponents;

class InsertPagesIntoBuildTest : public PagesViewFixture
{
public:
    void SetUp() override
    {
        PagesViewFixture::SetUp();
        build = std::make_shared<DocBuilderBuildModel>();
        build->AddDocument(CachedRun(MemorySource(2), "a.pdf", 1, 2));
        build->AddDocument(CachedRun(MemorySource(1), "b.pdf", 1, 1));
        // Adding the two documents must not count as steps to undo, so that the counts checked
        // later belong to the insertion alone.
        build->ClearUndoRedoStack();
        view = MakeView(build);
    }

    // The dialog adds count blank pages at the place it picks.
    void AddBlankPages(int count, std::function<Place(const QList<Place>&)> pick, bool isBefore)
    {
        // Everything is captured by value, since the double keeps this function beyond the
        // statement that sets it. The import callback is left unnamed because only blank pages are
        // wanted here.
        dialog->Act = [count, pick, isBefore](Dialog::DoImportTemplatePages, Dialog::DoAddBlankPages add,
                                              QList<Place> places) {
            return add(pick(places), isBefore, count, PaperSize::A4(), ColorComponents(0xFFFFFFFFu),
                       PageOverlayMode::None);
        };
        WaitFor(view->InsertPage());
    }

    // Folders in the temporary folder, thumbnail folders included.
    QStringList TempFolders() const
    {
        // Paths are relative to the application's folder, and sorted because a directory iterator
        // promises no order and two lists are compared as a whole.
        QStringList folders;
        QDirIterator it(WorkPath("app"), QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext())
            folders.push_back(QDir(WorkPath("app")).relativeFilePath(it.next()));
        folders.sort();
        return folders;
    }

    std::shared_ptr<DocBuilderBuildModel> build;
    std::shared_ptr<PagesViewBuild> view;
};

TEST_F(InsertPagesIntoBuildTest, TwoBlankPagesAfterTheLastPageMakeOneRunOfTheNextColour)
{
    // The last place is the only page of b.pdf, and false puts the new pages after it.
    AddBlankPages(2, [](const QList<Place>& places) { return places.last(); }, false);
    ASSERT_EQ(Runs(*build), "a.pdf:1,2 | b.pdf:1 | Blank Page:1,2");
    const auto& run = build->Documents().last();
    // Two files in the build: the third theme.
    EXPECT_EQ(run->ColorTheme().ColorTheme(), DocBuilderColorTheme::Orange);
    // Both pages come from one call, so they are a single step to undo.
    EXPECT_EQ(build->UndoCount(), 1u);
    EXPECT_TRUE(QFileInfo(run->FilePath()).isFile());
    EXPECT_EQ(run->CacheDirectory()->Path(), WorkPath("app/DocumentBuilderThumbs/" + run->PdfId()));
    EXPECT_EQ(view->TotalPageCount(), 5);
    EXPECT_EQ(run->Document()->Author(), settings->CurrentAuthor());
}

TEST_F(InsertPagesIntoBuildTest, BeforeTheFirstTileGoesToTheFront)
{
    // With true the pages go before the chosen place, the one way to reach the very front.
    AddBlankPages(1, [](const QList<Place>& places) { return places.first(); }, true);
    EXPECT_EQ(Runs(*build), "Blank Page:1 | a.pdf:1,2 | b.pdf:1");
}

TEST_F(InsertPagesIntoBuildTest, ThePlacesAreEveryPageAndTheLastSelectedOneIsPreselected)
{
    struct Case
    {
        QList<int> selected;
        int preselected; // index in the places; -1 for none
    };
    // Indexes count tiles over the whole build: 0 and 1 are the pages of a.pdf, 2 is b.pdf. With 0
    // and 1 selected, the later one is the preselected place.
    for (const Case& c : {Case{{}, -1}, Case{{0, 1}, 1}, Case{{2}, 2}}) {
        // Expanded so that the two pages of a.pdf can be selected separately.
        view->Documents().first()->SetIsGroupCollapsed(false);
        // Sets every tile either way, which also clears the selection of the case before.
        for (const auto& tile : view->AllPages())
            tile->SetIsSelected(c.selected.contains(view->AllPages().indexOf(tile)));
        WaitFor(view->InsertPage());
        ASSERT_EQ(dialog->Places.size(), 3);
        EXPECT_EQ(dialog->Places.at(0), Place("a.pdf", build->Documents().at(0)->Id(), 1));
        EXPECT_EQ(dialog->Places.at(2), Place("b.pdf", build->Documents().at(1)->Id(), 1));
        ASSERT_TRUE(dialog->Selected);
        if (c.preselected < 0) {
            // With no selection the dialog still gets an item, but one with page number 0. Pages
            // count from 1, so it matches no place.
            EXPECT_FALSE(dialog->Places.contains(*dialog->Selected)) << "no place is preselected";
            EXPECT_EQ(dialog->Selected->PageNumber(), 0);
        } else {
            EXPECT_EQ(*dialog->Selected, dialog->Places.at(c.preselected));
        }
    }
}

TEST_F(InsertPagesIntoBuildTest, ImportedPagesAreABlankPageRunToo)
{
    const auto source = OpenSource("Alpha", 2);
    // Inserts after the first page of a.pdf, which splits that run in two around the new pages.
    // The new run is named like a blank one, not after its source.
    dialog->Act = [source](Dialog::DoImportTemplatePages import, Dialog::DoAddBlankPages, QList<Place> places) {
        return import(places.first(), false, 2, {1, 2}, source);
    };
    WaitFor(view->InsertPage());
    EXPECT_EQ(Runs(*build), "a.pdf:1 | Blank Page:1,2 | a.pdf:2 | b.pdf:1");
    EXPECT_EQ(build->UndoCount(), 1u);
}

TEST_F(InsertPagesIntoBuildTest, AFailedInsertionLeavesNoFilesAndNoRun)
{
    // Taken before the attempt, as the comparison at the end needs the state that setup left.
    const QStringList before = TempFolders();
    // An in-memory source writes nothing the kit can open.
    const auto source = MemorySource(1);
    dialog->Act = [source](Dialog::DoImportTemplatePages import, Dialog::DoAddBlankPages, QList<Place> places) {
        return import(places.first(), false, 1, {1}, source);
    };
    // The error has to reach the caller of InsertPage. Build and undo count are checked
    // afterwards, so nothing may be half added.
    EXPECT_ANY_THROW(WaitFor(view->InsertPage()));
    EXPECT_EQ(Runs(*build), "a.pdf:1,2 | b.pdf:1");
    EXPECT_EQ(build->UndoCount(), 0u);
    QStringList after = TempFolders();
    // Only the thumbnails' parent folder is excused. A run's own folder beneath it has a longer
    // path, stays in the list and would fail the comparison.
    after.removeAll(QStringLiteral("DocumentBuilderThumbs"));
    EXPECT_EQ(after, before);
}

TEST_F(InsertPagesIntoBuildTest, EachFileOfOneDialogIsASourceOfItsOwn)
{
    // This lambda is a coroutine and captures nothing. Its parameters are taken by value, so they
    // live in the coroutine frame across both awaits.
    dialog->Act = [](Dialog::DoImportTemplatePages, Dialog::DoAddBlankPages add, QList<Place> places) -> SharedTask<void> {
        auto first = add(places.last(), false, 1, PaperSize::A4(), ColorComponents(0xFFFFFFFFu), PageOverlayMode::None);
        // The first insertion is complete before the second starts. The second still uses the
        // places listed when the dialog opened.
        co_await std::move(first);
        auto second = add(places.first(), true, 1, PaperSize::A4(), ColorComponents(0xFFFFFFFFu), PageOverlayMode::None);
        co_await std::move(second);
    };
    WaitFor(view->InsertPage());
    ASSERT_EQ(Runs(*build), "Blank Page:1 | a.pdf:1,2 | b.pdf:1 | Blank Page:1");
    const auto& front = build->Documents().first();
    const auto& back = build->Documents().last();
    EXPECT_NE(front->PdfId(), back->PdfId());
    EXPECT_NE(front->FilePath(), back->FilePath());
    EXPECT_EQ(front->ColorTheme(), back->ColorTheme()) << "one dialog, one colour";
}

} // namespace

} // namespace insert_pages_into_build_test
} // namespace Kestrova::Services::FileRoad::DocBuilderTesting
