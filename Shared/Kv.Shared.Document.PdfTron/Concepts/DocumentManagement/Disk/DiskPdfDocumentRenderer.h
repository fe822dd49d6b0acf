#pragma once

#include "Kv.Shared.Document/IDiskDocumentRenderer.h"

namespace Kestrova::Shared::Document::PdfTron::Concepts::DocumentManagement::Disk {

// Thumbnails of the first page of a PDF, over the kit. Holds no state.
class DiskPdfDocumentRenderer : public IDiskDocumentRenderer
{
public:
    Types::Async::SharedTask<QList<ThumbnailStreamBatchItem>>
    RenderThumbnails(std::shared_ptr<Shared::Services::Storage::ByteStream> stream,
                     QList<Types::Geometry::Dimensions> dimensions) override;
};

} // namespace Kestrova::Shared::Document::PdfTron::Concepts::DocumentManagement::Disk
