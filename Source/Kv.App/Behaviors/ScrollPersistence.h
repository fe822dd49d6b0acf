#pragma once

#include "Kv.App/Behaviors/Behavior.h"
#include "Kv.App/Behaviors/BehaviorSupport.h"

#include <QPointer>
#include <QQuickItem>
#include <QVariant>

#include <optional>
#include <utility>
#include <vector>

namespace Kestrova::Behaviors {

// Remembered vertical offsets for the life of the process, keyed by the id's
// value (ids of equal hash keep their own entries); no id, nothing is kept.
class ScrollPositionTable
{
public:
    std::optional<double> Find(const QVariant& id) const;
    void Store(const QVariant& id, double offset);

private:
    std::vector<std::pair<QVariant, double>> _entries;
};

// Keeps a list's vertical offset across an unload and the next load of a
// list with the same Id; restored at once, without animation.
class ScrollPersistence : public Behavior<QQuickItem>
{
    Q_OBJECT
    Q_PROPERTY(QVariant scrollId READ Id WRITE SetId NOTIFY idChanged)

public:
    using Behavior::Behavior;
    QVariant Id() const { return _id; }
    void SetId(const QVariant& value)
    {
        _id = value;
        Q_EMIT idChanged();
    }
    static ScrollPositionTable& Positions();

Q_SIGNALS:
    void idChanged();

protected:
    void OnAttached() override;
    void OnDetaching() override;

private:
    QVariant _id;
    QPointer<QQuickItem> _scroller;
    LoadTracker _loading;
};

} // namespace Kestrova::Behaviors
