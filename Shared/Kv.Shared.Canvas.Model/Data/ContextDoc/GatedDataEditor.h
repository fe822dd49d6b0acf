/*
 * Puts a read-only switch in front of another editor, so callers can hold one editor interface
 * whether or not the document may be changed. Each call looks at the flag first and then either
 * goes on to the wrapped editor with its arguments untouched or ends here with an empty result.
 * Edits, undo and redo pass through one private check that also writes the log entry, while
 * queries and bookkeeping calls test the flag directly and stay silent. The wrapper keeps no
 * document state of its own: history, modified state and locking stay with the wrapped editor.
 */
#pragma once

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/IDataEditor.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include <atomic>

namespace Kestrova::Shared::Canvas::Model::Data::ContextDoc {

// Adds the switch to the editor interface, so that code which turns editing on and off needs no
// knowledge of the wrapper class, and code that just edits can take the plain base.
class IGatedDataEditor : public IDataEditor
{
public:
    virtual bool IsReadOnly() const = 0;
    virtual void SetIsReadOnly(bool value) = 0;
};

// Forwards to the wrapped editor; while read-only it drops every change and
// reports nothing to undo or redo. Each dropped edit is logged, so a caller
// that took the nothing for success leaves a trace.
class GatedDataEditor final : public IGatedDataEditor
{
public:
    // Keeps a reference and doesn't own the editor, which therefore has to outlive this object.
    explicit GatedDataEditor(IDataEditor& editor) : _editor(editor) {}

    bool IsReadOnly() const override { return _isReadOnly.load(); }
    // Takes effect on calls that test the flag afterwards. An edit already forwarded runs on to
    // its end, as nothing here waits for it or cancels it.
    void SetIsReadOnly(bool value) override { _isReadOnly = value; }

    // Not gated: changes made before the switch to read-only still count as unsaved, so the answer
    // comes from the wrapped editor in both modes.
    bool IsModified() const override { return _editor.IsModified(); }
    // This call and the three after it change bookkeeping rather than content, so while read-only
    // they are skipped without a log entry.
    void ForceHasChanges() override { if (!IsReadOnly()) _editor.ForceHasChanges(); }
    void SetSavePoint() override { if (!IsReadOnly()) _editor.SetSavePoint(); }
    void StartMultiCommandOperation() override { if (!IsReadOnly()) _editor.StartMultiCommandOperation(); }
    void CompleteMultiCommandOperation() override { if (!IsReadOnly()) _editor.CompleteMultiCommandOperation(); }
    // The callback runs in both modes, because it may hold work besides edits. While read-only it
    // runs bare, with no step opened in the wrapped editor, and the edits it makes through this
    // object are refused one by one: a callback with three edits leaves three warnings.
    void RunAsOneStep(const std::function<void()>& edits) override
    {
        if (IsReadOnly())
            edits();
        else
            _editor.RunAsOneStep(edits);
    }

    // The pattern for the edits below: ask Refused once, with the method's own name, and forward
    // on false. Asking twice would log one dropped edit twice, and a new edit forwarded without
    // asking would get past the read-only state.
    void CreatePages(const Shared::Document::PagesAddArgs& args) override { if (!Refused("CreatePages")) _editor.CreatePages(args); }
    void ImportPages(const Shared::Document::PagesImportArgs& args) override { if (!Refused("ImportPages")) _editor.ImportPages(args); }
    void RotatePages(const Shared::Document::PagesRotateArgs& args) override { if (!Refused("RotatePages")) _editor.RotatePages(args); }
    // The argument is a pointer and is passed on as it came, null included; its meaning is left to
    // the wrapped editor.
    void DeletePages(const Shared::Document::PagesDeleteArgs* args) override { if (!Refused("DeletePages")) _editor.DeletePages(args); }
    void DuplicatePages(const Shared::Document::PagesDuplicateArgs& args) override
    {
        if (!Refused("DuplicatePages"))
            _editor.DuplicatePages(args);
    }
    void ReorderPages(const Shared::Document::PagesReorderArgs& args) override { if (!Refused("ReorderPages")) _editor.ReorderPages(args); }

