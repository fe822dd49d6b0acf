#pragma once

#include "Kv.Shared.Canvas.Model/Commands/ICommandDelegate.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/EditorSteps.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/IDataEditor.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/IDataEditorDelegate.h"
#include "Kv.Shared.Canvas.Model/Document/History/CommandHistoryManager.h"

#include "Kv.Shared.Diagnostics/Logging/LogBuilder.h"

#include <atomic>
#include <mutex>

namespace Kestrova::Shared::Canvas::Model::Services::Settings {
class ICanvasSettings;
}

namespace Kestrova::Shared::Canvas::Model::Data::ContextDoc {

// Runs every edit as a command under one re-entrant lock, records the
// undoable ones and tells the context, always after the lock is released.
// Each edit, undo and redo is a step that keeps its document to its end,
// on whichever thread it runs; a closed editor runs none.
class DataEditor final : public IDataEditor, public Commands::ICommandDelegate
{
public:
    DataEditor(IDataEditorDelegate& editorDelegate, bool dataInUnsavedState,
               const Services::Settings::ICanvasSettings& canvasSettings);

    bool IsModified() const override { return _isModified.load(); }
    void ForceHasChanges() override;
    void SetSavePoint() override;
    void StartMultiCommandOperation() override;
    void CompleteMultiCommandOperation() override;
    void RunAsOneStep(const std::function<void()>& edits) override;

    void CreatePages(const Shared::Document::PagesAddArgs& args) override;
    void ImportPages(const Shared::Document::PagesImportArgs& args) override;
    void RotatePages(const Shared::Document::PagesRotateArgs& pagesRotations) override;
    void DeletePages(const Shared::Document::PagesDeleteArgs* pagesDeletions) override;
    void DuplicatePages(const Shared::Document::PagesDuplicateArgs& duplications) override;
    void ReorderPages(const Shared::Document::PagesReorderArgs& args) override;

    void EditAnnots(const QList<Ptr<Shared::Document::IAnnotationEditArgs>>& args) override;
    Ptr<Shared::Document::Markup::IDocumentMarkup> AddAnnotation(const Ptr<Shared::Document::Data::DataMarkupBase>& annotation) override;
    MarkupList AddAnnotations(const QList<Ptr<Shared::Document::Data::DataMarkupBase>>& annotations) override;
    ElementList AddElements(const QList<Ptr<Shared::Document::Data::DataPageElementBase>>& elements) override;
    void DeleteElements(const ElementList& elements) override;
    void MoveElements(const ElementList& elements, std::uint32_t targetPage, Types::Geometry::Point2D offset) override;
    void MoveElements(const QList<Commands::ElementMoveZIndexRequest>& elements, std::uint32_t targetPage) override;
    void TransformElements(const ElementList& elements, const Types::Geometry::Matrix2D& matrix) override;
    void UpdateElements(const ElementList& elements,
                        const QList<Ptr<Shared::Document::Data::DataPageElementBase>>& newData) override;
    void GroupElements(const MarkupList& elements, bool isUndoable) override;
    void UngroupElements(const MarkupList& elements) override;
    void UpdateAnnotations(const QList<Ptr<Shared::Document::Data::DataMarkupBase>>& annotations) override;
    void UpdateAnnotationContents(const Ptr<Shared::Document::Markup::IDocumentMarkup>& annotation,
                                  const QString& contents) override;
    void ModifyShape(const Ptr<Shared::Document::Markup::IDocumentPolygon>& markup,
                     const Types::Geometry::Polygon2D& shape) override;
    void ModifyShape(const Ptr<Shared::Document::Markup::IDocumentLine>& markup,
                     const Types::Geometry::Line2D& line) override;
    // Marks the document modified, unrecorded, so the next save writes it.
    void ImportXfdf(const QString& content) override;
    void DeleteContentFromPage(const Ptr<Shared::Document::IPage>& page, const Types::Geometry::Rectangle2D& area) override;
    void ApplyRedactionPreviews(const QList<Ptr<Shared::Document::Annotations::IDocumentAnnotation>>& redactionPreviews) override;
    void ClearAnnotations(std::uint32_t pageNumber) override;
    void ClearAnnotations(const Types::Numerics::Range<std::uint32_t>& pageRange) override;
    void FlattenAnnotations(bool includeForms) override;
    void FlattenAnnotations(std::uint32_t pageNumber, bool includeForms) override;
    void FlattenAnnotations(const QList<Ptr<Shared::Document::Annotations::IDocumentAnnotation>>& annotations) override;
    Ptr<Shared::Document::Objects::IDocumentBookmark> AddBookmark(const Shared::Document::Data::DataBookmark& data,
                                                                          const Ptr<Shared::Document::Objects::IDocumentBookmark>& parent) override;
    void UpdateBookmark(const Ptr<Shared::Document::Objects::IDocumentBookmark>& bookmark,
                                const Shared::Document::Data::DataBookmark& data) override;
    void DeleteBookmark(const Ptr<Shared::Document::Objects::IDocumentBookmark>& bookmark) override;
    void UpdateTextBox(const Ptr<Shared::Document::Annotations::IDocumentWidgetTextBox>& textBox, const QString& newValue) override;
    void UpdateCheckBox(const Ptr<Shared::Document::Annotations::IDocumentWidgetCheckbox>& checkBox, bool isChecked) override;
    void UpdateRadioButton(const Ptr<Shared::Document::Annotations::IDocumentWidgetRadioButton>& radioButton,
                                   bool isSelected) override;
    void UpdateComboBox(const Ptr<Shared::Document::Annotations::IDocumentWidgetComboBox>& comboBox,
                                const QString& newValue) override;
    void UpdateLink(const Ptr<Shared::Document::Annotations::IDocumentLink>& link,
                            const Shared::Document::Data::DataLink& data) override;

