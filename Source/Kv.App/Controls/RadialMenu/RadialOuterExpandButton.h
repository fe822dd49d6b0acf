#pragma once

#include "Kv.Shared.Services.UI/Controls/TemplatedControl.h"
#include "Kv.Shared.Types/Framework/Event.h"

#include <QColor>

namespace Kestrova::Controls::RadialMenu {

// An outer segment beside an inner button that opens its options or a
// sub-menu; drawn pointing up and turned by Angle. Screen readers hear a
// button whose press is a release on it.
class RadialOuterExpandButton : public Shared::Services::Controls::TemplatedControl
{
    Q_OBJECT
    Q_PROPERTY(int angle READ Angle WRITE SetAngle NOTIFY angleChanged)
    Q_PROPERTY(int sweep READ Sweep WRITE SetSweep NOTIFY sweepChanged)
    Q_PROPERTY(bool showChevron READ ShowChevron WRITE SetShowChevron)
    Q_PROPERTY(QColor outerForeground READ OuterForeground CONSTANT)
    Q_PROPERTY(QColor hoverBrush READ HoverBrush CONSTANT)
    Q_PROPERTY(bool isKeyboardFocused READ IsKeyboardFocused NOTIFY isKeyboardFocusedChanged)

public:
    explicit RadialOuterExpandButton(QQuickItem* parent = nullptr);

    int Angle() const { return _angle; }
    void SetAngle(int value);
    int Sweep() const { return _sweep; }
    void SetSweep(int value);
    bool ShowChevron() const { return _showChevron; }
    void SetShowChevron(bool value) { _showChevron = value; }
    // The current radial theme's colours, on every read.
    static QColor OuterForeground();
    static QColor HoverBrush();

    bool IsKeyboardFocused() const { return _isKeyboardFocused; }
    void SetIsKeyboardFocused(bool value);

    Q_INVOKABLE void UIHover_OnPointerEntered();
    Q_INVOKABLE void UIHover_OnPointerExited();
    Q_INVOKABLE void UIHover_OnPointerPressed();
    Q_INVOKABLE void UIHover_OnPointerReleased();
    Q_INVOKABLE void accessiblePressAction() { UIHover_OnPointerReleased(); }

    static void Register();

    Shared::Types::Framework::Event<const QString&> PropertyChanged;

Q_SIGNALS:
    void angleChanged();
    void sweepChanged();
    void isKeyboardFocusedChanged();
    void PointerReleased();

private:
    int _angle = 0;
    int _sweep = 45;
    bool _showChevron = false;
    bool _isKeyboardFocused = false;
};

} // namespace Kestrova::Controls::RadialMenu
