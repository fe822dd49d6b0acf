/*
 * Runs the button's interaction and state logic. Setters store a value, emit its signal and then
 * refresh what depends on it, such as the icon flags, the visual state or the accessible name.
 * Mouse release, keys and a screen reader's press all meet in Activate, which alone emits clicked.
 * OnApplyTemplate looks up the template parts and replays the busy state and the text, since both
 * can be set before the template exists.
 */
#include "Kv.App/Themes/Controls/ButtonEx.h"

#include "Kv.Shared.Services.UI/Controls/AccessibleItem.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace Kestrova::Themes::Controls {

ButtonEx::ButtonEx(QQuickItem* parent)
    : TemplatedControl(QUrl(QStringLiteral("qrc:/Kestrova/App/Themes/Generic/ButtonEx.qml")), parent)
{
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptHoverEvents(true);
    setActiveFocusOnTab(true);
    // isTabStop is the item's activeFocusOnTab under another name, so the item's signal is passed
    // on as the property's own.
    connect(this, &QQuickItem::activeFocusOnTabChanged, this, &ButtonEx::isTabStopChanged);
    SetAccessibleRole(QAccessible::Button);
    connect(this, &QQuickItem::enabledChanged, this, &ButtonEx::SynchroniseBusyState);
}

void ButtonEx::SetIcon(QUrl& field, const QUrl& value)
{
    if (field == value)
        return;
    field = value;
    Q_EMIT iconSourcesChanged();
    SynchroniseIconsAndGutter();
}

void ButtonEx::SetIconBoxWidth(double value)
{
    // Marked before the comparison, so writing the default 18 also counts as defined and keeps
    // OnApplyTemplate from replacing it.
    _iconBoxWidthDefined = true;
    if (_iconBoxWidth == value)
        return;
    _iconBoxWidth = value;
    Q_EMIT iconBoxChanged();
}

void ButtonEx::SetIconBoxHeight(double value)
{
    _iconBoxHeightDefined = true;
    if (_iconBoxHeight == value)
        return;
    _iconBoxHeight = value;
    Q_EMIT iconBoxChanged();
}

void ButtonEx::SetIconWidth(double value)
{
    if (_iconWidth == value)
        return;
    _iconWidth = value;
    Q_EMIT iconBoxChanged();
}

void ButtonEx::SetIconHeight(double value)
{
    if (_iconHeight == value)
        return;
    _iconHeight = value;
    Q_EMIT iconBoxChanged();
}

void ButtonEx::SetIconGutterWidth(double value)
{
    if (_iconGutterWidth == value)
        return;
    _iconGutterWidth = value;
    Q_EMIT iconSourcesChanged();
    SynchroniseIconsAndGutter();
}

void ButtonEx::SetIsBusy(bool value)
{
    if (_isBusy == value)
        return;
    _isBusy = value;
    Q_EMIT isBusyChanged();
    SynchroniseBusyState();
}

void ButtonEx::SetContent(const QVariant& value)
{
    // QVariant compares numbers across types, so int 1 equals double 1.0; the type check still
    // lets that change through.
    if (_content == value && _content.metaType() == value.metaType())
        return;
    _content = value;
    Q_EMIT contentChanged();
    // Content that is no text leaves the sizer with the last text.
    if (value.metaType() == QMetaType::fromType<QString>()) {
        _lastTextContent = value.toString();
        SynchroniseContentSizer();
    }
    UpdateAccessibleName();
}

void ButtonEx::SetToolTip(const QString& value)
{
    if (_toolTip == value)
        return;
    _toolTip = value;
    Q_EMIT toolTipChanged();
    UpdateAccessibleName();
}

void ButtonEx::UpdateAccessibleName()
{
    using Shared::Services::Controls::AccessibleItem;
    const QString text = _content.metaType() == QMetaType::fromType<QString>()
        ? AccessibleItem::NameOfText(_content.toString()) : QString();
    SetAccessibleDefaultName(text.isEmpty() ? _toolTip : text);
}

void ButtonEx::Activate()
{
    // A busy button still receives presses and keys; they end here without a click.
    if (isEnabled() && !_isBusy)
        Q_EMIT clicked();
}

void ButtonEx::keyPressEvent(QKeyEvent* event)
{
    if (!Shared::Services::Controls::AccessibleItem::IsActivationKey(*event)) {
        TemplatedControl::keyPressEvent(event);
        return;
    }
    event->accept();
    Activate();
}

