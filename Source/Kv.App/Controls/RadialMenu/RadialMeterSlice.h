#pragma once

#include "Kv.Shared.Services.UI/Controls/TemplatedControl.h"
#include "Kv.Shared.Types/Framework/Event.h"

namespace Kestrova::Controls::RadialMenu {

// One labelled tick of a size or opacity meter; its Label is the value it
// sets. Drawn pointing up and turned by Angle, the label kept upright.
// Screen readers hear a button named by its label.
class RadialMeterSlice : public Shared::Services::Controls::TemplatedControl
{
    Q_OBJECT
    Q_PROPERTY(int angle READ Angle WRITE SetAngle NOTIFY angleChanged)
    Q_PROPERTY(int negativeAngle READ NegativeAngle NOTIFY angleChanged)
    Q_PROPERTY(int sweep READ Sweep WRITE SetSweep NOTIFY sweepChanged)
    Q_PROPERTY(QString label READ Label WRITE SetLabel NOTIFY labelChanged)
    Q_PROPERTY(bool showLabel READ ShowLabel WRITE SetShowLabel)
    Q_PROPERTY(bool isKeyboardFocused READ IsKeyboardFocused NOTIFY isKeyboardFocusedChanged)

public:
    explicit RadialMeterSlice(QQuickItem* parent = nullptr);

    int Angle() const { return _angle; }
    void SetAngle(int value);
    int NegativeAngle() const { return -_angle; }
    int Sweep() const { return _sweep; }
    void SetSweep(int value);
    QString Label() const { return _label; }
    void SetLabel(const QString& value);
    bool ShowLabel() const { return _showLabel; }
    // Opacity only, so that the slice keeps its size.
    void SetShowLabel(bool value);

    bool IsKeyboardFocused() const { return _isKeyboardFocused; }
    void SetIsKeyboardFocused(bool value);

    Q_INVOKABLE void OnHitBoxPointerEntered();
    Q_INVOKABLE void OnHitBoxPointerExited();
    // Not a handler of the slice's look: the menu acts on it.
    Q_INVOKABLE void OnHitBoxPointerReleased();
    Q_INVOKABLE void accessiblePressAction() { OnHitBoxPointerReleased(); }

    static void Register();

    Shared::Types::Framework::Event<const QString&> PropertyChanged;

Q_SIGNALS:
    void angleChanged();
    void sweepChanged();
    void labelChanged();
    void isKeyboardFocusedChanged();
    void PointerReleased();

protected:
    void OnApplyTemplate() override;

private:
    void ApplyLabelOpacity();

    int _angle = 0;
    int _sweep = 18;
    QString _label;
    bool _showLabel = false;
    bool _isKeyboardFocused = false;
};

} // namespace Kestrova::Controls::RadialMenu
