/*
 * Declares the selection control through which drags, taps and key steps become a live preview and
 * a stream of events. The constructor takes only the canvas model, Initialize brings the page, the
 * services and the settings, and the template supplies the visual parts, so work that needs one of
 * these has to wait for it. Pointer handlers come as started, delta and completed calls that share
 * the manipulation state, the drag start and the preview matrices. QML reads the preview through
 * properties tied to three notify signals, while C++ owners listen to typed events. Keyboard moves
 * and turns gather in running totals, each with its own timer.
 */
#pragma once

#include "Kv.Shared.Canvas/Gestures/DragGestureArgs.h"
#include "Kv.Shared.Canvas/Services/Snapping/SnapPoint.h"
#include "Kv.Shared.Canvas/Services/Snapping/SnapResult.h"
#include "Kv.Shared.Canvas.Model/Selection/IMeasurementInputFrameworkElement.h"
#include "Kv.Shared.Canvas.Model/UI/State/Enums.h"
#include "Kv.Shared.Services.UI/Controls/TemplatedControl.h"
#include "Kv.Shared.Types/Async/ITimeSource.h"
#include "Kv.Shared.Types/Framework/Event.h"
#include "Kv.Shared.Types/Geometry/Enumerations/Enums.h"
#include "Kv.Shared.Types/Geometry/Matrix2D.h"
#include "Kv.Shared.Types/Geometry/Point2D.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"
#include "Kv.Shared.Types/Numerics/Angle.h"

#include <QList>
#include <QMatrix4x4>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Kestrova::Shared::Canvas::Model::UI::State {
// Incomplete in this header, which is enough for the shared_ptr member and parameter below. Code
// that calls into the model has to include its full header.
class ICanvasModelUI;
}
namespace Kestrova::Shared::Canvas::Services::Snapping {
class ISnappingService;
}
namespace Kestrova::Shared::Canvas::Services::Selection {
class IMeasurementLabelService;
}
namespace Kestrova::Shared::Canvas::Gestures {
class DragGesture;
class PointerTargetItem;
} // namespace Kestrova::Shared::Canvas::Gestures

namespace Kestrova::Shared::Canvas::KestrovaCanvas {
class DocumentViewerPage;
}

