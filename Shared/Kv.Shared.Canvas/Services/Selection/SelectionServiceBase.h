/*
 * Declares the base that links the canvas's selection state to the frame drawn on the page.
 * Selection changes arrive through stored connections, are described as a frame with bounds,
 * transform and options, and are shown by a visual that the injected factory makes. What the user
 * does to that visual comes back through the public On handlers: those for the start, progress and
 * cancelling of a gesture return nothing, while those for its result return a task that can finish
 * after the call. These paths share the bounds, page, transforms and current visual, so a change
 * to one handler can affect the others.
 */
#pragma once

#include "Kv.Shared.Canvas/KestrovaCanvas/Controls/SelectionVisual.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerServices.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"
#include "Kv.Shared.Types/Geometry/Line2D.h"
#include "Kv.Shared.Types/Geometry/Matrix2D.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"

#include <QList>
#include <QMetaObject>
#include <QPair>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Kestrova::Shared::Canvas::Model::UI::State {
// Held below as a shared_ptr, which permits an incomplete type, so a forward declaration is enough
// here. Code that calls through the pointer needs the full definition.
class ICanvasModelUI;
}
namespace Kestrova::Shared::Canvas::Services::Snapping {
class ISnappingService;
}
namespace Kestrova::Shared::Canvas::Model::Data::ContextDoc {
class IDataEditor;
}
namespace Kestrova::Shared::Services::Threading {
class IThreadDispatcher;
}
namespace Kestrova::Shared::Canvas::KestrovaCanvas {
class DocumentViewer;
class DocumentViewerPage;
namespace Controls {
class TextSelectionVisual;
}
namespace VisualLayerSystem {
class IVisualLayerManagerFactoryService;
namespace Managers {
class SelectionLayerManager;
}
} // namespace VisualLayerSystem
} // namespace Kestrova::Shared::Canvas::KestrovaCanvas
namespace Kestrova::Shared::Document {
class IPage;
}
namespace Kestrova::Shared::Document::Annotations {
class IDocumentAnnotation;
}
namespace Kestrova::Shared::Document::Elements {
class IDocumentElement;
class ElementChangeArgs;
} // namespace Kestrova::Shared::Document::Elements
namespace Kestrova::Shared::Document::Cloud {
class AnnotationIdChangedEventArgs;
}
namespace Kestrova::Shared::Document::Text {
class TextSelectionAccumulator;
}

namespace Kestrova::Shared::Canvas::Services::Selection {

class IMeasurementLabelService;
class ISelectionCanvasSettings;

// Keeps what the user sees of a selection in step with the canvas state's
// selected annotations and text, and turns what the user does to the
// selection visual into data-editor commands. One per viewer; the
// application's service derives from it and supplies five operations. A
// selection never spans pages. UI thread only; commands run on the pool.
class SelectionServiceBase : public KestrovaCanvas::ISelectionService
{
public:
    using SelectionVisual = KestrovaCanvas::Controls::SelectionVisual;
    using SelectionSettings = SelectionVisual::SelectionSettings;
    using ElementPtr = std::shared_ptr<Document::Elements::IDocumentElement>;
    using ElementList = QList<ElementPtr>;
    using AnnotationPtr = std::shared_ptr<Document::Annotations::IDocumentAnnotation>;
    using PagePtr = std::shared_ptr<KestrovaCanvas::DocumentViewerPage>;
    using VertexList = SelectionVisual::VertexList;
    using SelectionVisualFactory = std::function<SelectionVisual*()>;
    using Rectangle2D = Types::Geometry::Rectangle2D;
    using Matrix2D = Types::Geometry::Matrix2D;
    using Point2D = Types::Geometry::Point2D;

