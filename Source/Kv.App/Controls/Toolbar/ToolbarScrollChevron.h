/*
 * Holds the state of a scroll chevron whose picture a QML template draws from its properties.
 * Orientation, extent, colours, move amounts and padding come in as inputs; line ends, line
 * colour, fade opacity, gradient and active area go out as values for the template to bind to.
 * Pointer input arrives through invokable handlers, and a scroll request leaves through the Move
 * event. The line ends, line colour and fade opacity are writable properties as well, so an
 * animation can drive them by name.
 */
#pragma once

#include "Kv.App/Controls/Toolbar/Enums.h"
#include "Kv.Shared.Services.UI/Controls/TemplatedControl.h"
#include "Kv.Shared.Types/Framework/Event.h"

#include <QColor>
#include <QLineF>
#include <QPointF>
#include <QPointer>
#include <QMarginsF>

#include <cstdint>
#include <memory>

#include <QParallelAnimationGroup>
#include <QPropertyAnimation>

namespace Kestrova::Controls::Toolbar {

// A chevron at one end of the tool strip's list: two lines meeting at a
// point over a fade into the list. A click asks to scroll by
// ClickMoveAmount; holding repeats HoldMoveAmount every 20 ms after one
// double-click interval. At the extent the lines lie flat, the fade goes
// and nothing is asked. Its delays run on the current time source. Screen
// readers hear a button named by the way it scrolls, whose press is a click.
class ToolbarScrollChevron : public Shared::Services::Controls::TemplatedControl
{
    Q_OBJECT
    Q_PROPERTY(int orientation READ OrientationValue WRITE SetOrientationValue NOTIFY orientationChanged)
    Q_PROPERTY(bool isAtExtent READ IsAtExtent WRITE SetIsAtExtent NOTIFY isAtExtentChanged)
    Q_PROPERTY(QColor inactiveChevronColour MEMBER _inactiveChevronColour NOTIFY geometryPartsChanged)
    Q_PROPERTY(QColor activeChevronColour MEMBER _activeChevronColour NOTIFY geometryPartsChanged)
    Q_PROPERTY(QColor backgroundFadeColour MEMBER _backgroundFadeColour NOTIFY geometryPartsChanged)
    Q_PROPERTY(QColor pointerOverColour MEMBER _pointerOverColour NOTIFY geometryPartsChanged)
    Q_PROPERTY(QColor pointerDownColour MEMBER _pointerDownColour NOTIFY geometryPartsChanged)
    Q_PROPERTY(double clickMoveAmount MEMBER _clickMoveAmount NOTIFY geometryPartsChanged)
    Q_PROPERTY(double holdMoveAmount MEMBER _holdMoveAmount NOTIFY geometryPartsChanged)
    Q_PROPERTY(QMarginsF padding READ Padding WRITE SetPadding NOTIFY geometryPartsChanged)
    // What the template draws.
    Q_PROPERTY(QPointF lineAStart READ LineAStart WRITE SetLineAStart NOTIFY linesChanged)
    Q_PROPERTY(QPointF lineAEnd READ LineAEnd NOTIFY linesChanged)
    Q_PROPERTY(QPointF lineBStart READ LineBStart NOTIFY linesChanged)
    Q_PROPERTY(QPointF lineBEnd READ LineBEnd WRITE SetLineBEnd NOTIFY linesChanged)
    Q_PROPERTY(QColor lineColour READ LineColour WRITE SetLineColour NOTIFY lineColourChanged)
    Q_PROPERTY(double fadeOpacity READ FadeOpacity WRITE SetFadeOpacity NOTIFY fadeOpacityChanged)
    Q_PROPERTY(QPointF gradientStart READ GradientStart NOTIFY geometryPartsChanged)
    Q_PROPERTY(QPointF gradientEnd READ GradientEnd NOTIFY geometryPartsChanged)
    Q_PROPERTY(QRectF activeArea READ ActiveArea NOTIFY geometryPartsChanged)
    Q_PROPERTY(bool drawn READ IsDrawn NOTIFY geometryPartsChanged)
    Q_PROPERTY(QPointF lineOrigin READ LineOrigin NOTIFY geometryPartsChanged)

public:
    static constexpr double SqueezeFactor = 0.2222222222222222;
    static constexpr int ExtentAnimationMs = 500;
    static constexpr int ColourAnimationMs = 250;
    // Twenty milliseconds is 50 repeats a second, so with the default hold amount of 20 a held
    // chevron asks for about 1000 units of scrolling a second, against 30 for one click.
    static constexpr int HoldIntervalMs = 20;

    explicit ToolbarScrollChevron(QQuickItem* parent = nullptr);
    ~ToolbarScrollChevron() override;

    static void Register();

