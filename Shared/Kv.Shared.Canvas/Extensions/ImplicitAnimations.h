#pragma once

#include "Kv.Shared.Canvas/Extensions/Enums.h"

#include <QEasingCurve>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QPropertyAnimation>
#include <QQuickItem>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace Kestrova::Shared::Canvas::Extensions {

// An item's implicit animations: each kept property, when it changes,
// plays from its old value to the new one instead of jumping.
class ImplicitAnimations : public QObject
{
    Q_OBJECT

public:
    struct Entry {
        QString Name;
        QList<QByteArray> Properties;  // of the item
        double Duration;
        double Delay;
        std::optional<QEasingCurve> Easing;
    };

    // Replaces the item's collection by one for the given entries.
    static ImplicitAnimations* Install(QQuickItem* item, QList<Entry> entries);
    static ImplicitAnimations* Of(const QQuickItem* item);

    QStringList Names() const;
    const QList<Entry>& Entries() const { return _entries; }
    // The running replay of a property, if any.
    QPropertyAnimation* Running(const QByteArray& property) const;

private:
    ImplicitAnimations(QQuickItem* item, QList<Entry> entries);
    void OnChanged(const Entry& entry, const QByteArray& property);

    QPointer<QQuickItem> _item;
    QList<Entry> _entries;
    QHash<QByteArray, QVariant> _last;
    QHash<QByteArray, QPointer<QPropertyAnimation>> _running;
};

} // namespace Kestrova::Shared::Canvas::Extensions
