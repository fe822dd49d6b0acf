/*
 * Exercises the records that describe changes to a document: adding, deleting, duplicating,
 * reordering, rotating and importing pages, plus building documents and changing or moving
 * elements. A page record gets its id when it is built, and StructureChangedArgs::Create wraps one
 * record while carrying that id and an action along. Most cases build a record and read it back,
 * while the reorder case also applies one to an in-memory document and undoes it with a second
 * record. The cases share no state, so they can run in any order.
 */
#include "Kv.Shared.Document/BuildDocumentsData.h"
#include "Kv.Shared.Document/DocumentAnnotationsChangedByPageArgs.h"
#include "Kv.Shared.Document/DocumentExtensions.h"
#include "Kv.Shared.Document/Elements/ElementChangeArgs.h"
#include "Kv.Shared.Document/Elements/ElementMoveRequest.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Document/Geometry/Graphics/IVectorGraphic.h"
#include "Kv.Shared.Document/StructureChangedArgs.h"

#include "KvTesting/Document/MemoryDocument.h"
#include "KvTesting/Document/MemoryKinds.h"

#include <gtest/gtest.h>

namespace Kestrova::Shared::Document {
namespace structure_args_test {

namespace {

using Enumerations::DocStructureAction;
using Types::Geometry::Rectangle2D;

TEST(StructureArgsTest, EveryRecordGetsItsOwnId)
{
    const QList<std::uint32_t> pages{1, 2};
    // Both records hold equal page lists, so differing ids show that the id belongs to the
    // instance and is not derived from its contents.
    EXPECT_NE(PagesDeleteArgs(pages).Id(), PagesDeleteArgs(pages).Id());
    EXPECT_FALSE(PagesDeleteArgs(pages).Id().isNull());
}

TEST(StructureArgsTest, DuplicatedPagesAreKeptSortedAsACopy)
{
    QList<std::uint32_t> pages{5, 2, 9};
    const PagesDuplicateArgs args(pages, 3);
    // Overwriting the 5 after construction would surface as {1, 2, 9} if the record still looked
    // at the caller's list. The expected {2, 5, 9} proves both the copy and the sorting.
    pages[0] = 1;
    EXPECT_EQ(args.PageNumbers(), (QList<std::uint32_t>{2, 5, 9}));
    EXPECT_EQ(args.InsertBeforePage(), 3u);
}

TEST(StructureArgsTest, AReorderCoversItsPositionsAndItsInverseUsesTheSamePositions)
{
    // The first list names positions, the second the page that moves into each: position 3 takes
    // page 5, position 4 takes page 3 and position 5 takes page 4. The inverse reads the already
    // moved pages, so position 3 takes what now stands at 4, which is the old page 3. That is why
    // its second list is {4, 5, 3} and not a copy of the first.
    const PagesReorderArgs args({3, 4, 5}, {5, 3, 4});
    EXPECT_EQ(args.ChangedRange().Min(), 3u);
    EXPECT_EQ(args.ChangedRange().Max(), 5u);
    const PagesReorderArgs inverse({3, 4, 5}, {4, 5, 3});
    EXPECT_EQ(inverse.ChangedRange(), args.ChangedRange());

    // Applied and undone on a document, the pages come back in order.
    const auto document = Testing::Document::MemoryDocument::Create(
        {Rectangle2D(0, 0, 1, 1), Rectangle2D(0, 0, 2, 2), Rectangle2D(0, 0, 3, 3), Rectangle2D(0, 0, 4, 4),
         Rectangle2D(0, 0, 5, 5)});
    // This page object is held across the reorder. It has to follow its content and report number
    // 4 afterwards, rather than stay tied to position 3.
    const auto third = document->GetPage(3);
    document->ReorderPages(args);
    EXPECT_EQ(document->GetPage(3)->Bounds(), Rectangle2D(0, 0, 5, 5));
    EXPECT_EQ(third->PageNumber(), 4u);
    document->ReorderPages(inverse);
    // Each page was created as wide as its original number, so MaxX identifies the page and shows
    // that the original order is back.
    for (std::uint32_t n = 1; n <= 5; ++n)
        EXPECT_EQ(document->GetPage(n)->Bounds().MaxX(), static_cast<double>(n));
    // Empty lists have no lowest or highest position to form a range from, so construction itself
    // must fail.
    EXPECT_ANY_THROW(PagesReorderArgs({}, {}));
}

TEST(StructureArgsTest, AddedPagesDrawTheirTemplateForTheirSize)
{
    using Enumerations::PageOverlayMode;
    // Without an overlay mode the pattern is absent altogether, which differs from a pattern that
    // is present but has no elements.
    EXPECT_FALSE(PagesAddArgs(1, 2, PaperSize::A4(), {}, PageOverlayMode::None).BackgroundPattern().has_value());

    const PagesAddArgs ruled(1, 2, PaperSize::USLetter(), {}, PageOverlayMode::Notebook);
    ASSERT_TRUE(ruled.BackgroundPattern().has_value());
    // The reference is drawn separately for 612 by 792, US Letter in points, so the record must
    // have used its paper size and mode to draw the same thing.
    const auto expected =
        DocumentExtensions::CreateGraphic(PageOverlayMode::Notebook, Rectangle2D(0, 0, 612, 792))->Draw();
    // Two empty lists would have equal sizes and skip the loop below, so the pattern has to be
    // shown non-empty first.
    ASSERT_FALSE(ruled.BackgroundPattern()->isEmpty());
    ASSERT_EQ(ruled.BackgroundPattern()->size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const auto got = std::dynamic_pointer_cast<Geometry::Elements::Path2D>(ruled.BackgroundPattern()->at(i));
        const auto want = std::dynamic_pointer_cast<Geometry::Elements::Path2D>(expected[i]);
        // A failed cast gives null, and the lines below dereference both pointers, so this must be
        // an assertion that stops the test. Data and transform are compared because the two
        // drawings are separate objects.
        ASSERT_TRUE(got && want) << i;
        EXPECT_EQ(got->Data()->Figures().size(), want->Data()->Figures().size()) << i;
        EXPECT_EQ(got->Transform(), want->Transform()) << i;
    }
    EXPECT_EQ(ruled.BackgroundPatternType(), PageOverlayMode::Notebook);
    EXPECT_EQ(ruled.StartPage(), 1u);
    EXPECT_EQ(ruled.NewPageCount(), 2u);
}

TEST(StructureArgsTest, EachFactoryMarksItsActionAndSetsOnlyItsRecord)
{
    // The last argument passes an explicitly missing pattern, and the end of this test checks that
    // it stays missing.
    const PagesAddArgs add(1, 1, PaperSize::Empty(), {}, Enumerations::PageOverlayMode::None, std::nullopt);
    const PagesDeleteArgs remove({1});
    const PagesDuplicateArgs duplicate({1}, 1);
    const PagesReorderArgs reorder({1, 2}, {2, 1});
    const PagesRotateArgs rotate({1}, PageRotation::Clockwise90, Types::Geometry::Enumerations::RotationDirection::Clockwise);
    const PagesImportArgs import(1, 1, {1}, nullptr);
    struct Case
    {
        StructureChangedArgs args;
        QUuid id;
        DocStructureAction action;
    };
    // The expected id is read from the source record, so a wrapper that made up a fresh id would
    // fail. A new action needs a row here and a term in the sum below.
    const Case cases[] = {
        {StructureChangedArgs::Create(add), add.Id(), DocStructureAction::Add},
        {StructureChangedArgs::Create(remove), remove.Id(), DocStructureAction::Delete},
        {StructureChangedArgs::Create(duplicate), duplicate.Id(), DocStructureAction::Duplicate},
        {StructureChangedArgs::Create(reorder), reorder.Id(), DocStructureAction::Reorder},
        {StructureChangedArgs::Create(rotate), rotate.Id(), DocStructureAction::Rotate},
        {StructureChangedArgs::Create(import), import.Id(), DocStructureAction::Import},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.action));
        EXPECT_EQ(c.args.Action(), c.action);
        EXPECT_EQ(c.args.Id(), c.id);
        // Counting the accessors that yield a record catches a factory that fills a second slot by
        // mistake. The count alone does not tell which slot is set, so the rotate record is also
        // looked up by its id after the loop.
        const int set = (c.args.PagesAddArgs() ? 1 : 0) + (c.args.PagesDeleteArgs() ? 1 : 0)
                      + (c.args.PagesDuplicateArgs() ? 1 : 0) + (c.args.PagesReorderArgs() ? 1 : 0)
                      + (c.args.PagesRotateArgs() ? 1 : 0) + (c.args.PagesImportArgs() ? 1 : 0);
        EXPECT_EQ(set, 1);
    }
    EXPECT_EQ(StructureChangedArgs::Create(rotate).PagesRotateArgs()->Id(), rotate.Id());
    EXPECT_FALSE(add.BackgroundPattern());
}

TEST(StructureArgsTest, BuiltDocumentsCountThePagesOfEveryRun)
{
    BuildDocumentsData data;
    EXPECT_EQ(data.PageCount(), 0);
    data.Runs().append(BuildRun(nullptr, {{1, PageRotation::None}, {2, PageRotation::None}, {3, PageRotation::Clockwise90}}));
    BuildRun second(nullptr);
    for (int n = 1; n <= 4; ++n)
        second.Pages().append({n, PageRotation::None});
    // The first run holds three pages and this one four, so the total of 7 is a sum over runs and
    // not the number of runs or the size of the last one.
    data.Runs().append(second);
    EXPECT_EQ(data.PageCount(), 7);
}

TEST(StructureArgsTest, ChangeArgsCollectElementsAndTheUnionOfTheirBounds)
{
    Elements::ElementChangeArgs args(Enumerations::PageElementAction::Update);
    EXPECT_TRUE(args.Elements().isEmpty());
    // The region must start out empty and not as a point at the origin. Otherwise the first union
    // below would reach down to (0, 0) instead of starting at (10, 10).
    EXPECT_TRUE(args.Region().IsEmpty());
    // Taken before anything is added and read again afterwards. The size of 2 seen through it
    // shows that Elements() exposes the live list, not a snapshot.
    const auto& view = args.Elements();
    auto first = std::make_shared<Testing::Document::MemoryRectangle>();
    first->SetBounds(Rectangle2D(10, 10, 20, 20));
    auto second = std::make_shared<Testing::Document::MemoryRectangle>();
    second->SetBounds(Rectangle2D(100, 100, 110, 120));

    args.AddElements({first, second});

    // The union takes the smallest corner, 10 and 10 from the first rectangle, and the largest,
    // 110 and 120 from the second, so it also covers the space between them.
    EXPECT_EQ(args.Region(), Rectangle2D(10, 10, 110, 120));
    ASSERT_EQ(view.size(), 2);
    EXPECT_EQ(view[0], first);
    EXPECT_EQ(view[1], second);
    // A bare region widens the union without an element behind it: the lower corner drops to (0,
    // 0) while the upper one stays.
    args.AddRegion(Rectangle2D(0, 0, 5, 5));
    EXPECT_EQ(args.Region(), Rectangle2D(0, 0, 110, 120));

    const DocumentAnnotationsChangedByPageArgs empty({});
    EXPECT_TRUE(empty.AnnotationChangesByPage().isEmpty());
}

TEST(StructureArgsTest, AMoveRequestWithoutAnElementKeepsWhereItGoes)
{
    // The target index is fractional and must come back unrounded. 1.5 is exact in binary, so
    // plain equality is enough.
    const Elements::ElementMoveRequest request(4, {2, -3}, 1.5f);
    EXPECT_FALSE(request.Element());
    EXPECT_EQ(request.TargetPage(), 4u);
    EXPECT_EQ(request.Offset(), Types::Geometry::Point2D(2, -3));
    EXPECT_EQ(request.TargetIndex(), 1.5f);
}

} // namespace

} // namespace structure_args_test
} // namespace Kestrova::Shared::Document