    // Added around the bounds by BoundsWithGrippers, which does not multiply it by the current
    // scale.
    static constexpr double GripperMargin = 14.0;
    static constexpr double TapTargetSize = 32.0;
    static constexpr double VertexDragLayerMargin = 20.0;
    static constexpr double MinimumVisualSizeFactor = 0.05;
    static constexpr double PageHighlightOpacity = 0.25;
    static constexpr double StartingAngleSnapStep = 0.0017453292519943296;
    // Being inline, this is one object for the whole program and needs no definition in a .cpp.
    // QStringLiteral lays out the characters at compile time, so setting it up allocates nothing.
    static inline const QString SelectionVisualName = QStringLiteral("dvSelectionVisual");

    // A frame, its transform and its options, as a selection is shown.
    struct Frame
    {
        // These three fields match the parameters of CreateSelectionVisual in type and order, so a
        // frame from CreateBoundingBox can be handed on part by part.
        Rectangle2D Bounds;
        Matrix2D Transform;
        SelectionSettings Settings;
    };

    // Every dependency is required; a missing one fails naming it, in the
    // order canvasModelUI, canvasSettings, visualLayerManagerFactoryService,
    // threadDispatcher, selectionVisualFactory, snappingService,
    // textInputUIContainer, measurementLabelService, viewer.
    SelectionServiceBase(
        std::shared_ptr<Model::UI::State::ICanvasModelUI> canvasModelUI,
        std::shared_ptr<ISelectionCanvasSettings> canvasSettings,
        std::shared_ptr<KestrovaCanvas::VisualLayerSystem::IVisualLayerManagerFactoryService> visualLayerManagerFactoryService,
        std::shared_ptr<Shared::Services::Threading::IThreadDispatcher> threadDispatcher,
        SelectionVisualFactory selectionVisualFactory, std::shared_ptr<Snapping::ISnappingService> snappingService,
        std::shared_ptr<KestrovaCanvas::ITextInputUIContainer> textInputUIContainer,
        std::shared_ptr<IMeasurementLabelService> measurementLabelService, KestrovaCanvas::DocumentViewer* viewer);
    // The derived part is already destroyed when this body runs, so the five pure virtual
    // operations cannot be reached from here. Teardown that needs them has to happen in Dispose,
    // while the derived object is still whole.
    ~SelectionServiceBase() override;
    // A copy would share the _alive flag with its source, so one flag would stand for two
    // lifetimes. Deleting the copy operations also leaves the class without implicit moves, which
    // keeps its address stable for handlers bound to it.
    SelectionServiceBase(const SelectionServiceBase&) = delete;
    SelectionServiceBase& operator=(const SelectionServiceBase&) = delete;

    // ISelectionService.
    bool HasSelection() const override;
    // Worked out from the current bounds on every call, so there is no second rectangle to keep in
    // step with SetBounds.
    Rectangle2D BoundsWithGrippers() const override { return Bounds().Pad(GripperMargin); }
    double Scale() const { return _scale; }
    void SetScale(double value) override;
    void ApplyPendingInputChanges() override;
    void Dispose() override;

    // Returns a reference to the member, so a caller that holds on to it sees later changes. Copy
    // the rectangle to keep the value from before a gesture.
    const Rectangle2D& Bounds() const { return _bounds; }
    // Stores the rectangle and nothing else; the visual on screen is not touched by this call.
    void SetBounds(const Rectangle2D& value) { _bounds = value; }
    const PagePtr& Page() const { return _page; }
    void SetPage(const PagePtr& value);
    // Null when there is no visual, and also once the visual has been destroyed elsewhere, because
    // the member is a QPointer. Check it on each use.
    SelectionVisual* GetSelectionVisual() const { return _selectionVisual; }
    KestrovaCanvas::DocumentViewer* Viewer() const { return _viewer; }
    const Matrix2D& PointTransform() const { return _pointTransform; }
    // The visual's element space to viewer space.
    const Matrix2D& VisualToViewer() const { return _visualToViewer; }
    QQuickItem* PageHighlight() const { return _dropVisual; }
    const PagePtr& HoveredPage() const { return _pageDrop; }

    void UpdateVisual();
    void DetachVisual();
    void SynchroniseSelectionMode();

