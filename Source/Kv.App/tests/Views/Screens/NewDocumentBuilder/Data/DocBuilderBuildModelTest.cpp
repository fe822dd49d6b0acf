/*
 * Exercises a build's edits against its undo history, its change notices and the lifetime of its
 * sources. Tests make a build, add runs from in-memory sources through the fixture, edit it and
 * compare the text from Runs with the expected grouping. Where notices matter, a Counted is
 * attached after any set-up edits, so its count covers just the steps that follow. Undo and redo
 * counts are checked beside the text, since an edit can leave the text as it was and still be a
 * step.
 */
#include "Views/Screens/NewDocumentBuilder/Data/DocBuilderFixture.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"

#include <gtest/gtest.h>

namespace docbuilder_build_model_test {

namespace {

using namespace Kestrova::DocumentBuilder::Data;
using namespace Kestrova::DocumentBuilder::Data::Testing;
using Kestrova::Shared::Diagnostics::ArgumentOutOfRangeException;
using Kestrova::Shared::Diagnostics::InvalidOperationException;
using Kestrova::Shared::Document::PageRotation;

// Counts the change notices of one build. The callback writes through this, so a counter must stay
// where it was made; a copy would leave the callback counting into the first object. Declare it
// after the build, so that it is destroyed before the build is.
struct Counted
{
    explicit Counted(DocBuilderBuildModel& build)
        : connection(build.StructureChanged.Subscribe([this](const DocBuilderBuildModel&) { ++count; }))
    {
    }
    // Declared before the connection, so it is already zero when the constructor subscribes and
    // still exists while the connection is being destroyed.
    int count = 0;
    Kestrova::Shared::Types::Framework::EventConnection connection;
};

TEST(DocBuilderBuildModelTest, ANewBuildHasTheDefaultNameColoursAndAnId)
{
    const DocBuilderBuildModel build;
    EXPECT_EQ(build.Name(), "Kestrova - Combined - 01.pdf");
    EXPECT_EQ(build.DefaultName(), "Kestrova - Combined - 01.pdf");
    EXPECT_TRUE(build.IsColorShowings());
    EXPECT_TRUE(DocBuilderIds::IsValid(build.Id())) << build.Id().toStdString();
    EXPECT_EQ(build.Id(), build.Id().toLower());
    // An id passed in is taken as it stands, and no new one is made.
    EXPECT_EQ(DocBuilderBuildModel(QStringLiteral("given")).Id(), "given");
    EXPECT_FALSE(build.CanUndo());
}

TEST(DocBuilderBuildModelTest, MovingAPageSplitsItsRunAndMovingItBackJoinsIt)
{
    DocBuilderBuildModel build;
    build.AddDocument(MakeRun(MakeSource(5), "a.pdf"));
    Counted changes(build);
    const auto third = PageAt(build, 2);
    // Page 3 goes after page 5, which leaves 1,2 and 4,5 as runs of their own. Put back after page
    // 2, it meets both neighbours and the three pieces join into one run.
    build.MovePage(third, PageAt(build, 4));
    EXPECT_EQ(Runs(build), "a.pdf:1,2 | a.pdf:4,5 | a.pdf:3");
    build.MovePage(third, PageAt(build, 1));
    EXPECT_EQ(Runs(build), "a.pdf:1,2,3,4,5");
    // A null target means the front of the build, so page 3 leads and the rest splits around the
    // gap it leaves.
    build.MovePage(third, nullptr);
    EXPECT_EQ(Runs(build), "a.pdf:3 | a.pdf:1,2 | a.pdf:4,5");
    EXPECT_EQ(changes.count, 3);
    // Two undos take back the move to the front and the joining move, which gives the state after
    // the first move.
    build.Undo();
    build.Undo();
    EXPECT_EQ(Runs(build), "a.pdf:1,2 | a.pdf:4,5 | a.pdf:3");
    build.Redo();
    EXPECT_EQ(Runs(build), "a.pdf:1,2,3,4,5");
    // Ids are compared, not pointers, because a page brought back by the history may be a copy of
    // the one held here.
    EXPECT_EQ(PageAt(build, 2)->Id(), third->Id()) << "pages keep their identity through the history";
}

// The source is held in a local pointer throughout, so IsDisposed tells whether the build closed
// it, not whether the last reference went away. Removing the a.pdf run leaves it in the undo
// history, and clearing the history drops that hold too. The source then closes, unless b.pdf was
// cut from the same one.
TEST(DocBuilderBuildModelTest, ASourceClosesOnlyWhenNoRunOrHistoryHoldsIt)
{
    struct Case
    {
        const char* name;
        bool shared;
        bool disposedAfterClear;
    };
    for (const Case c : {Case{"own source", false, true}, Case{"shared source", true, false}}) {
        auto source = MakeSource(3);
        auto other = MakeSource(3);
        DocBuilderBuildModel build;
        build.AddDocument(MakeRun(source, "a.pdf", {}, 1, 1));
        build.AddDocument(MakeRun(c.shared ? source : other, "b.pdf", {}, 3, 3));
        // The a.pdf run has this one page, so removing the page removes the run.
        const auto lastPage = PageAt(build, 0);
        build.RemovePages({lastPage});
        EXPECT_EQ(Runs(build), "b.pdf:3") << c.name;
        EXPECT_FALSE(source->IsDisposed()) << c.name << ": the history can still bring it back";

        build.Undo();
        EXPECT_EQ(Runs(build), "a.pdf:1 | b.pdf:3") << c.name;
        EXPECT_FALSE(source->IsDisposed()) << c.name;
        EXPECT_EQ(build.Documents().first()->Document(), source) << c.name;
        EXPECT_EQ(build.Documents().first()->Pages().first()->Page()->PageNumber(), 1u) << c.name;

        // Redo removes the run once more, so that the history is its last holder when the stack is
        // cleared.
        build.Redo();
        build.ClearUndoRedoStack();
        EXPECT_EQ(source->IsDisposed(), c.disposedAfterClear) << c.name;
    }
}

TEST(DocBuilderBuildModelTest, UndoWithoutHistoryAndRedoAfterAnEditDoNothing)
{
    DocBuilderBuildModel build;
    Counted changes(build);
    // On an empty history both calls return without a notice or an error.
    build.Undo();
    build.Redo();
    EXPECT_EQ(changes.count, 0);
    build.AddDocument(MakeRun(MakeSource(2), "a.pdf"));
    build.Undo();
    // The undone add could be redone up to this point. A new edit drops it, so the Redo below
    // finds nothing and sends no notice.
    build.AddDocument(MakeRun(MakeSource(1), "b.pdf"));
    EXPECT_FALSE(build.CanRedo());
    build.Redo();
    EXPECT_EQ(Runs(build), "b.pdf:1");
    EXPECT_EQ(changes.count, 3) << "two edits and an undo";
}

TEST(DocBuilderBuildModelTest, TenEditsInOneBracketAreOneStepAndOneNotice)
{
    DocBuilderBuildModel build;
    build.AddDocument(MakeRun(MakeSource(10), "a.pdf"));
    Counted changes(build);
    build.StartMultipleOperation();
    // Each pass sends the first page to the end, so ten passes over ten pages bring the order back
    // to 1 to 10. The page list is read again on each pass because the move before it changed the
    // order.
    for (int i = 0; i < 10; ++i) {
        const auto pages = build.AllPages();
        build.MovePage(pages.first(), pages.last());
    }
    EXPECT_EQ(changes.count, 0);
    build.EndMultipleOperation();
    EXPECT_EQ(changes.count, 1);
    // One step is the add and the other is the bracket. The order is the same on both sides of the
    // undo, so this count is what shows that a step was recorded and then taken back.
    EXPECT_EQ(build.UndoCount(), 2u);
    EXPECT_EQ(Runs(build), "a.pdf:1,2,3,4,5,6,7,8,9,10");
    build.Undo();
    EXPECT_EQ(Runs(build), "a.pdf:1,2,3,4,5,6,7,8,9,10");
    EXPECT_EQ(build.UndoCount(), 1u);
}

TEST(DocBuilderBuildModelTest, SortingIsByNaturalNameAndStable)
{
    DocBuilderBuildModel build;
    build.AddDocuments({MakeRun(MakeSource(1), "b.pdf"), MakeRun(MakeSource(1), "file10.pdf"),
                        MakeRun(MakeSource(2), "a.pdf", {}, 1, 1), MakeRun(MakeSource(1), "file2.pdf")});
    // Two runs of one name keep the order they had.
    build.AddDocument(MakeRun(MakeSource(2), "a.pdf", {}, 2, 2));
    struct Case
    {
        SortType type;
        const char* runs;
    };
    // The cases run one after another on one build. Custom therefore starts from the descending
    // order and gives the ascending one, which shows that it sorts and does not leave the order
    // alone. Numbers in names compare by value, so file2 comes before file10, and a.pdf:1 stays
    // ahead of a.pdf:2 in both directions.
    for (const Case c : {Case{SortType::Ascending, "a.pdf:1 | a.pdf:2 | b.pdf:1 | file2.pdf:1 | file10.pdf:1"},
                         Case{SortType::Descending, "file10.pdf:1 | file2.pdf:1 | b.pdf:1 | a.pdf:1 | a.pdf:2"},
                         Case{SortType::Custom, "a.pdf:1 | a.pdf:2 | b.pdf:1 | file2.pdf:1 | file10.pdf:1"}}) {
        build.Sort(c.type);
        EXPECT_EQ(Runs(build), c.runs) << static_cast<int>(c.type);
    }
}

TEST(DocBuilderBuildModelTest, RefusedMovesChangeNeitherTheBuildNorItsHistory)
{
    DocBuilderBuildModel build;
    build.AddDocuments({MakeRun(MakeSource(3), "a.pdf"), MakeRun(MakeSource(2), "b.pdf"), MakeRun(MakeSource(1), "c.pdf")});
    build.AddDocument(MakeRun(MakeSource(1), "d.pdf"));
    build.Undo(); // one step to redo as well
    const QString before = Runs(build);
    const auto first = build.Documents().first();
    Counted changes(build);
    // Runs a move that must throw, then checks that the text and both step counts are as before.
    // The expected text is the full message for an invalid operation but just the parameter name
    // for an out-of-range argument. An exception of another type leaves the lambda and fails the
    // test.
    const auto expectRefused = [&](const std::function<void()>& move, const char* message) {
        try {
            move();
            ADD_FAILURE() << "no error: " << message;
        } catch (const InvalidOperationException& error) {
            EXPECT_EQ(error.Message(), QString::fromUtf8(message));
        } catch (const ArgumentOutOfRangeException& error) {
            EXPECT_EQ(error.ParamName(), QString::fromUtf8(message));
        }
        EXPECT_EQ(Runs(build), before) << message;
        EXPECT_EQ(build.UndoCount(), 1u) << message;
        // A refused move that had already dropped the redo steps would show here.
        EXPECT_EQ(build.RedoCount(), 1u) << message;
    };
    // Index 1 is page 2 of a.pdf, which belongs to the run being moved.
    expectRefused([&] { build.MoveDocument(first, PageAt(build, 1)); },
                  "The page to insert after is a part of the document to move.");
    expectRefused([&] { build.MovePage(PageAt(build, 0), PageAt(build, 0)); },
                  "Page to move and page to insert after must not be same.");
    // Three runs less the moved one leave two, so it can go to 0, 1 or 2, and both 3 and -1 fall
    // outside.
    expectRefused([&] { build.MoveDocument(first, 3); }, "index");
    expectRefused([&] { build.MoveDocument(first, -1); }, "index");
    EXPECT_EQ(changes.count, 0);
}

TEST(DocBuilderBuildModelTest, MovingARunToAnIndexCountsInTheListWithoutIt)
{
    DocBuilderBuildModel build;
    build.AddDocuments({MakeRun(MakeSource(1), "a.pdf"), MakeRun(MakeSource(1), "b.pdf"), MakeRun(MakeSource(1), "c.pdf")});
    Counted changes(build);
    // Moving a run to where it already is changes no text but still gives a notice and an undo
    // step.
    build.MoveDocument(build.Documents().first(), 0);
    EXPECT_EQ(Runs(build), "a.pdf:1 | b.pdf:1 | c.pdf:1");
    EXPECT_EQ(changes.count, 1);
    // Without a.pdf the list is b, c, so index 2 is its end.
    build.MoveDocument(build.Documents().first(), 2);
    EXPECT_EQ(Runs(build), "b.pdf:1 | c.pdf:1 | a.pdf:1");
    // With a page as the target the run goes right after that page. Page 0 is b.pdf, so a.pdf
    // lands between b and c.
    build.MoveDocument(build.Documents().last(), PageAt(build, 0));
    EXPECT_EQ(Runs(build), "b.pdf:1 | a.pdf:1 | c.pdf:1");
    EXPECT_EQ(build.UndoCount(), 4u);
}

TEST(DocBuilderBuildModelTest, AnEditThatFailsLeavesTheBuildAndHistoryAsTheyWere)
{
    auto fail = std::make_shared<std::atomic<bool>>(false);
    DocBuilderBuildModel build;
    build.AddDocument(MakeRun(MakeFailingSource(4, fail), "a.pdf"));
    build.AddDocument(MakeRun(MakeSource(1), "b.pdf"));
    // The round trip puts the redo count back to zero and leaves the build in a state restored by
    // the history.
    build.Undo();
    build.Redo();
    const QString before = Runs(build);
    const auto pages = build.AllPages();
    // A loaded page answers the number itself, so a failing page fails it.
    for (const auto& page : pages)
        ASSERT_TRUE(page->Page());
    Counted changes(build);
    fail->store(true);
    // Moving page 2 after page 4 reads page numbers on the way. A loaded FailingPage throws from
    // that read, so the edit breaks off.
    EXPECT_THROW(build.MovePage(pages.at(1), pages.at(3)), std::runtime_error);
    fail->store(false);
    EXPECT_EQ(Runs(build), before);
    EXPECT_EQ(build.AllPages(), pages) << "the very page objects, not copies";
    EXPECT_EQ(build.UndoCount(), 2u);
    EXPECT_EQ(build.RedoCount(), 0u);
    EXPECT_EQ(changes.count, 0);
    // With the flag cleared, the same call on the same page objects goes through, so the failed
    // try left nothing behind that blocks a later edit. Page 2 leaves 1 and 3,4 apart and lands
    // before b.pdf.
    build.MovePage(pages.at(1), pages.at(3));
    EXPECT_EQ(Runs(build), "a.pdf:1 | a.pdf:3,4 | a.pdf:2 | b.pdf:1");
}

TEST(DocBuilderBuildModelTest, ColoursSwitchWithoutAHistoryStep)
{
    DocBuilderBuildModel build;
    const auto source = MakeSource(3);
    build.AddDocument(MakeRun(source, "a.pdf", QStringLiteral("pdf-a")));
    // The build already holds one run, so a new pdf id with offset 0 takes the second colour,
    // Aqua. Offset 5 reaches 1 + 5 = 6, which wraps round to the first, Lavender. An id already in
    // the build keeps its run's colour whatever the offset.
    EXPECT_EQ(build.GetColorTheme(QStringLiteral("pdf-b"), 0).ColorTheme(), Kestrova::DocBuilderColorTheme::Aqua);
    EXPECT_EQ(build.GetColorTheme(QStringLiteral("pdf-b"), 5).ColorTheme(), Kestrova::DocBuilderColorTheme::Lavender);
    EXPECT_EQ(build.GetColorTheme(QStringLiteral("pdf-a"), 3).ColorTheme(), Kestrova::DocBuilderColorTheme::Lavender);
    const auto steps = build.UndoCount();
    Counted changes(build);
    // The switch reaches runs already in the build as well as themes asked for later.
    build.SetIsShowingColors(false);
    EXPECT_FALSE(build.IsColorShowings());
    EXPECT_FALSE(build.Documents().first()->ColorTheme().IsShowingColors());
    EXPECT_FALSE(build.GetColorTheme(QStringLiteral("pdf-c"), 0).IsShowingColors());
    EXPECT_EQ(build.UndoCount(), steps);
    EXPECT_EQ(changes.count, 0);
}

TEST(DocBuilderBuildModelTest, TheBuildIsDescribedRunByRunWithRotations)
{
    DocBuilderBuildModel build;
    const auto a = MakeSource(5);
    build.AddDocument(MakeRun(a, "a.pdf", {}, 4, 5));
    build.AddDocument(MakeRun(MakeSource(2), "b.pdf"));
    // Index 1 counts over the whole build. The first run holds pages 4 and 5, so this turns page
    // 5.
    build.AllPages().at(1)->SetPageRotation(PageRotation::Clockwise270);
    const auto data = build.GetBuildDocumentData();
    ASSERT_EQ(data.Runs().size(), 2);
    EXPECT_EQ(data.PageCount(), 4);
    EXPECT_EQ(data.Runs().at(0).PdfDocument(), a);
    EXPECT_EQ(data.Runs().at(0).Pages().at(1).PageNumber(), 5);
    EXPECT_EQ(data.Runs().at(0).Pages().at(1).Rotation(), PageRotation::Clockwise270);
    EXPECT_EQ(build.ToString(), "Document Count 2\na.pdf - 4 - 5\nb.pdf - 1 - 2");
}

} // namespace
} // namespace docbuilder_build_model_test
