/*
 * Builds a delegate inside its container and mirrors hover, press and selection onto the
 * presenter, the container and the delegate. Each state change sets one field and calls
 * UpdateFlags, which pushes all the flags and emits stateChanged. Content is made when the
 * container is complete, and again when another component is set after that.
 */
#include "Kv.App/Themes/Controls/ItemContainersEx.h"

#include "Kv.App/Themes/Patterns/AttachedProperties/ItemSelectorAttachedProperties.h"

#include <QQmlContext>
#include <QQmlEngine>

namespace Kestrova::Themes::Controls {

using Patterns::AttachedProperties::ItemSelectorAttachedProperties;

void ItemPresenterFlags::Set(bool selected, bool pointerOver, bool pressed)
{
    const bool any = selected || pointerOver || pressed;
    const bool overOrPressed = pointerOver || pressed;
    // The two combined flags follow from these three, so comparing the three is enough.
    if (_selected == selected && _pointerOver == pointerOver && _pressed == pressed)
        return;
    _selected = selected;
    _pointerOver = pointerOver;
    _pressed = pressed;
    _any = any;
    _overOrPressed = overOrPressed;
    Q_EMIT changed();
}

ItemContainerEx::ItemContainerEx(ItemPresenterFlags* presenter, QQuickItem* parent)
    : QQuickItem(parent), _presenter(presenter)
{
    // The presenter arrives without a parent; from here the container owns it.
    _presenter->setParent(this);
    setAcceptHoverEvents(true);
    setAcceptedMouseButtons(Qt::LeftButton);
}

void ItemContainerEx::SetContentComponent(QQmlComponent* component)
{
    if (_component == component)
        return;
    _component = component;
    // Before completion nothing is built, as componentComplete will do it.
    if (isComponentComplete())
        MakeContent();
}

void ItemContainerEx::SetSelected(bool value)
{
    if (_selected == value)
        return;
    _selected = value;
    UpdateFlags();
}

void ItemContainerEx::componentComplete()
{
    QQuickItem::componentComplete();
    MakeContent();
}

void ItemContainerEx::MakeContent()
{
    // This also turns the QPointer null, so a build that stops below leaves no content.
    delete _content.data();
    if (!_component || !_component->isReady()) {
        Q_EMIT contentChanged();
        return;
    }
    // A container created from C++ may have no QML context; the engine's root context then stands
    // in.
    QQmlContext* context = qmlContext(this);
    if (!context)
        context = _component->engine()->rootContext();
    QObject* created = _component->beginCreate(context);
    auto* item = qobject_cast<QQuickItem*>(created);
    if (!item) {
        if (created) {
            // beginCreate must be paired with completeCreate, even for an object that is thrown
            // away.
            _component->completeCreate();
            delete created;
        }
        Q_EMIT contentChanged();
        return;
    }
    // The parent gives ownership and the parent item a place in the scene; the delegate needs
    // both.
    item->setParent(this);
    item->setParentItem(this);
    _content = item;
    // Set before completeCreate, so the delegate's Component.onCompleted already sees the current
    // state.
    UpdateFlags();
    _component->completeCreate();
    Q_EMIT contentChanged();
}

void ItemContainerEx::UpdateFlags()
{
    _presenter->Set(_selected, _hovered, _pressed);
    for (QObject* target : {static_cast<QObject*>(this), static_cast<QObject*>(_content.data())}) {
        if (!target)
            continue;
        ItemSelectorAttachedProperties::SetIsSelected(target, _selected);
        ItemSelectorAttachedProperties::SetIsPointerOver(target, _hovered);
        ItemSelectorAttachedProperties::SetIsPressed(target, _pressed);
        ItemSelectorAttachedProperties::SetIsPointerOverOrPressed(target, _hovered || _pressed);
        ItemSelectorAttachedProperties::SetIsPointerOverOrPressedOrSelected(target, _hovered || _pressed || _selected);
    }
    Q_EMIT stateChanged();
}

void ItemContainerEx::hoverEnterEvent(QHoverEvent* event)
{
    _hovered = true;
    UpdateFlags();
    // Ignored so the container does not keep the hover from other items.
    event->ignore();
}

void ItemContainerEx::hoverLeaveEvent(QHoverEvent* event)
{
    _hovered = false;
    UpdateFlags();
    event->ignore();
}

void ItemContainerEx::mousePressEvent(QMouseEvent* event)
{
    _pressed = true;
    UpdateFlags();
    event->accept();
}

void ItemContainerEx::mouseReleaseEvent(QMouseEvent* event)
{
    const bool inside = contains(event->position());
    _pressed = false;
    // The flags are updated before clicked goes out, so a handler sees the item released.
    UpdateFlags();
    if (inside)
        Q_EMIT clicked();
}

void ItemContainerEx::mouseUngrabEvent()
{
    if (!_pressed)
        return;
    _pressed = false;
    UpdateFlags();
}

void RegisterItemContainerTypes(const char* uri)
{
    Patterns::AttachedProperties::ItemSelectorAttachedProperties::Register(uri);
    qmlRegisterType<ListViewItemEx>(uri, 1, 0, "ListViewItemEx");
    qmlRegisterType<GridViewItemEx>(uri, 1, 0, "GridViewItemEx");
    // Containers make their own presenters, so QML may name these types but not create them.
    qmlRegisterUncreatableType<ListViewItemPresenterEx>(uri, 1, 0, "ListViewItemPresenterEx", QStringLiteral("an item's own"));
    qmlRegisterUncreatableType<GridViewItemPresenterEx>(uri, 1, 0, "GridViewItemPresenterEx", QStringLiteral("an item's own"));
    qmlRegisterType(QUrl(QStringLiteral("qrc:/Kestrova/App/Themes/Generic/ListViewEx.qml")), uri, 1, 0, "ListViewEx");
    qmlRegisterType(QUrl(QStringLiteral("qrc:/Kestrova/App/Themes/Generic/GridViewEx.qml")), uri, 1, 0, "GridViewEx");
}

} // namespace Kestrova::Themes::Controls
