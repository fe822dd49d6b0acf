#include "Kv.App/Views/Parts/Document/DocumentView.h"

#include "Kv.App/Services/DocumentRedactionPreviewLayersOrchestrator.h"

#include "Kv.App/Views/Parts/Document/DocumentViewModel.h"
#include "Kv.App/Controls/DocumentViewer/Tools/ViewerAdapters/ShapeToolViewerInput.h"
#include "Kv.App/Controls/DocumentViewer/Utilities/NoteAnnotationToolTip/NoteAnnotationToolTipHandler.h"
#include "Kv.App/Controls/DocumentViewer/Views/ImagePlaceholder/ImagePlaceholderView.h"
#include "Kv.App/Controls/DocumentViewer/Views/NoteAnnotationToolTipView.h"
#include "Kv.App/Controls/DocumentViewer/Views/NoteAnnotationToolTipViewModel.h"
#include "Kv.App/Controls/DocumentViewer/Views/VisualDebuggingToolView.h"
#include "Kv.App/Controls/DocumentViewer/Views/VisualDebuggingToolViewModel.h"
#include "Kv.App/Controls/DocumentViewer/Views/VisualToolIconView.h"
#include "Kv.App/Controls/DocumentViewer/Views/VisualToolIconViewModel.h"

#include "Kv.App/Patterns/MouseTracker.h"
#include "Kv.App/Views/Workspace/WorkspaceView.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewer.h"
#include "Kv.Shared.Canvas.Model/UI/Pointer/ICanvasPointerState.h"
#include "Kv.Shared.Canvas.Model/UI/State/ICanvasModelUI.h"
#include "Kv.Shared.Services/Storage/IFile.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"
#include "Kv.Shared.Services.UI/Extensions/UIFrameworkExtensions.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

#include <cmath>

namespace Kestrova::Views::Parts::Document {

namespace Canvas = Shared::Canvas::KestrovaCanvas;
using Shared::Types::Geometry::Point2D;

const QUrl& DocumentView::ComponentUrl()
{
    static const QUrl url(QStringLiteral("qrc:/Kestrova/App/Views/Parts/Document/DocumentView.qml"));
    return url;
}

void DocumentView::RegisterRegion(Workspace::WorkspaceRegionRegistry& regions)
{
    regions.Register(QStringLiteral("DocumentVM"), ComponentUrl());
}

DocumentView::DocumentView(QQmlEngine& engine, QObject* parent)
    : QObject(parent), _noteAnnotationToolTipHandler(std::make_shared<Controls::NoteAnnotationToolTipHandler>())
{
    Controls::DocViewer::Layers::VisualToolIconView::Register();
    Controls::DocViewer::Layers::VisualDebuggingToolView::Register();
    Controls::DocViewer::Layers::NoteAnnotationToolTipView::Register();
    Controls::ImagePlaceholderView::Register();
    QQmlComponent component(&engine, ComponentUrl());
    QObject* created = component.create();
    _root = qobject_cast<QQuickItem*>(created);
    if (!_root) {
        delete created;
        throw Shared::Diagnostics::InvalidOperationException(component.errorString());
    }
    QQmlEngine::setObjectOwnership(_root, QQmlEngine::CppOwnership);
    connect(_root, SIGNAL(pageContextMenuRequested(qreal, qreal, int)), this,
            SLOT(OnPageContextMenuRequested(qreal, qreal, int)));
    connect(_root, SIGNAL(filesDropped(QVariant, qreal, qreal)), this, SLOT(OnFilesDropped(QVariant, qreal, qreal)));
    _root->setProperty("dropImageTypes", QVariant(DocumentViewModel::SupportedDragNDropImageFileTypes()));
    _pointerTracker = std::make_unique<Patterns::MouseTracker>(_root, _root);
    _imagePlaceholderTemplate = new QQmlComponent(
        &engine, QUrl(QStringLiteral("qrc:/Kestrova/App/Controls/DocumentViewer/Views/ImagePlaceholder/ImagePlaceholderView.qml")),
        this);
}

DocumentView::~DocumentView()
{
    _pointerTracker.reset();
    _viewerBindings.clear();
    if (_redactionPreviewLayers)
        _redactionPreviewLayers->ChangeDocumentViewer(nullptr);
    _overlayBindings.clear();
    // The viewer unloads while its window is still there.
    if (_viewer)
        _viewer->setParentItem(nullptr);
    delete _viewer.data();
    delete _root.data();
    delete _bridge.data();
}

void DocumentView::SetViewerViewModel(std::shared_ptr<Canvas::DocumentViewerViewModel> viewerViewModel)
{
    Shared::Diagnostics::Guard::IsNotNull(viewerViewModel, "viewerViewModel");
    if (_viewerViewModel)
        throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("The document view has its viewer already"));
    _viewerViewModel = std::move(viewerViewModel);
    _root->setProperty("pageLocator", QVariant::fromValue<QObject*>(this));
    ShowViewModelInViewer();
}

