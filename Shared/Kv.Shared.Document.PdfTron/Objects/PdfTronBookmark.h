#pragma once

#include "Kv.Shared.Document/Objects/IDocumentBookmark.h"

#include "Kv.Shared.Types/Geometry/Rectangle2D.h"

#include "kit_outline.h"

#include <memory>
#include <mutex>

namespace Kestrova::Shared::Document::Data {
class DataBookmark;
}

namespace Kestrova::Shared::Document::PdfTron {

class PdfTronDocument;

// The numbers of an XYZ destination [page /XYZ left top zoom].
struct DestinationFitTypeHelperXyz
{
    double Left = 0;
    double Top = 0;
    double Zoom = 0;

    Types::Geometry::Point2D GetPoint() const { return {Left, Top}; }

    // A missing or non-number entry keeps the view: left and top of the
    // page's top-left corner, zoom 0. Left and top are clamped into the
    // page bounds; the zoom is not.
    static DestinationFitTypeHelperXyz From(const kit::Obj& destination,
                                            const Types::Geometry::Rectangle2D& pageBounds);
};

// An outline item of a kit document that goes to one of its pages.
class PdfTronBookmark final : public Objects::IDocumentBookmark
{
public:
    // None unless the item has a go-to action with a destination the kit can
    // read (named ones resolved). A page outside the document leaves the
    // bookmark without target page, fitting the page. The caller holds a
    // scope of the document.
    static std::shared_ptr<PdfTronBookmark> TryCreate(const kit::Bookmark& bookmark, std::int32_t index,
                                                      std::shared_ptr<Objects::IDocumentBookmark> parent,
                                                      PdfTronDocument& document);

    Objects::DocumentObjectType ObjectType() const override { return Objects::DocumentObjectType::Bookmark; }
    std::shared_ptr<Objects::IDocumentBookmark> Parent() const override;
    std::int32_t Index() const override;
    std::shared_ptr<IPage> TargetPage() const override;
    Enumerations::PageFitMode FitMode() const override;
    double Scale() const override;
    Types::Geometry::Point2D Offset() const override;
    QString Title() const override;

    const kit::Bookmark& TronBookmark() const { return _tronBookmark; }

    // Renames it and, for a kit page, points its destination there; fit,
    // scale and offset stay. A named destination is not rewritten (other
    // links may share it): the action gets an explicit copy. The caller
    // holds the write scope.
    void Update(kit::Document& document, const Data::DataBookmark& data);

private:
    PdfTronBookmark(kit::Bookmark bookmark, std::int32_t index, std::shared_ptr<Objects::IDocumentBookmark> parent,
                    std::shared_ptr<IPage> targetPage, QString title);

    const kit::Bookmark _tronBookmark;
    mutable std::mutex _mutex;
    std::shared_ptr<Objects::IDocumentBookmark> _parent;
    std::int32_t _index = 0;
    std::shared_ptr<IPage> _targetPage;
    Enumerations::PageFitMode _fitMode = Enumerations::PageFitMode::FitPage;
    double _scale = 0;
    Types::Geometry::Point2D _offset;
    QString _title;
};

} // namespace Kestrova::Shared::Document::PdfTron
