/*
 * Shows a document's pages in a layout that scrolls and zooms, and keeps the host display, the
 * current tool and the marks on the pages in step with it. Entering a window, a new document, a
 * ready loading state and a DPI change lead to the same rebuild, which replaces the pages and then
 * the layout. The layout reports its viewport back, and an internal-change flag keeps that report
 * from returning to it. Zoom and scroll offset include the DPI factor, which is divided out for
 * the layout. Posted work tests a shared alive flag before touching the viewer.
 */
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewer.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/IImagePreviewPresenter.h"
#include "Kv.Shared.Canvas/Services/Image/ImageService.h"

#include "Kv.Shared.Canvas/Extensions/ShapeExtensions.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerPageSegmentCache.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/Layouts/DocumentViewerGridLayout.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/Layouts/DocumentViewerSingleLayout.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/Layouts/DocumentViewerStackLayout.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/PenInputRouter.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/Managers/InvertLayerOnDocumentViewerManager.h"
#include "Kv.Shared.Canvas/Services/ToolInteraction/IToolInteractionService.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/GatedDataEditor.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/IContextDocForView.h"
#include "Kv.Shared.Canvas.Model/UI/State/ICanvasModelUI.h"
#include "Kv.Shared.Canvas.Tools.Model/KvPdfTool.h"
#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Diagnostics/NotSupportedException.h"
#include "Kv.Shared.Document/AnnotationQuery.h"
#include "Kv.Shared.Document/Annotations/IDocumentAnnotation.h"
#include "Kv.Shared.Document/DocumentExtensions.h"
#include "Kv.Shared.Document/Elements/IDocumentElement.h"
#include "Kv.Shared.Document/Elements/ITextElement.h"
#include "Kv.Shared.Document/Text/TextSelectionAccumulator.h"
#include "Kv.Shared.Types/Geometry/Line2D.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Document/Markup/IDocumentMarkup.h"
#include "Kv.Shared.Services/Keyboard/IKeyboardManagerDefaultFocusControl.h"
#include "Kv.Shared.Services/Threading/IThreadDispatcher.h"
#include "Kv.Shared.Types/Async/Delay.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Disposable/DisposableAction.h"
#include "Kv.Shared.Types/Framework/Held.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QScreen>
#include <QStyleHints>
#include <QTouchEvent>

#include <algorithm>
#include <cmath>
#include <utility>

namespace Kestrova::Shared::Canvas::KestrovaCanvas {

using Diagnostics::Logging::Logger;
using Model::Data::DocLoadingState;
using Tools::Model::KvPdfToolType;
using Types::Geometry::Point2D;
using Types::Geometry::Rectangle2D;
using Types::Numerics::Angle;
namespace Enums = Kestrova::Shared::Document::Enumerations;

namespace {

// The handle of a mark that is not there.
class EmptyHandle final : public Types::IDisposable
{
public:
    void Dispose() override {}
};

// A plain filled rectangle.
class RectangleItem final : public QQuickItem
{
public:
    explicit RectangleItem(QColor fill) : _fill(fill) { setFlag(ItemHasContents, true); }
    QColor Fill() const { return _fill; }

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;

private:
    QColor _fill;
};

} // namespace
} // namespace Kestrova::Shared::Canvas::KestrovaCanvas

#include <QSGSimpleRectNode>

namespace Kestrova::Shared::Canvas::KestrovaCanvas {
namespace {

// Qt passes back the node returned last time, or null on the first paint, so one node is made and
// then reused. The scene graph owns it. Size and colour are written on each call, because the item
// may have been resized since.
QSGNode* RectangleItem::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    auto* node = static_cast<QSGSimpleRectNode*>(old);
    if (!node)
        node = new QSGSimpleRectNode();
    node->setRect(boundingRect());
    node->setColor(_fill);
    return node;
}

} // namespace

PageDestination::PageDestination(std::uint32_t pageNumber, PageFitMode fitMode, std::optional<double> zoom,
                                 std::optional<Types::Geometry::Point2D> zoomPoint)
    : _pageNumber(pageNumber), _fitMode(fitMode), _zoomPoint(zoomPoint)
{
    if (pageNumber < 1)
        throw Diagnostics::ArgumentException(QStringLiteral("pageNumber must be greater than 0"),
                                             QStringLiteral("pageNumber"));
    // A zoom of zero or less counts as not given: _zoom stays empty, and SetTriggerPageNavigation
    // then keeps the layout's current scale.
    if (zoom && *zoom > 0)
        _zoom = zoom;
}

// What the pages need of the viewer; outlives it safely.
class DocumentViewer::PageHost final : public IDocumentViewerPageHost
{
public:
    // The pointer clears itself when the viewer is destroyed, and each call below tests it, so a
    // page that is kept alive longer gets empty answers or does nothing.
    explicit PageHost(DocumentViewer* viewer) : _viewer(viewer) {}

    bool HasLayout() const override { return _viewer && _viewer->_docLayout; }
    void Attach(QQuickItem* element, std::uint32_t pageNumber, Point2D offset) override
    {
        if (_viewer)
            _viewer->Attach(element, pageNumber, offset);
    }
    void Detach(QQuickItem* element, std::uint32_t pageNumber) override
    {
        if (_viewer)
            _viewer->Detach(element, pageNumber);
    }
    bool IsZoomLocked() const override { return _viewer && _viewer->_isZoomLocked; }
    ElementList CutElements() const override
    {
        if (!_viewer || !_viewer->_viewModel || !_viewer->_viewModel->ClipboardService())
            return {};
        return _viewer->_viewModel->ClipboardService()->CutElements().value_or(ElementList());
    }
    void ClearClipboard() override
    {
        if (_viewer && _viewer->_viewModel && _viewer->_viewModel->ClipboardService())
            _viewer->_viewModel->ClipboardService()->Clear();
    }
    void LinksChanged() override
    {
        // Changed links need a rebuild: without it, pages that already have their marks are
        // skipped.
        if (_viewer)
            _viewer->CreateLinkAnnotationHighlight(true);
    }
    void SetPointerInVisibleArea(bool isInside) override
    {
        if (_viewer && _viewer->_viewModel && _viewer->_viewModel->PointerInVisibleArea())
            _viewer->_viewModel->PointerInVisibleArea()(isInside);
    }
    std::shared_ptr<const ITestScenarioPageBorders> TestScenarioPageBorders() const override
    {
        return _viewer && _viewer->_viewModel ? _viewer->_viewModel->TestScenarioPageBorders() : nullptr;
    }

private:
    QPointer<DocumentViewer> _viewer;
};

DocumentViewer::DocumentViewer(QQuickItem* parent)
    : QQuickItem(parent), _pageHost(std::make_shared<PageHost>(this)),
      _delay([](std::chrono::milliseconds ms) { return Types::Async::Delay(ms); })
{
    setAcceptedMouseButtons(Qt::AllButtons);
    // The tools see a mouse press on a page before the scroll view does.
    setFiltersChildMouseEvents(true);
    setAcceptHoverEvents(true);
    setAcceptTouchEvents(true);
    setFlag(ItemIsFocusScope, true);
    setClip(true);
    // The default template: one content host filling the viewer.
    _content = new QQuickItem(this);
    _content->setObjectName(QString::fromLatin1(PART_Content));
    _longPress.setSingleShot(true);
    connect(&_longPress, &QTimer::timeout, this, &DocumentViewer::OnLongPressTimeout);
}

// The alive flag is cleared first, so posted lambdas and coroutines that still hold it find the
// viewer gone. The layout goes before the pages, as in a rebuild. By the time a page is disposed
// the layout pointer is empty, and a Detach call that comes back through PageHost does nothing.
DocumentViewer::~DocumentViewer()
{
    *_alive = false;
    if (_operation)
        _operation->request_stop();
    DisposeImagePreview();
    _searchHighlight.reset();
    _linkHighlights.clear();
    _searchHitMarks.clear();
    if (_docLayout) {
        _viewportChanged.Disconnect();
        _docLayout->Dispose();
        _docLayout.reset();
    }
    DisposePages();
}

// Needed before the viewer enters a window, since OnLoaded does nothing without a view model. The
// dispatcher is kept beside it; where it is null, work meant for the UI queue is dropped.
void DocumentViewer::SetViewModel(std::shared_ptr<DocumentViewerViewModel> value)
{
    _viewModel = std::move(value);
    _threadDispatcher = _viewModel ? _viewModel->ThreadDispatcher() : nullptr;
}

void DocumentViewer::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    if (change != ItemSceneChange)
        return;
    // An unload is final: _wasUnloaded bars another load, so moving the item into a second window
    // does not bring it back to life. value.window is null when the item leaves its scene.
    if (value.window && !_isLoaded && !_wasUnloaded)
        OnLoaded();
    else if (!value.window && _isLoaded)
        OnUnloaded();
}

void DocumentViewer::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    LayoutSizeChanged();
}

// Runs on a resize and again from CreateLayout, because the grid and the layout may not exist yet
// when the viewer gets its size.
void DocumentViewer::LayoutSizeChanged()
{
    const QSizeF size(width(), height());
    if (_content)
        _content->setSize(size);
    if (_dvGrid)
        _dvGrid->setSize(size);
    if (_docLayout && _docLayout->View())
        _docLayout->View()->setSize(size);
}

// ---- Load and unload -------------------------------------------------------

void DocumentViewer::OnLoaded()
{
    if (!_viewModel)
        return;
    _parentDisplay = _viewModel->Display();
    // Qt's device pixel ratio is the platform's logical DPI over 96.
    const double dpi = window() ? 96.0 * window()->devicePixelRatio() : 96.0;
    // A device pixel ratio of 1.5 gives a DPI of 144 and a factor of 1.5. Pages and layouts take
    // the factor when they are made, so a change needs a rebuild, which OnDpiChanged starts.
    _dpi = dpi;
    _dpiScaleFactor = dpi / 96.0;
    // Pen input reaches items only through the window's router.
    PenInputRouter::For(window());
    // A device pixel ratio change is a DPI change here: a move to another screen,
    // or the current screen's own DPI changing.
    if (window()) {
        // On another screen the DPI hooks have to move too, before the DPI itself is compared. The
        // viewer is the connection's context, so Qt drops the handler when the viewer is
        // destroyed.
        connect(window(), &QWindow::screenChanged, this, [this](QScreen* screen) {
            if (!screen || !window())
                return;
            FollowScreenDpi(screen);
            OnDpiChanged();
        });
        FollowScreenDpi(window()->screen());
    }

    _visualLayerOrchestrator =
        VisualLayerSystem::VisualLayerOrchestrator::Create(_viewModel->FeatureFlags(), _viewModel->TextInputUIContainer());

    _loadHooks.push_back(_viewModel->ClipboardService()->ClipboardContentsChanged.Subscribe([this] {
        UpdateCutAnnotations(_viewModel->ClipboardService()->CutElements());
    }));

    _fallbackInputHandler = _viewModel->SelectionHandlerFactory()();
    if (_fallbackInputHandler) {
        _loadHooks.push_back(_fallbackInputHandler->GotoPage.Subscribe([this](std::uint32_t page) { GotoPage.Raise(page); }));
        _loadHooks.push_back(_fallbackInputHandler->GoToPageArea.Subscribe(
            [this](std::uint32_t page, Rectangle2D area) { GotoPageDestinationArea(page, area); }));
        _loadHooks.push_back(_fallbackInputHandler->WidgetTapped.Subscribe(
            [this](const std::shared_ptr<DocumentViewerPage>& page,
                   const std::shared_ptr<ViewerDoc::Annotations::IDocumentWidget>& widget) { WidgetTapped.Raise(page, widget); }));
    }

    _loadHooks.push_back(_parentDisplay->PropertyChanged.Subscribe([this](const QString& name) { OnDisplayPropertyChanged(name); }));
    _loadHooks.push_back(_parentDisplay->FocusPageNumberChanged.Subscribe(
        [this](std::uint32_t page) { OnFocusPageNumberChanged(page); }));

    _internalChange = true;
    _mostVisiblePageNumber = _parentDisplay->ActivePageNumber();
    _internalChange = false;

    // Set before the rebuild, because OnMostVisiblePageNumberChanged ignores changes until the
    // viewer is loaded. A document set earlier was stored but not laid out, so it gets its layout
    // now.
    _isLoaded = true;
    if (_document && _document->GetPages())
        RebuildLayout();

    CreateDialInputDeviceMenuItems();
    // Chosen once by hand, since the subscriptions below report later changes alone.
    SetTool();

    _loadHooks.push_back(_viewModel->CanvasModelUI()->PropertyChanged.Subscribe([this](const QString& name) {
        if (name == QLatin1String("CurrentTool"))
            SetTool();
    }));
    _loadHooks.push_back(_viewModel->CanvasSettings()->UseLegacyInkChanged.Subscribe([this] { SetTool(); }));
}

// Order matters on the way out: the waiting rebuild is stopped, then what works on the layout is
// disposed, then the layout, then the pages it arranged. The hooks are released before the
// display's search state is cleared, so those changes do not come back here as property changes.
void DocumentViewer::OnUnloaded()
{
    _isLoaded = false;
    _wasUnloaded = true;
    if (_operation)
        _operation->request_stop();
    if (_selectionService) {
        _selectionService->Dispose();
        _selectionService.reset();
    }
    DisposeDialInputDevice();
    RemoveInvertLayer();
    DisposeLayout();
    DisposePages();
    if (window())
        disconnect(window(), nullptr, this, nullptr);
    disconnect(_screenDpiHook);
    disconnect(_screenScaleHook);
    _loadHooks.clear();
    // The matches are of this document: another one shown here has none.
    if (_parentDisplay) {
        _parentDisplay->SetSearchHighlight(std::nullopt);
        _parentDisplay->SetSearchHits({});
    }
    _searchHighlight.reset();
    _searchHitMarks.clear();
    _documentHooks.clear();
    _toolRecordHook.Disconnect();
    _fallbackInputHandler.reset();
    _documentProperty.reset();
    _document.reset();
}

// ---- Document and rebuild --------------------------------------------------

void DocumentViewer::SetDocument(std::shared_ptr<IContextDocForView> value)
{
    if (value == _documentProperty)
        return;
    auto old = std::exchange(_documentProperty, std::move(value));
    OnDocumentChanged(old, _documentProperty);
}

// What is tied to the old document goes first: its event hooks, so that it cannot start a rebuild
// any more, and the selection service, which is made anew. The new service gets the current scale
// at once, because SetZoomLevel reports changes alone. A null document takes the same path, and
// its rebuild ends without pages or a layout.
void DocumentViewer::OnDocumentChanged(const std::shared_ptr<IContextDocForView>& oldValue,
                                       const std::shared_ptr<IContextDocForView>& newValue)
{
    Q_UNUSED(oldValue);
    _documentHooks.clear();
    if (_selectionService) {
        _selectionService->Dispose();
        _selectionService.reset();
    }
    if (_viewModel && !_viewModel->IsDisposed()) {
        _selectionService = _viewModel->SelectionServiceFactory()(*this);
        if (_selectionService)
            _selectionService->SetScale(_zoomLevel / _dpiScaleFactor);
    }
    DocumentChanged.Raise(newValue);
    if (_viewModel)
        _viewModel->KeyboardShortcutManager()->SetDefaultFocusControl(this);

    // The old document's rebuild, if one waits, is not wanted any more.
    if (_operation)
        _operation->request_stop();
    _document = newValue;
    if (newValue) {
        // The handler is not run at once with the current state: a ready
        // document is rebuilt below, once.
        IContextDocForView* raw = newValue.get();
        // raw serves to compare identity and is not dereferenced. A shared pointer captured in the
        // document's own event would keep the document alive through itself.
        _documentHooks.push_back(newValue->LoadingState().Changed.Subscribe(
            [this, raw](Model::Data::ContextDoc::ContextDoc* const&,
                        const Foundation::Collections::ValueChangedEventArgs<DocLoadingState>& e) {
                OnLoadingStateChanged(raw, e.NewValue());
            }));
        _documentHooks.push_back(newValue->DocLayoutModified.Subscribe([this, raw] {
            OnLoadingStateChanged(raw, DocLoadingState::Ready);
        }));
        // A failed edit keeps the pages and just asks the layout to update. The alive flag and the
        // layout are tested when the posted call runs, as both can change while it waits.
        _documentHooks.push_back(newValue->EditorCommandFailed.Subscribe([this](const auto&) {
            auto alive = _alive;
            if (_threadDispatcher)
                _threadDispatcher->FireOnUIAndForget(
                    [this, alive] {
                        if (*alive && _docLayout)
                            _docLayout->Update();
                    },
                    Shared::Services::Threading::UIPriority::Normal, false);
        }));
    }
    if (_isLoaded)
        RebuildLayout();
}

// The answer comes later on the UI thread. By then the viewer may be gone or show another
// document, so the alive flag is tested before any member is read, and the document that raised
// the event is compared with the current one. States other than Ready need no answer.
void DocumentViewer::OnLoadingStateChanged(IContextDocForView* document, DocLoadingState state)
{
    if (state != DocLoadingState::Ready || !_threadDispatcher)
        return;
    auto alive = _alive;
    _threadDispatcher->FireOnUIAndForget(
        [this, alive, document] {
            if (!*alive)
                return;
            if (_document.get() != document)
                return;
            if (_isLoaded)
                RebuildLayout();
        },
        Shared::Services::Threading::UIPriority::Normal, true);
}

void DocumentViewer::RebuildLayout()
{
    Types::Async::FireAndForget(RebuildLayoutAsync(), QStringLiteral("Document Viewer failed to rebuild its layout"));
}

// The old layout and pages go at once and new pages are made, but the new layout waits for a lock.
// When a second call arrives during that wait, it stops the first one's token: the first leaves
// after the wait, and the second builds the layout over the page set it made itself.
Types::Async::SharedTask<> DocumentViewer::RebuildLayoutAsync()
{
    DisposeLayout();
    DisposePages();
    CreatePages();
    CreateLinkAnnotationHighlight(true);
    UpdateSearchHits(true);

    // Only the latest rebuild creates a layout.
    if (_operation)
        _operation->request_stop();
    // The local copy keeps this call's own stop source, as _operation points to the next call's
    // source once another rebuild begins.
    auto operation = std::make_shared<std::stop_source>();
    _operation = operation;
    auto alive = _alive;
    auto releaser = co_await _updateLocker.Lock(operation->get_token());
    // *alive has to be the first test: the viewer may be destroyed during the wait, and the flag,
    // held by this coroutine, outlives it. A lock that was not obtained ends the call as well.
    if (!*alive || operation->stop_requested() || !releaser.IsHeld())
        co_return;
    // An earlier layout made while this rebuild waited goes first.
    DisposeLayout();
    CreateLayout();
}

void DocumentViewer::CreatePages()
{
    if (!_document) {
        Logger::AsWarning(QStringLiteral("Document is null")).Write();
        return;
    }
    if (!_pages.empty())
        throw Diagnostics::InvalidOperationException(QStringLiteral("Pages must be disposed before creating a new set."));
    // The zoom range includes the DPI factor, the pages' scale does not: a minimum of 0.5 at a
    // factor of 2 gives 0.25.
    const double minScale = _scaleRange.Min() / _dpiScaleFactor;
    const auto maxSegmentSize =
        DocumentViewerPageSegmentCache::MaxSegmentSize(DocumentViewerPageSegment::DefaultMaximumBitmapSize, _dpiScaleFactor);
    const auto pages = _document->GetPages();
    if (!pages)
        return;
    const auto inkProvider = _tool ? Types::Framework::Held(_tool)->InkProvider() : nullptr;
    for (const auto& page : *pages) {
        auto viewerPage = DocumentViewerPage::Create(_threadDispatcher, _viewModel->InkCanvasProvider(), _pageHost, page,
                                                     minScale, _dpiScaleFactor, maxSegmentSize);
        viewerPage->SetIncludeAnnotations(_includeAnnotations);
        viewerPage->SetHighlightForms(_highlightForms);
        viewerPage->SetOverlayMode(_overlayMode);
        // The invert layer cannot invert what lies behind it here: the
        // pages draw inverted themselves while it exists.
        viewerPage->SetInvertColor(_isNightMode);
        viewerPage->SetInkProvider(inkProvider);
        AttachInkManager(viewerPage);
        _pageHooks.push_back(viewerPage->Rendered.Subscribe([this] {
            if (_parentDisplay)
                _parentDisplay->RenderOccurred();
        }));
        _pageHooks.push_back(viewerPage->StateChanged.Subscribe(
            [this](const std::shared_ptr<DocumentViewerPage>& p, PageRenderMode mode) { PageStateChanged.Raise(p->Page(), mode); }));
        _pages.push_back(std::move(viewerPage));
    }
}

// The ink manager is optional: without a factory the page has none, and a factory that throws is
// logged while the page stays in the set.
void DocumentViewer::AttachInkManager(const std::shared_ptr<DocumentViewerPage>& page)
{
    const auto& factory = _viewModel->InkManagerFactory();
    if (!factory)
        return;
    std::shared_ptr<Model::Data::ContextDoc::IDataEditor> editor;
    // The editor pointer shares ownership with the document, so whoever keeps the editor keeps the
    // whole document alive. The editor itself gets no second owner.
    if (_document)
        editor = std::shared_ptr<Model::Data::ContextDoc::IDataEditor>(_document, &_document->DataEditor());
    // A page that cannot ink still shows.
    try {
        page->SetInkManager(factory(std::move(editor), page));
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("Creating a page's ink manager"));
    }
}

// The hooks go first, so a page being disposed cannot report a render or a state change to the
// viewer.
void DocumentViewer::DisposePages()
{
    _pageHooks.clear();
    for (const auto& page : _pages)
        page->Dispose();
    _pages.clear();
}

// Single, Double and Cover share one paged class, while their continuous forms use a stack or a
// grid. The cover modes differ from the double ones in a single argument, 1 instead of 0. A mode
// outside the list throws rather than falling back to some default.
std::shared_ptr<IDocumentViewerLayout> DocumentViewer::ChooseLayout() const
{
    using Layouts::DocumentViewerGridLayout;
    using Layouts::DocumentViewerSingleLayout;
    using Layouts::DocumentViewerStackLayout;
    const auto vdt = _viewModel->VisualDebuggingToolService();
    const auto ti = _viewModel->ToolInteractionService();
    const auto pointer = _viewModel->PointerState();
    const auto settings = _viewModel->CanvasSettings();
    switch (_docLayoutMode) {
    case Enums::DocLayoutMode::Single:
        return std::make_shared<DocumentViewerSingleLayout>(vdt, ti, pointer, settings, 1, Spacing, 0);
    case Enums::DocLayoutMode::SingleContinuous:
        return std::make_shared<DocumentViewerStackLayout>(vdt, ti, pointer, Spacing, false, false, false);
    case Enums::DocLayoutMode::Double:
        return std::make_shared<DocumentViewerSingleLayout>(vdt, ti, pointer, settings, 2, Spacing, 0);
    case Enums::DocLayoutMode::DoubleContinuous:
        return std::make_shared<DocumentViewerGridLayout>(vdt, ti, pointer, 2, Spacing, false, 0, false);
    case Enums::DocLayoutMode::Cover:
        return std::make_shared<DocumentViewerSingleLayout>(vdt, ti, pointer, settings, 2, Spacing, 1);
    case Enums::DocLayoutMode::CoverContinuous:
        return std::make_shared<DocumentViewerGridLayout>(vdt, ti, pointer, 2, Spacing, false, 1, false);
    default:
        throw Diagnostics::NotSupportedException(
            QStringLiteral("Unsupported DocLayoutMode %1").arg(static_cast<int>(_docLayoutMode)));
    }
}

// Builds a layout for the pages already made and puts the view back where it was. The layout first
// gets its limits, thresholds, rotation and view size, then Apply gives it pages, fit mode and
// scale. After that it is stored, subscribed to, put into the item tree and sent to the page. A
// missing document, view model or content host ends the call quietly, but a layout still in place
// is an error.
void DocumentViewer::CreateLayout()
{
    if (!_content || !_document || !_document->GetPages() || !_viewModel)
        return;
    if (_docLayout)
        throw Diagnostics::InvalidOperationException(QStringLiteral("Previous layout must be disposed before creating a new one."));

    auto layout = ChooseLayout();
    const double dpi = _dpiScaleFactor;
    // low can end above high, for instance when the largest zoom divided by the DPI factor is
    // under MinScrollerZoomFactor, and the two are then swapped to keep the range ordered. A range
    // of 0.5 to 8 at a factor of 2 becomes 0.25 to 4, if the scroller's own minimum allows it.
    double low = std::max(_scaleRange.Min() / dpi, MinScrollerZoomFactor);
    double high = _scaleRange.Max() / dpi;
    if (low > high)
        std::swap(low, high);
    layout->SetScaleRange(Types::Numerics::Range<double>(low, high));
    layout->SetIntermediateThreshold(_intermediateThreshold);
    layout->SetDisposalThreshold(_disposalThreshold);
    layout->SetCoveredLeft(_coveredLeft);

    if (_pages.empty()) {
        Logger::AsWarning(QStringLiteral("DocumentViewer is creating a new layout with no pages.")).Write();
        layout->Dispose();
        return;
    }
    DocumentViewerPages pages(_pages.begin(), _pages.end());
    const auto count = static_cast<std::uint32_t>(_pages.size());
    const std::uint32_t active = _parentDisplay ? _parentDisplay->ActivePageNumber() : 1;
    // The display's page can lie outside this document: with 10 pages, 0 becomes 1 and 12 becomes
    // 10. An empty set was turned away above, since clamp needs an upper bound of at least 1.
    const std::uint32_t page = std::clamp<std::uint32_t>(active, 1, count);

    if (_rotation.Radians() != 0)
        layout->SetRotation(_rotation);
    layout->View()->setSize(QSizeF(width(), height()));
    layout->Apply(std::move(pages), _fitMode, _zoomLevel / dpi);
    _docLayout = std::move(layout);
    // Subscribed after Apply, so that a viewport change raised while the pages are applied cannot
    // overwrite the zoom and scroll offset restored below.
    _viewportChanged = _docLayout->ViewportChanged.Subscribe([this](const ViewportChangedEventArgs& e) { OnViewportChanged(e); });

    _dvGrid = new QQuickItem(_content);
    _dvGrid->setObjectName(QStringLiteral("dvGrid"));
    _docLayout->View()->setParentItem(_dvGrid);
    LayoutSizeChanged();

    // A view at zoom 1 with no scroll goes to the page by fit mode. Any other keeps its zoom and
    // offset, both divided by the DPI factor.
    if (std::abs(_zoomLevel - 1.0) <= 0.000001 && _scrollOffset.X() / dpi == 0 && _scrollOffset.Y() / dpi == 0)
        _docLayout->Goto(page, _fitMode, false);
    else
        _docLayout->Goto(page, _zoomLevel / dpi, Point2D(0, 0), Point2D(_scrollOffset.X() / dpi, _scrollOffset.Y() / dpi),
                         false);
    _docLayout->SetIsZoomLocked(_isZoomLocked);

    // The orchestrator needs the finished grid and layout, and AddInvertLayer asks the
    // orchestrator whether it is ready, so night mode comes last.
    if (_visualLayerOrchestrator)
        _visualLayerOrchestrator->SetCurrentState(_viewModel->VisualLayerManagerFactoryService(),
                                                  _viewModel->ToolInteractionService(), this, _dvGrid, _docLayout);
    DocumentLayoutChanged.Raise();
    emit documentLayoutChanged();
    if (_isNightMode)
        AddInvertLayer();
    else
        RemoveInvertLayer();
}

// The viewport hook goes first, so disposal cannot write the state of a layout being taken down
// into the viewer. The view leaves the grid before the layout is disposed and the grid deleted. A
// second call finds no layout and returns, which RebuildLayoutAsync relies on when it calls this
// twice.
void DocumentViewer::DisposeLayout()
{
    if (!_docLayout)
        return;
    _viewportChanged.Disconnect();
    if (_docLayout->View())
        _docLayout->View()->setParentItem(nullptr);
    _docLayout->Dispose();
    _docLayout.reset();
    if (_dvGrid)
        delete _dvGrid.data();
    DisposeImagePreview();
}

// Takes the layout's state over, multiplied by the DPI factor: a layout scale of 1 at a factor of
// 1.5 is a zoom of 1.5. With _internalChange set, SetZoomLevel still tells the tool, the selection
// service and the subscribers, but does not send the scale back to the layout.
void DocumentViewer::OnViewportChanged(const ViewportChangedEventArgs& e)
{
    const double dpi = _dpiScaleFactor;
    _internalChange = true;
    SetZoomLevel(e.Scale * dpi);
    _scrollOffset = Point2D(e.Viewport.MinX() * dpi, e.Viewport.MinY() * dpi);
    if (_docLayout) {
        const auto old = _mostVisiblePageNumber;
        // The visible pages are read before the page number is compared, because
        // OnMostVisiblePageNumberChanged marks links on the pages found in _visiblePages.
        _visiblePages = _docLayout->VisiblePages();
        _fitMode = _docLayout->FitMode();
        _mostVisiblePageNumber = _docLayout->MostVisiblePageNumber();
        if (old != _mostVisiblePageNumber)
            OnMostVisiblePageNumberChanged(old, _mostVisiblePageNumber);
        _isHorizontallyScrollable = _docLayout->IsHorizontallyScrollable();
        _isAtBottomExtent = _docLayout->IsAtBottomExtent();
        _isAtTopExtent = _docLayout->IsAtTopExtent();
        const auto viewport = _docLayout->Viewport();
        _viewportDimension = viewport.IsValid()
                                 ? Point2D(static_cast<double>(viewport.Width()) * dpi, static_cast<double>(viewport.Height()) * dpi)
                                 : Point2D(0, 0);
    }
    _internalChange = false;
    UpdateSearchHits(false);
    ViewportChanged.Raise();
}

// ---- Properties that drive the layout --------------------------------------

void DocumentViewer::SetScaleRange(Types::Numerics::Range<double> value)
{
    _scaleRange = value;
    if (!_docLayout)
        return;
    double low = std::max(value.Min() / _dpiScaleFactor, MinScrollerZoomFactor);
    double high = value.Max() / _dpiScaleFactor;
    if (low > high)
        std::swap(low, high);
    _docLayout->SetScaleRange(Types::Numerics::Range<double>(low, high));
}

// A zoom set from outside is passed on to the layout, one that the layout reported is not. The
// selection service and the tool get the scale without the DPI factor, subscribers get the full
// zoom. Steps of 0.001 or less are ignored, so 1.0005 after 1 changes nothing.
void DocumentViewer::SetZoomLevel(double value)
{
    // The layout's echo of a zoom would otherwise loop back.
    if (std::abs(value - _zoomLevel) <= 0.001)
        return;
    _zoomLevel = value;
    const double scale = value / _dpiScaleFactor;
    if (_selectionService)
        _selectionService->SetScale(scale);
    if (_tool)
        Types::Framework::Held(_tool)->SetScale(scale);
    ZoomLevelChanged.Raise(_zoomLevel);
    emit zoomLevelChanged(_zoomLevel);
    if (!_internalChange && _docLayout)
        _docLayout->SetScale(scale);
}

void DocumentViewer::SetIsZoomLocked(bool value)
{
    _isZoomLocked = value;
    if (_docLayout)
        _docLayout->SetIsZoomLocked(value);
}

void DocumentViewer::SetMostVisiblePageNumber(std::uint32_t value)
{
    if (value == _mostVisiblePageNumber)
        return;
    const auto old = std::exchange(_mostVisiblePageNumber, value);
    emit mostVisiblePageNumberChanged(value);
    OnMostVisiblePageNumberChanged(old, value);
}

// A change under _internalChange counts as the layout's own: new pages in view get their link
// marks, and the display learns the page unless a focus request is under way. Any other change is
// logged as an error and then followed. An out-of-range number goes back through
// SetMostVisiblePageNumber clamped, so 12 in a 10-page document becomes 10 on a second pass; a
// valid one navigates and raises PageChanged.
void DocumentViewer::OnMostVisiblePageNumberChanged(std::uint32_t oldValue, std::uint32_t newValue)
{
    if (!_isLoaded)
        return;
    if (_internalChange) {
        CreateLinkAnnotationHighlight(false);
        if (!_ignoreMostVisiblePageNumberChanges && _parentDisplay)
            _parentDisplay->SetActivePageNumber(_mostVisiblePageNumber, false);
        return;
    }
    Logger::AsError(QStringLiteral("Document Viewer page number change without being marked as internal"))
        .WithProperty(QStringLiteral("oldPage"), static_cast<qint64>(oldValue))
        .WithProperty(QStringLiteral("newPage"), static_cast<qint64>(newValue))
        .WithProperty(QStringLiteral("_ignoreMostVisiblePageNumberChanges"), _ignoreMostVisiblePageNumberChanges)
        .Write();
    if (newValue < 1 || newValue > _pages.size()) {
        if (!_pages.empty())
            SetMostVisiblePageNumber(std::clamp<std::uint32_t>(newValue, 1, static_cast<std::uint32_t>(_pages.size())));
        return;
    }
    NavigateTo(newValue, true);
    PageChanged.Raise(_mostVisiblePageNumber);
}

// A new mode starts without scroll and at zoom 1, but fit mode Zoom keeps the current zoom. The
// flag is up while the values are reset, so the old layout, about to be disposed, is not moved.
// The pages are kept, and the new layout arranges the same set.
void DocumentViewer::SetDocLayoutMode(Enums::DocLayoutMode value)
{
    if (value == _docLayoutMode)
        return;
    _docLayoutMode = value;
    if (_pages.empty())
        return;
    _internalChange = true;
    if (_fitMode != PageFitMode::Zoom)
        SetZoomLevel(1.0);
    _scrollOffset = Point2D(0, 0);
    _internalChange = false;
    DisposeLayout();
    CreateLayout();
}

void DocumentViewer::SetFitMode(PageFitMode value)
{
    _fitMode = value;
    if (_docLayout)
        _docLayout->SetFitMode(value);
}

void DocumentViewer::SetScrollOffset(Point2D value)
{
    if (value == _scrollOffset)
        return;
    _scrollOffset = value;
    if (!_internalChange)
        OnScrollOffsetChanged();
}

void DocumentViewer::OnScrollOffsetChanged()
{
    if (!_docLayout)
        return;
    const auto extentRaw = _docLayout->Extent();
    const Rectangle2D extent(extentRaw.MinX() * _zoomLevel, extentRaw.MinY() * _zoomLevel, extentRaw.MaxX() * _zoomLevel,
                             extentRaw.MaxY() * _zoomLevel);
    const auto visible = extent.Intersect(_docLayout->Viewport());
    const double visibleWidth = visible.IsValid() ? static_cast<double>(visible.Width()) : 0.0;
    const double visibleHeight = visible.IsValid() ? static_cast<double>(visible.Height()) : 0.0;
    const double maxX = extent.MaxX() - visibleWidth;
    const double maxY = extent.MaxY() - visibleHeight;
    double x = _scrollOffset.X();
    double y = _scrollOffset.Y();
    bool clamped = false;
    if (x > maxX || y > maxY) {
        x = std::min(x, maxX);
        y = std::min(y, maxY);
        clamped = true;
    } else if (x < 0 || y < 0) {
        x = std::max(x, 0.0);
        y = std::max(y, 0.0);
        clamped = true;
    }
    // The corrected offset goes through SetScrollOffset, which calls this method again, and the
    // layout moves on the pass that needs no correction. Far edges are corrected before near ones,
    // so an offset past the right edge and above the top takes two passes.
    if (clamped) {
        SetScrollOffset(Point2D(x, y));
        return;
    }
    _docLayout->Goto(Point2D(_scrollOffset.X() / _dpiScaleFactor, _scrollOffset.Y() / _dpiScaleFactor), false);
    _isHorizontallyScrollable = _docLayout->IsHorizontallyScrollable();
}

void DocumentViewer::SetIntermediateThreshold(std::uint32_t value)
{
    _intermediateThreshold = value;
    if (_docLayout)
        _docLayout->SetIntermediateThreshold(value);
}

void DocumentViewer::SetDisposalThreshold(std::uint32_t value)
{
    _disposalThreshold = value;
    if (_docLayout)
        _docLayout->SetDisposalThreshold(value);
}

void DocumentViewer::SetIncludeAnnotations(bool value)
{
    _includeAnnotations = value;
    for (const auto& page : _pages)
        page->SetIncludeAnnotations(value);
    if (_docLayout)
        _docLayout->Update();
}