Canvas::DocumentViewer* DocumentView::Viewer() const
{
    return _viewer.data();
}

int DocumentView::pageAt(qreal x, qreal y) const
{
    if (!_viewer)
        return 0;
    const auto page = _viewer->GetPageFromDocViewPoint(Point2D(x, y));
    return page ? static_cast<int>(page->PageNumber()) : 0;
}

void DocumentView::SetViewModel(std::shared_ptr<DocumentViewModel> viewModel)
{
    if (viewModel == _viewModel)
        return;
    // The markup lets go of the old bridge before it ends, and with it every
    // subscription to the old view model.
    _root->setProperty("viewModel", QVariant());
    delete _bridge.data();
    _viewerBindings.clear();
    _viewModel = std::move(viewModel);
    if (_viewModel) {
        _viewModel->Activate();
        _bridge = new Shared::Foundation::Qml::ViewModelBridge(_viewModel, this);
        _root->setProperty("viewModel", QVariant::fromValue<QObject*>(_bridge.data()));
    }
    ShowPointerOverlays();
    ShowViewModelInViewer();
    // The shown document takes the keys; the window may not be ready yet, hence the retries.
    if (_viewModel)
        Shared::Types::Async::FireAndForget(::Kestrova::Shared::Services::Extensions::UIFrameworkExtensions::TryFocus(_root),
                                            QStringLiteral("Unable to focus the document view"));
}

void DocumentView::OnViewerDocumentChanged(bool hasDocument)
{
    if (auto gone = std::exchange(_redactionPreviewLayers, nullptr))
        gone->ChangeDocumentViewer(nullptr);
    if (!hasDocument || !_viewer || !_viewModel || !_viewModel->DocumentRedactionPreviewLayersOrchestratorFactory())
        return;
    _redactionPreviewLayers = _viewModel->DocumentRedactionPreviewLayersOrchestratorFactory()();
    if (_redactionPreviewLayers)
        _redactionPreviewLayers->ChangeDocumentViewer(_viewer.data());
}

