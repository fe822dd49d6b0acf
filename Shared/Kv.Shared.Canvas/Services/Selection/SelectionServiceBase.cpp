/*
 * Keeps a selection visual on the viewer in step with the canvas model's selected elements or
 * text, and turns gestures on that visual into document edits. Changes to the selection, the scale
 * or the page's annotations lead to UpdateVisual, which removes the old visual, derives a frame
 * with settings and builds a new one; layers and point mapping follow once it has loaded. During a
 * gesture the handlers update previews, drop highlight and snap points. The commit handlers then
 * run editor commands in the background, and the resulting page events come back to refresh the
 * visual.
 */
#include "Kv.Shared.Canvas/Services/Selection/SelectionServiceBase.h"

#include "Kv.Shared.Canvas/Extensions/MeasurementPreviewExtensions.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/Controls/SelectionPreviewShape.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/Controls/TextSelectionVisual.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewer.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerPage.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/Helpers/GroupHelper.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/Helpers/SnapshotPreview.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/IDocumentViewerLayout.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/IVisualLayerManagerFactoryService.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/Managers/SelectionLayerManager.h"
#include "Kv.Shared.Canvas/Services/Selection/IMeasurementLabelService.h"
#include "Kv.Shared.Canvas/Services/Selection/ISelectionCanvasSettings.h"
#include "Kv.Shared.Canvas/Services/Snapping/ISnappingService.h"
#include "Kv.Shared.Canvas/Services/Snapping/SnapExtensions.h"
#include "Kv.Shared.Canvas/Services/Snapping/SnappingHelper.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/GatedDataEditor.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/IContextDocForView.h"
#include "Kv.Shared.Canvas.Model/Extensions/IPageExtensions.h"
#include "Kv.Shared.Canvas.Model/UI/State/ICanvasModelUI.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/Annotations/Enums.h"
#include "Kv.Shared.Document/Annotations/IDocumentAnnotation.h"
#include "Kv.Shared.Document/Cloud/AnnotationIdChangedEventArgs.h"
#include "Kv.Shared.Document/Cloud/IOnlineDocument.h"
#include "Kv.Shared.Document/Cloud/IOnlinePage.h"
#include "Kv.Shared.Document/Data/DataPageElementBase.h"
#include "Kv.Shared.Document/EditArgs/AnnotationEditArgsExtensions.h"
#include "Kv.Shared.Document/EditArgs/PdfFreeTextCalloutEditArgs.h"
#include "Kv.Shared.Document/EditArgs/PdfFreeTextEditArgs.h"
#include "Kv.Shared.Document/EditArgs/PdfPolyLineEditArgs.h"
#include "Kv.Shared.Document/Elements/ElementChangeArgs.h"
#include "Kv.Shared.Document/Elements/IDocumentAppearance.h"
#include "Kv.Shared.Document/Elements/IDocumentElement.h"
#include "Kv.Shared.Document/Elements/ITextElement.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Document/Markup/IDocumentFreeText.h"
#include "Kv.Shared.Document/Markup/IDocumentFreeTextCallout.h"
#include "Kv.Shared.Document/Markup/IDocumentLine.h"
#include "Kv.Shared.Document/Markup/IDocumentMarkup.h"
#include "Kv.Shared.Document/Markup/IDocumentPolygon.h"
#include "Kv.Shared.Document/Markup/IDocumentPolyline.h"
#include "Kv.Shared.Document/Objects/IDocumentObject.h"
#include "Kv.Shared.Document/Text/TextSelectionAccumulator.h"
#include "Kv.Shared.Services/Threading/IThreadDispatcher.h"
#include "Kv.Shared.Services.UI/Controls/TemplateEngine.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"
#include "Kv.Shared.Types/Geometry/Polygon2D.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTimer>

#include <cmath>

namespace Kestrova::Shared::Canvas::Services::Selection {

using Diagnostics::Logging::Logger;
using Document::Annotations::AnnotationType;
using Document::Annotations::IDocumentAnnotation;
using Document::Objects::DocumentObjectType;
using KestrovaCanvas::DocumentViewerPage;
using KestrovaCanvas::Controls::TextSelectionVisual;
using Types::Geometry::Line2D;
using Types::Geometry::Polygon2D;

namespace {


// Completes from a zero-length timer on the application object, so the awaiting coroutine goes on
// only after control has been back in the event loop. Other handlers may have run by then, so
// callers must check their state again.
Types::Async::SharedTask<void> YieldToUi()
{
    Types::Async::TaskCompletionSource<> done;
    QTimer::singleShot(0, QCoreApplication::instance(), [done] { done.TrySetResult(); });
    auto task = done.Task();
    co_await task;
}

// Null for a null element, for another object type and for a failed cast, so callers need just one
// test before they use annotation members.
std::shared_ptr<IDocumentAnnotation> AsAnnotation(const SelectionServiceBase::ElementPtr& element)
{
    if (!element || element->ObjectType() != DocumentObjectType::Annotation)
        return nullptr;
    return std::dynamic_pointer_cast<IDocumentAnnotation>(element);
}

// Yields -1 for what is no annotation, so that callers can compare the result with a cast
// AnnotationType without a null test.
int KindOf(const SelectionServiceBase::ElementPtr& element)
{
    const auto annotation = AsAnnotation(element);
    return annotation ? static_cast<int>(annotation->Type()) : -1;
}

// Equal pointers match, and so do two annotation objects with the same id, as one annotation may
// be represented by more than one object. An empty id matches nothing, or all annotations without
// an id would count as the same one. Other elements, such as viewports, match by pointer alone.
bool SameElement(const SelectionServiceBase::ElementPtr& a, const SelectionServiceBase::ElementPtr& b)
{
    if (a == b)
        return true;
    const auto x = AsAnnotation(a);
    const auto y = AsAnnotation(b);
    return x && y && !x->Id().isEmpty() && x->Id() == y->Id();
}

} // namespace

SelectionServiceBase::SelectionServiceBase(
    std::shared_ptr<Model::UI::State::ICanvasModelUI> canvasModelUI,
    std::shared_ptr<ISelectionCanvasSettings> canvasSettings,
    std::shared_ptr<KestrovaCanvas::VisualLayerSystem::IVisualLayerManagerFactoryService> visualLayerManagerFactoryService,
    std::shared_ptr<Shared::Services::Threading::IThreadDispatcher> threadDispatcher,
    SelectionVisualFactory selectionVisualFactory, std::shared_ptr<Snapping::ISnappingService> snappingService,
    std::shared_ptr<KestrovaCanvas::ITextInputUIContainer> textInputUIContainer,
    std::shared_ptr<IMeasurementLabelService> measurementLabelService, KestrovaCanvas::DocumentViewer* viewer)
    : _visualLayerManagerFactoryService(std::move(visualLayerManagerFactoryService)),
      _threadDispatcher(std::move(threadDispatcher)), _canvasModelUI(std::move(canvasModelUI)),
      _canvasSettings(std::move(canvasSettings)), _selectionVisualFactory(std::move(selectionVisualFactory)),
      _snappingService(std::move(snappingService)), _textInputUIContainer(std::move(textInputUIContainer)),
      _measurementLabelService(std::move(measurementLabelService)), _viewer(viewer)
{
    using Diagnostics::ArgumentNullException;
    // The arguments have been moved into the members by now, so the members are tested. All tests
    // come before the first subscription: a throw here leaves no handler behind that holds this.
    if (!_canvasModelUI)
        throw ArgumentNullException(QStringLiteral("canvasModelUI"));
    if (!_canvasSettings)
        throw ArgumentNullException(QStringLiteral("canvasSettings"));
    if (!_visualLayerManagerFactoryService)
        throw ArgumentNullException(QStringLiteral("visualLayerManagerFactoryService"));
    if (!_threadDispatcher)
        throw ArgumentNullException(QStringLiteral("threadDispatcher"));
    if (!_selectionVisualFactory)
        throw ArgumentNullException(QStringLiteral("selectionVisualFactory"));
    if (!_snappingService)
        throw ArgumentNullException(QStringLiteral("snappingService"));
    if (!_textInputUIContainer)
        throw ArgumentNullException(QStringLiteral("textInputUIContainer"));
    if (!_measurementLabelService)
        throw ArgumentNullException(QStringLiteral("measurementLabelService"));
    if (!_viewer)
        throw ArgumentNullException(QStringLiteral("viewer"));
    // A replaceable source for the modifier keys. OnTransformed asks it for Alt and OnVisualTapped
    // for Ctrl, and both accept an empty function as no key pressed.
    KeyState = [] { return QGuiApplication::keyboardModifiers(); };

    _selectedAnnotationsConnection = _canvasModelUI->SelectedAnnotations().CollectionChanged.Subscribe(
        [this](const Types::Collections::CollectionChangedEventArgs<ElementPtr>& e) {
            QString action;
            switch (e.Action()) {
            case Types::Collections::NotifyCollectionChangedAction::Add:
                action = QStringLiteral("Add");
                break;
            case Types::Collections::NotifyCollectionChangedAction::Remove:
                action = QStringLiteral("Remove");
                break;
            case Types::Collections::NotifyCollectionChangedAction::Replace:
                action = QStringLiteral("Replace");
                break;
            case Types::Collections::NotifyCollectionChangedAction::Move:
                action = QStringLiteral("Move");
                break;
            default:
                action = QStringLiteral("Reset");
                break;
            }
            // The counts, the action and the new items go into the coroutine by value, because it
            // may be suspended after this handler has returned and the event's arguments are gone.
            Types::Async::FireAndForget(OnSelectedAnnotationsChanged(static_cast<int>(e.NewItems().size()),
                                                                     static_cast<int>(e.OldItems().size()), action,
                                                                     e.NewItems()),
                                        QStringLiteral("OnSelectedAnnotationsCollectionChanged"));
        });
    _selectedTextConnection = _canvasModelUI->SelectedText().CollectionChanged.Subscribe(
        [this](const Types::Collections::CollectionChangedEventArgs<
               std::shared_ptr<Document::Text::TextSelectionAccumulator>>& e) {
            Logger::AsVerbose(QStringLiteral("OnSelectedTextCollectionChanged"))
                .WithProperty(QStringLiteral("new"), static_cast<qint64>(e.NewItems().size()))
                .WithProperty(QStringLiteral("old"), static_cast<qint64>(e.OldItems().size()))
                .Write();
            OnSelectedTextChanged(static_cast<int>(e.NewItems().size()));
        });
    // A mode set on the model from elsewhere reaches the current visual this way.
    _propertyConnection = _canvasModelUI->PropertyChanged.Subscribe([this](const QString& name) {
        if (name == QStringLiteral("SelectionMode"))
            SynchroniseSelectionMode();
    });
}

SelectionServiceBase::~SelectionServiceBase()
{
    *_alive = false;
    // Without Dispose: leave nothing that calls back (no virtual calls here).
    QObject::disconnect(_loadedConnection);
    // The handlers capture this, so they have to go before the members they use. The visuals are
    // deleted through the event loop instead of at once, since one of them may still be in the
    // middle of raising an event.
    _visualConnections.clear();
    _textVisualConnection = {};
    if (_selectionLayer)
        _selectionLayer->Finish();
    if (_selectionGhostLayer)
        _selectionGhostLayer->Finish();
    if (_selectionVisual)
        _selectionVisual->deleteLater();
    if (_textSelectionVisual)
        _textSelectionVisual->deleteLater();
    if (_dropVisual)
        _dropVisual->deleteLater();
}

bool SelectionServiceBase::HasSelection() const
{
    return _canvasModelUI->SelectedAnnotations().Count() > 0;
}

// A new scale rebuilds the visual from the selection; the existing one is not resized.
void SelectionServiceBase::SetScale(double value)
{
    _scale = value;
    UpdateVisual();
}

void SelectionServiceBase::ApplyPendingInputChanges()
{
    _measurementLabelService->ApplyPendingInputChanges();
}

// May be called more than once. The model's subscriptions go first, so nothing starts a rebuild
// during the teardown. DetachVisual has to come before SetPage(nullptr), because it needs _page to
// take the visuals off the page. Afterwards _disposed keeps UpdateVisual and queued annotation
// reactions from doing anything.
void SelectionServiceBase::Dispose()
{
    if (_disposed)
        return;
    _disposed = true;
    _selectedAnnotationsConnection = {};
    _selectedTextConnection = {};
    _propertyConnection = {};
    DetachVisual();
    SetPage(nullptr);
}

// A copy of the selection as it is now. The commit handlers work on such a copy, since the model's
// collection can change while a command runs, and some of them clear it themselves.
SelectionServiceBase::ElementList SelectionServiceBase::Selected() const
{
    ElementList list;
    const auto& selected = _canvasModelUI->SelectedAnnotations();
    for (int i = 0; i < selected.Count(); ++i)
        list.append(selected.At(i));
    return list;
}

// Moves the page subscriptions along with the page: the old ones are dropped before new ones are
// made, so changes on a page left behind no longer reach the service. Null just unsubscribes. The
// visual is not rebuilt here; callers that want that call UpdateVisual afterwards.
void SelectionServiceBase::SetPage(const PagePtr& value)
{
    if (value == _page)
        return;
    _pageAnnotationsConnection = {};
    _pageIdConnection = {};
    if (value && value->Page()) {
        _pageAnnotationsConnection = value->Page()->AnnotationsChanged.Subscribe(
            [this](const std::shared_ptr<Document::IPage>& page, const Document::Elements::ElementChangeArgs& args) {
                OnAnnotationsModified(page, args);
            });
        // Ids are replaced on online pages only as far as this service listens;
        // OnAnnotationIdChanged notes the pairs for a later Add.
        if (auto online = std::dynamic_pointer_cast<Document::Cloud::IOnlinePage>(value->Page()))
            _pageIdConnection = online->AnnotationIdChanged.Subscribe(
                [this](const Document::Cloud::AnnotationIdChangedEventArgs& args) { OnAnnotationIdChanged(args); });
    }
    _page = value;
}

// Keeps the selection on one page. With A selected on page 1 and B added from page 2, the service
// moves to page 2, waits one turn of the event loop and removes A. An empty selection removes the
// visual and the shortcut context, and a change without new items rebuilds the visual for what is
// left.
Types::Async::SharedTask<void> SelectionServiceBase::OnSelectedAnnotationsChanged(int added, int removed,
                                                                                  QString action, ElementList newItems)
{
    Logger::AsVerbose(QStringLiteral("OnSelectedAnnotationsCollectionChanged"))
        .WithProperty(QStringLiteral("new"), static_cast<qint64>(added))
        .WithProperty(QStringLiteral("old"), static_cast<qint64>(removed))
        .WithProperty(QStringLiteral("action"), action)
        .Write();
    auto& selected = _canvasModelUI->SelectedAnnotations();
    if (selected.Count() == 0) {
        DetachVisual();
        RemoveKeyboardShortcutContext();
        co_return;
    }
    if (newItems.isEmpty()) {
        UpdateVisual();
        co_return;
    }
    // The first new item alone decides which page the selection moves to.
    const auto& first = newItems.first();
    const auto firstPage = first ? first->Page() : nullptr;
    const auto page = firstPage ? _viewer->GetPage(firstPage->PageNumber()) : nullptr;
    // An element whose page the viewer does not show changes no page.
    if (!page || !_page || page == _page) {
        if (!_page && page)
            SetPage(page);
        UpdateVisual();
        co_return;
    }
    SetPage(page);
    // The service may be destroyed during the wait. The weak token is a local of the coroutine and
    // can be tested without touching a member.
    const std::weak_ptr<bool> alive = _alive;
    auto yield = YieldToUi();
    co_await yield;
    if (alive.expired() || !*alive.lock())
        co_return;
    // Re-read: the selection may have changed while we waited.
    bool removedAny = false;
    const std::uint32_t pageNumber = page ? page->PageNumber() : 0;
    // Runs backwards so that RemoveAt does not shift the indexes still to be visited. Elements
    // without a page are removed along with those of other pages.
    for (int i = _canvasModelUI->SelectedAnnotations().Count() - 1; i >= 0; --i) {
        const auto element = _canvasModelUI->SelectedAnnotations().At(i);
        const auto elementPage = element ? element->Page() : nullptr;
        if (!elementPage || elementPage->PageNumber() != pageNumber) {
            _canvasModelUI->SelectedAnnotations().RemoveAt(i);
            removedAny = true;
        }
    }
    // Each removal raises the collection's change event, and that call, having no new items,
    // rebuilds the visual. A rebuild is needed here just when nothing was removed.
    if (!removedAny)
        UpdateVisual();
}

void SelectionServiceBase::OnSelectedTextChanged(int added)
{
    auto& texts = _canvasModelUI->SelectedText();
    if (texts.Count() == 0) {
        DetachVisual();
        return;
    }
    if (added > 0) {
        // New entries are taken to stand at the end of the collection: with three entries after
        // two were added, the first new one is at index 3 - 2 = 1.
        const auto& first = texts.At(texts.Count() - added);
        const auto page = first ? first->Page() : nullptr;
        if (page)
            SetPage(_viewer->GetPage(page->PageNumber()));
    }
    UpdateVisual();
}

// The kinds marked here follow text instead of a free frame. UpdateVisual sends a single one to
// CreateTextReviewSelection, and one of them within a multiple selection switches off rotation and
// scaling for the whole group.
bool SelectionServiceBase::IsTextReviewKind(int type)
{
    switch (static_cast<AnnotationType>(type)) {
    case AnnotationType::TextHighlight:
    case AnnotationType::TextUnderline:
    case AnnotationType::TextStrikeout:
    case AnnotationType::TextSquiggly:
    case AnnotationType::TextRedactionPreview:
        return true;
    default:
        return false;
    }
}

// An element is locked only if its document is online and refuses the edit. Without a page or a
// document the cast yields null, and the element counts as editable.
bool SelectionServiceBase::IsEditable(const ElementPtr& element)
{
    const auto page = element ? element->Page() : nullptr;
    const auto document = page ? page->Document() : nullptr;
    const auto online = std::dynamic_pointer_cast<Document::Cloud::IOnlineDocument>(document);
    return !online || online->CanEdit(element);
}

// An ability is on only if every selected element allows it, because the group is moved, scaled
// and turned as one. Two rectangles and a note can be moved but neither scaled nor turned; add a
// text highlight and moving goes as well. An element that is no annotation or is locked switches
// off all four abilities.
SelectionServiceBase::SelectionSettings SelectionServiceBase::CreateMultiSelectionSettings(const ElementList& elements)
{
    auto every = [&elements](auto passes) {
        for (const auto& element : elements) {
            const auto annotation = AsAnnotation(element);
            if (!annotation || !IsEditable(element) || !passes(annotation->Type()))
                return false;
        }
        return true;
    };
    SelectionSettings s;
    s.EnableRotation = every([](AnnotationType t) {
        return !IsTextReviewKind(static_cast<int>(t)) && t != AnnotationType::Note && t != AnnotationType::Link
               && t != AnnotationType::FreeTextCallout && t != AnnotationType::RichMedia
               && t != AnnotationType::RedactionPreview && t != AnnotationType::TextRedactionPreview;
    });
    s.EnableScaling = every([](AnnotationType t) {
        return !IsTextReviewKind(static_cast<int>(t)) && t != AnnotationType::Note && t != AnnotationType::RichMedia
               && t != AnnotationType::TextRedactionPreview;
    });
    s.EnableTranslation = every([](AnnotationType t) {
        return !(t == AnnotationType::TextHighlight || t == AnnotationType::TextUnderline
                 || t == AnnotationType::TextStrikeout || t == AnnotationType::TextSquiggly);
    });
    // On only when the selection consists of redaction previews and text redaction previews; one
    // other element turns it off.
    s.EnableDeletion = every([](AnnotationType t) {
        return t == AnnotationType::RedactionPreview || t == AnnotationType::TextRedactionPreview;
    });
    s.IsSingleAnnotation = false;
    s.UseUniformScalingAsDefault = true;
    return s;
}

// The edges of the closed outline, beginning with the one that leaves vertex start. The double
// modulo brings negative and too large indexes into range. Four vertices and start 2 give the
// edges 2-3, 3-0, 0-1 and 1-2, so the first edge leaves the start vertex and the last one arrives
// at it.
QList<Line2D> SelectionServiceBase::ComputeLines(const VertexList& vertices, int start)
{
    QList<Line2D> lines;
    const int n = static_cast<int>(vertices.size());
    if (n == 0)
        return lines;
    for (int i = start; i < start + n; ++i)
        lines.append(Line2D(vertices[((i % n) + n) % n], vertices[(((i + 1) % n) + n) % n]));
    return lines;
}

// Whether one of the two edges that meet at the dragged vertex crosses another edge. The other
// edges did not move, so they are not compared with each other. Neighbouring edges share an end
// point and would always touch, so they are skipped: with five vertices edge 0 is tested against 2
// and 3, and edge 4 against 1 and 2. Three vertices leave no pair to test.
bool SelectionServiceBase::HasIntersection(const VertexList& vertices, int index)
{
    const auto lines = ComputeLines(vertices, index);
    const int n = static_cast<int>(lines.size());
    if (n < 4)
        return false;
    for (int j = 2; j <= n - 2; ++j)
        if (lines[0].IntersectsWith(lines[j], 0))
            return true;
    for (int j = 1; j <= n - 3; ++j)
        if (lines[n - 1].IntersectsWith(lines[j], 0))
            return true;
    return false;
}

// Expects the order CreateBoundingBox produces: 0 is the start of the leader, 1 its knee, 2 to 5
// are the corners of the text box in turn. A shorter list or an index out of range is accepted
// without a test.
bool SelectionServiceBase::IsValidCalloutDrag(const VertexList& v, int index)
{
    if (v.size() < 6 || index < 0 || index >= v.size())
        return true;
    // Corners 2 and 4 lie opposite each other, so they span the box.
    Rectangle2D box(v[2], v[4]);
    // A leader that starts or bends inside the box may go anywhere.
    if (index == 0 && box.Contains(v[1]))
        return true;
    if (index == 1 && box.Contains(v[0]))
        return true;
    // A dragged corner spans the box with the corner opposite: (index % 4) + 2 pairs 2 with 4, 3
    // with 5, 4 with 2 and 5 with 3. The neighbouring corners may still hold their old places and
    // are left out.
    if (index >= 2)
        box = Rectangle2D(v[index], v[(index % 4) + 2]);
    // The drag is valid as long as the leader from start to knee stays clear of the box.
    return !box.IntersectsWith(Line2D(v[0], v[1]), 0);
}

// Collects what a visual for one annotation needs: what the user may do with it, the vertices that
// can be dragged, and the frame with its transform. A null annotation gives no frame. UpdateVisual
// hands the result to CreateSelectionVisual.
std::optional<SelectionServiceBase::Frame> SelectionServiceBase::CreateBoundingBox(const AnnotationPtr& annotation,
                                                                                   bool isScaleUniformByDefault)
{
    if (!annotation)
        return std::nullopt;
    Frame frame;
    SelectionSettings& s = frame.Settings;
    const auto page = annotation->Page();
    const auto online = std::dynamic_pointer_cast<Document::Cloud::IOnlineDocument>(page ? page->Document() : nullptr);
    // A locked online annotation still gets its frame, but without vertices, text or a measurement
    // label, as the switch below is not reached.
    if (online && !online->CanEdit(annotation)) {
        s.EnableScaling = false;
        s.EnableTranslation = false;
        s.EnableRotation = false;
    } else {
        s.UseUniformScalingAsDefault = isScaleUniformByDefault;
        const auto markup = std::dynamic_pointer_cast<Document::Markup::IDocumentMarkup>(annotation);
        s.IsShowMeasurementLabel = markup && Extensions::MeasurementPreviewExtensions::IsMeasurementPreviewEnabled(markup);
        switch (annotation->Type()) {
        case AnnotationType::FreeText:
            // The box may change its proportions, as text can flow into a new shape; contents and
            // font size go along for the visual.
            s.UseUniformScaling = false;
            s.Text = annotation->Contents();
            if (auto text = std::dynamic_pointer_cast<Document::Markup::IDocumentFreeText>(annotation))
                s.TextFontSize = static_cast<double>(text->FontSize());
            break;
        case AnnotationType::Polygon:
            if (auto polygon = std::dynamic_pointer_cast<Document::Markup::IDocumentPolygon>(annotation)) {
                VertexList points;
                const auto shape = polygon->Shape();
                for (const auto& p : shape.Points())
                    points.append(p);
                s.Vertices = points;
                s.IsVerticesShapeClosed = true;
                s.CreateShape = &::Kestrova::Shared::Canvas::KestrovaCanvas::Controls::SelectionPreviewShape::CreatePolyline;
                // Read once, when the visual is built, and captured by value. A measured polygon
                // must not be dragged into crossing itself, since such an outline has no clear
                // area; one without a measure may take any shape.
                const bool measured = polygon->Measure().has_value();
                s.IsValidVertexDrag = [measured](const VertexList& vertices, int i) {
                    return !measured || !HasIntersection(vertices, i);
                };
            }
            break;
        case AnnotationType::PolyLine:
            if (auto polyline = std::dynamic_pointer_cast<Document::Markup::IDocumentPolyline>(annotation)) {
                s.Vertices = polyline->Vertices();
                s.IsVerticesShapeClosed = false;
                s.CreateShape = &::Kestrova::Shared::Canvas::KestrovaCanvas::Controls::SelectionPreviewShape::CreatePolyline;
            }
            break;
        case AnnotationType::Line:
            if (auto line = std::dynamic_pointer_cast<Document::Markup::IDocumentLine>(annotation)) {
                s.Vertices = VertexList{line->Line().Point1(), line->Line().Point2()};
                s.CreateShape = &::Kestrova::Shared::Canvas::KestrovaCanvas::Controls::SelectionPreviewShape::CreateLine;
            }
            break;
        case AnnotationType::FreeTextCallout:
            if (auto callout = std::dynamic_pointer_cast<Document::Markup::IDocumentFreeTextCallout>(annotation)) {
                // Start, knee, then the corners clockwise. IsValidCalloutDrag relies on these
                // positions, and OnVerticesChanged writes the list back in the same order.
                VertexList points{callout->LineStart(), callout->LineKnee()};
                const auto corners =
                    callout->TextContainer().EnumeratePoints(Types::Geometry::Enumerations::RotationDirection::Clockwise);
                for (const auto& p : corners)
                    points.append(p);
                s.Vertices = points;
                s.CreateShape = &::Kestrova::Shared::Canvas::KestrovaCanvas::Controls::SelectionPreviewShape::CreateCallout;
            }
            s.EnableRotation = false;
            s.UseUniformScaling = false;
            s.IsValidVertexDrag = &IsValidCalloutDrag;
            break;
        case AnnotationType::Link:
        case AnnotationType::SnapshotPreview:
            s.EnableRotation = false;
            break;
        case AnnotationType::Note:
            s.EnableScaling = false;
            s.EnableTranslation = true;
            s.UseFixedSize = true;
            s.EnableRotation = false;
            break;
        case AnnotationType::RichMedia:
            s.EnableScaling = false;
            s.EnableTranslation = true;
            s.UseFixedSize = false;
            s.EnableRotation = false;
            break;
        case AnnotationType::Rectangle:
            // A rectangle whose appearance holds an image keeps its proportions by default,
            // whatever the canvas setting says, so that the picture is not distorted.
            if (const auto appearance = annotation->Appearance(); appearance && appearance->ImageCount() > 0)
                s.UseUniformScalingAsDefault = true;
            break;
        case AnnotationType::RedactionPreview:
            // Without padding the visual covers exactly the marked area. EnableDeletion makes
            // CreateSelectionVisual hand the visual a callback that deletes the selection.
            s.SelectionPadding = 0;
            s.IsAvailableSelectionVisual = false;
            s.EnableDeletion = true;
            s.EnableRotation = false;
            break;
        default:
            break;
        }
    }
    // The appearance has bounds in its own space and a transform that carries its rotation, so a
    // turned annotation gets a turned frame. Without an appearance the annotation's plain bounds
    // serve, with the identity transform.
    if (const auto appearance = annotation->Appearance()) {
        frame.Bounds = appearance->Bounds();
        frame.Transform = appearance->ComputeAppearanceSpaceToAnnotSpaceTransform();
    } else {
        frame.Bounds = annotation->Bounds();
        frame.Transform = Matrix2D();
    }
    return frame;
}

// The one place where a visual is chosen, and it starts from nothing each time. No element
// selected: the text visual, if text is selected. One annotation: its own frame, or the text
// review selection. One viewport: its bounds, without rotation. Several elements: one frame around
// all of them. Without a page, or after Dispose, it does nothing and leaves a present visual
// alone.
void SelectionServiceBase::UpdateVisual()
{
    if (!_page || _disposed)
        return;
    DetachVisual();
    const auto selected = Selected();
    if (!selected.isEmpty())
        SetKeyboardShortcutContext();
    const int n = static_cast<int>(selected.size());
    if (n == 0) {
        if (_canvasModelUI->SelectedText().Count() > 0)
            CreateTextSelectionVisual();
        return;
    }
    if (n == 1) {
        const auto& element = selected.first();
        if (element->ObjectType() == DocumentObjectType::Annotation) {
            const auto annotation = AsAnnotation(element);
            if (!annotation)
                return;
            if (IsTextReviewKind(static_cast<int>(annotation->Type()))) {
                CreateTextReviewSelection(annotation);
                return;
            }
            // Declared outside the try block so that the log entry can show the frame if building
            // the visual fails after the frame was made. A failure removes the half-built visual
            // and leaves the selection as it is.
            std::optional<Frame> frame;
            try {
                frame = CreateBoundingBox(annotation, _canvasSettings->IsScaleUniformByDefault());
                if (frame)
                    CreateSelectionVisual(frame->Bounds, frame->Transform, frame->Settings);
            } catch (...) {
                Logger::WithException(std::current_exception())
                    .AsError(QStringLiteral("Bounds=%1, Scale=%2, Transform=%3")
                                 .arg(frame ? frame->Bounds.ToString() : QString(), QString::number(_scale),
                                      frame ? frame->Transform.ToString() : QString()))
                    .WithProperty(QStringLiteral("operation"), QStringLiteral("CreateBoundingBox"))
                    .Write();
                DetachVisual();
            }
            return;
        }
        // A single element that is neither an annotation nor a viewport stays selected but gets no
        // visual.
        if (element->ObjectType() != DocumentObjectType::Viewport)
            return;
    }
    Rectangle2D bounds;
    try {
        SelectionSettings settings;
        if (n == 1) {
            bounds = selected.first()->Bounds();
            settings.EnableRotation = false;
        } else {
            // The frame is the union of the elements' upright bounds: (0,0)-(10,10) and
            // (20,5)-(30,15) give (0,0)-(30,15). Elements may be turned differently, so the common
            // frame has no rotation of its own.
            std::vector<Rectangle2D> all;
            for (const auto& element : selected)
                all.push_back(element->Bounds());
            bounds = Rectangle2D::FromUnion(all);
            settings = CreateMultiSelectionSettings(selected);
        }
        CreateSelectionVisual(bounds, Matrix2D(), settings);
    } catch (...) {
        Logger::WithException(std::current_exception())
            .AsError(QStringLiteral("Error creating selection visual"))
            .WithProperty(QStringLiteral("bounds"), bounds.ToString())
            .WithProperty(QStringLiteral("scale"), _scale)
            .WithProperty(QStringLiteral("selectedCount"), static_cast<qint64>(n))
            .Write();
        DetachVisual();
    }
}

// First half of building a visual: create it, set it up, connect its events, place it on the page.
// The rest needs the visual's size and inner items and waits for OnSelectionVisualLoaded. If the
// factory returns null, nothing is shown.
void SelectionServiceBase::CreateSelectionVisual(const Rectangle2D& frame, const Matrix2D& transform,
                                                 const SelectionSettings& settings)
{
    auto* visual = _selectionVisualFactory();
    if (!visual)
        return;
    visual->setObjectName(SelectionVisualName);
    // Rounds the frame's rotation to the nearest multiple of the step, so that a tiny error from
    // the matrix does not show up as a crooked starting angle: 2.4 steps become 2. Only the angle
    // given to the visual is rounded and negated; Place below gets the exact transform.
    const double rotation = transform.Rotation().Radians();
    const double snapped = std::round(rotation / StartingAngleSnapStep) * StartingAngleSnapStep;
    visual->Initialize(settings, _page, Types::Numerics::Angle(-snapped), _snappingService, _measurementLabelService);
    visual->SetDefaultFontFamily(_textInputUIContainer->DefaultFontFamily());
    // Kept for OnSelectionVisualLoaded, which may run later and needs the same settings and
    // transform.
    _settings = settings;
    _frameTransform = transform;

    // Handlers for starting and ongoing gestures run directly, as the preview has to follow the
    // pointer. Those that commit a change are coroutines, started without waiting, with a name for
    // the log.
    _visualConnections.clear();
    _visualConnections.push_back(visual->DraggingStarted.Subscribe(
        [this](SelectionVisual& v, Point2D p) { OnDraggingStarted(v, p); }));
    _visualConnections.push_back(visual->Dragging.Subscribe(
        [this](SelectionVisual& v, Point2D s, Point2D o) { OnDragging(v, s, o); }));
    _visualConnections.push_back(visual->Rotating.Subscribe(
        [this](SelectionVisual& v, Types::Numerics::Angle a) { OnRotating(v, a); }));
    _visualConnections.push_back(visual->ResizingStarted.Subscribe(
        [this](SelectionVisual& v, Point2D p) { OnResizingStarted(v, p); }));
    _visualConnections.push_back(visual->Resizing.Subscribe(
        [this](SelectionVisual& v, Rectangle2D r, double f) { OnResizing(v, r, f); }));
    _visualConnections.push_back(visual->Transformed.Subscribe([this](SelectionVisual& v, Matrix2D m) {
        Types::Async::FireAndForget(OnTransformed(v, m), QStringLiteral("OnTransformed"));
    }));
    _visualConnections.push_back(visual->Cancelled.Subscribe([this](SelectionVisual& v) { OnCancelled(v); }));
    _visualConnections.push_back(visual->TextResized.Subscribe([this](SelectionVisual& v, Matrix2D m, double f) {
        Types::Async::FireAndForget(OnTextResized(v, m, f), QStringLiteral("OnTextResized"));
    }));
    _visualConnections.push_back(visual->VertexDraggingStarted.Subscribe(
        [this](SelectionVisual& v, VertexList l, int i) { OnVertexDraggingStarted(v, std::move(l), i); }));
    _visualConnections.push_back(visual->VerticesChanging.Subscribe(
        [this](SelectionVisual& v, VertexList l, int i) { OnVerticesChanging(v, std::move(l), i); }));
    _visualConnections.push_back(visual->VerticesChanged.Subscribe([this](SelectionVisual& v, VertexList l) {
        Types::Async::FireAndForget(OnVerticesChanged(v, std::move(l)), QStringLiteral("OnVerticesChanged"));
    }));
    _visualConnections.push_back(visual->VisualTapped.Subscribe([this](Point2D p) {
        Types::Async::FireAndForget(OnVisualTapped(p), QStringLiteral("OnVisualTapped"));
    }));

    visual->SetTouchMode(_canvasModelUI->IsSelectionTouchMode());
    // For several elements the visual keeps its own padding, which Place and the layers then read
    // back from it.
    if (settings.IsSingleAnnotation) {
        visual->SetSelectionPadding(settings.SelectionPadding);
        visual->SetIsAvailableSelectionVisual(settings.IsAvailableSelectionVisual);
    }
    if (settings.EnableDeletion)
        visual->SetDoDeleteSelectedAnnotations([this] { DoDeleteSelectedAnnotations(); });

    // Set before the loading step, because OnSelectionVisualLoaded reads these members and may be
    // called a few lines below. _visualToViewer maps the visual's coordinates to the viewer's; the
    // drag and commit handlers build on it.
    _selectionVisual = visual;
    _bounds = frame;
    _visualToViewer = _page->Place(visual, frame, transform, visual->SelectionPadding(), true);
    if (visual->IsLoaded()) {
        OnSelectionVisualLoaded();
    } else {
        // The visual may be replaced before it loads. The guard is null if it was deleted and
        // differs from _selectionVisual if another took its place; in both cases the late event is
        // ignored. The connection serves once.
        QPointer<SelectionVisual> guard = visual;
        _loadedConnection = QObject::connect(visual, &Shared::Services::Controls::TemplatedControl::Loaded, visual,
                                             [this, guard] {
                                                 QObject::disconnect(_loadedConnection);
                                                 if (guard && guard == _selectionVisual)
                                                     OnSelectionVisualLoaded();
                                             });
    }
}

// Second half of building a visual, run when its items exist and its size is known. It creates the
// preview layers, works out the mapping between visual and document, hands over vertices and snap
// points, and sets the selection mode. Gestures depend on _pointTransform from here.
void SelectionServiceBase::OnSelectionVisualLoaded()
{
    auto* visual = _selectionVisual.data();
    if (!visual || !_page)
        return;
    const auto selected = Selected();
    const double width = visual->width();
    const double height = visual->height();
    // Without a real size neither layers nor limits can be computed, so the visual stays without
    // them and the case is logged.
    if (!std::isfinite(width) || !std::isfinite(height) || width <= 0 || height <= 0) {
        Logger::AsWarning(QStringLiteral("Selection visual has no dimensions."))
            .WithProperty(QStringLiteral("bounds"), _bounds.ToString())
            .WithProperty(QStringLiteral("width"), width)
            .WithProperty(QStringLiteral("height"), height)
            .WithProperty(QStringLiteral("scale"), _scale)
            .WithProperty(QStringLiteral("selectedCount"), static_cast<qint64>(selected.size()))
            .Write();
        return;
    }
    QList<AnnotationPtr> annotations;
    for (const auto& element : selected)
        if (auto annotation = AsAnnotation(element))
            annotations.append(annotation);
    // A failure here costs the preview, not the selection: the visual stays, and code that uses
    // the layers tests them for null.
    try {
        _selectionLayer = _visualLayerManagerFactoryService->CreateSelectionLayer(visual->Target(), _page, _bounds);
        _selectionGhostLayer = _visualLayerManagerFactoryService->CreateSelectionLayer(visual->Source(), _page, _bounds);
    } catch (...) {
        Logger::WithException(std::current_exception()).AsError(QStringLiteral("Selection layers failed")).Write();
    }
    if (_selectionGhostLayer) {
        // The ghost layer stays hidden until a drag, a rotation, a resize or a vertex change shows
        // it.
        _selectionGhostLayer->SetGhostMode(true);
        _selectionGhostLayer->Hide();
    }
    // Products apply from left to right: m leads from the visual to the viewer, from there to the
    // page, and back through the frame's transform to the space of the vertices. With a visual at
    // (100,50), a page at (80,20), scale 1 and no frame transform, (5,5) becomes (105,55) and then
    // (25,35). The vertex and tap handlers use m; the inverse brings the document's vertices and
    // bounds into the visual.
    const Matrix2D l = _page->LayoutMatrix();
    const Matrix2D m = _visualToViewer * l.Inverse() * _frameTransform.Inverse();
    _pointTransform = m;
    const Matrix2D toElement = m.Inverse();
    if (_settings.Vertices) {
        VertexList mapped;
        for (const auto& p : *_settings.Vertices)
            mapped.append(p.Transform(toElement));
        visual->SetDataVertices(mapped);
    }
    // Stops at the page, without the frame's transform: snap points are compared in page space,
    // and OnVertexDraggingStarted uses this matrix for them.
    visual->SetTransformToPageSpace(_visualToViewer * l.Inverse());
    // The smallest size is a share of the size at loading, so it is set anew with each visual.
    visual->setProperty("minimumWidth", MinimumVisualSizeFactor * width);
    visual->setProperty("minimumHeight", MinimumVisualSizeFactor * height);
    const Rectangle2D source = _bounds.Transform(toElement).Bounds();
    // Source and target start out equal, which means no resize yet.
    visual->SetSourceBounds(source);
    visual->SetTargetBounds(source);
    // The selection's own snap points: those the settings name, or else points derived from the
    // frame. Either way the frame's transform takes them to the page.
    std::vector<Snapping::SnapPoint> snapPoints;
    if (_settings.SnapPoints) {
        for (const auto& p : *_settings.SnapPoints)
            snapPoints.push_back(Snapping::SnapExtensions::ToSnapPoint(p.Transform(_frameTransform),
                                                                       Snapping::SnapPointType::Vertex));
    } else {
        snapPoints = Snapping::SnapExtensions::GetSnapPoints(_bounds, _frameTransform);
    }
    visual->SetSnapPoints(std::move(snapPoints));
    // Vertices win over text, and text over the plain frame, so an annotation with both is edited
    // by its vertices.
    auto mode = Model::UI::State::SelectionMode::Normal;
    if (visual->DataVertices() && !visual->DataVertices()->isEmpty())
        mode = Model::UI::State::SelectionMode::Vertex;
    else if (!visual->SelectionText().isEmpty())
        mode = Model::UI::State::SelectionMode::Text;
    _canvasModelUI->SetSelectionMode(mode);
    // The new visual has not been given a mode yet. If the model already had this mode, no
    // property change may arrive to pass it on, so it is set directly.
    SynchroniseSelectionMode();
    // The visual is larger than the selection by its padding; the layers draw the annotations
    // themselves, so the padding comes off again.
    const Rectangle2D inner = visual->VisualBounds().Pad(-visual->SelectionPadding());
    if (_selectionLayer)
        _selectionLayer->Update(annotations, inner);
    if (_selectionGhostLayer)
        _selectionGhostLayer->Update(annotations, inner);
}

void SelectionServiceBase::SynchroniseSelectionMode()
{
    if (_selectionVisual)
        _selectionVisual->SetSelectionMode(_canvasModelUI->SelectionMode());
}

// Shows the first entry of the selected text on the current page. Dragging its ends comes back
// through OnTextSelectionUpdated.
void SelectionServiceBase::CreateTextSelectionVisual()
{
    auto* visual = new TextSelectionVisual();
    visual->SetPage(_page);
    visual->SetTouchMode(_canvasModelUI->IsSelectionTouchMode());
    _textVisualConnection = visual->SelectionUpdated.Subscribe(
        [this](TextSelectionVisual&, Line2D line) { OnTextSelectionUpdated(line); });
    _textSelectionVisual = visual;
    _page->Attach(visual);
    // Reads the member and the model when it runs, not when it is created: by the time the visual
    // has loaded, the text may be deselected or the visual replaced. The connection has the visual
    // as its context and so ends with it.
    auto update = [this] {
        if (_textSelectionVisual && _canvasModelUI->SelectedText().Count() > 0)
            _textSelectionVisual->Update(_canvasModelUI->SelectedText().At(0));
    };
    if (visual->IsLoaded())
        update();
    else
        QObject::connect(visual, &Shared::Services::Controls::TemplatedControl::Loaded, visual, update,
                         Qt::SingleShotConnection);
}

// Replaces the selection with the text along the line between the moved ends. The document page is
// fetched first, because clearing the collections runs their change handlers, which remove the
// visual this call came from. If the line covers no text, nothing is selected afterwards;
// otherwise adding the new selection builds a fresh visual.
void SelectionServiceBase::OnTextSelectionUpdated(const Line2D& line)
{
    const auto page = _page ? _page->Page() : nullptr;
    _canvasModelUI->SelectedAnnotations().Clear();
    _canvasModelUI->SelectedText().Clear();
    if (!page)
        return;
    const auto root = page->ExtractText();
    if (!root)
        return;
    auto selection = root->CreateSelection(line, Document::TextElementType::Line, Document::TextElementType::Character);
    if (selection && !selection->IsEmpty())
        _canvasModelUI->SelectedText().Add(selection);
}

// Removes whatever visual is present and can be called when there is none. Connections go first so
// that the visual raises nothing during its removal, then the layers finish while their items
// still exist, then the visual leaves the page. It is deleted through the event loop, because this
// often runs inside one of the visual's own events.
void SelectionServiceBase::DetachVisual()
{
    _bounds = Rectangle2D();
    if (_selectionVisual) {
        _visualConnections.clear();
        QObject::disconnect(_loadedConnection);
        if (_selectionLayer)
            _selectionLayer->Finish();
        if (_selectionGhostLayer)
            _selectionGhostLayer->Finish();
        _selectionLayer.reset();
        _selectionGhostLayer.reset();
        if (_page && _viewer && _viewer->Layout())
            _viewer->Layout()->Detach(_selectionVisual, _page->PageNumber());
        _selectionVisual->setParentItem(nullptr);
        _selectionVisual->deleteLater();
    }
    DetachCustomVisuals();
    if (_textSelectionVisual) {
        _textVisualConnection = {};
        if (_page)
            _page->Detach(_textSelectionVisual.data());
        _textSelectionVisual->setParentItem(nullptr);
        _textSelectionVisual->deleteLater();
    }
    _selectionVisual = nullptr;
    _textSelectionVisual = nullptr;
}

// Feedback while manipulating.

void SelectionServiceBase::RegisterVisibleAnnotations(std::optional<Point2D> at, bool firstViewport)
{
    if (!_page || !_page->Page())
        return;
    const auto selected = Selected();
    std::vector<std::shared_ptr<Document::Annotations::IDocumentAnnotation>> targets;
    // Selected annotations are left out as snap targets; otherwise a shape would snap to the place
    // it is being dragged away from. SameElement also recognises them when the page hands out
    // another object with the same id.
    for (const auto& annotation : Snapping::SnappingHelper::GetVisibleAnnotations(*_page)) {
        bool isSelected = false;
        for (const auto& s : selected)
            if (SameElement(s, annotation))
                isSelected = true;
        if (!isSelected)
            targets.push_back(annotation);
    }
    // The page's measure where the gesture starts (a vertex drag: of the
    // page's first viewport) rounds a calibrated snap.
    std::optional<Document::Data::DataMeasure> calibration;
    if (at)
        calibration = Model::Extensions::IPageExtensions::GetDataMeasure(*_page->Page(), *at);
    else if (firstViewport)
        calibration = Model::Extensions::IPageExtensions::GetDataMeasure(*_page->Page());
    _snappingService->RegisterSnapPoints(targets, std::move(calibration));
}

void SelectionServiceBase::OnDraggingStarted(SelectionVisual&, Point2D start)
{
    // Targets are gathered once, when the gesture starts, and not for each move. OnTransformed and
    // OnCancelled clear them again.
    RegisterVisibleAnnotations(start, false);
}

void SelectionServiceBase::OnResizingStarted(SelectionVisual&, Point2D start)
{
    RegisterVisibleAnnotations(start, false);
}

void SelectionServiceBase::OnRotating(SelectionVisual&, Types::Numerics::Angle)
{
    if (_selectionLayer)
        _selectionLayer->ShowAnnotations();
    if (_selectionGhostLayer)
        _selectionGhostLayer->Show();
}

void SelectionServiceBase::OnResizing(SelectionVisual&, Rectangle2D frame, double fontSize)
{
    // A single element is redrawn live at its new size, with the font size set before the resize
    // that uses it. For several elements both layers are hidden, so only the frame shows the
    // change.
    if (_canvasModelUI->SelectedAnnotations().Count() == 1) {
        if (_selectionLayer) {
            _selectionLayer->ShowAnnotations();
            _selectionLayer->SetFontSize(fontSize);
            _selectionLayer->Resize(frame);
        }
        if (_selectionGhostLayer)
            _selectionGhostLayer->Show();
    } else {
        if (_selectionLayer)
            _selectionLayer->Hide();
        if (_selectionGhostLayer)
            _selectionGhostLayer->Hide();
    }
}

// Takes the tint off the page it was attached to, which is still _pageDrop. Callers therefore have
// to call this before they change or clear _pageDrop.
void SelectionServiceBase::RemovePageHighlight()
{
    if (_dropVisual) {
        if (_pageDrop)
            _pageDrop->Detach(_dropVisual.data());
        _dropVisual->setParentItem(nullptr);
        _dropVisual->deleteLater();
    }
    _dropVisual = nullptr;
}

void SelectionServiceBase::OnDragging(SelectionVisual& visual, Point2D start, Point2D offset)
{
    if (_selectionLayer)
        _selectionLayer->ShowAnnotations();
    if (_selectionGhostLayer)
        _selectionGhostLayer->Show();
    // Tells OnTransformed that the coming commit ends a drag, which may lead to another page, and
    // not a resize or a rotation.
    _wasDragging = true;
    const Matrix2D v = _visualToViewer;
    // Two points are tracked. The pointer decides which page is hovered; _dropPoint is the centre
    // of the moved visual and decides where the elements land. A 100 x 40 visual moved by (30,10)
    // has its centre at (80,30), which is then mapped to the viewer.
    const Point2D pointer = (start + offset).Transform(v);
    _dropPoint = (offset + Point2D(visual.width() / 2, visual.height() / 2)).Transform(v);
    if (!_viewer->Layout())
        return;
    const auto hovered =
        std::dynamic_pointer_cast<DocumentViewerPage>(_viewer->Layout()->GetPageFromCanvasPoint(pointer, false));
    // Nothing to do while the pointer stays over the same page, so the tint is built once per page
    // entered and not for each move.
    if (hovered == _pageDrop)
        return;
    RemovePageHighlight();
    _pageDrop = hovered;
    // The page the elements come from gets no tint; that marks just a move to another page.
    if (hovered && hovered != _page) {
        const Rectangle2D crop = hovered->Page() ? hovered->Page()->CropBounds() : Rectangle2D();
        QQuickItem* tint = nullptr;
        if (auto* engine = Shared::Services::Controls::TemplateEngine::For(_viewer)) {
            QQmlComponent component(engine);
            component.setData("import QtQuick\nRectangle { color: \"lightsteelblue\"; enabled: false }",
                              QUrl(QStringLiteral("qrc:/Kestrova/Shared/Canvas/PageDropHighlight.qml")));
            tint = qobject_cast<QQuickItem*>(component.create());
        }
        // Without a QML engine, or if the component fails, a bare item takes its place, so that
        // the code below and RemovePageHighlight need no special case.
        if (!tint)
            tint = new QQuickItem();
        tint->setSize(crop.IsValid() ? QSizeF(crop.Width(), crop.Height()) : QSizeF(0, 0));
        tint->setObjectName(QStringLiteral("PageDropHighlight"));
        tint->setOpacity(PageHighlightOpacity);
        // The tint lies under the pointer during the drag and must not take its events.
        tint->setEnabled(false);
        tint->setAcceptedMouseButtons(Qt::NoButton);
        hovered->Attach(tint);
        _dropVisual = tint;
    }
}

void SelectionServiceBase::OnVertexDraggingStarted(SelectionVisual& visual, VertexList vertices, int index)
{
    RegisterVisibleAnnotations(std::nullopt, true);
    std::vector<Snapping::SnapPoint> points;
    // The shape's other vertices serve as snap targets too, in page space. The dragged one is left
    // out, or it would stick to its own starting point.
    for (int i = 0; i < vertices.size(); ++i)
        if (i != index)
            points.push_back(Snapping::SnapExtensions::ToSnapPoint(
                vertices[i].Transform(visual.TransformToPageSpace()), Snapping::SnapPointType::Vertex));
    _snappingService->RegisterSnapPoints(points);
}

void SelectionServiceBase::OnVerticesChanging(SelectionVisual&, VertexList vertices, int index)
{
    if (_canvasModelUI->SelectedAnnotations().Count() > 1)
        return;
    if (_selectionGhostLayer)
        _selectionGhostLayer->Show();
    if (!_selectionLayer)
        return;
    _selectionLayer->ShowAnnotations();
    QList<Point2D> mapped;
    // The visual reports its vertices in its own coordinates; the layer draws them in those of the
    // document.
    for (const auto& p : vertices)
        mapped.append(p.Transform(_pointTransform));
    // The area the layer has to cover: the box around all vertices, widened by a margin in the
    // visual's space and then mapped. Without the margin, parts that reach beyond the vertices,
    // such as thick strokes, could be cut off.
    const Rectangle2D box = Rectangle2D::From(std::span<const Point2D>(vertices.constData(), vertices.size()))
                                .Pad(VertexDragLayerMargin)
                                .Transform(_pointTransform)
                                .Bounds();
    _selectionLayer->UpdateVertices(mapped, index, box);
}

// Ends a gesture without a commit: the document was not touched, so hiding the ghost and dropping
// the snap targets is enough.
void SelectionServiceBase::OnCancelled(SelectionVisual&)
{
    if (_selectionGhostLayer)
        _selectionGhostLayer->Hide();
    _snappingService->ClearSnapPoints();
}

// Commits.

Model::Data::ContextDoc::IDataEditor* SelectionServiceBase::DataEditor() const
{
    // Asked for at each commit, as the viewer's document can change. Null without a document,
    // which the callers have to test.
    const auto& document = _viewer->Document();
    return document ? &document->DataEditor() : nullptr;
}

Types::Async::SharedTask<void> SelectionServiceBase::RunCommand(std::function<void()> command)
{
    // The command runs in the background, so it has to own what it uses: callers capture elements,
    // matrices and edit arguments by value. After the wait the service may be gone, so callers
    // that go on to use members test their weak token first.
    auto task = _threadDispatcher->RunInBackgroundAsync(std::move(command));
    co_await task;
}

// The upright box in viewer coordinates that the visual fills after the gesture. The gesture's
// matrix applies first: a 100 x 40 visual moved by (30,0) fills (30,0)-(130,40) before it is
// mapped to the viewer. The commit handlers compare the box with a page's screen bounds.
Types::Geometry::Rectangle2D SelectionServiceBase::NewFrame(SelectionVisual& visual, const Matrix2D& e) const
{
    const Rectangle2D r(0, 0, visual.width(), visual.height());
    return r.Transform(e * _visualToViewer).Bounds();
}

// Commits a move, resize or rotation. Alt with a plain move first adds copies; then a drag that
// ended on another page moves the elements there, and everything else is applied as a transform on
// the current page. Releases that miss the page rebuild the visual, which puts it back over the
// elements. Frame and selection are read before the first wait, since both can change during it.
Types::Async::SharedTask<void> SelectionServiceBase::OnTransformed(SelectionVisual& visual, Matrix2D e)
{
    const auto document = _viewer->Document();
    auto* editor = DataEditor();
    const Rectangle2D n = NewFrame(visual, e);
    _snappingService->ClearSnapPoints();
    const auto selected = Selected();
    const std::weak_ptr<bool> alive = _alive;
    QPointer<SelectionVisual> guard = &visual;

    // A plain move leaves the linear part of the matrix exactly as the identity; a resize by 1.1
    // or a rotation does not, and then Alt makes no copy.
    const bool isPureMove = e.M11() == 1 && e.M22() == 1 && e.M12() == 0 && e.M21() == 0;
    if (KeyState && KeyState().testFlag(Qt::AltModifier) && isPureMove && editor) {
        QList<std::shared_ptr<Document::Data::DataPageElementBase>> copies;
        // The copies are added before the originals move on below, so the copies stay behind and
        // the selected originals travel.
        for (const auto& element : selected)
            if (auto copy = Document::Data::DataPageElementBase::CreateCopy(element, true))
                copies.append(copy);
        KestrovaCanvas::Helpers::GroupHelper::UpdateGroupMemberIds(copies);
        auto task = RunCommand([editor, copies] { editor->RunAsOneStep([&] { editor->AddElements(copies); }); });
        co_await task;
        if (alive.expired())
            co_return;
    }

    // A resize or a rotation cannot leave the page and goes straight to the transform below.
    bool samePage = !_wasDragging;
    if (_wasDragging) {
        _wasDragging = false;
        const auto hovered = _pageDrop;
        // Released beside all pages: the rebuild brings the visual back.
        if (!hovered) {
            UpdateVisual();
            co_return;
        }
        if (hovered == _page) {
            _pageDrop = nullptr;
            samePage = true;
        } else {
            // The tint is removed while _pageDrop still names the page that holds it.
            RemovePageHighlight();
            _pageDrop = nullptr;
            // The pointer is over the other page, but the moved frame does not touch it, so the
            // elements are not moved there.
            if (!hovered->ScreenBounds().IntersectsWith(n)) {
                UpdateVisual();
                co_return;
            }
            const std::uint32_t target = hovered->PageNumber();
            // The old centre in the coordinates of the old page and the new centre in those of the
            // target page; their difference is the shift after the change of page. From (100,200)
            // to (300,150) it is (200,-50).
            const Point2D c = Point2D(visual.width() / 2, visual.height() / 2)
                                  .Transform(_visualToViewer * _page->LayoutMatrix().Inverse());
            const Point2D d = _dropPoint.Transform(hovered->LayoutMatrix().Inverse());
            const Point2D offset = d - c;
            // A snapshot preview is changed directly, without an editor command: its shape is
            // shifted and it is given the target page.
            if (selected.size() == 1 && KindOf(selected.first()) == static_cast<int>(AnnotationType::SnapshotPreview)) {
                if (auto preview = std::dynamic_pointer_cast<KestrovaCanvas::Helpers::SnapshotPreview>(selected.first())) {
                    preview->SetShape(preview->Shape().Transform(Matrix2D::CreateTranslation(offset)));
                    if (document && document->Document())
                        preview->SetPage(document->Document()->GetPage(target));
                }
            } else if (editor) {
                auto task = RunCommand([editor, selected, target, offset] { editor->MoveElements(selected, target, offset); });
                co_await task;
                if (alive.expired())
                    co_return;
            }
            // Clearing and adding again makes the elements count as new items, which is what lets
            // OnSelectedAnnotationsChanged switch to the target page. From an online page they are
            // not added here; ReactToAnnotationChange selects moved elements when the old page
            // reports them removed.
            _canvasModelUI->SelectedAnnotations().Clear();
            const auto pageDocument = hovered->Page() ? hovered->Page()->Document() : nullptr;
            if (!std::dynamic_pointer_cast<Document::Cloud::IOnlinePage>(_page->Page()))
                _canvasModelUI->SelectedAnnotations().AddRangeIfUnique(selected);
            co_return;
        }
    }
    if (!samePage)
        co_return;
    // Dragged completely off its page without reaching another one: the change is dropped and the
    // visual returns.
    if (!_page->ScreenBounds().IntersectsWith(n)) {
        UpdateVisual();
        co_return;
    }
    if (selected.size() == 1 && KindOf(selected.first()) == static_cast<int>(AnnotationType::FreeText)) {
        _canvasSettings->SetLastFreeTextWidth(n.Width());
        _canvasSettings->SetLastFreeTextHeight(n.Height());
    }
    // The gesture's matrix is in the visual's coordinates, while the document needs one in those
    // of the page.
    const Matrix2D g = _page->ComputePageMatrix(e, &visual);
    if (selected.size() == 1 && KindOf(selected.first()) == static_cast<int>(AnnotationType::SnapshotPreview)) {
        if (auto preview = std::dynamic_pointer_cast<KestrovaCanvas::Helpers::SnapshotPreview>(selected.first()))
            preview->SetShape(preview->Shape().Transform(g));
        UpdateVisual();
        co_return;
    }
    if (!editor)
        co_return;
    // No rebuild follows here; it comes when the page announces the change and
    // ReactToAnnotationChange runs.
    auto task = RunCommand([editor, selected, g] { editor->TransformElements(selected, g); });
    co_await task;
    if (alive.expired())
        co_return;
    // The highlight marks the link's former place, so it goes once the link has been transformed.
    if (!selected.isEmpty() && KindOf(selected.first()) == static_cast<int>(AnnotationType::Link))
        _viewer->RemoveLinkAnnotationHighlight(_page->PageNumber());
}

// Commits a resize of free text that also changes the font size. It applies only to a single free
// text whose new frame still touches the page; in all other cases the final rebuild shows the
// unchanged annotation again.
Types::Async::SharedTask<void> SelectionServiceBase::OnTextResized(SelectionVisual& visual, Matrix2D e, double fontSize)
{
    auto* editor = DataEditor();
    const Rectangle2D n = NewFrame(visual, e);
    const auto selected = Selected();
    const std::weak_ptr<bool> alive = _alive;
    const auto freeText = selected.size() == 1
                              ? std::dynamic_pointer_cast<Document::Markup::IDocumentFreeText>(selected.first())
                              : nullptr;
    if (_page && _page->ScreenBounds().IntersectsWith(n) && freeText && editor
        && KindOf(selected.first()) == static_cast<int>(AnnotationType::FreeText)) {
        _canvasSettings->SetLastFreeTextWidth(n.Width());
        _canvasSettings->SetLastFreeTextHeight(n.Height());
        const Matrix2D g = _page->ComputePageMatrix(e, &visual);
        // The arguments start from the annotation's present values, so that properties other than
        // the font size and the foreground set below are carried over.
        auto args = Document::EditArgs::AnnotationEditArgsExtensions::CreateEditArgs(*freeText);
        args->FontSize = fontSize;
        args->Foreground = freeText->Foreground();
        QList<std::shared_ptr<Document::IAnnotationEditArgs>> list{args};
        // Font size and transform belong to one gesture, so they form one step in the editor. Done
        // separately, undoing once would leave the text with a size that does not match its box.
        auto task = RunCommand([editor, list, selected, g] {
            editor->RunAsOneStep([&] {
                editor->EditAnnots(list);
                editor->TransformElements(selected, g);
            });
        });
        co_await task;
        if (alive.expired())
            co_return;
        // Selecting the annotation afresh raises a change with a new item, so the handlers treat
        // it like a new selection.
        _canvasModelUI->SelectedAnnotations().Clear();
        _canvasModelUI->SelectedAnnotations().Add(selected.first());
    }
    UpdateVisual();
}

// Commits a vertex drag on the first selected annotation. The vertices are mapped to document
// coordinates, then each kind gets its own command: polygons and lines a new shape, callouts and
// polylines edit arguments with the new vertex list.
Types::Async::SharedTask<void> SelectionServiceBase::OnVerticesChanged(SelectionVisual&, VertexList vertices)
{
    _snappingService->ClearSnapPoints();
    auto* editor = DataEditor();
    const auto selected = Selected();
    if (!editor || selected.isEmpty())
        co_return;
    const auto annotation = AsAnnotation(selected.first());
    if (!annotation)
        co_return;
    QList<Point2D> mapped;
    for (const auto& p : vertices)
        mapped.append(p.Transform(_pointTransform));
    // Stays empty for kinds without vertices, for a failed cast and for a line with fewer than two
    // points; the test after the switch then ends the commit.
    std::function<void()> command;
    switch (annotation->Type()) {
    case AnnotationType::Polygon:
        if (auto polygon = std::dynamic_pointer_cast<Document::Markup::IDocumentPolygon>(annotation)) {
            std::vector<Point2D> points(mapped.begin(), mapped.end());
            const Polygon2D shape(points);
            command = [editor, polygon, shape] { editor->ModifyShape(polygon, shape); };
        }
        break;
    case AnnotationType::Line:
        if (auto line = std::dynamic_pointer_cast<Document::Markup::IDocumentLine>(annotation); line && mapped.size() >= 2) {
            const Line2D value(mapped[0], mapped[1]);
            command = [editor, line, value] { editor->ModifyShape(line, value); };
        }
        break;
    case AnnotationType::FreeTextCallout:
        if (auto callout = std::dynamic_pointer_cast<Document::Markup::IDocumentFreeTextCallout>(annotation)) {
            auto args = Document::EditArgs::AnnotationEditArgsExtensions::CreateEditArgs(*callout);
            args->Vertices = mapped;
            QList<std::shared_ptr<Document::IAnnotationEditArgs>> list{args};
            command = [editor, list] { editor->EditAnnots(list); };
        }
        break;
    case AnnotationType::PolyLine:
        if (auto polyline = std::dynamic_pointer_cast<Document::Markup::IDocumentPolyline>(annotation)) {
            auto args = Document::EditArgs::AnnotationEditArgsExtensions::CreateEditArgs(*polyline);
            args->Vertices = mapped;
            QList<std::shared_ptr<Document::IAnnotationEditArgs>> list{args};
            command = [editor, list] { editor->EditAnnots(list); };
        }
        break;
    default:
        break;
    }
    if (!command)
        co_return;
    auto task = RunCommand(std::move(command));
    co_await task;
}

void SelectionServiceBase::DoDeleteSelectedAnnotations()
{
    auto* editor = DataEditor();
    if (!editor)
        return;
    // The command gets its own list, so deselecting the elements while it runs does not change
    // what is deleted.
    const auto selected = Selected();
    // Not awaited; a failure is logged.
    Types::Async::FireAndForget(RunCommand([editor, selected] { editor->DeleteElements(selected); }),
                                QStringLiteral("DoDeleteSelectedAnnotations failed"));
}

void SelectionServiceBase::OnAnnotationsModified(const std::shared_ptr<Document::IPage>& page,
                                                 const Document::Elements::ElementChangeArgs& args)
{
    // It edits the selection and rebuilds visuals: on the UI thread.
    auto elements = args.Elements();
    const int action = static_cast<int>(args.Action());
    const std::weak_ptr<bool> alive = _alive;
    auto reaction = [this, alive, page, action, elements] {
        // The token has to be tested first: _disposed is a member and can be read only while the
        // service exists.
        if (alive.expired() || _disposed)
            return;
        ReactToAnnotationChange(page, action, elements);
    };
    _threadDispatcher->FireOnUIAndForget(std::function<void()>(reaction));
}

// Brings the selection in line with a change on the page and then rebuilds the visual, whatever
// the action was. Adding can swap a selected element for its successor with a new id, and removing
// takes elements out of the selection unless they have just moved to another page.
void SelectionServiceBase::ReactToAnnotationChange(std::shared_ptr<Document::IPage> page, int action,
                                                   ElementList elements)
{
    using Document::Enumerations::PageElementAction;
    auto& selected = _canvasModelUI->SelectedAnnotations();
    if (action == static_cast<int>(PageElementAction::Add)) {
        if (!_annotationChangeMap.isEmpty() && selected.Count() > 0) {
            // Each pair is an old and a new id. With "a" selected and the pair "a", "b" noted, the
            // arrival of "b" selects "b" and drops "a".
            for (const auto& [oldId, newId] : _annotationChangeMap) {
                ElementPtr oldElement;
                for (int i = 0; i < selected.Count(); ++i)
                    if (auto a = AsAnnotation(selected.At(i)); a && a->Id() == oldId)
                        oldElement = selected.At(i);
                ElementPtr newElement;
                for (const auto& e : elements)
                    if (auto a = AsAnnotation(e); a && a->Id() == newId)
                        newElement = e;
                if (oldElement && newElement) {
                    // The new element goes in before the old one comes out. The other way round a
                    // single selection would be empty for a moment, and that removes the visual
                    // and the shortcut context.
                    selected.Add(newElement);
                    selected.Remove(oldElement);
                }
            }
        }
        // The pairs serve for one Add and are dropped even if they matched nothing, so old ids do
        // not pile up.
        _annotationChangeMap.clear();
    } else if (action == static_cast<int>(PageElementAction::Remove) && !elements.isEmpty()) {
        // SameElement is used because the event may carry other objects for the same annotations.
        // The inner loop runs backwards so that removal does not skip an entry.
        for (const auto& e : elements)
            for (int i = selected.Count() - 1; i >= 0; --i)
                if (SameElement(selected.At(i), e))
                    selected.RemoveAt(i);
        // If the first element now names another page than the one reporting the removal, it was
        // moved and not deleted, so the elements are selected again and the selection follows
        // them.
        const auto firstPage = elements.first() ? elements.first()->Page() : nullptr;
        if (!(firstPage && page && firstPage->PageNumber() == page->PageNumber()))
            selected.AddRangeIfUnique(elements);
    }
    UpdateVisual();
}

// Notes id changes of selected annotations and does nothing else yet: the element with the new id
// is only available when the page reports it as added, and ReactToAnnotationChange does the swap
// then.
void SelectionServiceBase::OnAnnotationIdChanged(const Document::Cloud::AnnotationIdChangedEventArgs& args)
{
    auto& selected = _canvasModelUI->SelectedAnnotations();
    if (selected.Count() == 0)
        return;
    for (const auto& change : args.Changes())
        for (int i = 0; i < selected.Count(); ++i)
            if (auto a = AsAnnotation(selected.At(i)); a && a->Id() == change.first)
                _annotationChangeMap.append(change);
}

// A tap on the visual itself. With one element selected it is left to HandleElementSelection. With
// several, a tap with Ctrl held removes the tapped element from the selection or adds one that is
// not in it, each time with its whole group; without Ctrl nothing changes.
Types::Async::SharedTask<void> SelectionServiceBase::OnVisualTapped(Point2D t)
{
    const Point2D center = t.Transform(_pointTransform);
    // Dividing by the scale keeps the target the same size on screen: at scale 2 it covers half as
    // much of the page in each direction. A scale of zero or less counts as 1, which avoids a
    // division by zero.
    const double side = TapTargetSize / (_scale > 0 ? _scale : 1.0);
    const Rectangle2D tap = Rectangle2D::FromCenter(center, side, side);
    const auto selected = Selected();
    if (selected.size() == 1) {
        auto task = HandleElementSelection(selected, tap);
        co_await task;
        co_return;
    }
    if (!(KeyState && KeyState().testFlag(Qt::ControlModifier)) || !_page || !_page->Page())
        co_return;
    auto& collection = _canvasModelUI->SelectedAnnotations();
    const auto page = _page->Page();
    // Selected elements are tried first, and the first one hit ends the search. A tap where a
    // selected and an unselected element overlap therefore deselects.
    for (const auto& element : selected) {
        if (!element->Bounds().IntersectsWith(tap))
            continue;
        ElementList group{element};
        if (auto markup = std::dynamic_pointer_cast<Document::Markup::IDocumentMarkup>(element); markup && markup->IsInGroup())
            for (const auto& member : page->GetGroupMembers(markup))
                group.append(member);
        // The group list begins with the element itself and may name it twice; a second pass
        // simply finds nothing more to remove.
        for (const auto& member : group)
            for (int i = collection.Count() - 1; i >= 0; --i)
                if (SameElement(collection.At(i), member))
                    collection.RemoveAt(i);
        co_return;
    }
    // No selected element was hit, so the first annotation on the page that touches the tap is
    // added, in the order the page lists them.
    for (const auto& annotation : page->GetAllAnnotations()) {
        if (!annotation->Bounds().IntersectsWith(tap))
            continue;
        ElementList group{annotation};
        if (auto markup = std::dynamic_pointer_cast<Document::Markup::IDocumentMarkup>(annotation); markup && markup->IsInGroup())
            for (const auto& member : page->GetGroupMembers(markup))
                group.append(member);
        // Members that are already selected under another object with the same id are filtered out
        // here by SameElement before the rest is added in one go.
        ElementList fresh;
        for (const auto& member : group) {
            bool already = false;
            for (int i = 0; i < collection.Count(); ++i)
                if (SameElement(collection.At(i), member))
                    already = true;
            if (!already)
                fresh.append(member);
        }
        collection.AddRangeIfUnique(fresh);
        co_return;
    }
}

} // namespace Kestrova::Shared::Canvas::Services::Selection
