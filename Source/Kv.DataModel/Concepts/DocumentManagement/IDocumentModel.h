#pragma once

#include "Kv.DataModel/AppData/UI/Display/IDocumentHost.h"
#include "Kv.DataModel/Concepts/DocumentManagement/DocumentPage.h"
#include "Kv.DataModel/Concepts/DocumentManagement/DocumentPageStructureChangedArgs.h"
#include "Kv.DataModel/Concepts/DocumentManagement/IDocumentEditor.h"

#include "Kv.Shared.Document/Enumerations/Enums.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Framework/Event.h"

#include <QList>
#include <QUuid>

#include <cstdint>
#include <memory>

namespace Kestrova::Shared::Canvas::Model::Data::ContextDoc {
class ContextDoc;
class ITestableContextDoc;
}
namespace Kestrova::Shared::Canvas::Model::Services::Thumbnail {
class ThumbCache;
}

namespace Kestrova::DocumentManagement {

enum class StorageMediaType : std::int32_t { None = 0, Disk = 1, KestrovaCloud = 2 };
enum class DocumentFormatType : std::int32_t { None = 0, Pdf = 1 };
enum class DocumentAvailabilityStatus : std::int32_t {
    EngineUnavailable = 0,
    Available = 1,
    Corrupt = 2,
    LockedByPassword = 3,
    DeletedFromKestrovaCloud = 4,
    CatastrophicEngineFailure = 5,
};

QString StorageMediaTypeName(StorageMediaType value);
QString DocumentFormatTypeName(DocumentFormatType value);

// The page-structure view of one open document, which thumbnails, side
// menus, page menus and the builder read instead of the engine document.
// Structure changes may arrive on the pool: Pages answers a snapshot, and
// events are raised on the changing thread after the list is consistent
// (consumers marshal).
class IDocumentModel : public virtual ::Kestrova::AppData::UI::IDisplayedDocumentModel
{
public:
    using ContextDoc = Shared::Canvas::Model::Data::ContextDoc::ContextDoc;
    using ITestableContextDoc = Shared::Canvas::Model::Data::ContextDoc::ITestableContextDoc;
    using ThumbCacheType = Shared::Canvas::Model::Services::Thumbnail::ThumbCache;
    using DocLayoutMode = Shared::Document::Enumerations::DocLayoutMode;
    using PageList = QList<std::shared_ptr<DocumentPage>>;

    // The sender is the editing document (null for one that is no ContextDoc).
    Shared::Types::Framework::Event<const std::shared_ptr<ContextDoc>&, const DocumentPageStructureChangedArgs&>
        PageStructureChanged;
    Shared::Types::Framework::Event<const std::shared_ptr<ContextDoc>&, const QList<std::int32_t>&>
        PageRenderInvalidated;

    virtual std::shared_ptr<IDocumentEditor> Editor() const = 0;
    virtual std::shared_ptr<IDocumentQuery> Query() const = 0;
    // A snapshot of the page records, index = page number - 1.
    virtual PageList Pages() const = 0;
    virtual Shared::Types::Async::SharedTask<> SetContextDoc(std::shared_ptr<ITestableContextDoc> contextDoc) = 0;
    virtual StorageMediaType StorageMedia() const = 0;
    virtual DocumentFormatType DocumentFormat() const = 0;
    virtual QUuid Id() const = 0;
    virtual DocumentAvailabilityStatus Availability() const = 0;
    virtual DocLayoutMode DocumentLayoutMode() const = 0;
    virtual std::shared_ptr<ThumbCacheType> ThumbCache() const = 0;
    virtual QString DisplayName() const = 0;
    virtual void ThrowWhenNotPdf() const = 0;
    virtual void ThrowWhenNotDiskPdf() const = 0;
    virtual void SetId(QUuid value) = 0;
    virtual void SetPageCount(std::int32_t value) = 0;
    virtual void SetDocumentLayoutMode(DocLayoutMode value) = 0;
    virtual void SetThumbCache(std::shared_ptr<ThumbCacheType> value) = 0;
    // The page numbers whose measurement ratio label changed.
    virtual Shared::Types::Async::SharedTask<QList<std::uint32_t>> SynchronisePagesCalibrations() = 0;
};

struct DocumentModelExtensions
{
    static bool IsOnline(const IDocumentModel* model)
    {
        return model && model->StorageMedia() == StorageMediaType::KestrovaCloud;
    }
};

} // namespace Kestrova::DocumentManagement
