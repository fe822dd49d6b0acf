#pragma once

#include "Kv.Cloud/Model/OnlineAnnotationLayer.h"

#include "Kv.DataModel/Cloud/Data/AnnotationDto.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

namespace Kestrova::Shared::Document {
class IDocument;
class IPage;
}
namespace Kestrova::Shared::Document::Annotations {
class IDocumentAnnotation;
}
namespace Kestrova::Shared::Document::Data {
class DataPageElementBase;
}
namespace Kestrova::Cloud::Model::Annotations {
class OnlineAnnotation;
}

namespace Kestrova::Cloud::Model {

// One cloud page's annotations: the records of the last list in four
// layers (flattened into the PDF, references placing the PDF's own
// annotations, dereferences hiding them, and regular records shown as live
// objects), and the PDF annotations it hid. Each new list is applied as
// what was added, removed and modified since the last. Updates are
// serialised; readers get copies taken between updates.
class OnlineAnnotationCache
{
public:
    using AnnotationPtr = std::shared_ptr<Shared::Document::Annotations::IDocumentAnnotation>;
    using AnnotationList = QList<AnnotationPtr>;
    using OnlineAnnotationPtr = std::shared_ptr<Annotations::OnlineAnnotation>;

    struct Changes
    {
        AnnotationList Added;
        AnnotationList Removed;
        AnnotationList Modified;
    };

    using PdfPageSource = std::function<std::shared_ptr<Shared::Document::IPage>()>;

    // pdfPage shows the page's PDF; onlinePage is the cloud page the live
    // objects belong to; processingVersion reads the document's annotation
    // processing version when an update needs it.
    OnlineAnnotationCache(std::shared_ptr<Shared::Document::IPage> pdfPage, QString documentId, QString pageId,
                          std::weak_ptr<Shared::Document::IPage> onlinePage,
                          std::function<std::int32_t()> processingVersion);
    // The same with the page's PDF asked for when it is needed: opening a
    // document loads none of its pages, and a page the PDF made anew (after
    // a page operation) is the one used.
    OnlineAnnotationCache(PdfPageSource pdfPage, QString documentId, QString pageId,
                          std::weak_ptr<Shared::Document::IPage> onlinePage,
                          std::function<std::int32_t()> processingVersion);

    Changes UpdateAnnotations(const QList<Data::AnnotationDto>& annotations);

    // The record whose annotation or reference id is id.
    std::optional<Data::AnnotationDto> GetAnnotation(const QString& id) const;
    OnlineAnnotationPtr GetOnlineAnnotation(const QString& id) const;
    // Ids of the records in the group of id's record (no group matches no group).
    QList<QString> GetAnnotationGroupMemberIds(const QString& annotationId) const;
    // The live objects not flattened, then the shown PDF annotations that
    // are neither snapshots nor named by a flattened reference.
    AnnotationList GetSearchableAnnotations() const;
    bool HasAnnotations() const;

    QList<Data::AnnotationDto> AllAnnotations() const;
    QList<Data::AnnotationDto> RegularAnnotations() const;
    QList<Data::AnnotationDto> ReferenceAnnotations() const;
    QList<OnlineAnnotationPtr> OnlineAnnotations() const;

    enum class Layer { Flattened, Reference, Dereference, Regular };
    static Layer GetLayer(const Data::AnnotationDto& annotation);

private:
    using DataList = QList<std::shared_ptr<Shared::Document::Data::DataPageElementBase>>;

    std::shared_ptr<Shared::Document::IPage> PdfPage() const;
    std::shared_ptr<Shared::Document::IDocument> PdfDocument() const;
    void PlaceReferenceAnnotations(std::int32_t version);
    void ApplyFlattened(const AnnotationChanges& changes, Changes& result);
    void ApplyReferences(const AnnotationChanges& references, const AnnotationChanges& dereferences,
                         const QList<Data::AnnotationDto>& previousReferences, std::int32_t version, bool placed,
                         Changes& result);
    void ApplyRegular(const AnnotationChanges& changes, Changes& result);
    AnnotationPtr FindShown(const QString& id) const;

    const PdfPageSource _pdfPage;
    const QString _documentId;
    const QString _pageId;
    const std::weak_ptr<Shared::Document::IPage> _onlinePage;
    const std::function<std::int32_t()> _processingVersion;

    mutable std::mutex _mutex;
    OnlineAnnotationLayer _flattenedLayer;
    OnlineAnnotationLayer _referenceLayer;
    OnlineAnnotationLayer _dereferenceLayer;
    OnlineAnnotationLayer _regularLayer;
    bool _initialized = false;
    QList<OnlineAnnotationPtr> _onlineAnnotations;
    AnnotationList _referenceAnnotations;
    DataList _deletedReferenceAnnotations;
    AnnotationList _flattenedAnnotations;
    QList<Data::AnnotationDto> _allAnnotations;
};

} // namespace Kestrova::Cloud::Model
