#pragma once

#include "Kv.DataModel.Win10/Controls/NumericUpDownUserInteractDeltaEventArgs.h"

#include "Kv.Shared.Services.UI/Controls/TemplatedControl.h"

#include "Kv.Shared.Types/Numerics/NumberParser.h"

#include <QColor>
#include <QPointF>
#include <QPointer>
#include <QVector4D>
#include <QWindow>

class QMouseEvent;

namespace Kestrova::Controls {

// A number in a range, changed by dragging over it (successive global
// positions while the overlay holds the mouse), by its buttons, the wheel
// while focused, the arrow keys, or typing and Enter. Parts:
// "PART_ValueTextBox" (a TextInput), "PART_DragOverlay",
// "PART_DecrementButton", "PART_IncrementButton", "PART_ValueBar"; state
// groups with "IncrementEnabled"/"IncrementDisabled" and
// "DecrementEnabled"/"DecrementDisabled".
class NumericUpDown : public Shared::Services::Controls::TemplatedControl
{
    Q_OBJECT
    Q_PROPERTY(double minimum READ Minimum WRITE SetMinimum NOTIFY rangeChanged)
    Q_PROPERTY(double maximum READ Maximum WRITE SetMaximum NOTIFY rangeChanged)
    Q_PROPERTY(double value READ Value WRITE SetValue NOTIFY valueChanged)
    Q_PROPERTY(double smallChange READ SmallChange WRITE SetSmallChange NOTIFY rangeChanged)
    Q_PROPERTY(QString valueFormat READ ValueFormat WRITE SetValueFormat NOTIFY valueFormatChanged)
    Q_PROPERTY(bool incrementDecrementButtonsVisible READ IncrementDecrementButtonsVisible WRITE SetIncrementDecrementButtonsVisible NOTIFY buttonsChanged)
    Q_PROPERTY(bool valueBarVisible READ ValueBarVisible WRITE SetValueBarVisible NOTIFY valueBarChanged)
    Q_PROPERTY(double valueBarFraction READ ValueBarFraction NOTIFY valueBarChanged)
    Q_PROPERTY(bool isReadOnly READ IsReadOnly WRITE SetIsReadOnly NOTIFY buttonsChanged)
    Q_PROPERTY(QString suffix READ Suffix WRITE SetSuffix NOTIFY suffixChanged)
    // Left, top, right and bottom, as x, y, z and w.
    Q_PROPERTY(QVector4D textBoxPadding READ TextBoxPadding WRITE SetTextBoxPadding NOTIFY textBoxLookChanged)
    Q_PROPERTY(QColor textBoxBackground READ TextBoxBackground WRITE SetTextBoxBackground NOTIFY textBoxLookChanged)

public:
    static constexpr double MinimumMouseDragDistance = 2;
    static constexpr double ValueChangeEpsilon = 0.00001;
    static constexpr double FallbackDragSpan = 768;
    static constexpr double MaximumMouseDelta = 200;
    static constexpr int TabStopRestoreDelayMs = 100;

    explicit NumericUpDown(QQuickItem* parent = nullptr);

    double Minimum() const { return _minimum; }
    void SetMinimum(double value);
    double Maximum() const { return _maximum; }
    void SetMaximum(double value);
    double Value() const { return _value; }
    void SetValue(double value);
    double SmallChange() const { return _smallChange; }
    void SetSmallChange(double value);
    QString ValueFormat() const { return _valueFormat; }
    void SetValueFormat(const QString& value);
    bool IncrementDecrementButtonsVisible() const { return _buttonsVisible; }
    void SetIncrementDecrementButtonsVisible(bool value);
    bool ValueBarVisible() const { return _valueBarVisible; }
    void SetValueBarVisible(bool value);
    double ValueBarFraction() const;
    bool IsReadOnly() const { return _isReadOnly; }
    void SetIsReadOnly(bool value);
    double DragSpeed() const { return _dragSpeed; }
    void SetDragSpeed(double value) { _dragSpeed = value; }
    QString Suffix() const { return _suffix; }
    void SetSuffix(const QString& value);
    Shared::Types::Numerics::NumberStyles NumberStyle() const { return _numberStyle; }
    void SetNumberStyle(Shared::Types::Numerics::NumberStyles value) { _numberStyle = value; }
    QVector4D TextBoxPadding() const { return _textBoxPadding; }
    void SetTextBoxPadding(QVector4D value);
    QColor TextBoxBackground() const { return _textBoxBackground; }
    void SetTextBoxBackground(const QColor& value);
    bool RoundOnDrag() const { return _roundOnDrag; }
    void SetRoundOnDrag(bool value) { _roundOnDrag = value; }

