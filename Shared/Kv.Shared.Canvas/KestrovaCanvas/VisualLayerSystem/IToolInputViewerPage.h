#pragma once

#include "Kv.Shared.Canvas/Services/ToolInteraction/IToolInputContext.h"

#include <memory>

namespace Kestrova::Shared::Canvas::KestrovaCanvas {
class DocumentViewerPage;
}

namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem {

// The viewer page behind a tool input's page: the viewer's input pages
// implement it beside IToolInputPage, so layers made for "the current
// page" find the page's items.
class IToolInputViewerPage
{
public:
    virtual ~IToolInputViewerPage() = default;
    virtual std::shared_ptr<DocumentViewerPage> ViewerPage() const = 0;
};

// The viewer page of an input page (the page itself when it is one), or
// null.
std::shared_ptr<DocumentViewerPage> ToViewerPage(const std::shared_ptr<Services::ToolInteraction::IToolInputPage>& page);

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem
