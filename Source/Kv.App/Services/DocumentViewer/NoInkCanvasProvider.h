#pragma once

#include "Kv.Shared.Canvas/KestrovaCanvas/IDocumentViewerPage.h"

namespace Kestrova::Services::DocumentViewer {

// Pages draw their ink without a platform ink canvas: none is lent.
class NoInkCanvasProvider final : public Shared::Canvas::KestrovaCanvas::IDocumentViewerInkCanvasProvider
{
public:
    QQuickItem* GetInkCanvas() override { return nullptr; }
    void ReturnInkCanvas(QQuickItem*) override {}
};

} // namespace Kestrova::Services::DocumentViewer
