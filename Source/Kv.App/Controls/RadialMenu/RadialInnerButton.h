/*
 * Declares a segment's stored state with its defaults, its QML properties, and two ways to hear of
 * changes: Qt signals for the markup and an event by property name for C++ listeners. The fields
 * hold values from construction on, while the two part pointers stay null until the template is
 * applied. Pointer and screen reader share one path to the menu, since both end in
 * OnHitBoxReleased, which emits PointerReleased.
 */
#pragma once

#include "Kv.App/Controls/Enums.h"
#include "Kv.Shared.Canvas.Tools.Model/Enums.h"
#include "Kv.Shared.Services.UI/Controls/TemplatedControl.h"
#include "Kv.Shared.Types/Framework/Event.h"

#include <QColor>
#include <QPointer>

#include <optional>

namespace Kestrova::Controls::Toolbar {
class ToolIcon;
}
namespace Kestrova::Controls {
class IconPresenter;
}

namespace Kestrova::Controls::RadialMenu {

// One inner segment of the radial menu: a tool or option button drawn
// pointing up from the menu's centre and turned into place by Angle, its
// icon and tip kept upright. It holds no menu logic; the menu reads its
// Label as its identity and listens to PointerReleased. Screen readers hear
// a button named by its label, else its tool's name, else its tip; their
// press is a release on it (the menu takes the keys).
class RadialInnerButton : public Shared::Services::Controls::TemplatedControl
{
    Q_OBJECT
    Q_PROPERTY(int angle READ Angle WRITE SetAngle NOTIFY angleChanged)
    Q_PROPERTY(int negativeAngle READ NegativeAngle NOTIFY angleChanged)
    Q_PROPERTY(int sweep READ Sweep WRITE SetSweep NOTIFY sweepChanged)
    Q_PROPERTY(QString label READ Label WRITE SetLabel NOTIFY labelChanged)
    Q_PROPERTY(QString tip READ Tip WRITE SetTip NOTIFY tipChanged)
    Q_PROPERTY(Kestrova::Controls::KestrovaIcon icon READ Icon WRITE SetIcon NOTIFY iconChanged)
    Q_PROPERTY(Kestrova::Shared::Canvas::Tools::Model::KvPdfToolType newIcon READ NewIcon WRITE SetNewIcon NOTIFY newIconChanged)
    Q_PROPERTY(bool isUseNewIcon READ IsUseNewIcon WRITE SetIsUseNewIcon)
    Q_PROPERTY(QColor iconBackgroundColor READ IconBackgroundColor WRITE SetIconBackgroundColor NOTIFY iconBackgroundColorChanged)
    Q_PROPERTY(QColor iconForegroundColor READ IconForegroundColor WRITE SetIconForegroundColor NOTIFY iconForegroundColorChanged)
    Q_PROPERTY(QColor selectedColorBrush READ SelectedColorValue WRITE SetSelectedColorBrush NOTIFY selectedColorBrushChanged)
    Q_PROPERTY(QColor indicatorBrush READ IndicatorBrush WRITE SetIndicatorBrush NOTIFY indicatorBrushChanged)
    Q_PROPERTY(QColor background READ Background WRITE SetBackground NOTIFY backgroundChanged)
    Q_PROPERTY(bool isKeyboardFocused READ IsKeyboardFocused NOTIFY isKeyboardFocusedChanged)

public:
    using KvPdfToolType = Shared::Canvas::Tools::Model::KvPdfToolType;

    static inline const QString GROUP_CommonStates = QStringLiteral("CommonStates");
    static inline const QString STATE_MouseOver = QStringLiteral("MouseOver");
    static inline const QString STATE_Normal = QStringLiteral("Normal");

    explicit RadialInnerButton(QQuickItem* parent = nullptr);
    ~RadialInnerButton() override;

