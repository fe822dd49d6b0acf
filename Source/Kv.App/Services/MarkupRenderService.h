#pragma once

#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Geometry/Matrix2D.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"
#include "Kv.Shared.Types/Numerics/Proportion.h"

#include <QByteArray>
#include <QImage>
#include <QList>

#include <memory>

class QPainter;

namespace Kestrova::Services {
class IPdfFileService;
}
namespace Kestrova::Shared::Document {
class ImageContent;
}
namespace Kestrova::Shared::Document::Data {
class DataMarkupBase;
class DataSnapshot;
}
namespace Kestrova::Shared::Document::Geometry::Elements {
class Path2D;
class Text2D;
}

namespace Kestrova::Services {

// Draws annotation records from their vector appearances into a PNG, without
// a document: the markup library's thumbnails, the clipboard's picture of
// copied annotations, the apply-to-pages preview. Drawing happens on the
// caller's thread; it keeps no state.
class MarkupRenderService
{
public:
    using MarkupPtr = std::shared_ptr<::Kestrova::Shared::Document::Data::DataMarkupBase>;
    using SnapshotPtr = std::shared_ptr<::Kestrova::Shared::Document::Data::DataSnapshot>;
    using Rectangle2D = ::Kestrova::Shared::Types::Geometry::Rectangle2D;

    // The largest side of a picture in pixels, and of a decoded image in MB:
    // bounds and images come from the user's files.
    static constexpr int MaximumPixelSide = 8192;
    static constexpr int ImageAllocationLimitMb = 256;

    // PNG bytes of (bounds width × scale) by (bounds height × scale) pixels,
    // at least one a side. With a file service, snapshots first get a
    // picture of their content at the scale; without one they are drawn as
    // they are. Failures fail the task.
    ::Kestrova::Shared::Types::Async::SharedTask<QByteArray>
    RenderElementsAsImage(QList<MarkupPtr> elements, Rectangle2D bounds, double scale,
                          std::shared_ptr<IPdfFileService> pdfFileService) const;
    // The same without a file service, at once; empty bytes when drawing
    // failed (logged). The form the clipboard and the preview renderers take.
    static QByteArray RenderElementsToPng(const QList<MarkupPtr>& elements, const Rectangle2D& bounds, double scale);

    // Replaces each snapshot's appearance by its content's picture at the
    // scale, a PNG at opacity 1 over the old bounds and reference content.
    // A snapshot with nothing to draw keeps its appearance.
    ::Kestrova::Shared::Types::Async::SharedTask<void>
    UpdateSnapshotsDataAppearanceImage(QList<SnapshotPtr> snapshotElements,
                                       std::shared_ptr<IPdfFileService> pdfFileService, double scale) const;

    // Page space (y up) to picture space: mirrored about the centre line of
    // bounds, moved to its corner, scaled.
    static ::Kestrova::Shared::Types::Geometry::Matrix2D PageToImageTransform(const Rectangle2D& bounds, double scale);
    // Draws into the caller's painter with that transform, without clearing.
    static void RenderElements(QPainter& ds, const QList<MarkupPtr>& elements, const Rectangle2D& bounds, double scale);
    // Each record's appearance, its matrix applied first: paths, then
    // texts, then images into the appearance's bounds.
    static void DrawLayer(QPainter& ds, const QList<MarkupPtr>& annotations);
    // Stroke, then fill over the stroke's inner half.
    static void DrawPath(QPainter& ds, const ::Kestrova::Shared::Document::Geometry::Elements::Path2D& element);
    // Upright inside the mirrored page transform. Fill-only text is drawn in
    // the default family with its line height less 2, from a copy: the
    // element is never changed.
    static void DrawText(QPainter& ds, const ::Kestrova::Shared::Document::Geometry::Elements::Text2D& element);
    // The bitmap upright into bounds; without one a grey of alpha 51.
    static void DrawBitmap(QPainter& ds, const QImage* bitmap, const Rectangle2D& bounds,
                           ::Kestrova::Shared::Types::Numerics::Proportion opacity);

    // Encoded bytes to an image through QImageReader under the allocation
    // limit; a null image for bytes that are no image.
    static QImage DecodeImage(const QByteArray& bytes);
    // PNG through QImageWriter.
    static QByteArray EncodePng(const QImage& image);
    // Raw BGRA premultiplied pixels as PNG; fails with an argument error for
    // pixels that do not fill their size.
    static QByteArray EncodePng(const ::Kestrova::Shared::Document::ImageContent& pixels);
};

} // namespace Kestrova::Services
