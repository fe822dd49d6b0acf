/*
 * Copies a selector's selected item into a named property of a cached data item, and refreshes
 * that cache one event-loop turn after the data context changes. Until then the cache and the live
 * context differ, which tells a clearing caused by the switch from a real one.
 */
#include "Kv.App/Behaviors/SyncSelectedItemWithDataContext.h"

#include <QTimer>

namespace Kestrova::Behaviors {

QObject* SyncSelectedItemWithDataContext::DataContext() const
{
    QQuickItem* selector = AssociatedObject();
    return selector ? selector->property("dataContext").value<QObject*>() : nullptr;
}

void SyncSelectedItemWithDataContext::OnAttached()
{
    _dataItem = DataContext();
    _selected = connect(AssociatedObject(), SIGNAL(selectedItemChanged()), this, SLOT(OnSelectedItemChanged()));
    _context = connect(AssociatedObject(), SIGNAL(dataContextChanged()), this, SLOT(OnDataContextChanged()));
}

void SyncSelectedItemWithDataContext::OnDetaching()
{
    disconnect(_selected);
    disconnect(_context);
}

void SyncSelectedItemWithDataContext::OnDataContextChanged()
{
    // The binding takes the new data item once the change has settled, so
    // the clearing it causes is still judged against the old one.
    QTimer::singleShot(0, this, [this] { _dataItem = DataContext(); });
}

void SyncSelectedItemWithDataContext::OnSelectedItemChanged()
{
    QQuickItem* selector = AssociatedObject();
    if (!selector || !_dataItem || _path.isEmpty())
        return;
    const QVariant item = selector->property("selectedItem");
    const bool added = item.isValid() && !item.isNull();
    // With the context moved from A to B and the cache still on A, an empty selection is dropped,
    // while a real item is still written to A.
    if (added || _dataItem == DataContext())
        _dataItem->setProperty(_path.toUtf8().constData(), added ? item : QVariant());
}

} // namespace Kestrova::Behaviors
