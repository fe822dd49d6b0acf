#pragma once

#include "Kv.App/Controls/Enums.h"

#include "Kv.Shared.Foundation/ICommand.h"
#include "Kv.Shared.Services.UI/Controls/TemplatedControl.h"

#include <QPointer>
#include <QQmlComponent>
#include <QVariantList>

namespace Kestrova::Controls {

// A list with what views bind beside the list itself: the selected items
// as a list, a double click of an item, a command run for an item click and
// a loading-more flag. The template's "PART_List" (a ListView) shows `model`
// through `itemTemplate`; each row is an item container ("ItemContainer")
// whose tap and double tap come here. While several items may be selected
// with the check box on, the rows bind `multiSelect` for their look and the
// rows' own controls are disabled, so a tap selects instead of working them.
class ExtendedListView : public Shared::Services::Controls::TemplatedControl
{
    Q_OBJECT
    Q_PROPERTY(QVariant model READ Model WRITE SetModel NOTIFY modelChanged)
    Q_PROPERTY(QQmlComponent* itemTemplate READ ItemTemplate WRITE SetItemTemplate NOTIFY itemTemplateChanged)
    Q_PROPERTY(Kestrova::Controls::ListViewSelectionMode selectionMode READ SelectionMode WRITE SetSelectionMode NOTIFY
                   selectionModeChanged)
    Q_PROPERTY(bool isMultiSelectCheckBoxEnabled READ IsMultiSelectCheckBoxEnabled WRITE SetIsMultiSelectCheckBoxEnabled
                   NOTIFY selectionModeChanged)
    Q_PROPERTY(QVariantList selectedItemsList READ SelectedItemsList WRITE SetSelectedItemsList NOTIFY
                   selectedItemsListChanged)
    Q_PROPERTY(bool isItemDoubleClickEnabled READ IsItemDoubleClickEnabled WRITE SetIsItemDoubleClickEnabled NOTIFY
                   isItemDoubleClickEnabledChanged)
    Q_PROPERTY(bool isLoadingMore READ IsLoadingMore WRITE SetIsLoadingMore NOTIFY isLoadingMoreChanged)

public:
    explicit ExtendedListView(QQuickItem* parent = nullptr);

    QVariant Model() const { return _model; }
    void SetModel(const QVariant& value);
    QQmlComponent* ItemTemplate() const { return _itemTemplate; }
    void SetItemTemplate(QQmlComponent* value);
    ListViewSelectionMode SelectionMode() const { return _selectionMode; }
    void SetSelectionMode(ListViewSelectionMode value);
    bool IsMultiSelectCheckBoxEnabled() const { return _isMultiSelectCheckBoxEnabled; }
    void SetIsMultiSelectCheckBoxEnabled(bool value);
    // The selected items in the order they were selected; renewed on every
    // selection change.
    const QVariantList& SelectedItemsList() const { return _selectedItemsList; }
    void SetSelectedItemsList(const QVariantList& value);
    // The first selected item; none when nothing is selected.
    QVariant SelectedItem() const;
    bool IsItemDoubleClickEnabled() const { return _isItemDoubleClickEnabled; }
    void SetIsItemDoubleClickEnabled(bool value);
    // Not owned: the view model that binds it outlives the view.
    Shared::Foundation::ICommand* ItemClickCommand() const { return _itemClickCommand; }
    void SetItemClickCommand(Shared::Foundation::ICommand* value) { _itemClickCommand = value; }
    bool IsLoadingMore() const { return _isLoadingMore; }
    void SetIsLoadingMore(bool value);

    // A tap of a row: the selection follows the mode, then the command runs
    // with the item when it may.
    Q_INVOKABLE void OnItemClick(const QVariant& item);
    // A double tap of a row's container, reported with the selected item;
    // ignored while double clicks are off.
    Q_INVOKABLE void OnDoubleTapped(QQuickItem* container);
    // Every control among the presenter's descendants enabled or disabled.
    static void UpdateEnabilityOnControlsOtherThanCheckBox(QQuickItem* presenter, bool controlEnabled);
    // The rows that exist now.
    QList<QQuickItem*> RealisedContainers() const;

Q_SIGNALS:
    void modelChanged();
    void itemTemplateChanged();
    void selectionModeChanged();
    void selectedItemsListChanged();
    void isItemDoubleClickEnabledChanged();
    void isLoadingMoreChanged();
    // The container double tapped and the item selected then.
    void ItemDoubleClick(QQuickItem* sender, const QVariant& clickedItem);

public Q_SLOTS:
    // A row the list made: it follows the selection mode at once.
    void OnContainerAdded(QQuickItem* container);

protected:
    void OnApplyTemplate() override;

private:
    void OnSelectionModeChanged();
    void ApplyEnability(QQuickItem* container);

    QVariant _model;
    QPointer<QQmlComponent> _itemTemplate;
    ListViewSelectionMode _selectionMode = ListViewSelectionMode::Single;
    bool _isMultiSelectCheckBoxEnabled = true;
    QVariantList _selectedItemsList;
    bool _isItemDoubleClickEnabled = false;
    Shared::Foundation::ICommand* _itemClickCommand = nullptr;
    bool _isLoadingMore = false;
    QPointer<QQuickItem> _list;
};

} // namespace Kestrova::Controls