void DocumentViewer::SetHighlightForms(bool value)
{
    _highlightForms = value;
    for (const auto& page : _pages)
        page->SetHighlightForms(value);
    if (_docLayout)
        _docLayout->Update();
}

void DocumentViewer::SetOverlayMode(PageOverlayMode value)
{
    _overlayMode = value;
    for (const auto& page : _pages)
        page->SetOverlayMode(value);
}

void DocumentViewer::SetIsNightMode(bool value)
{
    // Without a ready orchestrator the value waits for the next layout.
    _isNightMode = value;
    if (!_visualLayerOrchestrator || !_visualLayerOrchestrator->IsInitialised())
        return;
    if (value)
        AddInvertLayer();
    else
        RemoveInvertLayer();
    // The pages dropped their tiles of the other colours: the layout draws
    // the ones in view again now, not at the next scroll.
    if (_docLayout)
        _docLayout->Update();
}

// Inverting has two halves, a layer over the viewer and the pages' own colours. The layer needs a
// ready orchestrator, while the pages and the background are switched even without it. A layer
// from an earlier call is removed first, so two do not pile up.
void DocumentViewer::AddInvertLayer()
{
    if (_invertLayer)
        RemoveInvertLayer();
    if (_viewModel && _visualLayerOrchestrator && _visualLayerOrchestrator->IsInitialised())
        _invertLayer = _viewModel->VisualLayerManagerFactoryService()->CreateInvertLayerOnDocumentViewer();
    _background = _invertColor;
    for (const auto& page : _pages)
        page->SetInvertColor(true);
}

// Also called when there is no layer, and then just resets the background and the pages' colours.
// _isNightMode is not touched, so CreateLayout can bring the inversion back.
void DocumentViewer::RemoveInvertLayer()
{
    if (_invertLayer && _invertLayer->RootElement() && _visualLayerOrchestrator) {
        _visualLayerOrchestrator->RemoveLayer(*_invertLayer);
        _invertLayer->Finish();
    }
    _invertLayer.reset();
    _background = Qt::transparent;
    for (const auto& page : _pages)
        page->SetInvertColor(false);
}

void DocumentViewer::SetTriggerZoomToFitMode(PageFitMode value)
{
    if (_docLayout)
        _docLayout->Goto(_mostVisiblePageNumber, value, true);
    SetFitMode(value);
}

void DocumentViewer::SetTriggerPageNavigation(const PageDestination& value)
{
    if (!_docLayout || value.PageNumber() < 1)
        return;
    // The first jump uses the fit mode. Mode Zoom takes a second one when a zoom or a point is
    // given: without a zoom the scale is read from the layout after the first jump, and without a
    // point the target is (0, 0) on the page.
    _docLayout->Goto(value.PageNumber(), value.FitMode(), true);
    if (value.FitMode() == PageFitMode::Zoom && (value.Zoom() || value.ZoomPoint())) {
        const double scale = value.Zoom().value_or(_docLayout->Scale());
        const Point2D corner = value.ZoomPoint() ? BesideCoveredLeft(value.PageNumber(), *value.ZoomPoint(), scale)
                                                 : Point2D(0, 0);
        _docLayout->Goto(value.PageNumber(), scale, corner, true);
    }
}

void DocumentViewer::SetCoveredLeft(qreal value)
{
    value = std::max<qreal>(0, value);
    if (value == _coveredLeft)
        return;
    _coveredLeft = value;
    if (_docLayout)
        _docLayout->SetCoveredLeft(value);
    emit coveredLeftChanged();
}

// Finds the page point to jump to so that target lands right of the covered strip. One step along
// each page axis is measured on the screen, brought to the final scale, and the two are solved for
// a move of _coveredLeft to the left with no vertical part. Unrotated at scale 2 with 200 covered,
// the steps are (2, 0) and (0, 2), det is 4, a is -100 and b is 0, so (300, 50) becomes (200, 50).
DocumentViewer::Point2D DocumentViewer::BesideCoveredLeft(std::uint32_t pageNumber, Point2D target, double scale) const
{
    const double current = _docLayout ? _docLayout->Scale() : 0;
    if (_coveredLeft <= 0 || current <= 0 || scale <= 0)
        return target;
    // The page's two axes on the screen now, at the scale the jump ends at:
    // a rotated page moves left along another of its axes.
    const double k = scale / current;
    const Point2D origin = _docLayout->TransformPagePointToDocViewPoint(target, pageNumber);
    const Point2D alongX = _docLayout->TransformPagePointToDocViewPoint(Point2D(target.X() + 1, target.Y()), pageNumber);
    const Point2D alongY = _docLayout->TransformPagePointToDocViewPoint(Point2D(target.X(), target.Y() + 1), pageNumber);
    const double ax = (alongX.X() - origin.X()) * k, ay = (alongX.Y() - origin.Y()) * k;
    const double bx = (alongY.X() - origin.X()) * k, by = (alongY.Y() - origin.Y()) * k;
    const double det = ax * by - bx * ay;
    // Where the two steps are parallel or zero, det is 0 or nearly so and the equations have no
    // usable answer, so the target is taken as it is.
    if (std::abs(det) < 1e-9)
        return target;
    // The page step that is the covered width to the left on the screen.
    const double dx = -_coveredLeft;
    // With the page turned a quarter, steps (0, 2) and (-2, 0) give det 4, a 0 and b 100 for the
    // same 200 covered: the shift then goes along the page's y axis.
    const double a = dx * by / det;
    const double b = -dx * ay / det;
    return Point2D(target.X() + a, target.Y() + b);
}

void DocumentViewer::SetTriggerRotatePages(Angle value)
{
    if (value.Radians() == 0)
        return;
    // The angle is relative and is subtracted, so 90 degrees asked for at rotation 0 gives -90.
    RotatePages(Angle(_rotation.Radians() - value.Radians()));
}

// Keeps the view at the same relative place while the extent changes shape. The corner is taken as
// a fraction of the extent before the turn and multiplied by the extent after it: a left edge at
// 250 of 1000 is 0.25, and goes to 200 when the turned extent is 800. The angle is stored first,
// so with no layout, or an empty one, it waits for CreateLayout.
void DocumentViewer::RotatePages(Angle angle)
{
    _rotation = angle;
    if (!_docLayout)
        return;
    const auto viewport = _docLayout->Viewport();
    const auto extent = _docLayout->Extent();
    if ((extent.MaxX() == 0 && extent.MaxY() == 0) || !viewport.IsValid() || static_cast<double>(viewport.Width()) == 0 ||
        static_cast<double>(viewport.Height()) == 0)
        return;
    const double relativeX = extent.MaxX() != 0 ? viewport.MinX() / extent.MaxX() : 0.0;
    const double relativeY = extent.MaxY() != 0 ? viewport.MinY() / extent.MaxY() : 0.0;
    _docLayout->SetRotation(angle);
    _docLayout->Apply();
    const auto rotated = _docLayout->Extent();
    _docLayout->Goto(Point2D(rotated.MaxX() * relativeX, rotated.MaxY() * relativeY), false);
}

void DocumentViewer::ResetRotation()
{
    _rotation = Angle();
    if (_docLayout) {
        _docLayout->SetRotation(Angle());
        _docLayout->Apply();
    }
}

Angle DocumentViewer::AdditionalRotation() const
{
    return _docLayout ? _docLayout->Rotation() : Angle();
}

// ---- Operations ------------------------------------------------------------

void DocumentViewer::NavigateTo(std::uint32_t pageNumber, bool useAnimations)
{
    // GotoPageDestinationArea leaves the earlier zoom in the holder; the next navigation puts it
    // back once and empties the holder.
    if (_currentZoomValueHolder) {
        SetZoomLevel(*_currentZoomValueHolder);
        _currentZoomValueHolder.reset();
    }
    if (_docLayout)
        _docLayout->Goto(pageNumber, _fitMode, useAnimations);
}

std::shared_ptr<DocumentViewerPage> DocumentViewer::GetPage(std::uint32_t pageNumber) const
{
    // Pages count from 1, the vector from 0: page 1 is at index 0. Numbers outside the document
    // give null, so callers have to test the result.
    if (pageNumber == 0 || pageNumber > _pages.size())
        return nullptr;
    return _pages[pageNumber - 1];
}

std::vector<std::shared_ptr<DocumentViewerPage>> DocumentViewer::GetVisiblePages() const
{
    std::vector<std::shared_ptr<DocumentViewerPage>> result;
    // No value means that no visible pages are known yet. The list can still come from the layout
    // before a rebuild, so numbers that no longer exist are skipped below.
    if (!_visiblePages)
        return result;
    for (const auto number : *_visiblePages) {
        if (auto page = GetPage(number))
            result.push_back(std::move(page));
    }
    return result;
}

void DocumentViewer::PageUp()
{
    if (_docLayout)
        _docLayout->PageUp();
}

void DocumentViewer::PageDown()
{
    if (_docLayout)
        _docLayout->PageDown();
}

void DocumentViewer::Attach(QQuickItem* element, std::uint32_t pageNumber, Point2D relativeOffset)
{
    if (_docLayout)
        _docLayout->Attach(element, pageNumber, relativeOffset);
}

void DocumentViewer::Attach(QQuickItem* element, std::uint32_t pageNumber, Point2D offset, int zIndex)
{
    if (element)
        element->setZ(zIndex);
    Attach(element, pageNumber, offset);
}

