#pragma once

#include "Kv.App/Concepts/FileManagement/Disk/Services/IDiskMediumFileDetail.h"
#include "Kv.App/Concepts/FileManagement/Disk/Services/IDiskStoreOperations.h"
#include "Kv.App/Concepts/FileManagement/Disk/Services/ThumbnailStreamBatch.h"

#include "Kv.DataModel/Concepts/DocumentManagement/DocumentModelBase.h"

#include "Kv.Shared.Document/IDiskDocumentRenderer.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QList>
#include <QSize>

#include <memory>

namespace Kestrova::Services {
class IApplicationFileStoreOperations;
class ICampaign;
}

namespace Kestrova::FileManagement {

class DiskPdfDocumentEditor;
class DiskPdfDocumentQuery;

// A user's PDF on disk, named by its future-access token.
class IDiskDocument
{
public:
    virtual ~IDiskDocument() = default;

    virtual const std::shared_ptr<Shared::Document::IDiskDocumentRenderer>& Renderer() const = 0;
    virtual bool IsUnsavedChanges() const { return false; }
    virtual const QString& SourceFileAccessToken() const = 0;
    // Null until known.
    virtual std::shared_ptr<IDiskMediumFileDetail> SourceFileDetails() const { return nullptr; }
    virtual bool IsFileTemporary() const { return false; }
    virtual void SetIsUnsavedChanges(bool /*value*/) {}
    // A render step for the thumbnail store: the file's first page at each
    // size, in order, into a batch titled fileName. A file that cannot be
    // rendered gives an empty batch.
    virtual IDiskStoreOperations::RenderAction ThumbnailRenderer(QList<QSize> sizes,
                                                                 ThumbnailStreamBatch::UriOfFile uriOfFile,
                                                                 QString fileName) const = 0;
};

// The document model of a user's PDF on disk: the page list of the base,
// the file it came from, its name and unsaved changes, and the full page
// editor once a context document is attached. Its thumbnails render
// through the kit.
class DiskPdfDocument final : public ::Kestrova::DocumentManagement::DocumentModelBase,
                              public IDiskDocument,
                              public std::enable_shared_from_this<DiskPdfDocument>
{
public:
    using DocumentPage = ::Kestrova::DocumentManagement::DocumentPage;
    template <typename T = void>
    using SharedTask = ::Kestrova::Shared::Types::Async::SharedTask<T>;

    static inline const QString DefaultDisplayName = QStringLiteral("Disk Document");

    // Throws ArgumentNullException naming "diskStores",
    // "applicationFileOperations", "oldCampaignService" or "renderer", and
    // ArgumentException for a blank "sourceFileAccessToken". The application
    // file operations are checked, not kept.
    DiskPdfDocument(std::shared_ptr<IDiskStoreOperations> diskStores,
                    std::shared_ptr<Services::IApplicationFileStoreOperations> applicationFileOperations,
                    std::shared_ptr<Services::ICampaign> oldCampaignService, QString sourceFileAccessToken,
                    std::shared_ptr<Shared::Document::IDiskDocumentRenderer> renderer);
    // The model the disk stores make to render a file's thumbnails: it is
    // never given pages to edit, so its editor reports to no campaign.
    DiskPdfDocument(std::shared_ptr<IDiskStoreOperations> diskStores, QString sourceFileAccessToken,
                    std::shared_ptr<Shared::Document::IDiskDocumentRenderer> renderer);

    ~DiskPdfDocument() override;

    const QString& SourceFileAccessToken() const override { return _sourceFileAccessToken; }
    IDiskStoreOperations::RenderAction ThumbnailRenderer(QList<QSize> sizes, ThumbnailStreamBatch::UriOfFile uriOfFile,
                                                         QString fileName) const override;
    const std::shared_ptr<Shared::Document::IDiskDocumentRenderer>& Renderer() const override { return _renderer; }

    bool IsUnsavedChanges() const override { return _isUnsavedChanges; }
    void SetIsUnsavedChanges(bool value) override { SetValue(_isUnsavedChanges, value, "IsUnsavedChanges"); }
    std::shared_ptr<IDiskMediumFileDetail> SourceFileDetails() const override { return _sourceFileDetails; }
    bool IsFileTemporary() const override { return _isFileTemporary; }
    // The file's name once its details are known, else "Disk Document".
    QString DisplayName() const override { return _displayName; }

    std::shared_ptr<::Kestrova::DocumentManagement::IDocumentEditor> Editor() const override;
    std::shared_ptr<::Kestrova::DocumentManagement::IDocumentQuery> Query() const override;

    // The base's binding, then: the page editor and the query over the
    // context document, its unsaved-changes flag, temporariness and file
    // token followed, and the file's details looked up.
    SharedTask<> SetContextDoc(std::shared_ptr<ITestableContextDoc> contextDoc) override;
    // The file's details from the disk stores, or a temporary detail for a
    // temporary document; details that cannot be read become an "(orphan) "
    // temporary detail and an error log. Throws InvalidOperationException
    // without a context document.
    SharedTask<> SynchroniseFileProperties();
    // What a document with no file of its own is called.
    static QString TemporaryName(const ContextDoc& contextDoc);

private:
    void RefreshDisplayName();
    void OnContextDocPropertyChanged(const QString& name);

    std::shared_ptr<IDiskStoreOperations> _diskStores;
    std::shared_ptr<Services::ICampaign> _oldCampaignService;
    std::shared_ptr<DiskPdfDocumentEditor> _editor;
    std::shared_ptr<DiskPdfDocumentQuery> _query;
    std::shared_ptr<Shared::Document::IDiskDocumentRenderer> _renderer;
    QString _sourceFileAccessToken;
    std::shared_ptr<IDiskMediumFileDetail> _sourceFileDetails;
    bool _isFileTemporary = false;
    bool _isUnsavedChanges = false;
    QString _displayName = DefaultDisplayName;
    ::Kestrova::Shared::Types::Framework::EventConnection _ownChanges;
    ::Kestrova::Shared::Types::Framework::EventConnection _contextDocChanges;
};

// The query side of a disk model; it offers no operations yet.
class DiskPdfDocumentQuery final : public ::Kestrova::DocumentManagement::IDocumentQuery
{
public:
    using ContextDoc = ::Kestrova::Shared::Canvas::Model::Data::ContextDoc::ContextDoc;
    // Throws ArgumentNullException naming "parentDocument".
    DiskPdfDocumentQuery(const std::shared_ptr<DiskPdfDocument>& parentDocument, std::shared_ptr<ContextDoc> contextDoc);

private:
    std::weak_ptr<DiskPdfDocument> _parentDocument;
    std::shared_ptr<ContextDoc> _contextDoc;
};

} // namespace Kestrova::FileManagement