    // The option rules.
    static bool IsEditable(const ElementPtr& element);
    static SelectionSettings CreateMultiSelectionSettings(const ElementList& elements);
    // Null for a kind that gets no frame here (a text review mark).
    static std::optional<Frame> CreateBoundingBox(const AnnotationPtr& annotation, bool isScaleUniformByDefault);
    // The closed ring's edges, the first leaving vertex start.
    static QList<Types::Geometry::Line2D> ComputeLines(const VertexList& vertices, int start);
    // Whether moving vertex index makes two edges of the ring cross.
    static bool HasIntersection(const VertexList& vertices, int index);
    // A callout's vertices: leader start, knee, then the box's four corners.
    static bool IsValidCalloutDrag(const VertexList& vertices, int index);
    // The kind is a plain int, so the compiler will not object if another number, such as a change
    // action, is passed by mistake.
    static bool IsTextReviewKind(int annotationType);

    // The visual's events.
    void OnDraggingStarted(SelectionVisual& visual, Point2D start);
    void OnDragging(SelectionVisual& visual, Point2D start, Point2D offset);
    void OnRotating(SelectionVisual& visual, Types::Numerics::Angle angle);
    void OnResizingStarted(SelectionVisual& visual, Point2D start);
    void OnResizing(SelectionVisual& visual, Rectangle2D frame, double fontSize);
    // The matrix is passed by value, so work that goes on after the call returns has its own copy.
    // The visual is passed by reference and has no such protection.
    Types::Async::SharedTask<void> OnTransformed(SelectionVisual& visual, Matrix2D transformation);
    void OnCancelled(SelectionVisual& visual);
    Types::Async::SharedTask<void> OnTextResized(SelectionVisual& visual, Matrix2D transformation, double fontSize);
    Types::Async::SharedTask<void> OnVisualTapped(Point2D position);
    void OnVertexDraggingStarted(SelectionVisual& visual, VertexList vertices, int index);
    void OnVerticesChanging(SelectionVisual& visual, VertexList vertices, int index);
    // Unlike the two vertex handlers above, this one gets no index: the whole list is the result,
    // whichever vertex was moved.
    Types::Async::SharedTask<void> OnVerticesChanged(SelectionVisual& visual, VertexList vertices);
    void OnTextSelectionUpdated(const Types::Geometry::Line2D& line);
    void OnAnnotationsModified(const std::shared_ptr<Document::IPage>& page,
                               const Document::Elements::ElementChangeArgs& args);
    void OnAnnotationIdChanged(const Document::Cloud::AnnotationIdChangedEventArgs& args);
    // The loaded steps of a new visual.
    void OnSelectionVisualLoaded();
    // The delete handle's action.
    void DoDeleteSelectedAnnotations();

    // The key state of the current window; tests replace it.
    std::function<Qt::KeyboardModifiers()> KeyState;

protected:
    virtual void SetKeyboardShortcutContext() = 0;
    virtual void RemoveKeyboardShortcutContext() = 0;
    virtual void DetachCustomVisuals() = 0;
    // Both arguments are references. An override whose task goes on after the first suspension
    // must copy them, or it may read a list or rectangle that the caller has already released.
    virtual Types::Async::SharedTask<void> HandleElementSelection(const ElementList& selected,
                                                                  const Rectangle2D& tapRectangle) = 0;
    virtual void CreateTextReviewSelection(const AnnotationPtr& textReviewAnnotation) = 0;

