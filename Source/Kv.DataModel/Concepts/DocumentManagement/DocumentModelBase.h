#pragma once

#include "Kv.DataModel/Concepts/DocumentManagement/IDocumentModel.h"

#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Types/Color/ColorComponents.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QStringList>

#include <memory>
#include <mutex>

namespace Kestrova::Shared::Document {
class StructureChangedArgs;
}

namespace Kestrova::DocumentManagement {

// The shared base of the disk and cloud models: it follows one editing
// document, keeps a record per page and re-announces each page-structure
// change as a typed record once its list matches the document again.
//
// Structure changes arrive on the thread that ran the page command (the
// pool): the list is changed under _pagesLock, Pages answers a copy, and
// events are raised after the lock is released.
class DocumentModelBase : public Shared::Foundation::NotifyBase2, public virtual IDocumentModel
{
public:
    static inline const Shared::Types::Color::ColorComponents DefaultDocumentPageColour{255, 255, 255, 255};
    static inline const QStringList DefaultDocumentPageRuledLinePattern{};

    ~DocumentModelBase() override;

    // IDisplayedDocumentModel
    bool IsAvailable() const override;
    std::int32_t PageCount() const override;

    std::shared_ptr<IDocumentEditor> Editor() const override { return nullptr; }
    std::shared_ptr<IDocumentQuery> Query() const override { return nullptr; }
    PageList Pages() const override;
    // Follows the new editing document (null lets go of the old one): its
    // availability and pages are read, then its structure changes, page
    // appearance changes and availability flags are followed.
    Shared::Types::Async::SharedTask<> SetContextDoc(std::shared_ptr<ITestableContextDoc> contextDoc) override;
    StorageMediaType StorageMedia() const override { return _storageMedia; }
    DocumentFormatType DocumentFormat() const override { return _documentFormat; }
    QUuid Id() const override { return _id; }
    DocumentAvailabilityStatus Availability() const override;
    DocLayoutMode DocumentLayoutMode() const override { return _documentLayoutMode; }
    std::shared_ptr<ThumbCacheType> ThumbCache() const override { return _thumbCache; }
    // NotSupportedException "Document Format of {0} is not supported";
    // the disk check adds "Storage media of {0} is not supported".
    void ThrowWhenNotPdf() const override;
    void ThrowWhenNotDiskPdf() const override;
    void SetId(QUuid value) override { SetValue(_id, value, "Id"); }
    // ArgumentOutOfRangeException "(count must be greater than zero" for 0
    // or less.
    void SetPageCount(std::int32_t value) override;
    void SetDocumentLayoutMode(DocLayoutMode value) override
    {
        SetValue(_documentLayoutMode, value, "DocumentLayoutMode");
    }
    void SetThumbCache(std::shared_ptr<ThumbCacheType> value) override { _thumbCache = std::move(value); }
    Shared::Types::Async::SharedTask<QList<std::uint32_t>> SynchronisePagesCalibrations() override;

protected:
    DocumentModelBase(StorageMediaType storageMedia, DocumentFormatType documentFormat);

    const std::shared_ptr<ContextDoc>& ContextDocument() const;

private:
    friend struct DocumentModelBaseTestAccess;

    void SynchroniseDocumentDetails();
    void OnContextDocPropertyChanged(const QString& name);
    void OnDocStructureChanged(const std::shared_ptr<ContextDoc>& sender, const Shared::Document::StructureChangedArgs& args);
    // False when the change changes nothing (an empty deletion).
    bool ApplyStructureChange(const Shared::Document::StructureChangedArgs& args);
    std::shared_ptr<ITestableContextDoc> TestableContextDoc() const;
    PageList ReadPagesFromDocument() const;
    // Labels stay with positions: they are read again after pages move.
    void RefreshPageLabels();
    void SetAvailabilityStatus(DocumentAvailabilityStatus value);
    void SetPageCountValue(std::int32_t value);

    std::shared_ptr<ContextDoc> _contextDoc;
    std::shared_ptr<ITestableContextDoc> _testableContextDoc;
    mutable std::recursive_mutex _pagesLock;
    PageList _pages;
    const StorageMediaType _storageMedia;
    const DocumentFormatType _documentFormat;
    QUuid _id;
    DocumentAvailabilityStatus _availability = DocumentAvailabilityStatus::EngineUnavailable;
    bool _isAvailable = false;
    std::int32_t _pageCount = 0;
    DocLayoutMode _documentLayoutMode = DocLayoutMode::Undefined;
    std::shared_ptr<ThumbCacheType> _thumbCache;
    Shared::Types::Framework::EventConnection _structureConnection;
    Shared::Types::Framework::EventConnection _appearanceConnection;
    Shared::Types::Framework::EventConnection _propertyConnection;
};

} // namespace Kestrova::DocumentManagement
