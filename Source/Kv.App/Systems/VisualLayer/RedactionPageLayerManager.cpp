// First: the canvas headers name Services:: relative to the canvas namespaces.
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerPage.h"

#include "Kv.App/Systems/VisualLayer/RedactionPageLayerManager.h"

#include "Kv.Shared.Canvas/Extensions/UIExtensions.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/AffineTransform2D.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/CanvasControl.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Document/Data/DataRedactionPreview.h"
#include "Kv.Shared.Document/Data/DataTextRedactionPreview.h"
#include "Kv.Shared.Document/IPage.h"

#include <QPainter>

namespace Kestrova::Systems::VisualLayer {

using Shared::Canvas::KestrovaCanvas::AffineTransform2D;
using Shared::Diagnostics::Guard;
using Shared::Types::Geometry::Matrix2D;
using Shared::Types::Geometry::Rectangle2D;
using Control = Shared::Canvas::KestrovaCanvas::VisualLayerSystem::CanvasControl;

namespace {

// An invalid rectangle measures 0, here and in Height, so a size built from it is empty and a
// block drawn from it covers nothing.
double Width(const Rectangle2D& r)
{
    return r.IsValid() ? static_cast<double>(r.Width()) : 0.0;
}

double Height(const Rectangle2D& r)
{
    return r.IsValid() ? static_cast<double>(r.Height()) : 0.0;
}

// The colour's own alpha is dropped: a block has to hide the page content beneath it completely.
QColor Opaque(Shared::Types::Color::ColorComponents color)
{
    return QColor(color.Red(), color.Green(), color.Blue(), 255);
}

// Takes page units; the transform that Draw puts on the painter turns them into pixels.
void FillBlock(QPainter& painter, const Rectangle2D& r, const QColor& color)
{
    painter.fillRect(QRectF(r.MinX(), r.MinY(), Width(r), Height(r)), color);
}

} // namespace

RedactionPageLayerManager::RedactionPageLayerManager(
    std::shared_ptr<Shared::Canvas::KestrovaCanvas::DocumentViewerPage> docViewerPage,
    std::shared_ptr<Shared::Canvas::KestrovaCanvas::IDocumentViewerLayoutEvents> docLayout)
    : _docViewerPage(std::move(docViewerPage)), _docLayout(std::move(docLayout))
{
    // The arguments have been moved from by now, so the members are checked, and before the first
    // use of either.
    Guard::IsNotNull(_docViewerPage, "docViewerPage");
    Guard::IsNotNull(_docLayout, "docLayout");
    const auto page = _docViewerPage->Page();
    // A missing page or an invalid crop box becomes an empty box at the origin, so the layer still
    // exists but has no area.
    _cropBox = page ? page->CropBounds() : Rectangle2D();
    if (!_cropBox.IsValid())
        _cropBox = Rectangle2D(0, 0, 0, 0);
    const std::uint32_t pageNumber = _docViewerPage->PageNumber();

    // The container is measured in page units and stays hidden until ShowRedactionPreviews.
    _layerContainer = new QQuickItem();
    _layerContainer->setObjectName(QStringLiteral("%1_Page%2").arg(ContainerName).arg(pageNumber));
    _layerContainer->setSize(QSizeF(Width(_cropBox), Height(_cropBox)));
    _layerContainer->setVisible(false);

    auto* control = new Control(_layerContainer);
    _canvasControl = control;
    control->setObjectName(QStringLiteral("%1_Page%2").arg(CanvasControlName).arg(pageNumber));
    // The control is scaled by 1 / scale, and it must shrink towards its top left corner to stay
    // at the position set below. Qt Quick's default origin is the centre.
    control->setTransformOrigin(QQuickItem::TopLeft);
    control->setPosition(QPointF(_cropBox.MinX(), _cropBox.MinY()));
    // Resizing repaints the control itself.
    control->SetDrawHandler([this](QPainter& session, const QRectF&) { Draw(session); });
    // The first size comes from here; later ones follow the viewport event.
    AlignCanvasControlToPage();

    // The handler captures this, so the connection must not outlive the layer; Dispose drops it.
    _viewportChanged = _docLayout->ViewportChanged.Subscribe(
        [this](const Shared::Canvas::KestrovaCanvas::ViewportChangedEventArgs&) { AlignCanvasControlToPage(); });

    // setParentItem gives a place in the scene but no ownership, so Dispose still has to delete
    // the container. Without an overlay the layer exists but is not shown.
    if (auto* canvas = _docViewerPage->Overlay())
        _layerContainer->setParentItem(canvas);
}

RedactionPageLayerManager::~RedactionPageLayerManager()
{
    Dispose();
}

Control* RedactionPageLayerManager::CanvasControl() const
{
    // Null once the control has been destroyed, because the QPointer clears itself.
    return qobject_cast<Control*>(_canvasControl.data());
}

double RedactionPageLayerManager::PageScale() const
{
    const double scale = _docViewerPage ? _docViewerPage->Scale() : 1.0;
    // AlignCanvasControlToPage divides by this value, so zero and negative scales count as 1.
    return scale > 0 ? scale : 1.0;
}

void RedactionPageLayerManager::ShowRedactionPreviews()
{
    if (!_layerContainer)
        return;
    _layerContainer->setVisible(true);
    AlignCanvasControlToPage();
    // SetDrawingDetails only stores the records, and an unchanged size causes no repaint, so new
    // records would not appear without this call.
    Invalidate();
}

void RedactionPageLayerManager::HideRedactionPreviews()
{
    if (_layerContainer)
        _layerContainer->setVisible(false);
}

void RedactionPageLayerManager::AlignCanvasControlToPage()
{
    if (!_docViewerPage || !_canvasControl)
        return;
    const double scale = PageScale();
    // The control gets one pixel per screen unit and is then shrunk back to page units, which
    // keeps blocks sharp when zoomed. A 600 by 800 crop box at scale 2 gives a 1200 by 1600
    // control, shown at 0.5 as 600 by 800.
    _canvasControl->setSize(QSizeF(Width(_cropBox) * scale, Height(_cropBox) * scale));
    AffineTransform2D::Set(_canvasControl, Matrix2D::CreateScale(1.0 / scale));
}

void RedactionPageLayerManager::Invalidate()
{
    if (auto* control = CanvasControl())
        control->Invalidate();
}

void RedactionPageLayerManager::Draw(QPainter& painter) const
{
    // The control has been cleared to transparent already.
    if (!_drawingDetails)
        return;
    Matrix2D matrix = Matrix2D::Identity();
    // The crop box's corner moves to the origin before scaling, because the control itself already
    // sits at that corner. With the corner at (10, 20) and scale 2, page point (30, 50) becomes
    // (20, 30) and then pixel (40, 60).
    if (_cropBox.MinX() != 0 || _cropBox.MinY() != 0)
        matrix = matrix.Multiply(Matrix2D::CreateTranslation(-_cropBox.MinX(), -_cropBox.MinY()));
    matrix = matrix.Multiply(Matrix2D::CreateScale(PageScale()));
    // The true combines this with the transform the painter arrives with instead of replacing it.
    painter.setTransform(Shared::Canvas::Extensions::UIExtensions::ToWin2D(matrix), true);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Null records and records of other kinds match neither cast and are passed over. Later blocks
    // paint over earlier ones.
    for (const auto& record : *_drawingDetails) {
        if (const auto* region = dynamic_cast<const Shared::Document::Data::DataRedactionPreview*>(record.get())) {
            // Padding is in page units, so it grows with the zoom: a region from 10 to 20 fills 9
            // to 21, which at scale 2 is one unit, or two pixels, more on each side.
            FillBlock(painter, region->Bounds().Pad(RegionPadding), Opaque(region->FillColor()));
        } else if (const auto* text =
                       dynamic_cast<const Shared::Document::Data::DataTextRedactionPreview*>(record.get())) {
            if (!text->Regions())
                continue;
            // Each quad is filled as its bounding rectangle, so text of several regions gets one
            // block per region.
            for (const auto& quad : *text->Regions())
                FillBlock(painter, quad.Bounds().Pad(TextPadding), Opaque(text->Color()));
        }
    }
}

// The flag lets the destructor follow an explicit call. The viewport event is disconnected before
// the container goes, so no alignment runs on a layer being torn down. Afterwards the container
// pointer is null, and showing or hiding does nothing.
void RedactionPageLayerManager::Dispose()
{
    if (_disposed)
        return;
    _disposed = true;
    _viewportChanged.Disconnect();
    if (_layerContainer) {
        _layerContainer->setParentItem(nullptr);
        delete _layerContainer.data();
    }
}

} // namespace Kestrova::Systems::VisualLayer
