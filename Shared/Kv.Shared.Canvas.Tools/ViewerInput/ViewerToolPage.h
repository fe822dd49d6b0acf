#pragma once

// First: the viewer's headers name Services:: relative to the canvas namespaces.
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewer.h"

#include "Kv.Shared.Canvas.Tools/ToolInput.h"

#include <QPointer>

#include <memory>

namespace Kestrova::Shared::Canvas::Tools::ViewerInput {

// The page a stroke is drawn on, over the viewer's page: its document
// page, the data editor of the viewer's document, the display scale and
// rotation, and live layers from the viewer's layer system. Made on the UI
// thread; a commit may hold it on the pool, where only UnignoreAnnotation
// and InvalidateRegion are called, and they go back to the UI thread.
class ViewerToolPage final : public IToolPage
{
public:
    // None without a page, a view model or a document.
    static std::shared_ptr<ViewerToolPage> Create(KestrovaCanvas::DocumentViewer& viewer,
                                                  const std::shared_ptr<KestrovaCanvas::DocumentViewerPage>& page);

    // None once the viewer dropped the page.
    std::shared_ptr<KestrovaCanvas::DocumentViewerPage> ViewerPage() const { return _page.lock(); }

    std::shared_ptr<Document::IPage> DocumentPage() const override { return _documentPage; }
    std::shared_ptr<Canvas::Model::Data::ContextDoc::IDataEditor> DataEditor() const override;
    double Scale() const override;
    double RotationDegrees() const override;
    // The viewer page's; true once the page is gone.
    bool IncludeAnnotations() const override;
    Types::Geometry::Matrix2D PageToViewer() const override;
    std::shared_ptr<IInkLiveLayer> CreateLiveLayer(float opacity, bool isHighlightMode) override;
    void IgnoreAnnotation(const QString& id) override;
    void UnignoreAnnotation(const QString& id) override;
    void InvalidateRegion(const Types::Geometry::Rectangle2D& region) override;

private:
    ViewerToolPage(KestrovaCanvas::DocumentViewer& viewer, const std::shared_ptr<KestrovaCanvas::DocumentViewerPage>& page);

    QPointer<KestrovaCanvas::DocumentViewer> _viewer;
    // Weak: the viewer owns its pages, and a commit on the pool must not
    // be the one to destroy a page's items.
    std::weak_ptr<KestrovaCanvas::DocumentViewerPage> _page;
    std::shared_ptr<Document::IPage> _documentPage;
    std::shared_ptr<Canvas::Model::Data::ContextDoc::IContextDocForView> _document;
    std::shared_ptr<KestrovaCanvas::VisualLayerSystem::IVisualLayerManagerFactoryService> _layerFactory;
    std::shared_ptr<Canvas::Services::ToolInteraction::IToolInteractionService> _tiService;
    std::shared_ptr<Shared::Services::Threading::IThreadDispatcher> _dispatcher;
};

} // namespace Kestrova::Shared::Canvas::Tools::ViewerInput
