/*
 * Holds the current input context and three optional matrices behind the interaction interface.
 * The context is swapped on its own, while one setter stores the overlay matrix and derives the
 * other two from the context's page. The matrix getters return copies of what that setter last
 * stored and compute nothing.
 */
#pragma once

#include "Kv.Shared.Canvas/Services/ToolInteraction/IToolInteractionService.h"

namespace Kestrova::Shared::Canvas::Services::ToolInteraction {

class ToolInteractionService final : public IToolInteractionService
{
public:
    QObject* DocumentViewer() const override;
    std::shared_ptr<IToolInputPage> Page() const override;
    std::shared_ptr<Model::Data::ContextDoc::IDataEditor> PdfEditor() const override;
    std::optional<Types::Geometry::Matrix2D> MatrixTransformFromPageOverlaySpaceToDocumentViewerSpace() const override
    {
        return _overlayToViewer;
    }
    std::optional<Types::Geometry::Matrix2D> MatrixTransformFromPageSpaceToPageOverlaySpace() const override
    {
        return _pageToOverlay;
    }
    std::optional<Types::Geometry::Matrix2D> MatrixTransformFromPageSpaceToDocumentViewerSpace() const override
    {
        return _pageToViewer;
    }
    Types::Geometry::Point2D TransformPointFromPageSpaceToPageOverlaySpace(Types::Geometry::Point2D p) const override;
    Types::Geometry::Point2D TransformPointFromPageOverlaySpaceToDocumentViewerSpace(
        Types::Geometry::Point2D p) const override;
    Types::Geometry::Point2D TransformPointFromPageSpaceToDocumentViewerSpace(Types::Geometry::Point2D p) const override;
    // Leaves the matrices alone, so they still describe the earlier input until the overlay matrix
    // is set again. Passing null makes viewer, page and editor null.
    void SetInputContext(std::shared_ptr<IToolInputContext> input) override { _inputContext = std::move(input); }
    // Throws ArgumentNullException ("matrix") without a matrix.
    void SetMatrixTransformFromPageOverlaySpaceToDocumentViewerSpace(
        const std::optional<Types::Geometry::Matrix2D>& matrix) override;

private:
    std::shared_ptr<IToolInputContext> _inputContext;
    std::optional<Types::Geometry::Matrix2D> _overlayToViewer;
    // Empty until a matrix is set while a page is present; written together with the
    // page-to-viewer matrix, so both describe the same page.
    std::optional<Types::Geometry::Matrix2D> _pageToOverlay;
    std::optional<Types::Geometry::Matrix2D> _pageToViewer;
};

} // namespace Kestrova::Shared::Canvas::Services::ToolInteraction
