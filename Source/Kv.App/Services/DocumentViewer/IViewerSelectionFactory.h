#pragma once

#include <memory>

namespace Kestrova::Shared::Canvas::KestrovaCanvas {
class DocumentViewer;
class ISelectionService;
} // namespace Kestrova::Shared::Canvas::KestrovaCanvas

namespace Kestrova::Services::DocumentViewer {

// Makes a viewer's selection service (once per shown document). The input
// no tool takes goes to the viewer's own fallback handler.
class IViewerSelectionFactory
{
public:
    virtual ~IViewerSelectionFactory() = default;

    virtual std::shared_ptr<Shared::Canvas::KestrovaCanvas::ISelectionService>
    CreateSelectionService(Shared::Canvas::KestrovaCanvas::DocumentViewer& viewer) = 0;
};

} // namespace Kestrova::Services::DocumentViewer
