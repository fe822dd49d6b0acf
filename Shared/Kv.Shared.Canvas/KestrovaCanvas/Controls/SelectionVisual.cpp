/*
 * Drives the selection frame: pointer gestures, key presses and typed values become a live preview
 * and, on completion, a matrix or vertex list raised to subscribers. OnApplyTemplate finds the
 * template's parts and creates the gestures, whose callbacks move the object between the resting
 * state of the current mode and a busy one. Previews live in the target and handle matrices, sizes
 * and offsets, which are announced by layoutChanged and matricesChanged. Snapping works in page
 * space, reached through _transformToPageSpace and left through its inverse. Key turns and nudges
 * add up until a timer commits them as one change.
 */
#include "Kv.Shared.Canvas/KestrovaCanvas/Controls/SelectionVisual.h"

#include "Kv.Shared.Canvas/Gestures/DragGesture.h"
#include "Kv.Shared.Canvas/Gestures/PointerTargetItem.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/AffineTransform2D.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/Controls/SelectionGripper.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/Controls/SelectionPreviewShape.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerPage.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/Helpers/SnapshotPreview.h"
#include "Kv.Shared.Canvas/Services/Selection/IMeasurementLabelService.h"
#include "Kv.Shared.Canvas/Services/Snapping/ISnappingService.h"
#include "Kv.Shared.Canvas/Services/Snapping/SnapExtensions.h"
#include "Kv.Shared.Canvas/Services/Snapping/SnappingHelper.h"
#include "Kv.Shared.Canvas.Model/UI/State/ICanvasModelUI.h"
#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/Cloud/IOnlineDocument.h"
#include "Kv.Shared.Document/Elements/IDocumentElement.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Services.UI/Controls/AccessibleItem.h"
#include "Kv.Shared.Services.UI/Controls/RetiredItem.h"
#include "Kv.Shared.Services.UI/Controls/TemplateEngine.h"
#include "Kv.Shared.Types/Async/TimeSource.h"
#include "Kv.Shared.Types/Geometry/GeometryExtensions.h"
#include "Kv.Shared.Types/Geometry/Line2D.h"

#include <QCoreApplication>
#include <QCursor>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLocale>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QStyleHints>

#include <cmath>
#include <numbers>

namespace Kestrova::Shared::Canvas::KestrovaCanvas::Controls {

using Diagnostics::Logging::Logger;
using Gestures::DragGesture;
using Gestures::DragGestureArgs;
using Gestures::PointerTargetItem;
using Services::Snapping::SnapPoint;
using Services::Snapping::SnapPointType;
using Types::Geometry::GeometryExtensions;
using Types::Geometry::Line2D;
using Types::Geometry::Enumerations::Corner;
using Types::Numerics::UDouble;
using Clock = Types::Async::ITimeSource::Clock;

namespace {

using Types::Geometry::Point2D;

// Positions of a pointer target relative to another item.
class ItemPointerElement final : public Gestures::IPointerElement
{
public:
    explicit ItemPointerElement(QQuickItem* item) : _item(item) {}
    Types::Geometry::Point2D MapFromScene(Types::Geometry::Point2D scenePoint) const override
    {
        // With the item gone the scene point is returned unmapped, so a gesture that outlives the
        // item does not reach through a null pointer.
        if (!_item)
            return scenePoint;
        const QPointF p = _item->mapFromScene(QPointF(scenePoint.X(), scenePoint.Y()));
        return {p.x(), p.y()};
    }

private:
    QPointer<QQuickItem> _item;
};

// One reference element per visual, kept beside it for the gestures' life.
struct ReferenceHolder : QObject
{
    // As a QObject child of the visual, the holder is deleted by the base destructor, which runs
    // after ~SelectionVisual has disposed of the gestures that refer to the element.
    explicit ReferenceHolder(QQuickItem* item) : QObject(item), Element(item) {}
    ItemPointerElement Element;
};

Point2D Tr(Point2D p, const Types::Geometry::Matrix2D& m)
{
    return p.Transform(m);
}

QString Format(double value, int decimals)
{
    return QLocale().toString(value, 'f', decimals);
}

// The inverse of the Pad that ends ResizeVisualBounds, so outer frame and content frame convert
// into each other with the same padding.
Types::Geometry::Rectangle2D Shrink(const Types::Geometry::Rectangle2D& r, double by)
{
    return r.Pad(-by);
}

// Changes the height of r so that the side of corner k moves.
Types::Geometry::Rectangle2D WithHeightAt(const Types::Geometry::Rectangle2D& r, double height, Corner k)
{
    // Top corners stand for MaxY here, which is why callers flip the on-screen corner first. For a
    // rectangle from y 10 to 30 and a height of 50, a top corner gives 10 to 60 and a bottom
    // corner gives -20 to 30.
    if (k == Corner::TopLeft || k == Corner::TopRight)
        return {r.MinX(), r.MinY(), r.MaxX(), r.MinY() + height};
    return {r.MinX(), r.MaxY() - height, r.MaxX(), r.MaxY()};
}

Types::Geometry::Rectangle2D WithWidthDeltaAt(const Types::Geometry::Rectangle2D& r, double delta, Corner k)
{
    // delta is a growth, so on the left it is taken off MinX: 10 with a delta of 5 becomes 5 while
    // MaxX stays.
    if (k == Corner::TopLeft || k == Corner::BottomLeft)
        return {r.MinX() - delta, r.MinY(), r.MaxX(), r.MaxY()};
    return {r.MinX(), r.MinY(), r.MaxX() + delta, r.MaxY()};
}

} // namespace

SelectionVisual::SelectionVisual(std::shared_ptr<Model::UI::State::ICanvasModelUI> canvasModelUi, QQuickItem* parent)
    : TemplatedControl(QUrl(QStringLiteral("qrc:/Kestrova/Shared/Canvas/Themes/Generic/SelectionVisual.qml")), parent),
      _canvasModelUI(std::move(canvasModelUi))
{
    if (!_canvasModelUI)
        throw Diagnostics::ArgumentNullException(QStringLiteral("canvasModelUi"));
    RegisterSelectionControls();
    // The source of the modifier keys is a replaceable function; Keys() reads an empty one as no
    // keys held.
    KeyState = [] { return QGuiApplication::keyboardModifiers(); };
    MeasureText = [](const QString& text, const QString& family, double fontSize, double wrapWidth) {
        QFont font(family.isEmpty() ? QGuiApplication::font().family() : family);
        // QFont wants a positive whole pixel size, so 0.3 is measured as 1. The very tall
        // rectangle below leaves the width as the only limit on wrapping.
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(fontSize))));
        const QFontMetricsF metrics(font);
        const QRectF box = metrics.boundingRect(QRectF(0, 0, std::max(1.0, wrapWidth), 1e6),
                                                Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
        return Rectangle2D(0, 0, box.width(), box.height());
    };
    _createShape = SelectionSettings().CreateShape;
    _isValidVertexDrag = SelectionSettings().IsValidVertexDrag;
    // Opens a short time window in which a press on the canvas counts as the second half of a
    // double click; OnCanvasPressed tests it.
    _doubleClickDeadline = Types::Async::TimeSource::Current()->Now() + std::chrono::milliseconds(DoubleClickTimeInMs);
    setFlag(ItemHasContents, false);
}

SelectionVisual::~SelectionVisual()
{
    *_alive = false;
    // The template's parts go with the base's destructor, their sizes
    // settling as their bindings let go: none of their signals may reach
    // this part of the object, gone by then.
    for (QObject* part : {static_cast<QObject*>(_gripperBounds.data()), static_cast<QObject*>(_actionBounds.data()),
                          _rotationInputStoryboard.data()}) {
        if (part)
            QObject::disconnect(part, nullptr, this, nullptr);
    }
    // The gestures' callbacks capture this, so they are disposed of before any member they use
    // goes away.
    for (auto& gesture : _gestures)
        gesture->Dispose();
    // The timer is cancelled on the source that scheduled it, because the current time source may
    // have been exchanged since.
    if (_nudgeTimer && _nudgeTimeSource)
        _nudgeTimeSource->Cancel(*_nudgeTimer);
    if (_rotationTimer && _rotationTimeSource)
        _rotationTimeSource->Cancel(*_rotationTimer);
}

QString SelectionVisual::StateName(State state)
{
    // Indexed by the number of the enum value, so the order of the names has to follow State; a
    // value added in the middle there needs its name at the same place here.
    static const QString names[] = {
        QStringLiteral("Ready"),        QStringLiteral("Translating"),     QStringLiteral("Rotation"),
        QStringLiteral("Scaling"),      QStringLiteral("Vertex"),          QStringLiteral("VertexEditing"),
        QStringLiteral("VertexTranslating"), QStringLiteral("VertexRotating"), QStringLiteral("Text"),
        QStringLiteral("TextTranslating"), QStringLiteral("TextRotating"),   QStringLiteral("TextScaling"),
    };
    return names[static_cast<int>(state)];
}

QString SelectionVisual::ResponsiveStateName(ResponsiveGripperState state)
{
    static const QString names[] = {
        QStringLiteral("GrippersDefault"), QStringLiteral("NoGrippers"), QStringLiteral("TinyTextHeight"),
        QStringLiteral("SmallTextHeight"), QStringLiteral("TextMode"),   QStringLiteral("TextModePageSideways"),
        QStringLiteral("TinySize"),        QStringLiteral("SmallSize"),  QStringLiteral("SmallWidth"),
        QStringLiteral("SmallHeight"),
    };
    return names[static_cast<int>(state)];
}

// QMatrix4x4 maps column vectors and takes its values row by row, so the matrix is transposed on
// the way: M31, the x translation, ends up last in the first row.
QMatrix4x4 SelectionVisual::ToMatrix4x4(const Matrix2D& m)
{
    // Matrix2D maps row vectors: x' = x·M11 + y·M21 + M31.
    return QMatrix4x4(static_cast<float>(m.M11()), static_cast<float>(m.M21()), 0, static_cast<float>(m.M31()),
                      static_cast<float>(m.M12()), static_cast<float>(m.M22()), 0, static_cast<float>(m.M32()),
                      0, 0, 1, 0, 0, 0, 0, 1);
}

