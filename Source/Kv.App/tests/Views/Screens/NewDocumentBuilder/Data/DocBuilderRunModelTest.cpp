/*
 * Covers runs and their pages: cutting a piece from a run, identity, colour choice, ordering and
 * late loading. Page models stand between a run and its source; in a run of a whole file they know
 * their number from the start and fetch the source page when Page is first called. The last tests
 * rely on that by breaking, turning or closing the source between making a run and reading its
 * pages.
 */
#include "Views/Screens/NewDocumentBuilder/Data/DocBuilderFixture.h"

#include "Kv.App/Views/Screens/NewDocumentBuilder/Data/DocBuilderDocumentComparer.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

#include <gtest/gtest.h>

namespace docbuilder_run_model_test {

namespace {

using namespace Kestrova::DocumentBuilder::Data;
using namespace Kestrova::DocumentBuilder::Data::Testing;
using Kestrova::DocBuilderColorTheme;
using Kestrova::Shared::Document::PageRotation;
using Kestrova::Views::Screens::NewDocumentBuilder::DBColors::DocBuilderColors;
using Kestrova::Views::Screens::NewDocumentBuilder::DBColors::DocBuilderDocColorsListService;

TEST(DocBuilderRunModelTest, ARunWithoutPagesTakesEveryPageInOrder)
{
    const auto run = MakeRun(MakeSource(5), "a.pdf");
    ASSERT_EQ(run->Pages().size(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(run->Pages().at(i)->PageNumber(), static_cast<std::uint32_t>(i + 1));
        EXPECT_EQ(run->Pages().at(i)->GetPageRotation(), PageRotation::None);
    }
    EXPECT_TRUE(DocBuilderIds::IsValid(run->Id()));
    // A run cannot be made without a source: the constructor throws on null.
    EXPECT_THROW(DocBuilderDocumentModel(nullptr, DocBuilderColors(), "x", nullptr, "a", "", std::nullopt, 0),
                 Kestrova::Shared::Diagnostics::ArgumentNullException);
}

TEST(DocBuilderRunModelTest, CloneFromPagesClipsItsRangeAndSharesThePages)
{
    const auto run = MakeRun(MakeSource(5), "a.pdf");
    struct Case
    {
        qsizetype start, end;
        int count; // -1: no run
        // Number of the piece's first page, counted from one; its index in the whole run is one
        // less.
        std::uint32_t first;
    };
    // Both ends are zero-based and included. In a run of five, 0..99 is cut to 0..4 and gives 5
    // pages, and -4..0 is raised to 0..0 and gives page 1. A range that is reversed (2..1) or
    // starts past the end (5..9) gives null.
    for (const Case c : {Case{2, 1, -1, 0}, Case{5, 9, -1, 0}, Case{0, 99, 5, 1}, Case{1, 3, 3, 2}, Case{-4, 0, 1, 1},
                         Case{4, 4, 1, 5}}) {
        const auto piece = run->CloneFromPages(c.start, c.end);
        if (c.count < 0) {
            EXPECT_FALSE(piece) << c.start << ".." << c.end;
            continue;
        }
        ASSERT_TRUE(piece) << c.start << ".." << c.end;
        EXPECT_EQ(piece->Pages().size(), c.count) << c.start << ".." << c.end;
        EXPECT_EQ(piece->Pages().first()->PageNumber(), c.first) << c.start << ".." << c.end;
        EXPECT_EQ(piece->Pages().first(), run->Pages().at(c.first - 1)) << "the same page object";
        // The piece is a new run with its own id, yet it stays tied to the same file through PdfId
        // and Document.
        EXPECT_NE(piece->Id(), run->Id());
        EXPECT_EQ(piece->PdfId(), run->PdfId());
        EXPECT_EQ(piece->Document(), run->Document());
        EXPECT_EQ(piece->FileName(), run->FileName());
    }
}

TEST(DocBuilderRunModelTest, IdentityIsTheIdAlone)
{
    const auto source = MakeSource(2);
    const auto run = MakeRun(source, "a.pdf");
    const auto page = run->Pages().first();
    const auto twin = std::make_shared<DocBuilderPageModel>(page->Page());
    EXPECT_FALSE(SamePage(page, twin)) << "same source page, own identity";
    // CopyForUndoRedo keeps the id, so a copy held by the history still matches the original.
    // Clone makes a new id, so a duplicate counts as another page.
    EXPECT_TRUE(SamePage(page, page->CopyForUndoRedo()));
    EXPECT_EQ(page->GetHashCode(), page->CopyForUndoRedo()->GetHashCode());
    EXPECT_FALSE(SamePage(page, page->Clone()));
    EXPECT_EQ(DocBuilderPageModel(page->Page(), PageRotation::Clockwise90, "given").Id(), "given");

    // Runs differ from pages here: the history copy of a run is not the same run, while the pages
    // inside it keep their ids. Sharing a PdfId does not make two runs the same either.
    const auto copy = run->CopyForUndoRedo();
    EXPECT_FALSE(SameDocument(run, copy));
    EXPECT_FALSE(SameDocument(MakeRun(source, "a.pdf", run->PdfId()), MakeRun(source, "a.pdf", run->PdfId())));
    ASSERT_EQ(copy->Pages().size(), 2);
    EXPECT_TRUE(SamePage(copy->Pages().at(1), run->Pages().at(1)));
    EXPECT_NE(copy->Pages().at(1), run->Pages().at(1)) << "a copy, not the page itself";

    // Removal matches by id, so a copy of page 1 takes the original out and page 2 is left.
    run->RemovePage(page->CopyForUndoRedo());
    EXPECT_EQ(run->Pages().size(), 1);
    EXPECT_EQ(run->ToString(), "a.pdf - 2 - 2");
}

TEST(DocBuilderRunModelTest, ColoursRepeatAfterTheSixth)
{
    const DocBuilderDocColorsListService colors;
    struct Case
    {
        int index;
        DocBuilderColorTheme theme;
    };
    // Six colours repeat, so 6 comes back to 0 and 11 to 5. An index below zero wraps too: -1
    // gives the last colour, where a plain C++ remainder would stay at -1.
    for (const Case c : {Case{0, DocBuilderColorTheme::Lavender}, Case{5, DocBuilderColorTheme::Green},
                         Case{6, DocBuilderColorTheme::Lavender}, Case{11, DocBuilderColorTheme::Green},
                         Case{-1, DocBuilderColorTheme::Green}})
        EXPECT_EQ(colors.GetDocBuilderColorTheme(c.index), c.theme) << c.index;
}

TEST(DocBuilderRunModelTest, TheComparerOrdersByNameAndReversesForDescending)
{
    const auto a = MakeRun(MakeSource(1), "a.pdf");
    const auto b = MakeRun(MakeSource(1), "b.pdf");
    EXPECT_LT(DocBuilderDocumentComparer(SortType::Ascending).Compare(*a, *b), 0);
    EXPECT_GT(DocBuilderDocumentComparer(SortType::Descending).Compare(*a, *b), 0);
    // Custom gives the same order as Ascending.
    EXPECT_LT(DocBuilderDocumentComparer(SortType::Custom).Compare(*a, *b), 0);
}

TEST(DocBuilderRunModelTest, ARunOfAWholeFileLoadsEachPageOnlyWhenItIsFirstAskedFor)
{
    // Any page read before that point would throw.
    auto fail = std::make_shared<std::atomic<bool>>(true);
    const auto source = MakeFailingSource(3, fail);
    const auto run = MakeRun(source, "a.pdf");
    ASSERT_EQ(run->Pages().size(), 3);
    // From here to the clearing of the flag, copying, cloning, undo, redo, describing the build
    // and reading page numbers must all work without loading a source page.
    const auto copy = run->CopyForUndoRedo();
    const auto duplicate = run->Pages().at(2)->Clone();
    DocBuilderBuildModel build;
    build.AddDocument(run);
    build.Undo();
    build.Redo();
    const auto data = build.GetBuildDocumentData();
    ASSERT_EQ(data.Runs().size(), 1);
    EXPECT_EQ(data.Runs().first().Pages().size(), 3);
    EXPECT_EQ(Runs(build), "a.pdf:1,2,3");
    EXPECT_EQ(duplicate->PageNumber(), 3u);

    fail->store(false);
    for (std::uint32_t number = 1; number <= 3; ++number)
        EXPECT_EQ(run->Pages().at(number - 1)->Page(), source->GetPage(number)) << "the document's own page " << number;
    // The copy and the clone were made before anything was loaded, and still find the right source
    // page for themselves.
    EXPECT_EQ(copy->Pages().at(1)->Page(), source->GetPage(2));
    EXPECT_EQ(duplicate->Page(), source->GetPage(3));
    EXPECT_EQ(build.AllPages().at(0)->Page(), source->GetPage(1)) << "a page brought back by the history";
}

TEST(DocBuilderRunModelTest, APageFirstAskedForAfterItsDocumentChangedIsReadAsTheDocumentIsThen)
{
    struct Case
    {
        const char* change;
        bool hasPage;
        PageRotation rotation;
    };
    for (const Case c : {Case{"none", true, PageRotation::None}, Case{"turned", true, PageRotation::Clockwise180},
                         Case{"disposed", false, PageRotation::None}}) {
        const auto source = MakeSource(2);
        const auto run = MakeRun(source, "a.pdf");
        // The page model is taken before the change below, and Page is first called after it; that
        // order is what the test is about.
        const auto page = run->Pages().at(1);
        // The string_view makes this compare the text. Two bare character pointers would compare
        // addresses.
        if (c.change == std::string_view("turned"))
            std::static_pointer_cast<MemoryPage>(source->GetPage(2))->SetRotation(PageRotation::Clockwise180);
        if (c.change == std::string_view("disposed"))
            source->Dispose();
        // A disposed source gives null here, so there is no rotation to check. The page number
        // still answers, because it does not depend on the source page.
        const auto loaded = page->Page();
        EXPECT_EQ(static_cast<bool>(loaded), c.hasPage) << c.change;
        if (loaded) {
            EXPECT_EQ(loaded->Rotation(), c.rotation) << c.change;
        }
        EXPECT_EQ(page->PageNumber(), 2u) << c.change;
    }
}

} // namespace
} // namespace docbuilder_run_model_test
