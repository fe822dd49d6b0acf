/*
 * Keeps a segment's state in its own fields and mirrors it into the template's parts once they
 * exist. A setter may run before the template is applied: it stores the value, and OnApplyTemplate
 * later copies the stored icon, colours, tip and marks into the parts it finds. After that the
 * setters update both the field and the part. Pointer events of the hit box switch the visual
 * state, and a release ends in the signal the menu waits for.
 */
#include "Kv.App/Controls/RadialMenu/RadialInnerButton.h"

#include "Kv.App/Controls/IconPresenter.h"
#include "Kv.App/Controls/Toolbar/ToolIcon.h"
#include "Kv.App/Converters/EnumLocalizeConverter.h"
#include "Kv.App/UIContainer.h"

#include <QtQml/qqml.h>

#include <mutex>

namespace Kestrova::Controls::RadialMenu {

namespace {
const QUrl kRadialInnerButtonTemplate(QStringLiteral("qrc:/Kestrova/App/Controls/RadialMenu/RadialInnerButton.qml"));
}

RadialInnerButton::RadialInnerButton(QQuickItem* parent) : TemplatedControl(kRadialInnerButtonTemplate, parent)
{
    SetAccessibleRole(QAccessible::Button);
}

// The setters of label, tip, tool icon and icon switch call this after storing their value.
// simplified() trims the label and folds line breaks and runs of spaces, so "Pen", a line break
// and "1" is spoken as "Pen 1", and a label of blanks counts as empty. The tool's name is tried
// only while the tool icon is in use.
void RadialInnerButton::UpdateAccessibleName()
{
    QString name = _label.simplified();
    if (name.isEmpty() && _isUseNewIcon)
        name = Converters::EnumLocalizeConverter::Convert(NewIcon());
    if (name.isEmpty())
        name = _tip;
    SetAccessibleDefaultName(name);
}

RadialInnerButton::~RadialInnerButton() = default;

Toolbar::ToolIcon* RadialInnerButton::ToolIconPart() const
{
    return _toolIcon.data();
}

IconPresenter* RadialInnerButton::IconPart() const
{
    return _iconPart.data();
}

void RadialInnerButton::Register()
{
    static std::once_flag once;
    std::call_once(once, [] { qmlRegisterType<RadialInnerButton>("Kestrova.Controls", 1, 0, "RadialInnerButton"); });
}

void RadialInnerButton::Raise(const char* name)
{
    // The QString is a temporary that ends with this statement, so a handler must copy the name to
    // keep it.
    PropertyChanged.Raise(QString::fromLatin1(name));
}

void RadialInnerButton::SetAngle(int value)
{
    if (_angle == value)
        return;
    _angle = value;
    Q_EMIT angleChanged();
    Raise("Angle");
    // Derived from the same field, so listeners by name need a second event; the Qt side shares
    // angleChanged.
    Raise("NegativeAngle");
}

void RadialInnerButton::SetSweep(int value)
{
    if (_sweep == value)
        return;
    _sweep = value;
    Q_EMIT sweepChanged();
}

void RadialInnerButton::SetLabel(const QString& value)
{
    if (_label == value)
        return;
    _label = value;
    Q_EMIT labelChanged();
    Raise("Label");
    UpdateAccessibleName();
}

void RadialInnerButton::SetTip(const QString& value)
{
    // Setting the same tip again still reapplies the visibility and the spoken name, but only a
    // real change is signalled.
    const bool changed = _tip != value;
    _tip = value;
    ShowTip();
    UpdateAccessibleName();
    if (changed) {
        Q_EMIT tipChanged();
        Raise("Tip");
    }
}

void RadialInnerButton::ShowTip()
{
    // Shown on every change, collapsed again only for the empty text.
    const bool show = !_tip.isEmpty();
    // A part that is not found is skipped. OnApplyTemplate runs this again, so a tip set earlier
    // still appears.
    for (const auto* name : {"PART_TipBackground", "PART_Tip"}) {
        if (auto* part = GetTemplateChild<QQuickItem>(QString::fromLatin1(name)))
            part->setVisible(show);
    }
}

KestrovaIcon RadialInnerButton::Icon() const
{
    // The part's own value wins while there is a part, so an icon set directly on it is reported
    // too; the field answers only without one.
    return _iconPart ? _iconPart->Icon() : _icon;
}

void RadialInnerButton::SetIcon(KestrovaIcon value)
{
    _icon = value;
    if (_iconPart)
        _iconPart->SetIcon(value);
    Q_EMIT iconChanged();
}

RadialInnerButton::KvPdfToolType RadialInnerButton::NewIcon() const
{
    return _toolIcon ? _toolIcon->Tool() : _newIcon;
}

void RadialInnerButton::SetNewIcon(KvPdfToolType value)
{
    _newIcon = value;
    if (_toolIcon)
        _toolIcon->SetTool(value);
    Q_EMIT newIconChanged();
    // Must come after the part has its new tool: the name is built from NewIcon(), which asks the
    // part first and would otherwise still give the old one.
    UpdateAccessibleName();
}

void RadialInnerButton::RedrawIcon()
{
    if (!_toolIcon)
        return;
    _toolIcon->SetFill(_iconBackground);
    _toolIcon->SetStroke(_iconForeground);
    _toolIcon->SetTool();
}

void RadialInnerButton::SetIconBackgroundColor(const QColor& value)
{
    _iconBackground = value;
    if (_toolIcon) {
        _toolIcon->SetFill(value);
        // The button's fill shows its own alpha, whatever the icon had.
        _toolIcon->SetFillOpacity(1.0);
        _toolIcon->SetTool();
    }
    Q_EMIT iconBackgroundColorChanged();
    Raise("IconBackgroundColor");
}

// There is no equality test, so the same colour is pushed to the icon and signalled again. Unlike
// the fill's setter, this one leaves the opacity alone.
void RadialInnerButton::SetIconForegroundColor(const QColor& value)
{
    _iconForeground = value;
    if (_toolIcon) {
        _toolIcon->SetStroke(value);
        _toolIcon->SetTool();
    }
    Q_EMIT iconForegroundColorChanged();
    Raise("IconForegroundColor");
}

// Even an invalid or transparent colour counts as set: the optional is filled and the colour mark
// shown. Nothing here empties it again, so once set the mark stays on for good.
void RadialInnerButton::SetSelectedColorBrush(const QColor& value)
{
    _selectedColor = value;
    if (auto* part = GetTemplateChild<QQuickItem>(QStringLiteral("PART_ColorIndicator")))
        part->setVisible(true);
    Q_EMIT selectedColorBrushChanged();
}

void RadialInnerButton::SetIndicatorBrush(const QColor& value)
{
    if (_indicatorBrush == value)
        return;
    _indicatorBrush = value;
    Q_EMIT indicatorBrushChanged();
}

void RadialInnerButton::SetBackground(const QColor& value)
{
    if (_background == value)
        return;
    _background = value;
    Q_EMIT backgroundChanged();
}

void RadialInnerButton::ShowIndicator()
{
    _indicatorVisible = true;
    if (auto* part = GetTemplateChild<QQuickItem>(QStringLiteral("PART_Indicator")))
        part->setVisible(true);
}

void RadialInnerButton::HideIndicator()
{
    _indicatorVisible = false;
    if (auto* part = GetTemplateChild<QQuickItem>(QStringLiteral("PART_Indicator")))
        part->setVisible(false);
}

bool RadialInnerButton::IsIndicatorVisible() const
{
    return _indicatorVisible;
}

void RadialInnerButton::SetIsKeyboardFocused(bool value)
{
    if (_isKeyboardFocused == value)
        return;
    _isKeyboardFocused = value;
    Q_EMIT isKeyboardFocusedChanged();
}

void RadialInnerButton::OnHitBoxEntered()
{
    GoToState(STATE_MouseOver, true);
}

void RadialInnerButton::OnHitBoxExited()
{
    GoToState(STATE_Normal, true);
}

// A press drops the hover look at once, and it returns only when the pointer next enters, not on
// the release.
void RadialInnerButton::OnHitBoxPressed()
{
    GoToState(STATE_Normal, true);
}

void RadialInnerButton::OnHitBoxReleased()
{
    // The look is reset before the signal, so a handler finds the button already back in its
    // normal state.
    GoToState(STATE_Normal, true);
    Q_EMIT PointerReleased();
}

// Brings new parts up to date with whatever was set before they existed. Each icon part is
// optional and handled on its own; both receive their values, but _isUseNewIcon decides which one
// is visible.
void RadialInnerButton::OnApplyTemplate()
{
    _toolIcon = GetTemplateChild<Toolbar::ToolIcon>(QStringLiteral("PART_ToolIcon"));
    _iconPart = GetTemplateChild<IconPresenter>(QStringLiteral("PART_Icon"));
    if (_toolIcon) {
        _toolIcon->SetTool(_newIcon);
        _toolIcon->SetFill(_iconBackground);
        _toolIcon->SetStroke(_iconForeground);
        _toolIcon->SetFillOpacity(1.0);
        _toolIcon->SetTool();
        _toolIcon->setVisible(_isUseNewIcon);
    }
    if (_iconPart) {
        // A converter the part already has is kept; the application's icons only fill the gap, and
        // do so before the icon is set.
        if (!_iconPart->Converter())
            _iconPart->SetConverter(&UIContainer::Icons());
        _iconPart->SetIcon(_icon);
        _iconPart->setVisible(!_isUseNewIcon);
    }
    ShowTip();
    if (auto* part = GetTemplateChild<QQuickItem>(QStringLiteral("PART_ColorIndicator")))
        part->setVisible(_selectedColor.has_value());
    if (auto* part = GetTemplateChild<QQuickItem>(QStringLiteral("PART_Indicator")))
        part->setVisible(_indicatorVisible);
}

} // namespace Kestrova::Controls::RadialMenu
