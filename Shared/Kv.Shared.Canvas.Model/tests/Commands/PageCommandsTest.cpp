/*
 * Checks the commands that create, import, duplicate, rotate, reorder and delete pages. A
 * parameterised test compares dumps of an eight-page document around apply, undo and redo for the
 * commands that can be undone. The remaining tests read the structure notices a command sends to
 * its delegate, because action, page numbers and notice id tell listeners what happened and a dump
 * does not show them. Deletion stands apart as the one command here that refuses to be undone.
 */
#include "CommandTestSupport.h"

#include "Kv.Shared.Canvas.Model/Commands/PageCommands.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/NotImplementedException.h"

#include "Kv.Shared.Document/StructureChangedArgs.h"

#include <gtest/gtest.h>

#include <functional>

namespace Kestrova::Shared::Canvas::Model::Testing {
namespace page_commands_test {

namespace {

namespace Doc = Shared::Document;
namespace Geo = Shared::Types::Geometry;
using namespace Commands;
using Doc::Enumerations::DocStructureAction;
using Geo::Enumerations::RotationDirection;
using Kestrova::Testing::Document::MemoryDocument;

// Notices as the delegate saw them.
class NoticeDelegate final : public ICommandDelegate
{
public:
    explicit NoticeDelegate(std::shared_ptr<MemoryDocument> document) : _document(std::move(document)) {}

    std::shared_ptr<Doc::IDocument> GetPdf() override { return _document; }
    void InvalidatePageAppearance(const QList<std::uint32_t>&) override {}
    void InvalidateDocStructure(const Doc::StructureChangedArgs& args) override { notices.push_back(args); }
    void InvalidateIds(const IdPairs&) override {}

