#pragma once

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariant>

#include "Kv.Shared.Types/Framework/EventConnection.h"
#include "Kv.Shared.Types/Numerics/Angle.h"

#include <memory>
#include <vector>

class QQmlComponent;
class QQmlEngine;
class QQuickItem;

namespace Kestrova::Shared::Canvas::KestrovaCanvas {
class DocumentViewer;
class DocumentViewerViewModel;
} // namespace Kestrova::Shared::Canvas::KestrovaCanvas

namespace Kestrova::Shared::Foundation::Qml {
class ViewModelBridge;
}
namespace Kestrova::Views::Workspace {
class WorkspaceRegionRegistry;
}

namespace Kestrova::Services {
class IDocumentRedactionPreviewLayersOrchestrator;
}

namespace Kestrova::Controls {
class NoteAnnotationToolTipHandler;
}

namespace Kestrova::Patterns {
class MouseTracker;
}

namespace Kestrova::Views::Parts::Document {

class DocumentViewModel;

// The document view's code-behind: makes the markup, hands it one view
// model at a time and feeds the menu's page back into it. With the viewer's
// services it puts a real viewer in the markup's viewer slot, shows the view
// model's document in it and keeps the two in step: the view model's zoom,
// layout, fit, scroll, triggers and view flags go to the viewer here; the
// viewer's zoom and page come back through the markup's commands, its
// layout, scroll offset, viewport and extents here.
class DocumentView final : public QObject
{
    Q_OBJECT

public:
    static const QUrl& ComponentUrl();
    // Shows this view in the workspace's document region.
    static void RegisterRegion(Workspace::WorkspaceRegionRegistry& regions);

    // The markup's errors throw InvalidOperationException with its text.
    explicit DocumentView(QQmlEngine& engine, QObject* parent = nullptr);
    ~DocumentView() override;

    QQuickItem* Root() const { return _root; }
    const std::shared_ptr<DocumentViewModel>& ViewModel() const { return _viewModel; }
    // The old view model's bindings and subscriptions end here; null shows
    // nothing.
    void SetViewModel(std::shared_ptr<DocumentViewModel> viewModel);

    // Once: from now on each view model's document is shown in a real
    // viewer over these services, made for it and put in the slot.
    // Throws ArgumentNullException ("viewerViewModel") and
    // InvalidOperationException for a second call.
    void SetViewerViewModel(std::shared_ptr<Shared::Canvas::KestrovaCanvas::DocumentViewerViewModel> viewerViewModel);
    // The real viewer of the current view model; null without one.
    Shared::Canvas::KestrovaCanvas::DocumentViewer* Viewer() const;

    // The page under a point of the viewer (its own coordinates), 0 off
    // the pages or without a viewer.
    Q_INVOKABLE int pageAt(qreal x, qreal y) const;

private slots:
    void OnPageContextMenuRequested(qreal x, qreal y, int pageNumber);
    void OnFilesDropped(const QVariant& urls, qreal x, qreal y);
    void OnViewerLayoutChanged();

private:
    void ShowViewModelInViewer();
    void OnViewModelPropertyChanged(const QString& name);
    void OnViewerViewportChanged();
    // When the pointer comes onto the viewer: the page under it and its
    // point there, for the page menu, and the canvas model told so.
    void SynchronisePageMenuWithPointer();
    // A document in the viewer gets the window's redaction preview layers;
    // none, or a viewer going, lets them go.
    void OnViewerDocumentChanged(bool hasDocument);
    void ShowImagePreview();
    // The overlays over the viewer get the view model's layers.
    void ShowPointerOverlays();

    std::shared_ptr<DocumentViewModel> _viewModel;
    std::shared_ptr<Shared::Canvas::KestrovaCanvas::DocumentViewerViewModel> _viewerViewModel;
    QPointer<Shared::Canvas::KestrovaCanvas::DocumentViewer> _viewer;
    // The view model's page turn the viewer was last given.
    Shared::Types::Numerics::Angle _boundRotatePages;
    std::vector<Shared::Types::Framework::EventConnection> _viewerBindings;
    // Given this view's viewer while it shows a document.
    std::shared_ptr<Services::IDocumentRedactionPreviewLayersOrchestrator> _redactionPreviewLayers;
    QPointer<Shared::Foundation::Qml::ViewModelBridge> _bridge;
    QPointer<QQuickItem> _root;
    // Asked by each viewer about the moves no tool took.
    std::shared_ptr<Controls::NoteAnnotationToolTipHandler> _noteAnnotationToolTipHandler;
    std::vector<Shared::Types::Framework::EventConnection> _overlayBindings;
    // Where the pointer is over this view: the link read-out shows beside it.
    std::unique_ptr<Patterns::MouseTracker> _pointerTracker;
    // The viewer's placeholder of a dropped picture.
    QPointer<QQmlComponent> _imagePlaceholderTemplate;
};

} // namespace Kestrova::Views::Parts::Document
