#pragma once

#include "Kv.Shared.Canvas/Services/ToolInteraction/IToolInputContext.h"
#include "Kv.Shared.Types/Geometry/Matrix2D.h"
#include "Kv.Shared.Types/Geometry/Point2D.h"

#include <memory>
#include <optional>

namespace Kestrova::Shared::Canvas::Services::ToolInteraction {

// The viewer, page and editor of the current tool input, and the spaces it
// is drawn in: page space (the document's, y up), page overlay space (the
// shown page, top-left crop corner at the origin, y down, scaled) and
// document viewer space (the viewer's own). UI thread only.
class IToolInteractionService
{
public:
    virtual ~IToolInteractionService() = default;

    virtual QObject* DocumentViewer() const = 0;
    virtual std::shared_ptr<IToolInputPage> Page() const = 0;
    virtual std::shared_ptr<Model::Data::ContextDoc::IDataEditor> PdfEditor() const = 0;
    // None until a layer sets the overlay-to-viewer matrix.
    virtual std::optional<Types::Geometry::Matrix2D> MatrixTransformFromPageOverlaySpaceToDocumentViewerSpace() const = 0;
    virtual std::optional<Types::Geometry::Matrix2D> MatrixTransformFromPageSpaceToPageOverlaySpace() const = 0;
    virtual std::optional<Types::Geometry::Matrix2D> MatrixTransformFromPageSpaceToDocumentViewerSpace() const = 0;
    // Without an input page (or matrix, for the viewer space) these log a
    // warning and return the point unchanged.
    virtual Types::Geometry::Point2D TransformPointFromPageSpaceToPageOverlaySpace(Types::Geometry::Point2D p) const = 0;
    virtual Types::Geometry::Point2D TransformPointFromPageOverlaySpaceToDocumentViewerSpace(
        Types::Geometry::Point2D p) const = 0;
    virtual Types::Geometry::Point2D TransformPointFromPageSpaceToDocumentViewerSpace(
        Types::Geometry::Point2D p) const = 0;
    virtual void SetInputContext(std::shared_ptr<IToolInputContext> input) = 0;
    virtual void SetMatrixTransformFromPageOverlaySpaceToDocumentViewerSpace(
        const std::optional<Types::Geometry::Matrix2D>& matrix) = 0;
};

} // namespace Kestrova::Shared::Canvas::Services::ToolInteraction