    std::vector<Doc::StructureChangedArgs> notices;

private:
    std::shared_ptr<MemoryDocument> _document;
};

// Eight pages of distinct widths, so that every page can be told apart.
std::shared_ptr<MemoryDocument> EightPages()
{
    QList<Geo::Rectangle2D> pages;
    // Page 3 is 300 wide and page 8 is 800 wide, so a page that ends up in the wrong place changes
    // the dump.
    for (int i = 1; i <= 8; ++i)
        pages.append(Geo::Rectangle2D(0, 0, 100 * i, 792));
    return MemoryDocument::Create(pages);
}

// The start is the number the first new page takes: a start of 5 and a count of 3 give pages 5, 6
// and 7. The height of 400 sets new pages apart from the existing ones, which are all 792 high,
// even from page 3 with its equal width.
Doc::PagesAddArgs AddArgs(std::uint32_t start, std::uint32_t count)
{
    return Doc::PagesAddArgs(start, count, Doc::PaperSize(Shared::Types::Numerics::UDouble(300), Shared::Types::Numerics::UDouble(400)), {}, Doc::Enumerations::PageOverlayMode::None,
                             std::nullopt);
}

struct PageCase
{
    const char* name;
    // Takes the delegate because each test run creates its own document and delegate, long after
    // the cases were registered.
    std::function<std::shared_ptr<IDocumentCommand>(ICommandDelegate&)> make;
};

void PrintTo(const PageCase& value, std::ostream* os)
{
    *os << value.name;
}

class UndoablePageCommands : public ::testing::TestWithParam<PageCase>
{
};

TEST_P(UndoablePageCommands, UndoRestoresThePagesAndRedoRepeatsTheChange)
{
    const auto document = EightPages();
    NoticeDelegate delegate(document);
    const auto command = GetParam().make(delegate);
    ASSERT_TRUE(command->IsUndoable());
    const auto before = Dump(*document);

    command->Apply();
    const auto after = Dump(*document);
    // Guards against a command that does nothing, for which every later comparison would hold.
    ASSERT_NE(after, before);
    command->ApplyInverse();
    EXPECT_EQ(Dump(*document), before);
    command->Apply();
    EXPECT_EQ(Dump(*document), after);
    command->ApplyInverse();
    EXPECT_EQ(Dump(*document), before);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, UndoablePageCommands,
    ::testing::Values(
        PageCase{"CreateThreeAtPageFive",
                 [](ICommandDelegate& d) { return std::make_shared<CommandCreatePages>(d, AddArgs(5, 3)); }},
        PageCase{"ImportTwoPagesThreeTimes",
                 [](ICommandDelegate& d) {
                     // Two source pages inserted three times at page 1 make six new pages. Their
                     // widths of 11 and 22 occur nowhere in the target, so a leftover page would
                     // show after the undo.
                     return std::make_shared<CommandImportPages>(
                         d, Doc::PagesImportArgs(1, 3, {1, 2},
                                                 MemoryDocument::Create({Geo::Rectangle2D(0, 0, 11, 11),
                                                                         Geo::Rectangle2D(0, 0, 22, 22)})));
                 }},
        PageCase{"DuplicateTwoBeforePageFour",
                 [](ICommandDelegate& d) {
                     // The source pages are listed in descending order, which the undo has to cope
                     // with just as well as with a rising list.
                     return std::make_shared<CommandDuplicatePages>(d, Doc::PagesDuplicateArgs({3, 2}, 4));
                 }},
        PageCase{"RotateClockwise",
                 [](ICommandDelegate& d) {
                     return std::make_shared<CommandRotatePages>(
                         d, Doc::PagesRotateArgs({2, 7}, Doc::PageRotation::Clockwise90, RotationDirection::Clockwise));
                 }},
        PageCase{"RotateCounterClockwise",
                 [](ICommandDelegate& d) {
                     // Turning 270 degrees counterclockwise ends where 90 degrees clockwise does,
                     // so an undo that mixes up angle or direction leaves page 1 turned.
                     return std::make_shared<CommandRotatePages>(
                         d, Doc::PagesRotateArgs({1}, Doc::PageRotation::Clockwise270, RotationDirection::CounterClockwise));
                 }},
        PageCase{"Reorder",
                 [](ICommandDelegate& d) {
                     // Places 3, 4 and 5 receive the former pages 5, 3 and 4. This is a cycle of
                     // three, not a swap, so applying the same order again would not restore it.
                     return std::make_shared<CommandReorderPages>(d, Doc::PagesReorderArgs({3, 4, 5}, {5, 3, 4}));
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

// Create, undo and redo give three notices. The redo repeats the id of the first one, while the
// undo is a change of its own and carries a different id.
TEST(PageCommandsTest, UndoingACreationDeletesTheNewPagesUnderAFreshNotice)
{
    const auto document = EightPages();
    NoticeDelegate delegate(document);
    CommandCreatePages command(delegate, AddArgs(5, 3));

    command.Apply();
    command.ApplyInverse();
    command.Apply();

    ASSERT_EQ(delegate.notices.size(), 3u);
    EXPECT_EQ(delegate.notices[0].Action(), DocStructureAction::Add);
    EXPECT_EQ(delegate.notices[1].Action(), DocStructureAction::Delete);
    // The inverse works out the run from start and count: 5 up to 5 + 3 - 1 = 7.
    EXPECT_EQ(delegate.notices[1].PagesDeleteArgs()->PageNumbers(), (QList<std::uint32_t>{5, 6, 7}));
    EXPECT_NE(delegate.notices[1].Id(), delegate.notices[0].Id());
    EXPECT_EQ(delegate.notices[2].Id(), delegate.notices[0].Id());
}

TEST(PageCommandsTest, InversesDeleteTheRunTheyAdded)
{
    const auto document = EightPages();
    NoticeDelegate delegate(document);
    // Two pages three times at page 1 add six, so the count goes from 8 to 14 and the inverse has
    // to delete pages 1 to 6.
    CommandImportPages import(delegate, Doc::PagesImportArgs(1, 3, {1, 2}, EightPages()));
    import.Apply();
    EXPECT_EQ(document->PageCount(), 14u);
    import.ApplyInverse();
    EXPECT_EQ(delegate.notices.back().PagesDeleteArgs()->PageNumbers(), (QList<std::uint32_t>{1, 2, 3, 4, 5, 6}));

    // Starts from eight pages again, as the import was undone. The two copies go in before page 4
    // and so become pages 4 and 5, which are the numbers to delete, not the source pages 2 and 3.
    CommandDuplicatePages duplicate(delegate, Doc::PagesDuplicateArgs({2, 3}, 4));
    duplicate.Apply();
    duplicate.ApplyInverse();
    EXPECT_EQ(delegate.notices.back().PagesDeleteArgs()->PageNumbers(), (QList<std::uint32_t>{4, 5}));
}

TEST(PageCommandsTest, UndoingARotationTurnsTheSamePagesTheOtherWay)
{
    const auto document = EightPages();
    NoticeDelegate delegate(document);
    CommandRotatePages command(delegate,
                               Doc::PagesRotateArgs({2, 3}, Doc::PageRotation::Clockwise90, RotationDirection::Clockwise));
    command.Apply();
    command.ApplyInverse();

    const auto& inverse = *delegate.notices.back().PagesRotateArgs();
    EXPECT_EQ(inverse.PageNumbers(), (QList<std::uint32_t>{2, 3}));
    // The angle stays at 90 degrees and only the direction flips; 270 degrees clockwise would look
    // the same on the page but is not what the notice must say.
    EXPECT_EQ(inverse.ByRotation(), Doc::PageRotation::Clockwise90);
    EXPECT_EQ(inverse.Direction(), RotationDirection::CounterClockwise);
}

TEST(PageCommandsTest, TheReorderInverseMovesThePagesBack)
{
    // After the change, former page 3 stands at 4, page 4 at 5 and page 5 at 3. Reading off where
    // each page now stands gives the order that brings them back: 4, 5, 3.
    EXPECT_EQ(CommandReorderPages::InverseOrder(Doc::PagesReorderArgs({3, 4, 5}, {5, 3, 4})),
              (QList<std::uint32_t>{4, 5, 3}));
    // Page 9 is not among the pages being reordered, so no inverse exists; the next check covers
    // an order shorter than its page list.
    EXPECT_THROW(CommandReorderPages::InverseOrder(Doc::PagesReorderArgs({3, 4, 5}, {5, 3, 9})),
                 Diagnostics::ArgumentOutOfRangeException);
    EXPECT_THROW(CommandReorderPages::InverseOrder(Doc::PagesReorderArgs({3, 4, 5}, {5, 3})),
                 Diagnostics::ArgumentOutOfRangeException);
}

// Callers have to ask IsUndoable first, because ApplyInverse throws here. The deletion itself
// still runs and is announced, leaving 8 - 2 = 6 pages.
TEST(PageCommandsTest, DeletingPagesIsNotUndoable)
{
    const auto document = EightPages();
    NoticeDelegate delegate(document);
    CommandDeletePages command(delegate, Doc::PagesDeleteArgs({2, 3}));
    EXPECT_FALSE(command.IsUndoable());
    command.Apply();
    EXPECT_EQ(document->PageCount(), 6u);
    EXPECT_EQ(delegate.notices.back().Action(), DocStructureAction::Delete);
    EXPECT_THROW(command.ApplyInverse(), Diagnostics::NotImplementedException);
}

} // namespace

} // namespace page_commands_test
} // namespace Kestrova::Shared::Canvas::Model::Testing