namespace Kestrova::Shared::Canvas::KestrovaCanvas::Controls {

// Known here only by name. Code that treats a handle as a QQuickItem needs the full definition,
// because the compiler cannot see the base class from this declaration.
class SelectionGripper;

// The frame around the selected annotations of one page: the unmoved source
// frame, the target frame that follows a manipulation, eight resize
// grippers, rotation, move and delete handles, the two mode buttons, vertex
// handles, guides, the angle read-out with its text box and a measurement
// label. It only previews: its owner turns the events into edits and
// replaces it. Element space: device-independent pixels, y down, origin top
// left; TransformToPageSpace maps it to page space. UI thread only.
class SelectionVisual : public Shared::Services::Controls::TemplatedControl
{
    Q_OBJECT
    Q_PROPERTY(QMatrix4x4 targetMatrix READ TargetMatrix4x4 NOTIFY matricesChanged)
    Q_PROPERTY(QMatrix4x4 actionBarMatrix READ ActionBarMatrix4x4 NOTIFY matricesChanged)
    Q_PROPERTY(QMatrix4x4 rotationGuideLinesMatrix READ RotationGuideLinesMatrix4x4 NOTIFY matricesChanged)
    Q_PROPERTY(QMatrix4x4 rotationAnnotationLineMatrix READ RotationAnnotationLineMatrix4x4 NOTIFY matricesChanged)
    Q_PROPERTY(QMatrix4x4 rotationLabelMatrix READ RotationLabelMatrix4x4 NOTIFY matricesChanged)
    Q_PROPERTY(QMatrix4x4 rotationHandleMatrix READ RotationHandleMatrix4x4 NOTIFY matricesChanged)
    Q_PROPERTY(QMatrix4x4 translationHandleMatrix READ TranslationHandleMatrix4x4 NOTIFY matricesChanged)
    Q_PROPERTY(QMatrix4x4 vertexModeHandleMatrix READ VertexModeHandleMatrix4x4 NOTIFY matricesChanged)
    Q_PROPERTY(QMatrix4x4 freeformModeHandleMatrix READ FreeformModeHandleMatrix4x4 NOTIFY matricesChanged)
    Q_PROPERTY(QMatrix4x4 lengthLabelMatrix READ LengthLabelMatrix4x4 NOTIFY matricesChanged)
    Q_PROPERTY(double targetLeft READ TargetLeft NOTIFY layoutChanged)
    Q_PROPERTY(double targetTop READ TargetTop NOTIFY layoutChanged)
    Q_PROPERTY(double targetWidth READ TargetWidth NOTIFY layoutChanged)
    Q_PROPERTY(double targetHeight READ TargetHeight NOTIFY layoutChanged)
    Q_PROPERTY(double actionBarLeft READ ActionBarLeft NOTIFY layoutChanged)
    Q_PROPERTY(double actionBarTop READ ActionBarTop NOTIFY layoutChanged)
    Q_PROPERTY(double selectionPadding READ SelectionPadding NOTIFY layoutChanged)
    Q_PROPERTY(double vertexSize READ VertexSize NOTIFY layoutChanged)
    Q_PROPERTY(QString labelAngle360 READ LabelAngle360 NOTIFY labelsChanged)
    Q_PROPERTY(QString labelAngle180 READ LabelAngle180 NOTIFY labelsChanged)
    Q_PROPERTY(double sizingGuideOpacity READ SizingGuideOpacity NOTIFY layoutChanged)

public:
    // The manipulation state; the names are the "SelectionStates" states.
    enum class State {
        // Resting, moving and turning each exist once per mode: 0, 4 and 8 rest, 1, 6 and 9 move,
        // 2, 7 and 10 turn. A test against Translating alone therefore misses a text selection
        // being moved, which is state 9; IsResting, IsTranslating and IsRotating exist for such
        // questions.
        Ready = 0,
        Translating = 1,
        Rotation = 2,
        Scaling = 3,
        Vertex = 4,
        VertexEditing = 5,
        VertexTranslating = 6,
        VertexRotating = 7,
        Text = 8,
        TextTranslating = 9,
        TextRotating = 10,
        TextScaling = 11,
    };
    // The names are the "ResponsiveGrippers" states.
    enum class ResponsiveGripperState {
        // Each value has to match a template state by name, so a value added here also needs its
        // name in ResponsiveStateName and a state of that name in the template.
        GrippersDefault = 0,
        NoGrippers = 1,
        TinyTextHeight = 2,
        SmallTextHeight = 3,
        TextMode = 4,
        TextModePageSideways = 5,
        TinySize = 6,
        SmallSize = 7,
        SmallWidth = 8,
        SmallHeight = 9,
    };
    using SelectionMode = Model::UI::State::SelectionMode;
    using Point2D = Types::Geometry::Point2D;
    using Rectangle2D = Types::Geometry::Rectangle2D;
    using Matrix2D = Types::Geometry::Matrix2D;
    using Angle = Types::Numerics::Angle;
    using VertexList = QList<Point2D>;
    using VertexDragValidator = std::function<bool(const VertexList&, int)>;
    using ShapeFactory = std::function<QQuickItem*(const VertexList&, int)>;
    // Text, font family, font size and wrap width to the laid-out box.
    using TextMeasurer = std::function<Rectangle2D(const QString&, const QString&, double, double)>;

    // The owner's options of one selection, copied by Initialize.
    struct SelectionSettings
    {
        bool EnableTranslation = true;
        bool EnableRotation = true;
        bool EnableDeletion = false;
        bool UseRotationSnapping = true;
        bool CanToggleRotationSnapping = true;
        // Built from degrees, while the field it ends up in starts from a value in radians. Going
        // through Angle keeps the two units from being mixed.
        Angle SnapInterval = Angle::FromDegrees(5);
        double ScalingSnapInterval = 10.0;
        bool EnableScaling = true;
        bool UseUniformScaling = true;
        // Picks how a resize without modifiers behaves. CanToggleUniformScaling is a separate
        // flag, so an owner can fix the behaviour instead of merely choosing its starting point.
        bool UseUniformScalingAsDefault = false;
        bool CanToggleUniformScaling = true;
        // An absent list and an empty list are different values here: nullopt says that the
        // selection has no vertices to offer, so test the optional before reading it.
        std::optional<VertexList> Vertices;
        // Plain points, whereas the visual stores SnapPoint objects. The list has to be converted
        // and cannot simply be assigned to the member.
        std::optional<VertexList> SnapPoints;
        bool IsVerticesShapeClosed = true;
        // The default makes no outline, so null is a normal result and code using the factory has
        // to accept it. The visual tracks the outline through a QPointer, which does not own the
        // item.
        ShapeFactory CreateShape = [](const VertexList&, int) -> QQuickItem* { return nullptr; };
        // Accepts every drag by default. An owner that must keep a shape valid replaces it and
        // gets the whole vertex list together with an index, so it can judge the full outline and
        // not just one point.
        VertexDragValidator IsValidVertexDrag = [](const VertexList&, int) { return true; };
        bool UseFixedSize = false;
        bool IsSingleAnnotation = true;
        QString Text;
        double TextFontSize = 0;
        double SelectionPadding = 5.0;
        bool IsAvailableSelectionVisual = true;
        bool IsShowMeasurementLabel = false;
    };

    static constexpr double GripperPadding = 14.0;
    static constexpr double VertexPadding = 20.0;
    static constexpr int TouchThreshold = 25;
    static constexpr int PenThreshold = 10;
    static constexpr int MouseThreshold = 10;
    // Length of the double-click window. A press at 1000 ms gives a deadline of 1300 ms, so a
    // second press at 1250 ms falls inside the window and one at 1350 ms does not.
    static constexpr int DoubleClickTimeInMs = 300;
    // How long keyboard steps may stay pending before a timer commits them. A larger value merges
    // more steps into one edit but lets the owner's document lag further behind the preview.
    static constexpr int KeyboardCommitDelayInMs = 600;
    static constexpr double MinAnnotationSize = 10.0;
    // Given as a code point, so the character does not depend on the encoding in which the source
    // is read.
    static constexpr QChar DegreesSymbol = QChar(0x00B0);
    // QString cannot be a constexpr constant, so this is an inline variable: one object is shared
    // by every translation unit that includes the header, and no separate definition is needed.
    static inline const QString VisualStateGroupSelectionStates = QStringLiteral("SelectionStates");
    static inline const QString VisualStateGroupResponsiveGrippers = QStringLiteral("ResponsiveGrippers");
    static constexpr double GripperTinySize() { return 30.0; }
    static constexpr double GripperSmallSize() { return 50.0; }

    // Fails naming "canvasModelUi".
    explicit SelectionVisual(std::shared_ptr<Model::UI::State::ICanvasModelUI> canvasModelUi,
                             QQuickItem* parent = nullptr);
    ~SelectionVisual() override;

    // Links the enum to the template, whose states are found by string. A misspelt name is not
    // caught by the compiler, so change the enum, this mapping and the template together.
    static QString StateName(State state);
    static QString ResponsiveStateName(ResponsiveGripperState state);

    // Second half of construction. Until it runs, the page and both services are null and the
    // options hold the member defaults, which differ in places from those of SelectionSettings.
    // The settings are copied, so changing the struct afterwards has no effect on this visual.
    void Initialize(const SelectionSettings& settings, std::shared_ptr<DocumentViewerPage> page, Angle startingAngle,
                    std::shared_ptr<Services::Snapping::ISnappingService> snappingService,
                    std::shared_ptr<Services::Selection::IMeasurementLabelService> measurementLabelService);

    // Bindable properties.
    bool TouchMode() const { return _touchMode; }
    void SetTouchMode(bool value);
    SelectionMode GetSelectionMode() const { return _selectionMode; }
    void SetSelectionMode(SelectionMode value);
    bool ShowVertexModeAction() const { return _showVertexModeAction; }
    void SetShowVertexModeAction(bool value);
    bool ShowFreeformModeAction() const { return _showFreeformModeAction; }
    void SetShowFreeformModeAction(bool value);
    bool IsAvailableSelectionVisual() const { return _isAvailableSelectionVisual; }
    void SetIsAvailableSelectionVisual(bool value);
    const QString& DefaultFontFamily() const { return _defaultFontFamily; }
    // Only stores the name. No signal is raised, so text that has already been laid out does not
    // react to this call.
    void SetDefaultFontFamily(const QString& value) { _defaultFontFamily = value; }

    // Plain properties.
    bool EnableTranslation() const { return _enableTranslation; }
    // Stores the flag without raising a signal or running a layout pass, so a handle already on
    // screen is not refreshed by this call alone.
    void SetEnableTranslation(bool value) { _enableTranslation = value; }
    bool EnableRotation() const { return _enableRotation; }
    void SetEnableRotation(bool value);
    bool EnableDeletion() const { return _enableDeletion; }
    void SetEnableDeletion(bool value);
    bool UseRotationSnapping() const { return _useRotationSnapping; }
    bool CanToggleRotationSnapping() const { return _canToggleRotationSnapping; }
    Angle SnapInterval() const { return _snapInterval; }
    void SetSnapInterval(Angle value) { _snapInterval = value; }
    double ScalingSnapInterval() const { return _scalingSnapInterval; }
    bool EnableScaling() const { return _enableScaling; }
    void SetEnableScaling(bool value) { _enableScaling = value; }
    bool UseUniformScaling() const { return _useUniformScaling; }
    void SetUseUniformScaling(bool value) { _useUniformScaling = value; }
    bool UseUniformScalingAsDefault() const { return _useUniformScalingAsDefault; }
    void SetUseUniformScalingAsDefault(bool value) { _useUniformScalingAsDefault = value; }
    bool CanToggleUniformScaling() const { return _canToggleUniformScaling; }
    void SetCanToggleUniformScaling(bool value) { _canToggleUniformScaling = value; }
    const std::optional<VertexList>& DataVertices() const { return _dataVertices; }
    // Nullopt clears the vertices. The argument is taken by value, so a caller that no longer
    // needs its list can move it in and avoid a copy.
    void SetDataVertices(std::optional<VertexList> value);
    // Returns a reference to the live member. SetSnapPoints replaces its contents, so copy the
    // vector before holding on to elements across such a call.
    const std::vector<Services::Snapping::SnapPoint>& SnapPoints() const { return _snapPoints; }
    void SetSnapPoints(std::vector<Services::Snapping::SnapPoint> value) { _snapPoints = std::move(value); }
    bool IsVerticesShapeClosed() const { return _isVerticesShapeClosed; }
    const ShapeFactory& CreateShape() const { return _createShape; }
    const VertexDragValidator& IsValidVertexDrag() const { return _isValidVertexDrag; }
    void SetIsValidVertexDrag(VertexDragValidator value) { _isValidVertexDrag = std::move(value); }
    bool UseFixedSize() const { return _useFixedSize; }
    const std::shared_ptr<DocumentViewerPage>& Page() const { return _page; }
    double SelectionPadding() const { return _selectionPadding; }
    void SetSelectionPadding(double value);
    const Rectangle2D& SourceBounds() const { return _sourceBounds; }
    void SetSourceBounds(const Rectangle2D& value) { _sourceBounds = value; }
    const Rectangle2D& TargetBounds() const { return _targetBounds; }
    // Changes the stored rectangle only. TargetLeft, TargetTop, TargetWidth and TargetHeight read
    // _targetOffset and _targetSize instead, so this call by itself moves nothing on screen.
    void SetTargetBounds(const Rectangle2D& value) { _targetBounds = value; }
    const Rectangle2D& VisualBounds() const { return _visualBounds; }
    // The selection frame: the visual bounds less the padding.
    const Rectangle2D& FrameBounds() const { return _bounds; }
    const Rectangle2D& PieBounds() const { return _pieBounds; }
    bool IsSingleAnnotation() const { return _isSingleAnnotation; }
    const QString& SelectionText() const { return _selectionText; }
    double CurrentFontSize() const { return _currentFontSize; }
    double OriginalFontSize() const { return _originalFontSize; }
    const Matrix2D& TransformToPageSpace() const { return _transformToPageSpace; }
    void SetTransformToPageSpace(const Matrix2D& value) { _transformToPageSpace = value; }
    Angle StartingAngle() const { return _startingAngle; }
    void SetStartingAngle(Angle value);
    Angle NormalizedAngle() const { return _normalizedAngle; }
    const std::function<void()>& DoDeleteSelectedAnnotations() const { return _doDeleteSelectedAnnotations; }
    // The callback starts out empty, and calling an empty std::function throws
    // std::bad_function_call. Code that invokes it has to test it first or rely on the owner
    // having set it.
    void SetDoDeleteSelectedAnnotations(std::function<void()> value) { _doDeleteSelectedAnnotations = std::move(value); }
    bool IsBusy() const;
    bool IsSymmetricalResize() const;
    // Derived from touch mode on each read, 18 with touch and 14 without, so there is no stored
    // size to keep in step. QML reads it again only after layoutChanged, which makes that signal
    // part of any switch of touch mode.
    double VertexSize() const { return _touchMode ? 18.0 : 14.0; }
    bool IsPageSideways() const;
    bool IsShowMeasurementLabel() const { return _isShowMeasurementLabel; }
    State CurrentState() const { return _state; }
    // Empty as long as no gripper state has been chosen, which is not the same as GrippersDefault.
    // Comparing the optional itself with a state is well defined in both cases.
    std::optional<ResponsiveGripperState> CurrentResponsiveState() const { return _responsiveState; }
    // The entries are guarded pointers that turn null when a gripper is destroyed, so check each
    // one while looping, even if the list is not empty.
    const QList<QPointer<SelectionGripper>>& ScaleHandles() const { return _scaleHandles; }
    const QList<QPointer<SelectionGripper>>& VertexHandles() const { return _vertexHandles; }
    const VertexList& DraggedVertices() const { return _draggedVertices; }
    // The outline CreateShape made for the vertex drag under way, or null.
    QQuickItem* PreviewShape() const { return _previewShape.data(); }
    // The length label of a two-vertex drag, in the measurement container.
    QQuickItem* LineDragLabel() const { return _lineDragLabel.data(); }
    QQuickItem* LineLabel() const { return _lineLabel.data(); }
    QQuickItem* MeasurementLabelContainer() const { return _measurementLabelContainer.data(); }
    bool IsAngleInputOn() const { return _isAngleInputOn; }

    // Template parts for the owner's styling.
    QQuickItem* Source() const { return _source; }
    QQuickItem* Target() const { return _target; }

    // The key state of the current window; tests replace it.
    std::function<Qt::KeyboardModifiers()> KeyState;
    // Measures text for the text fit of a resize; a font-metrics measure
    // unless replaced.
    TextMeasurer MeasureText;

    // Layout, states and modes.
    void UpdateSize(double width, double height);
    void UpdateResponsiveGrippers();
    void SyncActions();
    void SetManipulationState(State state);
    void UpdateSelectionMode();
    void ToggleSelectionMode();
    void FocusElement();
    void SyncMeasurementLabelText();
    // Takes the text as typed, not a number, together with the axis it applies to, so parsing
    // belongs to this method and not to the label.
    void UpdateShapeSize(const QString& inputText, Model::Selection::ScaleAxis axis);
    // The angle entry of a line label: turns the line about its start.
    void UpdateLineAngle(double degrees);
    void RaiseTransformed(const Matrix2D& matrix);
    // Whether text may stand in the rotation box.
    static bool IsValidRotationText(const QString& text);

    // Taps and double taps (element space).
    void OnCanvasDoubleTapped();
    // A press on the canvas; true when it toggled the mode.
    bool OnCanvasPressed();
    // The position is in element space, so it has to go through TransformToPageSpace before it can
    // be compared with page coordinates.
    void OnTapped(Point2D position);
    void OnDeleteHandleTapped();
    void OnRotationHandleTapped();
    void SetAngleInput(bool on);
    // Enter in the angle box with its text.
    void OnRotationTextEntered(const QString& text);
    // The angle box has faded in: it takes the keyboard with its number
    // selected.
    void OnRotationInputShown();

    // Keyboard.
    void RotateClockwise();
    void RotateAnticlockwise();
    void RotateByIncrement(Angle angle);
    // Works on a step and not on a target position, so repeated calls add up. The sum not yet
    // handed over is kept in _nudgeTotal.
    void TranslateByIncrement(double dx, double dy);

    // The drag recognisers' handlers (positions relative to the visual).
    void OnTranslationStarted(const Gestures::DragGestureArgs& e);
    void OnTranslationDelta(const Gestures::DragGestureArgs& e);
    void OnTranslationCompleted(const Gestures::DragGestureArgs& e);
    void OnTranslationCancelled();
    void OnRotationStarted(const Gestures::DragGestureArgs& e);
    void OnRotationDelta(const Gestures::DragGestureArgs& e);
    void OnRotationCompleted(const Gestures::DragGestureArgs& e);
    void OnRotationCancelled();
    // The gripper comes in as an argument so that one set of handlers can serve all the resize
    // grippers. Its alignments, read through CornerOf, tell which way the frame grows.
    void OnResizeStarted(SelectionGripper* gripper, const Gestures::DragGestureArgs& e);
    void OnResizeDelta(SelectionGripper* gripper, const Gestures::DragGestureArgs& e);
    void OnResizeCompleted(SelectionGripper* gripper, const Gestures::DragGestureArgs& e);
    void OnResizeCancelled();
    void ShowScaleHandles();
    // The index tells which vertex handle is being dragged. The started, delta and completed calls
    // of one drag have to agree on it, since the dragged lists are shared members and not kept per
    // handle.
    void OnVertexDragStarted(int index, const Gestures::DragGestureArgs& e);
    void OnVertexDragDelta(int index, const Gestures::DragGestureArgs& e);
    void OnVertexDragCompleted(int index, const Gestures::DragGestureArgs& e);

    // The new visual bounds of a resize by gripper to current (from start).
    Rectangle2D ResizeVisualBounds(const SelectionGripper& gripper, Point2D current, Point2D start,
                                   Qt::KeyboardModifiers modifiers, bool isBarrelButtonPressed = false);
    // Whether a resize keeps the aspect; Shift, a pen's barrel button and
    // the virtual Shift key toggle the default.
    bool DetermineScaleConstraining(Qt::KeyboardModifiers modifiers, bool isBarrelButtonPressed = false) const;
    // The corner a handle stands for, by its alignments.
    static std::optional<Types::Geometry::Enumerations::Corner> CornerOf(const SelectionGripper& gripper);

    // Preview matrices (element space).
    const Matrix2D& TargetTransform() const { return _targetTransform; }
    const Matrix2D& ActionBarTransform() const { return _actionBarTransform; }
    const Matrix2D& RotationLabelTransform() const { return _rotationLabelTransform; }
    const Matrix2D& RotationHandleTransform() const { return _rotationHandleTransform; }
    const Matrix2D& LengthLabelTransform() const { return _lengthLabelTransform; }
    Point2D TargetOffset() const { return _targetOffset; }
    const QString& LabelAngle360() const { return _labelAngle360; }
    const QString& LabelAngle180() const { return _labelAngle180; }
    const std::vector<Types::Geometry::Line2D>& AlignmentLines() const { return _alignmentLines; }

    // Events.
    Types::Framework::Event<SelectionVisual&, Point2D> DraggingStarted;
    Types::Framework::Event<SelectionVisual&, Point2D, Point2D> Dragging;
    Types::Framework::Event<SelectionVisual&, Angle> Rotating;
    Types::Framework::Event<SelectionVisual&, Point2D> ResizingStarted;
    Types::Framework::Event<SelectionVisual&, Rectangle2D, double> Resizing;
    Types::Framework::Event<SelectionVisual&, Matrix2D> Transformed;
    // Carries the sender alone. A handler that must know whether a move, a turn or a resize was
    // dropped has to remember the event that came before.
    Types::Framework::Event<SelectionVisual&> Cancelled;
    Types::Framework::Event<SelectionVisual&, Matrix2D, double> TextResized;
    Types::Framework::Event<SelectionVisual&, VertexList, int> VertexDraggingStarted;
    Types::Framework::Event<SelectionVisual&, VertexList, int> VerticesChanging;
    // Unlike VertexDraggingStarted and VerticesChanging, this one has no index: the listener
    // receives the complete list and should replace its vertices as a whole.
    Types::Framework::Event<SelectionVisual&, VertexList> VerticesChanged;
    // The only event without the visual as its first argument, so a handler attached to several
    // visuals cannot tell from the arguments which one was tapped.
    Types::Framework::Event<Point2D> VisualTapped;

    // QML forms.
    QMatrix4x4 TargetMatrix4x4() const { return ToMatrix4x4(_targetTransform); }
    QMatrix4x4 ActionBarMatrix4x4() const { return ToMatrix4x4(_actionBarTransform); }
    QMatrix4x4 RotationGuideLinesMatrix4x4() const { return ToMatrix4x4(_rotationGuideLinesTransform); }
    QMatrix4x4 RotationAnnotationLineMatrix4x4() const { return ToMatrix4x4(_rotationAnnotationLineTransform); }
    QMatrix4x4 RotationLabelMatrix4x4() const { return ToMatrix4x4(_rotationLabelTransform); }
    QMatrix4x4 RotationHandleMatrix4x4() const { return ToMatrix4x4(_rotationHandleTransform); }
    QMatrix4x4 TranslationHandleMatrix4x4() const { return ToMatrix4x4(_translationHandleTransform); }
    QMatrix4x4 VertexModeHandleMatrix4x4() const { return ToMatrix4x4(_vertexModeHandleTransform); }
    QMatrix4x4 FreeformModeHandleMatrix4x4() const { return ToMatrix4x4(_freeformModeHandleTransform); }
    QMatrix4x4 LengthLabelMatrix4x4() const { return ToMatrix4x4(_lengthLabelTransform); }
    double TargetLeft() const { return _targetOffset.X(); }
    double TargetTop() const { return _targetOffset.Y(); }
    double TargetWidth() const { return _targetSize.X(); }
    double TargetHeight() const { return _targetSize.Y(); }
    double ActionBarLeft() const { return _actionBarOffset.X(); }
    double ActionBarTop() const { return _actionBarOffset.Y(); }
    double SizingGuideOpacity() const { return _sizingGuideOpacity; }
    // QML transforms expect a 4x4 matrix, while the preview is computed with 2D ones. The
    // conversion happens on each property read, so the Matrix2D fields stay the single source of
    // the preview.
    static QMatrix4x4 ToMatrix4x4(const Matrix2D& m);

    Q_INVOKABLE void freeformModeClicked();
    Q_INVOKABLE void vertexModeClicked();
    Q_INVOKABLE void deleteClicked() { OnDeleteHandleTapped(); }
    // While the pointer is on the delete handle the selection owns the cursor.
    Q_INVOKABLE void deleteHandleHovered(bool hovered);
    Q_INVOKABLE void rotationHandleClicked() { OnRotationHandleTapped(); }
    Q_INVOKABLE void rotationTextEntered(const QString& text) { OnRotationTextEntered(text); }
    // Gives QML the same check that C++ uses, so the text box and OnRotationTextEntered need not
    // each carry their own rule.
    Q_INVOKABLE bool isValidRotationText(const QString& text) const { return IsValidRotationText(text); }

public Q_SLOTS:
    // The template's show animation of the angle box has finished.
    void rotationInputShown() { OnRotationInputShown(); }

Q_SIGNALS:
    // Shared by all ten matrix properties, so one emission makes QML read every bound matrix
    // again. When several matrices change together, emitting once after the last write avoids
    // showing a half-updated frame.
    void matricesChanged();
    // Covers offsets, sizes, padding, vertex size and guide opacity. Writing one of those fields
    // without this signal leaves the QML bindings at their old values.
    void layoutChanged();
    void labelsChanged();

protected:
    void OnApplyTemplate() override;
    // Qt Quick calls this when the item's position or size changes. The override has to pass the
    // call on to the base class, or the item's own geometry handling is lost.
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    // Resting, moving and turning have one state per mode, so handlers ask these three helpers for
    // the state to enter and need not repeat the choice between normal, vertex and text.
    State RestingState() const;
    State TranslatingState() const;
    State RotatingState() const;
    bool IsResting() const;
    bool IsTranslating() const;
    bool IsRotating() const;
    Qt::KeyboardModifiers Keys() const;
    double PageScale() const;
    void InitializeVisualState();
    void CreateGestures();
    void UpdateHandleMatrices();
    void UpdateGripperRotation();
    void ApplyHandleVisibility();
    void BuildVertexHandles();
    void RetireVertexHandles();
    void AttachLineLengthLabel();
    void ShowPreviewShape(int index);
    void RemovePreviewShape();
    void RefreshLineDragLabel();
    Point2D TranslationOffset(const Gestures::DragGestureArgs& e);
    void ApplyTranslation(Point2D offset);
    void DrawAlignmentLines(const Services::Snapping::SnapResult& result);
    Point2D DoSnapToPoint(Point2D corner, Point2D delta, bool snapX, bool snapY, Qt::KeyboardModifiers modifiers);
    Angle RotationAngle(const Gestures::DragGestureArgs& e) const;
    void ShowRotationPreview(Angle absolute, Angle relative, bool oneDecimal);
    void ResetRotationPreview();
    void CommitPendingNudge();
    void CommitPendingRotation();
    // Receives the generation its timer was started with. If the tick carries 3 and
    // _nudgeGeneration is already 4, the tick is stale and must not commit steps that belong to
    // the newer timer.
    void OnNudgeTimerElapsed(std::uint64_t generation);
    void OnRotationTimerElapsed(std::uint64_t generation);
    void SetPartVisible(const QString& part, bool visible);
    // Takes the field by reference so that one routine can serve all the preview matrices. Direct
    // writes to a field would bypass whatever this routine does for QML.
    void SetMatrix(Matrix2D& field, const Matrix2D& value);
    void RefreshShapeLabel(const Rectangle2D& frame);
    // The rectangle is passed by value, so the caller's resized bounds stay untouched and only the
    // returned rectangle carries the fit.
    Rectangle2D FitTextWidth(Rectangle2D resized, Types::Geometry::Enumerations::Corner k, bool byWidth);

    std::shared_ptr<Model::UI::State::ICanvasModelUI> _canvasModelUI;
    std::shared_ptr<Services::Snapping::ISnappingService> _snappingService;
    std::shared_ptr<Services::Selection::IMeasurementLabelService> _measurementLabelService;
    std::shared_ptr<DocumentViewerPage> _page;
    QList<QPointer<SelectionGripper>> _scaleHandles;
    QList<QPointer<SelectionGripper>> _vertexHandles;
    std::vector<std::shared_ptr<Gestures::DragGesture>> _gestures;
    // Declared after _gestures and therefore destroyed before them, since C++ destroys members in
    // reverse order. Keep that order when moving fields.
    std::vector<Types::Framework::EventConnection> _connections;
    std::vector<QPointer<Gestures::PointerTargetItem>> _pointerTargets;
    // This and the other item pointers are guarded because the items belong to the Qt object tree.
    // They can disappear while the visual still exists, after which they read as null.
    QPointer<QQuickItem> _source;
    QPointer<QQuickItem> _target;
    QPointer<QQuickItem> _vertexPreviewCanvas;
    QPointer<QQuickItem> _gripperBounds;
    QPointer<QQuickItem> _actionBounds;
    QPointer<QQuickItem> _lengthLabel;
    QPointer<QQuickItem> _measurementLabelContainer;
    QPointer<QQuickItem> _measurementLabel;
    QPointer<QQuickItem> _lineLabel;
    QPointer<QQuickItem> _lineDragLabel;
    QPointer<QQuickItem> _previewShape;
    QPointer<QObject> _rotationInputStoryboard;
    bool _templateApplied = false;
    bool _isShowMeasurementLabel = false;
    bool _touchMode = false;
    SelectionMode _selectionMode = SelectionMode::Normal;
    bool _showVertexModeAction = false;
    bool _showFreeformModeAction = false;
    bool _isAvailableSelectionVisual = true;
    QString _defaultFontFamily;
    bool _enableTranslation = true;
    bool _enableRotation = true;
    // Holds only until Initialize copies the settings. SelectionSettings starts with deletion off,
    // so a selection set up with untouched settings does not keep this true.
    bool _enableDeletion = true;
    bool _useRotationSnapping = true;
    bool _canToggleRotationSnapping = true;
    // Pi / 16 radians is 11.25 degrees. It applies until SetSnapInterval or Initialize supplies
    // another value; the settings default is 5 degrees.
    Angle _snapInterval = Angle(3.14159265358979323846 / 16);
    double _scalingSnapInterval = 10.0;
    bool _enableScaling = true;
    bool _useUniformScaling = true;
    bool _useUniformScalingAsDefault = false;
    bool _canToggleUniformScaling = true;
    std::optional<VertexList> _dataVertices;
    std::vector<Services::Snapping::SnapPoint> _snapPoints;
    bool _isVerticesShapeClosed = true;
    // Empty at first, unlike the settings default, which is a callable that returns null. The same
    // holds for _isValidVertexDrag, so neither may be called before it has been assigned.
    ShapeFactory _createShape;
    VertexDragValidator _isValidVertexDrag;
    bool _useFixedSize = false;
    double _selectionPadding = 5.0;
    Rectangle2D _sourceBounds;
    Rectangle2D _targetBounds;
    Rectangle2D _visualBounds;
    // The frame returned by FrameBounds, smaller than _visualBounds by the padding. Update the two
    // together, or the frame and the space around it drift apart.
    Rectangle2D _bounds;
    Rectangle2D _pieBounds;
    bool _isSingleAnnotation = true;
    QString _selectionText;
    double _currentFontSize = 0;
    double _originalFontSize = 0;
    Matrix2D _transformToPageSpace;
    Angle _startingAngle;
    Angle _normalizedAngle;
    std::function<void()> _doDeleteSelectedAnnotations;
    State _state = State::Ready;
    std::optional<ResponsiveGripperState> _responsiveState;
    std::optional<Types::Geometry::Enumerations::Corner> _corner;
    Point2D _dragStartPoint;
    VertexList _draggedVertices;
    // The vertices as the drag found them, kept apart from _draggedVertices so that the preview
    // can change while the starting shape remains available.
    VertexList _vertexDragStart;
    bool _isAngleInputOn = false;
    // A point in time and not a running timer, so nothing has to be cancelled once it has passed.
    // It starts at the clock's epoch, which means no window is open before the first press.
    Types::Async::ITimeSource::Clock::time_point _doubleClickDeadline;
    bool _pressHandlerActive = true;
    // Keyboard timers: a generation tells a stale tick from the live one.
    std::optional<Types::Async::ITimeSource::TimerId> _nudgeTimer;
    std::optional<Types::Async::ITimeSource::TimerId> _rotationTimer;
    // A timer id has meaning only for the source that issued it, so the source is kept beside the
    // id for as long as that timer may need cancelling.
    std::shared_ptr<Types::Async::ITimeSource> _nudgeTimeSource;
    std::shared_ptr<Types::Async::ITimeSource> _rotationTimeSource;
    std::uint64_t _nudgeGeneration = 0;
    std::uint64_t _rotationGeneration = 0;
    // Keyboard movement shown in the preview but not yet committed. It has to return to zero with
    // each commit, or the next one would apply the same distance twice.
    Point2D _nudgeTotal;
    Angle _rotationTotal;
    Matrix2D _targetTransform;
    Matrix2D _actionBarTransform;
    Matrix2D _rotationGuideLinesTransform;
    Matrix2D _rotationAnnotationLineTransform;
    Matrix2D _rotationLabelTransform;
    Matrix2D _rotationHandleTransform;
    Matrix2D _translationHandleTransform;
    Matrix2D _vertexModeHandleTransform;
    Matrix2D _freeformModeHandleTransform;
    Matrix2D _lengthLabelTransform;
    Point2D _targetOffset;
    // A size stored in a point: X is the width and Y the height, as TargetWidth and TargetHeight
    // read it.
    Point2D _targetSize;
    Point2D _actionBarOffset;
    double _sizingGuideOpacity = 0;
    QString _labelAngle360;
    QString _labelAngle180;
    std::vector<Types::Geometry::Line2D> _alignmentLines;
    // Lifetime token: a callback holding a weak_ptr to it can tell that the visual is gone,
    // provided nobody keeps a strong copy. As the last member it is destroyed first, so the token
    // expires before the fields above it; keep it last.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::Controls
