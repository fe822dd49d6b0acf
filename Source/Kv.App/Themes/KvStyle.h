#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

namespace Kestrova {

// A style: property values applied to an item in one call. A dotted name
// ("font.pixelSize") sets a property of a grouped property.
class KvStyle
{
public:
    KvStyle() = default;
    explicit KvStyle(QVariantMap setters) : _setters(std::move(setters)) {}

    const QVariantMap& Setters() const { return _setters; }
    bool IsEmpty() const { return _setters.isEmpty(); }

    // Sets each value the target has a property for; returns how many.
    int ApplyTo(QObject* target) const;

private:
    QVariantMap _setters;
};

} // namespace Kestrova
