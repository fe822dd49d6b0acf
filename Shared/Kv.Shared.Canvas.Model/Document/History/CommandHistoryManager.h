#pragma once

#include "Kv.Shared.Canvas.Model/Commands/IDocumentCommand.h"

#include <QList>

#include <cstdint>
#include <memory>
#include <optional>

namespace Kestrova::Shared::Canvas::Model::Document::History {

// The undo and redo history of one open document. It runs no command and
// takes no lock: the data editor serialises every call. It grows without
// bound; only redo truncation and the erase clean-up shorten it.
class CommandHistoryManager
{
public:
    using CommandPtr = std::shared_ptr<Commands::IDocumentCommand>;

    class HistoryStep
    {
    public:
        // A negative operationId is out of range ("operationId"); a null
        // command is refused ("Command").
        HistoryStep(std::optional<std::int32_t> operationId, CommandPtr command);
        static const HistoryStep& Empty();

        std::optional<std::int32_t> OperationId() const { return _operationId; }
        const CommandPtr& Command() const { return _command; }
        bool operator==(const HistoryStep& other) const = default;

    private:
        HistoryStep() = default;

        std::optional<std::int32_t> _operationId;
        CommandPtr _command;
    };

    class HistoryOperation
    {
    public:
        HistoryOperation(QList<CommandPtr> commands, bool causesUnsavedState);

        // In the order they must run.
        const QList<CommandPtr>& Commands() const { return _commands; }
        // The position reached is not the save point.
        bool CausesUnsavedState() const { return _causesUnsavedState; }

    private:
        QList<CommandPtr> _commands;
        bool _causesUnsavedState;
    };

    CommandHistoryManager();

    void AddCommand(const CommandPtr& command);
    HistoryOperation MoveBackwards();
    HistoryOperation MoveForward();

    bool CanMoveBackward() const { return _currentStepIndex > -1; }
    bool CanMoveForward() const { return _currentStepIndex + 1 <= _foremostStepIndex; }
    const HistoryStep& CurrentStep() const;
    // The steps of the current operation, newest first.
    QList<HistoryStep> CurrentOperation() const;
    QList<CommandPtr> CurrentCommands() const;

    void StartMultiCommandOperation() { _multiCommandMode = true; }
    void CompleteMultiCommandOperation();
    void SetSavePoint() { _savePointIndex = _currentStepIndex; }
    void ResetSavePoint() { _savePointIndex.reset(); }
    void Clear();
    // Reaches every step, redo steps included.
    void UpdateAnnotationIds(const Commands::IdPairs& changes);
    // Drops erase marks up to the current operation; steps left empty go.
    void CleanUpErasedContent();

    std::optional<std::int32_t> SavePointIndex() const { return _savePointIndex; }
    qsizetype StepCount() const { return _steps.size(); }

private:
    void CloseOpenOperation();
    bool CausesUnsavedState() const;

    QList<HistoryStep> _steps;
    std::int32_t _operationId = 0;
    std::int32_t _currentStepIndex = -1;
    std::int32_t _foremostStepIndex = -1;
    std::optional<std::int32_t> _savePointIndex;
    bool _multiCommandMode = false;
};

} // namespace Kestrova::Shared::Canvas::Model::Document::History