void DocumentView::ShowViewModelInViewer()
{
    _viewerBindings.clear();
    OnViewerDocumentChanged(false);
    // A viewer shows one document for its life: it stops following the
    // display once the display shows another one, and does not load again
    // once out of the window. Each view model gets a new one.
    if (_viewer) {
        _root->setProperty("viewerItem", QVariant::fromValue<QQuickItem*>(nullptr));
        _viewer->setParentItem(nullptr);
        delete _viewer.data();
    }
    if (!_viewerViewModel || !_viewModel)
        return;
    _viewer = new Canvas::DocumentViewer();
    _boundRotatePages = {};
    _viewer->setObjectName(QStringLiteral("DocumentViewer"));
    _viewer->SetViewModel(_viewerViewModel);
    // The document's own zoom bounds, before any layout: the viewer's
    // narrower default would stop a zoom the document allows.
    _viewer->SetScaleRange(Shared::Types::Numerics::Range<double>(DocumentViewModel::MinScale, DocumentViewModel::MaxScale));
    connect(_viewer, &Canvas::DocumentViewer::documentLayoutChanged, this, &DocumentView::OnViewerLayoutChanged);
    // The view's state first, so the document's layout is built once, and
    // the document before the viewer is in the window and loads.
    OnViewModelPropertyChanged(QString());
    _viewerBindings.push_back(_viewer->DocumentChanged.Subscribe(
        [this](const std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::IContextDocForView>& document) {
            OnViewerDocumentChanged(document != nullptr);
        }));
    const auto& viewed = _viewModel->ViewedDocument();
    _viewer->SetDocument(viewed ? viewed->ViewerDocument() : nullptr);
    _viewerBindings.push_back(
        _viewModel->PropertyChanged.Subscribe([this](const QString& name) { OnViewModelPropertyChanged(name); }));
    _viewerBindings.push_back(_viewer->ViewportChanged.Subscribe([this] { OnViewerViewportChanged(); }));
    // The link under the pointer, as the pan and link tools read it out,
    // shows in the view's link panel.
    _viewerBindings.push_back(_viewer->HyperlinkDestinationChanged.Subscribe([this] {
        if (!_viewModel || !_viewer)
            return;
        // Placed once each time it shows, at the pointer that found the link.
        if (_viewModel->HyperlinkDestination().isEmpty() && !_viewer->HyperlinkDestination().isEmpty())
            _root->setProperty("hyperlinkPointer", _pointerTracker->ContainerCoordinate());
        _viewModel->SetHyperlinkDestination(_viewer->HyperlinkDestination());
    }));
    if (const auto& pointer = _viewModel->PointerState()) {
        _viewerBindings.push_back(pointer->PropertyChanged.Subscribe([this](const QString& name) {
            if (name == QLatin1String("IsOverPage"))
                SynchronisePageMenuWithPointer();
        }));
    }
    // The page a followed link (or the viewer otherwise) asks for, with history.
    _viewerBindings.push_back(_viewer->GotoPage.Subscribe([this](std::uint32_t pageNumber) {
        if (_viewModel)
            _viewModel->CommandChangePageWithHistory.Execute(static_cast<int>(pageNumber));
    }));
    // The page commands open their text editor on this viewer's pages.
    if (const auto& pages = _viewModel->PageActions()) {
        pages->SetViewerPage([viewer = QPointer<Canvas::DocumentViewer>(_viewer)](std::uint32_t pageNumber)
                                 -> std::shared_ptr<Shared::Canvas::Tools::IToolPage> {
            if (!viewer)
                return nullptr;
            return Controls::ViewerShapeToolPage::Create(*viewer, viewer->GetPage(pageNumber));
        });
        // "Select all annotations" and "Select all text" of the page menu select through this viewer.
        pages->SetSelectAllAnnotationsOnPage([viewer = QPointer<Canvas::DocumentViewer>(_viewer)](std::uint32_t pageNumber) {
            if (viewer)
                viewer->SelectAllAnnotationsOnPage(static_cast<std::int32_t>(pageNumber));
        });
        pages->SetSelectAllTextOnPage([viewer = QPointer<Canvas::DocumentViewer>(_viewer)](std::uint32_t pageNumber) {
            if (viewer)
                viewer->SelectAllTextOnPage(static_cast<std::int32_t>(pageNumber));
        });
    }
    // A dropped picture shows on its page while it is prepared.
    _viewer->SetImagePlaceholderViewTemplate(_imagePlaceholderTemplate.data());
    if (const auto& edits = _viewModel->EditActions()) {
        _viewerBindings.push_back(edits->ImagePreviewChanged.Subscribe([this] {
            QMetaObject::invokeMethod(this, [this] { ShowImagePreview(); }, Qt::AutoConnection);
        }));
        ShowImagePreview();
    }
    // The note tooltip hears of the moves no tool took.
    _viewer->SetNoteAnnotToolTip(_noteAnnotationToolTipHandler);
    // The window's features (forms, bookmarks, tool switching) follow this viewer.
    _viewModel->AttachViewerFeatures(_viewer.data());
    // The markup parents it into the slot.
    _root->setProperty("viewerItem", QVariant::fromValue<QQuickItem*>(_viewer.data()));
    // Placed and sized there, the viewer may have fitted its page before the
    // markup's handlers followed it: the fit's zoom is taken over here.
    if (_viewer && _viewModel && std::abs(_viewer->ZoomLevel() - _viewModel->Scale()) > 0.0001)
        _viewModel->SetScale(_viewer->ZoomLevel());
    SynchronisePageMenuWithPointer();
}

void DocumentView::SynchronisePageMenuWithPointer()
{
    if (!_viewModel || !_viewer)
        return;
    const auto& pointer = _viewModel->PointerState();
    if (!pointer || !pointer->IsOverPage())
        return;
    // No page there (no layout yet): the last page and point stay.
    const Point2D at = pointer->DocumentViewerCoordinate();
    const auto page = _viewer->GetPageFromDocViewPoint(at);
    if (!page)
        return;
    const std::uint32_t number = page->PageNumber();
    pointer->SetPageCoordinate(_viewer->TransformDocViewPointToPagePoint(at, number));
    pointer->SetPageNumber(static_cast<int>(number));
    if (const auto& canvasModel = _viewModel->CanvasModelUI())
        canvasModel->SetIsPageContextMenuRefired(true);
}

