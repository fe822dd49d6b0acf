#include "Kv.App/Controls/ExtendedListView.h"

namespace Kestrova::Controls {

ExtendedListView::ExtendedListView(QQuickItem* parent) : QQuickItem(parent) {}

void ExtendedListView::SetSelectedItemsList(const QVariantList& value)
{
    if (_selectedItemsList == value)
        return;
    _selectedItemsList = value;
    Q_EMIT selectedItemsListChanged();
}

void ExtendedListView::SetIsItemDoubleClickEnabled(bool value)
{
    if (_isItemDoubleClickEnabled == value)
        return;
    _isItemDoubleClickEnabled = value;
    Q_EMIT isItemDoubleClickEnabledChanged();
}

void ExtendedListView::SetIsLoadingMore(bool value)
{
    if (_isLoadingMore == value)
        return;
    _isLoadingMore = value;
    Q_EMIT isLoadingMoreChanged();
}

} // namespace Kestrova::Controls
