#pragma once

#include "Kv.Shared.Canvas.Model/Commands/ElementMoveZIndexRequest.h"

#include "Kv.Shared.Types/Geometry/Line2D.h"
#include "Kv.Shared.Types/Geometry/Matrix2D.h"
#include "Kv.Shared.Types/Geometry/Point2D.h"
#include "Kv.Shared.Types/Geometry/Polygon2D.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <memory>

namespace Kestrova::Shared::Document {
class IAnnotationEditArgs;
class PagesAddArgs;
class PagesDeleteArgs;
class PagesDuplicateArgs;
class PagesImportArgs;
class PagesReorderArgs;
class PagesRotateArgs;
}
namespace Kestrova::Shared::Document::Data {
class DataMarkupBase;
class DataPageElementBase;
}
namespace Kestrova::Shared::Document::Elements {
class IDocumentElement;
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
    template <typename T>
    using Ptr = std::shared_ptr<T>;
    using ElementList = QList<Ptr<Shared::Document::Elements::IDocumentElement>>;
    using MarkupList = QList<Ptr<Shared::Document::Markup::IDocumentMarkup>>;

    virtual ~IDataEditor() = default;

    virtual bool IsModified() const = 0;
    virtual void ForceHasChanges() = 0;
    virtual void SetSavePoint() = 0;
    virtual void StartMultiCommandOperation() = 0;
    virtual void CompleteMultiCommandOperation() = 0;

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
    virtual void MoveElements(const QList<Commands::ElementMoveZIndexRequest>& elements, std::uint32_t targetPage) = 0;
    virtual void TransformElements(const ElementList& elements, const Types::Geometry::Matrix2D& matrix) = 0;
    virtual void UpdateElements(const ElementList& elements,
                                const QList<Ptr<Shared::Document::Data::DataPageElementBase>>& newData) = 0;
    virtual void GroupElements(const MarkupList& elements, bool isUndoable) = 0;
    virtual void UngroupElements(const MarkupList& elements) = 0;
    virtual void UpdateAnnotations(const QList<Ptr<Shared::Document::Data::DataMarkupBase>>& annotations) = 0;
    virtual void UpdateAnnotationContents(const Ptr<Shared::Document::Markup::IDocumentMarkup>& annotation,
                                          const QString& contents) = 0;
    virtual void ModifyShape(const Ptr<Shared::Document::Markup::IDocumentPolygon>& markup,
                             const Types::Geometry::Polygon2D& shape) = 0;
    virtual void ModifyShape(const Ptr<Shared::Document::Markup::IDocumentLine>& markup,
                             const Types::Geometry::Line2D& line) = 0;
    virtual void ImportXfdf(const QString& content) = 0;

    virtual bool CanUndo() const = 0;
    virtual void Undo() = 0;
    virtual bool CanRedo() const = 0;
    virtual void Redo() = 0;
};

} // namespace Kestrova::Shared::Canvas::Model::Data::ContextDoc
