/*
 * Runs edits on a document as commands and keeps the undo history, the modified flag and the
 * delegate in step with them. A typical edit method builds a command and passes it to Apply, which
 * runs it under _lock, records it and then reports the change; Undo and Redo replay recorded
 * commands through Move. _historyLock guards the history and is held only briefly, after _lock
 * where both are needed, so CanUndo and CanRedo can answer while an edit runs. RunAsOneStep joins
 * several edits into one history step and holds back their reports. After Close no new step
 * begins, while running ones keep the document handed over.
 */
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/DataEditor.h"

#include "Kv.Shared.Canvas.Model/Commands/CommandAddElements.h"
#include "Kv.Shared.Canvas.Model/Commands/CommandEditAnnots.h"
#include "Kv.Shared.Canvas.Model/Commands/CommandGroupAnnotations.h"
#include "Kv.Shared.Canvas.Model/Commands/CommandModifyShape.h"
#include "Kv.Shared.Canvas.Model/Commands/CommandMoveElements.h"
#include "Kv.Shared.Canvas.Model/Commands/CommandMoveZIndexElements.h"
#include "Kv.Shared.Canvas.Model/Commands/CommandRemoveElements.h"
#include "Kv.Shared.Canvas.Model/Commands/CommandTransformElements.h"
#include "Kv.Shared.Canvas.Model/Commands/CommandUpdateAnnotations.h"
#include "Kv.Shared.Canvas.Model/Commands/CommandUpdateElements.h"
#include "Kv.Shared.Canvas.Model/Commands/ObjectCommands.h"
#include "Kv.Shared.Canvas.Model/Commands/PageCommands.h"
#include "Kv.Shared.Canvas.Model/Commands/PageContentCommands.h"
#include "Kv.Shared.Canvas.Model/Services/Settings/ICanvasSettings.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/ObjectDisposedException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Diagnostics/TypeNames.h"

#include "Kv.Shared.Document/Data/DataLink.h"
#include "Kv.Shared.Document/Data/DataMarkupBase.h"
#include "Kv.Shared.Document/IAnnotationEditArgs.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Document/Markup/IDocumentMarkup.h"

#include <QSet>

#include <exception>
#include <optional>
#include <utility>