void DocumentView::ShowPointerOverlays()
{
    using namespace Controls::DocViewer::Layers;
    _overlayBindings.clear();
    auto* icon = _root->findChild<VisualToolIconView*>(QStringLiteral("VisualToolIconView"));
    auto* debugging = _root->findChild<VisualDebuggingToolView*>(QStringLiteral("VisualDebuggingToolView"));
    auto* toolTip = _root->findChild<NoteAnnotationToolTipView*>(QStringLiteral("NoteAnnotationToolTipView"));
    if (!_viewModel) {
        if (icon)
            icon->SetViewModel(nullptr);
        _noteAnnotationToolTipHandler->SetNotifyTooltipOverlay(nullptr);
        return;
    }
    if (icon)
        icon->SetViewModel(_viewModel->VisualToolIconViewModel());
    if (debugging) {
        debugging->SetViewModel(_viewModel->VisualDebuggingToolViewModel());
        const auto showDebugging = [debugging = QPointer<VisualDebuggingToolView>(debugging), this] {
            if (debugging && _viewModel)
                debugging->setVisible(_viewModel->VisualDebuggingToolViewModel() &&
                                      _viewModel->IsVisibleVisualDebuggingTool());
        };
        showDebugging();
        _overlayBindings.push_back(_viewModel->PropertyChanged.Subscribe([showDebugging](const QString& name) {
            if (name.isEmpty() || name == QLatin1String("IsVisibleVisualDebuggingTool"))
                showDebugging();
        }));
    }
    if (toolTip)
        toolTip->SetViewModel(_viewModel->NoteAnnotationToolTipViewModel());
    _noteAnnotationToolTipHandler->SetNotifyTooltipOverlay(_viewModel->NoteAnnotationToolTipViewModel());
}

void DocumentView::OnViewModelPropertyChanged(const QString& name)
{
    if (!_viewer || !_viewModel)
        return;
    const auto& vm = *_viewModel;
    const bool all = name.isEmpty();
    if (all || name == QLatin1String("DocLayoutMode")) {
        // Undefined until the view settings are applied.
        if (vm.GetDocLayoutMode() != DocumentViewModel::DocLayoutMode::Undefined)
            _viewer->SetDocLayoutMode(vm.GetDocLayoutMode());
    }
    if (all || name == QLatin1String("PageFitMode"))
        _viewer->SetFitMode(vm.GetPageFitMode());
    if (all || name == QLatin1String("Scale"))
        _viewer->SetZoomLevel(vm.Scale());
    if (all || name == QLatin1String("IsZoomLocked"))
        _viewer->SetIsZoomLocked(vm.IsZoomLocked());
    if (all || name == QLatin1String("IncludeAnnotations"))
        _viewer->SetIncludeAnnotations(vm.IncludeAnnotations());
    if (all || name == QLatin1String("IsNightMode"))
        _viewer->SetIsNightMode(vm.IsNightMode());
    if (all || name == QLatin1String("HighlightForms"))
        _viewer->SetHighlightForms(vm.HighlightForms());
    if (all || name == QLatin1String("SelectedOverlayMode"))
        _viewer->SetOverlayMode(vm.SelectedOverlayMode());
    if (all || name == QLatin1String("HyperlinkDestination"))
        _viewer->SetHyperlinkDestination(vm.HyperlinkDestination());
    // The viewer turns by every angle it is given: it gets each new one
    // once, and a refresh of every binding turns nothing by itself.
    if ((all || name == QLatin1String("TriggerRotatePages")) && vm.TriggerRotatePages() != _boundRotatePages) {
        _boundRotatePages = vm.TriggerRotatePages();
        _viewer->SetTriggerRotatePages(_boundRotatePages);
    }
    // A view model shown anew brings its offset too: the viewer's new layout
    // starts there, which in a continuous layout is what keeps its page.
    if (all || name == QLatin1String("ScrollOffset")) {
        _viewer->SetScrollOffset(Point2D(vm.ScrollOffset().x(), vm.ScrollOffset().y()));
        // The viewer keeps the offset inside its extent; the view model
        // learns where it ended up.
        const auto shown = _viewer->ScrollOffset();
        if (QPointF(shown.X(), shown.Y()) != vm.ScrollOffset())
            _viewModel->SetScrollOffset(QPointF(shown.X(), shown.Y()));
    }
    // Triggers fire on every notification, equal values too; never on a
    // view model change.
    if (name == QLatin1String("TriggerZoomToFitMode"))
        _viewer->SetTriggerZoomToFitMode(vm.TriggerZoomToFitMode());
    if (name == QLatin1String("TriggerPageNavigation")) {
        const auto& target = vm.TriggerPageNavigation();
        if (target.PageNumber() > 0) {
            std::optional<Point2D> zoomPoint;
            if (target.ZoomPoint())
                zoomPoint = Point2D(target.ZoomPoint()->x(), target.ZoomPoint()->y());
            _viewer->SetTriggerPageNavigation(
                Canvas::PageDestination(target.PageNumber(), target.FitMode(), target.Zoom(), zoomPoint));
        }
    }
}

