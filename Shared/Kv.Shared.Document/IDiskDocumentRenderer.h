#pragma once

#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Geometry/Dimensions.h"

#include <QByteArray>
#include <QList>

#include <memory>

namespace Kestrova::Shared::Services::Storage {
class ByteStream;
}

namespace Kestrova::Shared::Document {

// One rendered thumbnail: the encoded image and the size it was asked for.
struct ThumbnailStreamBatchItem
{
    QByteArray Stream;
    Types::Geometry::Dimensions Dimensions;
};

// Renders thumbnails of the first page of a PDF held as bytes.
class IDiskDocumentRenderer
{
public:
    virtual ~IDiskDocumentRenderer() = default;

    // One item per size rendered, in the order asked; never fails: an
    // unreadable, protected or empty file gives fewer items or none.
    virtual Types::Async::SharedTask<QList<ThumbnailStreamBatchItem>>
    RenderThumbnails(std::shared_ptr<Shared::Services::Storage::ByteStream> stream,
                     QList<Types::Geometry::Dimensions> dimensions) = 0;
};

} // namespace Kestrova::Shared::Document
