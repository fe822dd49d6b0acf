/*
 * Shows the component that a converter maps to the current icon, and stores icon values on other
 * elements as QML attached properties. A new icon and a new converter both go through
 * OnIconChanged, which asks the converter for a component and gives it to SetTemplate; that
 * replaces the created root item. The static accessors are thin wrappers over two templates, Get
 * and Set, which take the field as a member pointer.
 */
#include "Kv.App/Controls/IconPresenter.h"

#include <QQmlContext>
#include <QQmlEngine>

#include <mutex>

namespace Kestrova::Controls {

namespace {

template <typename T>
T Get(const QObject* element, T IconPresenterAttached::*field)
{
    IconPresenter::Register();
    // Passing false looks the attached object up without creating it, so a read leaves nothing
    // behind on the element. Without one, a temporary object supplies the field's default.
    const auto* attached = element ? qobject_cast<const IconPresenterAttached*>(qmlAttachedPropertiesObject<IconPresenter>(
                                         const_cast<QObject*>(element), false))
                                   : nullptr;
    return attached ? attached->*field : IconPresenterAttached().*field;
}

template <typename T>
void Set(QObject* element, T IconPresenterAttached::*field, T value)
{
    IconPresenter::Register();
    // Passing true attaches an object at the first write. Writing a value equal to the default
    // still creates it, but signals nothing.
    auto* attached = element ? qobject_cast<IconPresenterAttached*>(qmlAttachedPropertiesObject<IconPresenter>(element, true))
                             : nullptr;
    if (!attached || attached->*field == value)
        return;
    attached->*field = std::move(value);
    // The six attached properties share this signal, so a change of one makes bindings on the
    // others evaluate again.
    Q_EMIT attached->changed();
}

} // namespace

IconPresenter::IconPresenter(QQuickItem* parent) : QQuickItem(parent) {}

void IconPresenter::Register()
{
    static std::once_flag once;
    std::call_once(once, [] { qmlRegisterType<IconPresenter>("Kestrova.Controls", 1, 0, "IconPresenter"); });
}

IconPresenterAttached* IconPresenter::qmlAttachedProperties(QObject* element)
{
    // The element becomes the parent and deletes the values with itself.
    return new IconPresenterAttached(element);
}

KestrovaIcon IconPresenter::GetAttachedIcon(const QObject* element) { return Get(element, &IconPresenterAttached::AttachedIcon); }
void IconPresenter::SetAttachedIcon(QObject* element, KestrovaIcon value) { Set(element, &IconPresenterAttached::AttachedIcon, value); }
double IconPresenter::GetIconSizeDips(const QObject* element) { return Get(element, &IconPresenterAttached::IconSizeDips); }
void IconPresenter::SetIconSizeDips(QObject* element, double value) { Set(element, &IconPresenterAttached::IconSizeDips, value); }
QColor IconPresenter::GetIconForeground(const QObject* element) { return Get(element, &IconPresenterAttached::IconForeground); }
void IconPresenter::SetIconForeground(QObject* element, const QColor& value) { Set(element, &IconPresenterAttached::IconForeground, value); }
QColor IconPresenter::GetIconBackground(const QObject* element) { return Get(element, &IconPresenterAttached::IconBackground); }
void IconPresenter::SetIconBackground(QObject* element, const QColor& value) { Set(element, &IconPresenterAttached::IconBackground, value); }
QColor IconPresenter::GetSelectedIconForeground(const QObject* element)
{
    return Get(element, &IconPresenterAttached::SelectedIconForeground);
}
void IconPresenter::SetSelectedIconForeground(QObject* element, const QColor& value)
{
    Set(element, &IconPresenterAttached::SelectedIconForeground, value);
}
QColor IconPresenter::GetSelectedIconBackground(const QObject* element)
{
    return Get(element, &IconPresenterAttached::SelectedIconBackground);
}
void IconPresenter::SetSelectedIconBackground(QObject* element, const QColor& value)
{
    Set(element, &IconPresenterAttached::SelectedIconBackground, value);
}

void IconPresenter::SetIcon(KestrovaIcon value)
{
    if (_icon == value)
        return;
    _icon = value;
    // Signalled before the component is swapped, so a handler still finds the previous Template
    // and TemplateRoot.
    Q_EMIT iconChanged();
    OnIconChanged(value);
}

void IconPresenter::SetConverter(IconConverter* value)
{
    if (_converter == value)
        return;
    _converter = value;
    Q_EMIT converterChanged();
    OnConverterChanged();
}

void IconPresenter::OnConverterChanged()
{
    OnIconChanged(_icon);
}

void IconPresenter::SetForeground(QColor value)
{
    if (_foreground == value)
        return;
    _foreground = value;
    Q_EMIT foregroundChanged();
}

void IconPresenter::OnIconChanged(KestrovaIcon newValue)
{
    // The converter's map is read only at this moment: editing it later shows nothing new until
    // the icon or the converter changes.
    SetTemplate(_converter ? _converter->Convert(newValue) : nullptr);
}

void IconPresenter::SetTemplate(QQmlComponent* component)
{
    // The same component with a live root needs no work. The same component without a root goes
    // on, so one that was not ready last time gets another try.
    if (_template == component && (_root || !component))
        return;
    _template = component;
    // The old root goes before the new component is examined, so each early return below leaves
    // the presenter empty.
    delete _root;
    if (!component || !component->isReady())
        return;
    // A template declared inside a file keeps that file's context; one made
    // elsewhere takes the presenter's context when it shares the engine.
    QQmlContext* context = component->creationContext();
    if (!context)
        context = qmlContext(this);
    // A component can only be created in a context of its own engine, so a missing or foreign
    // context is replaced by that engine's root context.
    if (!context || context->engine() != component->engine())
        context = component->engine()->rootContext();
    // As an initial property, `control` is set before the template's bindings first evaluate.
    QObject* created = component->createWithInitialProperties({{"control", QVariant::fromValue(this)}}, context);
    _root = qobject_cast<QQuickItem*>(created);
    // Either creation failed, and deleting null does nothing, or the component made an object that
    // is no QQuickItem.
    if (!_root) {
        delete created;
        return;
    }
    // The first call ties the root's lifetime to the presenter, the second puts it in the visual
    // tree; neither does the other's work.
    _root->setParent(this);
    _root->setParentItem(this);
    _root->setSize(size());
}

void IconPresenter::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (_root)
        _root->setSize(newGeometry.size());
}

} // namespace Kestrova::Controls
