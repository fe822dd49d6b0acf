#pragma once

#include "Kv.App/Behaviors/Behavior.h"
#include "Kv.App/Behaviors/BehaviorSupport.h"
#include "Kv.Shared.Types/Framework/Event.h"

#include <QPointF>
#include <QPointer>
#include <QQuickItem>

namespace Kestrova::Behaviors {

// Where the control (a slider, a switch's knob) is: its top-left corner in
// its window's content.
class SliderDragStartedEventArgs
{
public:
    SliderDragStartedEventArgs(double startValue, QPointF position) : _startValue(startValue), _position(position) {}
    double StartValue() const { return _startValue; }
    QPointF Position() const { return _position; }

private:
    double _startValue;
    QPointF _position;
};

class SliderDragDeltaEventArgs
{
public:
    SliderDragDeltaEventArgs(double value, QPointF position) : _value(value), _position(position) {}
    double Value() const { return _value; }
    QPointF Position() const { return _position; }

private:
    double _value;
    QPointF _position;
};

class SliderDragCompletedEventArgs
{
public:
    explicit SliderDragCompletedEventArgs(double endValue) : _endValue(endValue) {}
    double EndValue() const { return _endValue; }

private:
    double _endValue;
};

// Reports the user's work on a Controls Slider: a drag from press to
// release (or a cancel or lost grab, whichever comes first), and every value
// the user made, by pointer or arrow key. The slider's own handling of the
// pointer does not hide it from these reports.
class SliderBehavior : public Behavior<QQuickItem>
{
    Q_OBJECT

public:
    using Behavior::Behavior;
    ~SliderBehavior() override;

    bool IsUserInteracting() const { return _isUserInteracting; }

    Shared::Types::Framework::Event<SliderBehavior&, const SliderDragStartedEventArgs&> DragStarted;
    Shared::Types::Framework::Event<SliderBehavior&, const SliderDragDeltaEventArgs&> DragDelta;
    Shared::Types::Framework::Event<SliderBehavior&, const SliderDragCompletedEventArgs&> DragCompleted;
    Shared::Types::Framework::Event<SliderBehavior&, double> UserInputValueChanged;

Q_SIGNALS:
    // For markup: the value chosen when the user let go.
    void dragCompleted(double endValue);
    void userInputValueChanged(double value);

protected:
    bool Accepts(QObject* element) const override;
    void OnAttached() override;
    void OnDetaching() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private Q_SLOTS:
    void OnValueChanged();
    void OnPressedChanged();

private:
    void OnLoaded();
    void OnContainerPointerPressed();
    void OnPointerCaptureLostCanceledOrReleased();
    void OnArrowKey();
    void RaiseUserInput(double value);
    double Value() const;
    QPointF Position() const;

    bool _isUserInteracting = false;
    bool _handlersAdded = false;
    LoadTracker _loaded;
};

class ToggleSwitchDragStartedEventArgs
{
public:
    ToggleSwitchDragStartedEventArgs(bool startValue, QPointF position) : _startValue(startValue), _position(position) {}
    bool StartValue() const { return _startValue; }
    QPointF Position() const { return _position; }

private:
    bool _startValue;
    QPointF _position;
};

class ToggleSwitchDragCompletedEventArgs
{
public:
    ToggleSwitchDragCompletedEventArgs(bool endValue, QPointF position) : _endValue(endValue), _position(position) {}
    bool EndValue() const { return _endValue; }
    QPointF Position() const { return _position; }

private:
    bool _endValue;
    QPointF _position;
};

// Reports the drag of a Controls Switch's knob (its template's handle named
// "SwitchThumb"), found on the switch's first layout. A template without
// the knob is logged and the behaviour stays inert.
class ToggleSwitchBehavior : public Behavior<QQuickItem>
{
    Q_OBJECT

public:
    using Behavior::Behavior;
    ~ToggleSwitchBehavior() override;

    QQuickItem* Knob() const { return _thumb; }

    Shared::Types::Framework::Event<ToggleSwitchBehavior&, const ToggleSwitchDragStartedEventArgs&> DragStarted;
    Shared::Types::Framework::Event<ToggleSwitchBehavior&, const ToggleSwitchDragCompletedEventArgs&> DragCompleted;

protected:
    bool Accepts(QObject* element) const override;
    void OnAttached() override;
    void OnDetaching() override;

private Q_SLOTS:
    void OnPressedChanged();

private:
    void OnSizeChanged();
    void FindKnob();

    QPointer<QQuickItem> _thumb;
    QSizeF _lastSize;
    bool _dragging = false;
};

} // namespace Kestrova::Behaviors
