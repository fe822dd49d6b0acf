#pragma once

#include "Kv.DataModel/Concepts/DocumentManagement/DocumentPage.h"
#include "Kv.App/Concepts/FileManagement/Disk/Services/IDiskMediumFileDetail.h"
#include "Kv.App/Concepts/FileManagement/Disk/Services/IDiskStoreOperations.h"
#include "Kv.App/Concepts/FileManagement/Disk/Services/ThumbnailStreamBatch.h"

#include "Kv.Shared.Document/IDiskDocumentRenderer.h"
#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QList>
#include <QSize>

#include <cstdint>
#include <memory>
#include <vector>

namespace Kestrova::Shared::Canvas::Model::Data::ContextDoc {
class ContextDoc;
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

} // namespace Kestrova::DocumentManagement

namespace Kestrova::FileManagement {

// A user's PDF on disk, named by its future-access token.
class IDiskDocument
{
public:
    virtual ~IDiskDocument() = default;

    virtual const QString& SourceFileAccessToken() const = 0;
    virtual bool IsUnsavedChanges() const { return false; }
    virtual void SetIsUnsavedChanges(bool /*value*/) {}
    // Null until known.
    virtual std::shared_ptr<IDiskMediumFileDetail> SourceFileDetails() const { return nullptr; }
    virtual bool IsFileTemporary() const { return false; }
    // A render step for the thumbnail store: the file's first page at each
    // size, in order, into a batch titled fileName. A file that cannot be
    // rendered gives an empty batch.
    virtual IDiskStoreOperations::RenderAction ThumbnailRenderer(QList<QSize> sizes,
                                                                 ThumbnailStreamBatch::UriOfFile uriOfFile,
                                                                 QString fileName) const = 0;
};

// The document model of a user's PDF on disk: the file it came from, its
// name, its pages as light records and whether it is usable, following the
// context document it is given. Its thumbnails render through the kit.
// Changes are made and announced on the thread that makes them.
class DiskPdfDocument final : public ::Kestrova::Shared::Foundation::NotifyBase2,
                              public IDiskDocument,
                              public std::enable_shared_from_this<DiskPdfDocument>
{
public:
    using ContextDoc = ::Kestrova::Shared::Canvas::Model::Data::ContextDoc::ContextDoc;
    using DocumentPage = ::Kestrova::DocumentManagement::DocumentPage;
    using Availability = ::Kestrova::DocumentManagement::DocumentAvailabilityStatus;
    template <typename T = void>
    using SharedTask = ::Kestrova::Shared::Types::Async::SharedTask<T>;

    static inline const QString DefaultDisplayName = QStringLiteral("Disk Document");

    // Throws ArgumentNullException naming "diskStores" or "renderer", and
    // ArgumentException for a blank "sourceFileAccessToken".
    DiskPdfDocument(std::shared_ptr<IDiskStoreOperations> diskStores, QString sourceFileAccessToken,
                    std::shared_ptr<Shared::Document::IDiskDocumentRenderer> renderer);

    ~DiskPdfDocument() override;

    const QString& SourceFileAccessToken() const override { return _sourceFileAccessToken; }
    IDiskStoreOperations::RenderAction ThumbnailRenderer(QList<QSize> sizes, ThumbnailStreamBatch::UriOfFile uriOfFile,
                                                         QString fileName) const override;
    const std::shared_ptr<Shared::Document::IDiskDocumentRenderer>& Renderer() const { return _renderer; }

    bool IsUnsavedChanges() const override { return _isUnsavedChanges; }
    void SetIsUnsavedChanges(bool value) override { SetValue(_isUnsavedChanges, value, "IsUnsavedChanges"); }
    std::shared_ptr<IDiskMediumFileDetail> SourceFileDetails() const override { return _sourceFileDetails; }
    bool IsFileTemporary() const override { return _isFileTemporary; }
    // The file's name once its details are known, else "Disk Document".
    const QString& DisplayName() const { return _displayName; }

    ::Kestrova::DocumentManagement::StorageMediaType StorageMedia() const
    {
        return ::Kestrova::DocumentManagement::StorageMediaType::Disk;
    }
    ::Kestrova::DocumentManagement::DocumentFormatType DocumentFormat() const
    {
        return ::Kestrova::DocumentManagement::DocumentFormatType::Pdf;
    }
    // NotSupportedException "Document Format of {0} is not supported" for a
    // document that is no PDF; the disk check adds "Storage media of {0} is
    // not supported" for one not on disk.
    void ThrowWhenNotPdf() const;
    void ThrowWhenNotDiskPdf() const;

    // Binds the model to a context document (null unbinds): the availability
    // and, for an available document, the pages are read from it; its
    // unsaved-changes flag, temporariness, file token, corruption, password
    // and access are followed, and the file's details are looked up.
    SharedTask<> SetContextDoc(std::shared_ptr<ContextDoc> contextDoc);
    const std::shared_ptr<ContextDoc>& ContextDocument() const { return _contextDoc; }
    // The file's details from the disk stores, or a temporary detail for a
    // temporary document; details that cannot be read become an "(orphan) "
    // temporary detail and an error log. Throws InvalidOperationException
    // without a context document.
    SharedTask<> SynchroniseFileProperties();

    // The page records, index = page number - 1; the list is the model's own.
    const QList<std::shared_ptr<DocumentPage>>& Pages() const { return _pages; }
    std::int32_t PageCount() const { return _pageCount; }
    void SetPageCount(std::int32_t value) { SetValue(_pageCount, value, "PageCount"); }
    Availability AvailabilityStatus() const { return _availability; }
    bool IsAvailable() const { return _availability == Availability::Available; }

private:
    void RefreshDisplayName();
    void SynchroniseDocumentDetails();
    void OnContextDocPropertyChanged(const QString& name);

    std::shared_ptr<IDiskStoreOperations> _diskStores;
    QString _sourceFileAccessToken;
    std::shared_ptr<Shared::Document::IDiskDocumentRenderer> _renderer;
    std::shared_ptr<ContextDoc> _contextDoc;
    std::shared_ptr<IDiskMediumFileDetail> _sourceFileDetails;
    bool _isFileTemporary = false;
    bool _isUnsavedChanges = false;
    QString _displayName = DefaultDisplayName;
    QList<std::shared_ptr<DocumentPage>> _pages;
    std::int32_t _pageCount = 0;
    Availability _availability = Availability::EngineUnavailable;
    ::Kestrova::Shared::Types::Framework::EventConnection _ownChanges;
    ::Kestrova::Shared::Types::Framework::EventConnection _contextDocChanges;
};

} // namespace Kestrova::FileManagement