// The order at the end matters: SetStartingAngle adds the page's rotation and so needs _page, and
// UpdateHandleMatrices turns the handles back by the angle that SetStartingAngle has stored.
void SelectionVisual::Initialize(const SelectionSettings& settings, std::shared_ptr<DocumentViewerPage> page,
                                 Angle startingAngle,
                                 std::shared_ptr<Services::Snapping::ISnappingService> snappingService,
                                 std::shared_ptr<Services::Selection::IMeasurementLabelService> measurementLabelService)
{
    _page = std::move(page);
    _enableTranslation = settings.EnableTranslation;
    _enableRotation = settings.EnableRotation;
    _enableDeletion = settings.EnableDeletion;
    _useRotationSnapping = settings.UseRotationSnapping;
    _canToggleRotationSnapping = settings.CanToggleRotationSnapping;
    _snapInterval = settings.SnapInterval;
    _scalingSnapInterval = settings.ScalingSnapInterval;
    _enableScaling = settings.EnableScaling;
    _useUniformScaling = settings.UseUniformScaling;
    _useUniformScalingAsDefault = settings.UseUniformScalingAsDefault;
    _canToggleUniformScaling = settings.CanToggleUniformScaling;
    _isVerticesShapeClosed = settings.IsVerticesShapeClosed;
    _createShape = settings.CreateShape;
    _isValidVertexDrag = settings.IsValidVertexDrag;
    _useFixedSize = settings.UseFixedSize;
    _isSingleAnnotation = settings.IsSingleAnnotation;
    _selectionText = settings.Text;
    // The two sizes start equal. A corner resize changes only the current one, and
    // OnResizeCompleted compares them to tell a font change from a plain scale.
    _currentFontSize = settings.TextFontSize;
    _originalFontSize = settings.TextFontSize;
    _isShowMeasurementLabel = settings.IsShowMeasurementLabel;
    _snappingService = std::move(snappingService);
    _measurementLabelService = std::move(measurementLabelService);
    SetStartingAngle(startingAngle);
    ApplyHandleVisibility();
    UpdateResponsiveGrippers();
    UpdateHandleMatrices();
}

void SelectionVisual::SetTouchMode(bool value)
{
    _touchMode = value;
    Q_EMIT layoutChanged();
}

void SelectionVisual::SetSelectionMode(SelectionMode value)
{
    const bool changed = _selectionMode != value;
    // Stored before UpdateSelectionMode runs, because that method and the ones it calls read the
    // field.
    _selectionMode = value;
    if (changed)
        UpdateSelectionMode();
}

void SelectionVisual::SetShowVertexModeAction(bool value)
{
    _showVertexModeAction = value;
    SetPartVisible(QStringLiteral("PART_HandleVertexMode"), value);
}

void SelectionVisual::SetShowFreeformModeAction(bool value)
{
    _showFreeformModeAction = value;
    SetPartVisible(QStringLiteral("PART_HandleFreeformMode"), value);
}

void SelectionVisual::SetIsAvailableSelectionVisual(bool value)
{
    _isAvailableSelectionVisual = value;
    // Before the template is applied the value is only stored; InitializeVisualState passes it
    // through here again.
    if (_templateApplied)
        SetPartVisible(QStringLiteral("PART_Source"), value);
}

void SelectionVisual::SetEnableRotation(bool value)
{
    _enableRotation = value;
    SetPartVisible(QStringLiteral("PART_HandleRotation"), value);
}

void SelectionVisual::SetEnableDeletion(bool value)
{
    _enableDeletion = value;
    SetPartVisible(QStringLiteral("PART_HandleDeletion"), value);
}

void SelectionVisual::SetSelectionPadding(double value)
{
    _selectionPadding = value;
    // _bounds is the frame less the padding, so a new padding has to rebuild it although the
    // item's own size has not changed.
    UpdateSize(width(), height());
}

void SelectionVisual::SetPartVisible(const QString& part, bool visible)
{
    if (auto* item = GetTemplateChild<QQuickItem>(part))
        item->setVisible(visible);
}

void SelectionVisual::ApplyHandleVisibility()
{
    SetPartVisible(QStringLiteral("PART_HandleRotation"), _enableRotation);
    SetPartVisible(QStringLiteral("PART_HandleDeletion"), _enableDeletion);
}

void SelectionVisual::SetDataVertices(std::optional<VertexList> value)
{
    _dataVertices = std::move(value);
    // BuildVertexHandles retires the earlier handles itself, so only the change to no vertices at
    // all has to do it here.
    if (_dataVertices) {
        BuildVertexHandles();
        AttachLineLengthLabel();
    } else {
        RetireVertexHandles();
    }
    // The button for vertex mode depends on whether there are vertices, so both branches need this
    // refresh.
    SyncActions();
}

void SelectionVisual::SetStartingAngle(Angle value)
{
    _startingAngle = value;
    double pageDegrees = 0;
    if (_page && _page->Page())
        pageDegrees = static_cast<double>(static_cast<int>(_page->Page()->Rotation()));
    // Adds the page's rotation to the selection's own: 30 degrees on a page turned by 90 gives
    // 120. The grippers need this sum for their cursors, while _startingAngle stays relative to
    // the page. Without a page the rotation counts as 0.
    _normalizedAngle = value + Angle::FromDegrees(pageDegrees);
    UpdateGripperRotation();
}

void SelectionVisual::UpdateGripperRotation()
{
    if (!_templateApplied)
        return;
    for (auto& gripper : _scaleHandles)
        if (gripper)
            gripper->SetSelectionRotation(_normalizedAngle);
}

bool SelectionVisual::IsBusy() const
{
    return !IsResting();
}

// Each of the three modes has its own resting state. Moves, turns and resizes test this before
// they begin, and SyncActions shows the mode buttons only while it holds.
bool SelectionVisual::IsResting() const
{
    return _state == State::Ready || _state == State::Vertex || _state == State::Text;
}

bool SelectionVisual::IsTranslating() const
{
    return _state == State::Translating || _state == State::VertexTranslating || _state == State::TextTranslating;
}

bool SelectionVisual::IsRotating() const
{
    return _state == State::Rotation || _state == State::VertexRotating || _state == State::TextRotating;
}

// Normal and None share Ready, so a gesture that ends in either mode has a state to return to.
SelectionVisual::State SelectionVisual::RestingState() const
{
    switch (_selectionMode) {
    case SelectionMode::Vertex:
        return State::Vertex;
    case SelectionMode::Text:
        return State::Text;
    default:
        return State::Ready;
    }
}

SelectionVisual::State SelectionVisual::TranslatingState() const
{
    switch (RestingState()) {
    case State::Vertex:
        return State::VertexTranslating;
    case State::Text:
        return State::TextTranslating;
    default:
        return State::Translating;
    }
}

SelectionVisual::State SelectionVisual::RotatingState() const
{
    switch (RestingState()) {
    case State::Vertex:
        return State::VertexRotating;
    case State::Text:
        return State::TextRotating;
    default:
        return State::Rotation;
    }
}

Qt::KeyboardModifiers SelectionVisual::Keys() const
{
    return KeyState ? KeyState() : Qt::KeyboardModifiers();
}

bool SelectionVisual::IsSymmetricalResize() const
{
    // Reads the keyboard as it is now. The resize code also looks at the modifiers carried by the
    // gesture and accepts Alt from either source.
    return Keys().testFlag(Qt::AltModifier);
}

bool SelectionVisual::IsPageSideways() const
{
    if (!_page || !_page->Page())
        return false;
    const auto rotation = _page->Page()->Rotation();
    return rotation == Document::PageRotation::Clockwise90 || rotation == Document::PageRotation::Clockwise270;
}

double SelectionVisual::PageScale() const
{
    // Falls back to 1 without a page or with a scale that is not positive, so that callers can
    // divide by the result.
    return _page && _page->Scale() > 0 ? _page->Scale() : 1.0;
}

void SelectionVisual::OnApplyTemplate()
{
    // Set before the rest because methods reached from here, such as SetManipulationState and
    // UpdateResponsiveGrippers, return early while it is false.
    _templateApplied = true;
    _source = GetTemplateChild<QQuickItem>(QStringLiteral("PART_Source"));
    _target = GetTemplateChild<QQuickItem>(QStringLiteral("PART_Target"));
    _vertexPreviewCanvas = GetTemplateChild<QQuickItem>(QStringLiteral("PART_VertexPreviewCanvas"));
    _gripperBounds = GetTemplateChild<QQuickItem>(QStringLiteral("PART_GripperBounds"));
    _actionBounds = GetTemplateChild<QQuickItem>(QStringLiteral("PART_ActionBounds"));
    _lengthLabel = GetTemplateChild<QQuickItem>(QStringLiteral("PART_LengthLabel"));
    _measurementLabelContainer = GetTemplateChild<QQuickItem>(QStringLiteral("PART_MeasurementLabelContainer"));
    _rotationInputStoryboard = GetTemplateChild(QStringLiteral("PART_RotationInputStoryboard"));
    // The part is known only as a QObject, so its signal is looked up by name and connected in the
    // string form. A part without that signal is dropped, and SetAngleInput then focuses the text
    // box at once.
    if (_rotationInputStoryboard && _rotationInputStoryboard->metaObject()->indexOfSignal("finished()") >= 0)
        connect(_rotationInputStoryboard, SIGNAL(finished()), this, SLOT(rotationInputShown()));
    else
        _rotationInputStoryboard = nullptr;
    // Cleared first so that a template applied again leaves no grippers of the earlier one in the
    // list. A name the template lacks is skipped, so the list can be shorter than the names below.
    _scaleHandles.clear();
    for (const auto* name : {"PART_HandleTopLeft", "PART_HandleTopCenter", "PART_HandleTopRight",
                             "PART_HandleCenterLeft", "PART_HandleCenterRight", "PART_HandleBottomLeft",
                             "PART_HandleBottomCenter", "PART_HandleBottomRight"}) {
        if (auto* gripper = GetTemplateChild<SelectionGripper>(QString::fromLatin1(name)))
            _scaleHandles.append(gripper);
    }
    if (_gripperBounds) {
        connect(_gripperBounds, &QQuickItem::widthChanged, this, &SelectionVisual::UpdateResponsiveGrippers);
        connect(_gripperBounds, &QQuickItem::heightChanged, this, &SelectionVisual::UpdateResponsiveGrippers);
    }
    // The action bar is centred by half its width, so a new width means a new offset.
    if (_actionBounds)
        connect(_actionBounds, &QQuickItem::widthChanged, this, [this] { UpdateSize(width(), height()); });
    // Vertices set before the template arrived got handles without a canvas or gestures; building
    // again replaces them with working ones.
    if (_dataVertices)
        BuildVertexHandles();
    InitializeVisualState();
}

void SelectionVisual::InitializeVisualState()
{
    UpdateSize(0, 0);
    UpdateSize(width(), height());
    CreateGestures();

    auto& selected = _canvasModelUI->SelectedAnnotations();
    // A snapshot preview that is the only selected item gets a yellow outline and an overlay of
    // the same colour at 15 percent opacity.
    if (selected.Count() == 1 && std::dynamic_pointer_cast<Helpers::SnapshotPreview>(selected.At(0))) {
        const QColor stroke(0xFF, 0xE5, 0x57);
        QColor fill = stroke;
        fill.setAlphaF(0.15F);
        for (const auto* name : {"PART_SourceOutline", "PART_TargetOutline"})
            if (auto* part = GetTemplateChild<QQuickItem>(QString::fromLatin1(name)))
                if (auto* border = part->property("border").value<QObject*>())
                    border->setProperty("color", stroke);
        for (const auto* name : {"PART_SourceOverlay", "PART_TargetOverlay"})
            if (auto* part = GetTemplateChild<QQuickItem>(QString::fromLatin1(name)))
                part->setProperty("color", fill);
    }

    // Called directly because SetManipulationState does nothing when the wanted state equals the
    // stored one, and the template still has to be put into a state.
    GoToState(StateName(State::Ready));
    ApplyHandleVisibility();
    SetPartVisible(QStringLiteral("PART_HandleVertexMode"), _showVertexModeAction);
    SetPartVisible(QStringLiteral("PART_HandleFreeformMode"), _showFreeformModeAction);
    UpdateHandleMatrices();
    UpdateGripperRotation();
    UpdateSelectionMode();
    SetIsAvailableSelectionVisual(_isAvailableSelectionVisual);
}

// Each part gets a PointerTargetItem of its own, but positions are measured against the visual.
// Grippers and the rotation handle move during their own drag; measured against themselves, each
// step would change the origin of the next one.
void SelectionVisual::CreateGestures()
{
    auto* holder = new ReferenceHolder(this);
    const Gestures::IPointerElement& reference = holder->Element;
    auto makeTarget = [this](QQuickItem* part) -> PointerTargetItem* {
        if (!part)
            return nullptr;
        auto* target = new PointerTargetItem(part);
        // The size is copied now and followed afterwards, since layout may still change the part.
        // The target is the context object of both connections, so they end when it is deleted.
        target->setSize(part->size());
        connect(part, &QQuickItem::widthChanged, target, [target, part] { target->setWidth(part->width()); });
        connect(part, &QQuickItem::heightChanged, target, [target, part] { target->setHeight(part->height()); });
        _pointerTargets.emplace_back(target);
        return target;
    };
    auto setZones = [](DragGesture& gesture, double mouse) {
        gesture.SetTouchSnapThreshold(TouchThreshold);
        gesture.SetPenSnapThreshold(PenThreshold);
        gesture.SetMouseSnapThreshold(mouse);
    };

    if (auto* canvas = makeTarget(GetTemplateChild<QQuickItem>(QStringLiteral("PART_Canvas")))) {
        auto move = DragGesture::Create(*canvas, reference);
        setZones(*move, MouseThreshold);
        // Held by shared pointer because the callbacks run long after this function has returned.
        // A delta sets the flag, and a completion that finds it still false is taken as a tap.
        auto moved = std::make_shared<bool>(false);
        auto lastTap = std::make_shared<Clock::time_point>();
        _connections.push_back(move->DragStarted.Subscribe([this, moved](DragGesture::Sender, const DragGestureArgs& e) {
            *moved = false;
            // A press that toggled the selection mode is used up and announces no move.
            if (OnCanvasPressed())
                return;
            OnTranslationStarted(e);
        }));
        _connections.push_back(move->DragDelta.Subscribe([this, moved](DragGesture::Sender, const DragGestureArgs& e) {
            *moved = true;
            OnTranslationDelta(e);
        }));
        _connections.push_back(move->DragCompleted.Subscribe([this, moved, lastTap](DragGesture::Sender, const DragGestureArgs& e) {
            if (*moved) {
                OnTranslationCompleted(e);
                return;
            }
            // A release without movement is a tap; two quick ones a double tap.
            const auto now = Types::Async::TimeSource::Current()->Now();
            const auto interval = std::chrono::milliseconds(QGuiApplication::styleHints()->mouseDoubleClickInterval());
            // With an interval of 400 ms, taps 300 ms apart make a double tap; the first of them
            // has already gone out through OnTapped. The stored time is then reset, so a quick
            // third tap begins a new pair instead of toggling the mode back.
            if (now - *lastTap < interval) {
                *lastTap = {};
                OnCanvasDoubleTapped();
            } else {
                *lastTap = now;
                OnTapped(e.Current());
            }
        }));
        _connections.push_back(move->DragCanceled.Subscribe([this](DragGesture::Sender, const DragGestureArgs&) { OnTranslationCancelled(); }));
        _gestures.push_back(move);
    }
    if (auto* handle = makeTarget(GetTemplateChild<QQuickItem>(QStringLiteral("PART_HandleRotation")))) {
        auto rotate = DragGesture::Create(*handle, reference);
        setZones(*rotate, MouseThreshold);
        auto moved = std::make_shared<bool>(false);
        _connections.push_back(rotate->DragStarted.Subscribe([this, moved](DragGesture::Sender, const DragGestureArgs& e) {
            *moved = false;
            OnRotationStarted(e);
        }));
        _connections.push_back(rotate->DragDelta.Subscribe([this, moved](DragGesture::Sender, const DragGestureArgs& e) {
            *moved = true;
            OnRotationDelta(e);
        }));
        _connections.push_back(rotate->DragCompleted.Subscribe([this, moved](DragGesture::Sender, const DragGestureArgs& e) {
            if (*moved) {
                OnRotationCompleted(e);
            } else {
                // After a tap OnRotationCompleted is not called, so the virtual Shift key that
                // OnRotationStarted showed is hidden here.
                if (_touchMode)
                    _canvasModelUI->SetIsVirtualShiftKeyVisible(false);
                OnRotationHandleTapped();
            }
        }));
        _connections.push_back(rotate->DragCanceled.Subscribe([this](DragGesture::Sender, const DragGestureArgs&) { OnRotationCancelled(); }));
        _gestures.push_back(rotate);
    }
    for (const auto& gripper : _scaleHandles) {
        auto* target = makeTarget(gripper);
        if (!target)
            continue;
        auto resize = DragGesture::Create(*target, reference);
        // The mouse threshold is 0 here because a gripper has no tap to tell from a drag, unlike
        // the canvas and the rotation handle.
        setZones(*resize, 0);
        // The callbacks stay subscribed even if the gripper is destroyed, so they hold it weakly
        // and do nothing once it is gone.
        QPointer<SelectionGripper> g = gripper;
        _connections.push_back(resize->DragStarted.Subscribe([this, g](DragGesture::Sender, const DragGestureArgs& e) {
            if (g)
                OnResizeStarted(g, e);
        }));
        _connections.push_back(resize->DragDelta.Subscribe([this, g](DragGesture::Sender, const DragGestureArgs& e) {
            if (g)
                OnResizeDelta(g, e);
        }));
        _connections.push_back(resize->DragCompleted.Subscribe([this, g](DragGesture::Sender, const DragGestureArgs& e) {
            if (g)
                OnResizeCompleted(g, e);
        }));
        _connections.push_back(resize->DragCanceled.Subscribe([this](DragGesture::Sender, const DragGestureArgs&) { OnResizeCancelled(); }));
        _gestures.push_back(resize);
    }
}

void SelectionVisual::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    TemplatedControl::geometryChange(newGeometry, oldGeometry);
    // A pure change of position needs no work, as the frames computed below start at the item's
    // own origin.
    if (newGeometry.size() == oldGeometry.size())
        return;
    UpdateSize(newGeometry.width(), newGeometry.height());
    UpdateResponsiveGrippers();
    if (_selectionMode == SelectionMode::Normal)
        SyncMeasurementLabelText();
}

void SelectionVisual::UpdateSize(double width, double height)
{
    // For a fixed-size selection the item's size is brought back by the page scale, so 200 at
    // scale 2 counts as 100. A page that belongs to an online document is left out of this.
    if (_useFixedSize && _page) {
        const auto document = _page->Page() ? _page->Page()->Document() : nullptr;
        if (!std::dynamic_pointer_cast<Document::Cloud::IOnlineDocument>(document)) {
            width /= PageScale();
            height /= PageScale();
        }
    }
    _visualBounds = Rectangle2D(0, 0, width, height);
    _bounds = Shrink(_visualBounds, _selectionPadding);
    // A square with the frame's height, centred sideways: 200 by 80 gives x from 60 to 140 and y
    // from 0 to 80. Its centre is therefore the frame's centre, about which the rotation previews
    // turn. A negative height is raised to 0 before it becomes a UDouble.
    _pieBounds = Rectangle2D::From((width - height) / 2, 0, UDouble(std::max(0.0, height)),
                                   UDouble(std::max(0.0, height)));
    const double barWidth = _actionBounds ? _actionBounds->width() : 0;
    // Centres the bar under the frame with a gap of 20: a frame of 200 by 100 and a bar 60 wide
    // give (70, 120).
    _actionBarOffset = Point2D(_visualBounds.Center().X() - barWidth / 2, _visualBounds.MaxY() + 20);
    _rotationGuideLinesTransform = Matrix2D::CreateRotation(-_startingAngle, _visualBounds.Center());
    // Skipped while the visual is busy and the target is not turned, as in a resize, so that a
    // layout change does not overwrite the size being previewed.
    if (!_targetTransform.IsIdentity() || IsResting())
        _targetSize = Point2D(width, height);
    Q_EMIT layoutChanged();
    Q_EMIT matricesChanged();
}

void SelectionVisual::UpdateHandleMatrices()
{
    // Turning by the opposite of the frame's angle keeps the handles upright: in a frame at 30
    // degrees they are turned by -30.
    const Matrix2D upright = Matrix2D::CreateRotation(-_startingAngle);
    _rotationHandleTransform = upright;
    _translationHandleTransform = upright;
    _vertexModeHandleTransform = upright;
    _freeformModeHandleTransform = upright;
    Q_EMIT matricesChanged();
}

// The first test that matches decides. In text mode the height is looked at first, so a text frame
// 30 high gets SmallTextHeight at any width. In the other modes height is tested before width, so
// a frame short on both sides that is neither tiny nor small gets SmallHeight. NoGrippers is
// reached only when both sides exceed 50.
void SelectionVisual::UpdateResponsiveGrippers()
{
    if (!_templateApplied || !_gripperBounds)
        return;
    const double w = _gripperBounds->width();
    const double h = _gripperBounds->height();
    // A side of 0 is neither tiny nor small here; outside text mode such a frame falls through to
    // SmallHeight or SmallWidth.
    const bool tiny = w > 0 && h > 0 && w <= GripperTinySize() && h <= GripperTinySize();
    const bool small = w > 0 && h > 0 && w <= GripperSmallSize() && h <= GripperSmallSize();
    ResponsiveGripperState state;
    if (_selectionMode == SelectionMode::Text) {
        if (h <= 26)
            state = ResponsiveGripperState::TinyTextHeight;
        else if (h <= 34)
            state = ResponsiveGripperState::SmallTextHeight;
        else if (IsPageSideways())
            state = ResponsiveGripperState::TextModePageSideways;
        else
            state = ResponsiveGripperState::TextMode;
    } else if (tiny) {
        state = ResponsiveGripperState::TinySize;
    } else if (small) {
        state = ResponsiveGripperState::SmallSize;
    } else if (h <= 50) {
        state = ResponsiveGripperState::SmallHeight;
    } else if (w <= 50) {
        state = ResponsiveGripperState::SmallWidth;
    } else if (!_enableScaling) {
        state = ResponsiveGripperState::NoGrippers;
    } else {
        state = ResponsiveGripperState::GrippersDefault;
    }
    _responsiveState = state;
    GoToState(ResponsiveStateName(state));
}

void SelectionVisual::SyncActions()
{
    // The two mode buttons exclude each other, since one asks for Vertex mode and the other for
    // Normal with vertices present. Both are hidden while a gesture or a pending key change keeps
    // the visual busy.
    const bool idle = IsResting();
    SetShowFreeformModeAction(_selectionMode == SelectionMode::Vertex && idle);
    SetShowVertexModeAction(_dataVertices && !_dataVertices->isEmpty() && _selectionMode == SelectionMode::Normal
                            && idle);
}

void SelectionVisual::SetManipulationState(State state)
{
    // A request made before the template is applied is dropped, not remembered;
    // InitializeVisualState derives the state from the selection mode through UpdateSelectionMode.
    if (!_templateApplied)
        return;
    Logger::AsVerbose(QStringLiteral("SelectionVisual - Set manipulation state"))
        .WithProperty(QStringLiteral("NewState"), StateName(state))
        .WithProperty(QStringLiteral("OldState"), StateName(_state))
        .Write();
    if (state == _state)
        return;
    // Changed before SyncActions, which reads the field through IsResting to decide about the
    // buttons.
    _state = state;
    GoToState(StateName(state));
    SyncActions();
}

void SelectionVisual::UpdateSelectionMode()
{
    switch (_selectionMode) {
    case SelectionMode::Normal:
        SetManipulationState(State::Ready);
        SyncMeasurementLabelText();
        break;
    case SelectionMode::Vertex:
        SetManipulationState(State::Vertex);
        break;
    case SelectionMode::Text:
        SetManipulationState(State::Text);
        break;
    // None leaves the manipulation state as it was, so switching to it does not end a running
    // gesture.
    case SelectionMode::None:
        break;
    }
    for (auto& gripper : _scaleHandles)
        if (gripper)
            gripper->SetIsText(_selectionMode == SelectionMode::Text);
    SyncActions();
    UpdateResponsiveGrippers();
}

// Asks the canvas model for the other mode and leaves _selectionMode alone here. Without vertices
// nothing happens, and neither Text nor None is changed.
void SelectionVisual::ToggleSelectionMode()
{
    if (!_dataVertices || _dataVertices->isEmpty())
        return;
    const auto mode = _canvasModelUI->SelectionMode();
    if (mode == SelectionMode::Vertex)
        _canvasModelUI->SetSelectionMode(SelectionMode::Normal);
    else if (mode == SelectionMode::Normal)
        _canvasModelUI->SetSelectionMode(SelectionMode::Vertex);
}

void SelectionVisual::freeformModeClicked()
{
    _canvasModelUI->SetSelectionMode(SelectionMode::Normal);
}

void SelectionVisual::vertexModeClicked()
{
    _canvasModelUI->SetSelectionMode(SelectionMode::Vertex);
}

void SelectionVisual::FocusElement()
{
    if (!_measurementLabelService || !(_measurementLabel || _lineLabel))
        return;
    if (auto* element = _measurementLabelService->CurrentInputElement())
        element->forceActiveFocus();
}

void SelectionVisual::SyncMeasurementLabelText()
{
    if (!_isShowMeasurementLabel || !_measurementLabelService || !_lengthLabel)
        return;
    auto& selected = _canvasModelUI->SelectedAnnotations();
    if (selected.Count() != 1 || _selectionMode != SelectionMode::Normal)
        return;
    // This method runs again after each change of size in Normal mode, so a label with input that
    // is already in place is kept instead of getting a second one stacked on it.
    for (auto* child : _lengthLabel->childItems())
        if (dynamic_cast<Model::Selection::IMeasurementInputFrameworkElement*>(child))
            return;
    auto* label = _measurementLabelService->CreateShapeMeasurementLabel(_page ? _page->Page() : nullptr, PageScale(),
                                                                       selected.At(0), _bounds);
    if (!label)
        return;
    if (auto* input = dynamic_cast<Model::Selection::IMeasurementInputFrameworkElement*>(label)) {
        input->RegisterEditWidthHandler(
            [this](const QString& text) { UpdateShapeSize(text, Model::Selection::ScaleAxis::X); });
        input->RegisterEditHeightHandler(
            [this](const QString& text) { UpdateShapeSize(text, Model::Selection::ScaleAxis::Y); });
        if (!_touchMode && _measurementLabelService->IsFocusInputOnLoaded())
            input->RegisterFocusInputElementOnLoaded(Model::Selection::MeasurementInputType::Width);
    }
    // Both parents are needed: the visual parent puts the label into the scene, and the QObject
    // parent has it deleted together with the container.
    label->setParentItem(_lengthLabel);
    label->setParent(_lengthLabel);
    double a = std::fmod(_normalizedAngle.Degrees(), 360.0);
    if (a < 0)
        a += 360.0;
    const double s = std::sin(Angle::ToRadians(a));
    // The handle bar stands under the frame at the same distance: the label
    // goes below it rather than under its buttons.
    const double bar = _actionBounds && _actionBounds->isVisible() ? _actionBounds->height() + 8 : 0;
    // The sine is not negative below 180 degrees and not positive above, so neither branch shifts
    // the label to the left. Without the bar, 0 degrees gives (0, 20), 90 gives (40, 140) and 270
    // gives (40, 20).
    const Point2D offset = a < 180 ? Point2D(40 * s, 120 * s + 20 + bar) : Point2D(-40 * s, 20 + bar);
    _lengthLabelTransform = Matrix2D::CreateRotation(-Angle::FromDegrees(a)).Multiply(Matrix2D::CreateTranslation(offset));
    Q_EMIT matricesChanged();
}

void SelectionVisual::UpdateShapeSize(const QString& inputText, Model::Selection::ScaleAxis axis)
{
    if (!_isShowMeasurementLabel || !_measurementLabelService)
        return;
    auto& selected = _canvasModelUI->SelectedAnnotations();
    const auto matrix = _measurementLabelService->CalculateTransform(
        inputText, axis, _page ? _page->Page() : nullptr, _bounds, selected.Count() > 0 ? selected.At(0) : nullptr);
    // Takes the same way out as a finished drag, so a matrix that changes nothing ends in
    // Cancelled and returns the visual to rest.
    RaiseTransformed(matrix);
}

void SelectionVisual::UpdateLineAngle(double degrees)
{
    if (!_dataVertices || _dataVertices->size() < 2)
        return;
    // The angle is worked out in page space, where the second end is turned about the first. Both
    // points then go back through the inverse, because subscribers receive vertices in the
    // visual's coordinates.
    const Point2D p1 = Tr(_dataVertices->at(0), _transformToPageSpace);
    const Point2D p2 = Tr(_dataVertices->at(1), _transformToPageSpace);
    const double turn = Model::Selection::LineRotationForTypedAngle(p1.X(), p1.Y(), p2.X(), p2.Y(), degrees);
    const Point2D turned = Tr(p2, Matrix2D::CreateRotation(Angle::FromDegrees(turn), p1));
    if (!VerticesChanged.HasSubscribers())
        return;
    const Matrix2D back = _transformToPageSpace.Inverse();
    VerticesChanged.Raise(*this, VertexList{Tr(p1, back), Tr(turned, back)});
}

// The common way out for moves, turns, typed sizes and resizes that leave the font size alone. An
// identity matrix returns the visual to rest here; with any other matrix the state stays busy when
// the event is raised, and nothing here resets it.
void SelectionVisual::RaiseTransformed(const Matrix2D& matrix)
{
    if (matrix.IsIdentity()) {
        // Ended without change: back to rest.
        SetManipulationState(RestingState());
        Cancelled.Raise(*this);
        return;
    }
    Transformed.Raise(*this, matrix);
}

// Judges text while it is being typed, so the unfinished forms, empty or a lone sign, pass too.
// Trailing degree signs are ignored. The user's locale is tried first and the plain form second,
// so 12.5 is accepted even where the decimal sign is a comma.
bool SelectionVisual::IsValidRotationText(const QString& text)
{
    QString trimmed = text;
    while (trimmed.endsWith(DegreesSymbol))
        trimmed.chop(1);
    if (trimmed.isEmpty() || trimmed == QStringLiteral("-") || trimmed == QStringLiteral("+"))
        return true;
    bool ok = false;
    QLocale().toDouble(trimmed, &ok);
    if (!ok)
        trimmed.toDouble(&ok);
    return ok;
}

void SelectionVisual::OnCanvasDoubleTapped()
{
    ToggleSelectionMode();
}

// Returns true when the press was used up by toggling the mode. The time window was opened by the
// constructor; the first press after it has run out clears the flag, so that later presses do not
// consult the clock.
bool SelectionVisual::OnCanvasPressed()
{
    if (!_pressHandlerActive)
        return false;
    if (Types::Async::TimeSource::Current()->Now() < _doubleClickDeadline) {
        ToggleSelectionMode();
        return true;
    }
    _pressHandlerActive = false;
    return false;
}

void SelectionVisual::OnTapped(Point2D position)
{
    if (VisualTapped.HasSubscribers())
        VisualTapped.Raise(position);
}

void SelectionVisual::OnDeleteHandleTapped()
{
    if (_doDeleteSelectedAnnotations)
        _doDeleteSelectedAnnotations();
}

void SelectionVisual::deleteHandleHovered(bool hovered)
{
    _canvasModelUI->SetIsMouseCursorHandledBySelection(hovered);
}

void SelectionVisual::OnRotationHandleTapped()
{
    SetAngleInput(!_isAngleInputOn);
}

// Opening writes the current angle into the box in whole degrees and starts the fade-in, whose end
// calls OnRotationInputShown. Closing stops the fade before it changes the state.
void SelectionVisual::SetAngleInput(bool on)
{
    _isAngleInputOn = on;
    if (on) {
        GoToState(QStringLiteral("RotationInput"));
        if (auto* box = GetTemplateChild<QQuickItem>(QStringLiteral("PART_RotationTextBox")))
            box->setProperty("text", Format(_startingAngle.Degrees(), 0) + DegreesSymbol);
        // The box takes the keyboard once it has faded in.
        if (_rotationInputStoryboard)
            QMetaObject::invokeMethod(_rotationInputStoryboard, "restart");
        else
            OnRotationInputShown();
    } else {
        if (_rotationInputStoryboard)
            QMetaObject::invokeMethod(_rotationInputStoryboard, "stop");
        GoToState(QStringLiteral("RotationNormal"));
    }
}

void SelectionVisual::OnRotationInputShown()
{
    // The animation may report its end after the input was closed again, and the keyboard focus
    // must not move then.
    if (!_isAngleInputOn)
        return;
    auto* box = GetTemplateChild<QQuickItem>(QStringLiteral("PART_RotationTextBox"));
    if (!box)
        return;
    box->forceActiveFocus();
    const int length = box->property("text").toString().size();
    // Selects all but the last character, the degree sign, so that typing replaces only the
    // number: 45 with its sign has length 3, and the range is 0 to 2. An empty text gives 0 to 0.
    QMetaObject::invokeMethod(box, "select", Q_ARG(int, 0), Q_ARG(int, std::max(0, length - 1)));
}

// The typed angle is absolute while the raised matrix is relative: entering 90 with the frame at
// 30 turns it by 60 about its centre. The input is closed in either case, and text that is not a
// number changes nothing else.
void SelectionVisual::OnRotationTextEntered(const QString& text)
{
    QString trimmed = text.trimmed();
    while (trimmed.endsWith(DegreesSymbol))
        trimmed.chop(1);
    bool ok = false;
    double degrees = QLocale().toDouble(trimmed, &ok);
    if (!ok)
        degrees = trimmed.toDouble(&ok);
    SetAngleInput(false);
    if (IsRotating())
        SetManipulationState(RestingState());
    // The second test is needed because a text such as inf can be parsed with success but gives no
    // usable rotation.
    if (ok && std::isfinite(degrees))
        RaiseTransformed(Matrix2D::CreateRotation(Angle::FromDegrees(degrees) - _startingAngle, _bounds.Center()));
}

// Keyboard rotation and nudges.

void SelectionVisual::RotateClockwise()
{
    // One press turns by 1 degree, or by the snap interval while Shift is held;
    // RotateAnticlockwise passes the same step negated.
    RotateByIncrement(Keys().testFlag(Qt::ShiftModifier) ? _snapInterval : Angle::FromDegrees(1));
}

void SelectionVisual::RotateAnticlockwise()
{
    RotateByIncrement(-(Keys().testFlag(Qt::ShiftModifier) ? _snapInterval : Angle::FromDegrees(1)));
}

// Each press adds to _rotationTotal and restarts the timer, so a burst ends in one event: five
// presses of 1 degree within the delay commit a single turn of 5. A pending nudge is committed
// first, so that a move and a turn do not pile up in the same preview.
void SelectionVisual::RotateByIncrement(Angle angle)
{
    if (!_enableRotation)
        return;
    CommitPendingNudge();
    // A timer that is already running means an earlier press of the same burst has entered the
    // rotating state.
    if (!_rotationTimer)
        SetManipulationState(RotatingState());
    _rotationTimeSource = Types::Async::TimeSource::Current();
    if (_rotationTimer)
        _rotationTimeSource->Cancel(*_rotationTimer);
    // A callback may already be queued when its timer is cancelled. It carries the older number,
    // and OnRotationTimerElapsed drops it for that reason.
    const auto generation = ++_rotationGeneration;
    // Whatever thread the time source calls from, the work is queued to the application object's
    // thread. The weak pointer is tested only there, since the visual may be deleted between the
    // two steps.
    QPointer<SelectionVisual> self = this;
    auto post = [self, generation] {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, generation] {
                if (self)
                    self->OnRotationTimerElapsed(generation);
            },
            Qt::QueuedConnection);
    };
    _rotationTimer = _rotationTimeSource->Schedule(std::chrono::milliseconds(KeyboardCommitDelayInMs), std::move(post));
    _rotationTotal = _rotationTotal + angle;
    const Point2D c = _pieBounds.Center();
    _targetTransform = Matrix2D::CreateRotation(_rotationTotal, c);
    // The bar turns about the same centre, written in the bar's own coordinates: a centre of (100,
    // 50) and a bar at (70, 120) give the pivot (30, -70).
    _actionBarTransform = Matrix2D::CreateRotation(_rotationTotal, c - _actionBarOffset);
    _rotationLabelTransform = Matrix2D::CreateRotation(-(_rotationTotal + _startingAngle));
    // The double fmod brings an angle into the range from 0 to below 360 before it is rounded for
    // display: -30 becomes 330 and 390 becomes 30.
    _labelAngle360 = Format(std::fmod(std::fmod((_rotationTotal + _startingAngle).Degrees(), 360.0) + 360.0, 360.0), 0);
    _labelAngle180 = Format(Angle::ToDegreesHorizon((_rotationTotal + _startingAngle).Radians()), 0);
    Q_EMIT matricesChanged();
    Q_EMIT labelsChanged();
    // Subscribers get the absolute angle, starting angle included, as they do from a pointer drag.
    Rotating.Raise(*this, _rotationTotal + _startingAngle);
}

void SelectionVisual::OnRotationTimerElapsed(std::uint64_t generation)
{
    if (!_rotationTimer || generation != _rotationGeneration)
        return;
    CommitPendingRotation();
}

void SelectionVisual::CommitPendingRotation()
{
    if (!_rotationTimer)
        return;
    if (_rotationTimeSource)
        _rotationTimeSource->Cancel(*_rotationTimer);
    // Cleared before the event is raised, so that a subscriber whose work leads back here finds
    // nothing left to commit.
    _rotationTimer.reset();
    // Read and reset here, on the UI thread, where the key presses add to it.
    const Angle total = _rotationTotal;
    _rotationTotal = Angle();
    // _bounds is the frame less an equal padding on all sides, so its centre is the one the
    // preview turned about.
    RaiseTransformed(Matrix2D::CreateRotation(total, _bounds.Center()));
}

// The counterpart of RotateByIncrement for moves: presses of (1, 0), (1, 0) and (0, 1) within the
// delay are committed as one move by (2, 1). A pending turn is committed before the first nudge is
// added.
void SelectionVisual::TranslateByIncrement(double dx, double dy)
{
    if (!_enableTranslation)
        return;
    CommitPendingRotation();
    if (!_nudgeTimer)
        SetManipulationState(TranslatingState());
    _nudgeTimeSource = Types::Async::TimeSource::Current();
    if (_nudgeTimer)
        _nudgeTimeSource->Cancel(*_nudgeTimer);
    // Plays the same part as the rotation's number: a callback of a cancelled timer that was
    // already queued no longer matches and is ignored.
    const auto generation = ++_nudgeGeneration;
    QPointer<SelectionVisual> self = this;
    auto post = [self, generation] {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, generation] {
                if (self)
                    self->OnNudgeTimerElapsed(generation);
            },
            Qt::QueuedConnection);
    };
    _nudgeTimer = _nudgeTimeSource->Schedule(std::chrono::milliseconds(KeyboardCommitDelayInMs), std::move(post));
    _nudgeTotal = _nudgeTotal + Point2D(dx, dy);
    _targetOffset = _nudgeTotal;
    _actionBarTransform = Matrix2D::CreateTranslation(_nudgeTotal);
    Q_EMIT layoutChanged();
    Q_EMIT matricesChanged();
    // A key press has no pointer position, so (0, 0) takes the place of the start; the offset is
    // the whole distance so far and not the last step.
    Dragging.Raise(*this, Point2D(0, 0), _nudgeTotal);
}

void SelectionVisual::OnNudgeTimerElapsed(std::uint64_t generation)
{
    if (!_nudgeTimer || generation != _nudgeGeneration)
        return;
    CommitPendingNudge();
}

void SelectionVisual::CommitPendingNudge()
{
    if (!_nudgeTimer)
        return;
    if (_nudgeTimeSource)
        _nudgeTimeSource->Cancel(*_nudgeTimer);
    _nudgeTimer.reset();
    const Point2D total = _nudgeTotal;
    _nudgeTotal = Point2D();
    // A zero total returns to rest with Cancelled, so the visual is not left busy.
    RaiseTransformed(Matrix2D::CreateTranslation(total));
}

// Moves.

Point2D SelectionVisual::TranslationOffset(const DragGestureArgs& e)
{
    // The offset is computed from the start of the drag at each step, so earlier snaps and
    // rounding do not add up. Both points are mapped to page space because the snapping service is
    // asked there.
    const Point2D start = Tr(e.Start(), _transformToPageSpace);
    const Point2D current = Tr(e.Current(), _transformToPageSpace);
    const Point2D d = current - start;
    Services::Snapping::SnapResult result;
    // All snap points are offered at their trial positions, and the one displacement that comes
    // back corrects the whole move: a drag by (10, 3) with a displacement of (0, -3) becomes (10,
    // 0). Without points or a service the displacement is that of an empty result.
    if (_snappingService && !_snapPoints.empty()) {
        std::vector<SnapPoint> moved;
        moved.reserve(_snapPoints.size());
        for (const auto& p : _snapPoints)
            moved.push_back(p.Translate(d.X(), d.Y()));
        result = _snappingService->SnapToPoint(moved, e.KeyModifiers(), PageScale());
    }
    const Point2D corrected = start + d + result.Displacement;
    // The corrected point is mapped back before the local start is subtracted; mapping the bare
    // difference would add the translation part of the matrix to it.
    const Point2D o = Tr(corrected, _transformToPageSpace.Inverse()) - e.Start();
    DrawAlignmentLines(result);
    return o;
}

void SelectionVisual::ApplyTranslation(Point2D offset)
{
    _targetOffset = offset;
    _targetBounds = _sourceBounds.Translate(offset);
    _actionBarTransform = Matrix2D::CreateTranslation(offset);
    Q_EMIT layoutChanged();
    Q_EMIT matricesChanged();
}

void SelectionVisual::DrawAlignmentLines(const Services::Snapping::SnapResult& result)
{
    // The earlier guides are removed first in any case, so a call with an empty result serves to
    // clear them.
    _alignmentLines.clear();
    auto* container = GetTemplateChild<QQuickItem>(QStringLiteral("PART_TranslationGuideLines"));
    if (container)
        for (auto* child : container->childItems())
            child->deleteLater();
    const Matrix2D back = _transformToPageSpace.Inverse();
    const Point2D corner(_targetBounds.MinX(), _targetBounds.MinY());
    for (const auto& snapLine : result.AlignmentLines) {
        const Line2D line = Services::Snapping::SnapExtensions::ToPortable(snapLine);
        // The lines are stored relative to the target's corner, and the container is placed at
        // that corner below. The two cancel, so the guides appear where the snap took place.
        const Line2D local(Tr(line.Point1(), back) - corner, Tr(line.Point2(), back) - corner);
        _alignmentLines.push_back(local);
        // The list is filled even when the template has no layer for the guides; only the drawing
        // is left out.
        if (!container)
            continue;
        if (auto* engine = Shared::Services::Controls::TemplateEngine::For(this)) {
            const Services::Snapping::SnapLine elementLine{local.Point1().X(), local.Point1().Y(), local.Point2().X(),
                                                           local.Point2().Y(), snapLine.LineType};
            if (auto* item = Services::Snapping::SnappingHelper::CreateLine(*engine, elementLine, 1.0))
                item->setParentItem(container);
        }
    }
    if (container)
        container->setPosition(QPointF(corner.X(), corner.Y()));
}

void SelectionVisual::OnTranslationStarted(const DragGestureArgs& e)
{
    // Only announces the drag. The state stays at rest until the first delta, so a press without
    // movement does not show the moving look.
    if (!IsResting() || !_enableTranslation)
        return;
    DraggingStarted.Raise(*this, e.Start());
}

void SelectionVisual::OnTranslationDelta(const DragGestureArgs& e)
{
    if (!_enableTranslation)
        return;
    // The first delta enters the moving state. The test after it turns away deltas that arrive
    // while the visual is busy with something else, such as a resize.
    if (IsResting())
        SetManipulationState(TranslatingState());
    if (!IsTranslating())
        return;
    const Point2D o = TranslationOffset(e);
    ApplyTranslation(o);
    Dragging.Raise(*this, e.Start(), o);
}

void SelectionVisual::OnTranslationCompleted(const DragGestureArgs& e)
{
    if (!IsTranslating())
        return;
    // Computed again from the release position, which may differ from the last delta. An offset of
    // zero gives an identity matrix, and RaiseTransformed then returns the visual to rest.
    const Point2D o = TranslationOffset(e);
    ApplyTranslation(o);
    RaiseTransformed(Matrix2D::CreateTranslation(o));
}

void SelectionVisual::OnTranslationCancelled()
{
    if (!IsTranslating())
        return;
    _actionBarTransform = Matrix2D();
    Q_EMIT matricesChanged();
    SetManipulationState(RestingState());
    Cancelled.Raise(*this);
}

// Rotation.

Types::Numerics::Angle SelectionVisual::RotationAngle(const DragGestureArgs& e) const
{
    // The cross and dot products give the signed angle between the start and the current direction
    // as seen from the centre. From (10, 0) to (0, 10) the cross product is 100 and the dot
    // product 0, which is +90 degrees, clockwise with y pointing down. The starting angle is added
    // before snapping, so the service is given the absolute angle and not the change.
    const Point2D c = _bounds.Center();
    const Point2D a = e.Start() - c;
    const Point2D b = e.Start() + e.Displacement() - c;
    const double cross = a.X() * b.Y() - a.Y() * b.X();
    const double dot = a.X() * b.X() + a.Y() * b.Y();
    const Angle raw(std::atan2(cross, dot));
    Angle u = _startingAngle + raw;
    if (_snappingService)
        u = _snappingService->SnapRotation(u, e.KeyModifiers());
    return u;
}

// u is the absolute angle and feeds the labels; v is the change since the start and turns the
// target, the bar and the guide line. The label and the handle are turned by -u, which keeps them
// upright.
void SelectionVisual::ShowRotationPreview(Angle u, Angle v, bool oneDecimal)
{
    const Point2D c = _pieBounds.Center();
    _targetTransform = Matrix2D::CreateRotation(v, c);
    _actionBarTransform = Matrix2D::CreateRotation(v, c - _actionBarOffset);
    _rotationLabelTransform = Matrix2D::CreateRotation(-u);
    _rotationHandleTransform = Matrix2D::CreateRotation(-u);
    _rotationAnnotationLineTransform = Matrix2D::CreateRotation(v, c);
    const int decimals = oneDecimal ? 1 : 0;
    _labelAngle360 = Format(std::fmod(std::fmod(u.Degrees(), 360.0) + 360.0, 360.0), decimals);
    _labelAngle180 = Format(Angle::ToDegreesHorizon(u.Radians()), decimals);
    Q_EMIT matricesChanged();
    Q_EMIT labelsChanged();
}

void SelectionVisual::ResetRotationPreview()
{
    _targetTransform = Matrix2D();
    _actionBarTransform = Matrix2D();
    _rotationLabelTransform = Matrix2D();
    _rotationHandleTransform = Matrix2D();
    _labelAngle360.clear();
    _labelAngle180.clear();
    Q_EMIT matricesChanged();
    Q_EMIT labelsChanged();
}

void SelectionVisual::OnRotationStarted(const DragGestureArgs& e)
{
    // The state is left at rest until a delta arrives, since a press on this handle may turn out
    // to be a tap that opens the angle input.
    if (!IsResting() || !_enableRotation)
        return;
    _dragStartPoint = e.Start();
    if (_touchMode)
        _canvasModelUI->SetIsVirtualShiftKeyVisible(true);
}

void SelectionVisual::OnRotationDelta(const DragGestureArgs& e)
{
    if (!_enableRotation)
        return;
    if (IsResting())
        SetManipulationState(RotatingState());
    const Angle u = RotationAngle(e);
    const Angle v = u - _startingAngle;
    // The labels get one decimal only while Alt is the sole modifier; the comparison fails as soon
    // as another key is held with it.
    ShowRotationPreview(u, v, e.KeyModifiers() == Qt::AltModifier);
    Rotating.Raise(*this, u);
}

void SelectionVisual::OnRotationCompleted(const DragGestureArgs& e)
{
    if (!IsRotating())
        return;
    const Angle u = RotationAngle(e);
    const Angle v = u - _startingAngle;
    // The frame already stands at its starting angle, so the matrix carries only the difference:
    // from 30 to 75 degrees it turns by 45.
    RaiseTransformed(Matrix2D::CreateRotation(v, _bounds.Center()));
    _canvasModelUI->SetIsVirtualShiftKeyVisible(false);
}

void SelectionVisual::OnRotationCancelled()
{
    if (!IsRotating())
        return;
    ResetRotationPreview();
    SetManipulationState(RestingState());
    _canvasModelUI->SetIsVirtualShiftKeyVisible(false);
    Cancelled.Raise(*this);
}

// Resizing.

std::optional<Corner> SelectionVisual::CornerOf(const SelectionGripper& gripper)
{
    // An edge gripper is given a corner on the side that it moves: the left edge BottomLeft, the
    // top edge TopLeft, the right and bottom edges BottomRight. Which end of that side is taken
    // does not affect the resize itself, as the other axis gets a delta of 0. A stretched gripper
    // has no place and gives none.
    const auto h = gripper.HorizontalAlignment();
    const auto v = gripper.VerticalAlignment();
    if (h == GripperAlignment::Stretch || v == GripperAlignment::Stretch)
        return std::nullopt;
    if (h == GripperAlignment::Start)
        return v == GripperAlignment::Start ? Corner::TopLeft : Corner::BottomLeft;
    if (h == GripperAlignment::Center)
        return v == GripperAlignment::Start ? Corner::TopLeft : Corner::BottomRight;
    return v == GripperAlignment::Start ? Corner::TopRight : Corner::BottomRight;
}

// With _useUniformScaling set, the default flag decides which way Shift works: as the default, a
// corner drag keeps the ratio and Shift frees it; otherwise the drag is free and Shift locks it.
// The pen's barrel button and the virtual Shift key count as Shift. When toggling is not allowed,
// no key has an influence.
bool SelectionVisual::DetermineScaleConstraining(Qt::KeyboardModifiers modifiers, bool isBarrelButtonPressed) const
{
    if (!_canToggleUniformScaling)
        return _useUniformScaling;
    const bool toggle = modifiers.testFlag(Qt::ShiftModifier) || isBarrelButtonPressed
                        || _canvasModelUI->IsVirtualShiftKeyPressed();
    if (!_useUniformScalingAsDefault)
        return toggle ? _useUniformScaling : !_useUniformScaling;
    return toggle ? !_useUniformScaling : _useUniformScaling;
}

// Corrects a resize step so that the moved corner lands on a snap target. An axis that is not
// asked for keeps its own delta, so dragging a side edge does not pick up a vertical change.
// Without a service, or without a snap on either axis, the step comes back as it was.
Point2D SelectionVisual::DoSnapToPoint(Point2D corner, Point2D delta, bool snapX, bool snapY,
                                       Qt::KeyboardModifiers modifiers)
{
    if (!_snappingService)
        return delta;
    const Point2D pagePoint = Tr(corner + delta, _transformToPageSpace);
    const SnapPoint point = Services::Snapping::SnapExtensions::ToSnapPoint(pagePoint, SnapPointType::Vertex);
    const auto result = _snappingService->SnapToPoint(std::span<const SnapPoint>(&point, 1), modifiers, PageScale());
    if (!result.IsSnappedOnX && !result.IsSnappedOnY)
        return delta;
    const Point2D snapped = Tr(pagePoint + result.Displacement, _transformToPageSpace.Inverse());
    DrawAlignmentLines(result);
    return {snapX ? snapped.X() - corner.X() : delta.X(), snapY ? snapped.Y() - corner.Y() : delta.Y()};
}

// Fits the frame of a single text annotation to its wrapped text. The wrap length is measured
// without the page scale and the result is scaled back: a frame 200 wide at scale 2 wraps at 100,
// and a measured height of 40 becomes 80. With byWidth false the text is wrapped along the frame's
// height instead, and the measured height decides the frame's width.
Types::Geometry::Rectangle2D SelectionVisual::FitTextWidth(Rectangle2D resized, Corner k, bool byWidth)
{
    if (!_isSingleAnnotation || _selectionText.isEmpty() || !MeasureText)
        return resized;
    const double scale = PageScale();
    const double wrap = (byWidth ? resized.Width() : resized.Height()) / scale;
    const Rectangle2D measured = MeasureText(_selectionText, _defaultFontFamily, _currentFontSize, wrap).Scale(scale);
    if (byWidth)
        return WithHeightAt(resized, measured.Height(), k);
    // The measured height is the wanted width and is passed on as growth: 60 in a frame 45 wide
    // adds 15 on the side of k.
    return WithWidthDeltaAt(resized, measured.Height() - resized.Width(), k);
}

// Works from the unchanged _bounds and the whole drag distance, not from the previous step, so the
// preview and the completion arrive at the same frame for the same input. Edge grippers change one
// axis and then fit the text; corner grippers apply the minimum size, the snap to a square and the
// font size in that order. It also clears the guides and may change _currentFontSize.
Types::Geometry::Rectangle2D SelectionVisual::ResizeVisualBounds(const SelectionGripper& gripper, Point2D current,
                                                                 Point2D start, Qt::KeyboardModifiers modifiers,
                                                                 bool isBarrelButtonPressed)
{
    _alignmentLines.clear();
    const Rectangle2D b = _bounds;
    // The ratios below divide by the width and height of this frame, so an empty one is turned
    // away here.
    if (!b.HasDimensions())
        return _visualBounds;
    const auto recorded = _corner ? *_corner : CornerOf(gripper).value_or(Corner::BottomRight);
    // Corners are recorded as they are seen on screen, with y pointing down, while the rectangle's
    // own top is MaxY. The gripper at the bottom right therefore moves the corner that the
    // rectangle calls TopRight.
    const Corner k = GeometryExtensions::FlipY(recorded);
    const bool symmetrical = modifiers.testFlag(Qt::AltModifier) || IsSymmetricalResize();
    // The point that stays still: the corner opposite the dragged one, or the centre when both
    // sides move alike.
    const Point2D anchor = symmetrical ? b.Center() : b.GetCorner(GeometryExtensions::Opposite(k));
    Rectangle2D result;

    if (gripper.VerticalAlignment() == GripperAlignment::Center) {
        const Point2D delta = DoSnapToPoint(b.GetCorner(k), Point2D(current.X() - start.X(), 0), true, false, modifiers);
        result = b.Resize(delta.X(), 0, k, false, false, symmetrical);
        // The original frame is scaled about the anchor instead of trimming the result, so the
        // still side keeps its place even when the pointer has crossed it.
        if (result.Width() < MinAnnotationSize)
            result = b.Scale(MinAnnotationSize / b.Width(), 1.0, anchor);
        result = FitTextWidth(result, k, true);
    } else if (gripper.HorizontalAlignment() == GripperAlignment::Center) {
        const Point2D delta = DoSnapToPoint(b.GetCorner(k), Point2D(0, current.Y() - start.Y()), false, true, modifiers);
        result = b.Resize(0, delta.Y(), k, false, false, symmetrical);
        if (result.Height() < MinAnnotationSize)
            result = b.Scale(1.0, MinAnnotationSize / b.Height(), anchor);
        result = FitTextWidth(result, k, false);
    } else {
        const Point2D delta = DoSnapToPoint(b.GetCorner(k), current - start, true, true, modifiers);
        const bool uniform = DetermineScaleConstraining(modifiers, isBarrelButtonPressed);
        result = b.Resize(delta.X(), delta.Y(), k, uniform, false, symmetrical);
        if (uniform) {
            // The ratio is kept at the minimum too, so the longer side gets a larger one: for 200
            // by 100 the width may not fall below twice the minimum and the height not below the
            // minimum itself. The factor is raised when the height would still come out too small.
            const double r = b.Width() / b.Height();
            const double minW = r > 1 ? MinAnnotationSize * r : MinAnnotationSize;
            const double minH = r < 1 ? MinAnnotationSize / r : MinAnnotationSize;
            if (result.Width() < minW || result.Height() < minH) {
                double factor = minW / b.Width();
                if (b.Height() * factor < minH)
                    factor = minH / b.Height();
                result = b.Scale(factor, anchor);
            }
        } else {
            // Each axis is limited on its own and the other keeps the size it was dragged to. The
            // second test takes the width as the first one left it.
            if (result.Width() < MinAnnotationSize)
                result = b.Scale(MinAnnotationSize / b.Width(), result.Height() / b.Height(), anchor);
            if (result.Height() < MinAnnotationSize)
                result = b.Scale(result.Width() / b.Width(), MinAnnotationSize / b.Height(), anchor);
            // A free corner drag snaps to a square when the sides differ by less than the
            // interval: with 5, a result of 103 by 100 becomes 103 by 103, measured from the
            // corner opposite the dragged one. Ctrl held alone switches this off.
            if (modifiers != Qt::ControlModifier
                && std::abs(result.Width() - result.Height()) < _scalingSnapInterval) {
                const Corner opposite = GeometryExtensions::Opposite(k);
                result = Rectangle2D::FromCorner(opposite, result.GetCorner(opposite), UDouble(result.Width()),
                                                 UDouble(result.Width()));
            }
        }
        if (_isSingleAnnotation && !_selectionText.isEmpty() && _originalFontSize > 0) {
            const double ratio = result.Height() / b.Height();
            // The font size goes in whole steps, and the frame is scaled by the rounded size so
            // that the two agree: 12 at a ratio of 1.3 is 15.6, rounded to 16, so the frame grows
            // by 16/12 and not by 1.3.
            const double fontSize = std::round(_originalFontSize * ratio);
            _currentFontSize = fontSize;
            if (ratio > 0)
                result = b.Scale((fontSize / _originalFontSize), anchor);
        }
    }
    // All the work above was on the content's frame; the padding makes it the outer frame again,
    // which callers shrink when they need the content.
    return result.Pad(_selectionPadding);
}

void SelectionVisual::OnResizeStarted(SelectionGripper* gripper, const DragGestureArgs& e)
{
    if (!IsResting() || !_enableScaling || !gripper)
        return;
    _dragStartPoint = e.Start();
    // Recorded once for the whole drag, as ResizeVisualBounds prefers this value to asking the
    // gripper again.
    if (auto corner = CornerOf(*gripper))
        _corner = corner;
    // The dragged gripper stays enabled: disabling it, even for a moment,
    // takes the pointer's grab from it and ends the drag at its first step.
    for (auto& g : _scaleHandles) {
        if (!g || g == gripper)
            continue;
        g->setOpacity(0);
        g->setEnabled(false);
    }
    gripper->setOpacity(1);
    // Starts the gripper from its place in the template, without the shift that an earlier drag
    // may have left on it.
    AffineTransform2D::Set(gripper, Matrix2D());
    // Vertex is a resting state without a scaling counterpart. A drag from there changes no state,
    // its deltas are ignored, and OnResizeCompleted only brings the grippers back.
    if (_state == State::Ready)
        SetManipulationState(State::Scaling);
    else if (_state == State::Text)
        SetManipulationState(State::TextScaling);
    if (_touchMode)
        _canvasModelUI->SetIsVirtualShiftKeyVisible(true);
    ResizingStarted.Raise(*this, e.Start());
}

void SelectionVisual::RefreshShapeLabel(const Rectangle2D& frame)
{
    if (!_isShowMeasurementLabel || !_measurementLabelService || !_measurementLabelContainer)
        return;
    const auto page = _page ? _page->Page() : nullptr;
    // One label serves the whole drag and is updated at each step. When the service returns none,
    // the next step tries again. The container is moved to the middle of the frame's upper edge
    // either way.
    if (_measurementLabel) {
        _measurementLabelService->UpdateShapeMeasurementLabel(_measurementLabel, page, PageScale(), frame);
    } else {
        // Display only while resizing: the size of the frame being dragged.
        _measurementLabel =
            _measurementLabelService->CreateShapeMeasurementLabel(page, PageScale(), _startingAngle, frame);
        if (_measurementLabel) {
            _measurementLabel->setParentItem(_measurementLabelContainer);
            _measurementLabel->setParent(_measurementLabelContainer);
            _measurementLabelContainer->setVisible(true);
        }
    }
    _measurementLabelContainer->setPosition(QPointF(frame.Center().X(), frame.MinY()));
}

void SelectionVisual::OnResizeDelta(SelectionGripper* gripper, const DragGestureArgs& e)
{
    if ((_state != State::Scaling && _state != State::TextScaling) || !gripper)
        return;
    const Rectangle2D old = _visualBounds;
    const Rectangle2D n =
        ResizeVisualBounds(*gripper, e.Current(), _dragStartPoint, e.KeyModifiers(), e.IsBarrelButtonPressed());
    const Corner k = GeometryExtensions::FlipY(_corner.value_or(Corner::BottomRight));
    // The gripper has to travel with its edge or corner. In text mode an edge gripper follows the
    // middle of its edge, because fitting the text can change the other axis as well and move that
    // middle.
    Point2D moveBy;
    if (_state == State::TextScaling && gripper->VerticalAlignment() == GripperAlignment::Center)
        moveBy = (k == Corner::TopLeft || k == Corner::BottomLeft ? n.CenterLeft() - old.CenterLeft()
                                                                   : n.CenterRight() - old.CenterRight());
    else if (_state == State::TextScaling && gripper->HorizontalAlignment() == GripperAlignment::Center)
        moveBy = (k == Corner::BottomLeft ? Point2D(n.Center().X(), n.MinY()) - Point2D(old.Center().X(), old.MinY())
                                          : Point2D(n.Center().X(), n.MaxY()) - Point2D(old.Center().X(), old.MaxY()));
    else
        moveBy = n.GetCorner(k) - old.GetCorner(k);
    AffineTransform2D::Set(gripper, Matrix2D::CreateTranslation(moveBy));
    _targetSize = Point2D(n.Width(), n.Height());
    // Offsets are relative to the outer frame at the start, as the item itself keeps its geometry
    // during the preview: dragging the left edge so that the width goes from 100 to 120 gives an x
    // offset of -20.
    _targetOffset = Point2D(n.MinX() - old.MinX(), n.MinY() - old.MinY());
    _targetBounds = n;
    // The guide for a square shows only when both sides are equal; the small tolerance allows for
    // rounding in the scaling.
    _sizingGuideOpacity = std::abs(n.Width() - n.Height()) < 1e-9 ? 1.0 : 0.0;
    Q_EMIT layoutChanged();
    const Rectangle2D frame = Shrink(n, _selectionPadding);
    RefreshShapeLabel(frame);
    Resizing.Raise(*this, frame, _currentFontSize);
}

void SelectionVisual::ShowScaleHandles()
{
    for (auto& g : _scaleHandles) {
        if (!g)
            continue;
        AffineTransform2D::Set(g, Matrix2D());
        g->setOpacity(1);
        g->setEnabled(true);
    }
}

void SelectionVisual::OnResizeCancelled()
{
    if (_state != State::Scaling && _state != State::TextScaling)
        return;
    // What the start and the deltas changed is undone before Cancelled is raised, so subscribers
    // find the frame back at its old size and at rest.
    ShowScaleHandles();
    _targetSize = Point2D(_visualBounds.Width(), _visualBounds.Height());
    _targetOffset = Point2D();
    _targetBounds = _visualBounds;
    _sizingGuideOpacity = 0;
    Q_EMIT layoutChanged();
    SetManipulationState(RestingState());
    _canvasModelUI->SetIsVirtualShiftKeyVisible(false);
    Cancelled.Raise(*this);
}

void SelectionVisual::OnResizeCompleted(SelectionGripper* gripper, const DragGestureArgs& e)
{
    if (_state == State::Vertex) {
        // A resize tried in vertex mode hid the grippers: show them again.
        for (auto& g : _scaleHandles) {
            if (!g)
                continue;
            g->setOpacity(1);
            g->setEnabled(true);
        }
        return;
    }
    if ((_state != State::Scaling && _state != State::TextScaling) || !gripper)
        return;
    const Rectangle2D n =
        ResizeVisualBounds(*gripper, e.Current(), _dragStartPoint, e.KeyModifiers(), e.IsBarrelButtonPressed());
    const Rectangle2D f = Shrink(n, _selectionPadding);
    const Rectangle2D b = _bounds;
    const Corner k = GeometryExtensions::FlipY(_corner.value_or(Corner::BottomRight));
    // Has to be the same still point that ResizeVisualBounds used; scaling about another one would
    // shift the result away from the preview.
    const Point2D p = IsSymmetricalResize() || e.KeyModifiers().testFlag(Qt::AltModifier)
                          ? b.Center()
                          : b.GetCorner(GeometryExtensions::Opposite(k));
    // The scale is taken from the frames without padding, which is not part of the content: with a
    // padding of 10, an outer width going from 120 to 220 is a factor of 200/100, so 2 and not
    // 1.83.
    const double sx = f.Width() / b.Width();
    const double sy = f.Height() / b.Height();
    Matrix2D matrix = Matrix2D::CreateScale(sx, sy, p);
    // The divisions can leave tiny errors, and without this step a gripper released where it
    // started could be raised as a real change.
    if (matrix.EqualTo(Matrix2D(), 1e-9))
        matrix = Matrix2D();
    // RaiseTransformed does not touch the grippers when it falls back to rest, so those hidden at
    // the start are shown again here.
    if (matrix.IsIdentity())
        for (auto& g : _scaleHandles) {
            if (!g)
                continue;
            g->setOpacity(1);
            g->setEnabled(true);
        }
    // A changed font size goes out as TextResized, which carries the new size along with the
    // matrix, and takes the place of the plain event.
    if (!_selectionText.isEmpty() && _currentFontSize != _originalFontSize)
        TextResized.Raise(*this, matrix, _currentFontSize);
    else
        RaiseTransformed(matrix);
    _canvasModelUI->SetIsVirtualShiftKeyVisible(false);
}

// Vertex editing.

// A vertex handle's own drag may end in new vertices: its pointer target
// goes on after the drag's completion is raised, so the handles retire.
void SelectionVisual::RetireVertexHandles()
{
    for (auto& handle : _vertexHandles)
        ::Kestrova::Shared::Services::Controls::RetireItem(handle.data());
    _vertexHandles.clear();
}

void SelectionVisual::BuildVertexHandles()
{
    RetireVertexHandles();
    if (!_dataVertices)
        return;
    const double size = VertexSize();
    // Handle i belongs to vertex i. The drag callbacks capture that number, which is why a new
    // vertex list gets a new set of handles.
    for (int i = 0; i < _dataVertices->size(); ++i) {
        auto* handle = new SelectionGripper();
        handle->setSize(QSizeF(size, size));
        handle->SetRadius(size / 2);
        handle->SetFill(Qt::white);
        handle->SetStroke(QColor(0x30, 0x54, 0xB4));
        handle->SetStrokeThickness(3);
        handle->SetPosition(SelectionGripper::GripperPosition::Corner);
        Shared::Services::Controls::AccessibleItem::SetRole(*handle, QAccessible::Grip);
        Shared::Services::Controls::AccessibleItem::SetDefaultName(
            *handle, QCoreApplication::translate("SelectionVisual", "Move point %1").arg(i + 1));
        const Point2D v = _dataVertices->at(i);
        // The item is placed by its top-left corner, so half the size is taken off to centre it: a
        // handle of 12 for the vertex (50, 50) goes to (44, 44).
        handle->setPosition(QPointF(v.X() - size / 2, v.Y() - size / 2));
        // Without the preview canvas the handles are only created and owned by the visual, with no
        // drag attached; OnApplyTemplate builds them again once the parts are known.
        if (_vertexPreviewCanvas) {
            handle->setParentItem(_vertexPreviewCanvas);
            handle->setParent(_vertexPreviewCanvas);
            auto* target = new PointerTargetItem(handle);
            target->setSize(QSizeF(size, size));
            _pointerTargets.emplace_back(target);
            auto* holder = new ReferenceHolder(this);
            auto drag = DragGesture::Create(*target, holder->Element, i);
            _connections.push_back(drag->DragStarted.Subscribe([this, i](DragGesture::Sender, const DragGestureArgs& e) { OnVertexDragStarted(i, e); }));
            _connections.push_back(drag->DragDelta.Subscribe([this, i](DragGesture::Sender, const DragGestureArgs& e) { OnVertexDragDelta(i, e); }));
            _connections.push_back(drag->DragCompleted.Subscribe([this, i](DragGesture::Sender, const DragGestureArgs& e) { OnVertexDragCompleted(i, e); }));
            _gestures.push_back(drag);
        } else {
            handle->setParent(this);
        }
        _vertexHandles.append(handle);
    }
}

void SelectionVisual::AttachLineLengthLabel()
{
    // Exactly two vertices make a line; any other count gets no length label.
    if (!_isShowMeasurementLabel || !_measurementLabelService || !_dataVertices || _dataVertices->size() != 2)
        return;
    const Line2D line(_dataVertices->at(0), _dataVertices->at(1));
    auto* label = _measurementLabelService->CreateLineMeasurementLabel(_page ? _page->Page() : nullptr, PageScale(),
                                                                      _normalizedAngle, line);
    if (!label)
        return;
    if (auto* input = dynamic_cast<Model::Selection::IMeasurementInputFrameworkElement*>(label)) {
        // The line's length comes in through the width handler and becomes a transformation along
        // X. A typed angle goes through UpdateLineAngle instead, which raises new vertices and no
        // matrix.
        input->RegisterEditWidthHandler(
            [this](const QString& text) { UpdateShapeSize(text, Model::Selection::ScaleAxis::X); });
        input->RegisterEditAngleHandler([this](double degrees) { UpdateLineAngle(degrees); });
        if (!_touchMode && _measurementLabelService->IsFocusInputOnLoaded())
            input->RegisterFocusInputElementOnLoaded(Model::Selection::MeasurementInputType::Width);
    }
    _lineLabel = label;
    if (_vertexPreviewCanvas) {
        label->setParentItem(_vertexPreviewCanvas);
        label->setParent(_vertexPreviewCanvas);
    } else {
        label->setParent(this);
    }
    label->setPosition(QPointF(_dataVertices->last().X(), _dataVertices->last().Y()));
}

void SelectionVisual::OnVertexDragStarted(int index, const DragGestureArgs& e)
{
    if (!_dataVertices || index < 0 || index >= _dataVertices->size())
        return;
    // Two copies with different uses: _draggedVertices follows the drag, while _vertexDragStart
    // keeps the starting positions by which RefreshLineDragLabel finds the end that did not move.
    _draggedVertices = *_dataVertices;
    _vertexDragStart = *_dataVertices;
    _dragStartPoint = e.Start();
    SetManipulationState(State::VertexEditing);
    for (int i = 0; i < _vertexHandles.size(); ++i) {
        if (!_vertexHandles[i])
            continue;
        // All handles turn invisible, the dragged one too, but that one stays enabled because it
        // needs to keep the pointer's grab.
        _vertexHandles[i]->setOpacity(0);
        _vertexHandles[i]->setEnabled(i == index);
    }
    ShowPreviewShape(index);
    VertexDraggingStarted.Raise(*this, _draggedVertices, index);
}

void SelectionVisual::OnVertexDragDelta(int index, const DragGestureArgs& e)
{
    if (_state != State::VertexEditing || !_dataVertices || index < 0 || index >= _dataVertices->size())
        return;
    // Each step begins at the stored vertex, not at the last preview. The displacement is the
    // difference of two mapped points, so the translation in the page transform cancels out.
    const Point2D vertex = _dataVertices->at(index);
    const Point2D pageVertex = Tr(vertex, _transformToPageSpace);
    const Point2D displacement = Tr(e.Current(), _transformToPageSpace) - Tr(e.Start(), _transformToPageSpace);
    Point2D moved = pageVertex + displacement;
    Services::Snapping::SnapResult result;
    if (_snappingService) {
        const SnapPoint point = Services::Snapping::SnapExtensions::ToSnapPoint(moved, SnapPointType::Vertex);
        result = _snappingService->SnapToPoint(std::span<const SnapPoint>(&point, 1), e.KeyModifiers(), PageScale());
        moved = moved + result.Displacement;
    }
    const Point2D o = Tr(moved, _transformToPageSpace.Inverse()) - vertex;
    VertexList candidate = *_dataVertices;
    candidate[index] = vertex + o;
    // A rejected candidate leaves the last accepted vertices, outline and target in place, and if
    // the drag ends there, those are the vertices raised.
    if (_isValidVertexDrag && !_isValidVertexDrag(candidate, index))
        return;
    _draggedVertices = candidate;
    _targetBounds = Rectangle2D::From(std::span<const Point2D>(candidate.constData(), candidate.size())).Pad(VertexPadding);
    _targetSize = Point2D(_targetBounds.Width(), _targetBounds.Height());
    _targetOffset = Point2D(_targetBounds.MinX() - _visualBounds.MinX(), _targetBounds.MinY() - _visualBounds.MinY());
    if (index < _vertexHandles.size() && _vertexHandles[index]) {
        const double size = VertexSize();
        _vertexHandles[index]->setPosition(QPointF(vertex.X() + o.X() - size / 2, vertex.Y() + o.Y() - size / 2));
    }
    DrawAlignmentLines(result);
    ShowPreviewShape(index);
    RefreshLineDragLabel();
    Q_EMIT layoutChanged();
    VerticesChanging.Raise(*this, _draggedVertices, index);
}

void SelectionVisual::OnVertexDragCompleted(int, const DragGestureArgs&)
{
    if (_state != State::VertexEditing)
        return;
    RemovePreviewShape();
    // Raised while the state is still VertexEditing, so IsBusy answers true to subscribers. A
    // press without movement raises the vertices as they were at the start.
    VerticesChanged.Raise(*this, _draggedVertices);
    SetManipulationState(State::Vertex);
}

void SelectionVisual::ShowPreviewShape(int index)
{
    // The outline is replaced as a whole at each step, since a SelectionPreviewShape takes its
    // path only when it is made. A missing factory, or one that returns null, leaves the drag
    // without an outline.
    RemovePreviewShape();
    if (!_createShape || !_vertexPreviewCanvas)
        return;
    QQuickItem* shape = _createShape(_draggedVertices, index);
    if (!shape)
        return;
    shape->setParentItem(_vertexPreviewCanvas);
    shape->setParent(_vertexPreviewCanvas);
    // Under the vertex handles.
    shape->setZ(-1);
    _previewShape = shape;
}

void SelectionVisual::RemovePreviewShape()
{
    // Deleted at once and not through deleteLater, so that the old outline is gone before the next
    // one is added; deleting null does nothing.
    delete _previewShape.data();
    _previewShape = nullptr;
}

void SelectionVisual::RefreshLineDragLabel()
{
    if (!_isShowMeasurementLabel || !_measurementLabelService || _draggedVertices.size() != 2
        || !_measurementLabelContainer)
        return;
    // The label follows the moved end, not the one on the vertex canvas.
    if (_lineLabel) {
        // Leaving the scene takes effect immediately, while the deletion waits for the event loop.
        _lineLabel->setParentItem(nullptr);
        _lineLabel->deleteLater();
        _lineLabel = nullptr;
    }
    // The end whose position also occurs in the starting list is taken as the one that stays and
    // becomes the line's first point. Point2 is then the moved end, and the label's container is
    // placed there.
    const bool firstStays = _vertexDragStart.contains(_draggedVertices[0]);
    const Line2D line = firstStays ? Line2D(_draggedVertices[0], _draggedVertices[1])
                                   : Line2D(_draggedVertices[1], _draggedVertices[0]);
    const auto page = _page ? _page->Page() : nullptr;
    if (_lineDragLabel) {
        _measurementLabelService->UpdateLineMeasurementLabel(_lineDragLabel, page, PageScale(), line);
    } else {
        _lineDragLabel = _measurementLabelService->CreateLineMeasurementLabel(page, PageScale(), _startingAngle, line);
        if (!_lineDragLabel)
            return;
        _lineDragLabel->setParentItem(_measurementLabelContainer);
        _lineDragLabel->setParent(_measurementLabelContainer);
        _measurementLabelContainer->setVisible(true);
    }
    _measurementLabelContainer->setPosition(QPointF(line.Point2().X(), line.Point2().Y()));
}

void SelectionVisual::SetMatrix(Matrix2D& field, const Matrix2D& value)
{
    // Written before the signal goes out, so that bindings which read it in response get the new
    // matrix.
    field = value;
    Q_EMIT matricesChanged();
}

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::Controls
