/*
 * Makes a paint callback that draws a page's shown content for a control. It holds both weakly, so
 * a callback kept for long neither extends the page's life nor uses a deleted control.
 */
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/Managers/PageBackdrop.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerPage.h"

#include <QPointer>

namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem {

CanvasControl::BackdropPainter PageBackdrop(const std::shared_ptr<DocumentViewerPage>& page, CanvasControl& control)
{
    return [page = std::weak_ptr<DocumentViewerPage>(page), control = QPointer<CanvasControl>(&control)](
               QPainter& painter, const QRectF&) {
        if (const auto shown = page.lock(); shown && control)
            shown->PaintShown(painter, *control);
    };
}

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem
