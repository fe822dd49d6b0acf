/*
 * Lends out page ink surfaces and takes them back for reuse. A surface stays in _made from its
 * creation until the pool goes, while _freeList holds plain pointers to those not lent out. The
 * lock covers the two lists only; making and resetting a surface happen outside it.
 */
#include "Kv.App/Controls/DocumentViewer/DocumentViewerInkCanvasProvider.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/Helpers/PageInkSurface.h"

#include <algorithm>

namespace Kestrova::Controls {

DocumentViewerInkCanvasProvider::DocumentViewerInkCanvasProvider() = default;

DocumentViewerInkCanvasProvider::~DocumentViewerInkCanvasProvider()
{
    // A page may still parent one: let it go before it is deleted.
    for (const auto& surface : _made)
        surface->setParentItem(nullptr);
}

QQuickItem* DocumentViewerInkCanvasProvider::GetInkCanvas()
{
    {
        std::lock_guard lock(_lock);
        if (!_freeList.empty()) {
            Surface* surface = _freeList.front();
            _freeList.pop_front();
            return surface;
        }
    }
    // Built without the lock, so other callers do not wait for the construction.
    auto surface = std::make_unique<Surface>();
    Surface* raw = surface.get();
    std::lock_guard lock(_lock);
    _made.push_back(std::move(surface));
    return raw;
}

void DocumentViewerInkCanvasProvider::ReturnInkCanvas(QQuickItem* canvas)
{
    Surface* surface = nullptr;
    {
        std::lock_guard lock(_lock);
        const auto made = std::find_if(_made.begin(), _made.end(), [&](const auto& s) { return s.get() == canvas; });
        // Ignores null, a foreign item and a surface that is already free; listing one twice would
        // lend it to two pages.
        if (made == _made.end() || std::find(_freeList.begin(), _freeList.end(), made->get()) != _freeList.end())
            return;
        surface = made->get();
    }
    // The next borrower must not see this page's strokes, pointer set-up
    // or pen.
    surface->Clear();
    surface->SetInputDeviceTypes(Shared::Canvas::KestrovaCanvas::Helpers::InkInputDeviceTypes::None);
    surface->SetPageTransform(QTransform());
    surface->SetDefaultDrawingAttributes({});
    surface->setParentItem(nullptr);
    // Listed only after the reset, so no borrower can get a half-cleared surface.
    std::lock_guard lock(_lock);
    _freeList.push_back(surface);
}

size_t DocumentViewerInkCanvasProvider::FreeCount() const
{
    std::lock_guard lock(_lock);
    return _freeList.size();
}

} // namespace Kestrova::Controls
