#pragma once

#include "Kv.Shared.Canvas/KestrovaCanvas/IDocumentViewerPage.h"

#include <deque>
#include <memory>
#include <mutex>
#include <vector>

namespace Kestrova::Shared::Canvas::KestrovaCanvas::Helpers {
class PageInkSurface;
}

namespace Kestrova::Controls {

// The window's pool of page ink surfaces: a page borrows one while it is
// shown with a platform-ink tool and hands it back afterwards. A surface
// comes back cleared, so one page's strokes never show on another. The
// pool owns every surface it made; a page only parents one while it holds
// it.
class DocumentViewerInkCanvasProvider final : public Shared::Canvas::KestrovaCanvas::IDocumentViewerInkCanvasProvider
{
public:
    using Surface = Shared::Canvas::KestrovaCanvas::Helpers::PageInkSurface;

    DocumentViewerInkCanvasProvider();
    ~DocumentViewerInkCanvasProvider() override;

    // The oldest surface handed back, else a new one.
    QQuickItem* GetInkCanvas() override;
    // Surfaces this pool did not make are ignored.
    void ReturnInkCanvas(QQuickItem* canvas) override;

    size_t FreeCount() const;

private:
    mutable std::mutex _lock;
    std::deque<Surface*> _freeList;
    std::vector<std::unique_ptr<Surface>> _made;
};

} // namespace Kestrova::Controls
