/*
 * Presents one viewer page to the tools: its geometry, its document's editor, a live ink layer and
 * redraw requests. The document is held strongly and the viewer page only weakly, so a tool may
 * keep this object after the viewer has dropped the page. The getters then return fallback values,
 * and the redraw and annotation calls do nothing. UnignoreAnnotation and InvalidateRegion are
 * posted through the dispatcher, while IgnoreAnnotation acts at once.
 */
#include "Kv.Shared.Canvas.Tools/ViewerInput/ViewerToolPage.h"

#include "Kv.Shared.Canvas.Tools/Layers/ClippedBitmapInkLayer.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/GatedDataEditor.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/IContextDocForView.h"
#include "Kv.Shared.Canvas/Services/ToolInteraction/IToolInteractionService.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Services/Threading/IThreadDispatcher.h"

#include <cmath>

namespace Kestrova::Shared::Canvas::Tools::ViewerInput {

using Diagnostics::Logging::Logger;
using KestrovaCanvas::DocumentViewer;
using KestrovaCanvas::DocumentViewerPage;
using Types::Geometry::Matrix2D;
using Types::Geometry::Rectangle2D;

// Checks what the constructor dereferences without checking, so instances must be made through
// here. A null result reaches the tools as a null Page().
std::shared_ptr<ViewerToolPage> ViewerToolPage::Create(DocumentViewer& viewer,
                                                       const std::shared_ptr<DocumentViewerPage>& page)
{
    if (!page || !page->Page() || !viewer.ViewModel() || !viewer.Document())
        return nullptr;
    return std::shared_ptr<ViewerToolPage>(new ViewerToolPage(viewer, page));
}

// The services are taken from the view model once; a view model set on the viewer later is not
// picked up.
ViewerToolPage::ViewerToolPage(DocumentViewer& viewer, const std::shared_ptr<DocumentViewerPage>& page)
    : _viewer(&viewer), _page(page), _documentPage(page->Page()), _document(viewer.Document()),
      _layerFactory(viewer.ViewModel()->VisualLayerManagerFactoryService()),
      _tiService(viewer.ViewModel()->ToolInteractionService()), _dispatcher(viewer.ViewModel()->ThreadDispatcher())
{
}

std::shared_ptr<Canvas::Model::Data::ContextDoc::IDataEditor> ViewerToolPage::DataEditor() const
{
    // The editor lives as long as its document.
    return std::shared_ptr<Canvas::Model::Data::ContextDoc::IDataEditor>(_document, &_document->DataEditor());
}

double ViewerToolPage::Scale() const
{
    const auto page = _page.lock();
    return page ? page->Scale() : 1.0;
}

bool ViewerToolPage::IncludeAnnotations() const
{
    const auto page = _page.lock();
    return page ? page->IncludeAnnotations() : true;
}

// Returns a value from 0 up to but not including 360. A page turn of 270 with a viewer turn of 180
// makes 450 and gives 90.
double ViewerToolPage::RotationDegrees() const
{
    // The page's own turn and the viewer's, as the page is shown.
    double degrees = static_cast<double>(static_cast<int>(_documentPage->Rotation()));
    if (_viewer)
        degrees += _viewer->AdditionalRotation().Degrees();
    degrees = std::fmod(degrees, 360.0);
    // fmod keeps the sign of its input: a total of -90 stays -90 and becomes 270 here.
    return degrees < 0 ? degrees + 360.0 : degrees;
}

Matrix2D ViewerToolPage::PageToViewer() const
{
    const auto page = _page.lock();
    const auto orchestrator = _viewer ? _viewer->VisualLayerOrchestrator() : nullptr;
    // Without the page or the orchestrator the exact matrix cannot be built, so the interaction
    // service's one is used, or identity if that has none.
    if (!page || !orchestrator) {
        const auto matrix = _tiService ? _tiService->MatrixTransformFromPageSpaceToDocumentViewerSpace() : std::nullopt;
        return matrix.value_or(Matrix2D::Identity());
    }
    // Page space (y up) to the overlay (crop corner at the origin, y down,
    // scaled), then to the viewer, as the layers place themselves.
    const Rectangle2D crop = page->CropBounds();
    const double s = page->Scale();
    // The factors apply from left to right. With a crop from (10, 20), MaxY 820 and scale 2, the
    // top left corner (10, 820) goes to (0, 800), (0, -800), (0, 0) and stays (0, 0). The point
    // (110, 20) on the bottom edge ends at (200, 1600). Scaling comes last because the shift by
    // the crop height is in page units.
    const Matrix2D pageToOverlay = Matrix2D::CreateTranslation(-crop.MinX(), -crop.MinY()) *
                                   Matrix2D::CreateScale(1, -1) *
                                   Matrix2D::CreateTranslation(0, crop.MaxY() - crop.MinY()) * Matrix2D::CreateScale(s);
    return pageToOverlay * orchestrator->OverlayToViewerMatrix(*page);
}

std::shared_ptr<IInkLiveLayer> ViewerToolPage::CreateLiveLayer(float opacity, bool isHighlightMode)
{
    // Callers must be ready for null, which is the result when the view model gave no layer
    // factory.
    if (!_layerFactory)
        return nullptr;
    return Layers::ClippedBitmapInkLayer::Create(*_layerFactory, _tiService, opacity, isHighlightMode);
}

void ViewerToolPage::IgnoreAnnotation(const QString& id)
{
    if (const auto page = _page.lock())
        page->IgnoreAnnotation(id);
}

void ViewerToolPage::UnignoreAnnotation(const QString& id)
{
    if (!_dispatcher)
        return;
    // Captures copies of the weak page and the id rather than this, so the posted call can run
    // after this object is gone. The page is locked only then, and is not kept alive by the wait.
    _dispatcher->FireOnUIAndForget([page = _page, id] {
        if (const auto p = page.lock())
            p->UnignoreAnnotation(id);
    });
}

void ViewerToolPage::InvalidateRegion(const Rectangle2D& region)
{
    if (!_dispatcher)
        return;
    // region is a reference to the caller's value, which may be gone when the posted call runs, so
    // it is copied into the lambda.
    _dispatcher->FireOnUIAndForget([page = _page, region] {
        if (const auto p = page.lock())
            p->RefreshRegion(region);
    });
}

} // namespace Kestrova::Shared::Canvas::Tools::ViewerInput
