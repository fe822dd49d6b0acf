/*
 * Sets the contract for editing an open document: page, element, annotation, bookmark and
 * form-field commands, plus the undo history and the save point they share. Edits made between
 * StartMultiCommandOperation and CompleteMultiCommandOperation form one undo step, so the two
 * calls have to be paired, failures included. RunAsOneStep pairs them around a callback and is the
 * one operation with a body here; MultiCommandOperation pairs them around a scope. Commands take
 * either live document objects, to change what is there, or data records that describe the content
 * to add or apply. IContextDocForView hands the editor out by reference, so its callers do not own
 * it.
 */
#pragma once

#include "Kv.Shared.Canvas.Model/Commands/ElementMoveZIndexRequest.h"

#include "Kv.Shared.Types/Geometry/Line2D.h"
#include "Kv.Shared.Types/Geometry/Matrix2D.h"
#include "Kv.Shared.Types/Geometry/Point2D.h"
#include "Kv.Shared.Types/Geometry/Polygon2D.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"
#include "Kv.Shared.Types/Numerics/Range.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace Kestrova::Shared::Document {
// Declarations are enough for these types because the interface names them only through
// references, pointers and shared_ptr. Code that builds an argument object or calls into one has
// to include its full header itself.
class IAnnotationEditArgs;
class IPage;
class PagesAddArgs;
class PagesDeleteArgs;
class PagesDuplicateArgs;
class PagesImportArgs;
class PagesReorderArgs;
class PagesRotateArgs;
}
namespace Kestrova::Shared::Document::Annotations {
class IDocumentAnnotation;
class IDocumentLink;
class IDocumentWidgetCheckbox;
class IDocumentWidgetComboBox;
class IDocumentWidgetRadioButton;
class IDocumentWidgetTextBox;
}
namespace Kestrova::Shared::Document::Data {
class DataBookmark;
class DataLink;
class DataMarkupBase;
class DataPageElementBase;
}
namespace Kestrova::Shared::Document::Elements {
class IDocumentElement;
}
namespace Kestrova::Shared::Document::Objects {
class IDocumentBookmark;
}
namespace Kestrova::Shared::Document::Markup {
class IDocumentLine;
class IDocumentMarkup;
class IDocumentPolygon;
}

namespace Kestrova::Shared::Canvas::Model::Data::ContextDoc {

// Every change to an open document's content passes through here; each
// member runs one command, recorded when it can be undone.
class IDataEditor
{
public:
    // Shared ownership lets a caller keep an element or annotation object returned by one command
    // and pass it to a later one.
    template <typename T>
    using Ptr = std::shared_ptr<T>;
    using ElementList = QList<Ptr<Shared::Document::Elements::IDocumentElement>>;
    using MarkupList = QList<Ptr<Shared::Document::Markup::IDocumentMarkup>>;

    virtual ~IDataEditor() = default;

    virtual bool IsModified() const = 0;
    virtual void ForceHasChanges() = 0;
    virtual void SetSavePoint() = 0;
    // Opens the bracket. A caller that leaves without reaching CompleteMultiCommandOperation would
    // let its later edits fall into the same step, so prefer RunAsOneStep or a
    // MultiCommandOperation object to calling this directly.
    virtual void StartMultiCommandOperation() = 0;
    // Callers must expect this to throw: MultiCommandOperation swallows the exception because it
    // closes in a destructor, while RunAsOneStep lets it reach its caller.
    virtual void CompleteMultiCommandOperation() = 0;
    // Runs a few edits made on this thread as one undo step that no other
    // thread's edit can join while it runs. For short work that waits on no
    // other thread; a step that spans a user's typing opens its own.
    virtual void RunAsOneStep(const std::function<void()>& edits)
    {
        // Stays outside the try block: if opening throws, there is no bracket of this call to
        // close.
        StartMultiCommandOperation();
        try {
            // Runs synchronously, so references captured by the callback need only outlive this
            // call. An empty function throws std::bad_function_call here, and the bracket is still
            // closed.
            edits();
        } catch (...) {
            // Closes the step but does not roll it back: if the third of three edits throws, the
            // first two stay within the closed step. Should closing throw as well, that exception
            // replaces the one from the edits.
            CompleteMultiCommandOperation();
            throw;
        }
        // Placed after the try block so that an exception from closing is not caught above, which
        // would close the bracket a second time.
        CompleteMultiCommandOperation();
    }

    virtual void CreatePages(const Shared::Document::PagesAddArgs& args) = 0;
    virtual void ImportPages(const Shared::Document::PagesImportArgs& args) = 0;
    virtual void RotatePages(const Shared::Document::PagesRotateArgs& pagesRotations) = 0;
    // Null, or every page of the document, is refused.
    virtual void DeletePages(const Shared::Document::PagesDeleteArgs* pagesDeletions) = 0;
    virtual void DuplicatePages(const Shared::Document::PagesDuplicateArgs& duplications) = 0;
    virtual void ReorderPages(const Shared::Document::PagesReorderArgs& args) = 0;

