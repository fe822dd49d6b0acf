/*
 * Forwards each zoom request to the document view model through a weak reference, so holding this
 * adapter does not by itself keep the document alive. A successful lock gives a shared pointer
 * that keeps the view model in being until the forwarded call has returned.
 */
#include "Kv.App/Components/DocumentZoomable.h"

#include "Kv.App/Views/Parts/Document/DocumentViewModel.h"

namespace Kestrova::Components {

void DocumentZoomable::ZoomIn()
{
    if (const auto document = _document.lock())
        document->ZoomIn();
}

void DocumentZoomable::ZoomOut()
{
    if (const auto document = _document.lock())
        document->ZoomOut();
}

void DocumentZoomable::SetZoom(int percent)
{
    if (const auto document = _document.lock())
        document->SetZoom(percent);
}

void DocumentZoomable::ZoomToFit(Shared::Document::Enumerations::PageFitMode fitMode)
{
    if (const auto document = _document.lock())
        document->ZoomToFit(fitMode);
}

void DocumentZoomable::LockZoom()
{
    if (const auto document = _document.lock())
        document->LockZoom();
}

void DocumentZoomable::UnlockZoom()
{
    if (const auto document = _document.lock())
        document->UnlockZoom();
}

} // namespace Kestrova::Components