void ButtonEx::OnApplyTemplate()
{
    _iconGutter = GetTemplateChild<QQuickItem>(QStringLiteral("PART_IconGutter"));
    _contentSizer = GetTemplateChild<QQuickItem>(QStringLiteral("PART_ContentSizer"));
    // On a part without a text property, setProperty would only add a dynamic property that
    // nothing draws, so the part is dropped.
    if (_contentSizer && _contentSizer->metaObject()->indexOfProperty("text") < 0)
        _contentSizer = nullptr;
    // Set through the setters: from here on the box keeps its size.
    if (!_iconBoxWidthDefined)
        SetIconBoxWidth(_iconWidth);
    // With an icon height of 24 and no box height set, the box becomes 24 high; a later icon
    // height of 32 leaves it at 24.
    if (!_iconBoxHeightDefined)
        SetIconBoxHeight(_iconHeight);
    SynchroniseBusyState();
    SynchroniseContentSizer();
}

void ButtonEx::SynchroniseIconsAndGutter()
{
    const bool hasIcon = !_iconSource.isEmpty();
    const bool hasDisabled = !_disabledIconSource.isEmpty();
    const bool hasPointerOver = !_pointerOverIconSource.isEmpty();
    const bool hasPressed = !_pressedIconSource.isEmpty();
    bool anyIcon = false;
    // Busy wins over disabled: a button that is both keeps the normal icon set.
    if (hasDisabled && !isEnabled() && !_isBusy) {
        _isIconVisible = false;
        _pointerOverStateIcon = _pointerOverStatePointerOverIcon = false;
        _pressedStateIcon = _pressedStatePressedIcon = false;
        _disabledStateIcon = true;
        anyIcon = true;
    } else {
        _isIconVisible = hasIcon;
        // The normal icon stands in for hover or pressed only where that state has no icon of its
        // own.
        _pointerOverStateIcon = hasIcon && !hasPointerOver;
        _pointerOverStatePointerOverIcon = hasPointerOver;
        _pressedStateIcon = hasIcon && !hasPressed;
        _pressedStatePressedIcon = hasPressed;
        _disabledStateIcon = false;
    }
    // Hover and pressed icons alone do not count, so a button with only those gets a gutter of 0.
    _isAnyIconVisible = anyIcon || _isIconVisible;
    Q_EMIT iconVisibilityChanged();
    if (_iconGutter) {
        const double width = _isAnyIconVisible ? _iconGutterWidth : 0.0;
        _iconGutter->setImplicitWidth(width);
        _iconGutter->setWidth(width);
    }
}

void ButtonEx::SynchroniseBusyState()
{
    SynchroniseIconsAndGutter();
    if (_isBusy) {
        GoToVisualState(QStringLiteral("IsBusy"));
    } else if (isEnabled()) {
        GoToVisualState(QStringLiteral("BusyStateDefault"));
    } else {
        GoToVisualState(QStringLiteral("Normal"));
        GoToVisualState(QStringLiteral("IsDisabledOnly"));
    }
}

void ButtonEx::GoToVisualState(const QString& state)
{
    // Emitted even before a template is applied; OnApplyTemplate asks for the state again, so the
    // template still reaches it.
    Q_EMIT visualStateRequested(state);
    if (IsTemplateApplied())
        GoToState(state, true);
}

void ButtonEx::SynchroniseContentSizer()
{
    if (_contentSizer)
        _contentSizer->setProperty("text", _lastTextContent.value_or(QString()));
}

void ButtonEx::hoverEnterEvent(QHoverEvent* event)
{
    _hovered = true;
    Q_EMIT pointerChanged();
    event->accept();
}

void ButtonEx::hoverLeaveEvent(QHoverEvent* event)
{
    _hovered = false;
    Q_EMIT pointerChanged();
    event->accept();
}

void ButtonEx::mousePressEvent(QMouseEvent* event)
{
    _pressed = true;
    Q_EMIT pointerChanged();
    event->accept();
}

void ButtonEx::mouseReleaseEvent(QMouseEvent* event)
{
    // Releasing outside the button cancels the click. The flag is cleared before Activate, so a
    // click handler sees the button already released.
    const bool inside = contains(event->position());
    _pressed = false;
    Q_EMIT pointerChanged();
    if (inside)
        Activate();
}

void ButtonEx::mouseUngrabEvent()
{
    // Losing the grab in mid-press ends the press without a click; after a normal release the flag
    // is already false and nothing is emitted.
    if (!_pressed)
        return;
    _pressed = false;
    Q_EMIT pointerChanged();
}

} // namespace Kestrova::Themes::Controls
