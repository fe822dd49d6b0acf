/*
 * Keeps the steps in one list with a cursor: those up to _currentStepIndex are applied, those
 * after it up to _foremostStepIndex can be redone, and -1 means nothing is applied. Neighbouring
 * steps with the same operation id are undone and redone together. Moving only shifts the cursor
 * and hands back commands for the caller to run; adding a command cuts off the redo steps first.
 */
#include "Kv.Shared.Canvas.Model/Document/History/CommandHistoryManager.h"

#include "Kv.Shared.Canvas.Model/Commands/IDocumentCommandHasErasableContent.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"

namespace Kestrova::Shared::Canvas::Model::Document::History {

using Diagnostics::ArgumentNullException;
using Diagnostics::ArgumentOutOfRangeException;

CommandHistoryManager::HistoryStep::HistoryStep(std::optional<std::int32_t> operationId, CommandPtr command)
    : _operationId(operationId), _command(std::move(command))
{
    if (operationId && *operationId < 0)
        throw ArgumentOutOfRangeException(QStringLiteral("operationId"));
    // Tests the member, because the parameter has already been moved from.
    if (!_command)
        throw ArgumentNullException(QStringLiteral("Command"));
}

// Stands for the position before the first step. It has no operation id, so it never equals a step
// that AddCommand stored.
const CommandHistoryManager::HistoryStep& CommandHistoryManager::HistoryStep::Empty()
{
    static const HistoryStep empty;
    return empty;
}

CommandHistoryManager::HistoryOperation::HistoryOperation(QList<CommandPtr> commands, bool causesUnsavedState)
    : _commands(std::move(commands)), _causesUnsavedState(causesUnsavedState)
{
}

CommandHistoryManager::CommandHistoryManager()
{
    _steps.reserve(1000);
}

void CommandHistoryManager::AddCommand(const CommandPtr& command)
{
    // With the cursor at 1 and the foremost step at 4, this removes three steps starting at index
    // 2.
    if (_currentStepIndex + 1 <= _foremostStepIndex)
        _steps.remove(_currentStepIndex + 1, _foremostStepIndex - _currentStepIndex);
    // A save point among the removed steps can no longer be reached, and its index would soon name
    // a different step.
    if (_savePointIndex && *_savePointIndex > _currentStepIndex)
        _savePointIndex.reset();
    _steps.append(HistoryStep(_operationId, command));
    ++_currentStepIndex;
    _foremostStepIndex = _currentStepIndex;
    // In multi-command mode the id stays the same, which is what ties the steps into one
    // operation.
    if (!_multiCommandMode)
        ++_operationId;
}

// Ends a running group before the cursor moves, so commands added afterwards get a fresh operation
// id.
void CommandHistoryManager::CloseOpenOperation()
{
    if (_multiCommandMode)
        CompleteMultiCommandOperation();
}

// Without a save point every position counts as unsaved. A save point of -1 is valid and matches
// the state before the first step.
bool CommandHistoryManager::CausesUnsavedState() const
{
    return !(_savePointIndex && *_savePointIndex == _currentStepIndex);
}

// Collects commands newest first. With ids 0, 1, 1 and the cursor at 2, it returns the commands at
// 2 and 1 and leaves the cursor at 0. At index -1 the empty step's missing id ends the loop.
CommandHistoryManager::HistoryOperation CommandHistoryManager::MoveBackwards()
{
    CloseOpenOperation();
    QList<CommandPtr> commands;
    const auto operationId = CurrentStep().OperationId();
    while (_currentStepIndex > -1) {
        commands.append(CurrentStep().Command());
        --_currentStepIndex;
        if (CurrentStep().OperationId() != operationId)
            break;
    }
    return {std::move(commands), CausesUnsavedState()};
}

// Collects commands oldest first. With ids 0, 1, 1, 2 and the cursor at 0, it takes indexes 1 and
// 2, finds another id at 3 and steps back to 2.
CommandHistoryManager::HistoryOperation CommandHistoryManager::MoveForward()
{
    CloseOpenOperation();
    QList<CommandPtr> commands;
    if (_currentStepIndex + 1 <= _foremostStepIndex) {
        const auto operationId = _steps[_currentStepIndex + 1].OperationId();
        while (_currentStepIndex + 1 <= _foremostStepIndex) {
            ++_currentStepIndex;
            const auto& step = _steps[_currentStepIndex];
            if (step.OperationId() != operationId) {
                --_currentStepIndex;
                break;
            }
            commands.append(step.Command());
        }
    }
    return {std::move(commands), CausesUnsavedState()};
}

const CommandHistoryManager::HistoryStep& CommandHistoryManager::CurrentStep() const
{
    if (_steps.isEmpty() || _currentStepIndex <= -1)
        return HistoryStep::Empty();
    return _steps[_currentStepIndex];
}

QList<CommandHistoryManager::HistoryStep> CommandHistoryManager::CurrentOperation() const
{
    QList<HistoryStep> steps;
    if (_currentStepIndex <= -1)
        return steps;
    const auto operationId = _steps[_currentStepIndex].OperationId();
    for (auto index = _currentStepIndex; index > -1 && _steps[index].OperationId() == operationId; --index)
        steps.append(_steps[index]);
    return steps;
}

QList<CommandHistoryManager::CommandPtr> CommandHistoryManager::CurrentCommands() const
{
    QList<CommandPtr> commands;
    for (const auto& step : CurrentOperation())
        commands.append(step.Command());
    return commands;
}

void CommandHistoryManager::CompleteMultiCommandOperation()
{
    // Ids are only compared for equality, so the number skipped by an empty group does no harm.
    ++_operationId;
    _multiCommandMode = false;
}

void CommandHistoryManager::Clear()
{
    _steps.clear();
    _operationId = 0;
    _currentStepIndex = -1;
    _foremostStepIndex = -1;
    _savePointIndex.reset();
    _multiCommandMode = false;
}

void CommandHistoryManager::UpdateAnnotationIds(const Commands::IdPairs& changes)
{
    for (const auto& step : _steps)
        step.Command()->UpdateIds(changes);
}

// Works in two passes: the first strips erasable content and notes the steps to drop, the second
// rebuilds the list and moves the cursor to match.
void CommandHistoryManager::CleanUpErasedContent()
{
    const auto currentOperationId = CurrentStep().OperationId();
    const bool anyApplied = _currentStepIndex > -1;
    QList<qsizetype> removed;
    for (qsizetype index = 0; index < _steps.size(); ++index) {
        const auto& step = _steps[index];
        if (const auto erasable = std::dynamic_pointer_cast<Commands::IDocumentCommandHasErasableContent>(step.Command())) {
            if (erasable->RemoveErasableContent())
                removed.append(index);
        }
        // The test follows the clean-up, so the first step of the current operation is still
        // handled. With nothing applied, the scan covers the whole list.
        if (anyApplied && step.OperationId() == currentOperationId)
            break;
    }
    if (removed.isEmpty())
        return;
    const auto oldCurrent = _currentStepIndex;
    std::int32_t newCurrent = -1;
    QList<HistoryStep> kept;
    kept.reserve(_steps.size());
    for (qsizetype index = 0; index < _steps.size(); ++index) {
        if (removed.contains(index))
            continue;
        kept.append(_steps[index]);
        // The cursor ends on the last kept step at or before its old place. With five steps, the
        // cursor at 3 and index 1 dropped, it becomes 2 and the foremost index 3; if no such step
        // is kept, it becomes -1.
        if (index <= oldCurrent)
            newCurrent = static_cast<std::int32_t>(kept.size() - 1);
    }
    _steps = std::move(kept);
    _currentStepIndex = newCurrent;
    _foremostStepIndex = static_cast<std::int32_t>(_steps.size() - 1);
}

} // namespace Kestrova::Shared::Canvas::Model::Document::History