void DocumentView::ShowImagePreview()
{
    if (!_viewer || !_viewModel || !_viewModel->EditActions())
        return;
    const auto preview = _viewModel->EditActions()->ImagePreview();
    if (!preview) {
        _viewer->SetImagePreview(std::nullopt);
        return;
    }
    const QUrl source = preview->File ? QUrl::fromLocalFile(preview->File->Path()) : QUrl();
    _viewer->SetImagePreview(Canvas::ImagePreview{preview->Page, preview->Bounds, source, preview->Images});
}

// The view model scrolls by the viewport and pages at the extents.
void DocumentView::OnViewerViewportChanged()
{
    if (!_viewer || !_viewModel)
        return;
    const auto viewport = _viewer->ViewportDimension();
    const auto offset = _viewer->ScrollOffset();
    _viewModel->SetViewportDimension(QPointF(viewport.X(), viewport.Y()));
    _viewModel->SetIsHorizontallyScrollable(_viewer->IsHorizontallyScrollable());
    _viewModel->SetIsAtTopExtent(_viewer->IsAtTopExtent());
    _viewModel->SetIsAtBottomExtent(_viewer->IsAtBottomExtent());
    _viewModel->SetScrollOffset(QPointF(offset.X(), offset.Y()));
}

void DocumentView::OnViewerLayoutChanged()
{
    if (!_viewer || !_viewModel)
        return;
    const auto mode = _viewer->DocLayoutMode();
    if (_viewModel->GetDocLayoutMode() != DocumentViewModel::DocLayoutMode::Undefined &&
        _viewModel->GetDocLayoutMode() != mode)
        _viewModel->SetDocLayoutMode(mode);
}

void DocumentView::OnPageContextMenuRequested(qreal x, qreal y, int pageNumber)
{
    if (!_viewModel)
        return;
    // The menu's entries act where it opened: the pointer state holds that
    // page and point, as the viewer keeps them while the pointer moves.
    const auto& pointer = _viewModel->PointerState();
    if (pointer && _viewer && pageNumber > 0) {
        const QPointF at = _root->mapToItem(_viewer, QPointF(x, y));
        pointer->SetPageCoordinate(
            _viewer->TransformDocViewPointToPagePoint(Point2D(at.x(), at.y()), static_cast<std::uint32_t>(pageNumber)));
        pointer->SetPageNumber(pageNumber);
    }
    _viewModel->SetPageContextMenuPageNumber(pageNumber);
}

void DocumentView::OnFilesDropped(const QVariant& urls, qreal x, qreal y)
{
    if (!_viewModel)
        return;
    // The pictures go on the page they were dropped on.
    QVariant page;
    QMetaObject::invokeMethod(_root, "pageAt", Q_RETURN_ARG(QVariant, page), Q_ARG(QVariant, x), Q_ARG(QVariant, y));
    if (page.toInt() <= 0)
        return;
    _viewModel->SetPageContextMenuPageNumber(page.toInt());
    QList<QUrl> files;
    for (const auto& url : urls.toList())
        files.push_back(url.toUrl());
    _viewModel->DropFiles(files);
}

} // namespace Kestrova::Views::Parts::Document
