#pragma once

#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/CanvasControl.h"

#include <memory>

namespace Kestrova::Shared::Canvas::KestrovaCanvas {
class DocumentViewerPage;
}

namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem {

// The backdrop of a highlighter's control: what the page shows under it,
// while both the page and the control are there.
CanvasControl::BackdropPainter PageBackdrop(const std::shared_ptr<DocumentViewerPage>& page, CanvasControl& control);

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem
