#pragma once

#include "Kv.Shared.Foundation/ICommand.h"

#include <QQuickItem>
#include <QVariantList>

namespace Kestrova::Controls {

// A list host with what views bind beside the list itself: the selected
// items as a list, a double-click switch, a command run for an item click
// and a loading-more flag.
class ExtendedListView : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QVariantList selectedItemsList READ SelectedItemsList WRITE SetSelectedItemsList NOTIFY
                   selectedItemsListChanged)
    Q_PROPERTY(bool isItemDoubleClickEnabled READ IsItemDoubleClickEnabled WRITE SetIsItemDoubleClickEnabled NOTIFY
                   isItemDoubleClickEnabledChanged)
    Q_PROPERTY(bool isLoadingMore READ IsLoadingMore WRITE SetIsLoadingMore NOTIFY isLoadingMoreChanged)

public:
    explicit ExtendedListView(QQuickItem* parent = nullptr);

    const QVariantList& SelectedItemsList() const { return _selectedItemsList; }
    void SetSelectedItemsList(const QVariantList& value);
    bool IsItemDoubleClickEnabled() const { return _isItemDoubleClickEnabled; }
    void SetIsItemDoubleClickEnabled(bool value);
    // Not owned: the view model that binds it outlives the view.
    Shared::Foundation::ICommand* ItemClickCommand() const { return _itemClickCommand; }
    void SetItemClickCommand(Shared::Foundation::ICommand* value) { _itemClickCommand = value; }
    bool IsLoadingMore() const { return _isLoadingMore; }
    void SetIsLoadingMore(bool value);

Q_SIGNALS:
    void selectedItemsListChanged();
    void isItemDoubleClickEnabledChanged();
    void isLoadingMoreChanged();

private:
    QVariantList _selectedItemsList;
    bool _isItemDoubleClickEnabled = false;
    Shared::Foundation::ICommand* _itemClickCommand = nullptr;
    bool _isLoadingMore = false;
};

} // namespace Kestrova::Controls
