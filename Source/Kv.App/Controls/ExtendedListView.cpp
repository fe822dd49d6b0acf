#include "Kv.App/Controls/ExtendedListView.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include <QColor>
#include <QQueue>

#include <utility>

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
    OnSelectionModeChanged();
}

void ExtendedListView::SetIsMultiSelectCheckBoxEnabled(bool value)
{
    if (_isMultiSelectCheckBoxEnabled == value)
        return;
    _isMultiSelectCheckBoxEnabled = value;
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
    QVariantList selected = _selectedItemsList;
    switch (_selectionMode) {
    case ListViewSelectionMode::None:
        break;
    case ListViewSelectionMode::Single:
        selected = {item};
        break;
    case ListViewSelectionMode::Multiple:
        if (!selected.removeOne(item))
            selected.append(item);
        break;
    }
    SetSelectedItemsList(selected);
    if (_itemClickCommand && _itemClickCommand->CanExecute(item))
        _itemClickCommand->Execute(item);
}

void ExtendedListView::OnDoubleTapped(QQuickItem* container)
{
    if (!_isItemDoubleClickEnabled || !container)
        return;
    // The tapped row's own item: the selection names another one, or none,
    // while selection is off or several rows are selected.
    Q_EMIT ItemDoubleClick(container, container->property("modelData"));
}

QList<QQuickItem*> ExtendedListView::RealisedContainers() const
{
    QList<QQuickItem*> containers;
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
    const bool multiSelecting = _isMultiSelectCheckBoxEnabled && _selectionMode == ListViewSelectionMode::Multiple;
    auto* presenter = container->findChild<QQuickItem*>(QStringLiteral("ItemPresenter"));
    if (multiSelecting)
        RestyleMultiSelectCheckBox(presenter);
    UpdateEnabilityOnControlsOtherThanCheckBox(presenter, !multiSelecting);
}

void ExtendedListView::RestyleMultiSelectCheckBox(QQuickItem* presenter)
{
    auto* box = presenter ? presenter->findChild<QQuickItem*>(QStringLiteral("MultiSelectBox")) : nullptr;
    auto* mark = presenter ? presenter->findChild<QQuickItem*>(QStringLiteral("MultiSelectCheckMark")) : nullptr;
    auto* border = box ? box->property("border").value<QObject*>() : nullptr;
    if (!border || !mark) {
        // A template of the view's own making may leave them out: that row
        // keeps its look, and the list says so once.
        if (!std::exchange(_missingCheckBoxReported, true))
            Shared::Diagnostics::Logging::Logger::AsError(
                QStringLiteral("The multi-select check box or its check mark is missing from an item presenter"))
                .WithProperty(QStringLiteral("List"), objectName())
                .Write();
        return;
    }
    border->setProperty("color", QColor(Qt::white));
    border->setProperty("width", 1);
    for (const char* size : {"width", "height", "implicitWidth", "implicitHeight"})
        box->setProperty(size, MultiSelectBoxSize);
    box->setPosition(QPointF(16, 2));
    mark->setProperty("color", border->property("color"));
}

void ExtendedListView::UpdateEnabilityOnControlsOtherThanCheckBox(QQuickItem* presenter, bool controlEnabled)
{
    if (!presenter)
        return;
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