    void EditAnnots(const QList<Ptr<Shared::Document::IAnnotationEditArgs>>& args) override
    {
        if (!Refused("EditAnnots"))
            _editor.EditAnnots(args);
    }
    // Returns null while read-only, so the caller has to test the result before using the new
    // annotation.
    Ptr<Shared::Document::Markup::IDocumentMarkup> AddAnnotation(const Ptr<Shared::Document::Data::DataMarkupBase>& annotation) override
    {
        return Refused("AddAnnotation") ? nullptr : _editor.AddAnnotation(annotation);
    }
    // A refusal gives an empty list, not a list of nulls: three annotations in, none out. Callers
    // must not index the result by the position of their input without checking its size.
    MarkupList AddAnnotations(const QList<Ptr<Shared::Document::Data::DataMarkupBase>>& annotations) override
    {
        return Refused("AddAnnotations") ? MarkupList() : _editor.AddAnnotations(annotations);
    }
    // As with AddAnnotations, the refused result is empty whatever the number of elements passed.
    ElementList AddElements(const QList<Ptr<Shared::Document::Data::DataPageElementBase>>& elements) override
    {
        return Refused("AddElements") ? ElementList() : _editor.AddElements(elements);
    }
    void DeleteElements(const ElementList& elements) override { if (!Refused("DeleteElements")) _editor.DeleteElements(elements); }
    // Both MoveElements overloads log the same name, so the warning alone doesn't tell a move by
    // offset from a change of z-index.
    void MoveElements(const ElementList& elements, std::uint32_t targetPage, Types::Geometry::Point2D offset) override
    {
        if (!Refused("MoveElements"))
            _editor.MoveElements(elements, targetPage, offset);
    }
    void MoveElements(const QList<Commands::ElementMoveZIndexRequest>& elements, std::uint32_t targetPage) override
    {
        if (!Refused("MoveElements"))
            _editor.MoveElements(elements, targetPage);
    }
    void TransformElements(const ElementList& elements, const Types::Geometry::Matrix2D& matrix) override
    {
        if (!Refused("TransformElements"))
            _editor.TransformElements(elements, matrix);
    }
    void UpdateElements(const ElementList& elements,
                        const QList<Ptr<Shared::Document::Data::DataPageElementBase>>& newData) override
    {
        if (!Refused("UpdateElements"))
            _editor.UpdateElements(elements, newData);
    }
    // Refused whatever isUndoable says: a grouping that isn't to be undoable still changes the
    // document.
    void GroupElements(const MarkupList& elements, bool isUndoable) override
    {
        if (!Refused("GroupElements"))
            _editor.GroupElements(elements, isUndoable);
    }
    void UngroupElements(const MarkupList& elements) override { if (!Refused("UngroupElements")) _editor.UngroupElements(elements); }
    void UpdateAnnotations(const QList<Ptr<Shared::Document::Data::DataMarkupBase>>& annotations) override
    {
        if (!Refused("UpdateAnnotations"))
            _editor.UpdateAnnotations(annotations);
    }
    void UpdateAnnotationContents(const Ptr<Shared::Document::Markup::IDocumentMarkup>& annotation,
                                  const QString& contents) override
    {
        if (!Refused("UpdateAnnotationContents"))
            _editor.UpdateAnnotationContents(annotation, contents);
    }
    void ModifyShape(const Ptr<Shared::Document::Markup::IDocumentPolygon>& markup,
                     const Types::Geometry::Polygon2D& shape) override
    {
        if (!Refused("ModifyShape"))
            _editor.ModifyShape(markup, shape);
    }
    void ModifyShape(const Ptr<Shared::Document::Markup::IDocumentLine>& markup, const Types::Geometry::Line2D& line) override
    {
        if (!Refused("ModifyShape"))
            _editor.ModifyShape(markup, line);
    }
    // An import of annotation data counts as an edit like the others. It returns nothing, so a
    // refusal shows in the log and not to the caller.
    void ImportXfdf(const QString& content) override { if (!Refused("ImportXfdf")) _editor.ImportXfdf(content); }
    void DeleteContentFromPage(const Ptr<Shared::Document::IPage>& page, const Types::Geometry::Rectangle2D& area) override
    {
        if (!Refused("DeleteContentFromPage"))
            _editor.DeleteContentFromPage(page, area);
    }
    void ApplyRedactionPreviews(const QList<Ptr<Shared::Document::Annotations::IDocumentAnnotation>>& previews) override
    {
        if (!Refused("ApplyRedactionPreviews"))
            _editor.ApplyRedactionPreviews(previews);
    }
    void ClearAnnotations(std::uint32_t pageNumber) override { if (!Refused("ClearAnnotations")) _editor.ClearAnnotations(pageNumber); }
    void ClearAnnotations(const Types::Numerics::Range<std::uint32_t>& pageRange) override
    {
        if (!Refused("ClearAnnotations"))
            _editor.ClearAnnotations(pageRange);
    }
    // The three FlattenAnnotations overloads share one name in the log, whether the call was for
    // the document, a page or a list of annotations.
    void FlattenAnnotations(bool includeForms) override { if (!Refused("FlattenAnnotations")) _editor.FlattenAnnotations(includeForms); }
    void FlattenAnnotations(std::uint32_t pageNumber, bool includeForms) override
    {
        if (!Refused("FlattenAnnotations"))
            _editor.FlattenAnnotations(pageNumber, includeForms);
    }
    void FlattenAnnotations(const QList<Ptr<Shared::Document::Annotations::IDocumentAnnotation>>& annotations) override
    {
        if (!Refused("FlattenAnnotations"))
            _editor.FlattenAnnotations(annotations);
    }
    // Null stands for a refused bookmark. A caller that builds a tree should check it before
    // passing it on as the parent of the next one.
    Ptr<Shared::Document::Objects::IDocumentBookmark> AddBookmark(const Shared::Document::Data::DataBookmark& data,
                                                                  const Ptr<Shared::Document::Objects::IDocumentBookmark>& parent) override
    {
        return Refused("AddBookmark") ? nullptr : _editor.AddBookmark(data, parent);
    }
    void UpdateBookmark(const Ptr<Shared::Document::Objects::IDocumentBookmark>& bookmark,
                        const Shared::Document::Data::DataBookmark& data) override
    {
        if (!Refused("UpdateBookmark"))
            _editor.UpdateBookmark(bookmark, data);
    }
    void DeleteBookmark(const Ptr<Shared::Document::Objects::IDocumentBookmark>& bookmark) override
    {
        if (!Refused("DeleteBookmark"))
            _editor.DeleteBookmark(bookmark);
    }
    // Filling in a form field is an edit too, so this and the other widget updates are held back
    // while read-only.
    void UpdateTextBox(const Ptr<Shared::Document::Annotations::IDocumentWidgetTextBox>& textBox, const QString& newValue) override
    {
        if (!Refused("UpdateTextBox"))
            _editor.UpdateTextBox(textBox, newValue);
    }
    void UpdateCheckBox(const Ptr<Shared::Document::Annotations::IDocumentWidgetCheckbox>& checkBox, bool isChecked) override
    {
        if (!Refused("UpdateCheckBox"))
            _editor.UpdateCheckBox(checkBox, isChecked);
    }
    void UpdateRadioButton(const Ptr<Shared::Document::Annotations::IDocumentWidgetRadioButton>& radioButton,
                           bool isSelected) override
    {
        if (!Refused("UpdateRadioButton"))
            _editor.UpdateRadioButton(radioButton, isSelected);
    }
    void UpdateComboBox(const Ptr<Shared::Document::Annotations::IDocumentWidgetComboBox>& comboBox,
                        const QString& newValue) override
    {
        if (!Refused("UpdateComboBox"))
            _editor.UpdateComboBox(comboBox, newValue);
    }
    void UpdateLink(const Ptr<Shared::Document::Annotations::IDocumentLink>& link,
                    const Shared::Document::Data::DataLink& data) override
    {
        if (!Refused("UpdateLink"))
            _editor.UpdateLink(link, data);
    }

