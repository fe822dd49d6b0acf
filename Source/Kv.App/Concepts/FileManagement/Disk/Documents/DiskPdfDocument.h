#pragma once

#include "Kv.App/Concepts/FileManagement/Disk/Services/IDiskStoreOperations.h"
#include "Kv.App/Concepts/FileManagement/Disk/Services/ThumbnailStreamBatch.h"

#include "Kv.Shared.Document/IDiskDocumentRenderer.h"

#include <QList>
#include <QSize>

#include <memory>

namespace Kestrova::FileManagement {

// A user's PDF on disk, named by its future-access token.
class IDiskDocument
{
public:
    virtual ~IDiskDocument() = default;

    virtual const QString& SourceFileAccessToken() const = 0;
    // A render step for the thumbnail store: the file's first page at each
    // size, in order, into a batch titled fileName. A file that cannot be
    // rendered gives an empty batch.
    virtual IDiskStoreOperations::RenderAction ThumbnailRenderer(QList<QSize> sizes,
                                                                 ThumbnailStreamBatch::UriOfFile uriOfFile,
                                                                 QString fileName) const = 0;
};

// The disk document as far as thumbnails need it; its pages render through
// the kit.
class DiskPdfDocument final : public IDiskDocument
{
public:
    // Throws ArgumentNullException naming "diskStores" or "renderer", and
    // ArgumentException for a blank "sourceFileAccessToken".
    DiskPdfDocument(std::shared_ptr<IDiskStoreOperations> diskStores, QString sourceFileAccessToken,
                    std::shared_ptr<Shared::Document::IDiskDocumentRenderer> renderer);

    const QString& SourceFileAccessToken() const override { return _sourceFileAccessToken; }
    IDiskStoreOperations::RenderAction ThumbnailRenderer(QList<QSize> sizes, ThumbnailStreamBatch::UriOfFile uriOfFile,
                                                         QString fileName) const override;

private:
    std::shared_ptr<IDiskStoreOperations> _diskStores;
    QString _sourceFileAccessToken;
    std::shared_ptr<Shared::Document::IDiskDocumentRenderer> _renderer;
};

} // namespace Kestrova::FileManagement