    // Whether the control listens to its window (releases anywhere, the
    // window hidden): only while loaded with a drag overlay.
    bool HasWindowHooks() const { return _hookedWindow != nullptr; }
    bool IsDragging() const { return _isDraggingWithMouse || _isManipulating; }

    Q_INVOKABLE void Increment();
    Q_INVOKABLE void Decrement();
    // Takes the typed text as the value, snapped to the display format;
    // false, and nothing changed, when it is no number.
    bool UpdateValueFromText();
    // Takes the value box out of the tab order until a drag ends.
    void SuspendValueTextBoxTabStop() { SetTextBoxTabStop(false); }

    // The text the value shows as.
    QString FormattedValue() const;

Q_SIGNALS:
    void rangeChanged();
    void valueChanged();
    void valueFormatChanged();
    void buttonsChanged();
    void valueBarChanged();
    void suffixChanged();
    void textBoxLookChanged();
    // The value and the control's top-left corner in its window's content.
    void UserInteract(const Kestrova::Controls::NumericUpDownUserInteractDeltaEventArgs& args);
    void UserInputValueChanged(double value);

protected:
    void OnApplyTemplate() override;
    void OnLoaded() override;
    void OnUnloaded() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    bool SetValueFromUser(double value);
    void OnValueChanged();
    void RefreshText();
    void RefreshStates();
    void RefreshButtons();
    void OnRawMouseMoved(double dx, double dy);
    void Drag(double dx, double dy);
    void EndDrag();
    void SetTextBoxTabStop(bool value);
    void RestoreTabStopLater();
    void OnTextBoxFocusChanged();
    bool OverlayEvent(QEvent* event);
    QVector2D Position() const;
    bool WindowEvent(QEvent* event);
    void OnCoreWindowPointerReleased(QMouseEvent* event);
    void UnhookWindow();

    QPointer<QQuickItem> _textBox;
    QPointer<QQuickItem> _overlay;
    QPointer<QQuickItem> _decrement;
    QPointer<QQuickItem> _increment;
    QPointer<QQuickItem> _valueBar;
    double _minimum = 0;
    double _maximum = 1;
    double _value = 0;
    double _smallChange = 1;
    QString _valueFormat;
    bool _buttonsVisible = false;
    bool _valueBarVisible = false;
    bool _isReadOnly = false;
    double _dragSpeed;
    QString _suffix;
    Shared::Types::Numerics::NumberStyles _numberStyle = Shared::Types::Numerics::NumberStyles::None;
    bool _roundOnDrag = true;
    QVector4D _textBoxPadding{4, 0, 0, 0};
    QColor _textBoxBackground{Qt::white};
    bool _isDragUpdated = false;
    bool _isChangingTextWithCode = false;
    bool _isUserInvokedChange = false;
    bool _isDraggingWithMouse = false;
    // A touch or pen drag: every move is a step, without the mouse's
    // threshold or its filter of jumps.
    bool _isManipulating = false;
    QPointF _lastGlobal;
    double _mouseDeltaX = 0;
    double _mouseDeltaY = 0;
    // What rounding left of the drag's steps so far, and the last step.
    double _dragRemainder = 0;
    double _lastDragDistance = 0;
    QMetaObject::Connection _windowVisibility;
    QPointer<QWindow> _hookedWindow;
};

} // namespace Kestrova::Controls
