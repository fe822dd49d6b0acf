/*
 * The button is a set of bindable values for its QML template, plus the few methods that compute
 * some of them. Colours, font weights and ring sizes are only stored and share looksChanged. The
 * icon flags are read-only results, worked out from the icon sources, the enabled state and the
 * busy flag. The setters for icon sources, gutter width, busy, content and tool tip also refresh
 * what is derived from them, so code that writes those fields directly must do that work itself.
 */
#pragma once

#include "Kv.Shared.Services.UI/Controls/TemplatedControl.h"

#include <QColor>
#include <QMarginsF>
#include <QPointer>
#include <QUrl>
#include <QVariant>

namespace Kestrova::Themes::Controls {

// The application's standard button. It only decides which icon shows in
// which state, sizes the icon gutter ("PART_IconGutter") and mirrors its
// text into a sizer ("PART_ContentSizer"); looks live in the template
// (Themes/Generic/ButtonEx.qml), which also names the states "IsBusy",
// "BusyStateDefault", "Normal" and "IsDisabledOnly". Every part is optional.
// It takes the focus with Tab and clicks on Enter and Space; screen readers
// hear a button named by its text, else by its tool tip (which the template
// shows on hover: an icon-only button says there what it does).
class ButtonEx : public Shared::Services::Controls::TemplatedControl
{
    Q_OBJECT
#define KV_BUTTONEX_COLOUR(name, Name) \
    Q_PROPERTY(QColor name READ Name WRITE Set##Name NOTIFY looksChanged)
    // The button's own brushes of the normal state, as on any button.
    KV_BUTTONEX_COLOUR(background, Background)
    KV_BUTTONEX_COLOUR(borderBrush, BorderBrush)
    KV_BUTTONEX_COLOUR(foreground, Foreground)
    KV_BUTTONEX_COLOUR(pointerOverBackground, PointerOverBackground)
    KV_BUTTONEX_COLOUR(pointerOverBorderBrush, PointerOverBorderBrush)
    KV_BUTTONEX_COLOUR(pointerOverForeground, PointerOverForeground)
    KV_BUTTONEX_COLOUR(pressedBackground, PressedBackground)
    KV_BUTTONEX_COLOUR(pressedBorderBrush, PressedBorderBrush)
    KV_BUTTONEX_COLOUR(pressedForeground, PressedForeground)
    KV_BUTTONEX_COLOUR(disabledBackground, DisabledBackground)
    KV_BUTTONEX_COLOUR(disabledBorderBrush, DisabledBorderBrush)
    KV_BUTTONEX_COLOUR(disabledForeground, DisabledForeground)
    KV_BUTTONEX_COLOUR(busyBackground, BusyBackground)
    KV_BUTTONEX_COLOUR(busyBorderBrush, BusyBorderBrush)
    KV_BUTTONEX_COLOUR(busyForeground, BusyForeground)
#undef KV_BUTTONEX_COLOUR
    Q_PROPERTY(int pointerOverFontWeight MEMBER _pointerOverFontWeight NOTIFY looksChanged)
    Q_PROPERTY(int pressedFontWeight MEMBER _pressedFontWeight NOTIFY looksChanged)
    Q_PROPERTY(int disabledFontWeight MEMBER _disabledFontWeight NOTIFY looksChanged)
    Q_PROPERTY(QUrl iconSource READ IconSource WRITE SetIconSource NOTIFY iconSourcesChanged)
    Q_PROPERTY(QUrl disabledIconSource READ DisabledIconSource WRITE SetDisabledIconSource NOTIFY iconSourcesChanged)
    Q_PROPERTY(QUrl pointerOverIconSource READ PointerOverIconSource WRITE SetPointerOverIconSource NOTIFY iconSourcesChanged)
    Q_PROPERTY(QUrl pressedIconSource READ PressedIconSource WRITE SetPressedIconSource NOTIFY iconSourcesChanged)
    Q_PROPERTY(double iconBoxWidth READ IconBoxWidth WRITE SetIconBoxWidth NOTIFY iconBoxChanged)
    Q_PROPERTY(double iconBoxHeight READ IconBoxHeight WRITE SetIconBoxHeight NOTIFY iconBoxChanged)
    Q_PROPERTY(QMarginsF iconBoxMargin MEMBER _iconBoxMargin NOTIFY iconBoxChanged)
    Q_PROPERTY(double iconWidth READ IconWidth WRITE SetIconWidth NOTIFY iconBoxChanged)
    Q_PROPERTY(double iconHeight READ IconHeight WRITE SetIconHeight NOTIFY iconBoxChanged)
    Q_PROPERTY(double iconGutterWidth READ IconGutterWidth WRITE SetIconGutterWidth NOTIFY iconSourcesChanged)
    Q_PROPERTY(double ringWidth MEMBER _ringWidth NOTIFY looksChanged)
    Q_PROPERTY(double ringHeight MEMBER _ringHeight NOTIFY looksChanged)
    Q_PROPERTY(bool isAnyIconVisible READ IsAnyIconVisible NOTIFY iconVisibilityChanged)
    Q_PROPERTY(bool isIconVisible READ IsIconVisible NOTIFY iconVisibilityChanged)
    Q_PROPERTY(bool pointerOverStateIconVisible READ PointerOverStateIconVisible NOTIFY iconVisibilityChanged)
    Q_PROPERTY(bool pointerOverStatePointerOverIconVisible READ PointerOverStatePointerOverIconVisible NOTIFY iconVisibilityChanged)
    Q_PROPERTY(bool pressedStateIconVisible READ PressedStateIconVisible NOTIFY iconVisibilityChanged)
    Q_PROPERTY(bool pressedStatePressedIconVisible READ PressedStatePressedIconVisible NOTIFY iconVisibilityChanged)
    Q_PROPERTY(bool disabledStateIconVisible READ DisabledStateIconVisible NOTIFY iconVisibilityChanged)
    Q_PROPERTY(bool isBusy READ IsBusy WRITE SetIsBusy NOTIFY isBusyChanged)
    Q_PROPERTY(QVariant content READ Content WRITE SetContent NOTIFY contentChanged)
    Q_PROPERTY(QString toolTip READ ToolTip WRITE SetToolTip NOTIFY toolTipChanged)
    // Whether Tab stops on it; markup of this type cannot reach the item's
    // own activeFocusOnTab.
    Q_PROPERTY(bool isTabStop READ activeFocusOnTab WRITE setActiveFocusOnTab NOTIFY isTabStopChanged)
    Q_PROPERTY(bool hovered READ Hovered NOTIFY pointerChanged)
    Q_PROPERTY(bool pressed READ Pressed NOTIFY pointerChanged)

public:
    explicit ButtonEx(QQuickItem* parent = nullptr);

// Makes a getter and a setter over a field named with an underscore and the property name, such as
// _Background, which is why the colour fields start with a capital. The setter emits only on a
// real change.
#define KV_BUTTONEX_COLOUR_ACCESS(Name) \
    QColor Name() const { return _##Name; } \
    void Set##Name(const QColor& value) { if (_##Name != value) { _##Name = value; Q_EMIT looksChanged(); } }
    KV_BUTTONEX_COLOUR_ACCESS(Background)
    KV_BUTTONEX_COLOUR_ACCESS(BorderBrush)
    KV_BUTTONEX_COLOUR_ACCESS(Foreground)
    KV_BUTTONEX_COLOUR_ACCESS(PointerOverBackground)
    KV_BUTTONEX_COLOUR_ACCESS(PointerOverBorderBrush)
    KV_BUTTONEX_COLOUR_ACCESS(PointerOverForeground)
    KV_BUTTONEX_COLOUR_ACCESS(PressedBackground)
    KV_BUTTONEX_COLOUR_ACCESS(PressedBorderBrush)
    KV_BUTTONEX_COLOUR_ACCESS(PressedForeground)
    KV_BUTTONEX_COLOUR_ACCESS(DisabledBackground)
    KV_BUTTONEX_COLOUR_ACCESS(DisabledBorderBrush)
    KV_BUTTONEX_COLOUR_ACCESS(DisabledForeground)
    KV_BUTTONEX_COLOUR_ACCESS(BusyBackground)
    KV_BUTTONEX_COLOUR_ACCESS(BusyBorderBrush)
    KV_BUTTONEX_COLOUR_ACCESS(BusyForeground)
#undef KV_BUTTONEX_COLOUR_ACCESS

    QUrl IconSource() const { return _iconSource; }
    // The icon setters share SetIcon, which gets the field to change by reference.
    void SetIconSource(const QUrl& value) { SetIcon(_iconSource, value); }
    QUrl DisabledIconSource() const { return _disabledIconSource; }
    void SetDisabledIconSource(const QUrl& value) { SetIcon(_disabledIconSource, value); }
    QUrl PointerOverIconSource() const { return _pointerOverIconSource; }
    void SetPointerOverIconSource(const QUrl& value) { SetIcon(_pointerOverIconSource, value); }
    QUrl PressedIconSource() const { return _pressedIconSource; }
    void SetPressedIconSource(const QUrl& value) { SetIcon(_pressedIconSource, value); }
    double IconBoxWidth() const { return _iconBoxWidth; }
    // The first change marks the width as defined for good.
    void SetIconBoxWidth(double value);
    double IconBoxHeight() const { return _iconBoxHeight; }
    // Tracked apart from the width, so one can be fixed while the other still takes the icon size
    // when the template is applied.
    void SetIconBoxHeight(double value);
    double IconWidth() const { return _iconWidth; }
    // Changes the icon alone; the box takes over this value once, when the template is applied and
    // no box width was set.
    void SetIconWidth(double value);
    double IconHeight() const { return _iconHeight; }
    void SetIconHeight(double value);
    double IconGutterWidth() const { return _iconGutterWidth; }
    // Resizes the gutter part at once if there is one and an icon shows; without an icon the part
    // stays at 0.
    void SetIconGutterWidth(double value);
    bool IsAnyIconVisible() const { return _isAnyIconVisible; }
    // False while the disabled icon takes its place, even though iconSource is still set.
    bool IsIconVisible() const { return _isIconVisible; }
    // The normal icon, shown on hover because no hover icon was given; it excludes the flag below.
    bool PointerOverStateIconVisible() const { return _pointerOverStateIcon; }
    bool PointerOverStatePointerOverIconVisible() const { return _pointerOverStatePointerOverIcon; }
    bool PressedStateIconVisible() const { return _pressedStateIcon; }
    bool PressedStatePressedIconVisible() const { return _pressedStatePressedIcon; }
    // True only for a disabled button that is not busy and has a disabled icon; the normal, hover
    // and pressed flags are then all false.
    bool DisabledStateIconVisible() const { return _disabledStateIcon; }
    bool IsBusy() const { return _isBusy; }
    // Does not disable the item: focus, hover and press go on, and only the click is held back.
    void SetIsBusy(bool value);
    QVariant Content() const { return _content; }
    // The accessible name is recomputed after each change, text or not, so the name of earlier
    // text does not linger.
    void SetContent(const QVariant& value);
    QString ToolTip() const { return _toolTip; }
    // Reaches the accessible name only while the content gives no text name.
    void SetToolTip(const QString& value);
    bool Hovered() const { return _hovered; }
    // True from a left press until the release or the loss of the grab; keys do not set it.
    bool Pressed() const { return _pressed; }

Q_SIGNALS:
    void looksChanged();
    // Also announces a new gutter width. It is emitted before the visibility flags are recomputed,
    // so a handler that needs those should use iconVisibilityChanged.
    void iconSourcesChanged();
    void iconBoxChanged();
    // Emitted on each recomputation, even when no flag changed, so handlers must bear repeats.
    void iconVisibilityChanged();
    void isBusyChanged();
    void contentChanged();
    void toolTipChanged();
    void isTabStopChanged();
    void pointerChanged();
    // Each visual state the button asks for, in order.
    void visualStateRequested(const QString& state);
    void clicked();

public Q_SLOTS:
    // A screen reader's press, as a click.
    void accessiblePressAction() { Activate(); }

protected:
    void OnApplyTemplate() override;
    void keyPressEvent(QKeyEvent* event) override;
    void hoverEnterEvent(QHoverEvent* event) override;
    void hoverLeaveEvent(QHoverEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;

private:
    // field must be one of this button's own icon members, since the flags and the gutter are
    // recomputed from those afterwards.
    void SetIcon(QUrl& field, const QUrl& value);
    void SynchroniseIconsAndGutter();
    // Recomputes the icons before it asks for a visual state, so the flags already fit when
    // visualStateRequested is emitted.
    void SynchroniseBusyState();
    // Does nothing without a sizer part; before the first text content it writes an empty string.
    void SynchroniseContentSizer();
    void GoToVisualState(const QString& state);
    void UpdateAccessibleName();
    void Activate();

    // A default QColor is invalid, so a brush that was never set differs from one set to black.
    QColor _Background, _BorderBrush, _Foreground;
    QColor _PointerOverBackground, _PointerOverBorderBrush, _PointerOverForeground;
    QColor _PressedBackground, _PressedBorderBrush, _PressedForeground;
    QColor _DisabledBackground, _DisabledBorderBrush, _DisabledForeground;
    QColor _BusyBackground, _BusyBorderBrush, _BusyForeground;
    int _pointerOverFontWeight = 400;
    int _pressedFontWeight = 400;
    int _disabledFontWeight = 400;
    QUrl _iconSource, _disabledIconSource, _pointerOverIconSource, _pressedIconSource;
    // Only a starting value: unless the setter ran, OnApplyTemplate replaces it with the icon
    // width.
    double _iconBoxWidth = 18;
    double _iconBoxHeight = 18;
    QMarginsF _iconBoxMargin;
    double _iconWidth = 18;
    double _iconHeight = 18;
    double _iconGutterWidth = 5;
    double _ringWidth = 14;
    double _ringHeight = 14;
    // This and the six flags below are outputs of SynchroniseIconsAndGutter and stay false until
    // it first runs.
    bool _isAnyIconVisible = false;
    bool _isIconVisible = false;
    bool _pointerOverStateIcon = false;
    bool _pointerOverStatePointerOverIcon = false;
    bool _pressedStateIcon = false;
    bool _pressedStatePressedIcon = false;
    bool _disabledStateIcon = false;
    bool _isBusy = false;
    // Tells a box size that was set from the default, even when both are 18; once true it is not
    // reset.
    bool _iconBoxWidthDefined = false;
    bool _iconBoxHeightDefined = false;
    bool _hovered = false;
    bool _pressed = false;
    QVariant _content;
    QString _toolTip;
    // Has no value until the content first holds a QString, and then outlives content of other
    // types.
    std::optional<QString> _lastTextContent;
    // The parts belong to the template; a QPointer turns null when its item is destroyed, which
    // the checks before their use rely on.
    QPointer<QQuickItem> _iconGutter;
    QPointer<QQuickItem> _contentSizer;
};

// An app-bar button: a themed button, clicked, focused and read as one,
// with the icon images (iconSource, disabledIconSource, iconWidth,
// iconHeight; 18 by 18) it inherits and no logic of its own.
class AppBarButtonEx : public ButtonEx
{
    Q_OBJECT

public:
    using ButtonEx::ButtonEx;
};

} // namespace Kestrova::Themes::Controls