void DocumentViewer::Detach(QQuickItem* element, std::uint32_t pageNumber)
{
    if (_docLayout)
        _docLayout->Detach(element, pageNumber);
}

std::shared_ptr<DocumentViewerPage> DocumentViewer::GetPageFromDocViewPoint(Point2D docViewPoint) const
{
    if (!_docLayout)
        return nullptr;
    return std::dynamic_pointer_cast<DocumentViewerPage>(_docLayout->GetPageFromDocViewPoint(docViewPoint));
}

std::shared_ptr<DocumentViewerPage> DocumentViewer::GetPageFromCanvasPoint(Point2D canvasPoint) const
{
    if (!_docLayout)
        return nullptr;
    return std::dynamic_pointer_cast<DocumentViewerPage>(_docLayout->GetPageFromCanvasPoint(canvasPoint, false));
}

std::shared_ptr<DocumentViewerPage> DocumentViewer::GetPageDrawnAt(Point2D scenePoint) const
{
    // Asks the containers where they are drawn at this moment instead of asking the layout, whose
    // conversions can differ during an animated scroll. Containers that are hidden or in no window
    // are passed over, and the first page whose crop bounds hold the point wins.
    for (const auto& page : _pages) {
        QQuickItem* container = page ? page->Container() : nullptr;
        if (!container || !container->window() || !container->isVisible())
            continue;
        // A container's own coordinates are the page's points.
        const QPointF local = container->mapFromScene(QPointF(scenePoint.X(), scenePoint.Y()));
        if (page->CropBounds().Contains(Point2D(local.x(), local.y())))
            return page;
    }
    return nullptr;
}

Point2D DocumentViewer::TransformDocViewPointToPagePoint(Point2D docViewPoint, std::uint32_t pageNumber) const
{
    return _docLayout ? _docLayout->TransformDocViewPointToPagePoint(docViewPoint, pageNumber) : docViewPoint;
}

Point2D DocumentViewer::TransformPagePointToDocViewPoint(Point2D pagePoint, std::uint32_t pageNumber) const
{
    return _docLayout ? _docLayout->TransformPagePointToDocViewPoint(pagePoint, pageNumber) : pagePoint;
}

void DocumentViewer::GotoPageWithHistory(std::uint32_t pageNumber)
{
    GotoPage.Raise(pageNumber);
}

// Goes to the page through the GotoPage event and then zooms to the area. The zoom is put in the
// holder after the event, because a subscriber that navigates at once would otherwise use it up
// before the area is shown.
void DocumentViewer::GotoPageDestinationArea(std::uint32_t pageNumber, Rectangle2D destinationArea)
{
    GotoPage.Raise(pageNumber);
    _currentZoomValueHolder = _zoomLevel;
    if (_docLayout)
        _docLayout->Goto(pageNumber, destinationArea, 125.0, true);
}

std::shared_ptr<IDocumentInputHandler>
DocumentViewer::CreateDocumentInputHandler(const std::shared_ptr<Tools::Model::KvPdfTool>& tool) const
{
    return _viewModel ? _viewModel->DocumentInputHandlerFactory()->Create(tool) : nullptr;
}

// Both old hooks are cut before new ones are made, so a screen the window has left cannot start a
// rebuild. A null screen leaves the viewer without hooks.
void DocumentViewer::FollowScreenDpi(QScreen* screen)
{
    disconnect(_screenDpiHook);
    disconnect(_screenScaleHook);
    if (!screen)
        return;
    _screenDpiHook = connect(screen, &QScreen::logicalDotsPerInchChanged, this, [this] { OnDpiChanged(); });
    // With high-DPI scaling the logical DPI Qt reports may stay put while the
    // device pixel ratio changes; the physical DPI in device-independent
    // pixels moves with it.
    _screenScaleHook = connect(screen, &QScreen::physicalDotsPerInchChanged, this, [this] { OnDpiChanged(); });
}

// Several signals can report the same change, so an unchanged DPI ends the call. The new factor is
// written before the rebuild, because pages and layout are made with it. The active page is
// remembered beforehand, as the new layout may report another one to the display, and after a
// short delay the viewer goes back to it.
void DocumentViewer::OnDpiChanged()
{
    if (!window() || !_isLoaded)
        return;
    const double logical = 96.0 * window()->devicePixelRatio();
    if (logical == _dpi)
        return;
    const auto remembered = _parentDisplay ? _parentDisplay->ActivePageNumber() : 0;
    SynchroniseDpiLayout(logical);
    DisposeLayout();
    DisposePages();
    RebuildLayout();
    auto alive = _alive;
    // The lambda captures nothing and takes its values as parameters: those are copied into the
    // coroutine's frame, while captures would vanish with the temporary lambda as the coroutine
    // still waits. alive is tested before self is read again.
    Types::Async::FireAndForget(
        [](DocumentViewer* self, std::shared_ptr<bool> alive, std::uint32_t page) -> Types::Async::SharedTask<> {
            co_await self->_delay(std::chrono::milliseconds(15));
            if (!*alive)
                co_return;
            if (self->_parentDisplay && self->_parentDisplay->ActivePageNumber() != page)
                self->NavigateTo(page, true);
        }(this, alive, remembered),
        QStringLiteral("Document Viewer failed to follow a DPI change"));
}

void DocumentViewer::SynchroniseDpiLayout(double logicalDpi)
{
    _dpi = logicalDpi;
    _dpiScaleFactor = logicalDpi / 96.0;
}

// ---- Tools -----------------------------------------------------------------

void DocumentViewer::SetTool()
{
    if (!_viewModel)
        return;
    // The hook on the old tool goes before the model is asked for the current one. If there is
    // none, the handler in use stays.
    _toolRecordHook.Disconnect();
    const auto previous = _currentToolModel;
    _currentToolModel = _viewModel->CanvasModelUI()->CurrentTool();
    if (!_currentToolModel)
        return;
    // The record holds the subscription, so a strong pointer captured in it would keep the record
    // alive through itself. A new Type asks the factory for another handler for the same record.
    std::weak_ptr<Tools::Model::KvPdfTool> record = _currentToolModel;
    _toolRecordHook = _currentToolModel->PropertyChanged.Subscribe([this, record](const QString& name) {
        if (name == QLatin1String("Type"))
            if (auto r = record.lock())
                UseToolHandler(CreateDocumentInputHandler(r));
    });
    UseToolHandler(CreateDocumentInputHandler(_currentToolModel));
    if (_currentToolModel != previous) {
        const auto type = _currentToolModel->Type();
        // Pan and the two selecting tools leave the selection alone, others start without one. The
        // records are compared first, so a new handler for the same tool, as after a settings
        // change, does not clear it here.
        if (type != KvPdfToolType::Pan && type != KvPdfToolType::RectangleSelect && type != KvPdfToolType::LassoSelect) {
            _viewModel->CanvasModelUI()->SelectedAnnotations().Clear();
            _viewModel->CanvasModelUI()->SelectedText().Clear();
        }
    }
}

void DocumentViewer::UseToolHandler(std::shared_ptr<IDocumentInputHandler> handler)
{
    SetTool(std::move(handler));
    // A type change (pen to highlighter) rebuilds the handler; the pointer
    // shows the new tool's cursor at once, not only after it next moves.
    if (auto cursor = std::dynamic_pointer_cast<IToolWithCursor>(_tool))
        cursor->UpdateCursor();
}

void DocumentViewer::SetTool(std::shared_ptr<IDocumentInputHandler> value)
{
    if (value == _tool)
        return;
    auto old = std::exchange(_tool, std::move(value));
    OnToolChanged(old, _tool);
}

// newValue is the member itself: the old tool's cancel or a subscriber may
// pick yet another tool, and what follows is for the tool current then.
void DocumentViewer::OnToolChanged(const std::shared_ptr<IDocumentInputHandler>& oldValue,
                                   const std::shared_ptr<IDocumentInputHandler>& newValue)
{
    // Cut before the old tool is cancelled, so that a completion raised by the cancel is not
    // passed on as the viewer's own.
    _toolCompletedHook.Disconnect();
    if (oldValue)
        oldValue->Cancel();
    if (newValue) {
        newValue->SetScale(_zoomLevel / _dpiScaleFactor);
        _toolCompletedHook = newValue->InputOperationCompleted.Subscribe([this] { InputOperationCompleted.Raise(); });
    }
    // The subscribers' own copies, which a switch of theirs leaves standing.
    ToolChanged.Raise(Types::Framework::Held(oldValue), Types::Framework::Held(newValue));
    // The link text the old tool read out is its own.
    SetHyperlinkDestination(QString());
    if (std::dynamic_pointer_cast<IToolClearsSelectionOnDeselect>(oldValue) && _viewModel) {
        _viewModel->CanvasModelUI()->SelectedAnnotations().Clear();
        RemoveLinkAnnotationHighlight(std::nullopt);
    }
    CreateLinkAnnotationHighlight(false);
    // A tool without an ink provider gives null here, which takes the old tool's provider away
    // from the pages. Pages made later read the provider in CreatePages.
    const auto provider = newValue ? newValue->InkProvider() : nullptr;
    for (const auto& page : _pages)
        page->SetInkProvider(provider);
}

// ---- Marks -----------------------------------------------------------------

