/*
 * Ties the selection of a list view to a bound list model, so that a change on one side is
 * repeated on the other. SetSelectedItems checks its arguments, finds or creates the helper child
 * of the view and gives it the list, whose content then decides the first selection. From there,
 * model signals drive the helper: list changes select or deselect rows, and selection changes
 * append to or remove from the list. Two flags mark which side is being written, so the resulting
 * signal is not sent back. A copy of the list's items is renewed after each change, because
 * removed or overwritten values can no longer be read from the model.
 */
#include "Kv.App/Behaviors/BindingHelper.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"

#include <QJSEngine>
#include <QQmlEngine>
#include <QQmlInfo>

#include <algorithm>

namespace Kestrova::Behaviors {

using Shared::Diagnostics::ArgumentException;

namespace {

constexpr const char* kBindingHelperName = "kvSelectedItemsHelper";

bool BindingHelperIsSelector(const QObject* element)
{
    return element && (element->inherits("QQuickItemView") || element->inherits("QQuickComboBox")
                       || element->inherits("QQuickContainer") || element->inherits("QQuickPathView"));
}

// A role named modelData wins, otherwise the lowest role number: with roles 256 and 257, 256 is
// used. A model without role names falls back to the display role.
int BindingHelperFirstRole(const QAbstractItemModel* model)
{
    const auto roles = model->roleNames();
    if (roles.isEmpty())
        return Qt::DisplayRole;
    for (auto it = roles.begin(); it != roles.end(); ++it)
        if (it.value() == "modelData")
            return it.key();
    return *std::min_element(roles.keyBegin(), roles.keyEnd());
}

// The type id keeps the number 5 and the text "5" apart. Different values can still share a key,
// so a match must be confirmed by comparing the values.
QString BindingHelperKey(const QVariant& item)
{
    return QString::number(item.typeId()) + QLatin1Char(':') + item.toString();
}

// A list model's append and remove take script arguments: called as from markup.
void BindingHelperCall(QObject* model, const char* method, const QVariantList& arguments)
{
    QJSEngine* engine = qjsEngine(model);
    if (!engine) {
        qWarning() << "The bound list has no script engine for" << method;
        return;
    }
    QJSValue self = engine->newQObject(model);
    QJSValueList values;
    for (const QVariant& argument : arguments)
        values << engine->toScriptValue(argument);
    // The method is called with the model as this, since append and remove act on the object they
    // are called on.
    self.property(QString::fromLatin1(method)).callWithInstance(self, values);
}

} // namespace

SelectorSelectedItemsHelper::SelectorSelectedItemsHelper(QQuickItem* selector) : QObject(selector)
{
    // Stricter than BindingHelperIsSelector: a combo box passes that check but is refused here. On
    // a throw the QObject base is destroyed, so no half-built child stays on the selector.
    if (!selector || !selector->inherits("QQuickListView"))
        throw ArgumentException(QStringLiteral("Selector must be of type ListBox or ListView."));
    _sourceListView = selector;
    setObjectName(QString::fromLatin1(kBindingHelperName));
    // Setting an undeclared property would create a dynamic one, so the view is asked first
    // whether it has this property.
    if (selector->metaObject()->indexOfProperty("selectionMode") >= 0)
        selector->setProperty("selectionMode", MultipleSelectionMode);
    Subscribe();
    // Markup may set the selection model after the binding.
    if (selector->metaObject()->indexOfSignal("selectionModelChanged()") >= 0)
        connect(selector, SIGNAL(selectionModelChanged()), this, SLOT(OnSelectionModelChanged()));
}

void SelectorSelectedItemsHelper::Subscribe()
{
    // Runs again when the view gets another selection model; without these disconnects the old one
    // would keep writing to the target.
    disconnect(_sourceConnection);
    disconnect(_sourceModelConnection);
    if (QItemSelectionModel* selection = Selection()) {
        _sourceConnection = connect(selection, &QItemSelectionModel::selectionChanged, this,
                                    &SelectorSelectedItemsHelper::OnSourceSelectionChanged);
        // Indexes into the former model mean nothing in the new one, so the selection is rebuilt
        // from the target.
        _sourceModelConnection = connect(selection, &QItemSelectionModel::modelChanged, this, [this] {
            if (_targetCollection)
                ResetSource(_targetCollection);
        });
    }
}

void SelectorSelectedItemsHelper::OnSelectionModelChanged()
{
    Subscribe();
    if (_targetCollection)
        ResetSource(_targetCollection);
}

QItemSelectionModel* SelectorSelectedItemsHelper::Selection() const
{
    return _sourceListView ? qobject_cast<QItemSelectionModel*>(_sourceListView->property("selectionModel").value<QObject*>())
                           : nullptr;
}

QVariant SelectorSelectedItemsHelper::ItemOf(const QAbstractItemModel* model, int row)
{
    return model->data(model->index(row, 0), BindingHelperFirstRole(model));
}

int SelectorSelectedItemsHelper::SourceRowOf(const QVariant& item) const
{
    QItemSelectionModel* selection = Selection();
    const QAbstractItemModel* model = selection ? selection->model() : nullptr;
    if (!model)
        return -1;
    // Takes the first row whose item is equal, reading rows in order; -1 means no such row or no
    // model.
    for (int row = 0; row < model->rowCount(); ++row)
        if (ItemOf(model, row) == item)
            return row;
    return -1;
}

void SelectorSelectedItemsHelper::SetTargetCollection(QAbstractItemModel* value)
{
    // The former target is released before the new one is stored, so its later changes cannot
    // reach the selection. A null value stops here and leaves the selection as it stands.
    for (const auto& connection : std::exchange(_targetConnections, {}))
        disconnect(connection);
    _targetCollection = value;
    if (value) {
        // The target decides the starting selection. Filling it before the connections exist is
        // harmless, as ResetSource writes only to the selection.
        ResetSource(value);
        _targetConnections = {
            connect(value, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int f, int l) { OnTargetInserted(f, l); }),
            connect(value, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex&, int f, int l) { OnTargetRemoved(f, l); }),
            connect(value, &QAbstractItemModel::dataChanged, this,
                    [this](const QModelIndex& a, const QModelIndex& b) { OnTargetChanged(a.row(), b.row()); }),
            connect(value, &QAbstractItemModel::modelReset, this, [this] {
                if (!_ignoreTarget && _targetCollection) {
                    _ignoreSource = true;
                    ResetSource(_targetCollection);
                    _ignoreSource = false;
                }
                SnapshotTarget();
            }),
            // A move changes no membership.
            connect(value, &QAbstractItemModel::rowsMoved, this, [this] { SnapshotTarget(); }),
        };
    }
    SnapshotTarget();
}

void SelectorSelectedItemsHelper::SnapshotTarget()
{
    // Needs to run after a change has been handled, not before: the handlers read the old values
    // from this copy.
    _targetItems.clear();
    if (_targetCollection)
        for (int row = 0; row < _targetCollection->rowCount(); ++row)
            _targetItems.append(ItemOf(_targetCollection, row));
}

void SelectorSelectedItemsHelper::ResetSource(QAbstractItemModel* list)
{
    QItemSelectionModel* selection = Selection();
    if (!selection)
        return;
    // The earlier value is kept and restored, so a caller that already set the flag does not lose
    // its protection when this returns.
    const bool wasIgnoring = std::exchange(_ignoreSource, true);
    // One pass over the list's rows, one selection change: items are found
    // by their text and type, then confirmed by value.
    QItemSelection rows;
    if (const QAbstractItemModel* model = selection->model(); model && list) {
        // Hashing the model's rows once spares a full scan for each list item. Several rows may
        // share a key, so the lookup below walks them until the value is equal.
        QMultiHash<QString, int> byKey;
        const int role = BindingHelperFirstRole(model);
        QVariantList items;
        items.reserve(model->rowCount());
        for (int row = 0; row < model->rowCount(); ++row) {
            items.append(model->data(model->index(row, 0), role));
            byKey.insert(BindingHelperKey(items.last()), row);
        }
        for (int row = 0; row < list->rowCount(); ++row) {
            const QVariant item = ItemOf(list, row);
            for (auto it = byKey.find(BindingHelperKey(item)); it != byKey.end() && it.key() == BindingHelperKey(item); ++it)
                if (items.at(it.value()) == item) {
                    const QModelIndex index = model->index(it.value(), 0);
                    rows.select(index, index);
                    break;
                }
        }
    }
    // The new selection replaces the old in one step. A null list, or one whose items are not in
    // the model, clears it; unmatched items stay in the list.
    selection->select(rows, QItemSelectionModel::ClearAndSelect);
    _ignoreSource = wasIgnoring;
}

void SelectorSelectedItemsHelper::AddToSource(const QVariant& item)
{
    QItemSelectionModel* selection = Selection();
    const int row = SourceRowOf(item);
    // A row of 0 or more implies that the selection has a model, so it can be used unchecked. An
    // item missing from the view is skipped.
    if (selection && row >= 0)
        selection->select(selection->model()->index(row, 0), QItemSelectionModel::Select);
}

void SelectorSelectedItemsHelper::RemoveFromSource(const QVariant& item)
{
    QItemSelectionModel* selection = Selection();
    const int row = SourceRowOf(item);
    if (selection && row >= 0)
        selection->select(selection->model()->index(row, 0), QItemSelectionModel::Deselect);
}

void SelectorSelectedItemsHelper::OnTargetInserted(int first, int last)
{
    // When the flag is set, the rows came from OnSourceSelectionChanged and are already selected.
    // Otherwise _ignoreSource keeps the select calls below from appending them to the target a
    // second time.
    if (!_ignoreTarget) {
        _ignoreSource = true;
        for (int row = first; row <= last; ++row)
            AddToSource(ItemOf(_targetCollection, row));
        _ignoreSource = false;
    }
    SnapshotTarget();
}

