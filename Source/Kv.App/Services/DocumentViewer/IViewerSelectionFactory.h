#pragma once

#include <memory>

namespace Kestrova::Shared::Canvas::KestrovaCanvas {
class DocumentViewer;
class IFallbackDocumentInputHandler;
class ISelectionService;
} // namespace Kestrova::Shared::Canvas::KestrovaCanvas

namespace Kestrova::Services::DocumentViewer {

// Makes a viewer's selection service (once per shown document) and the
// handler that takes the input no tool takes (once per load).
class IViewerSelectionFactory
{
public:
    virtual ~IViewerSelectionFactory() = default;

    virtual std::shared_ptr<Shared::Canvas::KestrovaCanvas::ISelectionService>
    CreateSelectionService(Shared::Canvas::KestrovaCanvas::DocumentViewer& viewer) = 0;
    virtual std::shared_ptr<Shared::Canvas::KestrovaCanvas::IFallbackDocumentInputHandler> CreateSelectionHandler() = 0;
};

} // namespace Kestrova::Services::DocumentViewer