    // The flag is tested first, so the wrapped editor isn't asked while read-only. Its history
    // isn't cleared either: once the flag is off again, the answer is whatever that editor
    // reports. Being a question and not an edit, it logs nothing.
    bool CanUndo() const override { return !IsReadOnly() && _editor.CanUndo(); }
    // Undo and redo alter the document, so they are refused and logged like edits even though
    // CanUndo and CanRedo already answer false.
    void Undo() override { if (!Refused("Undo")) _editor.Undo(); }
    bool CanRedo() const override { return !IsReadOnly() && _editor.CanRedo(); }
    void Redo() override { if (!Refused("Redo")) _editor.Redo(); }

private:
    // True means the caller must drop the edit. It is a test with a side effect: while read-only,
    // Refused("RotatePages") writes a warning whose "edit" property is RotatePages and returns
    // true; otherwise it returns false and writes nothing.
    bool Refused(const char* member) const
    {
        if (!IsReadOnly())
            return false;
        // The message text stays the same for all refusals and the method name travels as a
        // property, so entries can be grouped by message and told apart by edit. The names are
        // plain ASCII literals, which fromLatin1 converts unchanged.
        Diagnostics::Logging::Logger::AsWarning(QStringLiteral("Edit refused: the document is read-only"))
            .WithProperty(QStringLiteral("edit"), QString::fromLatin1(member))
            .Write();
        return true;
    }

    IDataEditor& _editor;
    // Atomic so that one thread can flip the switch while another tests it, without a lock. Starts
    // false: edits pass until someone sets it.
    std::atomic<bool> _isReadOnly = false;
};

} // namespace Kestrova::Shared::Canvas::Model::Data::ContextDoc