std::unique_ptr<Types::IDisposable> DocumentViewer::CreateHighlight(std::uint32_t pageNumber, Rectangle2D rect, QColor fill,
                                                                    const QString& name)
{
    const auto page = GetPage(pageNumber);
    // A page that is out of range or has no overlay gives an empty handle rather than null, so
    // callers can dispose what they get without a test.
    if (!page || !page->Overlay())
        return std::make_unique<EmptyHandle>();
    auto* item = new RectangleItem(fill);
    item->setObjectName(name);
    const bool valid = rect.IsValid();
    item->setSize(QSizeF(valid ? static_cast<double>(rect.Width()) : 0.0, valid ? static_cast<double>(rect.Height()) : 0.0));
    item->setPosition(QPointF(rect.MinX(), rect.MinY()));
    item->setParentItem(page->Overlay());
    // setParentItem sets the visual parent alone, so the overlay does not delete the item; the
    // handle does. The guard covers an item that was deleted some other way first, and makes a
    // second Dispose harmless.
    QPointer<QQuickItem> guard(item);
    return std::make_unique<Types::Disposable::DisposableAction>([guard] {
        if (guard)
            delete guard.data();
    });
}

std::unique_ptr<Types::IDisposable> DocumentViewer::CreateHighlight(std::uint32_t pageNumber, Rectangle2D rect,
                                                                    const QString& name)
{
    return CreateHighlight(pageNumber, rect, QColor::fromRgba(0x4D0000FFu), name);
}

void DocumentViewer::UpdateSearchHighlight()
{
    if (_searchHighlight) {
        _searchHighlight->Dispose();
        _searchHighlight.reset();
    }
    if (!_parentDisplay)
        return;
    const auto value = _parentDisplay->SearchHighlight();
    if (!value)
        return;
    _searchHighlight = CreateHighlight(value->first, value->second, QStringLiteral("SearchHighlight"));
}

// A page with an entry in the map counts as done, even if the entry is empty, so scrolling does
// not go through the hits for it again. A page without an overlay gets no entry and is tried again
// next time. A rebuild drops the entries first; it is needed when the hits or the current match
// change, as the current match is left out of these marks.
void DocumentViewer::UpdateSearchHits(bool rebuild)
{
    if (rebuild)
        RemoveSearchHits();
    if (!_parentDisplay || _parentDisplay->SearchHits().empty())
        return;
    const auto& hits = _parentDisplay->SearchHits();
    // The current match has its own mark instead.
    const auto current = _parentDisplay->SearchHighlight();
    const QColor fill = QColor::fromRgba(0x59FFD400u);
    for (const auto& page : GetVisiblePages()) {
        const auto number = page->PageNumber();
        if (_searchHitMarks.contains(number) || !page->Overlay())
            continue;
        auto& marks = _searchHitMarks[number];
        for (const auto& [hitPage, region] : hits) {
            if (hitPage != number || (current && current->first == number && current->second == region))
                continue;
            marks.push_back(CreateHighlight(number, region, fill));
        }
    }
}

void DocumentViewer::RemoveSearchHits()
{
    for (auto& [page, marks] : _searchHitMarks) {
        for (auto& mark : marks)
            mark->Dispose();
    }
    _searchHitMarks.clear();
}

void DocumentViewer::CreateLinkAnnotationHighlight(bool rebuild)
{
    using ViewerDoc::Annotations::AnnotationType;
    if (!std::dynamic_pointer_cast<IToolCreatesLinkAnnotationHighlightsOnSelect>(_tool))
        return;
    if (rebuild)
        RemoveLinkAnnotationHighlight(std::nullopt);
    ViewerDoc::AnnotationQuery query;
    query.DoFilterForAnnotationTypes({AnnotationType::Link});
    const QColor fill = QColor::fromRgbF(1.0F, 1.0F, 0.0F, 0.3F);
    // Pages already in the map are skipped: scrolling adds only new pages.
    for (const auto& page : GetVisiblePages()) {
        const auto number = page->PageNumber();
        if (_linkHighlights.contains(number) || !page->Page())
            continue;
        // The entry is made before the annotations are searched, so a page without links is
        // searched once and not on each scroll.
        auto& handles = _linkHighlights[number];
        for (const auto& annotation : page->Page()->SearchAnnotations(query)) {
            if (annotation)
                handles.push_back(
                    CreateHighlight(number, annotation->Bounds().Inflate(2.0), fill, QStringLiteral("LinkHighlight")));
        }
    }
}

void DocumentViewer::RemoveLinkAnnotationHighlight(std::optional<std::uint32_t> pageNumber)
{
    if (pageNumber) {
        if (auto it = _linkHighlights.find(*pageNumber); it != _linkHighlights.end()) {
            for (auto& handle : it->second)
                handle->Dispose();
            _linkHighlights.erase(it);
            return;
        }
    }
    for (auto& [page, handles] : _linkHighlights) {
        for (auto& handle : handles)
            handle->Dispose();
    }
    _linkHighlights.clear();
}

// The old outlines go before new ones are made, so a missing or empty list simply clears them.
// Grouped elements get one outline around the whole group, taken from the union of their bounds:
// (10, 10)-(20, 20) and (30, 10)-(50, 40) give (10, 10)-(50, 40). A group is placed on its first
// member's page, and elements without a page are passed over.
void DocumentViewer::UpdateCutAnnotations(const std::optional<ElementList>& cutAnnotations)
{
    for (auto& [page, shape] : _cutAnnotationVisuals) {
        if (shape) {
            page->Detach(shape.data());
            delete shape.data();
        }
    }
    _cutAnnotationVisuals.clear();
    if (!cutAnnotations || cutAnnotations->isEmpty())
        return;

    auto show = [this](std::uint32_t pageNumber, Rectangle2D bounds) {
        const auto page = GetPage(pageNumber);
        if (!page)
            return;
        const auto outline = bounds.Inflate(4.0);
        auto* shape = Extensions::ShapeExtensions::CreateCutOutline(outline);
        page->Attach(shape, Point2D(outline.MinX(), outline.MinY()));
        _cutAnnotationVisuals.emplace_back(page, shape);
    };
    const auto [groups, singles] = ViewerDoc::DocumentExtensions::GetElementsAsGroups(*cutAnnotations);
    for (const auto& group : groups) {
        if (group.Members.isEmpty())
            continue;
        Rectangle2D bounds = group.Members.front()->Bounds();
        for (const auto& member : group.Members)
            bounds = bounds.Union(member->Bounds());
        const auto page = group.Members.front()->Page();
        if (page)
            show(page->PageNumber(), bounds);
    }
    for (const auto& element : singles) {
        if (const auto page = element->Page())
            show(page->PageNumber(), element->Bounds());
    }
}

void DocumentViewer::SetCutAnnotations(std::optional<ElementList> value)
{
    _cutAnnotations = std::move(value);
    UpdateCutAnnotations(_cutAnnotations);
}

void DocumentViewer::SetImagePreview(std::optional<ImagePreview> value)
{
    _imagePreview = std::move(value);
    UpdateImagePreview();
}

void DocumentViewer::DisposeImagePreview()
{
    if (_imagePreviewPlaceHolder) {
        _imagePreviewPlaceHolder->Dispose();
        _imagePreviewPlaceHolder.reset();
    }
}

void DocumentViewer::UpdateImagePreview()
{
    DisposeImagePreview();
    if (!_imagePreview || !_imagePreview->Page || !_imagePlaceholderViewTemplate)
        return;
    const auto page = GetPage(_imagePreview->Page->PageNumber());
    if (!page)
        return;
    QObject* created = _imagePlaceholderViewTemplate->create(qmlContext(_imagePlaceholderViewTemplate));
    // What the template makes is deleted here if it is not a visual item, as nothing else has
    // taken it over. Deleting null does nothing, so a failed create takes the same path.
    auto* element = qobject_cast<QQuickItem*>(created);
    if (!element) {
        delete created;
        Logger::AsError(QStringLiteral("Expected the DataTemplate in ImagePlaceholderViewTemplate to be a FrameworkElement"))
            .Write();
        return;
    }
    QPointer<QQuickItem> guard(element);
    // A placeholder that shows the record itself also turns with the page.
    if (auto* presenter = dynamic_cast<IImagePreviewPresenter*>(element)) {
        presenter->Display(*_imagePreview);
        page->Attach(element, Point2D(_imagePreview->Bounds.MinX(), _imagePreview->Bounds.MinY()));
        std::weak_ptr<DocumentViewerPage> weakPage = page;
        // presenter and guard point to the same object, so testing the guard covers both. The page
        // is held weakly: a preview should not keep a page alive, and once the page is gone there
        // is just the element to delete.
        _imagePreviewPlaceHolder = std::make_unique<Types::Disposable::DisposableAction>([guard, presenter, weakPage] {
            if (!guard)
                return;
            presenter->Dispose();
            if (auto p = weakPage.lock())
                p->Detach(guard.data());
            delete guard.data();
        });
        return;
    }
    // Otherwise the preview's data: the picture at the size it will take,
    // and how far its preparation has come, followed while it is shown.
    element->setSize({_imagePreview->Bounds.Width(), _imagePreview->Bounds.Height()});
    element->setProperty("imageSource", _imagePreview->Source);
    Types::Framework::EventConnection progress;
    if (const auto& images = _imagePreview->Images) {
        element->setProperty("compressProgress", images->CompressProgressPercent());
        std::weak_ptr<::Kestrova::Shared::Canvas::Services::Image::ImageService> weakImages = images;
        progress = images->PropertyChanged.Subscribe([guard, weakImages](const QString& name) {
            if (!name.isEmpty() && name != u"CompressProgressPercent")
                return;
            const auto service = weakImages.lock();
            if (!service)
                return;
            const int percent = service->CompressProgressPercent();
            // The service may speak from the pool; the item is read on the
            // UI thread only.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [guard, percent] {
                    if (guard)
                        guard->setProperty("compressProgress", percent);
                },
                Qt::AutoConnection);
        });
    }
    page->Attach(element, Point2D(_imagePreview->Bounds.MinX(), _imagePreview->Bounds.MinY()));
    std::weak_ptr<DocumentViewerPage> weakPage = page;
    // Behind a shared pointer because a lambda's captures are const when it runs, yet the
    // connection has to be reset from inside it. It is ended before the element goes, so no more
    // progress is taken for a placeholder being removed.
    auto connection = std::make_shared<Types::Framework::EventConnection>(std::move(progress));
    _imagePreviewPlaceHolder = std::make_unique<Types::Disposable::DisposableAction>([guard, weakPage, connection] {
        *connection = {};
        if (!guard)
            return;
        if (auto p = weakPage.lock())
            p->Detach(guard.data());
        delete guard.data();
    });
}