    ToolbarScrollChevronOrientation Orientation() const { return _orientation; }
    void SetOrientation(ToolbarScrollChevronOrientation value);
    bool IsAtExtent() const { return _isAtExtent; }
    void SetIsAtExtent(bool value);
    // The fade colour comes last here, though its field sits between the active and pointer-over
    // colours. All five arguments share one type, so the compiler can't catch a swapped pair.
    void SetColours(QColor inactive, QColor active, QColor pointerOver, QColor pointerDown, QColor fade);
    QMarginsF Padding() const { return _padding; }
    // Where the lines' coordinates start: inside the padding.
    QPointF LineOrigin() const { return {_padding.left(), _padding.top()}; }
    // LineOrigin is read from this margin: a left of 4 and a top of 2 put the lines' origin at (4,
    // 2), while right and bottom leave it where it is.
    void SetPadding(const QMarginsF& value);
    double ClickMoveAmount() const { return _clickMoveAmount; }
    double HoldMoveAmount() const { return _holdMoveAmount; }

    // The scroll request (positive).
    Shared::Types::Framework::Event<double> Move;

    // The four end points are views of the two stored lines. Only the outer ends, the start of A
    // and the end of B, have a property setter; the ends where the lines meet are read-only to QML
    // and to property animations.
    QPointF LineAStart() const { return _a.p1(); }
    QPointF LineAEnd() const { return _a.p2(); }
    QPointF LineBStart() const { return _b.p1(); }
    QPointF LineBEnd() const { return _b.p2(); }
    QLineF LineA() const { return _a; }
    QLineF LineB() const { return _b; }
    QColor LineColour() const { return _lineColour; }
    double FadeOpacity() const { return _fadeOpacity; }
    QPointF GradientStart() const { return _gradientStart; }
    QPointF GradientEnd() const { return _gradientEnd; }
    QRectF ActiveArea() const { return _activeArea; }
    // False while the control is too small to draw (1 by 1 or less).
    bool IsDrawn() const { return _drawn; }
    // The running extent and colour animations (driven by hand in tests).
    QParallelAnimationGroup* ExtentAnimation() const { return _extentAnimation; }
    // Both animation getters read a QPointer, which turns null once the animation is deleted, so a
    // caller must check for null before using the result.
    QPropertyAnimation* ColourAnimation() const { return _colourAnimation; }

    void Redraw();
    void AnimateExtent();
    void UpdateColour();

    Q_INVOKABLE void OnPointerEntered();
    Q_INVOKABLE void OnPointerExited();
    Q_INVOKABLE void OnPointerPressed();
    Q_INVOKABLE void OnPointerReleased();
    // Qt Quick's accessibility support finds this method by its exact name, so renaming it would
    // cut off the press action. It raises the click amount directly and leaves the pointer flags
    // and the hold timer alone.
    Q_INVOKABLE void accessiblePressAction() { RaiseMove(_clickMoveAmount); }

Q_SIGNALS:
    void orientationChanged();
    void isAtExtentChanged();
    void linesChanged();
    void lineColourChanged();
    void fadeOpacityChanged();
    // Shared by the colours, amounts, padding, gradient, active area, drawn flag and line origin.
    // One emission makes QML read again every binding on them, whichever of them changed.
    void geometryPartsChanged();

protected:
    void OnApplyTemplate() override;
    // Qt calls this for a change of position as well as of size.
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    int OrientationValue() const { return static_cast<int>(_orientation); }
    // QML passes the orientation as an int, and the cast does no range check, so the number must
    // be one of the enum's values.
    void SetOrientationValue(int value) { SetOrientation(static_cast<ToolbarScrollChevronOrientation>(value)); }
    // The setters can stay private because the property system reaches them through moc's code,
    // which is part of the class. Without a WRITE function a QPropertyAnimation could not change
    // the value.
    void SetLineAStart(QPointF value);
    void SetLineBEnd(QPointF value);
    void SetLineColour(const QColor& value);
    void SetFadeOpacity(double value);
    void RaiseMove(double amount);
    void StartTimer(int milliseconds);
    void StopTimer();
    void OnTick();
    void UpdateAccessibleName();

    ToolbarScrollChevronOrientation _orientation = ToolbarScrollChevronOrientation::Up;
    bool _isAtExtent = false;
    // Alpha 0 makes the colours fully transparent until real ones are set.
    QColor _inactiveChevronColour{0, 0, 0, 0};
    QColor _activeChevronColour{0, 0, 0, 0};
    QColor _backgroundFadeColour{0, 0, 0, 0};
    QColor _pointerOverColour{0, 0, 0, 0};
    QColor _pointerDownColour{0, 0, 0, 0};
    double _clickMoveAmount = 30.0;
    double _holdMoveAmount = 20.0;
    QMarginsF _padding;

    QLineF _a, _b;
    QColor _lineColour{0, 0, 0, 0};
    QColor _currentColour{0, 0, 0, 0};
    // Starts at full opacity to agree with _isAtExtent being false at first.
    double _fadeOpacity = 1;
    QPointF _gradientStart, _gradientEnd;
    QRectF _activeArea;
    bool _drawn = false;

    bool _firstTick = false, _hasScrolled = false, _pointerDown = false, _pointerOver = false;
    uint64_t _timerGeneration = 0;
    int _interval = 0;
    // Held by shared pointer so that a copy kept by someone else can still be read after the
    // control is destroyed.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    QPointer<QParallelAnimationGroup> _extentAnimation;
    QPointer<QPropertyAnimation> _colourAnimation;
};

} // namespace Kestrova::Controls::Toolbar