namespace Kestrova::Shared::Canvas::Model::Data::ContextDoc {

namespace Doc = Shared::Document;

namespace {

// The step this thread runs under an editor's lock, whose delegate calls
// wait until the lock is let go.
struct HeldStep
{
    // Compared with this before the step is used, so an edit of another editor made inside the
    // step still reports in the usual way.
    const DataEditor* editor;
    bool changed = false;
    bool failed = false;
};

// Points to a HeldStep on the stack of RunAsOneStep and is null outside of one. As each thread has
// its own pointer, it needs no lock.
thread_local HeldStep* t_heldStep = nullptr;

} // namespace

using namespace Commands;

namespace {

// Clears the running command on every path out of a run.
class RunningCommand
{
public:
    // Keeps a reference to the slot, which must outlive this object. Copying is barred because
    // each copy would empty the slot when it ended.
    RunningCommand(std::shared_ptr<IDocumentCommand>& slot, std::shared_ptr<IDocumentCommand> command) : _slot(slot)
    {
        _slot = std::move(command);
    }
    ~RunningCommand() { _slot.reset(); }
    RunningCommand(const RunningCommand&) = delete;
    RunningCommand& operator=(const RunningCommand&) = delete;

private:
    std::shared_ptr<IDocumentCommand>& _slot;
};

} // namespace

DataEditor::DataEditor(IDataEditorDelegate& editorDelegate, bool dataInUnsavedState,
                       const Services::Settings::ICanvasSettings& canvasSettings)
    : _delegate(editorDelegate), _canvasSettings(canvasSettings)
{
    // Unsaved data gets no save point, so undoing everything does not make the document look
    // saved. Otherwise the empty history is the saved state. The delegate may be called from here,
    // so it must accept calls while the editor is still being built.
    if (dataInUnsavedState) {
        _isModified = true;
        _delegate.DocumentDataChanged(true);
    } else {
        _commandHistory.SetSavePoint();
    }
}

Diagnostics::Logging::LogBuilder DataEditor::GetLogBuilder()
{
    using Diagnostics::Logging::LogValue;
    using Shared::Document::IDocument;
    // Written while handling a failure: a document that cannot be read
    // leaves its values empty rather than replacing the failure.
    const auto read = [this](bool (IDocument::*member)() const) -> LogValue {
        try {
            if (const auto pdf = _delegate.GetPdf())
                return ((*pdf).*member)();
        } catch (...) {
        }
        return nullptr;
    };
    return Diagnostics::Logging::Logger::Log()
        .WithProperty(QStringLiteral("isDisposed"), read(&IDocument::IsDisposed))
        .WithProperty(QStringLiteral("isCorrupt"), read(&IDocument::IsCorrupt))
        .WithProperty(QStringLiteral("isInitialized"), read(&IDocument::IsInitialized))
        .WithProperty(QStringLiteral("isOnline"), read(&IDocument::IsOnline));
}

std::shared_ptr<Doc::IDocument> DataEditor::GetPdf()
{
    // The document handed over by Close comes first, as the delegate may have let go of it by
    // then. An edit that began earlier thus finishes on the document it started with.
    if (auto kept = _steps.Document())
        return kept;
    return _delegate.GetPdf();
}

std::shared_ptr<Doc::IDocument> DataEditor::OpenDocument()
{
    // Turns a missing document into an exception, so callers can use the result without a null
    // test.
    auto document = GetPdf();
    if (!document)
        throw Diagnostics::InvalidOperationException(QStringLiteral("The document is not open."));
    return document;
}

void DataEditor::Close(std::shared_ptr<Doc::IDocument> document)
{
    _steps.Close(std::move(document));
}

// Meant to follow Close, as in ContextDoc::Dispose: with new steps refused, the wait for the
// running ones has an end.
void DataEditor::ReleaseAfterEdits(std::function<void()> release)
{
    _steps.AfterSteps(std::move(release));
}

void DataEditor::Apply(const std::shared_ptr<IDocumentCommand>& command)
{
    // Outside the failure handling: a closed document's refusal is no
    // failed edit to report.
    const auto step = BeginStep();
    try {
        std::lock_guard lock(_lock);
        const bool undoable = command->IsUndoable();
        if (undoable) {
            // The flag goes up before the command runs and comes down in the same hold of
            // _historyLock that adds the command, so CanUndo sees no gap between the two.
            std::lock_guard history(_historyLock);
            _isApplyingUndoable = true;
        }
        try {
            RunningCommand running(_currentCommand, command);
            command->Apply();
        } catch (...) {
            // A failed command is not added to the history, so lowering the flag is all there is
            // to clear.
            std::lock_guard history(_historyLock);
            _isApplyingUndoable = false;
            throw;
        }
        std::lock_guard history(_historyLock);
        if (undoable) {
            _commandHistory.AddCommand(command);
            _isApplyingUndoable = false;
        } else {
            // No undo takes this change back, so no undo or redo may reach
            // the saved state again: the next save must write it.
            _commandHistory.ResetSavePoint();
        }
    } catch (...) {
        GetLogBuilder()
            .WithProperty(QStringLiteral("commandType"), Diagnostics::TypeNames::Name(typeid(*command)))
            .WithException(std::current_exception())
            .AsCritical(QStringLiteral("Failed to apply command"))
            .Write();
        // This method's hold on _lock ended with the try block. Inside RunAsOneStep the outer hold
        // remains, so the failure is only noted here and reported when the step ends.
        if (t_heldStep && t_heldStep->editor == this)
            t_heldStep->failed = true;
        else
            _delegate.DataEditorCommandFailed();
        throw;
    }
    // Reached only when the command succeeded; a failure leaves the flag as it was.
    _isModified = true;
    if (t_heldStep && t_heldStep->editor == this)
        t_heldStep->changed = true;
    else
        _delegate.DocumentDataChanged(true);
}

void DataEditor::Move(bool backwards)
{
    const auto step = BeginStep();
    bool unsaved = false;
    {
        std::lock_guard lock(_lock);
        std::unique_lock history(_historyLock);
        // Tested under the locks although callers may have asked CanUndo: that can answer true for
        // an edit that then fails, and another thread may have moved first. With nothing to move,
        // the call returns quietly.
        if (backwards ? !_commandHistory.CanMoveBackward() : !_commandHistory.CanMoveForward())
            return;
        const auto operation = backwards ? _commandHistory.MoveBackwards() : _commandHistory.MoveForward();
        // Released before the commands run, so CanUndo and CanRedo do not wait for them. Commands
        // may also announce new ids, and AnnotationIdsChanged takes this lock itself.
        history.unlock();
        try {
            for (const auto& command : operation.Commands()) {
                RunningCommand running(_currentCommand, command);
                if (backwards)
                    command->ApplyInverse();
                else
                    command->Apply();
            }
        } catch (...) {
            // A step that stops halfway leaves the document in a state the history does not
            // describe: if the second of three commands throws, the first has been moved and the
            // other two have not. The remaining steps no longer fit, so all are dropped.
            std::lock_guard cleared(_historyLock);
            _commandHistory.Clear();
            throw;
        }
        // The history decides the value, as an undo or redo may lead back to the save point as
        // well as away from it.
        unsaved = operation.CausesUnsavedState();
    }
    _isModified = unsaved;
    _delegate.DocumentDataChanged(unsaved);
}

// Logs and rethrows. A failed undo or redo is not reported through DataEditorCommandFailed, so the
// caller has to handle the exception.
void DataEditor::Undo()
{
    try {
        Move(true);
    } catch (...) {
        GetLogBuilder().WithException(std::current_exception()).AsError(QStringLiteral("Failed to undo command")).Write();
        throw;
    }
}

void DataEditor::Redo()
{
    try {
        Move(false);
    } catch (...) {
        GetLogBuilder().WithException(std::current_exception()).AsError(QStringLiteral("Failed to redo command")).Write();
        throw;
    }
}

bool DataEditor::CanUndo() const
{
    std::lock_guard history(_historyLock);
    // An edit still running is undone as soon as it ends (Move waits for it):
    // an undo asked for the moment a mark shows is not lost.
    return _isApplyingUndoable || _commandHistory.CanMoveBackward();
}

bool DataEditor::CanRedo() const
{
    std::lock_guard history(_historyLock);
    return _commandHistory.CanMoveForward();
}

// Drops the save point besides setting the flag, so a later undo or redo cannot make the document
// count as saved. RaiseDataChangeEvents sets the flag and tells the delegate too, but leaves the
// history alone.
void DataEditor::ForceHasChanges()
{
    _isModified = true;
    _delegate.DocumentDataChanged(true);
    std::lock_guard lock(_lock);
    std::lock_guard history(_historyLock);
    _commandHistory.ResetSavePoint();
}

// Makes the current state the one that undo and redo are measured against. After a save, an edit
// and an undo lead back to it, and Move can then report that nothing is unsaved.
void DataEditor::SetSavePoint()
{
    _isModified = false;
    _delegate.DocumentDataChanged(false);
    std::lock_guard lock(_lock);
    std::lock_guard history(_historyLock);
    _commandHistory.CleanUpErasedContent();
    _commandHistory.SetSavePoint();
}

// Commands added from here until CompleteMultiCommandOperation count as one step, so the two calls
// must be paired. RunAsOneStep pairs them even when an edit throws.
void DataEditor::StartMultiCommandOperation()
{
    std::lock_guard lock(_lock);
    std::lock_guard history(_historyLock);
    _commandHistory.StartMultiCommandOperation();
}

void DataEditor::CompleteMultiCommandOperation()
{
    std::lock_guard lock(_lock);
    std::lock_guard history(_historyLock);
    _commandHistory.CompleteMultiCommandOperation();
}

void DataEditor::RunAsOneStep(const std::function<void()>& edits)
{
    // The editor's lock is held from the step's start to its end, so an edit
    // from another thread waits instead of landing inside the step; the
    // delegate hears of the step only once the lock is let go, as its
    // listeners may wait on other threads.
    if (t_heldStep && t_heldStep->editor == this) {
        // A nested call adds its edits to the step already open, and the outer call does the
        // reporting and the completing.
        edits();
        return;
    }
    HeldStep step{this};
    auto* const outer = std::exchange(t_heldStep, &step);
    std::exception_ptr error;
    {
        // StartMultiCommandOperation and the edits take _lock again on this thread, so it has to
        // be re-entrant.
        std::lock_guard lock(_lock);
        StartMultiCommandOperation();
        try {
            edits();
        } catch (...) {
            // Kept instead of left to unwind, so the step is completed and the delegate told
            // first. If one edit succeeds and the next throws, both flags are set: the failure is
            // reported, then the change, and the exception reaches the caller last.
            error = std::current_exception();
        }
        CompleteMultiCommandOperation();
    }
    // Restored instead of set to null, as this step may lie inside one of another editor.
    t_heldStep = outer;
    if (step.failed)
        _delegate.DataEditorCommandFailed();
    if (step.changed)
        _delegate.DocumentDataChanged(true);
    if (error)
        std::rethrow_exception(error);
}

void DataEditor::AnnotationIdsChanged(const IdPairs& changes)
{
    // Re-entrant: commands announce ids from inside their run. A closed
    // document has nothing left to renumber.
    std::optional<EditorSteps::Step> step;
    try {
        step.emplace(BeginStep());
    } catch (const Diagnostics::InvalidOperationException&) {
        return;
    }
    std::lock_guard lock(_lock);
    {
        std::lock_guard history(_historyLock);
        _commandHistory.UpdateAnnotationIds(changes);
    }
    // Apply adds a command to the history after it has run, so the update above does not reach one
    // that is being applied for the first time.
    if (_currentCommand)
        _currentCommand->UpdateIds(changes);
}

void DataEditor::CleanUpErasedContent()
{
    std::lock_guard lock(_lock);
    std::lock_guard history(_historyLock);
    _commandHistory.CleanUpErasedContent();
}

void DataEditor::RaiseDataChangeEvents(bool dataInUnsavedState)
{
    _isModified = dataInUnsavedState;
    _delegate.DocumentDataChanged(dataInUnsavedState);
}

// Like the other edits that just build a command, this has no locking, history or failure code of
// its own: Apply supplies all of it.
void DataEditor::CreatePages(const Doc::PagesAddArgs& args)
{
    Apply(std::make_shared<CommandCreatePages>(*this, args));
}

void DataEditor::ImportPages(const Doc::PagesImportArgs& args)
{
    // Page numbers start at 1. Zero is refused before a command exists, so nothing is logged as a
    // failed edit and the delegate hears nothing.
    if (args.StartPage() == 0)
        throw Diagnostics::ArgumentOutOfRangeException(QStringLiteral("StartPage"), QStringLiteral("Must be greater than zero."));
    Apply(std::make_shared<CommandImportPages>(*this, args));
}

void DataEditor::RotatePages(const Doc::PagesRotateArgs& pagesRotations)
{
    Apply(std::make_shared<CommandRotatePages>(*this, pagesRotations));
}

void DataEditor::DeletePages(const Doc::PagesDeleteArgs* pagesDeletions)
{
    if (!pagesDeletions)
        throw Diagnostics::ArgumentException(QStringLiteral("Arguments must not be null."), QStringLiteral("pagesDeletions"));
    // Distinct pages inside the document: repeats and numbers past the end
    // must not make a partial deletion look like all of it, or the reverse.
    const auto step = BeginStep();
    // The step begun above spans both the count and the deletion, so a close in between does not
    // take the document away.
    const auto pageCount = OpenDocument()->PageCount();
    QSet<std::uint32_t> pages;
    for (const auto page : pagesDeletions->PageNumbers()) {
        if (page >= 1 && page <= pageCount)
            pages.insert(page);
    }
    // With three pages, a request for 1, 1, 2 leaves two distinct pages and goes ahead, while 1,
    // 2, 3, 9 leaves three and is refused. A document without pages is refused as well, since zero
    // is not below zero.
    if (static_cast<std::uint32_t>(pages.size()) >= pageCount)
        throw Diagnostics::ArgumentException(QStringLiteral("Cannot delete all of the document's pages."),
                                             QStringLiteral("pagesDeletions"));
    Apply(std::make_shared<CommandDeletePages>(*this, *pagesDeletions));
}

void DataEditor::DuplicatePages(const Doc::PagesDuplicateArgs& duplications)
{
    Apply(std::make_shared<CommandDuplicatePages>(*this, duplications));
}

void DataEditor::ReorderPages(const Doc::PagesReorderArgs& args)
{
    Apply(std::make_shared<CommandReorderPages>(*this, args));
}

void DataEditor::EditAnnots(const QList<Ptr<Doc::IAnnotationEditArgs>>& args)
{
    QList<Ptr<Doc::IAnnotationEditArgs>> changed;
    for (const auto& arg : args) {
        if (arg && arg->HasChanges())
            changed.append(arg);
    }
    // Null entries and those without changes have been filtered out. With nothing left there is no
    // command, so no empty undo step appears and the document is not marked as modified.
    if (changed.isEmpty())
        return;
    Apply(std::make_shared<CommandEditAnnots>(*this, changed));
}

IDataEditor::Ptr<Doc::Markup::IDocumentMarkup> DataEditor::AddAnnotation(const Ptr<Doc::Data::DataMarkupBase>& annotation)
{
    const auto author = _canvasSettings.CurrentAuthor();
    // The checks come before Apply, so a refused annotation leaves the document and the history as
    // they were. The author is then written into the caller's own record.
    if (!annotation)
        throw Diagnostics::ArgumentException(QStringLiteral("Arguments must not be null."), QStringLiteral("annotation"));
    if (!annotation->Bounds().HasDimensions())
        throw Diagnostics::ArgumentException(QStringLiteral("Bounds must have dimensions."), QStringLiteral("annotation"));
    if (author.isNull())
        throw Diagnostics::InvalidOperationException(QStringLiteral("CurrentAuthor must be set."));
    annotation->SetAuthor(author);
    const auto command = std::make_shared<CommandAddElements>(*this, annotation);
    Apply(command);
    // NewElements is read after Apply because the new elements exist only once the command has
    // run.
    if (command->NewElements().isEmpty())
        throw Diagnostics::InvalidOperationException(QStringLiteral("The annotation was not added."));
    return std::dynamic_pointer_cast<Doc::Markup::IDocumentMarkup>(command->NewElements().first());
}

IDataEditor::MarkupList DataEditor::AddAnnotations(const QList<Ptr<Doc::Data::DataMarkupBase>>& annotations)
{
    const auto author = _canvasSettings.CurrentAuthor();
    QList<Ptr<Doc::Data::DataPageElementBase>> records;
    for (const auto& annotation : annotations) {
        annotation->SetAuthor(author);
        records.append(annotation);
    }
    // One command carries the whole batch, so it is applied and recorded as a single edit.
    const auto command = std::make_shared<CommandAddElements>(*this, records);
    Apply(command);
    MarkupList markups;
    // An element that is not a markup becomes a null entry, so the result has as many entries as
    // there are new elements.
    for (const auto& element : command->NewElements())
        markups.append(std::dynamic_pointer_cast<Doc::Markup::IDocumentMarkup>(element));
    return markups;
}

IDataEditor::ElementList DataEditor::AddElements(const QList<Ptr<Doc::Data::DataPageElementBase>>& elements)
{
    const auto command = std::make_shared<CommandAddElements>(*this, elements);
    Apply(command);
    return command->NewElements();
}

void DataEditor::DeleteElements(const ElementList& elements)
{
    Apply(std::make_shared<CommandRemoveElements>(*this, elements));
}

void DataEditor::MoveElements(const ElementList& elements, std::uint32_t targetPage, Types::Geometry::Point2D offset)
{
    Apply(std::make_shared<CommandMoveElements>(*this, elements, targetPage, offset));
}

// Shares its name with the overload above but takes z-index requests in place of an offset, and
// runs a different command.
void DataEditor::MoveElements(const QList<ElementMoveZIndexRequest>& elements, std::uint32_t targetPage)
{
    Apply(std::make_shared<CommandMoveZIndexElements>(*this, elements, targetPage));
}

void DataEditor::TransformElements(const ElementList& elements, const Types::Geometry::Matrix2D& matrix)
{
    Apply(std::make_shared<CommandTransformElements>(*this, elements, matrix));
}

void DataEditor::UpdateElements(const ElementList& elements, const QList<Ptr<Doc::Data::DataPageElementBase>>& newData)
{
    Apply(std::make_shared<CommandUpdateElements>(*this, elements, newData));
}

// The flag goes to the command, and Apply goes by what the command's IsUndoable then answers. When
// that is false, the edit is kept out of the history and the save point is dropped.
void DataEditor::GroupElements(const MarkupList& elements, bool isUndoable)
{
    Apply(std::make_shared<CommandGroupAnnotations>(*this, elements, isUndoable));
}

void DataEditor::UngroupElements(const MarkupList& elements)
{
    Apply(std::make_shared<CommandUngroupAnnotations>(*this, elements));
}

void DataEditor::UpdateAnnotations(const QList<Ptr<Doc::Data::DataMarkupBase>>& annotations)
{
    // A list of pointers to a derived type does not convert to a list of base pointers, so a new
    // list is built. The pointers are shared, so the records themselves are not duplicated.
    QList<Ptr<Doc::Data::DataAnnotationBase>> records(annotations.begin(), annotations.end());
    Apply(std::make_shared<CommandUpdateAnnotations>(*this, records));
}

void DataEditor::UpdateAnnotationContents(const Ptr<Doc::Markup::IDocumentMarkup>& annotation, const QString& contents)
{
    // Starts from a record made from the annotation and replaces only its contents, so the update
    // can use the same command as UpdateAnnotations.
    auto record = Doc::Data::DataAnnotationBase::CreateFrom(annotation, false, false);
    record->SetContents(contents);
    Apply(std::make_shared<CommandUpdateAnnotations>(*this, record));
}

void DataEditor::ModifyShape(const Ptr<Doc::Markup::IDocumentPolygon>& markup, const Types::Geometry::Polygon2D& shape)
{
    Apply(std::make_shared<CommandModifyPolygon>(*this, markup, shape));
}

void DataEditor::ModifyShape(const Ptr<Doc::Markup::IDocumentLine>& markup, const Types::Geometry::Line2D& line)
{
    Apply(std::make_shared<CommandModifyLine>(*this, markup, line));
}

// Changes the document directly instead of through Apply, so marking it modified, telling the
// delegate and dropping the save point are done here. If the import throws, none of them happens.
void DataEditor::ImportXfdf(const QString& content)
{
    const auto step = BeginStep();
    const auto document = OpenDocument();
    document->ImportXfdf(content);
    QList<std::uint32_t> pages;
    // The import may touch any page, so all are named, the last one included: a document of three
    // pages gives 1, 2, 3.
    for (std::uint32_t page = 1; page <= document->PageCount(); ++page)
        pages.append(page);
    _delegate.InvalidatePageAppearance(pages);
    // No undo step, but the user's file is now behind: a save must not skip it.
    _isModified = true;
    _delegate.DocumentDataChanged(true);
    std::lock_guard lock(_lock);
    std::lock_guard history(_historyLock);
    _commandHistory.ResetSavePoint();
}

void DataEditor::DeleteContentFromPage(const Ptr<Doc::IPage>& page, const Types::Geometry::Rectangle2D& area)
{
    Apply(std::make_shared<CommandDeleteContentFromPage>(*this, page, area));
}

void DataEditor::ApplyRedactionPreviews(const QList<Ptr<Doc::Annotations::IDocumentAnnotation>>& redactionPreviews)
{
    Apply(std::make_shared<CommandApplyRedactionPreviews>(*this, &redactionPreviews));
    // Apply has recorded the command if it was undoable, together with the steps before it.
    // Clearing the history drops them all, so nothing done up to the redaction can be undone.
    std::lock_guard lock(_lock);
    std::lock_guard history(_historyLock);
    _commandHistory.Clear();
}

void DataEditor::ClearAnnotations(std::uint32_t pageNumber)
{
    Apply(std::make_shared<CommandClearPageAnnotations>(*this, pageNumber));
}

void DataEditor::ClearAnnotations(const Types::Numerics::Range<std::uint32_t>& pageRange)
{
    Apply(std::make_shared<CommandClearPageAnnotations>(*this, pageRange));
}

void DataEditor::FlattenAnnotations(bool includeForms)
{
    const auto step = BeginStep();
    const auto pageCount = OpenDocument()->PageCount();
    // An empty document has no valid range, as it would run from 1 to 0. With five pages the range
    // is built from 1 and 5.
    if (pageCount == 0)
        return;
    Apply(std::make_shared<CommandFlattenPage>(*this, Types::Numerics::Range<std::uint32_t>(1, pageCount), includeForms));
}

void DataEditor::FlattenAnnotations(std::uint32_t pageNumber, bool includeForms)
{
    Apply(std::make_shared<CommandFlattenPage>(*this, pageNumber, includeForms));
}

void DataEditor::FlattenAnnotations(const QList<Ptr<Doc::Annotations::IDocumentAnnotation>>& annotations)
{
    Apply(std::make_shared<CommandFlattenAnnotations>(*this, annotations));
}

IDataEditor::Ptr<Doc::Objects::IDocumentBookmark> DataEditor::AddBookmark(const Doc::Data::DataBookmark& data,
                                                                          const Ptr<Doc::Objects::IDocumentBookmark>&)
{
    const auto command = std::make_shared<CommandAddBookmark>(*this, data);
    Apply(command);
    // The bookmark comes from the command's run, so it is asked for after Apply. If Apply throws,
    // this line is not reached and the caller gets the exception.
    return command->NewBookmark();
}

void DataEditor::UpdateBookmark(const Ptr<Doc::Objects::IDocumentBookmark>& bookmark, const Doc::Data::DataBookmark& data)
{
    Apply(std::make_shared<CommandUpdateBookmark>(*this, bookmark, data));
}

void DataEditor::DeleteBookmark(const Ptr<Doc::Objects::IDocumentBookmark>& bookmark)
{
    Apply(std::make_shared<CommandDeleteBookmark>(*this, bookmark));
}

// The new value travels inside the command, so a change to a form field is run and reported in the
// same way as an edit to the page.
void DataEditor::UpdateTextBox(const Ptr<Doc::Annotations::IDocumentWidgetTextBox>& textBox, const QString& newValue)
{
    Apply(std::make_shared<CommandUpdateTextBox>(*this, textBox, newValue));
}

void DataEditor::UpdateCheckBox(const Ptr<Doc::Annotations::IDocumentWidgetCheckbox>& checkBox, bool isChecked)
{
    Apply(std::make_shared<CommandUpdateCheckBox>(*this, checkBox, isChecked));
}

void DataEditor::UpdateRadioButton(const Ptr<Doc::Annotations::IDocumentWidgetRadioButton>& radioButton, bool isSelected)
{
    Apply(std::make_shared<CommandUpdateRadioButton>(*this, radioButton, isSelected));
}

void DataEditor::UpdateComboBox(const Ptr<Doc::Annotations::IDocumentWidgetComboBox>& comboBox, const QString& newValue)
{
    Apply(std::make_shared<CommandUpdateComboBox>(*this, comboBox, newValue));
}

void DataEditor::UpdateLink(const Ptr<Doc::Annotations::IDocumentLink>& link, const Doc::Data::DataLink& data)
{
    // The command gets its own copy of the data, because it may stay in the history long after the
    // caller's object is gone.
    Apply(std::make_shared<CommandUpdateLink>(*this, link, std::make_shared<Doc::Data::DataLink>(data)));
}

} // namespace Kestrova::Shared::Canvas::Model::Data::ContextDoc
