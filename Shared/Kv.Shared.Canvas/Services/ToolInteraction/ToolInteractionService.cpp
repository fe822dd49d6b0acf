/*
 * Converts points from page to overlay to viewer, and answers for viewer, page and editor by
 * asking the current input context. Setting the overlay matrix captures the page's crop box and
 * scale in two page matrices, while the point conversions read the page anew on each call. The two
 * agree only if the matrix is set after the input context, and again when the page or its scale
 * changes.
 */
#include "Kv.Shared.Canvas/Services/ToolInteraction/ToolInteractionService.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

namespace Kestrova::Shared::Canvas::Services::ToolInteraction {

using Diagnostics::Logging::Logger;
using Types::Geometry::Matrix2D;
using Types::Geometry::Point2D;

namespace {

// Crop-box extent; 0 for a box that is no valid rectangle.
double ExtentY(const Types::Geometry::Rectangle2D& crop)
{
    return crop.IsValid() ? crop.MaxY() - crop.MinY() : 0.0;
}

} // namespace

QObject* ToolInteractionService::DocumentViewer() const
{
    return _inputContext ? _inputContext->Viewer() : nullptr;
}

std::shared_ptr<IToolInputPage> ToolInteractionService::Page() const
{
    return _inputContext ? _inputContext->Page() : nullptr;
}

std::shared_ptr<Model::Data::ContextDoc::IDataEditor> ToolInteractionService::PdfEditor() const
{
    return _inputContext ? _inputContext->DocEditor() : nullptr;
}

void ToolInteractionService::SetMatrixTransformFromPageOverlaySpaceToDocumentViewerSpace(
    const std::optional<Matrix2D>& matrix)
{
    if (!matrix)
        throw Diagnostics::ArgumentNullException(QStringLiteral("matrix"));
    // Stored before the page is looked up, so overlay-to-viewer conversion works even when no page
    // is there.
    _overlayToViewer = matrix;
    const auto page = Page();
    if (!page) {
        // Nothing to measure the page by: the page matrices stay as they were.
        Logger::AsWarning(QStringLiteral("No input page to place the overlay matrix on.")).Write();
        return;
    }
    const auto crop = page->CropBounds();
    const double s = page->Scale();
    const double h = ExtentY(crop);
    const double minX = crop.IsValid() ? crop.MinX() : 0.0;
    const double minY = crop.IsValid() ? crop.MinY() : 0.0;
    // Factors apply left to right: crop corner to the origin, y flipped, shifted down by the
    // height, then scaled. With crop (10,20) to (110,220) and scale 2, (30,120) becomes (20,100),
    // (20,-100), (20,100) and last (40,200).
    _pageToOverlay = Matrix2D::CreateTranslation(-minX, -minY) * Matrix2D::CreateScale(1, -1)
                   * Matrix2D::CreateTranslation(0, h) * Matrix2D::CreateScale(s);
    _pageToViewer = *_pageToOverlay * *matrix;
}

Point2D ToolInteractionService::TransformPointFromPageSpaceToPageOverlaySpace(Point2D p) const
{
    const auto page = Page();
    if (!page) {
        Logger::AsWarning(QStringLiteral("No input page to convert a point in; it stays as it is.")).Write();
        return p;
    }
    const auto crop = page->CropBounds();
    const double s = page->Scale();
    const double minX = crop.IsValid() ? crop.MinX() : 0.0;
    const double minY = crop.IsValid() ? crop.MinY() : 0.0;
    // The same mapping as the page-to-overlay matrix, written out, so a change to one must be made
    // in both.
    return Point2D((p.X() - minX) * s, (ExtentY(crop) - (p.Y() - minY)) * s);
}

Point2D ToolInteractionService::TransformPointFromPageOverlaySpaceToDocumentViewerSpace(Point2D p) const
{
    if (!_overlayToViewer) {
        Logger::AsWarning(QStringLiteral("No overlay matrix to convert a point with; it stays as it is.")).Write();
        return p;
    }
    return p.Transform(*_overlayToViewer);
}

Point2D ToolInteractionService::TransformPointFromPageSpaceToDocumentViewerSpace(Point2D p) const
{
    // Both are checked before the first step, because that step returns its input without a page
    // and a raw page point would then go through the overlay matrix.
    if (!Page() || !_overlayToViewer) {
        Logger::AsWarning(QStringLiteral("No input page or overlay matrix to convert a point with; it stays as it is."))
            .Write();
        return p;
    }
    return TransformPointFromPageSpaceToPageOverlaySpace(p).Transform(*_overlayToViewer);
}

} // namespace Kestrova::Shared::Canvas::Services::ToolInteraction