    const std::shared_ptr<Model::UI::State::ICanvasModelUI>& CanvasModelUI() const { return _canvasModelUI; }

private:
    Types::Async::SharedTask<void> OnSelectedAnnotationsChanged(int added, int removed, QString action,
                                                                ElementList newItems);
    void OnSelectedTextChanged(int added);
    void CreateSelectionVisual(const Rectangle2D& frame, const Matrix2D& transform, const SelectionSettings& settings);
    void CreateTextSelectionVisual();
    void RegisterVisibleAnnotations(std::optional<Point2D> at, bool firstViewport);
    Rectangle2D NewFrame(SelectionVisual& visual, const Matrix2D& transformation) const;
    // Returns a plain pointer that carries no ownership, so callers must not delete it.
    Model::Data::ContextDoc::IDataEditor* DataEditor() const;
    void RemovePageHighlight();
    // Returns a list by value, so looping over it is unaffected when the selection changes
    // meanwhile. The elements are shared pointers, so the copy keeps them alive but does not
    // duplicate them.
    ElementList Selected() const;
    // Since commands run on the pool, the function must own what it uses. Capture values or shared
    // pointers, not references to locals of the handler, which may have returned by then.
    Types::Async::SharedTask<void> RunCommand(std::function<void()> command);
    // Takes the page, action and elements by value instead of the event's arguments, so it can run
    // after the event has ended.
    void ReactToAnnotationChange(std::shared_ptr<Document::IPage> page, int action, ElementList elements);

    std::shared_ptr<KestrovaCanvas::VisualLayerSystem::IVisualLayerManagerFactoryService> _visualLayerManagerFactoryService;
    std::shared_ptr<Shared::Services::Threading::IThreadDispatcher> _threadDispatcher;
    std::shared_ptr<Model::UI::State::ICanvasModelUI> _canvasModelUI;
    std::shared_ptr<ISelectionCanvasSettings> _canvasSettings;
    SelectionVisualFactory _selectionVisualFactory;
    std::shared_ptr<Snapping::ISnappingService> _snappingService;
    std::shared_ptr<KestrovaCanvas::ITextInputUIContainer> _textInputUIContainer;
    std::shared_ptr<IMeasurementLabelService> _measurementLabelService;
    // A plain pointer that does not reset itself when the viewer is destroyed, unlike the QPointer
    // members below. The viewer must outlive every use of it.
    KestrovaCanvas::DocumentViewer* _viewer;

    Rectangle2D _bounds;
    double _scale = 1.0;
    PagePtr _page;
    // QPointer turns null when the object is destroyed but does not delete it, so letting go of
    // this member does not remove the visual.
    QPointer<SelectionVisual> _selectionVisual;
    QPointer<KestrovaCanvas::Controls::TextSelectionVisual> _textSelectionVisual;
    Matrix2D _pointTransform;
    Matrix2D _visualToViewer;
    Matrix2D _frameTransform;
    SelectionSettings _settings;
    std::shared_ptr<KestrovaCanvas::VisualLayerSystem::Managers::SelectionLayerManager> _selectionLayer;
    std::shared_ptr<KestrovaCanvas::VisualLayerSystem::Managers::SelectionLayerManager> _selectionGhostLayer;
    // A list of pairs keeps insertion order and accepts a repeated first value, so a lookup is a
    // scan and the direction of the scan decides which duplicate wins.
    QList<QPair<QString, QString>> _annotationChangeMap;
    bool _wasDragging = false;
    // This page, the point and the highlight item below describe one drop target, so they need to
    // be set and cleared together.
    PagePtr _pageDrop;
    Point2D _dropPoint;
    QPointer<QQuickItem> _dropVisual;
    // Kept apart from the model and page connections, so the handlers of one visual can be dropped
    // without losing the subscriptions that report the next selection.
    std::vector<Types::Framework::EventConnection> _visualConnections;
    Types::Framework::EventConnection _textVisualConnection;
    Types::Framework::EventConnection _pageAnnotationsConnection;
    Types::Framework::EventConnection _pageIdConnection;
    Types::Framework::EventConnection _selectedAnnotationsConnection;
    Types::Framework::EventConnection _selectedTextConnection;
    Types::Framework::EventConnection _propertyConnection;
    // Destroying a QMetaObject::Connection handle does not disconnect it; that takes an explicit
    // QObject::disconnect.
    QMetaObject::Connection _loadedConnection;
    // A callback that holds a copy of this pointer, or a weak one, can test it without touching
    // the service, which may be gone by then.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    bool _disposed = false;
};

} // namespace Kestrova::Shared::Canvas::Services::Selection