    virtual void EditAnnots(const QList<Ptr<Shared::Document::IAnnotationEditArgs>>& args) = 0;
    virtual Ptr<Shared::Document::Markup::IDocumentMarkup> AddAnnotation(const Ptr<Shared::Document::Data::DataMarkupBase>& annotation) = 0;
    virtual MarkupList AddAnnotations(const QList<Ptr<Shared::Document::Data::DataMarkupBase>>& annotations) = 0;
    virtual ElementList AddElements(const QList<Ptr<Shared::Document::Data::DataPageElementBase>>& elements) = 0;
    virtual void DeleteElements(const ElementList& elements) = 0;
    virtual void MoveElements(const ElementList& elements, std::uint32_t targetPage, Types::Geometry::Point2D offset) = 0;
    // Takes no offset, unlike the overload above; what is to happen to each element travels in its
    // own request.
    virtual void MoveElements(const QList<Commands::ElementMoveZIndexRequest>& elements, std::uint32_t targetPage) = 0;
    virtual void TransformElements(const ElementList& elements, const Types::Geometry::Matrix2D& matrix) = 0;
    virtual void UpdateElements(const ElementList& elements,
                                const QList<Ptr<Shared::Document::Data::DataPageElementBase>>& newData) = 0;
    // The one command here with an isUndoable flag, so the caller decides whether the grouping can
    // be undone; UngroupElements offers no such choice.
    virtual void GroupElements(const MarkupList& elements, bool isUndoable) = 0;
    virtual void UngroupElements(const MarkupList& elements) = 0;
    // No live annotation is passed, so each record itself has to tell which annotation it applies
    // to. UpdateAnnotationContents takes the annotation object instead.
    virtual void UpdateAnnotations(const QList<Ptr<Shared::Document::Data::DataMarkupBase>>& annotations) = 0;
    virtual void UpdateAnnotationContents(const Ptr<Shared::Document::Markup::IDocumentMarkup>& annotation,
                                          const QString& contents) = 0;
    // The overload is picked at compile time from the pointer's static type, so a caller holding a
    // more general markup pointer has to cast it to the polygon or line type first.
    virtual void ModifyShape(const Ptr<Shared::Document::Markup::IDocumentPolygon>& markup,
                             const Types::Geometry::Polygon2D& shape) = 0;
    virtual void ModifyShape(const Ptr<Shared::Document::Markup::IDocumentLine>& markup,
                             const Types::Geometry::Line2D& line) = 0;
    virtual void ImportXfdf(const QString& content) = 0;
    virtual void DeleteContentFromPage(const Ptr<Shared::Document::IPage>& page, const Types::Geometry::Rectangle2D& area) = 0;
    // Empties the history afterwards.
    virtual void ApplyRedactionPreviews(const QList<Ptr<Shared::Document::Annotations::IDocumentAnnotation>>& redactionPreviews) = 0;
    virtual void ClearAnnotations(std::uint32_t pageNumber) = 0;
    virtual void ClearAnnotations(const Types::Numerics::Range<std::uint32_t>& pageRange) = 0;
    // Names no page. A lone page number such as 3 would convert to true and select this overload
    // with includeForms set, so to flatten one page pass both arguments, as in
    // FlattenAnnotations(3, false).
    virtual void FlattenAnnotations(bool includeForms) = 0;
    virtual void FlattenAnnotations(std::uint32_t pageNumber, bool includeForms) = 0;
    virtual void FlattenAnnotations(const QList<Ptr<Shared::Document::Annotations::IDocumentAnnotation>>& annotations) = 0;
    // The record's own Parent and Index place the bookmark.
    virtual Ptr<Shared::Document::Objects::IDocumentBookmark> AddBookmark(const Shared::Document::Data::DataBookmark& data,
                                                                          const Ptr<Shared::Document::Objects::IDocumentBookmark>& parent) = 0;
    virtual void UpdateBookmark(const Ptr<Shared::Document::Objects::IDocumentBookmark>& bookmark,
                                const Shared::Document::Data::DataBookmark& data) = 0;
    virtual void DeleteBookmark(const Ptr<Shared::Document::Objects::IDocumentBookmark>& bookmark) = 0;
    virtual void UpdateTextBox(const Ptr<Shared::Document::Annotations::IDocumentWidgetTextBox>& textBox, const QString& newValue) = 0;
    // Takes the state wanted, not a toggle: the caller works out the new value before the call.
    virtual void UpdateCheckBox(const Ptr<Shared::Document::Annotations::IDocumentWidgetCheckbox>& checkBox, bool isChecked) = 0;
    virtual void UpdateRadioButton(const Ptr<Shared::Document::Annotations::IDocumentWidgetRadioButton>& radioButton,
                                   bool isSelected) = 0;
    virtual void UpdateComboBox(const Ptr<Shared::Document::Annotations::IDocumentWidgetComboBox>& comboBox,
                                const QString& newValue) = 0;
    virtual void UpdateLink(const Ptr<Shared::Document::Annotations::IDocumentLink>& link,
                            const Shared::Document::Data::DataLink& data) = 0;

    virtual bool CanUndo() const = 0;
    // MultiCommandOperation counts on this to close a bracket whose completion threw, so an
    // implementation has to cope with being called while one is still open.
    virtual void Undo() = 0;
    virtual bool CanRedo() const = 0;
    virtual void Redo() = 0;
};

} // namespace Kestrova::Shared::Canvas::Model::Data::ContextDoc
