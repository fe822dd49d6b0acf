#pragma once

#include "Kv.App/Controls/Enums.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlComponent>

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

private:
    IconMap _map;
};

} // namespace Kestrova::Controls
