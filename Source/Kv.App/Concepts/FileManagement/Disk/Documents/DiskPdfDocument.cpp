#include "Kv.App/Concepts/FileManagement/Disk/Documents/DiskPdfDocument.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/Guard.h"

namespace Kestrova::FileManagement {

using Shared::Diagnostics::Guard;
using Shared::Types::Async::SharedTask;

namespace {

SharedTask<ThumbnailStreamBatch> RenderBatch(std::shared_ptr<Shared::Document::IDiskDocumentRenderer> renderer,
                                             std::shared_ptr<Shared::Services::Storage::ByteStream> stream,
                                             QList<QSize> sizes, ThumbnailStreamBatch::UriOfFile uriOfFile,
                                             QString accessToken, QString fileName)
{
    QList<Shared::Types::Geometry::Dimensions> dimensions;
    for (const QSize& size : sizes)
        dimensions.append(Shared::Types::Geometry::Dimensions(Shared::Types::Numerics::UDouble(size.width()),
                                                              Shared::Types::Numerics::UDouble(size.height())));
    auto rendering = renderer->RenderThumbnails(std::move(stream), std::move(dimensions));
    const QList<Shared::Document::ThumbnailStreamBatchItem> items = co_await std::move(rendering);
    ThumbnailStreamBatch batch(std::move(uriOfFile), std::move(accessToken), std::move(fileName));
    for (const auto& item : items)
        batch.AddThumbnailStream(item.Stream, QSize(static_cast<int>(item.Dimensions.Width()),
                                                    static_cast<int>(item.Dimensions.Height())));
    co_return batch;
}

} // namespace

DiskPdfDocument::DiskPdfDocument(std::shared_ptr<IDiskStoreOperations> diskStores, QString sourceFileAccessToken,
                                 std::shared_ptr<Shared::Document::IDiskDocumentRenderer> renderer)
    : _diskStores(std::move(diskStores)), _sourceFileAccessToken(std::move(sourceFileAccessToken)),
      _renderer(std::move(renderer))
{
    Guard::IsNotNull(_diskStores, "diskStores");
    Guard::IsNotNullOrWhiteSpace(_sourceFileAccessToken, "sourceFileAccessToken");
    Guard::IsNotNull(_renderer, "renderer");
}

IDiskStoreOperations::RenderAction DiskPdfDocument::ThumbnailRenderer(QList<QSize> sizes,
                                                                      ThumbnailStreamBatch::UriOfFile uriOfFile,
                                                                      QString fileName) const
{
    return [renderer = _renderer, sizes = std::move(sizes), uriOfFile = std::move(uriOfFile),
            token = _sourceFileAccessToken,
            fileName = std::move(fileName)](std::shared_ptr<Shared::Services::Storage::ByteStream> stream) {
        return RenderBatch(renderer, std::move(stream), sizes, uriOfFile, token, fileName);
    };
}

} // namespace Kestrova::FileManagement
