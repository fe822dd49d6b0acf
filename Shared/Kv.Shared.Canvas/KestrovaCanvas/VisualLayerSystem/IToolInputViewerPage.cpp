// First: its header names Services:: relative to the canvas namespaces.
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerPage.h"
#include "Kv.Shared.Document/IPage.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/IToolInputViewerPage.h"


namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem {

std::shared_ptr<DocumentViewerPage> ToViewerPage(const std::shared_ptr<Services::ToolInteraction::IToolInputPage>& page)
{
    if (!page)
        return nullptr;
    // Asked before the plain cast, and its answer is final: a null ViewerPage() is returned as it
    // is. Only a page without this interface is tried as a DocumentViewerPage, and any other kind
    // gives null.
    if (const auto* viewerPage = dynamic_cast<const IToolInputViewerPage*>(page.get()))
        return viewerPage->ViewerPage();
    return std::dynamic_pointer_cast<DocumentViewerPage>(page);
}

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem
