#pragma once

#include "Kv.App/Converters/IValueConverter.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <memory>

namespace Kestrova::Converters {

// The configured converters by the keys views bind, in QML the singleton
// `Converters` (import Kestrova.Converters): `Converters.convert(key,
// value, parameter)`. A visibility arrives as the `visible` flag. A failing
// converter is logged as an error and answers its neutral value, so no
// error crosses the binding.
class ConverterRegistry : public QObject
{
    Q_OBJECT
    // The landed plain conversions: `Converters.functions.stringToVisible(s)`.
    Q_PROPERTY(QObject* functions READ Functions CONSTANT)

public:
    static ConverterRegistry& Instance();

    // Replaces a converter under the same key.
    void Add(const QString& key, std::shared_ptr<IValueConverter> converter);
    std::shared_ptr<IValueConverter> Find(const QString& key) const;
    QStringList Keys() const { return _converters.keys(); }

    Q_INVOKABLE QVariant convert(const QString& key, const QVariant& value, const QVariant& parameter = {}) const;
    Q_INVOKABLE QVariant convertBack(const QString& key, const QVariant& value, const QVariant& parameter = {}) const;
    Q_INVOKABLE bool has(const QString& key) const { return _converters.contains(key); }
    QObject* Functions() const { return _functions; }

    static void Register();

private:
    ConverterRegistry();
    QVariant Run(const QString& key, const QVariant& value, const QVariant& parameter, bool back) const;

    QHash<QString, std::shared_ptr<IValueConverter>> _converters;
    QObject* _functions;
};

// What one QML engine sees as `Converters`: each engine owns its own, all
// over the one registry, so every engine (windows, tests) reads the same keys.
class ConverterRegistryQml : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject* functions READ Functions CONSTANT)

public:
    explicit ConverterRegistryQml(QObject* parent = nullptr);

    Q_INVOKABLE QVariant convert(const QString& key, const QVariant& value, const QVariant& parameter = {}) const
    {
        return ConverterRegistry::Instance().convert(key, value, parameter);
    }
    Q_INVOKABLE QVariant convertBack(const QString& key, const QVariant& value, const QVariant& parameter = {}) const
    {
        return ConverterRegistry::Instance().convertBack(key, value, parameter);
    }
    Q_INVOKABLE bool has(const QString& key) const { return ConverterRegistry::Instance().has(key); }
    QObject* Functions() const { return _functions; }

private:
    QObject* _functions;
};

} // namespace Kestrova::Converters
