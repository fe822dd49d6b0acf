// First: the manager's header names Services:: relative to the canvas namespaces.
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerPage.h"

#include "Kv.Shared.Canvas.Tools/Layers/ClippedBitmapInkLayer.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/CanvasRenderTarget.h"

#include <QPainter>
#include <QTransform>

namespace Kestrova::Shared::Canvas::Tools::Layers {

namespace {

// Both matrix types multiply row vectors, so the entries carry over in order, with M31 and M32 as
// the translation.
QTransform ToQt(const Types::Geometry::Matrix2D& m)
{
    return QTransform(m.M11(), m.M12(), m.M21(), m.M22(), m.M31(), m.M32());
}

} // namespace

// Gives null when the factory has no manager to offer, so callers must check. The manager is
// configured before anything can be painted through the layer.
std::shared_ptr<ClippedBitmapInkLayer>
ClippedBitmapInkLayer::Create(KestrovaCanvas::VisualLayerSystem::IVisualLayerManagerFactoryService& factory,
                              std::shared_ptr<Canvas::Services::ToolInteraction::IToolInteractionService> tiService,
                              float opacity, bool isHighlightMode)
{
    auto manager = factory.CreateBitmapLayerWithPageClippingOnDocumentViewer();
    if (!manager)
        return nullptr;
    manager->Configure(isHighlightMode, opacity);
    return std::make_shared<ClippedBitmapInkLayer>(std::move(manager), std::move(tiService));
}

ClippedBitmapInkLayer::ClippedBitmapInkLayer(
    std::shared_ptr<Manager> manager, std::shared_ptr<Canvas::Services::ToolInteraction::IToolInteractionService> tiService)
    : _manager(std::move(manager)), _tiService(std::move(tiService))
{
}

void ClippedBitmapInkLayer::Clear()
{
    if (_finished || !_manager->GetCanvasRenderTarget())
        return;
    _manager->GetCanvasRenderTarget()->Image().fill(Qt::transparent);
    _manager->Redraw();
}

// Runs draw in page coordinates on top of what the bitmap already holds, then redraws just the
// touched part. Without a service or matrix, page and viewer coordinates are taken as equal. At
// scale 2, a page area at (10, 10) of size 20 by 5 maps to (20, 20), 40 by 10, and is redrawn from
// (19, 19) as 42 by 12.
template <typename Draw>
void ClippedBitmapInkLayer::Paint(const QRectF& pageArea, const Draw& draw)
{
    const auto& target = _manager->GetCanvasRenderTarget();
    if (_finished || !target)
        return;
    const auto matrix = _tiService ? _tiService->MatrixTransformFromPageSpaceToDocumentViewerSpace() : std::nullopt;
    const QTransform toViewer = matrix ? ToQt(*matrix) : QTransform();
    {
        // The painter has to end before the redraw below, hence the block.
        QPainter painter(&target->Image());
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setTransform(toViewer);
        draw(painter);
    }
    // One pixel more all round for the antialiased edge.
    _manager->Redraw(toViewer.mapRect(pageArea).adjusted(-1, -1, 1, 1));
}

void ClippedBitmapInkLayer::Fill(const QPainterPath& pagePiece, QColor color)
{
    Paint(pagePiece.boundingRect(), [&](QPainter& p) { p.fillPath(pagePiece, color); });
}

void ClippedBitmapInkLayer::Stroke(const QPainterPath& pagePath, QColor color, double width)
{
    // The pen reaches half its width beyond the path: a box from 0 to 10 with width 4 needs -2 to
    // 12 redrawn, or the rim would be missed.
    const double half = width / 2;
    Paint(pagePath.boundingRect().adjusted(-half, -half, half, half), [&](QPainter& p) {
        p.strokePath(pagePath, QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    });
}

void ClippedBitmapInkLayer::SetBounds(const Types::Geometry::Rectangle2D& pageBounds)
{
    _manager->SetBounds(pageBounds);
}

// Does not mark the layer as finished, so Finish is still due afterwards; after Finish, Merge does
// nothing.
void ClippedBitmapInkLayer::Merge()
{
    if (!_finished)
        _manager->Merge();
}

void ClippedBitmapInkLayer::Finish()
{
    if (_finished)
        return;
    // Set before the manager is called, so a nested or repeated call returns early.
    _finished = true;
    _manager->Finish();
}

} // namespace Kestrova::Shared::Canvas::Tools::Layers
