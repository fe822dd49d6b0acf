#pragma once

#include "Kv.App/Behaviors/Behavior.h"

#include <QPointer>
#include <QQuickItem>

namespace Kestrova::Behaviors {

// Writes a selector's `selectedItem` back to `path` of its `dataContext`
// only for real selections: a clearing that comes with a change of the
// data context leaves the previous data item's property alone.
class SyncSelectedItemWithDataContext : public Behavior<QQuickItem>
{
    Q_OBJECT
    Q_PROPERTY(QString path READ Path WRITE SetPath)

public:
    using Behavior::Behavior;
    QString Path() const { return _path; }
    void SetPath(const QString& value) { _path = value; }

protected:
    bool Accepts(QObject* element) const override
    {
        return element && element->metaObject()->indexOfProperty("selectedItem") >= 0
            && element->metaObject()->indexOfProperty("dataContext") >= 0;
    }
    void OnAttached() override;
    void OnDetaching() override;

private Q_SLOTS:
    void OnSelectedItemChanged();
    void OnDataContextChanged();

private:
    QObject* DataContext() const;

    QString _path;
    QPointer<QObject> _dataItem; // the object the binding writes to
    QMetaObject::Connection _selected;
    QMetaObject::Connection _context;
};

} // namespace Kestrova::Behaviors
