#pragma once

#include <QByteArray>
#include <QMetaProperty>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <optional>

namespace Kestrova::Shared::Services::Extensions {

enum class BindingMode : int32_t { OneWay = 1, OneTime = 2, TwoWay = 3 };
enum class UpdateSourceTrigger : int32_t { Default = 0, PropertyChanged = 1, Explicit = 2 };

// Value conversions of a binding; a missing function passes values as they are.
struct BindingConverter
{
    std::function<QVariant(const QVariant&)> Convert;
    std::function<QVariant(const QVariant&)> ConvertBack;
};

// A binding made from code: the source's value (the property at the end of
// a dotted path, or the source object itself without one) written to the
// target's property now and, unless one-time, on each change of the
// source's property; two-way also writes target changes back, unless the
// trigger is explicit (then UpdateSource does). A child of the target;
// deleting it unbinds.
class PropertyBinding : public QObject
{
    Q_OBJECT

public:
    PropertyBinding(QObject* target, QByteArray targetProperty, QObject* source, std::optional<QString> sourcePath,
                    BindingMode mode, std::optional<BindingConverter> converter, UpdateSourceTrigger trigger);

    BindingMode Mode() const { return _mode; }
    UpdateSourceTrigger Trigger() const { return _trigger; }
    // False when a property of the path or the target property is missing.
    bool IsResolved() const { return _resolved; }

public Q_SLOTS:
    void UpdateTarget();
    void UpdateSource();

private Q_SLOTS:
    void OnTargetChanged();

private:
    QPointer<QObject> _target;
    QByteArray _targetProperty;
    QPointer<QObject> _source;
    QPointer<QObject> _leaf;
    QByteArray _leafProperty;
    BindingMode _mode;
    std::optional<BindingConverter> _converter;
    UpdateSourceTrigger _trigger;
    bool _resolved = false;
    bool _updating = false;
};

} // namespace Kestrova::Shared::Services::Extensions
