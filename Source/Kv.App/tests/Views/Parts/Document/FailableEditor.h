/*
 * Wraps a document editor so a test can make chosen edits throw and can look afterwards at what
 * was asked for. Calls go straight to the wrapped editor, apart from four that may throw first and
 * the adding of bookmarks, which stops here. The failure switches are read before the wrapped
 * editor is called, so a failed edit leaves it untouched. Annotation edits, added bookmarks and
 * content deletions leave a trace in public members. A test sets a switch, runs the code that uses
 * the editor, then reads those members or the wrapped editor's own state.
 */
#pragma once

#include <vector>

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/IDataEditor.h"
#include "Kv.Shared.Document/Data/DataBookmark.h"

#include <atomic>
#include <stdexcept>

namespace Kestrova::Views::Parts::Document::Testing {

// Passes every edit on to the wrapped editor; adds and deletes fail on
// request.
class FailableEditor final : public ::Kestrova::Shared::Canvas::Model::Data::ContextDoc::IDataEditor
{
public:
    // Keeps a reference and takes no ownership, so the wrapped editor has to outlive this object.
    explicit FailableEditor(IDataEditor& inner) : Inner(inner) {}

    bool IsModified() const override { return Inner.IsModified(); }
    void ForceHasChanges() override { Inner.ForceHasChanges(); }
    void SetSavePoint() override { Inner.SetSavePoint(); }
    // The bracket is opened and closed in the wrapped editor. An add or delete that throws between
    // the two calls does not close it; that stays with the caller.
    void StartMultiCommandOperation() override { Inner.StartMultiCommandOperation(); }
    void CompleteMultiCommandOperation() override { Inner.CompleteMultiCommandOperation(); }
    void CreatePages(const ::Kestrova::Shared::Document::PagesAddArgs& args) override { Inner.CreatePages(args); }
    void ImportPages(const ::Kestrova::Shared::Document::PagesImportArgs& args) override { Inner.ImportPages(args); }
    void RotatePages(const ::Kestrova::Shared::Document::PagesRotateArgs& pagesRotations) override { Inner.RotatePages(pagesRotations); }
    // The pointer is handed on as it comes, null included. FailDeletes has no effect on page
    // deletion.
    void DeletePages(const ::Kestrova::Shared::Document::PagesDeleteArgs* pagesDeletions) override { Inner.DeletePages(pagesDeletions); }
    void DuplicatePages(const ::Kestrova::Shared::Document::PagesDuplicateArgs& duplications) override { Inner.DuplicatePages(duplications); }
    void ReorderPages(const ::Kestrova::Shared::Document::PagesReorderArgs& args) override { Inner.ReorderPages(args); }
    void EditAnnots(const QList<Ptr<::Kestrova::Shared::Document::IAnnotationEditArgs>>& args) override
    {
        // Recorded before the call is passed on, so an edit that the wrapped editor rejects by
        // throwing is still listed.
        Edits.push_back(args);
        Inner.EditAnnots(args);
    }
    // Every EditAnnots call's edits, in order.
    std::vector<QList<Ptr<::Kestrova::Shared::Document::IAnnotationEditArgs>>> Edits;
    Ptr<::Kestrova::Shared::Document::Markup::IDocumentMarkup> AddAnnotation(const Ptr<::Kestrova::Shared::Document::Data::DataMarkupBase>& annotation) override { FailIfAsked(); return Inner.AddAnnotation(annotation); }
    // The switch is read once for the whole list, so a requested failure adds none of the
    // annotations rather than some of them.
    MarkupList AddAnnotations(const QList<Ptr<::Kestrova::Shared::Document::Data::DataMarkupBase>>& annotations) override { FailIfAsked(); return Inner.AddAnnotations(annotations); }
    ElementList AddElements(const QList<Ptr<::Kestrova::Shared::Document::Data::DataPageElementBase>>& elements) override { FailIfAsked(); return Inner.AddElements(elements); }
    void DeleteElements(const ElementList& elements) override
    {
        // This is the one place where FailDeletes is read. Deleting pages, bookmarks or page
        // content and clearing annotations go through whatever its value.
        if (FailDeletes)
            throw std::runtime_error("The delete failed.");
        Inner.DeleteElements(elements);
    }
    void MoveElements(const ElementList& elements, std::uint32_t targetPage, ::Kestrova::Shared::Types::Geometry::Point2D offset) override { Inner.MoveElements(elements, targetPage, offset); }
    void MoveElements(const QList<::Kestrova::Shared::Canvas::Model::Commands::ElementMoveZIndexRequest>& elements, std::uint32_t targetPage) override { Inner.MoveElements(elements, targetPage); }
    void TransformElements(const ElementList& elements, const ::Kestrova::Shared::Types::Geometry::Matrix2D& matrix) override { Inner.TransformElements(elements, matrix); }
    void UpdateElements(const ElementList& elements, const QList<Ptr<::Kestrova::Shared::Document::Data::DataPageElementBase>>& newData) override { Inner.UpdateElements(elements, newData); }
    void GroupElements(const MarkupList& elements, bool isUndoable) override { Inner.GroupElements(elements, isUndoable); }
    void UngroupElements(const MarkupList& elements) override { Inner.UngroupElements(elements); }
    void UpdateAnnotations(const QList<Ptr<::Kestrova::Shared::Document::Data::DataMarkupBase>>& annotations) override { Inner.UpdateAnnotations(annotations); }
    void UpdateAnnotationContents(const Ptr<::Kestrova::Shared::Document::Markup::IDocumentMarkup>& annotation, const QString& contents) override { Inner.UpdateAnnotationContents(annotation, contents); }
    void ModifyShape(const Ptr<::Kestrova::Shared::Document::Markup::IDocumentPolygon>& markup, const ::Kestrova::Shared::Types::Geometry::Polygon2D& shape) override { Inner.ModifyShape(markup, shape); }
    void ModifyShape(const Ptr<::Kestrova::Shared::Document::Markup::IDocumentLine>& markup, const ::Kestrova::Shared::Types::Geometry::Line2D& line) override { Inner.ModifyShape(markup, line); }
    void ImportXfdf(const QString& content) override { Inner.ImportXfdf(content); }
    // Counts the call before passing it on, so the number is of requests, including one that
    // throws in the wrapped editor.
    void DeleteContentFromPage(const Ptr<::Kestrova::Shared::Document::IPage>& page, const ::Kestrova::Shared::Types::Geometry::Rectangle2D& area) override { ++ContentDeletions; Inner.DeleteContentFromPage(page, area); }
    void ApplyRedactionPreviews(const QList<Ptr<::Kestrova::Shared::Document::Annotations::IDocumentAnnotation>>& redactionPreviews) override { Inner.ApplyRedactionPreviews(redactionPreviews); }
    void ClearAnnotations(std::uint32_t pageNumber) override { Inner.ClearAnnotations(pageNumber); }
    void ClearAnnotations(const ::Kestrova::Shared::Types::Numerics::Range<std::uint32_t>& pageRange) override { Inner.ClearAnnotations(pageRange); }
    void FlattenAnnotations(bool includeForms) override { Inner.FlattenAnnotations(includeForms); }
    void FlattenAnnotations(std::uint32_t pageNumber, bool includeForms) override { Inner.FlattenAnnotations(pageNumber, includeForms); }
    void FlattenAnnotations(const QList<Ptr<::Kestrova::Shared::Document::Annotations::IDocumentAnnotation>>& annotations) override { Inner.FlattenAnnotations(annotations); }
    // A memory document holds no bookmarks: they are kept here.
    Ptr<::Kestrova::Shared::Document::Objects::IDocumentBookmark> AddBookmark(const ::Kestrova::Shared::Document::Data::DataBookmark& data, const Ptr<::Kestrova::Shared::Document::Objects::IDocumentBookmark>& parent) override
    {
        // The wrapped editor is not told, so its state does not change and the caller gets null
        // instead of a bookmark. FailAdds is not read here either.
        AddedBookmarks.push_back({data, parent});
        return nullptr;
    }
    // Each pair holds the bookmark's data and the parent as the caller passed them, in call order.
    std::vector<std::pair<::Kestrova::Shared::Document::Data::DataBookmark, Ptr<::Kestrova::Shared::Document::Objects::IDocumentBookmark>>> AddedBookmarks;
    // Updates and deletes of bookmarks do go to the wrapped editor, and they leave AddedBookmarks
    // as it was.
    void UpdateBookmark(const Ptr<::Kestrova::Shared::Document::Objects::IDocumentBookmark>& bookmark, const ::Kestrova::Shared::Document::Data::DataBookmark& data) override { Inner.UpdateBookmark(bookmark, data); }
    void DeleteBookmark(const Ptr<::Kestrova::Shared::Document::Objects::IDocumentBookmark>& bookmark) override { Inner.DeleteBookmark(bookmark); }
    void UpdateTextBox(const Ptr<::Kestrova::Shared::Document::Annotations::IDocumentWidgetTextBox>& textBox, const QString& newValue) override { Inner.UpdateTextBox(textBox, newValue); }
    void UpdateCheckBox(const Ptr<::Kestrova::Shared::Document::Annotations::IDocumentWidgetCheckbox>& checkBox, bool isChecked) override { Inner.UpdateCheckBox(checkBox, isChecked); }
    void UpdateRadioButton(const Ptr<::Kestrova::Shared::Document::Annotations::IDocumentWidgetRadioButton>& radioButton, bool isSelected) override { Inner.UpdateRadioButton(radioButton, isSelected); }
    void UpdateComboBox(const Ptr<::Kestrova::Shared::Document::Annotations::IDocumentWidgetComboBox>& comboBox, const QString& newValue) override { Inner.UpdateComboBox(comboBox, newValue); }
    void UpdateLink(const Ptr<::Kestrova::Shared::Document::Annotations::IDocumentLink>& link, const ::Kestrova::Shared::Document::Data::DataLink& data) override { Inner.UpdateLink(link, data); }
    bool CanUndo() const override { return Inner.CanUndo(); }
    // Undo and redo work on the wrapped editor alone. Edits, AddedBookmarks and ContentDeletions
    // keep their entries, so after an undo they still tell what was requested, not what remains.
    void Undo() override { Inner.Undo(); }
    bool CanRedo() const override { return Inner.CanRedo(); }
    void Redo() override { Inner.Redo(); }

    // Called first by the three adds of annotations and elements. The switch is not reset by the
    // throw, so each of those adds fails until the test sets FailAdds back to false.
    void FailIfAsked()
    {
        if (FailAdds)
            throw std::runtime_error("The add failed.");
    }

    IDataEditor& Inner;
    // The switches and the counter are atomic, so a test may set or read them while another thread
    // edits. The two vectors have no such protection: read them once the edits are done.
    std::atomic<bool> FailAdds = false;
    std::atomic<bool> FailDeletes = false;
    std::atomic<int> ContentDeletions = 0;
};

} // namespace Kestrova::Views::Parts::Document::Testing