    int Angle() const { return _angle; }
    void SetAngle(int value);
    // Computed, never stored: a segment turned by 45 gives -45, the counter-turn that cancels it
    // for content that must stay upright.
    int NegativeAngle() const { return -_angle; }
    int Sweep() const { return _sweep; }
    void SetSweep(int value);
    QString Label() const { return _label; }
    void SetLabel(const QString& value);
    QString Tip() const { return _tip; }
    void SetTip(const QString& value);
    KestrovaIcon Icon() const;
    void SetIcon(KestrovaIcon value);
    KvPdfToolType NewIcon() const;
    void SetNewIcon(KvPdfToolType value);
    bool IsUseNewIcon() const { return _isUseNewIcon; }
    // Visibility of the two icon parts is decided in OnApplyTemplate, so choose the icon before
    // the template is applied; this call updates only the flag and the spoken name.
    void SetIsUseNewIcon(bool value)
    {
        _isUseNewIcon = value;
        UpdateAccessibleName();
    }
    QColor IconBackgroundColor() const { return _iconBackground; }
    void SetIconBackgroundColor(const QColor& value);
    QColor IconForegroundColor() const { return _iconForeground; }
    void SetIconForegroundColor(const QColor& value);
    // Second names for the icon's colours. BackgroundColor() is the icon's fill and not the
    // segment's own Background().
    QColor BackgroundColor() const { return _iconBackground; }
    QColor ForegroundColor() const { return _iconForeground; }
    // Empty until a colour is first set, which keeps "no colour" apart from every real one.
    // SelectedColorValue turns empty into an invalid QColor, because the QML property needs a
    // plain colour.
    const std::optional<QColor>& SelectedColorBrush() const { return _selectedColor; }
    QColor SelectedColorValue() const { return _selectedColor.value_or(QColor()); }
    void SetSelectedColorBrush(const QColor& value);
    QColor IndicatorBrush() const { return _indicatorBrush; }
    void SetIndicatorBrush(const QColor& value);
    QColor Background() const { return _background; }
    void SetBackground(const QColor& value);
    // The two limits are plain storage: they are not checked against each other, clamp nothing and
    // raise no signal.
    double MinCustomValue() const { return _minCustomValue; }
    void SetMinCustomValue(double value) { _minCustomValue = value; }
    double MaxCustomValue() const { return _maxCustomValue; }
    void SetMaxCustomValue(double value) { _maxCustomValue = value; }

    // The selected-tool mark.
    void ShowIndicator();
    void HideIndicator();
    bool IsIndicatorVisible() const;

    bool IsKeyboardFocused() const { return _isKeyboardFocused; }
    // Changes only the segment's mark. Qt's active focus stays with the menu, which tracks the
    // focused segment itself.
    void SetIsKeyboardFocused(bool value);

    // The hit box's pointer events, from the markup.
    Q_INVOKABLE void OnHitBoxEntered();
    Q_INVOKABLE void OnHitBoxExited();
    Q_INVOKABLE void OnHitBoxPressed();
    Q_INVOKABLE void OnHitBoxReleased();

    Toolbar::ToolIcon* ToolIconPart() const;
    IconPresenter* IconPart() const;

    static void Register();

    // Carries the names Angle, NegativeAngle, Label, Tip, IconBackgroundColor and
    // IconForegroundColor. A listener interested in another property must use its Qt signal, where
    // it has one.
    Shared::Types::Framework::Event<const QString&> PropertyChanged;

Q_SIGNALS:
    void angleChanged();
    void sweepChanged();
    void labelChanged();
    void tipChanged();
    void iconChanged();
    void newIconChanged();
    void iconBackgroundColorChanged();
    void iconForegroundColorChanged();
    void selectedColorBrushChanged();
    void indicatorBrushChanged();
    void backgroundChanged();
    void isKeyboardFocusedChanged();
    // A pointer was released over the hit box.
    void PointerReleased();

public Q_SLOTS:
    // Qt Quick's accessibility finds this slot by its name at run time, so renaming it would
    // silently cut off a screen reader's press. It goes straight to the release, as that is what
    // the menu acts on.
    void accessiblePressAction() { OnHitBoxReleased(); }

protected:
    void OnApplyTemplate() override;

private:
    void UpdateAccessibleName();
    void Raise(const char* name);
    void ShowTip();
    void RedrawIcon();

    int _angle = 0;
    int _sweep = 45;
    QString _label;
    QString _tip;
    // This and the next field keep an icon chosen before the template exists; once a part is
    // found, the getters read the part instead.
    KestrovaIcon _icon = KestrovaIcon::Blank;
    KvPdfToolType _newIcon = KvPdfToolType::Pen1;
    bool _isUseNewIcon = true;
    QColor _iconBackground{Qt::black};
    QColor _iconForeground{Qt::black};
    std::optional<QColor> _selectedColor;
    QColor _indicatorBrush{QColor(0x5A, 0xE2, 0x84)};
    QColor _background{Qt::transparent};
    double _minCustomValue = 0;
    double _maxCustomValue = 0;
    bool _isKeyboardFocused = false;
    // IsIndicatorVisible answers from this flag and not from the part, so a mark set before the
    // template is applied is remembered and shown later.
    bool _indicatorVisible = false;

    // Guarded pointers to parts this class does not delete: they become null when the part is
    // destroyed, so test them before each use.
    QPointer<Toolbar::ToolIcon> _toolIcon;
    QPointer<IconPresenter> _iconPart;
};

} // namespace Kestrova::Controls::RadialMenu