    bool CanUndo() const override;
    void Undo() override;
    bool CanRedo() const override;
    void Redo() override;

    // No edit begins from now on (they throw ObjectDisposedException); the
    // running ones keep document to their end.
    void Close(std::shared_ptr<Shared::Document::IDocument> document);
    // Runs release once the running edits have ended, at once when none runs.
    void ReleaseAfterEdits(std::function<void()> release);

    // The history and the running command take the new ids.
    void AnnotationIdsChanged(const Commands::IdPairs& changes);
    void CleanUpErasedContent();
    void RaiseDataChangeEvents(bool dataInUnsavedState);

    // ICommandDelegate: the context's document, or the one a close left to
    // the running edits.
    std::shared_ptr<Shared::Document::IDocument> GetPdf() override;
    void InvalidatePageAppearance(const QList<std::uint32_t>& pages) override { _delegate.InvalidatePageAppearance(pages); }
    void InvalidateDocStructure(const Shared::Document::StructureChangedArgs& args) override
    {
        _delegate.InvalidateDocStructure(args);
    }
    void InvalidateIds(const Commands::IdPairs& ids) override { AnnotationIdsChanged(ids); }

    // A log entry carrying the state of the current document.
    Diagnostics::Logging::LogBuilder GetLogBuilder();

private:
    EditorSteps::Step BeginStep() { return _steps.Begin(); }
    // Inside a step: throws for a context that has no document.
    std::shared_ptr<Shared::Document::IDocument> OpenDocument();
    void Apply(const std::shared_ptr<Commands::IDocumentCommand>& command);
    void Move(bool backwards);

    IDataEditorDelegate& _delegate;
    const Services::Settings::ICanvasSettings& _canvasSettings;
    Document::History::CommandHistoryManager _commandHistory;
    // Stands for the history's monitor: held while a command runs, which
    // may wait on other threads for a cloud document's page.
    mutable std::recursive_mutex _lock;
    // Guards the history alone and is never held while a command runs, so
    // the UI thread's undo and redo questions never wait for one.
    mutable std::recursive_mutex _historyLock;
    std::shared_ptr<Commands::IDocumentCommand> _currentCommand;
    // An undoable command is applying and not yet in the history (under
    // the history's lock).
    bool _isApplyingUndoable = false;
    std::atomic<bool> _isModified = false;
    EditorSteps _steps;
};

} // namespace Kestrova::Shared::Canvas::Model::Data::ContextDoc
