/*
 * Gives canvas-drawn controls their shared behaviour: input, commands, accessible name, layout and
 * overlay. Mouse and keyboard both end in OnTapped, which runs the command or opens the flyout.
 * Changes of size, padding or font lead to ArrangeElements, while colours, pointer state and
 * enabled state lead to UpdateVisualState. Elements are created with the control as owner and
 * become visible once they are put on the canvas, which is there only after OnApplyTemplate.
 * ToggleVisualBase adds a checked state and its own tap handling.
 */
#include "Kv.App/Controls/CanvasVisualBase.h"

#include "Kv.App/UIContainer.h"

#include "Kv.Shared.Services.UI/Controls/AccessibleItem.h"
#include "Kv.Shared.Services.UI/Controls/TemplateEngine.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Types/EnumName.h"

#include <QHoverEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QQmlComponent>

#include <algorithm>

namespace Kestrova::Controls {

using Shared::Diagnostics::Logging::Logger;
using Shared::Services::Controls::TemplateEngine;

CanvasVisualBase::CanvasVisualBase(QQuickItem* parent)
    : TemplatedControl(QUrl(QStringLiteral("qrc:/Kestrova/App/Themes/Generic/CanvasVisualBase.qml")), parent)
    , _pointerState(new PointerStateManager(*this))
{
    setAcceptedMouseButtons(Qt::LeftButton);
    setActiveFocusOnTab(true);
    SetAccessibleRole(QAccessible::Button);
    // Pointer changes arrive through this subscription; the handler uses this, so its handle is
    // kept in a member.
    _pointerStateChanged = _pointerState->Changed.Subscribe(
        [this](const PointerStateManager&, const auto&) { OnPointerStateChanged(); });
}

void CanvasVisualBase::UpdateAccessibleName()
{
    // The label comes first, then the tooltip, then the icon's text. This must run again when one
    // of them changes, as SetToolTip does.
    QString name = AccessibleLabel();
    if (name.isEmpty())
        name = _toolTip;
    if (name.isEmpty()) {
        if (const auto icon = AccessibleIcon())
            name = IconAccessibleName(*icon);
    }
    SetAccessibleDefaultName(name);
}

QString CanvasVisualBase::IconAccessibleName(KestrovaIcon icon)
{
    using Shared::Services::Localization::Localizer;
    // As a tool's name first ("CloudTool"), else by itself; an icon with
    // neither text names nothing.
    const QString key = Shared::Types::EnumName(icon);
    for (const QString& candidate : {key + QStringLiteral("Tool"), key}) {
        const QString text = Localizer::LocalizeByKeyOrDefault(candidate);
        // A result equal to the key is taken as no text found. For an icon named Cloud, CloudTool
        // is tried and then Cloud; if both come back unchanged, the name stays empty.
        if (text != candidate)
            return text;
    }
    return {};
}

void CanvasVisualBase::keyPressEvent(QKeyEvent* event)
{
    // Other keys go on to the base class, so this control does not swallow them. An activation key
    // takes the same route as a click.
    if (!Shared::Services::Controls::AccessibleItem::IsActivationKey(*event)) {
        TemplatedControl::keyPressEvent(event);
        return;
    }
    event->accept();
    OnTapped();
}

void CanvasVisualBase::SetPadding(QMarginsF value)
{
    if (_padding == value)
        return;
    _padding = value;
    Q_EMIT paddingChanged();
    ArrangeElements(Bounds());
}

void CanvasVisualBase::SetFontSize(double value)
{
    if (_fontSize == value)
        return;
    _fontSize = value;
    Q_EMIT fontSizeChanged();
    ArrangeElements(Bounds());
}

void CanvasVisualBase::SetForeground(QColor value)
{
    if (_foreground == value)
        return;
    _foreground = value;
    Q_EMIT brushesChanged();
    UpdateVisualState();
}

void CanvasVisualBase::SetBackground(QColor value)
{
    if (_background == value)
        return;
    _background = value;
    Q_EMIT brushesChanged();
    UpdateVisualState();
}

void CanvasVisualBase::SetToolTip(const QString& value)
{
    if (_toolTip == value)
        return;
    _toolTip = value;
    Q_EMIT toolTipChanged();
    UpdateAccessibleName();
}

void CanvasVisualBase::SetContextFlyout(QObject* value)
{
    if (_contextFlyout == value)
        return;
    _contextFlyout = value;
    Q_EMIT contextFlyoutChanged();
}

void CanvasVisualBase::PrepareElement(QQuickItem* element, const Rectangle2D& bounds)
{
    if (!element)
        return;
    // Invalid bounds collapse the element to zero size, so it draws no area of its own, instead of
    // passing on a meaningless width or height.
    const bool valid = bounds.IsValid();
    element->setSize({valid ? static_cast<double>(bounds.Width()) : 0, valid ? static_cast<double>(bounds.Height()) : 0});
    element->setPosition({bounds.MinX(), bounds.MinY()});
}

CanvasVisualBase::Rectangle2D CanvasVisualBase::ContentRectangle(const Rectangle2D& bounds) const
{
    const double x1 = bounds.MinX() + _padding.left();
    const double x2 = bounds.MaxX() - _padding.right();
    const double y1 = bounds.MinY() + _padding.bottom();
    const double y2 = bounds.MaxY() - _padding.top();
    // Padding wider than the box makes the edges cross, and sorting them keeps the rectangle
    // valid. With a width of 20 and 15 on each side, x1 is 15 and x2 is 5, which gives 5 to 15.
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

void CanvasVisualBase::SetCommand(Shared::Foundation::ICommand* value)
{
    if (_command == value)
        return;
    // The old command must be let go first, or its later changes would still enable or disable a
    // control that no longer uses it.
    _canExecuteChanged.Disconnect();
    _command = value;
    if (_command) {
        _canExecuteChanged = _command->CanExecuteChanged.Subscribe([this] {
            if (_command)
                setEnabled(_command->CanExecute(QVariant()));
        });
    }
    // Sets the state at once, since CanExecuteChanged only reports later changes. Without a
    // command the control is enabled. A change of state comes back through itemChange and updates
    // the look.
    setEnabled(!_command || _command->CanExecute(QVariant()));
}

void CanvasVisualBase::SetOverlay(QQuickItem* value)
{
    if (_overlay == value)
        return;
    QQuickItem* old = _overlay;
    _overlay = value;
    OnOverlayChanged(old, value);
}

void CanvasVisualBase::OnOverlayChanged(QQuickItem* oldValue, QQuickItem* newValue)
{
    // Before the template there is no canvas to put the overlay on; OnApplyTemplate does it from
    // _overlay.
    if (!_canvas)
        return;
    // An overlay that has since been given another parent is left where it is.
    if (oldValue && oldValue->parentItem() == _canvas)
        oldValue->setParentItem(nullptr);
    if (newValue)
        newValue->setParentItem(_canvas);
}

void CanvasVisualBase::OnTapped()
{
    // A command takes precedence, so the flyout opens by tap only when there is none. Tapped is
    // emitted in either case.
    if (_command) {
        _command->Execute(QVariant());
    } else if (_contextFlyout) {
        // Called by name, because the flyout is held as a plain QObject; it needs an invokable
        // method called open.
        QMetaObject::invokeMethod(_contextFlyout, "open");
    }
    Q_EMIT Tapped();
}

QQuickItem* CanvasVisualBase::CreateElement(const QByteArray& qml)
{
    QQmlComponent component(TemplateEngine::For(this));
    // The import is added here, so callers pass just the element's own QML. The URL names the
    // source in error messages and is the base for relative paths.
    component.setData("import QtQuick\n" + qml, QUrl(QStringLiteral("qrc:/Kestrova/App/CanvasElement.qml")));
    QObject* created = component.isReady() ? component.create() : nullptr;
    auto* element = qobject_cast<QQuickItem*>(created);
    if (!element) {
        delete created;
        Logger::AsWarning("A canvas element could not be created").WithProperty("Errors", component.errorString()).Write();
        return nullptr;
    }
    // This sets the owner only. The element is not drawn until AddToCanvas gives it a parent item.
    element->setParent(this);
    return element;
}

IconPresenter* CanvasVisualBase::CreateIconPresenter()
{
    auto* icon = new IconPresenter();
    icon->setParent(this);
    icon->SetConverter(&UIContainer::Icons());
    return icon;
}

void CanvasVisualBase::AddToCanvas(QQuickItem* element)
{
    if (_canvas && element)
        element->setParentItem(_canvas);
}

void CanvasVisualBase::RemoveFromCanvas(QQuickItem* element)
{
    // Only the visual parent is cleared. The element keeps its owner and can be added again.
    if (element)
        element->setParentItem(nullptr);
}

void CanvasVisualBase::OnApplyTemplate()
{
    _canvas = GetTemplateChild<QQuickItem>(QStringLiteral("PART_Root"));
    if (!_canvas)
        return;
    // The order matters: elements made in this call must exist before they are arranged and
    // styled. The overlay joins last, so among siblings of equal z it is painted over those
    // already there.
    OnCanvasReady(_canvas);
    ArrangeElements(Bounds());
    UpdateVisualState();
    if (_overlay)
        _overlay->setParentItem(_canvas);
}

void CanvasVisualBase::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    TemplatedControl::geometryChange(newGeometry, oldGeometry);
    // A pure move keeps the inner layout, as the elements are placed relative to the control.
    if (newGeometry.size() != oldGeometry.size())
        ArrangeElements(Bounds());
}

void CanvasVisualBase::itemChange(ItemChange change, const ItemChangeData& value)
{
    TemplatedControl::itemChange(change, value);
    if (change == ItemEnabledHasChanged)
        UpdateVisualState();
}

void CanvasVisualBase::mousePressEvent(QMouseEvent* event)
{
    _isTapPending = true;
    // Accepting the press makes this item the mouse grabber, so the matching release is delivered
    // here even outside its bounds.
    event->accept();
}

void CanvasVisualBase::mouseReleaseEvent(QMouseEvent* event)
{
    const bool pending = _isTapPending;
    // Cleared before OnTapped, so each press leads to one tap at most. A release outside the
    // control clears it too, without a tap.
    _isTapPending = false;
    if (pending && contains(event->position()))
        OnTapped();
}

void CanvasVisualBase::OnPointerStateChanged()
{
    Q_EMIT pointerStateChanged();
    UpdateVisualState();
}

void ToggleVisualBase::SetIsChecked(bool value)
{
    if (_isChecked == value)
        return;
    // Stored before anything is announced, so OnIsCheckedChanged and the signal handlers read the
    // new state.
    _isChecked = value;
    SetAccessibleChecked(value);
    Q_EMIT isCheckedChanged();
    OnIsCheckedChanged();
    Q_EMIT ToggleChanged(value);
}

void ToggleVisualBase::OnTapped()
{
    // With a command, a tap leaves the checked state alone; it changes only if something calls
    // SetIsChecked. Without one, the tap flips it. The base OnTapped is not called, so a context
    // flyout does not open from here.
    if (auto* command = Command())
        command->Execute(QVariant());
    else
        SetIsChecked(!IsChecked());
    Q_EMIT Tapped();
}

} // namespace Kestrova::Controls
