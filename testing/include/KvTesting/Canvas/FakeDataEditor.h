/*
 * Stands in for the document editor in tests that check which annotation a caller adds and which
 * elements it groups. Those two calls go through gmock, so a test sets its expectations on them.
 * The remaining overrides are empty or return a fixed value, so calling them changes no state and
 * leaves no trace. The object holds no document data, and what an add returns is decided by the
 * action the test attaches. The unused-parameter warning is off just between the push and the pop,
 * so files that include this one keep their own setting.
 */
#pragma once

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/IDataEditor.h"

#include <gmock/gmock.h>

#pragma GCC diagnostic push
// The stubs ignore what they are given.
#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace Kestrova::Shared::Canvas::Testing {

using Canvas::Model::Data::ContextDoc::IDataEditor;
namespace Shared = Kestrova::Shared;
namespace Commands = Canvas::Model::Commands;
namespace Types = Kestrova::Shared::Types;

// A data editor whose adds and groups are mocked; everything else does nothing.
class FakeDataEditor : public IDataEditor
{
public:
    // Without an action from the test, gmock returns a default-constructed Ptr. A test whose
    // subject goes on to use the new markup has to supply one, for example with
    // WillOnce(Return(markup)).
    MOCK_METHOD(Ptr<Shared::Document::Markup::IDocumentMarkup>, AddAnnotation,
                (const Ptr<Shared::Document::Data::DataMarkupBase>& annotation), (override));
    // The undo flag is part of the recorded call, so a test can tell an undoable grouping from one
    // that is not.
    MOCK_METHOD(void, GroupElements, (const MarkupList& elements, bool isUndoable), (override));

    // Stays false even after a mocked add or group, because nothing links those calls to a
    // modified state.
    bool IsModified() const override { return false; }
    void ForceHasChanges() override {}
    void SetSavePoint() override {}
    void StartMultiCommandOperation() override {}
    void CompleteMultiCommandOperation() override {}
    void CreatePages(const Shared::Document::PagesAddArgs& args) override {}
    void ImportPages(const Shared::Document::PagesImportArgs& args) override {}
    void RotatePages(const Shared::Document::PagesRotateArgs& pagesRotations) override {}
    void DeletePages(const Shared::Document::PagesDeleteArgs* pagesDeletions) override {}
    void DuplicatePages(const Shared::Document::PagesDuplicateArgs& duplications) override {}
    void ReorderPages(const Shared::Document::PagesReorderArgs& args) override {}
    void EditAnnots(const QList<Ptr<Shared::Document::IAnnotationEditArgs>>& args) override {}
    // Does not forward to the mocked AddAnnotation, so a batch add does not meet an expectation
    // set there. The result is empty whatever comes in: three annotations given, no markup
    // returned.
    MarkupList AddAnnotations(const QList<Ptr<Shared::Document::Data::DataMarkupBase>>& annotations) override { return {}; }
    ElementList AddElements(const QList<Ptr<Shared::Document::Data::DataPageElementBase>>& elements) override { return {}; }
    void DeleteElements(const ElementList& elements) override {}
    void MoveElements(const ElementList& elements, std::uint32_t targetPage, Types::Geometry::Point2D offset) override {}
    void MoveElements(const QList<Commands::ElementMoveZIndexRequest>& elements, std::uint32_t targetPage) override {}
    void TransformElements(const ElementList& elements, const Types::Geometry::Matrix2D& matrix) override {}
    void UpdateElements(const ElementList& elements, const QList<Ptr<Shared::Document::Data::DataPageElementBase>>& newData) override {}
    // Not mocked, unlike GroupElements, so a test cannot verify an ungrouping through this fake.
    void UngroupElements(const MarkupList& elements) override {}
    void UpdateAnnotations(const QList<Ptr<Shared::Document::Data::DataMarkupBase>>& annotations) override {}
    void UpdateAnnotationContents(const Ptr<Shared::Document::Markup::IDocumentMarkup>& annotation, const QString& contents) override {}
    void ModifyShape(const Ptr<Shared::Document::Markup::IDocumentPolygon>& markup, const Types::Geometry::Polygon2D& shape) override {}
    void ModifyShape(const Ptr<Shared::Document::Markup::IDocumentLine>& markup, const Types::Geometry::Line2D& line) override {}
    void ImportXfdf(const QString& content) override {}
    void DeleteContentFromPage(const Ptr<Shared::Document::IPage>& page, const Types::Geometry::Rectangle2D& area) override {}
    void ApplyRedactionPreviews(const QList<Ptr<Shared::Document::Annotations::IDocumentAnnotation>>& redactionPreviews) override {}
    void ClearAnnotations(std::uint32_t pageNumber) override {}
    void ClearAnnotations(const Types::Numerics::Range<std::uint32_t>& pageRange) override {}
    void FlattenAnnotations(bool includeForms) override {}
    void FlattenAnnotations(std::uint32_t pageNumber, bool includeForms) override {}
    void FlattenAnnotations(const QList<Ptr<Shared::Document::Annotations::IDocumentAnnotation>>& annotations) override {}
    // The new bookmark is an empty Ptr, so code that adds a child under it passes an empty parent
    // on the next call.
    Ptr<Shared::Document::Objects::IDocumentBookmark> AddBookmark(const Shared::Document::Data::DataBookmark& data, const Ptr<Shared::Document::Objects::IDocumentBookmark>& parent) override { return {}; }
    void UpdateBookmark(const Ptr<Shared::Document::Objects::IDocumentBookmark>& bookmark, const Shared::Document::Data::DataBookmark& data) override {}
    void DeleteBookmark(const Ptr<Shared::Document::Objects::IDocumentBookmark>& bookmark) override {}
    void UpdateTextBox(const Ptr<Shared::Document::Annotations::IDocumentWidgetTextBox>& textBox, const QString& newValue) override {}
    void UpdateCheckBox(const Ptr<Shared::Document::Annotations::IDocumentWidgetCheckbox>& checkBox, bool isChecked) override {}
    void UpdateRadioButton(const Ptr<Shared::Document::Annotations::IDocumentWidgetRadioButton>& radioButton, bool isSelected) override {}
    void UpdateComboBox(const Ptr<Shared::Document::Annotations::IDocumentWidgetComboBox>& comboBox, const QString& newValue) override {}
    void UpdateLink(const Ptr<Shared::Document::Annotations::IDocumentLink>& link, const Shared::Document::Data::DataLink& data) override {}
    // With both queries fixed at false, code that asks before acting does not reach Undo or Redo.
    bool CanUndo() const override { return false; }
    void Undo() override {}
    bool CanRedo() const override { return false; }
    void Redo() override {}
};

} // namespace Kestrova::Shared::Canvas::Testing

#pragma GCC diagnostic pop
