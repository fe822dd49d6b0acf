/*
 * Checks the undo history through the steps it hands back. A test adds fake commands, moves
 * backwards or forward, and compares the returned commands by pointer, so both the choice and the
 * order of commands count. Apply and ApplyInverse of the fakes do nothing; only id changes and
 * clean-ups leave a trace on them. Position, save point and open bracket are state inside the
 * manager, so the order of calls in a test is part of what it checks.
 */
#include "Kv.Shared.Canvas.Model/Commands/IDocumentCommandHasErasableContent.h"
#include "Kv.Shared.Canvas.Model/Document/History/CommandHistoryManager.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"

#include <gtest/gtest.h>

namespace Kestrova::Shared::Canvas::Model::Document::History {
namespace command_history_manager_test {

namespace {

using Commands::IdPairs;
using CommandPtr = CommandHistoryManager::CommandPtr;

class FakeCommand : public Commands::IDocumentCommand
{
public:
    bool IsUndoable() const override { return true; }
    void Apply() override {}
    void ApplyInverse() override {}
    // Appends instead of replacing, so an id change delivered twice would show as two pairs and
    // fail the comparison.
    void UpdateIds(const IdPairs& ids) override { received.append(ids); }

    IdPairs received;
};

// Stands for a step with erase marks, alone or mixed with other work. The flag given at
// construction fixes both answers, so they cannot contradict each other.
class ErasingCommand final : public FakeCommand, public Commands::IDocumentCommandHasErasableContent
{
public:
    explicit ErasingCommand(bool onlyMarks) : _onlyMarks(onlyMarks) {}
    bool RemoveErasableContent() override
    {
        // Counting the calls lets a test tell a step that was asked and kept from one that was not
        // asked.
        ++cleanUps;
        // True tells the history that the step has nothing left and can be dropped.
        return _onlyMarks;
    }
    bool ContainsWork() const override { return !_onlyMarks; }

