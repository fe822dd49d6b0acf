#pragma once

#include "Kv.Shared.Document/Enums.h"
#include "Kv.Shared.Document/ImageContent.h"
#include "Kv.Shared.Document/PageLabel.h"
#include "Kv.Shared.Document/PaperSize.h"

#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Framework/Event.h"
#include "Kv.Shared.Types/Geometry/Matrix2D.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>

#include <cstdint>
#include <memory>
#include <optional>
#include <source_location>
#include <stop_token>

namespace Kestrova::Shared::Document::Annotations {
class IDocumentAnnotation;
}
namespace Kestrova::Shared::Document::Elements {
class ElementChangeArgs;
class IDocumentViewport;
class ITextElement;
}
namespace Kestrova::Shared::Document::Markup {
class IDocumentMarkup;
}

namespace Kestrova::Shared::Document {

class AnnotationQuery;
class IDocument;

// One page of an open document. The object keeps its identity across
// edits; its PageNumber follows the page. Members called on a disposed
// page return their empty result.
class IPage
{
public:
    using AnnotationList = QList<std::shared_ptr<Annotations::IDocumentAnnotation>>;

    virtual ~IPage() = default;

    virtual std::shared_ptr<IDocument> Document() const = 0;
    // 1-based.
    virtual std::uint32_t PageNumber() const = 0;
    virtual std::optional<::Kestrova::Shared::Document::PageLabel> PageLabel() const = 0;
    virtual PageRotation Rotation() const = 0;
    // Of Bounds; 0 for a box that is not valid.
    virtual ::Kestrova::Shared::Document::PaperSize PaperSize() const = 0;
    virtual ::Kestrova::Shared::Document::PaperSize CropPaperSize() const = 0;
    // The media box.
    virtual Types::Geometry::Rectangle2D Bounds() const = 0;
    // The crop box; the viewer lays pages out by it.
    virtual Types::Geometry::Rectangle2D CropBounds() const = 0;
    virtual double Resolution() const = 0;
    // Page to display at scale 1, with the page's rotation.
    virtual Types::Geometry::Matrix2D DefaultMatrix() const = 0;
    virtual bool IsDisposed() const = 0;

    // The page's size, rotation or number changed.
    Types::Framework::Event<const std::shared_ptr<IPage>&> LayoutChanged;
    Types::Framework::Event<const std::shared_ptr<IPage>&, const Elements::ElementChangeArgs&> AnnotationsChanged;
    Types::Framework::Event<const std::shared_ptr<IPage>&, const Elements::ElementChangeArgs&> ViewportsChanged;

    // Answers from the page's annotation array without building its index.
    virtual bool HasAnnotations() const = 0;
    // An encoded image of exactly width by height pixels on white; a width
    // or height of 0 fails with "Must be greater than zero.".
    virtual Types::Async::SharedTask<QByteArray> RenderThumbnail(std::uint32_t width, std::uint32_t height,
                                                                 bool includeAnnotations, bool invertColor,
                                                                 std::stop_token token) = 0;
    // The matches in the query's order, collected under the read lock and
    // returned once it is released, so the caller may edit while walking
    // them. Annotations whose bounds have no width or height are never
    // returned. With IsFastLookupOnly the result is empty while the index
    // is not built or a write is in progress. caller names the calling
    // code for logging.
    virtual AnnotationList SearchAnnotations(const AnnotationQuery& query,
                                             std::source_location caller = std::source_location::current()) = 0;
    // Empty for a markup that is not in a group.
    virtual AnnotationList GetGroupMembers(const std::shared_ptr<Markup::IDocumentMarkup>& markup) = 0;
    virtual std::int32_t GetAnnotationCount() = 0;
    // Index (z) order, bottom first.
    virtual AnnotationList GetAllAnnotations() = 0;
    virtual std::shared_ptr<Elements::ITextElement> ExtractText() = 0;
    // Index order.
    virtual QList<std::shared_ptr<Elements::IDocumentViewport>> SearchViewports() = 0;
    // Four components; null when nothing can be rendered.
    virtual Types::Async::SharedTask<std::shared_ptr<ImageContent>>
    Rasterize(Types::Geometry::Rectangle2D bounds, double scale, bool includeAnnotations, bool highlightForms,
              std::stop_token token) = 0;
    // As Rasterize, drawn on opaque white where the back-end can (the
    // content then IsOpaque): a viewer's tiles need no composition of
    // their own. By default Rasterize's content.
    virtual Types::Async::SharedTask<std::shared_ptr<ImageContent>>
    RasterizeOnWhite(Types::Geometry::Rectangle2D bounds, double scale, bool includeAnnotations, bool highlightForms,
                     std::stop_token token)
    {
        return Rasterize(bounds, scale, includeAnnotations, highlightForms, std::move(token));
    }
    virtual Types::Async::SharedTask<> StartListening() = 0;
    virtual Types::Async::SharedTask<> StopListening() = 0;
    virtual bool IsFastSearchAnnotationsAvailable() const = 0;
    // Text models created before this are stale.
    virtual QDateTime RootTextCacheLastUpdatedTimestamp() const = 0;
};

} // namespace Kestrova::Shared::Document
