#pragma once

#include "Kv.App/Controls/Enums.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlComponent>
#include <QVariant>

namespace Kestrova::Controls {

struct IconMapping
{
    KestrovaIcon Icon = KestrovaIcon::Blank;
    QPointer<QQmlComponent> Template;
};

using IconMap = QList<IconMapping>;

// Maps an icon to the QML component that draws it; the first entry for an
// icon wins.
class IconConverter : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    IconMap& Map() { return _map; }
    const IconMap& Map() const { return _map; }

    // The first mapped component of the icon, or null.
    QQmlComponent* Convert(KestrovaIcon icon) const;
    // As a binding's converter: the component of the bound icon, or nothing
    // for a value that is no icon.
    QVariant Convert(const QVariant& value, int targetType, const QVariant& parameter, const QString& language) const;
    // Fails: a template does not go back to an icon.
    [[noreturn]] QVariant ConvertBack(const QVariant& value, int targetType, const QVariant& parameter,
                                      const QString& language) const;

private:
    IconMap _map;
};

} // namespace Kestrova::Controls