    int cleanUps = 0;

private:
    bool _onlyMarks;
};

std::shared_ptr<FakeCommand> Fake()
{
    return std::make_shared<FakeCommand>();
}

TEST(CommandHistoryManagerTest, StepsRefuseANegativeIdAndANullCommand)
{
    EXPECT_THROW(CommandHistoryManager::HistoryStep(-1, Fake()), Diagnostics::ArgumentOutOfRangeException);
    EXPECT_THROW(CommandHistoryManager::HistoryStep(0, nullptr), Diagnostics::ArgumentNullException);
    EXPECT_EQ(CommandHistoryManager::HistoryStep::Empty().Command(), nullptr);
    EXPECT_FALSE(CommandHistoryManager::HistoryStep::Empty().OperationId().has_value());
}

TEST(CommandHistoryManagerTest, SingleCommandsUndoAndRedoOneByOne)
{
    CommandHistoryManager history;
    const auto a = Fake();
    const auto b = Fake();
    history.AddCommand(a);
    history.AddCommand(b);

    EXPECT_EQ(history.MoveBackwards().Commands(), QList<CommandPtr>{b});
    EXPECT_EQ(history.MoveBackwards().Commands(), QList<CommandPtr>{a});
    EXPECT_FALSE(history.CanMoveBackward());
    // Moving past an end returns an empty step instead of failing, and the position stays put: the
    // next move forward still gives a.
    EXPECT_TRUE(history.MoveBackwards().Commands().isEmpty());
    EXPECT_EQ(history.MoveForward().Commands(), QList<CommandPtr>{a});
    EXPECT_EQ(history.MoveForward().Commands(), QList<CommandPtr>{b});
    EXPECT_FALSE(history.CanMoveForward());
    EXPECT_TRUE(history.MoveForward().Commands().isEmpty());
}

TEST(CommandHistoryManagerTest, ABracketUndoesNewestFirstAndRedoesOldestFirst)
{
    CommandHistoryManager history;
    const auto before = Fake();
    const auto a = Fake();
    const auto b = Fake();
    const auto c = Fake();
    history.AddCommand(before);
    history.StartMultiCommandOperation();
    // A second start neither splits the group nor adds a step of its own: a, b and c still come
    // back together.
    history.StartMultiCommandOperation();
    history.AddCommand(a);
    history.AddCommand(b);
    history.AddCommand(c);
    history.CompleteMultiCommandOperation();

    // Reading the current commands does not move the position, so the undo on the next line gives
    // the same list.
    EXPECT_EQ(history.CurrentCommands(), (QList<CommandPtr>{c, b, a}));
    EXPECT_EQ(history.MoveBackwards().Commands(), (QList<CommandPtr>{c, b, a}));
    // One move crosses the whole bracket and lands on the single command before it.
    EXPECT_EQ(history.CurrentStep().Command(), before);
    EXPECT_EQ(history.MoveForward().Commands(), (QList<CommandPtr>{a, b, c}));
    EXPECT_EQ(history.MoveBackwards().Commands(), (QList<CommandPtr>{c, b, a}));
    EXPECT_EQ(history.MoveBackwards().Commands(), QList<CommandPtr>{before});
}

TEST(CommandHistoryManagerTest, AnUndoInsideABracketClosesIt)
{
    CommandHistoryManager history;
    const auto a = Fake();
    const auto b = Fake();
    history.StartMultiCommandOperation();
    history.AddCommand(a);
    EXPECT_EQ(history.MoveBackwards().Commands(), QList<CommandPtr>{a});
    history.MoveForward();
    // The bracket was started but not completed. Had the undo left it open, b would belong to a
    // group instead of being a step undone by itself.
    history.AddCommand(b);

    EXPECT_EQ(history.MoveBackwards().Commands(), QList<CommandPtr>{b});
    EXPECT_EQ(history.MoveBackwards().Commands(), QList<CommandPtr>{a});
}

TEST(CommandHistoryManagerTest, TheSavePointMarksTheSavedPositionAcrossUndoAndRedo)
{
    CommandHistoryManager history;
    // Saving with no steps is allowed. The later save replaces this one, so going back to the
    // start below still counts as unsaved.
    history.SetSavePoint();
    history.AddCommand(Fake());
    history.AddCommand(Fake());
    history.SetSavePoint();

    // The save point is at index 1. Undo goes to index 0 and then before the first step, redo to 0
    // and then to 1; only that last move arrives at the saved position.
    EXPECT_TRUE(history.MoveBackwards().CausesUnsavedState());
    EXPECT_TRUE(history.MoveBackwards().CausesUnsavedState());
    EXPECT_TRUE(history.MoveForward().CausesUnsavedState());
    EXPECT_FALSE(history.MoveForward().CausesUnsavedState());

    history.ResetSavePoint();
    history.MoveBackwards();
    EXPECT_TRUE(history.MoveForward().CausesUnsavedState());
}

TEST(CommandHistoryManagerTest, AddingAfterUndoDropsTheRedoStepsAndASavePointAmongThem)
{
    CommandHistoryManager history;
    const auto a = Fake();
    history.AddCommand(a);
    history.AddCommand(Fake());
    history.SetSavePoint();
    history.MoveBackwards();
    const auto c = Fake();

    // The redo step carries the save point. The mark must go with it, or c, which takes over index
    // 1, would pass for the saved state.
    history.AddCommand(c);

    EXPECT_FALSE(history.CanMoveForward());
    EXPECT_EQ(history.StepCount(), 2);
    EXPECT_FALSE(history.SavePointIndex().has_value());
    EXPECT_TRUE(history.MoveBackwards().CausesUnsavedState());
    EXPECT_EQ(history.CurrentStep().Command(), a);
}

TEST(CommandHistoryManagerTest, AddingAfterUndoPastTheSavePointKeepsIt)
{
    CommandHistoryManager history;
    history.AddCommand(Fake());
    history.SetSavePoint();
    history.AddCommand(Fake());
    history.MoveBackwards();
    history.AddCommand(Fake());

    // The save point is a zero-based step index. The dropped step had index 1, so the mark at 0
    // survives, and undoing back to it reports no unsaved state.
    EXPECT_EQ(history.SavePointIndex(), 0);
    EXPECT_FALSE(history.MoveBackwards().CausesUnsavedState());
}

TEST(CommandHistoryManagerTest, IdChangesReachRedoStepsToo)
{
    CommandHistoryManager history;
    const auto a = Fake();
    const auto b = Fake();
    history.AddCommand(a);
    history.AddCommand(b);
    history.MoveBackwards();

    // b is undone at this point but can still be redone, so it needs the new id as well.
    history.UpdateAnnotationIds({{"old", "new"}});

    EXPECT_EQ(a->received, (IdPairs{{"old", "new"}}));
    EXPECT_EQ(b->received, (IdPairs{{"old", "new"}}));
}

TEST(CommandHistoryManagerTest, ClearEmptiesEverything)
{
    CommandHistoryManager history;
    history.AddCommand(Fake());
    history.SetSavePoint();
    // The bracket is left open so that the commands added after Clear show it is gone: the undo
    // returns b alone.
    history.StartMultiCommandOperation();
    history.Clear();

    EXPECT_FALSE(history.CanMoveBackward());
    EXPECT_FALSE(history.CanMoveForward());
    EXPECT_FALSE(history.SavePointIndex().has_value());
    EXPECT_EQ(history.StepCount(), 0);
    const auto a = Fake();
    const auto b = Fake();
    history.AddCommand(a);
    history.AddCommand(b);
    EXPECT_EQ(history.MoveBackwards().Commands(), QList<CommandPtr>{b});
}

TEST(CommandHistoryManagerTest, CleanUpDropsStepsOfOnlyEraseMarksUpToTheCurrentOperation)
{
    CommandHistoryManager history;
    const auto marks = std::make_shared<ErasingCommand>(true);
    const auto mixed = std::make_shared<ErasingCommand>(false);
    const auto plain = Fake();
    const auto redoMarks = std::make_shared<ErasingCommand>(true);
    history.AddCommand(marks);
    history.AddCommand(mixed);
    history.AddCommand(plain);
    history.AddCommand(redoMarks);
    history.MoveBackwards();

    // The position is at plain, index 2. Of the steps up to there, marks answers true and is
    // dropped, and mixed answers false and stays; redoMarks at index 3 is not asked.
    history.CleanUpErasedContent();

    EXPECT_EQ(marks->cleanUps, 1);
    EXPECT_EQ(mixed->cleanUps, 1);
    EXPECT_EQ(redoMarks->cleanUps, 0);
    EXPECT_EQ(history.StepCount(), 3);
    // Dropping marks shifts plain from index 2 to 1. The position must follow, or the moves below
    // would be off by one.
    EXPECT_EQ(history.CurrentStep().Command(), plain);
    EXPECT_EQ(history.MoveForward().Commands(), QList<CommandPtr>{redoMarks});
    history.MoveBackwards();
    EXPECT_EQ(history.MoveBackwards().Commands(), QList<CommandPtr>{plain});
    EXPECT_EQ(history.MoveBackwards().Commands(), QList<CommandPtr>{mixed});
    EXPECT_FALSE(history.CanMoveBackward());
}

TEST(CommandHistoryManagerTest, CleanUpWithNothingAppliedWalksTheWholeList)
{
    CommandHistoryManager history;
    const auto marks = std::make_shared<ErasingCommand>(true);
    history.AddCommand(marks);
    history.MoveBackwards();

    // The only step is undone, so there is no current operation to stop at and the redo step is
    // cleaned as well, unlike in the test above.
    history.CleanUpErasedContent();

    EXPECT_EQ(history.StepCount(), 0);
    EXPECT_FALSE(history.CanMoveBackward());
    EXPECT_FALSE(history.CanMoveForward());
}

} // namespace

} // namespace command_history_manager_test
} // namespace Kestrova::Shared::Canvas::Model::Document::History