void DocumentViewer::CreateDialInputDeviceMenuItems()
{
    if (!_viewModel || !_threadDispatcher)
        return;
    auto alive = _alive;
    _threadDispatcher->FireOnUIAndForget(
        [this, alive] {
            if (!*alive || !_viewModel)
                return;
            auto item = _viewModel->DialInputDeviceService()->AddMenuItem(5, QStringLiteral("Rotate Page"));
            if (!item)
                return;
            _dialHooks.push_back(item->Rotated.Subscribe([this](IDialInputDeviceMenuItem& sender, Angle delta) {
                const double resolution = sender.Resolution().Degrees();
                if (resolution == 0)
                    return;
                // The turn is counted in the dial's own steps, and a step is one degree: a delta
                // of 30 with a resolution of 10 is 3 steps, which lowers the rotation by 3
                // degrees. A resolution of 0 was turned away above, as it cannot divide.
                const double steps = delta.Degrees() / resolution;
                RotatePages(Angle::FromDegrees(_rotation.Degrees() - steps * 1.0));
            }));
            _dialHooks.push_back(item->Actioned.Subscribe([this](IDialInputDeviceMenuItem&, Point2D) { ResetRotation(); }));
            _dialInputDeviceRotationMenuItem = std::move(item);
        },
        Shared::Services::Threading::UIPriority::Normal, false);
}

void DocumentViewer::DisposeDialInputDevice()
{
    if (!_dialInputDeviceRotationMenuItem)
        return;
    // The hooks go before the item is removed, so a late turn does not rotate a layout that is
    // being taken down.
    _dialHooks.clear();
    if (_viewModel)
        _viewModel->DialInputDeviceService()->RemoveMenuItem(_dialInputDeviceRotationMenuItem);
    _dialInputDeviceRotationMenuItem.reset();
}

// ---- Host display ----------------------------------------------------------

void DocumentViewer::OnDisplayPropertyChanged(const QString& name)
{
    // The display is read afresh when the posted call runs, so changes that arrive close together
    // act on the newest values. Once the display shows another document, _isAboutToUnload makes
    // later changes end here.
    if (_isAboutToUnload || !_threadDispatcher)
        return;
    auto alive = _alive;
    _threadDispatcher->FireOnUIAndForget(
        [this, alive, name] {
            if (!*alive || !_parentDisplay)
                return;
            if (!_parentDisplay->IsDisplaying(_document.get())) {
                _isAboutToUnload = true;
                return;
            }
            if (name == QLatin1String("ActivePageNumber")) {
                const auto active = _parentDisplay->ActivePageNumber();
                // The viewer writes ActivePageNumber itself while scrolling, so a number equal to
                // the page already shown is skipped; navigating to it would disturb the scroll. 0
                // names no page.
                if (active != 0 && active != _mostVisiblePageNumber)
                    NavigateTo(active, true);
            } else if (name == QLatin1String("SearchHighlight")) {
                // The hits are rebuilt as well, because the current match is left out of them and
                // the earlier one needs its ordinary mark back.
                UpdateSearchHighlight();
                UpdateSearchHits(true);
            } else if (name == QLatin1String("SearchHits")) {
                UpdateSearchHits(true);
            }
        },
        Shared::Services::Threading::UIPriority::Normal, true);
}

// Navigates after a short delay with both flags up, so that page changes reported meanwhile are
// not written back to the display as its active page. If navigation throws, it is logged and the
// flags still come down. If the viewer is gone after the delay, no member is touched.
void DocumentViewer::OnFocusPageNumberChanged(std::uint32_t pageNumber)
{
    auto alive = _alive;
    Types::Async::FireAndForget(
        [](DocumentViewer* self, std::shared_ptr<bool> alive, std::uint32_t page) -> Types::Async::SharedTask<> {
            self->_internalChange = true;
            self->_ignoreMostVisiblePageNumberChanges = true;
            co_await self->_delay(std::chrono::milliseconds(15));
            if (!*alive)
                co_return;
            try {
                self->NavigateTo(page, true);
            } catch (...) {
                Logger::AsWarning(QStringLiteral("Document Viewer failed to chage page"))
                    .WithProperty(QStringLiteral("pageNumber"), static_cast<qint64>(page))
                    .WithProperty(QStringLiteral("MostVisiblePageNumber"), static_cast<qint64>(self->_mostVisiblePageNumber))
                    .Write();
            }
            self->_internalChange = false;
            self->_ignoreMostVisiblePageNumberChanges = false;
        }(this, alive, pageNumber),
        QStringLiteral("Document Viewer failed to follow a focus request"));
}

// ---- Selection -------------------------------------------------------------

void DocumentViewer::SelectAllTextOnPage(std::int32_t pageNumber)
{
    if (pageNumber < 1 || !_viewModel)
        return;
    const auto page = GetPage(static_cast<std::uint32_t>(pageNumber));
    const auto text = page && page->Page() ? page->Page()->ExtractText() : nullptr;
    // Without text the call ends before anything is cleared, so what was selected stays.
    if (!text)
        return;
    // Corner to corner, word by word: the first word to the last.
    const Rectangle2D crop = page->CropBounds();
    const Types::Geometry::Line2D line(Point2D(crop.MinX(), crop.MaxY()), Point2D(crop.MaxX(), crop.MinY()));
    auto selection = text->CreateSelection(line, ViewerDoc::TextElementType::Word, ViewerDoc::TextElementType::Word);
    auto* canvas = _viewModel->CanvasModelUI().get();
    // Annotations and text are cleared together, which leaves the page's text as the single
    // selection. If CreateSelection gives nothing, both stay empty.
    canvas->SelectedAnnotations().Clear();
    canvas->SelectedText().Clear();
    if (selection)
        canvas->SelectedText().Add(std::move(selection));
}

// Replaces the annotation selection by those on the page whose type is in the set; other types,
// links among them, are left out. If none qualifies, the annotation selection ends up empty.
void DocumentViewer::SelectAllAnnotationsOnPage(std::int32_t pageNumber)
{
    using ViewerDoc::Annotations::AnnotationType;
    if (!_document) {
        Logger::AsError(QStringLiteral("Calling SelectAllAnnotationsOnPage from a DocumentViewer that has no Document")).Write();
        return;
    }
    static const std::set<AnnotationType> selectable{
        AnnotationType::Rectangle, AnnotationType::Ellipse,  AnnotationType::Line,          AnnotationType::Polygon,
        AnnotationType::Path,      AnnotationType::FreeText, AnnotationType::Note,          AnnotationType::PolyLine,
        AnnotationType::FreeTextCallout, AnnotationType::Snapshot, AnnotationType::RedactionPreview};
    QList<std::shared_ptr<ViewerDoc::Elements::IDocumentElement>> chosen;
    for (const auto& annotation : _document->GetAllAnnotationsForPage(pageNumber)) {
        if (annotation && selectable.contains(annotation->Type()))
            chosen.append(annotation);
    }
    auto& selected = _viewModel->CanvasModelUI()->SelectedAnnotations();
    selected.Clear();
    selected.AddRange(chosen);
}

void DocumentViewer::ApplySelectionPendingInput()
{
    if (_selectionService)
        _selectionService->ApplyPendingInputChanges();
}

// ---- Pointer capture -------------------------------------------------------

bool DocumentViewer::CapturePointer(uint32_t pointerId)
{
    // Capturing just records the id, so it succeeds for any pointer; ReleasePointerCapture takes
    // the id out again.
    _captures.insert(pointerId);
    return true;
}

void DocumentViewer::ReleasePointerCapture(uint32_t pointerId)
{
    _captures.erase(pointerId);
}

Point2D DocumentViewer::MapFromScene(Point2D scenePoint) const
{
    const QPointF local = mapFromScene(QPointF(scenePoint.X(), scenePoint.Y()));
    return Point2D(local.x(), local.y());
}

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas
