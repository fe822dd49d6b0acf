#pragma once

#include "Kv.Shared.Services.UI/Controls/TemplatedControl.h"
#include "Kv.Shared.Types/Numerics/Angle.h"

#include <QColor>
#include <QMarginsF>
#include <QPointer>

#include <optional>

namespace Kestrova::Shared::Canvas::KestrovaCanvas::Controls {

// Where a handle sits on its frame, as the template aligns it.
enum class GripperAlignment { Start = 0, Center = 1, End = 2, Stretch = 3 };

// Registers the selection controls for their QML templates (module
// "Kestrova.Canvas.Controls"); runs once.
void RegisterSelectionControls();

// One handle of the selection frame: a resize gripper of the template or a
// vertex handle made in code. It draws, shows hover and press feedback and
// picks the resize cursor that matches its place on the rotated frame; the
// drag itself belongs to the recogniser the selection visual attaches.
class SelectionGripper : public Shared::Services::Controls::TemplatedControl
{
    Q_OBJECT
    Q_PROPERTY(double radius READ RadiusValue WRITE SetRadiusValue NOTIFY radiusChanged)
    Q_PROPERTY(double selectionRotation READ SelectionRotationRadians WRITE SetSelectionRotationRadians NOTIFY selectionRotationChanged)
    Q_PROPERTY(QColor stroke READ Stroke WRITE SetStroke NOTIFY strokeChanged)
    Q_PROPERTY(QColor fill READ Fill WRITE SetFill NOTIFY fillChanged)
    Q_PROPERTY(double strokeThickness READ StrokeThickness WRITE SetStrokeThickness NOTIFY strokeThicknessChanged)
    Q_PROPERTY(int position READ PositionValue WRITE SetPositionValue NOTIFY positionChanged)
    Q_PROPERTY(bool isText READ IsText WRITE SetIsText NOTIFY isTextChanged)
    Q_PROPERTY(bool isTouch READ IsTouch WRITE SetIsTouch NOTIFY isTouchChanged)
    Q_PROPERTY(double shadowOffsetX READ ShadowOffsetX NOTIFY shadowOffsetChanged)
    Q_PROPERTY(double shadowOffsetY READ ShadowOffsetY NOTIFY shadowOffsetChanged)
    Q_PROPERTY(int horizontalAlignment READ HorizontalAlignmentValue WRITE SetHorizontalAlignmentValue NOTIFY alignmentChanged)
    Q_PROPERTY(int verticalAlignment READ VerticalAlignmentValue WRITE SetVerticalAlignmentValue NOTIFY alignmentChanged)
    Q_PROPERTY(double marginLeft READ MarginLeft NOTIFY marginChanged)
    Q_PROPERTY(double marginTop READ MarginTop NOTIFY marginChanged)

public:
    enum class GripperPosition { Horizontal = 0, Vertical = 1, Corner = 2 };

    static constexpr double DropShadowOffset = 2.0;
    static inline const QString VisualStateGroupCommonStates = QStringLiteral("CommonStates");
    static inline const QString VisualStateGroupGripperStyle = QStringLiteral("GripperStyle");
    static inline const QString PartGripperRectangle = QStringLiteral("PART_GripperRectangle");

    explicit SelectionGripper(QQuickItem* parent = nullptr);

    std::optional<double> Radius() const { return _radius; }
    void SetRadius(double value);
    Types::Numerics::Angle SelectionRotation() const { return _selectionRotation; }
    void SetSelectionRotation(Types::Numerics::Angle value);
    QColor Stroke() const { return _stroke; }
    void SetStroke(const QColor& value);
    QColor Fill() const { return _fill; }
    void SetFill(const QColor& value);
    double StrokeThickness() const { return _strokeThickness; }
    void SetStrokeThickness(double value);
    GripperPosition Position() const { return _position; }
    void SetPosition(GripperPosition value);
    bool IsText() const { return _isText; }
    void SetIsText(bool value);
    bool IsTouch() const { return _isTouch; }
    void SetIsTouch(bool value);
    double ShadowOffsetX() const { return _shadowOffsetX; }
    double ShadowOffsetY() const { return _shadowOffsetY; }
    // Negative margins centre the gripper on the point it is placed at.
    QMarginsF Margin() const { return _margin; }
    double MarginLeft() const { return _margin.left(); }
    double MarginTop() const { return _margin.top(); }
    GripperAlignment HorizontalAlignment() const { return _horizontalAlignment; }
    void SetHorizontalAlignment(GripperAlignment value);
    GripperAlignment VerticalAlignment() const { return _verticalAlignment; }
    void SetVerticalAlignment(GripperAlignment value);

    // The "GripperStyle" state of the current position and flags.
    QString GripperTypeState() const;
    void UpdateGripperType();
    // The resize cursor for a frame turned by rotation with a gripper at
    // these alignments; the arrow for any other place.
    static Qt::CursorShape CursorFor(Types::Numerics::Angle rotation, GripperAlignment horizontal,
                                     GripperAlignment vertical);

    // Hover feedback, also driven by tests.
    void OnPointerEntered();
    void OnPointerExited();
    void OnPointerPressed();
    // The cursor shown while the pointer is over the gripper; none otherwise.
    std::optional<Qt::CursorShape> ActiveCursor() const { return _activeCursor; }

    // QML forms.
    double RadiusValue() const { return _radius.value_or(0); }
    void SetRadiusValue(double value) { SetRadius(value); }
    double SelectionRotationRadians() const { return _selectionRotation.Radians(); }
    void SetSelectionRotationRadians(double value) { SetSelectionRotation(Types::Numerics::Angle(value)); }
    int PositionValue() const { return static_cast<int>(_position); }
    void SetPositionValue(int value) { SetPosition(static_cast<GripperPosition>(value)); }
    int HorizontalAlignmentValue() const { return static_cast<int>(_horizontalAlignment); }
    void SetHorizontalAlignmentValue(int value) { SetHorizontalAlignment(static_cast<GripperAlignment>(value)); }
    int VerticalAlignmentValue() const { return static_cast<int>(_verticalAlignment); }
    void SetVerticalAlignmentValue(int value) { SetVerticalAlignment(static_cast<GripperAlignment>(value)); }

Q_SIGNALS:
    void radiusChanged();
    void selectionRotationChanged();
    void strokeChanged();
    void fillChanged();
    void strokeThicknessChanged();
    void positionChanged();
    void isTextChanged();
    void isTouchChanged();
    void shadowOffsetChanged();
    void alignmentChanged();
    void marginChanged();

protected:
    void OnApplyTemplate() override;
    void hoverEnterEvent(QHoverEvent* event) override;
    void hoverLeaveEvent(QHoverEvent* event) override;
    void hoverMoveEvent(QHoverEvent* event) override;

private:
    void SetMargin(double uniform);
    void UpdateShadowOffsets();

    QPointer<QQuickItem> _gripperRectangle;
    std::optional<Qt::CursorShape> _existingCursorType;
    std::optional<Qt::CursorShape> _activeCursor;
    std::optional<double> _radius;
    Types::Numerics::Angle _selectionRotation;
    // No brush: the template's own colours show.
    QColor _stroke = QColor(Qt::transparent);
    QColor _fill = QColor(Qt::transparent);
    double _strokeThickness = 0;
    GripperPosition _position = GripperPosition::Horizontal;
    bool _isText = false;
    bool _isTouch = false;
    double _shadowOffsetX = 0;
    double _shadowOffsetY = 0;
    QMarginsF _margin;
    GripperAlignment _horizontalAlignment = GripperAlignment::Stretch;
    GripperAlignment _verticalAlignment = GripperAlignment::Stretch;
};

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::Controls