void SelectorSelectedItemsHelper::OnTargetRemoved(int first, int last)
{
    if (!_ignoreTarget) {
        _ignoreSource = true;
        // The rows are gone from the model by now, so their values come from the copy: after b is
        // removed from a, b, c, row 1 of the copy is still b.
        for (int row = first; row <= last && row < _targetItems.size(); ++row)
            RemoveFromSource(_targetItems.at(row));
        _ignoreSource = false;
    }
    SnapshotTarget();
}

void SelectorSelectedItemsHelper::OnTargetChanged(int first, int last)
{
    if (!_ignoreTarget) {
        _ignoreSource = true;
        for (int row = first; row <= last && row < _targetItems.size(); ++row) {
            // The copy still holds the old value while the model has the new one, so a row edited
            // from a to b deselects a and selects b.
            RemoveFromSource(_targetItems.at(row));
            AddToSource(ItemOf(_targetCollection, row));
        }
        _ignoreSource = false;
    }
    SnapshotTarget();
}

void SelectorSelectedItemsHelper::OnSourceSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    if (_ignoreSource || !_targetCollection)
        return;
    // The append and remove calls below raise the target's own signals, whose handlers must not
    // touch the selection again.
    _ignoreTarget = true;
    const QAbstractItemModel* model = Selection()->model();
    // The row object is keyed by the role that ItemOf reads back. An empty ListModel has no roles
    // yet, so its first append creates one named item.
    const QByteArray role = _targetCollection->roleNames().value(BindingHelperFirstRole(_targetCollection), "item");
    for (const QModelIndex& index : selected.indexes()) {
        QVariantMap row;
        row.insert(QString::fromUtf8(role), ItemOf(model, index.row()));
        BindingHelperCall(_targetCollection, "append", {QVariant(row)});
    }
    for (const QModelIndex& index : deselected.indexes()) {
        const QVariant item = ItemOf(model, index.row());
        // Searches from the end and stops after one removal, so a value held twice loses its last
        // entry and keeps the other.
        for (int row = _targetCollection->rowCount() - 1; row >= 0; --row)
            if (ItemOf(_targetCollection, row) == item) {
                BindingHelperCall(_targetCollection, "remove", {row, 1});
                break;
            }
    }
    _ignoreTarget = false;
    SnapshotTarget();
}

void BindingHelperAttached::SetSelectedItems(QObject* value)
{
    try {
        BindingHelper::SetSelectedItems(parent(), value);
        // Reached only when the call above did not throw, so after a refusal the property keeps
        // its former value and no change is signalled.
        _selectedItems = value;
        Q_EMIT selectedItemsChanged();
    } catch (const ArgumentException& error) {
        // Markup sees the message as a QML error at the element, not an
        // exception across the engine (a script error thrown from inside a
        // binding's write is not safe there).
        qmlWarning(parent()).noquote() << error.Message();
    }
}

BindingHelperAttached* BindingHelper::qmlAttachedProperties(QObject* element) { return new BindingHelperAttached(element); }

QObject* BindingHelper::GetSelectedItems(QObject* element)
{
    // Passing false avoids creating an attached object just to ask. The answer is what was set
    // through the attached property; a direct call to the static setter is not recorded there.
    auto* attached = qobject_cast<BindingHelperAttached*>(qmlAttachedPropertiesObject<BindingHelper>(element, false));
    return attached ? attached->SelectedItems() : nullptr;
}

SelectorSelectedItemsHelper* BindingHelper::HelperOf(QObject* element)
{
    // Looking at direct children only keeps the helper of a list nested inside this element from
    // being returned.
    return element ? element->findChild<SelectorSelectedItemsHelper*>(QString::fromLatin1(kBindingHelperName), Qt::FindDirectChildrenOnly)
                   : nullptr;
}

void BindingHelper::SetSelectedItems(QObject* element, QObject* value)
{
    // Both arguments are checked before a helper is looked up or made, so a refused call leaves an
    // existing binding as it was. Null is a valid value and unbinds the list.
    if (!BindingHelperIsSelector(element))
        throw ArgumentException(QStringLiteral("SelectedItems must be attached to a Selector."));
    if (value && !qobject_cast<QAbstractItemModel*>(value))
        throw ArgumentException(QStringLiteral("TargetCollection must implement IList."));
    SelectorSelectedItemsHelper* helper = HelperOf(element);
    // The helper becomes a child of the element, which owns it, and is reused when another list is
    // bound.
    if (!helper)
        helper = new SelectorSelectedItemsHelper(qobject_cast<QQuickItem*>(element));
    helper->SetTargetCollection(qobject_cast<QAbstractItemModel*>(value));
}

} // namespace Kestrova::Behaviors
