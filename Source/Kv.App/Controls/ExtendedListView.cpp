/*
 * Keeps the selection itself, as a list of item values, and lets the template's list only show
 * rows. Taps from rows come in through OnItemClick, which works out the new selection and then
 * runs the command. Changes of mode or check box are pushed to the rows that exist, and rows made
 * later get the same treatment as they are added, so both paths end in ApplyEnability.
 */
#include "Kv.App/Controls/ExtendedListView.h"

#include <QQueue>

namespace Kestrova::Controls {

ExtendedListView::ExtendedListView(QQuickItem* parent)
    : TemplatedControl(QUrl(QStringLiteral("qrc:/Kestrova/App/Themes/Generic/ExtendedListView.qml")), parent)
{
}

void ExtendedListView::SetModel(const QVariant& value)
{
    if (_model == value)
        return;
    _model = value;
    Q_EMIT modelChanged();
    // The selected items belong to the old model, so they are dropped. Handlers of modelChanged
    // run before this and still see the old selection.
    SetSelectedItemsList({});
}

void ExtendedListView::SetItemTemplate(QQmlComponent* value)
{
    if (_itemTemplate == value)
        return;
    _itemTemplate = value;
    Q_EMIT itemTemplateChanged();
}

void ExtendedListView::SetSelectionMode(ListViewSelectionMode value)
{
    if (_selectionMode == value)
        return;
    _selectionMode = value;
    Q_EMIT selectionModeChanged();
    // A list that selects nothing holds no selection either.
    if (value == ListViewSelectionMode::None)
        SetSelectedItemsList({});
    OnSelectionModeChanged();
}

void ExtendedListView::SetIsMultiSelectCheckBoxEnabled(bool value)
{
    if (_isMultiSelectCheckBoxEnabled == value)
        return;
    _isMultiSelectCheckBoxEnabled = value;
    // Shares the mode's signal because the mode and this flag together decide whether rows are
    // multi-selecting.
    Q_EMIT selectionModeChanged();
    OnSelectionModeChanged();
}

void ExtendedListView::SetSelectedItemsList(const QVariantList& value)
{
    if (_selectedItemsList == value)
        return;
    _selectedItemsList = value;
    Q_EMIT selectedItemsListChanged();
}

QVariant ExtendedListView::SelectedItem() const
{
    return _selectedItemsList.isEmpty() ? QVariant() : _selectedItemsList.constFirst();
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

void ExtendedListView::OnApplyTemplate()
{
    _list = GetTemplateChild<QQuickItem>(QStringLiteral("PART_List"));
}

void ExtendedListView::OnItemClick(const QVariant& item)
{
    // Works on a copy, so SetSelectedItemsList can compare old with new and signal only a real
    // change.
    QVariantList selected = _selectedItemsList;
    switch (_selectionMode) {
    case ListViewSelectionMode::None:
        break;
    case ListViewSelectionMode::Single:
        selected = {item};
        break;
    case ListViewSelectionMode::Multiple:
        // A toggle: with A and B selected, a tap on A leaves B, and another tap on A gives B, A,
        // since it is added at the end.
        if (!selected.removeOne(item))
            selected.append(item);
        break;
    }
    SetSelectedItemsList(selected);
    // Runs after the selection is set, so the command sees the new one. It also runs in mode None,
    // and for a tap that deselects or changes nothing.
    if (_itemClickCommand && _itemClickCommand->CanExecute(item))
        _itemClickCommand->Execute(item);
}

void ExtendedListView::OnDoubleTapped(QQuickItem* container)
{
    if (!_isItemDoubleClickEnabled || !container)
        return;
    // The row's taps have already moved the selection.
    Q_EMIT ItemDoubleClick(container, SelectedItem());
}

QList<QQuickItem*> ExtendedListView::RealisedContainers() const
{
    QList<QQuickItem*> containers;
    // Rows are children of the ListView's content item, which holds other items too, so they are
    // picked by object name. Before the template is applied the result is empty.
    QQuickItem* content = _list ? _list->property("contentItem").value<QQuickItem*>() : nullptr;
    if (content)
        for (QQuickItem* child : content->childItems())
            if (child->objectName() == QStringLiteral("ItemContainer"))
                containers.append(child);
    return containers;
}

void ExtendedListView::OnContainerAdded(QQuickItem* container)
{
    ApplyEnability(container);
}

void ExtendedListView::OnSelectionModeChanged()
{
    for (QQuickItem* container : RealisedContainers())
        ApplyEnability(container);
}

void ExtendedListView::ApplyEnability(QQuickItem* container)
{
    if (!container)
        return;
    // Both must hold: in Multiple mode with the check box off, the rows' controls stay usable.
    const bool multiSelecting = _isMultiSelectCheckBoxEnabled && _selectionMode == ListViewSelectionMode::Multiple;
    UpdateEnabilityOnControlsOtherThanCheckBox(container->findChild<QQuickItem*>(QStringLiteral("ItemPresenter")),
                                               !multiSelecting);
}

void ExtendedListView::UpdateEnabilityOnControlsOtherThanCheckBox(QQuickItem* presenter, bool controlEnabled)
{
    if (!presenter)
        return;
    // Walks the visual children breadth first, going on below a control as well, so nested
    // controls are set too. The presenter itself is left as it is.
    QQueue<QQuickItem*> pending;
    pending.enqueue(presenter);
    while (!pending.isEmpty()) {
        QQuickItem* item = pending.dequeue();
        for (QQuickItem* child : item->childItems()) {
            // Controls of Qt Quick Controls; their class is private, its name is not.
            if (child->inherits("QQuickControl"))
                child->setEnabled(controlEnabled);
            pending.enqueue(child);
        }
    }
}

} // namespace Kestrova::Controls
