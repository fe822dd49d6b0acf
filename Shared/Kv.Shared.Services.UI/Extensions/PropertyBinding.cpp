/*
 * Keeps a property of one QObject in step with a property of another through the meta-object
 * system. The constructor resolves both ends by name, connects their notify signals as the mode
 * asks and makes the first copy. From then on the source's signal runs UpdateTarget, and the
 * target's runs OnTargetChanged, which leads to UpdateSource unless the trigger is explicit. Both
 * directions share _updating, so a signal raised by one write does not start the opposite one.
 */
#include "Kv.Shared.Services.UI/Extensions/PropertyBinding.h"

namespace Kestrova::Shared::Services::Extensions {

namespace {

QMetaProperty PropertyOf(const QObject* object, const QByteArray& name)
{
    const int index = object->metaObject()->indexOfProperty(name.constData());
    return index < 0 ? QMetaProperty() : object->metaObject()->property(index);
}

// The property is known at run time alone, so signal and slot are joined as meta-methods. A
// property without a notify signal stays unwatched, and later changes to it go unseen.
void ConnectNotify(QObject* sender, const QMetaProperty& property, QObject* receiver, const char* slot)
{
    if (!property.hasNotifySignal())
        return;
    const int index = receiver->metaObject()->indexOfSlot(slot);
    QObject::connect(sender, property.notifySignal(), receiver, receiver->metaObject()->method(index));
}

} // namespace

PropertyBinding::PropertyBinding(QObject* target, QByteArray targetProperty, QObject* source, std::optional<QString> sourcePath,
                                 BindingMode mode, std::optional<BindingConverter> converter, UpdateSourceTrigger trigger)
    : QObject(target)
    , _target(target)
    , _targetProperty(std::move(targetProperty))
    , _source(source)
    , _mode(mode)
    , _converter(std::move(converter))
    , _trigger(trigger)
{
    if (!target || !PropertyOf(target, _targetProperty).isValid())
        return;
    _resolved = true;
    if (source && sourcePath && !sourcePath->isEmpty()) {
        // Objects along the path are read once; the last property is watched.
        const QStringList parts = sourcePath->split(QLatin1Char('.'));
        QObject* object = source;
        // For the path a.b.c the loop reads a, then b, and leaves c as the leaf. A null or
        // non-object value on the way ends it, and the binding stays unresolved.
        for (qsizetype i = 0; i + 1 < parts.size() && object; ++i)
            object = object->property(parts[i].toUtf8().constData()).value<QObject*>();
        _leafProperty = parts.last().toUtf8();
        if (!object || !PropertyOf(object, _leafProperty).isValid()) {
            _resolved = false;
            return;
        }
        _leaf = object;
        if (mode != BindingMode::OneTime)
            ConnectNotify(object, PropertyOf(object, _leafProperty), this, "UpdateTarget()");
    }
    // Without a leaf the source is the object itself, which has no property to write back to.
    if (mode == BindingMode::TwoWay && _leaf)
        ConnectNotify(target, PropertyOf(target, _targetProperty), this, "OnTargetChanged()");
    UpdateTarget();
}

void PropertyBinding::UpdateTarget()
{
    if (!_resolved || !_target || _updating)
        return;
    QVariant value;
    if (_leaf)
        value = _leaf->property(_leafProperty.constData());
    else if (_source)
        value = QVariant::fromValue(_source.data());
    else
        return;
    if (_converter && _converter->Convert)
        value = _converter->Convert(value);
    _updating = true;
    _target->setProperty(_targetProperty.constData(), value);
    _updating = false;
}

void PropertyBinding::UpdateSource()
{
    if (!_resolved || !_target || !_leaf || _updating || _mode != BindingMode::TwoWay)
        return;
    QVariant value = _target->property(_targetProperty.constData());
    if (_converter && _converter->ConvertBack)
        value = _converter->ConvertBack(value);
    _updating = true;
    _leaf->setProperty(_leafProperty.constData(), value);
    _updating = false;
}

void PropertyBinding::OnTargetChanged()
{
    if (_trigger != UpdateSourceTrigger::Explicit)
        UpdateSource();
}

} // namespace Kestrova::Shared::Services::Extensions
